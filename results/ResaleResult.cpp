/*
 * Wraps one resale group's result. The constructor builds the grid over ResultadoRevenda. refresh
 * binds unit, day, family and group from the row positioned in ResumoRevenda and reopens the
 * products with the market list. open runs refresh and then applies the price lock. The static
 * positionOnLargestGroup only moves ResumoRevenda, and the next refresh reads that position.
 */
#include "results/ResaleResult.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/grid/GridContent.h"
#include "results/common/PriceLock.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "data/OpenTogether.h"
#include "catalogue/Areas.h"
#include "results/ResultsStatements.h"
#include "session/DBXConnection.h"

namespace custos::results {

ResaleResult::ResaleResult(data::TDataModule_Custo& module, QObject* parent)
    : ResultData(module, parent),
      m_resultado(module.resale().ResultadoRevenda.dataSet)
{
    buildGrid();
}

ResaleResult::~ResaleResult() = default;

PrintedResult ResaleResult::printed() const
{
    const data::catalogue::ResumoRevendaChain& resumo = m_module.resale().ResumoRevenda;
    // Title group and date both come from the summary row, not from the products.
    return {QStringLiteral("Resultados da Revenda ") + resumo.GRUPO().asString(), resumo.DATA().asDateTime().date(),
            {{QStringLiteral("Resultado"), m_grid}}};
}

const data::catalogue::ResultadoRevendaChain& ResaleResult::productRows() const
{
    return m_module.resale().ResultadoRevenda;
}

bool ResaleResult::positionOnLargestGroup(data::TDataModule_Custo& module, double unit, QDate day)
{
    // Only the first returned row counts: column 0 is the family code and column 1 the group code.
    const session::Result largest = module.connection().query(
        statements::gruposPorProdutos,
        session::Params().setNumber(QStringLiteral("id_unidade"), unit).setDate(QStringLiteral("data"), day));
    if (largest.rowCount() == 0)
        return false;
    const data::catalogue::ResumoRevendaChain& groups = module.resale().ResumoRevenda;
    // Summary rows are scanned 1-based and compared as doubles. For example, an answer of (3, 12)
    // makes the row with CODIGO_FAMILIA 3 and CODIGO_GRUPO 12 current. Without a match the result
    // is false and the summary is left on its last row.
    for (int row = 1; row <= groups.dataSet.recordCount(); ++row) {
        groups.dataSet.setRecNo(row);
        if (groups.CODIGO_FAMILIA().asFloat() == largest.value(0, 0).toDouble()
            && groups.CODIGO_GRUPO().asFloat() == largest.value(0, 1).toDouble())
            return true;
    }
    return false;
}

void ResaleResult::open()
{
    refresh();
    applyPriceLock();
}

void ResaleResult::applyPriceLock()
{
    // Resale has no criterion field, so the lock always receives an empty criterion.
    m_priceLock->applyCriterion(QString());
}

void ResaleResult::refresh()
{
    const data::catalogue::ResumoRevendaChain& resumo = m_module.resale().ResumoRevenda;
    m_resultado.provider()
        ->query()
        ->params()
        .setNumber(QStringLiteral("ID_UNIDADE"), resumo.ID_UNIDADE().asFloat())
        .setDate(QStringLiteral("DATA"), resumo.DATA().asDateTime().date())
        .setNumber(QStringLiteral("CODIGO_FAMILIA"), resumo.CODIGO_FAMILIA().asFloat())
        .setNumber(QStringLiteral("CODIGO_GRUPO"), resumo.CODIGO_GRUPO().asFloat());
    data::reopenTogether({&m_resultado, &marketList()});
    m_grid->model().expandAll();
}

} // namespace custos::results
