/*
 * Holds the slaughter result's data over four datasets bound from the module's slaughter area. The
 * constructor builds the four grids and two price locks, which the accessors dereference. open
 * then refreshes and applies the current product's revenue and offal criteria, in that order.
 * refresh sets the query parameters, reopens the datasets with the market list, has the by-product
 * total follow the products and rereads the slaughter record.
 */
#include "results/SlaughterResult.h"

#include "catalogue/ByProductTotal.h"
#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/grid/GridBand.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"
#include "results/common/PriceLock.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "data/OpenTogether.h"
#include "catalogue/Areas.h"

namespace custos::results {

namespace {

// The parameters live on the query behind the dataset's provider, so setting them only changes
// what the next reopen reads.
session::Params& queryParams(data::ClientDataSet& dataSet)
{
    return dataSet.provider()->query()->params();
}

} // namespace

SlaughterResult::SlaughterResult(data::TDataModule_Custo& module, const QDate& day, QObject* parent)
    : ResultData(module, parent),
      m_day(day),
      m_abate(module.slaughter().Abate.dataSet),
      m_compra(module.slaughter().Compra.dataSet),
      m_produtos(module.slaughter().AbateProduto.dataSet),
      m_condenacoes(module.slaughter().CondenacaoMiudos.dataSet)
{
    // The builders assign the grid and lock pointers. The band width below can only be set after
    // buildCustoProdutos has created that grid.
    buildCompra();
    buildCustoProdutos();
    buildCondenacoes();
    buildResultadoProjetado();
    m_gridCustoProdutos->band(QStringLiteral("Receita"))->setWidth(245);
}

SlaughterResult::~SlaughterResult() = default;

std::vector<ExportedGrid> SlaughterResult::exportedGrids() const
{
    return {{QStringLiteral("Matéria-Prima"), m_gridCompra},
            {QStringLiteral("Custo-Produtos"), m_gridCustoProdutos},
            {QStringLiteral("Resultado-Projetado"), m_gridResultadoProjetado}};
}

PrintedResult SlaughterResult::printed() const
{
    return {QStringLiteral("Resultado do Abate"), m_day, exportedGrids()};
}

double SlaughterResult::unit() const
{
    // This company code is bound as ID_UNIDADE for products and condemnations.
    return m_module.slaughter().codigoEmpresa();
}

const data::catalogue::AbateProdutoChain& SlaughterResult::productRows() const
{
    return m_module.slaughter().AbateProduto;
}

void SlaughterResult::open()
{
    // Refresh runs first so the criteria below are read from the reopened current product row.
    refresh();
    applyPriceLocks();
    applyOffalCriterion();
}

void SlaughterResult::refresh()
{
    // The purchases, the products, the condemnations and the markets are read together; the
    // slaughter follows the products read.
    queryParams(m_compra).setNumber(QStringLiteral("ID_ABATE"), m_module.slaughter().Abate.ID_ABATE().asFloat());
    queryParams(m_produtos).setNumber(QStringLiteral("ID_UNIDADE"), unit()).setDate(QStringLiteral("DATA"), m_day);
    queryParams(m_condenacoes).setNumber(QStringLiteral("ID_UNIDADE"), unit()).setDate(QStringLiteral("DATA"), m_day);
    data::reopenTogether({&m_compra, &m_produtos, &m_condenacoes, &marketList()});

    // The day's by-product total follows the products read (written only when it changed and
    // the user may change the prices).
    data::followByProductResult(m_module, m_produtos.canModify());
    m_module.reread(m_abate);

    // The restoration band is shown per current product. Every grid is expanded because groups are
    // rebuilt after each reopen.
    showRestorationBand(*m_gridCustoProdutos, productRows());
    for (grid::GridContent* grid : {m_gridCompra, m_gridCustoProdutos, m_gridCondenacoes, m_gridResultadoProjetado})
        grid->model().expandAll();
}

void SlaughterResult::applyPriceLocks()
{
    // One criterion from the current product row drives the locks of both grids that share the
    // AbateProduto rows.
    const QString criterion = productRows().CRITERIO_RECEITA().asString();
    m_lockCustoProdutos->applyCriterion(criterion);
    m_lockResultadoProjetado->applyCriterion(criterion);
}

bool SlaughterResult::applyOffalCriterion()
{
    const bool credited = data::byProductsCredited(productRows());
    // The raw-material column is hidden when by-products are credited and shown otherwise. The
    // result is returned so the caller can react too.
    m_gridCustoProdutos->column(QStringLiteral("VALOR_MATERIA_PRIMA_KG"))->setVisible(!credited);
    return credited;
}

} // namespace custos::results
