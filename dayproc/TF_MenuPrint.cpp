// The day summaries on paper: each process tab the unit shows, as it stands on the screen.

#include "dayproc/TF_Menu.h"

#include "results/print/ResultPrint.h"
#include "results/preview/TF_Visualizacao.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>

namespace custos::dayproc {

// Each tab is made current in turn, so that it is laid out as the user would see it, and
// recorded; the user's tab is current again afterwards. A day without a summary tab shown (none
// of the unit's processes read for the user) says so rather than doing nothing.
void TF_Menu::lblImprimirResumoClick()
{
    const int current = m_PageControl_Menu->currentIndex();
    std::vector<results::PrintedPicture> pictures;
    for (int tab = 0; tab < m_PageControl_Menu->count(); ++tab) {
        if (!m_PageControl_Menu->isTabVisible(tab))
            continue;
        m_PageControl_Menu->setCurrentIndex(tab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        results::PrintedPicture page;
        page.sheetName = m_PageControl_Menu->tabText(tab).remove(u'&');
        m_PageControl_Menu->widget(tab)->render(&page.picture);
        pictures.push_back(std::move(page));
    }
    m_PageControl_Menu->setCurrentIndex(current);
    if (pictures.empty()) {
        ui::showMessage(ui::MessageType::Information, ui::MessageButtons::Ok,
                        QStringLiteral("Não há resumo do dia para imprimir."), this);
        return;
    }
    const results::PrintHeading heading = results::printHeading(module(), windowTitle(), calendarDate());
    results::TF_Visualizacao::preview(module(), results::PrintDocument(heading, pictures), this);
}

} // namespace custos::dayproc
