/*
 * Builds the production result window for one family and one day on a ProductionResult data
 * object. The constructor adds menu commands, a family caption, a tab bar of production processes,
 * a summary strip and six grid tabs. FormShow fills the process tabs, selects the first process
 * and refreshes. Changing the process tab selects that process and refreshes. Each refresh shows
 * or hides the projected result in both the tabs and the strip. "Obter CMP", price restore and the
 * detail dialog go through the data object and shared ResultWindow helpers.
 */
#include "results/TF_IndustrializadoResultado.h"

#include "ui/DBLabel.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/ErrorDisplay.h"
#include "results/export/ExportToWorkbook.h"
#include "ui/grid/GridView.h"
#include "ui/MessageBox.h"
#include "results/ProductionResult.h"
#include "results/common/ResultMenuBar.h"
#include "results/common/ResultViews.h"
#include "results/common/SummaryStrip.h"
#include "parameters/TF_ExportaTabelaPrecos.h"
#include "results/TF_IndustrializadoResultadoDetalhe.h"
#include "catalogue/Areas.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace custos::results {

namespace {

// The strip's cells the projected result shows or hides.
const QString kProjected[] = {QStringLiteral("TOTAL_IMPOSTOS"), QStringLiteral("TOTAL_DESPESAS"),
                              QStringLiteral("RESULTADO_GERAL")};

} // namespace

// Unlike the slaughter window, this hands CDS_Resultado's dataset to ResultWindow.
TF_IndustrializadoResultado::TF_IndustrializadoResultado(data::TDataModule_Custo& module, const QDate& day,
                                                         QWidget* parent)
    : ResultWindow(module, QStringLiteral("F_IndustrializadoResultado"), QStringLiteral("Resultado da Produção"),
                   &module.production().Resultado.dataSet, parent),
      m_day(day),
      m_data(new ProductionResult(module, day, this))
{
    addRestorationCommand();
    m_menu->addCommand(QStringLiteral("Editar"), QStringLiteral("Obter CMP"), QStringLiteral("ObterCMP"),
                       [this] { ObterCMP(); });
    m_menu->addCommand(QStringLiteral("Exibir"), QStringLiteral("Detalhes do Resultado..."),
                       QStringLiteral("DetalhesResultado"), [this] { DetalhesResultado(); });
    addPriceViewItems();
    addRecalculationItems();
    // The export menu gets an extra action that opens the price-table export dialog modally; unit,
    // family and family name are read from the current result row when it is clicked, and the ids
    // are passed as floating values.
    m_menu->addExportMenu([this] {
        parameters::TF_ExportaTabelaPrecos F_ExportaTabelaPrecos(
            m_module,
            {m_data->result().ID_UNIDADE().asFloat(), m_day, m_data->result().ID_FAMILIA().asFloat(), m_data->familyName()}, this);
        F_ExportaTabelaPrecos.exec();
    });
    m_menu->setExcelExport([this] {
        exportToWorkbook(m_module, this, QStringLiteral("Resultado ") + m_data->familyName(), exportedGrids());
    });
    addPrintPreview(*m_data);
    addRefreshButton();

    // The caption shows the FAMILIA field of Resultado_DT on a grey background, and the process
    // tabs below copy its font.
    m_familia = newCaption(&module.production().Resultado_DT.source, QStringLiteral("FAMILIA"),
                           QStringLiteral("DBTextFamilia"), QColor(0xC0, 0xC0, 0xC0));
    m_layout->addWidget(m_familia);

    m_processTabs = new QTabBar(this);
    m_processTabs->setObjectName(QStringLiteral("TabControlProcessos"));
    m_processTabs->setFont(m_familia->font());
    m_processTabs->setExpanding(false);
    m_processTabs->setDocumentMode(true);
    m_layout->addWidget(m_processTabs);

    data::DataSource* mp = &module.production().MateriaPrima_DT.source;
    // This strip is parented to the window itself and sits above every tab; its raw-material entry
    // also receives the MateriaPrima_DT source.
    m_summary = new SummaryStrip(&module.production().Resultado_DT.source,
                                 &module.slaughter().Moeda.source,
                                 {{QStringLiteral("Receita"), QStringLiteral("TOTAL_RECEITA"), QStringLiteral("TOTAL_RECEITA_KG")},
                                  {QStringLiteral("Matéria-Prima"), QStringLiteral("TOTAL_MP"), QStringLiteral("TOTAL_MP_KG"), true, mp},
                                  {QStringLiteral("M.O."), QStringLiteral("TOTAL_MOD"), QStringLiteral("TOTAL_MOD_KG"), true},
                                  {QStringLiteral("C.I."), QStringLiteral("TOTAL_CIF"), QStringLiteral("TOTAL_CIF_KG"), true},
                                  {QStringLiteral("Insumos"), QStringLiteral("TOTAL_INSUMO"), QStringLiteral("TOTAL_INSUMO_KG"), true},
                                  {QStringLiteral("Embalagem"), QStringLiteral("TOTAL_EMBALAGEM"),
                                   QStringLiteral("TOTAL_EMBALAGEM_KG"), true},
                                  {QStringLiteral("Serviços"), QStringLiteral("TOTAL_SERVICO"), QStringLiteral("TOTAL_SERVICO_KG"), true},
                                  {QStringLiteral("TOTAL"), QStringLiteral("TOTAL_CUSTO"), QStringLiteral("TOTAL_CUSTO_KG"), true},
                                  {QStringLiteral("Impostos"), QStringLiteral("TOTAL_IMPOSTOS"), QStringLiteral("TOTAL_IMPOSTOS_KG")},
                                  {QStringLiteral("Despesas"), QStringLiteral("TOTAL_DESPESAS"), QStringLiteral("TOTAL_DESPESAS_KG")},
                                  {QStringLiteral("Resultado"), QStringLiteral("RESULTADO_GERAL"),
                                   QStringLiteral("RESULTADO_GERAL_KG")}},
                                 QStringLiteral("RESULTADO_GERAL_PERC"), this);
    m_layout->addWidget(m_summary);

    m_PageControl = newPageControl(QStringLiteral("PageControl1"), this);
    // Stretch factor 1 leaves the grids all height not taken by caption, process bar and strip.
    m_layout->addWidget(m_PageControl, 1);
    m_TabSheet_MateriaPrima = newPage(QStringLiteral("TabSheet_MateriaPrima"));
    m_TabSheet_Insumos = newPage(QStringLiteral("TabSheet_Insumos"));
    m_TabSheet_CustoProdutos = newPage(QStringLiteral("TabSheet_CustoProdutos"));
    m_TabSheet_Condenacoes = newPage(QStringLiteral("TabSheet_Condenacoes"));
    m_TabSheet_ResultadoProjetado = newPage(QStringLiteral("TabSheet_ResultadoProjetado"));
    m_TabSheet_ProducaoElaboracao = newPage(QStringLiteral("TabSheet_ProducaoElaboracao"));
    m_PageControl->addTab(m_TabSheet_MateriaPrima, QStringLiteral("Matéria-Prima"));
    m_PageControl->addTab(m_TabSheet_Insumos, QStringLiteral("Outros Insumos"));
    m_PageControl->addTab(m_TabSheet_CustoProdutos, QStringLiteral("Custo Produtos"));
    m_PageControl->addTab(m_TabSheet_Condenacoes, QStringLiteral("Condenações"));
    m_PageControl->addTab(m_TabSheet_ResultadoProjetado, QStringLiteral("Resultado Projetado"));
    m_PageControl->addTab(m_TabSheet_ProducaoElaboracao, QStringLiteral("Produção em Elaboração"));
    buildViews();

    // Each user change of process tab goes through ui::guarded to selectProcessTab; changes made
    // while building the tabs are blocked.
    connect(m_processTabs, &QTabBar::currentChanged, this,
            [this](int index) { ui::guarded(this, [&] { selectProcessTab(index); }); });
}

