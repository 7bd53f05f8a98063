// The six grids of the industrialized result laid out over the data module's production
// datasets: bands, columns, grouping levels, sorting, footers and group footers, colour marks
// and the shared styles. Every column but a price is read-only: the datasets of the inputs and
// of the production in process have no save rule, and neither has the restoration band.

#include "results/ProductionResult.h"

#include "catalogue/DataModule_Custo.h"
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

namespace {

// Every column whose field name differs from editable becomes read-only. Passing an empty name
// locks them all. Only columns already added are affected, so each build method calls this after
// its last add.
void readOnlyBut(GridContent* v, const QString& editable)
{
    for (GridColumn* column : v->model().columns())
        column->setReadOnly(column->fieldName() != editable);
}

} // namespace

// Grouped by production order, newest first, then by process, and sorted by origin within the
// groups.
void ProductionResult::buildMateriaPrima()
{
    GridContent* v =
        newGrid(this, QStringLiteral("GridMateriaPrima"), &m_module.production().MateriaPrima_DT.source);
    m_gridMateriaPrima = v;
    groupBy(v, "P_ID_ORDEM_PRODUCAO", QStringLiteral("OP"), Qt::DescendingOrder);
    groupBy(v, "PROCESSO", QStringLiteral("Processo"));
    setSorting(v, {"PROCEDENCIA"});
    add(v, nullptr, "PROCEDENCIA", QStringLiteral("Procedência"), 160);
    add(v, nullptr, "METODO_CUSTO_MP", QStringLiteral("Origem Custo"), 110);
    add(v, nullptr, "DATA_CONSUMO", QStringLiteral("Data CMP"), 80);
    add(v, nullptr, "DOCUMENTO_ORIGEM", QStringLiteral("Documento"), 80);
    add(v, nullptr, "CODIGO_PRODUTO", QStringLiteral("Produto"), 60);
    add(v, nullptr, "DESCRICAO_PRODUTO", QStringLiteral("Descrição"), 220);
    // Pieces are summed with no decimals in both the footer and the group footers.
    sum(v, add(v, nullptr, "QUANTIDADE", QStringLiteral("Peças"), 60), "#,0", FooterAndGroups);
    GridColumn* peso = add(v, nullptr, "PESO", QStringLiteral("Peso"), 80);
    // Weight gets three-decimal footer and group summaries, plus a second group summary restricted
    // to the PROCESSO level with two decimals.
    v->model().addFooterSummary({peso, {}, QStringLiteral("#,0.000"), Qt::AlignRight | Qt::AlignVCenter, {}});
    v->model().addGroupSummary({peso, {}, QStringLiteral("#,0.000"), Qt::AlignRight | Qt::AlignVCenter, {}});
    v->model().addGroupSummary(
        {peso, {}, QStringLiteral("#,0.00"), Qt::AlignRight | Qt::AlignVCenter, {QStringLiteral("PROCESSO")}});
    add(v, nullptr, "PESO_MEDIO", QStringLiteral("Peso Médio"), 70);
    add(v, nullptr, "RENDIMENTO", QStringLiteral("%"), 55);
    add(v, nullptr, "PRECO", QStringLiteral("Preço"), 65);
    sum(v, add(v, nullptr, "VALOR_TOTAL", QStringLiteral("Total"), 90), "#,0.00", FooterAndGroups);
    // Price is the only editable column; the lock below narrows that further row by row.
    readOnlyBut(v, QStringLiteral("PRECO"));
    // The lock compares each row's CODIGO_METODO_CUSTO_MP with "CMP" in Match::Locks mode; open
    // applies it to the current row.
    m_lockMateriaPrima = new PriceLock(v, QStringLiteral("PRECO"), QStringLiteral("CODIGO_METODO_CUSTO_MP"),
                                       QStringLiteral("CMP"), PriceLock::Match::Locks);
}

