/*
 * Run once per program after its application object exists: it resets the C numeric locale and
 * installs Qt's Portuguese translation when found.
 */
#include "ui/ApplicationSetup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

namespace custos::ui {

void setUpApplication(QCoreApplication& application)
{
    std::setlocale(LC_NUMERIC, "C");
    // Owned by the application, and deleted at once if the file does not load.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace custos::ui
