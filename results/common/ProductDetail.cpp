/*
 * Builds the common product detail window inside a scroll area. The scrolled content stacks the
 * DetailSheet, the order panel, the packaging panel and the history chart panel. The grids read
 * from data sources owned by ProductDetailData, which opens them. A subclass supplies the sheet's
 * lines through addLines and the static line builders, and supplies FormShow. On the first show,
 * FormShow runs and then the chart is drawn from the data FormShow opened. The "Detalhes..." and
 * "Topo" links only move the vertical scroll bar to a panel's y offset or to zero.
 */
#include "results/common/ProductDetail.h"

#include "ui/DBLabel.h"
#include "ui/grid/DataSourceRows.h"
#include "results/common/DetailPanel.h"
#include "ui/ErrorDisplay.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "results/common/ProductDetailData.h"
#include "results/charts/PriceHistoryChart.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace custos::results {

namespace {

// Adds a footer summary under the column in the #,0.00 format, right aligned; the empty members
// keep the summary's defaults.
void footerSum(grid::GridView* view, grid::GridColumn* column)
{
    view->model().addFooterSummary({column, {}, QStringLiteral("#,0.00"), Qt::AlignRight | Qt::AlignVCenter, {}});
}

// The field name serves as both the column's name and its data field, which is why
// column(QStringLiteral("VALOR_BRUTO")) can find it later. Captions are read as UTF-8 for their
// accents.
grid::GridColumn* add(grid::GridView* view, const char* field, const char* caption, int width)
{
    return view->addColumn(QString::fromLatin1(field), QString::fromUtf8(caption), nullptr, width, QString::fromLatin1(field));
}

} // namespace

