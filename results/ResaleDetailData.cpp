/*
 * Reads the resale product detail. The base class receives the resale result chain, the
 * consumption statement and a three-decimal format, and the constructor adds the average-price
 * query. open opens the lists: one binder fills the sales orders, the other binds the current
 * product's day and sequence with a null sales order.
 */
#include "results/ResaleDetailData.h"

#include "catalogue/DataModule_Custo.h"
#include "data/DataSet.h"
#include "results/ResultsStatements.h"
#include "catalogue/Areas.h"

namespace custos::results {

ResaleDetailData::ResaleDetailData(data::TDataModule_Custo& module, QObject* parent)
    : ProductDetailData(module, module.resale().ResultadoRevenda, statements::Q_ConsumoRevenda, "#,0.000",
                        parent)
{
    m_Q_PrecoMedio = addOrderQuery("Q_PrecoMedio", statements::Q_PrecoMedioRevenda);
}

void ResaleDetailData::open()
{
    openLists(m_Q_PrecoMedio, [this](session::Params& p) { bindSalesOrders(p); }, [this](session::Params& p) {
        const data::catalogue::ResultadoRevendaChain& produto = m_module.resale().ResultadoRevenda;
        // The day comes from the DATA field's date part.
        p.setDate(QStringLiteral("data"), produto.DATA().value().toDateTime().date())
            .setNumber(QStringLiteral("id_produto"), produto.SEQUENCIAL_PRODUTO().asFloat());
        // Only consumption without a sales order counts.
        bindOptionalNumber(p, QStringLiteral("id_ordem_venda"), QVariant());
    });
}

} // namespace custos::results
