/*
 * Connects the shared product detail to RevenueRecordsData. The getters forward to the data, and
 * showOrdersAndPackaging opens the data before using its flags.
 */
#include "results/common/RevenueRecordsDetail.h"

#include "results/common/RevenueRecordsData.h"

namespace custos::results {

RevenueRecordsDetail::RevenueRecordsDetail(const ProductDetailLayout& layout, RevenueRecordsData* data,
                                           QWidget* parent)
    : ProductDetail(layout, data, parent), m_data(data)
{
}

QDate RevenueRecordsDetail::dataInicioReceita() const
{
    return m_data->dataInicioReceita();
}

bool RevenueRecordsDetail::usesRevenueRecords() const
{
    return m_data->usesRevenueRecords();
}

std::vector<DetailLine> RevenueRecordsDetail::openingLines()
{
    return {
        productLine(),
        detailLine("Caixas", "Caixas", "CAIXAS"),
        detailLine("Pecas", "Peças", "PECAS"),
        detailLine("Peso", "Peso", "PESO"),
        revenueLine("P_CRITERIO_RECEITA"),
    };
}

void RevenueRecordsDetail::showOrdersAndPackaging()
{
    m_data->open();
    // This runs after open, because the flag is set only while open chooses the query.
    showGrossValue(m_data->usesRevenueRecords());
    scrollToTop();
    setPricePanelShown(m_data->revenueByAveragePrice());
}

} // namespace custos::results
