// screenshots DIR: renders every shot of the tour into DIR (run under the offscreen platform).

#include "ui/ApplicationSetup.h"
#include "tools/screenshots/Shot.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPixmap>
#include <cstdio>

using namespace custos::screenshots;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    custos::ui::setUpApplication(app);
    // Set after the application setup, so dates and numbers in the captured windows use Brazilian
    // Portuguese formats whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Checked after QApplication is built, because it takes its own options, such as -platform,
    // out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    std::vector<Shot> shots;
    for (auto contribute : {gridShots, mainWindowShots, resultWindowShots, detailShots, priceTableShots})
        for (Shot& s : contribute())
            shots.push_back(std::move(s));
    int failures = 0;
    for (const Shot& shot : shots) {
        std::unique_ptr<QWidget> widget = shot.make();
        widget->resize(shot.size);
        widget->show();
        // Lets pending layout and paint events run, so grab captures the widget as resized and
        // shown.
        QApplication::processEvents();
        const QString path = dir.filePath(shot.fileName);
        if (widget->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    // A failed save does not stop the tour; exit code 1 then reports it, just as 2 reports bad
    // usage.
    return failures == 0 ? 0 : 1;
}
