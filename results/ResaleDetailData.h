#pragma once
// The data of the resale product detail (F_RevendaResultadoDetalhe), without widgets: the sales
// orders of the price period behind the product's average sale price (Q_PrecoMedio, with each
// line's gross value) and the packaging consumed for the product on the day without a sales
// order.

#include "results/common/ProductDetailData.h"

namespace custos::results {

class ResaleDetailData : public ProductDetailData
{
    Q_OBJECT
public:
    explicit ResaleDetailData(data::TDataModule_Custo& module, QObject* parent = nullptr);

    void open();

private:
    data::Query* m_Q_PrecoMedio;
};

} // namespace custos::results
