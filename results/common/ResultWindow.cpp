/*
 * Holds the shared frame and helpers of the result dialogs. The constructor builds the maximised
 * window and puts the ResultMenuBar on its vertical layout, and the add* helpers register menu
 * commands whose lambdas call the subclass's pure virtual handlers. showEvent runs FormShow once,
 * through ui::guarded, and done rereads the given dataset before the dialog closes. The restore
 * helpers ask the user first and keep the SummaryStrip's labels suspended while prices change.
 */
#include "results/common/ResultWindow.h"

#include "data/ClientDataSet.h"
#include "ui/DBLabel.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/ErrorDisplay.h"
#include "ui/grid/GridView.h"
#include "ui/MessageBox.h"
#include "results/common/ResultData.h"
#include "catalogue/Areas.h"
#include "results/common/ResultMenuBar.h"
#include "results/common/SummaryStrip.h"
#include "results/print/ResultPrint.h"
#include "results/preview/TF_Visualizacao.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace custos::results {

ResultWindow::ResultWindow(data::TDataModule_Custo& module, const QString& objectName, const QString& caption,
                           data::ClientDataSet* refreshedOnClose, QWidget* parent)
    : QDialog(parent), m_module(module), m_refreshedOnClose(refreshedOnClose)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // Setting the flags replaces the dialog's defaults, which is how the minimise and maximise
    // buttons appear.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_menu = new ResultMenuBar(this);
    // setMenuBar places the menu above every item of the layout rather than adding it as one of
    // them.
    m_layout->setMenuBar(m_menu);
}

ResultWindow::~ResultWindow() = default;

void ResultWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires again after the window is hidden and shown, so the flag keeps FormShow to
    // its first run.
    if (m_shown)
        return;
    m_shown = true;
    // The base class handles the event first, so FormShow runs with the window already being
    // shown.
    ui::guarded(this, [this] { FormShow(); });
}

void ResultWindow::done(int result)
{
    if (m_refreshedOnClose)
        ui::guarded(this, [this] {
            // A dataset that is not open is left alone rather than reread.
            if (m_refreshedOnClose->isActive())
                m_module.reread(*m_refreshedOnClose);
        });
    // The reread comes before the base call, while the window still exists.
    QDialog::done(result);
}

void ResultWindow::addRestorationCommand()
{
    m_menu->addCommand(QStringLiteral("Editar"), QStringLiteral("Restaurar Preço Médio Original"),
                       QStringLiteral("RestaurarPrecoMedioOriginal"), [this] { RestaurarPrecoMedioOriginal(); });
    m_menu->addCommand(QStringLiteral("Editar"), QStringLiteral("Restaurar Preço"), QStringLiteral("RestaurarPreco"),
                       [this] { RestaurarPreco(); });
}

void ResultWindow::addPriceViewItems()
{
    // The returned action is kept so that showOriginalPrice can bring its check in line.
    m_PrecoMedioOriginal = m_menu->addPriceViewItems([this](bool on) { PrecoMedioOriginal(on); });
}

void ResultWindow::addRefreshButton()
{
    m_menu->addRefreshButton([this] { Atualizar(); });
}

void ResultWindow::addPrintPreview(const ResultData& data)
{
    // data is captured by reference and read only when the command runs, so the preview shows the
    // data as it stands then; data must outlive the menu.
    m_menu->setPrintPreview([this, &data] { TF_Visualizacao::preview(m_module, resultDocument(m_module, data), this); });
}

void ResultWindow::addRecalculationItems()
{
    // The item starts checked as the module's current auto-refresh setting.
    m_RecalcularAutomaticamente =
        m_menu->addRecalculationItems(m_module.autoRefresh(), [this](bool on) { RecalcularAutomaticamente(on); });
}

void ResultWindow::RecalcularAutomaticamente(bool checked)
{
    m_module.setAutoRefresh(checked);
    // Called from the menu, the action already matches; called from code, this brings the check in
    // line without setting it twice.
    if (m_RecalcularAutomaticamente->isChecked() != checked)
        m_RecalcularAutomaticamente->setChecked(checked);
}

void ResultWindow::showOriginalPrice(grid::GridView& view, bool checked)
{
    ResultData::showOriginalPrice(view.content(), checked);
    // As above, the check is changed only when it differs from checked.
    if (m_PrecoMedioOriginal->isChecked() != checked)
        m_PrecoMedioOriginal->setChecked(checked);
}

bool ResultWindow::restorePrices(SummaryStrip& strip, ResultData& data, const data::catalogue::ProductChain& products,
                                 grid::GridView& view)
{
    // The strip stays suspended for the whole call, the question included, and resumes on either
    // return.
    const SummaryStrip::SuspendedDisplay suspended(strip);
    if (ui::showMessage(ui::MessageType::Confirmation, ui::MessageButtons::YesNo,
                        QStringLiteral("Deseja restaurar os preços médios originalmente calculados?"), &view)
        != ui::MessageResult::Yes)
        return false;
    // The filter is cleared and the first row focused before the walk, so restorePrices reaches
    // every row and not just the filtered ones.
    view.clearUserFilter();
    view.focusFirstRow();
    data.restorePrices(products, view.content());
    return true;
}

void ResultWindow::restorePrice(SummaryStrip& strip, const data::catalogue::ProductChain& products, grid::GridView& view)
{
    data::ClientDataSet& dataSet = products.dataSet;
    // A negative row means that no product is focused.
    const int row = view.focusedSourceRow();
    if (row < 0 || !dataSet.isActive() || dataSet.isEmpty())
        return;
    // Source rows count from 0 and record numbers from 1, so row 4 is record 5.
    dataSet.setRecNo(row + 1);
    const QString product =
        QStringLiteral("%1 - %2").arg(products.CODIGO_PRODUTO().asString(), products.DESCRICAO_PRODUTO().asString());
    if (ui::showMessage(ui::MessageType::Confirmation, ui::MessageButtons::YesNo,
                        QStringLiteral("Deseja restaurar o preço médio originalmente calculado do produto %1?").arg(product),
                        &view)
        != ui::MessageResult::Yes)
        return;
    {
        // The inner scope resumes the strip before the focus moves back.
        const SummaryStrip::SuspendedDisplay suspended(strip);
        ResultData::restorePrice(products);
    }
    // A recalculation reads the rows again: the product stays selected.
    if (row < dataSet.recordCount())
        view.focusSourceRow(row);
}

bool ResultWindow::productTabSelected(const QTabWidget& tabs, const QWidget* page)
{
    // The tab's caption for the message is found through the page's own index.
    if (tabs.currentWidget() == page)
        return true;
    ui::showMessage(ui::MessageType::Information, ui::MessageButtons::Ok,
                    QStringLiteral("Selecione a aba \"%1\" e marque um item para exibir os detalhes.")
                        .arg(tabs.tabText(tabs.indexOf(page))),
                    this);
    return false;
}

QWidget* ResultWindow::newPage(const QString& objectName)
{
    // The page has no parent; the tab widget it is added to takes it.
    auto* page = new QWidget;
    page->setObjectName(objectName);
    return page;
}

QTabWidget* ResultWindow::newPageControl(const QString& objectName, QWidget* parent)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(objectName);
    tabs->setDocumentMode(true);
    return tabs;
}

ui::DBLabel* ResultWindow::newCaption(data::DataSource* source, const QString& field, const QString& objectName,
                                      const QColor& background)
{
    // The label is parented to this window and is shown wherever the caller lays it out.
    auto* label = new ui::DBLabel(source, field, this);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setMargin(3);
    label->setAutoFillBackground(true);
    // The background colour shows only because auto-fill is on.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace custos::results