TF_IndustrializadoResultado::~TF_IndustrializadoResultado() = default;

std::vector<ExportedGrid> TF_IndustrializadoResultado::exportedGrids() const
{
    return m_data->exportedGrids();
}

// The views of the result's grids: the raw material's price posted as soon as it is typed,
// Tab moving between its cells; the condemnations read-only; every view but the condemnations'
// with Enter acting as the Down arrow; every one with a group-by box.
void TF_IndustrializadoResultado::buildViews()
{
    // Only this grid and the two product grids receive lock objects from the data.
    m_gridMateriaPrima = newView(m_TabSheet_MateriaPrima, m_data->materiaPrima(), m_data->materiaPrimaLock());
    m_gridMateriaPrima->setGroupByBox(true);
    m_gridMateriaPrima->setPostImmediately(true);
    m_gridMateriaPrima->setTabMovesBetweenCells(true);
    m_gridMateriaPrima->setEnterActsAsDown(true);
    m_gridInsumos = newView(m_TabSheet_Insumos, m_data->insumos());
    m_gridCustoProdutos = newView(m_TabSheet_CustoProdutos, m_data->custoProdutos(), m_data->custoProdutosLock());
    configureProductView(m_gridCustoProdutos);
    m_gridCondenacoes = newView(m_TabSheet_Condenacoes, m_data->condenacoes());
    m_gridCondenacoes->setEditable(false);
    m_gridCondenacoes->setGroupByBox(true);
    m_gridResultadoProjetado =
        newView(m_TabSheet_ResultadoProjetado, m_data->resultadoProjetado(), m_data->resultadoProjetadoLock());
    configureProductView(m_gridResultadoProjetado);
    m_gridProducaoElaboracao = newView(m_TabSheet_ProducaoElaboracao, m_data->producaoElaboracao());
    // Insumos and Produção em Elaboração share the same two settings and no others.
    for (grid::GridView* v : {m_gridInsumos, m_gridProducaoElaboracao}) {
        v->setGroupByBox(true);
        v->setEnterActsAsDown(true);
    }
}

