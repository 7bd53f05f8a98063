/*
 * Chooses and opens the order list of a revenue product detail. The constructor registers two
 * order queries: the caller's records and the fixed Q_PrecoMedioAntigo. open asks priceOrders
 * which of them fits the day, then hands it to ProductDetailData::openLists with the product
 * bindings. priceOrders also sets m_usesRevenueRecords, so usesRevenueRecords means something only
 * after open.
 */
#include "results/common/RevenueRecordsData.h"

#include "catalogue/DataModule_Custo.h"
#include "catalogue/Areas.h"
#include "data/DataSet.h"
#include "results/ResultsStatements.h"

namespace custos::results {

RevenueRecordsData::RevenueRecordsData(data::TDataModule_Custo& module, const QDate& day,
                                       const data::catalogue::RevenueProductChain& product,
                                       const data::Field& productionOrder, const session::Statement& records,
                                       const ResultKey& key, const session::Statement& consumo,
                                       const char* averageCostFormat, QObject* parent)
    : ProductDetailData(module, product, consumo, averageCostFormat, parent),
      m_revenueProduct(product),
      m_productionOrder(productionOrder),
      m_day(day),
      m_key(key)
{
    m_Q_PrecoMedio = addOrderQuery("Q_PrecoMedio", records);
    m_Q_PrecoMedioAntigo = addOrderQuery("Q_PrecoMedioAntigo", statements::Q_PrecoMedioAntigo);
}

QDate RevenueRecordsData::dataInicioReceita() const
{
    // The unit's id is passed as read from the product chain, as a float.
    return startOfRevenueRecords(m_revenueProduct.ID_UNIDADE().asFloat());
}

bool RevenueRecordsData::revenueByAveragePrice() const
{
    // Only an exact "M" counts; any other criterion, or an empty one, gives false.
    return m_revenueProduct.CRITERIO_RECEITA().asString() == QLatin1String("M");
}

void RevenueRecordsData::open()
{
    const data::catalogue::RevenueProductChain& produto = m_revenueProduct;
    const auto [orders, bindOrders] = priceOrders();
    // These bindings apply to whichever query was chosen: the product, its unit, the production
    // order as text and the optional sales contract.
    openLists(orders, bindOrders, [&](session::Params& p) {
        p.setNumber(QStringLiteral("id_produto"), produto.SEQUENCIAL_PRODUTO().asFloat())
            .setNumber(QStringLiteral("id_unidade"), produto.ID_UNIDADE().asFloat());
        bindProductionOrder(p, QStringLiteral("id_ordem_producao"), m_productionOrder.asString());
        bindOptionalNumber(p, QStringLiteral("id_ordem_venda"), produto.ID_CONTRATO().value());
    });
}

std::pair<data::Query*, RevenueRecordsData::Binder> RevenueRecordsData::priceOrders()
{
    // The comparison includes the start day itself, so a day equal to the start already lists the
    // revenue records.
    m_usesRevenueRecords = m_day >= dataInicioReceita();
    if (!m_usesRevenueRecords)
        return {m_Q_PrecoMedioAntigo, [this](session::Params& p) { bindSalesOrders(p); }};
    // A result not read (or without a row) lists no records.
    const data::DataSet& result = m_key.field->dataSet();
    // The key is read now and captured by value, so the binder uses this row's key even if the
    // result moves later.
    const QVariant key = result.isActive() && !result.isEmpty() ? m_key.field->value() : QVariant();
    return {m_Q_PrecoMedio, [this, key](session::Params& p) {
                p.setNumber(QStringLiteral("id_produto"), m_revenueProduct.SEQUENCIAL_PRODUTO().asFloat());
                // A null key goes through bindOptionalNumber, so a result without rows binds no
                // key value.
                bindOptionalNumber(p, QString::fromLatin1(m_key.bind), key);
            }};
}

} // namespace custos::results
