// The link "Parâmetros de Custo" of "Outras Opções": the unit's parameter sets, read only for an
// operator. A change may touch the set of the day on screen: after one, the day is read again.

#include "dayproc/TF_Menu.h"

#include "catalogue/DataModule_Custo.h"
#include "ui/ErrorDisplay.h"
#include "parameters/TF_ParametrosCusto.h"

namespace custos::dayproc {

void TF_Menu::lblParametrosCustoClick()
{
    bool wrote = false;
    ui::guarded(this, [&] {
        parameters::TF_ParametrosCusto window(module().connection(), unit(), user_operador, this);
        window.exec();
        wrote = window.wroteSomething();
    });
    if (wrote)
        ui::guarded(this, [this] { PlannerCalendar1DaySelect(calendarDate()); });
}

} // namespace custos::dayproc
