#pragma once
// The data of a product detail of a generated result whose average price the generation
// recorded order by order (the slaughter and the industrialized details): days on or after the
// unit's start of the new revenue calculation (data_inicio_receita, today when the unit has
// none, or no parameter row at all) list the revenue records of the result (Q_PrecoMedio,
// bound by the product and the result's key); earlier days recompute the price from the sales
// orders of the price period (Q_PrecoMedioAntigo, without gross values).

#include "results/common/ProductDetailData.h"

#include <utility>

namespace custos::data {
class Field;
namespace catalogue {
struct RevenueProductChain;
}
}

namespace custos::results {

class RevenueRecordsData : public ProductDetailData
{
    Q_OBJECT
public:
    // The result's key in the records.
    struct ResultKey
    {
        const char* bind;         // of records
        const data::Field* field; // of the module's dataset of the result
    };

    // records: the revenue records of the window's result; productionOrder: the field of the
    // product's rows holding its production order as text.
    RevenueRecordsData(data::TDataModule_Custo& module, const QDate& day,
                       const data::catalogue::RevenueProductChain& product, const data::Field& productionOrder,
                       const session::Statement& records, const ResultKey& key, const session::Statement& consumo,
                       const char* averageCostFormat, QObject* parent = nullptr);

    // The orders of the product for the day and the packaging of its production order and
    // sales contract.
    void open();
    // The start of the new revenue calculation for the current product's unit.
    QDate dataInicioReceita() const;
    // The orders opened are the revenue records (with their gross values).
    bool usesRevenueRecords() const { return m_usesRevenueRecords; }
    // The product's revenue comes from its average price (revenue criterion "M").
    bool revenueByAveragePrice() const;

private:
    // The order query for the day (the revenue records from their start on, the sales orders
    // before) and what binds it.
    std::pair<data::Query*, Binder> priceOrders();

    const data::catalogue::RevenueProductChain& m_revenueProduct;
    const data::Field& m_productionOrder;
    QDate m_day;
    ResultKey m_key;
    bool m_usesRevenueRecords = false;
    data::Query* m_Q_PrecoMedio;
    data::Query* m_Q_PrecoMedioAntigo;
};

} // namespace custos::results