// "Outros Insumos" and "Produção em Elaboração": the same columns, read-only.
GridContent* ProductionResult::buildInsumos(const QString& objectName, data::DataSource& source,
                                           const char* firstGroup, const char* secondGroup)
{
    GridContent* v = newGrid(this, objectName, &source);
    // The first level is captioned "Tipo" when a second level follows, otherwise "OP". For the
    // inputs this gives P_ID_ORDEM_PRODUCAO as "OP"; for production in process it gives
    // DESCRICAO_TIPO as "Tipo" and ID_ORDEM_PRODUCAO as "OP".
    groupBy(v, firstGroup, secondGroup ? QStringLiteral("Tipo") : QStringLiteral("OP"));
    if (secondGroup)
        groupBy(v, secondGroup, QStringLiteral("OP"));
    add(v, nullptr, "CODIGO_MATERIAL", QStringLiteral("Material"), 70);
    add(v, nullptr, "NOME_MATERIAL", QStringLiteral("Descrição"), 260);
    add(v, nullptr, "QUANTIDADE", QStringLiteral("Quantidade Consumida"), 120);
    add(v, nullptr, "CODIGO_UNIDADE_MEDIDA", QStringLiteral("Und"), 40);
    // Unit values carry a light-yellow background.
    add(v, nullptr, "VALOR_UNITARIO", QStringLiteral("Unitário"), 80)->setContentStyle(GridStyle::withBackground(kLightYellow));
    sum(v, add(v, nullptr, "VALOR_TOTAL", QStringLiteral("Total"), 90), "#,0.00", FooterAndGroups);
    // An empty name matches no column, so the whole grid is read-only.
    readOnlyBut(v, QString());
    return v;
}

// Grouping levels as the window opens (production line, production order, process; the
// product group joins as the third level for process type "T") and the sorting the two product
// grids share.
void ProductionResult::configureProductGrid(GridContent* v, bool processVisible)
{
    groupBy(v, "LINHA_PRODUCAO", QStringLiteral("Linha Produção"));
    groupBy(v, "P_ID_ORDEM_PRODUCAO", QStringLiteral("OP"));
    // Process is the third grouping level; its column is hidden in the cost grid and visible in
    // the projected grid.
    GridColumn* processo = groupBy(v, "PROCESSO", QStringLiteral("Processo"));
    processo->setVisible(processVisible);
    // Added hidden so that groupByProductGroup can group by it at level 2 or remove that grouping.
    GridColumn* grupo = add(v, nullptr, "DESCRICAO_GRUPO", QStringLiteral("Grupo"));
    grupo->setVisible(false);
    setSorting(v, {"TIPO_GRUPO", "ID_MERCADO", "PROCESSO", "CODIGO_PRODUTO", "P_ID_ORDEM_PRODUCAO", "LINHA_PRODUCAO"});
    // Must run after every column of the grid exists, which is why both product builders call this
    // method last.
    readOnlyBut(v, QStringLiteral("PRECO"));
}

void ProductionResult::buildCustoProdutos()
{
    GridContent* v =
        newGrid(this, QStringLiteral("GridCustoProdutos"), &m_module.production().Resultado_DT.source);
    m_gridCustoProdutos = v;
    // The product bands get both footer and group sums in this grid.
    addProductBands(v, markets(), true, FooterAndGroups);

    // Each cost component pairs a per-kg field with its total field.
    addProductionCostBand(v, {{"VALOR_MATERIA_PRIMA_KG", "VALOR_MATERIA_PRIMA", "M.P."},
                              {"VALOR_MOD_KG", "VALOR_MOD", "M.O."},
                              {"VALOR_CIF_KG", "VALOR_CIF", "C.I."},
                              {"VALOR_INSUMO_KG", "VALOR_INSUMO", "Insumos"},
                              {"VALOR_EMBALAGEM_KG", "VALOR_EMBALAGEM", "Embalagem"},
                              {"VALOR_SERVICO_KG", "VALOR_SERVICO", "Serviços"}});

    // The yields are summed at the production-line and production-order levels only.
    GridBand* rendimento = v->addBand(QStringLiteral("Rendimento"), QStringLiteral("BandRendimento"));
    // These group summaries appear only at the production-line and production-order levels, not at
    // the process level.
    const QStringList yieldLevels{QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("P_ID_ORDEM_PRODUCAO")};
    const std::pair<const char*, const char*> yields[] = {{"RENDIMENTO", "#,0.00 %"},
                                                          {"RENDIMENTO_PADRAO", "#,0.00 %"},
                                                          {"RENDIMENTO_PADRAO_PONDERADO", "#,0.00 %"},
                                                          {"RENDIMENTO_KG", "#,0.000"},
                                                          {"RENDIMENTO_VALOR", "#,0.00"}};
    // Captions are index-aligned with yields; both arrays hold five entries.
    const char* const yieldCaptions[] = {"Rend.", "Padrão", "Ponderado", "KG", "Valor"};
    for (std::size_t i = 0; i < std::size(yields); ++i) {
        GridColumn* c = add(v, rendimento, yields[i].first, QString::fromUtf8(yieldCaptions[i]), 70);
        // Index 3 onward (KG and Valor) cannot take focus.
        if (i >= 3)
            c->setCanFocus(false);
        v->model().addGroupSummary(
            {c, {}, QString::fromLatin1(yields[i].second), Qt::AlignRight | Qt::AlignVCenter, yieldLevels});
    }

    GridBand* restauracao = v->addBand(QStringLiteral("Restauração Preço Médio"), QStringLiteral("BandRestauracao"));
    add(v, restauracao, "DATA_RESTAURACAO_PRECO", QStringLiteral("Data"), 110);
    add(v, restauracao, "USUARIO_RESTAURACAO_PRECO", QStringLiteral("Usuário"), 80);
    add(v, restauracao, "PRECO_ANTERIOR", QStringLiteral("Preço Anterior"), 80);
    // Starts hidden; refresh's showRestorationBand decides its visibility from the product rows.
    restauracao->setVisible(false);

    configureProductGrid(v, false);
    // Keyed on CRITERIO_RECEITA; applyPriceLocks passes the current product's criterion to this
    // lock.
    m_lockCustoProdutos = new PriceLock(v, QStringLiteral("PRECO"), QStringLiteral("CRITERIO_RECEITA"));
}

