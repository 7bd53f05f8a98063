/*
 * Builds the slaughter result window and wires its commands to a SlaughterResult created for the
 * chosen day. The constructor registers the menu commands. It then nests two levels of tabs:
 * "Custo da Compra" beside a page that holds a summary strip over the three product tabs.
 * buildViews binds one grid to each dataset of the data object. FormShow restores the
 * auto-recalculation check, refreshes, applies the price locks and adjusts tab labels and
 * visibility to the unit's settings. The price and detail commands go through shared ResultWindow
 * helpers, each given the summary strip, the product rows and the product cost grid.
 */
#include "results/TF_Abate.h"

#include "catalogue/DataModule_Custo.h"
#include "results/export/ExportToWorkbook.h"
#include "ui/grid/GridBand.h"
#include "ui/grid/GridView.h"
#include "results/common/ResultMenuBar.h"
#include "results/common/ResultViews.h"
#include "results/SlaughterResult.h"
#include "results/common/SummaryStrip.h"
#include "results/TF_AbateAproveitamentoDetalhe.h"
#include "catalogue/Areas.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace custos::results {

TF_Abate::TF_Abate(data::TDataModule_Custo& module, const QDate& day, QWidget* parent)
    : ResultWindow(module, QStringLiteral("F_Abate"), QStringLiteral("Resultado Abate"), nullptr, parent),
      m_day(day),
      m_data(new SlaughterResult(module, day, this))
{
    addRestorationCommand();
    // The menu command and a double-click on a product grid both lead to DetalhesAproveitamento,
    // which only acts while the "Aproveitamentos" tab is current.
    m_menu->addCommand(QStringLiteral("Exibir"), QStringLiteral("Detalhes do Aproveitamento..."),
                       QStringLiteral("DetalhesAproveitamento"), [this] { DetalhesAproveitamento(); });
    addPriceViewItems();
    addRecalculationItems();
    m_menu->addExportMenu();
    // exportedGrids is read when the command runs, not when the menu is built, so the export
    // follows the data object's grids at that moment.
    m_menu->setExcelExport(
        [this] { exportToWorkbook(m_module, this, QStringLiteral("Resultado do Abate"), exportedGrids()); });
    addPrintPreview(*m_data);
    addRefreshButton();

    m_PageControl = newPageControl(QStringLiteral("PageControl1"), this);
    m_layout->addWidget(m_PageControl);
    m_TabSheet_Compra = newPage(QStringLiteral("TabSheet_Compra"));
    m_TabSheet_Aproveitamento = newPage(QStringLiteral("TabSheet_Aproveitamento"));
    m_PageControl->addTab(m_TabSheet_Compra, QStringLiteral("Custo da Compra"));
    m_PageControl->addTab(m_TabSheet_Aproveitamento, QStringLiteral("Aproveitamentos"));

    auto* aproveitamento = new QVBoxLayout(m_TabSheet_Aproveitamento);
    aproveitamento->setContentsMargins(0, 0, 0, 0);
    // Each entry gives a label, a total field and a per-kilogram field of AbateProduto, some with
    // a fourth flag set; the strip is parented to the Aproveitamentos page, so it appears only on
    // that tab.
    m_summary = new SummaryStrip(&module.slaughter().AbateProduto.source,
                                 &module.slaughter().Moeda.source,
                                 {{QStringLiteral("Receita"), QStringLiteral("TOTAL_RECEITA"), QStringLiteral("TOTAL_RECEITA_KG")},
                                  {QStringLiteral("Matéria-Prima"), QStringLiteral("TOTAL_MP"), QStringLiteral("TOTAL_MP_KG"), true},
                                  {QStringLiteral("M.O."), QStringLiteral("TOTAL_MOD"), QStringLiteral("TOTAL_MOD_KG"), true},
                                  {QStringLiteral("C.I."), QStringLiteral("TOTAL_CIF"), QStringLiteral("TOTAL_CIF_KG"), true},
                                  {QStringLiteral("Embalagem"), QStringLiteral("TOTAL_EMBALAGEM"),
                                   QStringLiteral("TOTAL_EMBALAGEM_KG"), true},
                                  {QStringLiteral("TOTAL"), QStringLiteral("TOTAL_CUSTO"), QStringLiteral("TOTAL_CUSTO_KG"), true},
                                  {QStringLiteral("Impostos"), QStringLiteral("TOTAL_IMPOSTOS"), QStringLiteral("TOTAL_IMPOSTOS_KG")},
                                  {QStringLiteral("Despesas"), QStringLiteral("TOTAL_DESPESAS"), QStringLiteral("TOTAL_DESPESAS_KG")},
                                  {QStringLiteral("Resultado"), QStringLiteral("RESULTADO_GERAL"),
                                   QStringLiteral("RESULTADO_GERAL_KG")}},
                                 QStringLiteral("RESULTADO_GERAL_PERC"), m_TabSheet_Aproveitamento);
    aproveitamento->addWidget(m_summary);
    m_PageControlProdutos = newPageControl(QStringLiteral("PageControl2"), m_TabSheet_Aproveitamento);
    // Stretch factor 1 gives the inner tabs all the height the strip does not take.
    aproveitamento->addWidget(m_PageControlProdutos, 1);
    m_TabSheet_CustoProdutos = newPage(QStringLiteral("TabSheet_CustoProdutos"));
    m_TabSheet_Condenacoes = newPage(QStringLiteral("TabSheet_Condenacoes"));
    m_TabSheet_ResultadoProjetado = newPage(QStringLiteral("TabSheet_ResultadoProjetado"));
    m_PageControlProdutos->addTab(m_TabSheet_CustoProdutos, QStringLiteral("Custo Produtos"));
    m_PageControlProdutos->addTab(m_TabSheet_Condenacoes, QStringLiteral("Condenações"));
    m_PageControlProdutos->addTab(m_TabSheet_ResultadoProjetado, QStringLiteral("Resultado Projetado"));
    // Runs last because newView places each grid on a page that must already exist.
    buildViews();
}