void TF_IndustrializadoResultado::configureProductView(grid::GridView* v)
{
    v->setMultiSelect(true);
    v->setGroupByBox(true);
    v->setEnterActsAsDown(true);
    connect(v, &grid::GridView::cellDoubleClicked, this, [this] { DetalhesResultado(); });
}

QList<double> TF_IndustrializadoResultado::processTabIds() const
{
    QList<double> ids;
    for (int i = 0; i < m_processTabs->count(); ++i)
        ids.append(m_processTabs->tabData(i).toDouble());
    return ids;
}

void TF_IndustrializadoResultado::FormShow()
{
    m_RecalcularAutomaticamente->setChecked(m_module.autoRefresh());
    // Building the tabs first selects the first process, so the Atualizar that follows loads that
    // process's figures.
    buildProcessTabs();
    Atualizar();
    m_PageControl->setCurrentWidget(m_TabSheet_MateriaPrima);
    m_data->applyPriceLocks();
    // Shows or hides the condemnation tab for the unit; it is not checked again on later
    // refreshes.
    m_PageControl->setTabVisible(m_PageControl->indexOf(m_TabSheet_Condenacoes), m_data->analysesCondemnations());
    m_data->showCmpDate();
}

// The tabs are filled from the first process on, at most ten; the first one is selected (the
// show's refresh reads its process).
void TF_IndustrializadoResultado::buildProcessTabs()
{
    const QList<ProductionResult::Process> processes = m_data->openProcesses();
    // Without the blocker each removeTab, addTab and setCurrentIndex could emit currentChanged and
    // start a refresh through selectProcessTab; here the first process is selected directly and
    // FormShow refreshes once.
    const QSignalBlocker blocker(m_processTabs);
    // Removing every tab first means a repeated FormShow rebuilds the list rather than appending
    // to it.
    while (m_processTabs->count() > 0)
        m_processTabs->removeTab(0);
    for (const ProductionResult::Process& process : processes) {
        const int tab = m_processTabs->addTab(process.description);
        m_processTabs->setTabData(tab, process.id);
    }
    // With no processes the bar is hidden and selectProcess is not called.
    m_processTabs->setVisible(m_processTabs->count() > 0);
    if (m_processTabs->count() > 0) {
        m_processTabs->setCurrentIndex(0);
        m_data->selectProcess(m_processTabs->tabData(0).toDouble());
    }
}

void TF_IndustrializadoResultado::selectProcessTab(int index)
{
    // QTabBar reports -1 when it has no current tab; then neither process nor figures change.
    if (index < 0)
        return;
    // For example, a tab whose data is 17.0 selects process 17, and the refresh reloads its
    // figures.
    m_data->selectProcess(m_processTabs->tabData(index).toDouble());
    Atualizar();
}

void TF_IndustrializadoResultado::Atualizar()
{
    m_data->refresh();
    // Rechecked after every refresh, since each process or recalculation can change whether a
    // projection exists.
    showProjectedResult();
}

void TF_IndustrializadoResultado::showProjectedResult()
{
    // When there is no projection, the tab is hidden, the taxes, expenses and result cells are
    // blanked and the percentage is hidden; when there is one, all come back.
    const bool visible = m_data->projectsResult();
    m_PageControl->setTabVisible(m_PageControl->indexOf(m_TabSheet_ResultadoProjetado), visible);
    for (const QString& total : kProjected)
        m_summary->setColumnBlank(total, !visible);
    m_summary->setPercentVisible(visible);
}

void TF_IndustrializadoResultado::RestaurarPreco()
{
    restorePrice(*m_summary, m_data->productRows(), *m_gridCustoProdutos);
}

void TF_IndustrializadoResultado::RestaurarPrecoMedioOriginal()
{
    // The result of restorePrices is not used here: no row is focused and no tab is changed,
    // unlike the slaughter window.
    restorePrices(*m_summary, *m_data, m_data->productRows(), *m_gridCustoProdutos);
}

void TF_IndustrializadoResultado::ObterCMP()
{
    // On false, nothing is refreshed after the error message; the refresh runs only when obtainCmp
    // succeeds.
    if (!m_data->obtainCmp()) {
        ui::showMessage(ui::MessageType::Error, ui::MessageButtons::Ok,
                        QStringLiteral("Atenção! Não há nenhuma Matéria Prima para está Familia, onde o Método Custo "
                                       "da Procedencia seja Custo Médio Ponderado!"),
                        this);
        return;
    }
    Atualizar();
}

void TF_IndustrializadoResultado::DetalhesResultado()
{
    // The detail dialog gets the window's day and opens only when productTabSelected accepts the
    // "Custo Produtos" page.
    if (productTabSelected(*m_PageControl, m_TabSheet_CustoProdutos))
        execDetail<TF_IndustrializadoResultadoDetalhe>(m_day);
}

void TF_IndustrializadoResultado::PrecoMedioOriginal(bool checked)
{
    // Only the product cost grid switches price view; the current tab is left as it is.
    showOriginalPrice(*m_gridCustoProdutos, checked);
}

} // namespace custos::results
