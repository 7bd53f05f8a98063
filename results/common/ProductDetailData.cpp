/*
 * Owns the queries behind a product detail window: Q_Consumo with DTS_Consumo, and the order query
 * a window adds through addOrderQuery. It also holds m_orders, a data source that shows whichever
 * order query openLists is given. Calls go in this order: construct, addOrderQuery, then
 * openLists, which points m_orders at the order query, binds both parameter sets and reopens the
 * two queries together. The bind helpers fill parameters from the product chain (unit, price
 * period, product sequence) or bind typed nulls for missing numbers. startOfRevenueRecords is the
 * only helper that runs its own statement.
 */
#include "results/common/ProductDetailData.h"

#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Query.h"
#include "results/ResultsStatements.h"
#include "data/OpenTogether.h"
#include "catalogue/Builder.h"
#include "catalogue/Areas.h"

namespace custos::results {

namespace {

using data::FieldKind;

data::DataSource* newSource(data::Query* q, const QString& name, QObject* owner)
{
    auto* s = new data::DataSource(q, owner);
    s->setObjectName(name);
    return s;
}

} // namespace

ProductDetailData::ProductDetailData(data::TDataModule_Custo& module, const data::catalogue::ProductChain& product,
                                     const session::Statement& consumo, const char* averageCostFormat, QObject* parent)
    : QObject(parent), m_module(module), m_product(product)
{
    m_Q_Consumo = newQuery("Q_Consumo", consumo);
    // The declared formats (#,0.00 and the caller's averageCostFormat for CUSTO_MEDIO) give the
    // fields the formats the packaging grid shows.
    data::catalogue::declareFields(*m_Q_Consumo, {
        {FieldKind::Float, 0, "", {"CODIGO_MATERIAL", "QUANTIDADE"}},
        {FieldKind::Text, 250, "", {"NOME"}},
        {FieldKind::Float, 0, "#,0.00", {"VALOR_TOTAL"}},
        {FieldKind::Float, 0, averageCostFormat, {"CUSTO_MEDIO"}},
        {FieldKind::Text, 3, "", {"CODIGO_UNIDADE_MEDIDA"}},
    });
    m_DTS_Consumo = newSource(m_Q_Consumo, QStringLiteral("DTS_Consumo"), this);
    // The orders source starts with no dataset; openLists attaches one.
    m_orders = new data::DataSource(nullptr, this);
}

ProductDetailData::~ProductDetailData() = default;

data::Query* ProductDetailData::newQuery(const char* name, const session::Statement& statement)
{
    auto* q = new data::Query(&m_module.connection(), this);
    q->setObjectName(QString::fromLatin1(name));
    // The statement's text goes to the query one line at a time.
    q->setSql(statement.text().split(QLatin1Char('\n')));
    return q;
}

data::Query* ProductDetailData::addOrderQuery(const char* name, const session::Statement& statement)
{
    data::Query* q = newQuery(name, statement);
    data::catalogue::declareFields(*q, {
        {FieldKind::Text, 15, "", {"NUMERO_PEDIDO"}},
        {FieldKind::Timestamp, 0, "", {"DATA_FATURAMENTO"}},
        {FieldKind::Float, 0, "", {"CODIGO_CLIENTE"}},
        {FieldKind::Text, 60, "", {"RAZAO_SOCIAL"}},
        {FieldKind::Float, 0, "#,0.00", {"DESCONTO_CONTRATUAL", "VALOR_LIQUIDO", "QUANTIDADE", "PRECO_MEDIO",
                                         "VALOR_BRUTO"}},
    });
    // Q_PrecoMedio is shown through DTS_PrecoMedio.
    newSource(q, QStringLiteral("DTS_") + QString::fromLatin1(name).mid(2), this);
    return q;
}

void ProductDetailData::openLists(data::Query* orderQuery, const Binder& bindOrders, const Binder& bindConsumo)
{
    // The source is pointed at the query before the query is reopened, so the grid follows the
    // reopened rows.
    m_orders->setDataSet(orderQuery);
    bindOrders(orderQuery->params());
    bindConsumo(m_Q_Consumo->params());
    // Both queries are reopened with the parameters just bound.
    data::reopenTogether({orderQuery, m_Q_Consumo});
}

data::DataSource* ProductDetailData::product() const
{
    return &m_product.source;
}

void ProductDetailData::bindSalesOrders(session::Params& params) const
{
    // The dates keep only the date part of the product's timestamps, and the unit and product
    // identifiers are bound as numbers.
    params.setNumber(QStringLiteral("ID_UNIDADE"), m_product.ID_UNIDADE().asFloat())
        .setDate(QStringLiteral("DATA_INICIAL"), m_product.PRECO_DATA_INICIAL().value().toDateTime().date())
        .setDate(QStringLiteral("DATA_FINAL"), m_product.PRECO_DATA_FINAL().value().toDateTime().date())
        .setNumber(QStringLiteral("ID_PRODUTO"), m_product.SEQUENCIAL_PRODUTO().asFloat());
}

QDate ProductDetailData::startOfRevenueRecords(double unit) const
{
    const session::Result result = m_module.connection().query(
        statements::DataInicioReceita, session::Params().setNumber(QStringLiteral("unidade"), unit));
    // A unit without a parameter row starts, as the statement does for an empty date, today.
    if (result.rowCount() == 0 || result.value(0, 0).isNull())
        return QDate::currentDate();
    // Only the date part of the stored timestamp is returned.
    return result.value(0, 0).toDateTime().date();
}

void ProductDetailData::bindProductionOrder(session::Params& params, const QString& name, const QString& order)
{
    // Oracle converts the text where it meets the number column; the server here does not.
    bool isNumber = false;
    // "123" is bound as 123, while "" or "12A" fails the conversion and binds a null.
    const double number = order.toDouble(&isNumber);
    bindOptionalNumber(params, name, isNumber ? QVariant(number) : QVariant());
}

void ProductDetailData::bindOptionalNumber(session::Params& params, const QString& name, const QVariant& value)
{
    // A null is still bound with the Number type, so the parameter keeps its type without a value.
    if (value.isNull())
        params.set(name, session::BindType::Number, QVariant());
    else
        params.setNumber(name, value.toDouble());
}

} // namespace custos::results
