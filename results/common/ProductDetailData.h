#pragma once
// The data of a product detail window, without widgets: the product's row (the current row of
// the data module's data source the detail is opened over), the sales orders behind its average
// price (one of the detail's order queries, shown through one data source) and the packaging
// consumed (Q_Consumo, whose statement each detail gives), with the binds they share. Nothing is
// changed in the database.

#include "session/Binds.h"

#include <QDate>
#include <QObject>
#include <functional>

namespace custos::data {
class DataSource;
class Query;
class TDataModule_Custo;
namespace catalogue {
struct ProductChain;
}
}

namespace custos::session {
class Statement;
}

namespace custos::results {

class ProductDetailData : public QObject
{
    Q_OBJECT
public:
    // product: the data module's product rows the detail is opened over (their current row);
    // averageCostFormat: of the packaging's "CUSTO_MEDIO".
    ProductDetailData(data::TDataModule_Custo& module, const data::catalogue::ProductChain& product,
                      const session::Statement& consumo, const char* averageCostFormat, QObject* parent = nullptr);
    ~ProductDetailData() override;

    data::DataSource* product() const;
    // The order query last opened (none before).
    data::DataSource* orders() const { return m_orders; }
    data::DataSource* consumption() const { return m_DTS_Consumo; }
    // The product's rows, read at their current row.
    const data::catalogue::ProductChain& productRows() const { return m_product; }

protected:
    using Binder = std::function<void(session::Params&)>;

    // An order query of the price panel (the fields of an order line declared), shown through
    // DTS_<name without Q_>.
    data::Query* addOrderQuery(const char* name, const session::Statement& statement);
    // The order query, with the parameters bindOrders sets, becomes what orders() shows; it and
    // Q_Consumo, with those bindConsumo sets, are reopened together.
    void openLists(data::Query* orderQuery, const Binder& bindOrders, const Binder& bindConsumo);
    // The sales orders of the product's unit, product and price period, as the order queries
    // over the orders themselves take them (ID_UNIDADE, DATA_INICIAL, DATA_FINAL, ID_PRODUTO).
    void bindSalesOrders(session::Params& params) const;
    // The start of the new revenue calculation of the unit: its data_inicio_receita, today
    // when it has none, or no parameter row at all.
    QDate startOfRevenueRecords(double unit) const;
    // The production order, a number given as text, bound as the number column it is compared
    // with (empty when the text is no number).
    static void bindProductionOrder(session::Params& params, const QString& name, const QString& order);
    static void bindOptionalNumber(session::Params& params, const QString& name, const QVariant& value);

    data::TDataModule_Custo& m_module;

private:
    data::Query* newQuery(const char* name, const session::Statement& statement);

    const data::catalogue::ProductChain& m_product;
    data::Query* m_Q_Consumo;
    data::DataSource* m_DTS_Consumo;
    data::DataSource* m_orders;
};

} // namespace custos::results
