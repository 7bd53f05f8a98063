#include "catalogue/ByProductTotal.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "catalogue/Areas.h"

#include <cmath>

namespace custos::data {

namespace {

qint64 cents(const QVariant& amount)
{
    return amount.isNull() ? -1 : std::llround(amount.toDouble() * 100);
}

// Whether CDS_Abate's total reads differently from the by-products' result at the cent (false
// without a slaughter row).
bool byProductTotalDiffers(const TDataModule_Custo& module)
{
    const ClientDataSet& abate = module.slaughter().Abate.dataSet;
    const ClientDataSet& produtos = module.slaughter().AbateProduto.dataSet;
    if (!abate.isActive() || abate.isEmpty() || !produtos.isActive())
        return false;
    const QVariant resultado = produtos.aggregateByName(QStringLiteral("RESULTADO_GERAL")).value();
    const QVariant total = abate.fieldByName(QStringLiteral("TOTAL_APROVEITAMENTO")).value();
    return resultado.isNull() != total.isNull() || cents(resultado) != cents(total);
}

} // namespace

bool byProductsCredited(const DataSet& products)
{
    return products.fieldByName(QStringLiteral("CRITERIO_MIUDOS")).asString() == QLatin1String("A");
}

double apportionedByProducts(const ClientDataSet& products)
{
    return byProductsCredited(products) ? products.aggregateByName(QStringLiteral("RESULTADO_GERAL")).asFloat() : 0.0;
}

bool followByProductResult(TDataModule_Custo& module, bool mayChangePrices)
{
    ClientDataSet& abate = module.slaughter().Abate.dataSet;
    if (!mayChangePrices || !byProductTotalDiffers(module) ||
        !abate.fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull())
        return false;
    abate.edit();
    abate.fieldByName(QStringLiteral("TOTAL_APROVEITAMENTO"))
        .setValue(module.slaughter().AbateProduto.dataSet
                      .aggregateByName(QStringLiteral("RESULTADO_GERAL"))
                      .value());
    abate.post();
    return true;
}

} // namespace custos::data
