/*
 * Builds the main window, the library holding the connection, the data module and the login, and
 * wires the window to the module and the result openers. It then runs the login before the event
 * loop. It returns 1 on a configuration error, 0 when the login is not accepted, and otherwise the
 * event loop's code.
 */
#include "app/Startup.h"

#include "catalogue/DataModule_Custo.h"
#include "ui/ErrorDisplay.h"
#include "session/Global_Library.h"
#include "results/ResultOpeners.h"
#include "dayproc/TF_LogCusto.h"
#include "dayproc/TF_Menu.h"
#include "app/TF_login.h"
#include "app/VelkoIni.h"
#include "catalogue/Areas.h"

#include <QApplication>
#include <QDir>
#include <memory>

namespace custos::app {

int runCustos(const QString& programFolder)
{
    dayproc::TF_Menu F_Menu;
    session::Global_Library Global_Library;
    data::TDataModule_Custo DataModule_Custo(Global_Library.connection());
    // The login is on the heap so it can be destroyed once accepted while the rest lives on.
    auto F_login = std::make_unique<TF_login>(Global_Library, F_Menu);
    dayproc::TF_LogCusto F_LogCusto(DataModule_Custo.closingAndHistory().LogCusto.source, &F_Menu);
    F_Menu.setModule(DataModule_Custo);
    F_Menu.setResultWindowOpeners({results::openAbateBovinos, results::openAbateSuinos,
                                   results::openIndustrializadoResultado, results::openRevendaResultado});

    try {
        F_login->loadSettings(QDir(programFolder).filePath(QStringLiteral("velko.ini")));
    } catch (const ConfigurationError& error) {
        ui::showError(error);
        return 1;
    }
    if (F_login->exec() != QDialog::Accepted)
        return 0;
    F_login.reset();

    F_Menu.showMaximized();
    return QApplication::exec();
}

} // namespace custos::app
