/*
 * Creates the application object first, then runs the program from the executable's folder.
 */
#include "ui/ErrorDisplayApplication.h"
#include "app/Startup.h"

int main(int argc, char** argv)
{
    custos::ui::ErrorDisplayApplication application(argc, argv);
    return custos::app::runCustos(QApplication::applicationDirPath());
}
