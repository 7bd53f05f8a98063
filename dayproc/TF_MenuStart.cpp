// The main window's start-up: the modules, the session company, the parameter set of today,
// the database check, the tabs the unit has, the unit name and the first button state.

#include "dayproc/TF_Menu.h"

#include "data/ClientDataSet.h"
#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "server/day/DayDatasets.h"
#include "server/day/DayOperationRules.h"
#include "dayproc/NoticeBoxes.h"
#include "dayproc/PlannerCalendar.h"
#include "data/Query.h"
#include "dayproc/SourceBindings.h"
#include "dayproc/TabAbateBovinos.h"
#include "dayproc/TabAbateSuinos.h"
#include "dayproc/TabProducao.h"
#include "dayproc/TabRevenda.h"
#include "catalogue/Areas.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>

namespace custos::dayproc {

namespace {

bool flagIsOne(const data::Field& flag)
{
    return flag.asFloat() == 1;
}

} // namespace

void TF_Menu::setModule(data::TDataModule_Custo& module)
{
    m_module = &module;
    m_connection = &module.connection();
    m_bindings->bind(module);
}

void TF_Menu::FormShow()
{

    m_PlannerCalendar1->setDate(QDate::currentDate());

    openCompany(module());
    m_abateBovinos->Panel306()->hide();

    openParametros(calendarDate());

    if (!databaseAllowed(module(), noticeBoxes(this))) {
        // The remaining steps still run; the window closes (and the program ends) once the
        // event loop runs.
        QTimer::singleShot(0, this, &QWidget::close);
    }

    showTabs();
    m_Label8->setText(module().parameters().DESCRICAO_UNIDADE().asString());
    showDailyClosingPanels();
    AtualizaBotoes();
    AjustaLayout();
    offerLastDayWorked();
    refreshCalendarMarks();
}

void TF_Menu::openParametros(const QDate& day)
{
    dayproc::openParametros(module(), unit(), day);
}

double TF_Menu::unit() const
{
    return module().slaughter().codigoEmpresa();
}

void TF_Menu::showTabs()
{
    const data::catalogue::Parameters& parametros = module().parameters();
    const std::pair<QWidget*, const data::Field&> tabs[] = {{m_abateBovinos, parametros.U_ABATE_BOVINO()},
                                                            {m_abateSuinos, parametros.U_ABATE_SUINO()},
                                                            {m_producao, parametros.U_INDUSTRIALIZADO()},
                                                            {m_revenda, parametros.U_REVENDA()}};
    for (const auto& [tab, flag] : tabs)
        m_PageControl_Menu->setTabVisible(m_PageControl_Menu->indexOf(tab), flagIsOne(flag));
}

} // namespace custos::dayproc
