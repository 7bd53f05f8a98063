#pragma once
// A cost generation run from the main window as the user runs it: "&Gerar", then "&OK" in the
// generation dialog, until the reloaded day is painted.

#include "bench/Figures.h"
#include "dayproc/TF_Menu.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace custos::bench {

// Presses "&OK" once the generation dialog shows; t0 is the moment of the press.
inline void pressOkWhenShown(std::chrono::steady_clock::time_point& t0)
{
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, &t0] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QLatin1String("F_GerarCusto"))
            return;
        timer->stop();
        timer->deleteLater();
        t0 = std::chrono::steady_clock::now();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cxButton1")), Qt::LeftButton);
    });
    timer->start();
}

// "&Gerar", "&OK", and the reloaded day painted: the time from the press of "&OK".
inline std::chrono::steady_clock::duration generateFromTheWindow(dayproc::TF_Menu& menu)
{
    std::chrono::steady_clock::time_point t0;
    pressOkWhenShown(t0);
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("cxButton1")), Qt::LeftButton);
    QApplication::processEvents();
    return std::chrono::steady_clock::now() - t0;
}

} // namespace custos::bench