TF_Abate::~TF_Abate() = default;

std::vector<ExportedGrid> TF_Abate::exportedGrids() const
{
    return m_data->exportedGrids();
}

// The views of the result's grids: "Custo da Compra" and "Condenações" read-only, the product
// views with a group-by box, Enter acting as the Down arrow where a row can be edited or browsed.
void TF_Abate::buildViews()
{
    m_gridCompra = newView(m_TabSheet_Compra, m_data->compra());
    m_gridCompra->setEditable(false);
    m_gridCompra->setEnterActsAsDown(true);
    // Only the two product grids receive a lock object from the data; purchase and condemnation
    // grids get none.
    m_gridCustoProdutos = newView(m_TabSheet_CustoProdutos, m_data->custoProdutos(), m_data->custoProdutosLock());
    configureProductView(m_gridCustoProdutos);
    m_gridCondenacoes = newView(m_TabSheet_Condenacoes, m_data->condenacoes());
    m_gridCondenacoes->setEditable(false);
    m_gridResultadoProjetado =
        newView(m_TabSheet_ResultadoProjetado, m_data->resultadoProjetado(), m_data->resultadoProjetadoLock());
    configureProductView(m_gridResultadoProjetado);
}

void TF_Abate::configureProductView(grid::GridView* v)
{
    v->setMultiSelect(true);
    v->setGroupByBox(true);
    v->setEnterActsAsDown(true);
    // Double-clicking any cell of a product grid opens the same detail as the menu command.
    connect(v, &grid::GridView::cellDoubleClicked, this, [this] { DetalhesAproveitamento(); });
}

void TF_Abate::FormShow()
{
    m_RecalcularAutomaticamente->setChecked(m_module.autoRefresh());
    // Atualizar resets the inner tabs to "Custo Produtos"; the next line then puts the outer tabs
    // on the purchase page, so every show starts on the same pair of tabs.
    Atualizar();
    m_PageControl->setCurrentWidget(m_TabSheet_Compra);
    // Applied after the refresh, so it meets the rows that were just loaded.
    m_data->applyPriceLocks();
    showOffalCriterion();
    // The tab index is looked up each time; for a unit that does not analyse condemnations, the
    // tab is hidden, not removed.
    m_PageControlProdutos->setTabVisible(m_PageControlProdutos->indexOf(m_TabSheet_Condenacoes),
                                         m_data->analysesCondemnations());
}

void TF_Abate::Atualizar()
{
    m_data->refresh();
    m_PageControlProdutos->setCurrentWidget(m_TabSheet_CustoProdutos);
}

// Products credited to the slaughter ("A"): the tab reads "Aproveitamentos" and the strip's
// raw-material cells are blank; otherwise "Produtos".
void TF_Abate::showOffalCriterion()
{
    // The returned flag decides both the tab caption and whether the raw-material total is
    // blanked.
    const bool credited = m_data->applyOffalCriterion();
    m_PageControl->setTabText(m_PageControl->indexOf(m_TabSheet_Aproveitamento),
                              credited ? QStringLiteral("Aproveitamentos") : QStringLiteral("Produtos"));
    m_summary->setColumnBlank(QStringLiteral("TOTAL_MP"), credited);
}

void TF_Abate::activateAproveitamentos()
{
    m_PageControl->setCurrentWidget(m_TabSheet_Aproveitamento);
}

void TF_Abate::RestaurarPreco()
{
    restorePrice(*m_summary, m_data->productRows(), *m_gridCustoProdutos);
}

void TF_Abate::RestaurarPrecoMedioOriginal()
{
    // A false result from restorePrices ends here; only on success is the first row focused and
    // the product page brought forward so the restored prices are in view.
    if (!restorePrices(*m_summary, *m_data, m_data->productRows(), *m_gridCustoProdutos))
        return;
    m_gridCustoProdutos->focusFirstRow();
    activateAproveitamentos();
}

void TF_Abate::DetalhesAproveitamento()
{
    // The detail dialog gets the window's day and opens only when the outer tab is the products
    // page.
    if (productTabSelected(*m_PageControl, m_TabSheet_Aproveitamento))
        execDetail<TF_AbateAproveitamentoDetalhe>(m_day);
}

void TF_Abate::PrecoMedioOriginal(bool checked)
{
    showOriginalPrice(*m_gridCustoProdutos, checked);
    // Toggling the original-price view also brings the products page forward, where the changed
    // grid lives.
    activateAproveitamentos();
}

} // namespace custos::results
