/*
 * Builds the result grids from small steps. newGrid makes a grid over a data source, and add binds
 * a column to the field of the same name. sum registers a footer summary and, where asked, a group
 * summary limited to some grouping fields. The band builders (product, condemnation, production
 * cost and sale) call add and sum from fixed tables of captions, fields, widths and formats, so a
 * grid's columns appear in the order these builders are called.
 */
#include "results/common/ResultGrids.h"

#include "ui/grid/DataSourceRows.h"
#include "ui/grid/GridBand.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"

#include <vector>

namespace custos::results::grids {

using grid::GridBand;
using grid::GridColumn;
using grid::GridContent;
namespace Shared = grid::SharedStyles;

GridContent* newGrid(QObject* owner, const QString& objectName, data::DataSource* source)
{
    auto* grid = new GridContent(owner);
    grid->setObjectName(objectName);
    // The row adapter is parented to the grid, so it lives and dies with it.
    grid->setSource(new grid::DataSourceRows(source, grid));
    grid->setGroupRowStyle(Shared::cxStyle2());
    grid->setFooterStyle(Shared::cxStyle4());
    grid->setFooterVisible(true);
    grid->model().setGroupFooterMode(grid::GroupTree::FooterMode::Always);
    return grid;
}

GridColumn* add(GridContent* grid, grid::GridBand* band, const char* field, const QString& caption, int width)
{
    // The field name serves as both the column's name and its bound field, so a column is found by
    // its field.
    return grid->addColumn(QString::fromLatin1(field), caption, band, width, QString::fromLatin1(field));
}

void sum(GridContent* grid, GridColumn* column, const char* format, Sums where, const char* summed,
         Qt::Alignment alignment, const QStringList& groupFields)
{
    // The footer summary has no grouping fields. The group copy below gets groupFields only
    // afterwards, so the footer one stays unrestricted.
    grid::GridSummary s{column, QString::fromLatin1(summed), QString::fromLatin1(format), alignment, {}};
    grid->model().addFooterSummary(s);
    if (where == FooterAndGroups) {
        s.groupFields = groupFields;
        grid->model().addGroupSummary(s);
    }
}

GridColumn* groupBy(GridContent* grid, const char* field, const QString& caption, Qt::SortOrder order)
{
    GridColumn* column = add(grid, nullptr, field, caption);
    column->setVisible(false);
    // -1 appends the column as the next grouping level; the column is hidden because the group
    // rows already show its value.
    grid->model().groupBy(column, -1, order);
    return column;
}

void setSorting(GridContent* grid, std::initializer_list<const char*> fields)
{
    QList<grid::GridModel::SortField> sorting;
    // Every field sorts ascending, with priority in the order given.
    for (const char* f : fields)
        sorting.append({QString::fromLatin1(f), Qt::AscendingOrder});
    grid->model().setSorting(sorting);
}

void addProductBand(GridContent* v)
{
    GridBand* produto = v->addBand(QStringLiteral("Produto"), QStringLiteral("BandProduto"));
    produto->setFixed(GridBand::Fixed::Left);
    add(v, produto, "CODIGO_PRODUTO", QStringLiteral("Código"), 55);
    add(v, produto, "DESCRICAO_PRODUTO", QStringLiteral("Produto"), 190);
}

void addCondemnationBands(GridContent* v, bool greyTotal)
{
    // Unlike addProductBand, this band is not fixed, and the description is 220 wide instead of
    // 190.
    GridBand* produto = v->addBand(QStringLiteral("Produto"), QStringLiteral("BandProduto"));
    add(v, produto, "CODIGO_PRODUTO", QStringLiteral("Código"), 55);
    add(v, produto, "DESCRICAO_PRODUTO", QStringLiteral("Produto"), 220);
    struct Part
    {
        const char* band;
        const char* pecas;
        const char* peso;
        const char* valor;
    };
    // Each part gives its band caption and the fields of pieces, weight and value, in that column
    // order.
    const Part parts[] = {{"Operacional", "PECAS_OPERACIONAL", "PESO_CONDENADO_OPERACIONAL", "VALOR_OPERACIONAL"},
                          {"Não Operacional", "PECAS_NAO_OPERACIONAL", "PESO_CONDENADO_NAO_OPERACIONAL",
                           "VALOR_NAO_OPERACIONAL"},
                          {"Total", "TOTAL_PECAS", "TOTAL_PESO", "TOTAL_VALOR"}};
    for (const Part& part : parts) {
        // Only the "Total" band is greyed, and only when greyTotal is set.
        const bool grey = greyTotal && QLatin1String(part.band) == QLatin1String("Total");
        GridBand* band = v->addBand(QString::fromUtf8(part.band));
        // Pieces are shown as whole numbers, weight with three decimals and value with two.
        const std::pair<const char*, const char*> columns[] = {{part.pecas, "#,0"}, {part.peso, "#,0.000"},
                                                               {part.valor, "#,0.00"}};
        const char* const captions[] = {"Peças", "Peso", "Valor"};
        for (std::size_t i = 0; i < 3; ++i) {
            GridColumn* c = add(v, band, columns[i].first, QString::fromUtf8(captions[i]), 85);
            if (grey)
                c->setContentStyle(Shared::cxStyle6());
            sum(v, c, columns[i].second, FooterOnly);
        }
    }
    // This runs after every band is added, so it makes read-only every column the grid holds,
    // including any added before this call.
    for (GridColumn* column : v->model().columns())
        column->setReadOnly(true);
}

void addProductBands(GridContent* v, data::DataSource* markets, bool originalColumn, Sums production)
{
    addProductBand(v);

    GridBand* producao = v->addBand(QStringLiteral("Produção"), QStringLiteral("BandProducao"));
    // The production columns follow production, while the revenue total below is always summed in
    // the footer and the group footers.
    sum(v, add(v, producao, "CAIXAS", QStringLiteral("Caixas"), 55), "#,0", production);
    sum(v, add(v, producao, "PECAS", QStringLiteral("Peças"), 55), "#,0", production);
    sum(v, add(v, producao, "PESO", QStringLiteral("Peso"), 80), "#,0.000", production);
    GridColumn* mercado = add(v, producao, "ID_MERCADO", QStringLiteral("Merc"), 40);
    // The ID_MERCADO value is matched against the markets' "Id" and shown as their "Sigla"; the
    // lookup's row adapter is owned by the grid.
    mercado->setLookup(new grid::DataSourceRows(markets, v), QStringLiteral("Id"), QStringLiteral("Sigla"));
    add(v, producao, "ID_CONTRATO", QStringLiteral("OV"), 50);

    GridBand* receita = v->addBand(QStringLiteral("Receita"), QStringLiteral("BandReceita"));
    receita->setHeaderStyle(Shared::cxStyle7());
    add(v, receita, "CIFRA", QStringLiteral("$"), 25)->setCanFocus(false);
    add(v, receita, "PRECO", QStringLiteral("Preço"), 60);
    if (originalColumn) {
        GridColumn* original = add(v, receita, "PRECO_ORIGINAL", QStringLiteral("Original"), 60);
        // The column is added hidden; ResultData::showOriginalPrice shows it and widens the band.
        original->setVisible(false);
        original->setContentStyle(Shared::cxStyle6());
        original->setHeaderStyle(Shared::cxStyle6());
    }
    add(v, receita, "CRITERIO_RECEITA", QStringLiteral("&"), 20);
    add(v, receita, "PRECO_UNITARIO", QStringLiteral("Unitário"), 60);
    sum(v, add(v, receita, "PRECO_TOTAL", QStringLiteral("Receita"), 80), "#,0.00", FooterAndGroups);
}

void addProductionCostBand(GridContent* v, std::initializer_list<CostComponent> components)
{
    GridBand* custo = v->addBand(QStringLiteral("Custo Produção"), QStringLiteral("BandCustoProducao"));
    custo->setHeaderStyle(Shared::cxStyle6());
    for (const CostComponent& component : components) {
        // The column shows the per-kilogram field, but its sums are of totalField, so footers show
        // the component's total value rather than a sum of per-kilogram figures.
        GridColumn* c = add(v, custo, component.perKgField, QString::fromUtf8(component.caption), 70);
        c->setContentStyle(Shared::cxStyle8());
        c->setFooterStyle(Shared::cxStyle8());
        sum(v, c, "#,0.00", FooterAndGroups, component.totalField);
    }
    // "/ Kg" has no summary; only "Total" is summed, of its own field.
    GridColumn* custoKg = add(v, custo, "CUSTO_INDUSTRIAL_KG", QStringLiteral("/ Kg"), 60);
    custoKg->setContentStyle(Shared::cxStyle8());
    GridColumn* custoTotal = add(v, custo, "CUSTO_INDUSTRIAL", QStringLiteral("Total"), 85);
    custoTotal->setCanFocus(false);
    custoTotal->setContentStyle(Shared::cxStyle8());
    custoTotal->setFooterStyle(Shared::cxStyle8());
    sum(v, custoTotal, "#,0.00", FooterAndGroups);
}

void addSaleBands(GridContent* v, const SaleSums& sums)
{
    struct Cost
    {
        const char* caption;
        const char* field;
        const char* total; // its total field; "" for none
    };
    struct Band
    {
        const char* caption;
        std::vector<Cost> columns;
    };
    // In each band, "/ Kg" and "Total" name the same total field, so when both are summed they
    // show the same total.
    const Band bands[] = {
        {"Impostos",
         {{"ICMS", "VALOR_ICMS_KG", "VALOR_ICMS"},
          {"Pis/Cofins", "VALOR_PIS_COFINS_KG", "VALOR_PIS_COFINS"},
          {"Outros", "VALOR_OUTROS_TRIBUTOS_KG", "VALOR_OUTROS_TRIBUTOS"},
          {"/ Kg", "CUSTO_IMPOSTOS_KG", "CUSTO_IMPOSTOS"},
          {"Total", "CUSTO_IMPOSTOS", "CUSTO_IMPOSTOS"}}},
        {"Despesas",
         {{"Seguro", "VALOR_SEGURO_CARGA_KG", "VALOR_SEGURO_CARGA"},
          {"Frete", "VALOR_FRETE_KG", "VALOR_FRETE"},
          {"Proc. Exp.", "VALOR_PROCESSO_EXPORTACAO_KG", "VALOR_PROCESSO_EXPORTACAO"},
          {"Desp.Exp.", "VALOR_DESPESA_EXPORTACAO_KG", "VALOR_DESPESA_EXPORTACAO"},
          {"Comissão", "VALOR_COMISSAO_KG", "VALOR_COMISSAO"},
          {"Adm.", "VALOR_ADMINISTRATIVO_KG", "VALOR_ADMINISTRATIVO"},
          {"/ Kg", "CUSTO_DESPESAS_KG", "CUSTO_DESPESAS"},
          {"Total", "CUSTO_DESPESAS", "CUSTO_DESPESAS"}}},
        {"Custo Total", {{"/ Kg", "CUSTO_TOTAL_KG", "CUSTO_TOTAL"}, {"Total", "CUSTO_TOTAL", "CUSTO_TOTAL"}}},
        {"Resultado",
         {{"/Kg", "RESULTADO_TOTAL_KG", "RESULTADO_TOTAL"},
          {"Total", "RESULTADO_TOTAL", "RESULTADO_TOTAL"},
          {"%", "MARGEM_RESULTADO", ""}}},
    };
    const grid::GridStyle taxTotal = grid::GridStyle::colours(QColor(0xC2, 0xC2, 0x85), Qt::white, true);
    const grid::GridStyle resultTotal = grid::GridStyle::colours(QColor(0x74, 0x74, 0x74), Qt::white, true);
    for (const Band& b : bands) {
        const QString caption = QString::fromUtf8(b.caption);
        GridBand* band = v->addBand(caption);
        if (caption == QLatin1String("Resultado")) {
            band->setFixed(GridBand::Fixed::Right);
            band->setMovable(false);
        }
        for (const Cost& c : b.columns) {
            GridColumn* column = add(v, band, c.field, QString::fromUtf8(c.caption), 70);
            const QString field = QString::fromLatin1(c.field);
            // The prefix match takes both CUSTO_IMPOSTOS_KG and CUSTO_IMPOSTOS, the last two
            // columns of "Impostos". The next one takes RESULTADO_TOTAL_KG and RESULTADO_TOTAL but
            // not MARGEM_RESULTADO.
            if (sums.markedTotals && field.startsWith(QLatin1String("CUSTO_IMPOSTOS")))
                column->setContentStyle(taxTotal);
            if (sums.markedTotals && field.startsWith(QLatin1String("RESULTADO_TOTAL")))
                column->setContentStyle(resultTotal);
            const QString total = QString::fromLatin1(c.total);
            // A band's per-kilogram column is recognised by its caption starting with '/', which
            // covers both "/ Kg" and "/Kg".
            const bool bandPerKg = c.caption[0] == '/';
            // Worked case with TotalsOnly: "Total" of Impostos has field CUSTO_IMPOSTOS equal to
            // its total, so it is summed. "ICMS" (VALOR_ICMS_KG against VALOR_ICMS) and "/ Kg" are
            // not. With AllButBandPerKg, "ICMS" is summed but "/ Kg" is not.
            const bool summed = sums.summed == SaleColumns::Every || field == total
                                || (sums.summed == SaleColumns::AllButBandPerKg && !bandPerKg);
            // The "%" column has an empty total, so it is never summed, even with Every.
            if (!total.isEmpty() && summed)
                sum(v, column, "#,0.00", sums.where, c.total, Qt::AlignRight | Qt::AlignVCenter, sums.groupFields);
        }
    }
}

} // namespace custos::results::grids
