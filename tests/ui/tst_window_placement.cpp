// Windows the system does not maximise open where the user left them: the size and position
// come back when the window is created again, for the user who left them; a window of fixed size
// takes back its position only; a place no screen shows any more gives way to a visible one.
// The windows are the system's base window, which centres itself when nothing is remembered.

#include "ui/TCF_Single_Form7.h"
#include "ui/UserSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace custos::ui;

namespace {

// A base window of the system as its windows are made: a name, a size, shown.
std::unique_ptr<TCF_Single_Form7> shownWindow(bool resizable = true)
{
    auto window = std::make_unique<TCF_Single_Form7>();
    window->setObjectName(QStringLiteral("F_Janela"));
    window->setResizable(resizable);
    window->resize(400, 300);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window is not shown");
    return window;
}

// The user leaves the window with its "&Sair" button.
void leftBySair(TCF_Single_Form7& window)
{
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("B_Sair")), Qt::LeftButton);
    if (window.isVisible())
        qFatal("the window did not close");
}

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        UserSettings::setUser(QStringLiteral("ANALISTA"));
        UserSettings().remove(QStringLiteral("janelas"));
    }

    void placeIsKeptAcrossARestart_data()
    {
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("sized by the user") << true << QRect(37, 52, 520, 345);
        // The user cannot resize a window of fixed size: it keeps its own size.
        QTest::newRow("fixed size") << false << QRect(37, 52, 400, 300);
    }

    void placeIsKeptAcrossARestart()
    {
        QFETCH(bool, resizable);
        QFETCH(QRect, expected);
        {
            auto window = shownWindow(resizable);
            window->setGeometry(37, 52, 520, 345); // the user drags the window and its edges
            QCOMPARE(window->geometry(), expected);
            leftBySair(*window);
        }
        auto window = shownWindow(resizable);
        QCOMPARE(window->geometry(), expected);
        leftBySair(*window);

        // Another user's windows open where the system puts them: centred.
        UserSettings::setUser(QStringLiteral("GERENTE"));
        auto other = shownWindow(resizable);
        QCOMPARE(other->geometry().center(), screenArea().center());
    }

    void placeOffEveryScreenFallsBackToAVisibleOne_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the screen") << QPoint(20, 30) << true;
        QTest::newRow("right of the screen") << QPoint(screenArea().width() + 200, 40) << false;
        QTest::newRow("above the screen") << QPoint(40, -400) << false;
        QTest::newRow("left of the screen") << QPoint(-2000, 40) << false;
        QTest::newRow("below the screen") << QPoint(40, screenArea().height() + 10) << false;
        // Only the right part hangs off: the title strip is still there to grab.
        QTest::newRow("partly off to the right") << QPoint(screenArea().width() - 200, 40) << true;
    }

    // The settings hold the place of a screen since taken away.
    void placeOffEveryScreenFallsBackToAVisibleOne()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, kept);
        const QRect saved(screenArea().topLeft() + offset, QSize(450, 320));
        UserSettings().setValue(QStringLiteral("janelas/F_Janela/geometria"), saved);
        auto window = shownWindow();
        QCOMPARE(window->size(), saved.size());
        if (kept) {
            QCOMPARE(window->geometry(), saved);
        } else {
            QVERIFY(screenArea().contains(window->frameGeometry()));
            QCOMPARE(window->frameGeometry().center(), screenArea().center());
        }
    }

    // A size larger than any screen is cut to the screen when the place falls back.
    void fallbackSizeIsCutToTheScreen()
    {
        const QRect saved(screenArea().right() + 100, 0, screenArea().width() + 500, screenArea().height() + 300);
        UserSettings().setValue(QStringLiteral("janelas/F_Janela/geometria"), saved);
        auto window = shownWindow();
        QCOMPARE(window->frameGeometry(), screenArea());
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
