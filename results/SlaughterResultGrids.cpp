// The four grids of the slaughter result laid out over the data module's datasets: bands,
// columns, grouping, sorting, footers and group footers, colour marks and the shared styles.

#include "results/SlaughterResult.h"

#include "catalogue/DataModule_Custo.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"
#include "results/common/PriceLock.h"
#include "results/common/ResultGrids.h"
#include "catalogue/Areas.h"

#include <tuple>

namespace custos::results {

using grid::GridBand;
using grid::GridColumn;
using grid::GridContent;
using grid::GridStyle;
namespace Shared = grid::SharedStyles;

using namespace grids;

void SlaughterResult::buildCompra()
{
    // The grid is parented to this over the purchase source. The stored pointer feeds compra() and
    // exportedGrids.
    GridContent* v = newGrid(this, QStringLiteral("GridCompra"), &m_module.slaughter().Compra.source);
    m_gridCompra = v;
    // Rows are grouped by gender, and within each group they are sorted by species, then
    // classification.
    groupBy(v, "GENERO", QStringLiteral("Gênero"));
    setSorting(v, {"ANIMAL", "CLASSIFICACAO"});
    add(v, nullptr, "ID_ORDEM_COMPRA", QStringLiteral("OC"), 60);
    add(v, nullptr, "NOME", QStringLiteral("Produtor"), 200);
    add(v, nullptr, "UF", QString(), 30);
    add(v, nullptr, "ANIMAL", QStringLiteral("Espécie"), 90);
    add(v, nullptr, "CLASSIFICACAO", QStringLiteral("Classificação"), 110);
    GridColumn* cabecas = add(v, nullptr, "CABECAS", QStringLiteral("Cabeças"), 60);
    // The footer uses "#" without thousands separators, while group rows use "#,0".
    v->model().addFooterSummary({cabecas, {}, QStringLiteral("#"), Qt::AlignRight | Qt::AlignVCenter, {}});
    v->model().addGroupSummary({cabecas, {}, QStringLiteral("#,0"), Qt::AlignRight | Qt::AlignVCenter, {}});
    sum(v, add(v, nullptr, "PESO", QStringLiteral("Peso"), 80), "#,0.0", FooterAndGroups);
    add(v, nullptr, "PESO_MEDIO", QStringLiteral("Peso Médio"), 70);
    GridColumn* valor = add(v, nullptr, "VALOR", QStringLiteral("Valor Compra"), 95);
    // The purchase value is marked light yellow, and the total below is marked light cyan.
    valor->setContentStyle(GridStyle::withBackground(kLightYellow));
    sum(v, valor, "#,0.00", FooterAndGroups);
    add(v, nullptr, "VALOR_ICMS_ORIGINAL", QStringLiteral("ICMS NF"), 80);
    // All three credit columns share cxStyle6 for content, header and footer. Each is summed in
    // the footer and in every group.
    for (const auto& [field, caption] : {std::pair{"CREDITO_ICMS", "ICMS"}, std::pair{"CREDITO_PIS_COFINS", "Pis/Cofins"},
                                         std::pair{"OUTROS_CREDITOS", "Outros Cred."}}) {
        GridColumn* credit = add(v, nullptr, field, QString::fromUtf8(caption), 80);
        credit->setContentStyle(Shared::cxStyle6());
        credit->setHeaderStyle(Shared::cxStyle6());
        credit->setFooterStyle(Shared::cxStyle6());
        sum(v, credit, "#,0.00", FooterAndGroups);
    }
    GridColumn* comissao = add(v, nullptr, "COMISSAO", QStringLiteral("Comissão"), 80);
    v->model().addFooterSummary({comissao, {}, QStringLiteral("#,0.00 "), Qt::AlignRight | Qt::AlignVCenter, {}});
    v->model().addGroupSummary({comissao, {}, QStringLiteral("#,0.00"), Qt::AlignRight | Qt::AlignVCenter, {}});
    sum(v, add(v, nullptr, "FRETE", QStringLiteral("Frete"), 80), "#,0.00", FooterAndGroups);
    GridColumn* total = add(v, nullptr, "CUSTO_TOTAL", QStringLiteral("Total"), 100);
    total->setContentStyle(GridStyle::withBackground(kLightCyan));
    // The total's footer is centred while its group summary stays right-aligned.
    v->model().addFooterSummary({total, {}, QStringLiteral("#,0.00"), Qt::AlignCenter, {}});
    v->model().addGroupSummary({total, {}, QStringLiteral("#,0.00"), Qt::AlignRight | Qt::AlignVCenter, {}});
    add(v, nullptr, "CUSTO_CABECA", QStringLiteral("/ Cabeça"), 80);
    add(v, nullptr, "CUSTO_KG", QStringLiteral("/ KG"), 70);
}

// Grouping and sorting the two product grids share; every column but the price is read-only
// (the price lock decides for the price).
void SlaughterResult::configureProductGrid(GridContent* v)
{
    groupBy(v, "DESCRICAO_GRUPO", QStringLiteral("Grupo"));
    setSorting(v, {"ID_MERCADO", "CODIGO_PRODUTO", "DESCRICAO_GRUPO"});
    // Only columns present when this runs are touched, so both builders call it after adding all
    // their columns. A column named PRECO stays editable here, and its lock then decides.
    for (GridColumn* column : v->model().columns())
        column->setReadOnly(column->fieldName() != QLatin1String("PRECO"));
}

void SlaughterResult::buildCustoProdutos()
{
    GridContent* v =
        newGrid(this, QStringLiteral("GridCustoProdutos"), &m_module.slaughter().AbateProduto.source);
    m_gridCustoProdutos = v;
    // Adds the product bands for the module's markets, with footer-only summaries.
    addProductBands(v, markets(), true, FooterOnly);

    // Each entry gives the per-kg field, the total field and the caption of one production-cost
    // column.
    addProductionCostBand(v, {{"VALOR_MATERIA_PRIMA_KG", "VALOR_MATERIA_PRIMA", "M.P."},
                              {"VALOR_MOD_KG", "VALOR_MOD", "M.O."},
                              {"VALOR_CIF_KG", "VALOR_CIF", "C.I."},
                              {"VALOR_EMBALAGEM_KG", "VALOR_EMBALAGEM", "Embalagem"}});

    GridBand* rendimento = v->addBand(QStringLiteral("Rendimento"), QStringLiteral("BandRendimento"));
    GridColumn* rend = add(v, rendimento, "RENDIMENTO", QStringLiteral("Rend."), 65);
    v->model().addGroupSummary({rend, {}, QStringLiteral("#,0.000"), Qt::AlignRight | Qt::AlignVCenter, {}});
    add(v, rendimento, "RENDIMENTO_PADRAO", QStringLiteral("Padrão"), 65);
    add(v, rendimento, "RENDIMENTO_PADRAO_PONDERADO", QStringLiteral("Ponderado"), 70);

    // The restoration band starts hidden. refresh shows it through showRestorationBand, depending
    // on the current product.
    GridBand* restauracao = v->addBand(QStringLiteral("Restauração Preço Médio"), QStringLiteral("BandRestauracao"));
    add(v, restauracao, "DATA_RESTAURACAO_PRECO", QStringLiteral("Data"), 110);
    add(v, restauracao, "USUARIO_RESTAURACAO_PRECO", QStringLiteral("Usuário"), 80);
    add(v, restauracao, "PRECO_ANTERIOR", QStringLiteral("Preço Anterior"), 80);
    restauracao->setVisible(false);

    configureProductGrid(v);
    // This lock governs PRECO from the row's CRITERIO_RECEITA. applyPriceLocks feeds it the
    // current product's criterion.
    m_lockCustoProdutos = new PriceLock(v, QStringLiteral("PRECO"), QStringLiteral("CRITERIO_RECEITA"));
}

void SlaughterResult::buildCondenacoes()
{
    GridContent* v =
        newGrid(this, QStringLiteral("GridCondenacoes"), &m_module.slaughter().CondenacaoMiudos.source);
    m_gridCondenacoes = v;
    // Sorted by product code only, with no grouping.
    setSorting(v, {"CODIGO_PRODUTO"});
    addCondemnationBands(v, true);
    // No condemnation column can take focus, so the grid is view-only for the keyboard.
    for (GridColumn* column : v->model().columns())
        column->setCanFocus(false);
}

void SlaughterResult::buildResultadoProjetado()
{
    // This grid uses the same AbateProduto source as "Custo Produtos", so both show the same rows
    // and a price edit in one appears in the other.
    GridContent* v =
        newGrid(this, QStringLiteral("GridResultadoProjetado"), &m_module.slaughter().AbateProduto.source);
    m_gridResultadoProjetado = v;
    addProductBands(v, markets(), false, FooterOnly);
    GridBand* custo = v->addBand(QStringLiteral("Custo Produção"));
    custo->setHeaderStyle(Shared::cxStyle6());
    // Each tuple is caption, per-kg field and summed field. "/ Kg" has an empty summed field, so
    // the check on its first character skips any summary for it. The other five columns are summed
    // in the footer and groups.
    for (const auto& [caption, field, summed] :
         {std::tuple{"M.P.", "VALOR_MATERIA_PRIMA_KG", "VALOR_MATERIA_PRIMA"}, std::tuple{"M.O.", "VALOR_MOD_KG", "VALOR_MOD"},
          std::tuple{"C.I.", "VALOR_CIF_KG", "VALOR_CIF"}, std::tuple{"Embalagem", "VALOR_EMBALAGEM_KG", "VALOR_EMBALAGEM"},
          std::tuple{"/ Kg", "CUSTO_INDUSTRIAL_KG", ""}, std::tuple{"Total", "CUSTO_INDUSTRIAL", "CUSTO_INDUSTRIAL"}}) {
        // Every cost column is 70 wide and styled cxStyle8 for content and footer.
        GridColumn* column = add(v, custo, field, QString::fromUtf8(caption), 70);
        column->setContentStyle(Shared::cxStyle8());
        column->setFooterStyle(Shared::cxStyle8());
        if (*summed)
            sum(v, column, "#,0.00", FooterAndGroups, summed);
    }
    // Adds the sale bands after the cost band, with summaries in the footer and groups.
    addSaleBands(v, {SaleColumns::AllButBandPerKg, FooterAndGroups, {}, false});
    configureProductGrid(v);
    // A second lock over the same PRECO and CRITERIO_RECEITA keeps this grid's price editable or
    // locked together with "Custo Produtos".
    m_lockResultadoProjetado = new PriceLock(v, QStringLiteral("PRECO"), QStringLiteral("CRITERIO_RECEITA"));
}

} // namespace custos::results
