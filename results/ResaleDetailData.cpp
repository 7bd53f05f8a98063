#include "results/ResaleDetailData.h"

#include "catalogue/DataModule_Custo.h"
#include "data/DataSet.h"
#include "results/ResultsStatements.h"
#include "catalogue/Areas.h"

namespace custos::results {

ResaleDetailData::ResaleDetailData(data::TDataModule_Custo& module, QObject* parent)
    : ProductDetailData(module, module.resale().ResultadoRevenda.source, statements::Q_ConsumoRevenda, "#,0.000",
                        statements::Q_PrecoCustoRevenda, parent)
{
    m_Q_PrecoMedio = addOrderQuery("Q_PrecoMedio", statements::Q_PrecoMedioRevenda);
}

void ResaleDetailData::open()
{
    openLists(m_Q_PrecoMedio, [this](session::Params& p) { bindSalesOrders(p); }, [this](session::Params& p) {
        p.setDate(QStringLiteral("data"), productRow().fieldByName(QStringLiteral("DATA")).value().toDateTime().date())
            .setNumber(QStringLiteral("id_produto"), productField("SEQUENCIAL_PRODUTO"));
        // Only consumption without a sales order counts.
        bindOptionalNumber(p, QStringLiteral("id_ordem_venda"), QVariant());
    });
}

} // namespace custos::results