void ProductionResult::buildCondenacoes()
{
    GridContent* v =
        newGrid(this, QStringLiteral("GridCondenacoes"), &m_module.production().CondenacaoDesossa.source);
    m_gridCondenacoes = v;
    // Condemnations group by OP and sort by product code, then OP.
    groupBy(v, "OP", QStringLiteral("OP"));
    setSorting(v, {"CODIGO_PRODUTO", "OP"});
    addCondemnationBands(v, false);
}

void ProductionResult::buildResultadoProjetado()
{
    GridContent* v =
        newGrid(this, QStringLiteral("GridResultadoProjetado"), &m_module.production().Resultado_DT.source);
    m_gridResultadoProjetado = v;
    // Group footers are hidden here, so the sums in this grid use footer-only summaries.
    v->model().setGroupFooterMode(grid::GroupTree::FooterMode::Hidden);
    addProductBands(v, markets(), false, FooterAndGroups);
    // Eight components: the six production costs plus industrial cost per kg and in total. The
    // last entry names CUSTO_INDUSTRIAL as both its shown field and its total field.
    const CostComponent production[] = {{"VALOR_MATERIA_PRIMA_KG", "VALOR_MATERIA_PRIMA", "M.P."},
                                        {"VALOR_MOD_KG", "VALOR_MOD", "M.O."},
                                        {"VALOR_CIF_KG", "VALOR_CIF", "C.I."},
                                        {"VALOR_INSUMO_KG", "VALOR_INSUMO", "Insumos"},
                                        {"VALOR_EMBALAGEM_KG", "VALOR_EMBALAGEM", "Embalagem"},
                                        {"VALOR_SERVICO_KG", "VALOR_SERVICO", "Serviços"},
                                        {"CUSTO_INDUSTRIAL_KG", "CUSTO_INDUSTRIAL", "/ Kg"},
                                        {"CUSTO_INDUSTRIAL", "CUSTO_INDUSTRIAL", "Total"}};
    GridBand* custo = v->addBand(QStringLiteral("Custo Produção"));
    custo->setHeaderStyle(Shared::cxStyle6());
    for (const CostComponent& c : production) {
        GridColumn* column = add(v, custo, c.perKgField, QString::fromUtf8(c.caption), 70);
        column->setContentStyle(Shared::cxStyle8());
        // Each column's footer summary is given the component's total field alongside the per-kg
        // column.
        sum(v, column, "#,0.00", FooterOnly, c.totalField);
    }
    addSaleBands(v, {SaleColumns::Every, FooterOnly, {}});
    // Process stays visible in this grid, unlike the cost grid.
    configureProductGrid(v, true);
    m_lockResultadoProjetado = new PriceLock(v, QStringLiteral("PRECO"), QStringLiteral("CRITERIO_RECEITA"));
}

} // namespace custos::results
