// The product grid of the resale result over CDS_ResultadoRevenda: the bands from the product
// to the result, the sums of the footer and of the group footers (shown when the user groups
// by "Documento"), the header colours (acquisition white, cost grey, revenue blue) and the one
// editable column, the price.

#include "results/ResaleResult.h"

#include "catalogue/DataModule_Custo.h"
#include "ui/grid/DataSourceRows.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"
#include "results/common/PriceLock.h"
#include "results/common/ResultGrids.h"
#include "catalogue/Areas.h"

namespace custos::results {

using grid::GridBand;
using grid::GridColumn;
using grid::GridContent;
using grid::GridStyle;
namespace Shared = grid::SharedStyles;

using namespace grids;

void ResaleResult::buildGrid()
{
    GridContent* v =
        newGrid(this, QStringLiteral("GridResultado"), &m_module.resale().ResultadoRevenda.source);
    m_grid = v;
    // Rows are sorted by market, then product code.
    setSorting(v, {"ID_MERCADO", "CODIGO_PRODUTO"});
    const QStringList byDocument{QStringLiteral("DOCUMENTO")};
    // Adds a footer sum with format, plus a group sum in groupFormat shown only at the DOCUMENTO
    // level. Weight, for example, shows "#,0.0" in the footer and "#,0.00" per document.
    const auto summed = [&](GridColumn* column, const char* format, const char* groupFormat) {
        sum(v, column, format, FooterOnly);
        v->model().addGroupSummary(
            {column, {}, QString::fromLatin1(groupFormat), Qt::AlignRight | Qt::AlignVCenter, byDocument});
    };

    addProductBand(v);

    GridBand* aquisicao = v->addBand(QStringLiteral("Aquisição"), QStringLiteral("BandAquisicao"));
    add(v, aquisicao, "DOCUMENTO", QStringLiteral("Documento"), 80);
    summed(add(v, aquisicao, "CAIXAS", QStringLiteral("Caixas"), 55), "#,0", "#,0");
    summed(add(v, aquisicao, "PESO", QStringLiteral("Peso"), 80), "#,0.0", "#,0.00");
    GridColumn* mercado = add(v, aquisicao, "ID_MERCADO", QStringLiteral("Mercado"), 50);
    // The market column shows the market's Sigla for the row's Id, looked up in the market list.
    mercado->setLookup(new grid::DataSourceRows(markets(), v), QStringLiteral("Id"), QStringLiteral("Sigla"));

    GridBand* receita = v->addBand(QStringLiteral("Receita"), QStringLiteral("BandReceita"));
    receita->setHeaderStyle(Shared::cxStyle7());
    add(v, receita, "CIFRA", QStringLiteral("$"), 25)->setCanFocus(false);
    add(v, receita, "PRECO", QStringLiteral("Preço"), 60);
    // Created with empty criterion and match fields, so nothing but the user's rights decides
    // editability; editable cells turn light yellow.
    m_priceLock = new PriceLock(v, QStringLiteral("PRECO"), QString(), QString());
    m_priceLock->setEditableStyle(GridStyle::colours(kLightYellow, Qt::black, true));
    // Kept hidden and styled like the cost band.
    GridColumn* original = add(v, receita, "PRECO_ORIGINAL", QStringLiteral("Original"), 38);
    original->setVisible(false);
    original->setContentStyle(Shared::cxStyle6());
    add(v, receita, "PRECO_UNITARIO", QStringLiteral("Unitário"), 60);
    summed(add(v, receita, "PRECO_TOTAL", QStringLiteral("Receita"), 100), "#,0.00", "#,0.00");
    // Must follow the last add to the revenue band: every column in it gets cxStyle7 except the
    // hidden original price, which gets cxStyle6.
    for (GridColumn* column : v->model().columns())
        if (column->band() == receita)
            column->setHeaderStyle(column == original ? Shared::cxStyle6() : Shared::cxStyle7());
    receita->setWidth(245);

    GridBand* custo = v->addBand(QStringLiteral("Custo Revenda"), QStringLiteral("BandCustoRevenda"));
    custo->setHeaderStyle(Shared::cxStyle6());
    struct Cost
    {
        const char* field;
        const char* caption;
        bool acquisition;
    };
    // Acquisition components get a white header and the rest get cxStyle6; fifteen entries in
    // display order.
    const Cost costs[] = {{"VALOR_MERCADORIA_KG", "Mercadoria", true},
                          {"VALOR_FRETE_DESPESAS_KG", "Frete/Desp", true},
                          {"VALOR_IPI_KG", "(+) Ipi", true},
                          {"VALOR_ICMS_ST_KG", "(+) ST", true},
                          {"CREDITO_ICMS_KG", "(-) Icms", true},
                          {"CREDITO_ICMS_ST_KG", "(-) ST", true},
                          {"CREDITO_IPI_KG", "(-) Ipi", true},
                          {"CREDITO_PIS_COFINS_KG", "(-) Pis/Cofins", true},
                          {"VALOR_ACRESCIMO_KG", "(+) Despesas", true},
                          {"CUSTO_COMPRA_KG", "Custo Compra", false},
                          {"VALOR_MOD_KG", "M.O.", false},
                          {"VALOR_CIF_KG", "C.I.", false},
                          {"VALOR_EMBALAGEM_KG", "Embalagem", false},
                          {"CUSTO_REVENDA_KG", "/ Kg", false},
                          {"CUSTO_REVENDA", "Total", false}};
    for (const Cost& c : costs) {
        GridColumn* column = add(v, custo, c.field, QString::fromUtf8(c.caption), 70);
        column->setHeaderStyle(c.acquisition ? GridStyle::withBackground(Qt::white) : Shared::cxStyle6());
    }
    // The total resale cost is fetched by name after the loop so that it can be made unfocusable
    // and summed.
    GridColumn* custoTotal = v->column(QStringLiteral("CUSTO_REVENDA"));
    custoTotal->setCanFocus(false);
    summed(custoTotal, "#,0.00", "#,0.00");

    // Sale bands show only their totals, summed in the footer and at document groups.
    addSaleBands(v, {SaleColumns::TotalsOnly, FooterAndGroups, byDocument});

    // Runs after addSaleBands so that its columns are also locked, leaving PRECO the only editable
    // field.
    for (GridColumn* column : v->model().columns())
        column->setReadOnly(column->fieldName() != QLatin1String("PRECO"));
    // Applies the lock once at build time; open applies it again after each read.
    m_priceLock->applyCriterion(QString());
}

} // namespace custos::results
