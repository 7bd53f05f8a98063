/*
 * Builds one main window per process, bound to the demo module and with the demo day selected, for
 * shots that need a menu as their parent or as their source of selections.
 */
#include "tools/screenshots/LoadedMenu.h"

#include "tools/screenshots/DemoSession.h"

#include "dayproc/PlannerCalendar.h"
#include "dayproc/TF_Menu.h"

#include <QCoreApplication>

namespace custos::screenshots {

dayproc::TF_Menu& loadedMenu()
{
    static std::unique_ptr<dayproc::TF_Menu> menu;
    if (!menu) {
        // The window is registered for destruction as the application shuts down, because a static
        // unique_ptr would otherwise outlive QCoreApplication.
        qAddPostRoutine([] { menu.reset(); }); // windows go before the application does
        DemoSession& session = demo();
        menu = std::make_unique<dayproc::TF_Menu>();
        menu->setModule(*session.module);
        menu->show();
        // The window is shown while the calendar date is set and the day handler runs, then hidden
        // again.
        menu->findChild<dayproc::PlannerCalendar*>(QStringLiteral("PlannerCalendar1"))->setDate(session.day);
        menu->PlannerCalendar1DaySelect(session.day);
        menu->hide();
    }
    return *menu;
}

} // namespace custos::screenshots
