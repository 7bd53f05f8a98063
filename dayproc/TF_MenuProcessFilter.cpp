// The process-type filter of the production tab: all families, or the families whose
// production of the day (and of the month up to the day) went through lines of one type.

#include "dayproc/TF_Menu.h"

#include "dayproc/TabProducao.h"
#include "server/day/ProductionFilter.h"

#include <QComboBox>

namespace custos::dayproc {

bool TF_Menu::processTypeFiltered() const
{
    return m_producao->cbTipoProcesso()->currentIndex() > 0;
}

void TF_Menu::FiltraTipoProcesso()
{
    filterProductionByProcessType(module(), unit(), calendarDate(), m_producao->cbTipoProcesso()->currentIndex());
}

} // namespace custos::dayproc
