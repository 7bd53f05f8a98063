#pragma once
// The by-products of the slaughter day and the slaughter: whether they are credited to it, what
// its statement apportions over the animals, and the day's by-product total
// (TOTAL_APROVEITAMENTO of CDS_Abate) kept in step with the by-products' result (the aggregate
// RESULTADO_GERAL of CDS_AbateProduto), as the day load, the slaughter result's refresh and the
// save of a by-product's price keep it.
//
// The two are amounts of money: they differ when they read differently at the cent (a sum of
// floating-point results may end in 31000.969999999998 where the server keeps 31000.97). Only a
// real difference is written, and only by a user who may change the slaughter's prices on a day
// whose slaughter is open: anyone else, or an unchanged total, sends nothing to the database.

namespace custos::data {

class TDataModule_Custo;

namespace catalogue {
struct AbateProdutoChain;
}

// The by-products are credited to the slaughter: offal criterion "A" of the current product of
// products (CDS_AbateProduto).
bool byProductsCredited(const catalogue::AbateProdutoChain& products);
// What the slaughter statement apportions over the animals (its APROVEITAMENTO): the
// by-products' result when they are credited, 0 otherwise.
double apportionedByProducts(const catalogue::AbateProdutoChain& products);

// Posts the by-products' result into the current CDS_Abate row (its save rule saves it) when it
// differs, the slaughter row is open (no DATA_FECHAMENTO) and mayChangePrices; true when posted.
bool followByProductResult(TDataModule_Custo& module, bool mayChangePrices);

} // namespace custos::data
