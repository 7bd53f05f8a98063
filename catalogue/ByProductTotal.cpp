/*
 * Compares the slaughter day's stored by-product total with the by-products' aggregate result at
 * cent precision. When the user may change prices and the slaughter row is still open, the
 * aggregate is posted into the slaughter row. The crediting test reads the offal criterion of the
 * current by-product row.
 */
#include "catalogue/ByProductTotal.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "catalogue/Areas.h"

#include <cmath>

namespace custos::data {

namespace {

qint64 cents(const QVariant& amount)
{
    // Rounding to whole cents makes 31000.969999999998 and 31000.97 both give 3100097. Null maps
    // to -1, but nulls are compared separately below.
    return amount.isNull() ? -1 : std::llround(amount.toDouble() * 100);
}

// Whether CDS_Abate's total reads differently from the by-products' result at the cent (false
// without a slaughter row).
bool byProductTotalDiffers(const TDataModule_Custo& module)
{
    const catalogue::AbateChain& abate = module.slaughter().Abate;
    const catalogue::AbateProdutoChain& produtos = module.slaughter().AbateProduto;
    // Without an open, non-empty slaughter dataset and an open by-product dataset there is nothing
    // to compare, so the result is false.
    if (!abate.dataSet.isActive() || abate.dataSet.isEmpty() || !produtos.dataSet.isActive())
        return false;
    const QVariant resultado = produtos.RESULTADO_GERAL().value();
    const QVariant total = abate.TOTAL_APROVEITAMENTO().value();
    return resultado.isNull() != total.isNull() || cents(resultado) != cents(total);
}

} // namespace

bool byProductsCredited(const catalogue::AbateProdutoChain& products)
{
    return products.CRITERIO_MIUDOS().asString() == QLatin1String("A");
}

double apportionedByProducts(const catalogue::AbateProdutoChain& products)
{
    return byProductsCredited(products) ? products.RESULTADO_GERAL().asFloat() : 0.0;
}

bool followByProductResult(TDataModule_Custo& module, bool mayChangePrices)
{
    const catalogue::AbateChain& abate = module.slaughter().Abate;
    // The permission is checked first, then the difference, then whether DATA_FECHAMENTO is set. A
    // closed row is never edited.
    if (!mayChangePrices || !byProductTotalDiffers(module) || !abate.DATA_FECHAMENTO().isNull())
        return false;
    // Posting the edit fires CDS_Abate's after-post save rule, which sends the new total.
    abate.dataSet.edit();
    abate.TOTAL_APROVEITAMENTO().setValue(module.slaughter().AbateProduto.RESULTADO_GERAL().value());
    abate.dataSet.post();
    return true;
}

} // namespace custos::data
