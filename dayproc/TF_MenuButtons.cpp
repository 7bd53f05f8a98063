// The buttons and the editable datasets follow the day state and the user's access level.

#include "dayproc/TF_Menu.h"

#include "server/day/DayDatasets.h"
#include "server/day/DayState.h"

#include <QPushButton>

namespace custos::dayproc {

void TF_Menu::AtualizaBotoes()
{
    const bool closed = DayState::of(module()).isClosed();
    m_cxButton3->setText(closed ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
    applyEditRights(module(), user_operador);
    m_cxButton1->setEnabled(!user_operador);
    m_cxButton3->setEnabled(!user_operador);
}

} // namespace custos::dayproc
