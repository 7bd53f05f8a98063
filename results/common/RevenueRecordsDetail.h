#pragma once
// A product detail of a generated result whose average price the generation recorded order by
// order (the slaughter and the industrialized details), over RevenueRecordsData: the revenue
// records of the result or, before the unit's start of the new revenue calculation, the sales
// orders of the price period ("Valor Bruto" hidden).

#include "results/common/ProductDetail.h"

#include <QDate>

namespace custos::results {

class RevenueRecordsData;

class RevenueRecordsDetail : public ProductDetail
{
    Q_OBJECT
public:
    // The start of the new revenue calculation for the current product's unit.
    QDate dataInicioReceita() const;
    bool usesRevenueRecords() const;

protected:
    RevenueRecordsDetail(const ProductDetailLayout& layout, RevenueRecordsData* data, QWidget* parent);

    // The lines both details open with: the product, its boxes, pieces and weight, and the
    // revenue with its criterion.
    static std::vector<DetailLine> openingLines();
    // The show of both details: the orders of the product for the window's day, the packaging of
    // its production order and sales contract, scrolled to the top, the price panel shown for
    // revenue criterion "M".
    void showOrdersAndPackaging();

    RevenueRecordsData& revenueData() const { return *m_data; }

private:
    RevenueRecordsData* m_data;
};

} // namespace custos::results
