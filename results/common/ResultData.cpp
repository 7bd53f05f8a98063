/*
 * Holds, for every result, the market query Q_Mercado and its data source, both built and named
 * when the object is made, and reads the condemnation-analysis flag from the data module's
 * parameters. It also switches the original-price column and the restoration band of a grid.
 * restorePrices first takes the grid's shown rows in display order. It then walks them inside one
 * deferred save of the product dataset, moving the current record to each row and letting
 * restorePrice copy PRECO_ORIGINAL into PRECO.
 */
#include "results/common/ResultData.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "data/DataSource.h"
#include "ui/grid/GridBand.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"
#include "data/Query.h"
#include "results/ResultsStatements.h"
#include "catalogue/Areas.h"

namespace custos::results {

ResultData::ResultData(data::TDataModule_Custo& module, QObject* parent) : QObject(parent), m_module(module)
{
    m_Q_Mercado = new data::Query(&module.connection(), this);
    m_Q_Mercado->setObjectName(QStringLiteral("Q_Mercado"));
    m_Q_Mercado->setSql(statements::Q_Mercado.text().split(QLatin1Char('\n')));
    m_DTS_Mercado = new data::DataSource(m_Q_Mercado, this);
    m_DTS_Mercado->setObjectName(QStringLiteral("DTS_Mercado"));
}

ResultData::~ResultData() = default;

bool ResultData::analysesCondemnations() const
{
    const data::DataSet& parametros = m_module.parameters().Parametros.dataSet;
    // A closed Parametros gives a null value here instead of reading the field of an inactive
    // dataset, so the flag reads as off.
    const QVariant analise =
        parametros.isActive() ? m_module.parameters().ANALISE_CONDENACOES().value() : QVariant();
    return !analise.isNull() && analise.toDouble() == 1;
}

void ResultData::showOriginalPrice(grid::GridContent& grid, bool shown)
{
    grid.column(QStringLiteral("PRECO_ORIGINAL"))->setVisible(shown);
    // Showing the column widens the band from 245 to 283, which is 38 more.
    grid.band(QStringLiteral("Receita"))->setWidth(shown ? 283 : 245);
}

void ResultData::showRestorationBand(grid::GridContent& grid, const data::catalogue::RevenueProductChain& products)
{
    // Only the current product row is read: any non-empty USUARIO_RESTAURACAO_PRECO shows the
    // band.
    grid.band(QStringLiteral("Restauração Preço Médio"))->setVisible(!products.USUARIO_RESTAURACAO_PRECO().asString().isEmpty());
}

void ResultData::restorePrices(const data::catalogue::ProductChain& products, const grid::GridContent& grid)
{
    std::vector<int> rows;
    // The display order is copied out in full before the dataset's current record is moved by the
    // loop below.
    grid.model().forEachShownRow([&rows](int sourceRow) { rows.push_back(sourceRow); });
    data::TDataModule_Custo::DeferredSave batch(m_module, products.dataSet);
    for (int row : rows) {
        // setRecNo counts from 1, so source row 0 becomes record 1.
        products.dataSet.setRecNo(row + 1);
        restorePrice(products);
    }
    batch.finish();
}

void ResultData::restorePrice(const data::catalogue::ProductChain& products)
{
    data::ClientDataSet& dataSet = products.dataSet;
    const int price = products.PRECO().index();
    const int original = products.PRECO_ORIGINAL().index();
    // Each row is edited and posted on its own inside the batch; the batch's finish below is what
    // saves them together.
    dataSet.edit();
    dataSet.setCurrentValue(price, dataSet.currentValue(original));
    dataSet.post();
}

} // namespace custos::results
