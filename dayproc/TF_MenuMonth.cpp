// The month of the calendar's day in charts (F_EvolucaoMes), and the day chosen there.

#include "dayproc/TF_Menu.h"

#include "ui/ErrorDisplay.h"
#include "dayproc/PlannerCalendar.h"
#include "results/charts/TF_EvolucaoMes.h"

namespace custos::dayproc {

void TF_Menu::lblEvolucaoMesClick()
{
    auto* window = new results::TF_EvolucaoMes(connection(), unit(), calendarDate(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &results::TF_EvolucaoMes::daySelected, this, ui::guardedSlot(this, &TF_Menu::selectDay));
    window->show();
}

void TF_Menu::selectDay(const QDate& day)
{
    m_PlannerCalendar1->setDate(day);
    PlannerCalendar1DaySelect(day);
}

} // namespace custos::dayproc