ProductDetail::ProductDetail(const ProductDetailLayout& layout, ProductDetailData* data, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_data(data)
{
    // Reparenting makes the window delete the data with itself.
    m_data->setParent(this);
    setObjectName(QString::fromLatin1(layout.objectName));
    ui::WindowPlacement::remember(this);
    setWindowTitle(QString::fromUtf8(layout.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(820, 640);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setWidgetResizable(true);
    // With widgetResizable and no horizontal bar, the content is sized to the viewport's width and
    // only scrolls vertically.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->verticalScrollBar()->setTracking(true);
    outer->addWidget(m_scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Content"));
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    auto* column = new QVBoxLayout(content);
    m_scroll->setWidget(content);

    // The sheet is bound to the product's data source and starts empty; the subclass fills it
    // through addLines.
    m_sheet = new DetailSheet(m_data->product(), content);
    column->addWidget(m_sheet);
    buildPricePanel(content);
    column->addWidget(m_pricePanel);
    buildPackagingPanel(content);
    column->addWidget(m_packagingPanel);
    // The chart becomes the history panel's body, so that panel has no grid.
    m_ChartPrecoCusto = new PriceHistoryChart;
    m_ChartPrecoCusto->setObjectName(QStringLiteral("ChartPrecoCusto"));
    m_historyPanel = new DetailPanel(QStringLiteral("PanelEvolucaoPreco"),
                                     QStringLiteral("Evolução do preço e do custo por Kg"), m_layout.titleColour,
                                     content, m_ChartPrecoCusto);
    m_historyPanel->setFixedHeight(320);
    column->addWidget(m_historyPanel);
    column->addStretch(1);

    for (DetailPanel* panel : {m_pricePanel, m_packagingPanel, m_historyPanel})
        connect(panel->topLink(), &QLabel::linkActivated, this, [this] { scrollToTop(); });
}

ProductDetail::~ProductDetail() = default;

void ProductDetail::buildPricePanel(QWidget* content)
{
    m_pricePanel = new DetailPanel(QStringLiteral("PanelPrecoMedio"),
                                   QStringLiteral("Demonstrativo de cáculo do preço médio"), m_layout.titleColour, content);
    m_pricePanel->setFixedHeight(m_layout.pricePanelHeight);
    auto* inicio = new ui::DBLabel(m_data->product(), QStringLiteral("PRECO_DATA_INICIAL"));
    inicio->setObjectName(QStringLiteral("PRECO_DATA_INICIAL"));
    auto* fim = new ui::DBLabel(m_data->product(), QStringLiteral("PRECO_DATA_FINAL"));
    fim->setObjectName(QStringLiteral("PRECO_DATA_FINAL"));
    // Indexes 1 to 3 place "start a end" right after the title caption at index 0, ahead of the
    // stretch and the "Topo" link.
    m_pricePanel->titleLine()->insertWidget(1, inicio);
    m_pricePanel->titleLine()->insertWidget(2, new QLabel(QStringLiteral("a")));
    m_pricePanel->titleLine()->insertWidget(3, fim);
    grid::GridView* prices = m_pricePanel->grid();
    // The grid reads m_data->orders(), a data source that gets its dataset only when
    // ProductDetailData::openLists runs; until then the grid has nothing to list.
    prices->setSource(new grid::DataSourceRows(m_data->orders(), prices));
    add(prices, "NUMERO_PEDIDO", "Pedido", 80);
    add(prices, "DATA_FATURAMENTO", "Faturamento", 110);
    footerSum(prices, add(prices, "QUANTIDADE", "Quantidade", 80));
    footerSum(prices, add(prices, "VALOR_BRUTO", "Valor Bruto", 90));
    add(prices, "DESCONTO_CONTRATUAL", "Desconto Contratual", 90);
    footerSum(prices, add(prices, "VALOR_LIQUIDO", "Valor Liquido", 90));
    add(prices, "PRECO_MEDIO", "Preço Médio", 80);
    add(prices, "CODIGO_CLIENTE", "Cliente", 60);
    add(prices, "RAZAO_SOCIAL", "Razão Social", 200);
    // Orders are listed by billing date, oldest first.
    prices->model().setSorting({{QStringLiteral("DATA_FATURAMENTO"), Qt::AscendingOrder}});
}

void ProductDetail::buildPackagingPanel(QWidget* content)
{
    m_packagingPanel = new DetailPanel(QStringLiteral("PanelConsumo"),
                                       QStringLiteral("Demonstrativo de consumo de embalagem"), m_layout.titleColour,
                                       content);
    m_packagingPanel->setMinimumHeight(180);
    grid::GridView* packaging = m_packagingPanel->grid();
    packaging->setSource(new grid::DataSourceRows(m_data->consumption(), packaging));
    add(packaging, "CODIGO_MATERIAL", "Material", 70);
    add(packaging, "NOME", "Descrição", 250);
    add(packaging, "QUANTIDADE", "Quantidade", 80);
    add(packaging, "CODIGO_UNIDADE_MEDIDA", "Und.", 40);
    // Columns appear in the order they are added, so calling total() before or after "Custo Médio"
    // sets where "Total" and its footer go.
    auto total = [packaging] { footerSum(packaging, add(packaging, "VALOR_TOTAL", "Total", 90)); };
    if (m_layout.totalBeforeAverageCost)
        total();
    add(packaging, "CUSTO_MEDIO", "Custo Médio", 80);
    if (!m_layout.totalBeforeAverageCost)
        total();
}

// Lines with a link whose name is neither "Receita" nor "Embalagem" still show "Detalhes...", but
// nothing is connected to it here.
void ProductDetail::addLines(const std::vector<DetailLine>& lines)
{
    for (const DetailLine& line : lines) {
        m_sheet->addLine(line);
        // "Detalhes..." of the revenue explains it by the orders, of the packaging by the consumption.
        if (line.link && line.name == QLatin1String("Receita"))
            connect(m_sheet->link(line.name), &QLabel::linkActivated, this, [this] { scrollToPricePanel(); });
        else if (line.link && line.name == QLatin1String("Embalagem"))
            connect(m_sheet->link(line.name), &QLabel::linkActivated, this, [this] { scrollToPackagingPanel(); });
    }
}

DetailLine ProductDetail::productLine()
{
    // The product's code fills the total cell and its description sits beside it, so the row spans
    // columns 1 to 3 with no figure per kilogram.
    DetailLine produto = detailLine("Produto", "Produto", "CODIGO_PRODUTO");
    produto.total2 = QStringLiteral("DESCRICAO_PRODUTO");
    return produto;
}

DetailLine ProductDetail::revenueLine(const char* parameter)
{
    DetailLine receita = detailLine("Receita", "Receita", "PRECO_TOTAL", "PRECO_UNITARIO", parameter);
    // The revenue row is both highlighted and linked to the order panel.
    receita.highlighted = receita.link = true;
    return receita;
}

DetailLine ProductDetail::packagingLine(const QString& parameterText)
{
    DetailLine embalagem = detailLine("Embalagem", "Embalagem", "VALOR_EMBALAGEM", "VALOR_EMBALAGEM_KG");
    embalagem.parameterText = parameterText;
    embalagem.link = true;
    return embalagem;
}

// The lines are returned in display order, taxes first, then the total cost, then the result.
std::vector<DetailLine> ProductDetail::closingLines(const char* costCaption, const char* resultCaption)
{
    DetailLine resultado = detailLine("Resultado", resultCaption, "RESULTADO_TOTAL", "RESULTADO_TOTAL_KG");
    resultado.highlighted = true;
    return {
        detailLine("ICMS", "ICMS", "VALOR_ICMS", "VALOR_ICMS_KG", "P_ICMS_DEB"),
        detailLine("PisCofins", "PIS / Cofins", "VALOR_PIS_COFINS", "VALOR_PIS_COFINS_KG", "P_PIS_COFINS"),
        detailLine("OutrosTributos", "Outros Tributos", "VALOR_OUTROS_TRIBUTOS", "VALOR_OUTROS_TRIBUTOS_KG",
                   "P_OUTROS_TRIBUTOS"),
        detailLine("SeguroCarga", "Seguro Carga", "VALOR_SEGURO_CARGA", "VALOR_SEGURO_CARGA_KG", "P_SEGURO_CARGA"),
        detailLine("Frete", "Frete", "VALOR_FRETE", "VALOR_FRETE_KG", "P_FRETE"),
        detailLine("DespesaExportacao", "Despesas Exportação", "VALOR_DESPESA_EXPORTACAO", "VALOR_DESPESA_EXPORTACAO_KG",
                   "P_DESPESA_EXPORTACAO"),
        detailLine("ProcessoExportacao", "Processo Exportação", "VALOR_PROCESSO_EXPORTACAO",
                   "VALOR_PROCESSO_EXPORTACAO_KG", "P_PROCESSO_EXPORTACAO"),
        detailLine("Comissao", "Comissão", "VALOR_COMISSAO", "VALOR_COMISSAO_KG", "P_COMISSAO"),
        detailLine("Administrativo", "Administrativo", "VALOR_ADMINISTRATIVO", "VALOR_ADMINISTRATIVO_KG",
                   "P_ADMINISTRATIVO"),
        detailLine("CustoTotal", costCaption, "CUSTO_TOTAL", "CUSTO_TOTAL_KG"),
        resultado,
    };
}

void ProductDetail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_shown limits FormShow and the chart to the first show; showing the window again after
    // hiding it loads nothing anew.
    if (m_shown)
        return;
    m_shown = true;
    ui::guarded(this, [this] {
        FormShow();
        // The chart is drawn after FormShow because it reads the history and its period from the
        // data that FormShow opens.
        drawPriceHistory();
    });
}

void ProductDetail::drawPriceHistory()
{
    m_ChartPrecoCusto->draw(m_data->priceHistory(), m_data->historyStart(), m_data->historyEnd());
}

void ProductDetail::showGrossValue(bool shown)
{
    m_pricePanel->grid()->column(QStringLiteral("VALOR_BRUTO"))->setVisible(shown);
}

void ProductDetail::setPricePanelShown(bool shown)
{
    if (QLabel* link = m_sheet->link(QStringLiteral("Receita")))
        link->setVisible(shown);
    m_pricePanel->setVisible(shown);
    // Collapsing the panel to 1 pixel lets the packaging panel move up under the sheet; showing it
    // restores the layout's height.
    m_pricePanel->setFixedHeight(shown ? m_layout.pricePanelHeight : 1);
}

void ProductDetail::scrollToPricePanel()
{
    // The panel's y is measured within the scrolled content, so setting the scroll bar to it
    // brings the panel's top to the top of the view.
    m_scroll->verticalScrollBar()->setValue(m_pricePanel->y());
}

void ProductDetail::scrollToPackagingPanel()
{
    m_scroll->verticalScrollBar()->setValue(m_packagingPanel->y());
}

void ProductDetail::scrollToTop()
{
    m_scroll->verticalScrollBar()->setValue(0);
}

} // namespace custos::results
