#include "results/common/RevenueRecordsData.h"

#include "catalogue/DataModule_Custo.h"
#include "data/DataSet.h"
#include "results/ResultsStatements.h"

namespace custos::results {

RevenueRecordsData::RevenueRecordsData(data::TDataModule_Custo& module, const QDate& day, data::DataSource& product,
                                       const session::Statement& records, const ResultKey& key,
                                       const session::Statement& consumo, const char* averageCostFormat,
                                       const session::Statement& precoCusto, QObject* parent)
    : ProductDetailData(module, product, consumo, averageCostFormat, precoCusto, parent), m_day(day), m_key(key)
{
    m_Q_PrecoMedio = addOrderQuery("Q_PrecoMedio", records);
    m_Q_PrecoMedioAntigo = addOrderQuery("Q_PrecoMedioAntigo", statements::Q_PrecoMedioAntigo);
}

QDate RevenueRecordsData::dataInicioReceita() const
{
    return startOfRevenueRecords(productField("ID_UNIDADE"));
}

bool RevenueRecordsData::revenueByAveragePrice() const
{
    return productRow().fieldByName(QStringLiteral("CRITERIO_RECEITA")).asString() == QLatin1String("M");
}

void RevenueRecordsData::open(const char* productionOrderField)
{
    const data::DataSet& produto = productRow();
    const auto [orders, bindOrders] = priceOrders();
    openLists(orders, bindOrders, [&](session::Params& p) {
        p.setNumber(QStringLiteral("id_produto"), productField("SEQUENCIAL_PRODUTO"))
            .setNumber(QStringLiteral("id_unidade"), productField("ID_UNIDADE"));
        bindProductionOrder(p, QStringLiteral("id_ordem_producao"),
                            produto.fieldByName(QString::fromLatin1(productionOrderField)).asString());
        bindOptionalNumber(p, QStringLiteral("id_ordem_venda"), produto.fieldByName(QStringLiteral("ID_CONTRATO")).value());
    });
}

std::pair<data::Query*, RevenueRecordsData::Binder> RevenueRecordsData::priceOrders()
{
    m_usesRevenueRecords = m_day >= dataInicioReceita();
    if (!m_usesRevenueRecords)
        return {m_Q_PrecoMedioAntigo, [this](session::Params& p) { bindSalesOrders(p); }};
    // A result not read (or without a row) lists no records.
    const data::DataSet& result = *m_key.dataSet;
    const QVariant key = result.isActive() && !result.isEmpty()
                             ? result.fieldByName(QString::fromLatin1(m_key.field)).value()
                             : QVariant();
    return {m_Q_PrecoMedio, [this, key](session::Params& p) {
                p.setNumber(QStringLiteral("id_produto"), productField("SEQUENCIAL_PRODUTO"));
                bindOptionalNumber(p, QString::fromLatin1(m_key.bind), key);
            }};
}

} // namespace custos::results
