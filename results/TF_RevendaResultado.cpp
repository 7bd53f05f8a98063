/*
 * Builds the resale result window over a ResaleResult and the resale summary dataset. The
 * constructor wires the menu commands, a caption with the group's name, a strip of totals and the
 * grid page, in that top-to-bottom order. FormShow refreshes the data and then applies the price
 * lock. A double click or the menu command positions the products dataset on the grid's focused
 * row before opening the detail. The restore commands pass the strip, the product rows and the
 * grid to ResultWindow helpers. Export builds a price-table dialog from the current summary row.
 */
#include "results/TF_RevendaResultado.h"
#include "results/TF_RevendaResultadoDetalhe.h"

#include "data/ClientDataSet.h"
#include "ui/DBLabel.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/ErrorDisplay.h"
#include "ui/grid/GridView.h"
#include "results/ResaleResult.h"
#include "results/common/ResultMenuBar.h"
#include "results/common/ResultViews.h"
#include "results/common/SummaryStrip.h"
#include "parameters/TF_ExportaTabelaRevenda.h"
#include "catalogue/Areas.h"

#include <QVBoxLayout>

namespace custos::results {

TF_RevendaResultado::TF_RevendaResultado(data::TDataModule_Custo& module, QWidget* parent)
    : ResultWindow(module, QStringLiteral("F_RevendaResultado"), QStringLiteral("Resultados da Revenda"),
                   &module.resale().ResumoRevenda.dataSet, parent),
      m_data(new ResaleResult(module, this))
{
    addRestorationCommand();
    // The third argument is the command's name; its action calls DetalhesResultado on this window.
    m_menu->addCommand(QStringLiteral("Exibir"), QStringLiteral("Detalhes do Resultado..."),
                       QStringLiteral("DetalhesResultado"), [this] { DetalhesResultado(); });
    addPriceViewItems();
    m_menu->addGreyedItems();
    // The export menu's action opens the resale price-table dialog rather than a plain grid
    // export.
    m_menu->addExportMenu([this] { exportPriceTable(); });
    m_menu->disableExcelExport();
    addPrintPreview(*m_data);
    addRefreshButton();

    // The caption is bound to the GRUPO field of the current summary row, so it follows whichever
    // group is positioned there.
    m_grupo = newCaption(&module.resale().ResumoRevenda.source, QStringLiteral("GRUPO"),
                         QStringLiteral("DBTextGrupo"), QColor(0x80, 0x80, 0x80));
    // The palette is copied, changed and set back, because a widget's palette cannot be edited in
    // place; only the text colour changes, to white.
    QPalette palette = m_grupo->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_grupo->setPalette(palette);
    m_layout->addWidget(m_grupo);

    // Each entry gives a caption, the total field and the per-kilogram field of ResultadoRevenda.
    // The fourth value is set to true only on the purchase, industrial, packaging and cost-total
    // entries.
    m_summary = new SummaryStrip(&module.resale().ResultadoRevenda.source,
                                 &module.slaughter().Moeda.source,
                                 {{QStringLiteral("Receita"), QStringLiteral("TOTAL_RECEITA"), QStringLiteral("TOTAL_RECEITA_KG")},
                                  {QStringLiteral("Compra"), QStringLiteral("TOTAL_COMPRA"), QStringLiteral("TOTAL_COMPRA_KG"), true},
                                  {QStringLiteral("Industrial"), QStringLiteral("TOTAL_INDUSTRIAL"),
                                   QStringLiteral("TOTAL_INDUSTRIAL_KG"), true},
                                  {QStringLiteral("Embalagem"), QStringLiteral("TOTAL_EMBALAGEM"),
                                   QStringLiteral("TOTAL_EMBALAGEM_KG"), true},
                                  {QStringLiteral("TOTAL"), QStringLiteral("TOTAL_CUSTO"), QStringLiteral("TOTAL_CUSTO_KG"), true},
                                  {QStringLiteral("Impostos"), QStringLiteral("TOTAL_IMPOSTOS"), QStringLiteral("TOTAL_IMPOSTOS_KG")},
                                  {QStringLiteral("Despesas"), QStringLiteral("TOTAL_DESPESAS"), QStringLiteral("TOTAL_DESPESAS_KG")},
                                  {QStringLiteral("Resultado"), QStringLiteral("RESULTADO_GERAL"),
                                   QStringLiteral("RESULTADO_GERAL_KG")}},
                                 QString(), this);
    m_summary->setCostHeading(QStringLiteral("Custos"));
    m_summary->setSecondCurrencyVisible(false);
    m_layout->addWidget(m_summary);

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PanelGrid"));
    // A stretch factor of 1 gives the grid page all the height left over after the caption and the
    // strip.
    m_layout->addWidget(page, 1);
    buildView(page);
}

TF_RevendaResultado::~TF_RevendaResultado() = default;

void TF_RevendaResultado::FormShow()
{
    // The data is reloaded first, so the price lock is applied to the refreshed rows and not to
    // the old ones.
    Atualizar();
    m_data->applyPriceLock();
}

// The view of the result's grid; a double click opens the detail of the product clicked.
void TF_RevendaResultado::buildView(QWidget* page)
{
    m_grid = newView(page, m_data->resultado(), m_data->priceLock());
    m_grid->setMultiSelect(true);
    m_grid->setGroupByBox(true);
    m_grid->setEnterActsAsDown(true);
    // The clicked row is focused before openDetail runs, because openDetail reads the focused row
    // and not the clicked one.
    connect(m_grid, &grid::GridView::cellDoubleClicked, this, [this](int sourceRow) {
        ui::guarded(this, [&] {
            m_grid->focusSourceRow(sourceRow);
            openDetail();
        });
    });
}

void TF_RevendaResultado::Atualizar()
{
    m_data->refresh();
}

void TF_RevendaResultado::RestaurarPreco()
{
    restorePrice(*m_summary, m_data->productRows(), *m_grid);
}

void TF_RevendaResultado::RestaurarPrecoMedioOriginal()
{
    // The first row is focused only when restorePrices returns true.
    if (restorePrices(*m_summary, *m_data, m_data->productRows(), *m_grid))
        m_grid->focusFirstRow();
}

void TF_RevendaResultado::DetalhesResultado()
{
    openDetail();
}

void TF_RevendaResultado::openDetail()
{
    // The grid's source row is zero-based while setRecNo is one-based, so row 3 positions record
    // 4. A row of -1, or an inactive dataset, leaves the dataset where it is, and the detail still
    // opens.
    const int row = m_grid->focusedSourceRow();
    data::ClientDataSet& products = m_data->products();
    if (row >= 0 && products.isActive())
        products.setRecNo(row + 1);
    execDetail<TF_RevendaResultadoDetalhe>();
}

void TF_RevendaResultado::PrecoMedioOriginal(bool checked)
{
    showOriginalPrice(*m_grid, checked);
}

void TF_RevendaResultado::exportPriceTable()
{
    // The export takes the unit, day, family and group codes and names from the summary row that
    // is current when the command runs.
    const data::catalogue::ResumoRevendaChain& resumo = m_module.resale().ResumoRevenda;
    parameters::TF_ExportaTabelaRevenda F_ExportaTabelaRevenda(
        m_module,
        {resumo.ID_UNIDADE().asFloat(), resumo.DATA().asDateTime().date(), resumo.CODIGO_FAMILIA().asFloat(),
         resumo.CODIGO_GRUPO().asFloat(), resumo.FAMILIA().asString(), resumo.GRUPO().asString()},
        this);
    // The dialog lives on the stack and is shown modally; it is destroyed when exec returns.
    F_ExportaTabelaRevenda.exec();
}

} // namespace custos::results
