#pragma once
// A result's product located by its code, as the analyst finds it in the grid.

#include "catalogue/Areas.h"
#include "data/ClientDataSet.h"

#include <QtGlobal>

namespace custos::test {

// Positions products on the product of code and gives its row (from 0); the test stops when
// the day has no such product.
inline int rowOfProduct(const data::catalogue::ProductChain& products, const char* code)
{
    if (!products.dataSet.locate(products.CODIGO_PRODUTO(), QString::fromLatin1(code)))
        qFatal("no product %s", code);
    return products.dataSet.recNo() - 1;
}

} // namespace custos::test
