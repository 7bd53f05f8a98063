#pragma once
// A product's price and cost per kilogram on one day: its revenue and its total cost over its
// weight, summed over the day's rows of the product; a day without weight has neither (zero, as
// the server's figures per kilogram read then).

#include <QDate>
#include <vector>

namespace custos::results {

struct PriceDay
{
    QDate day;
    double pricePerKg = 0;
    double costPerKg = 0;
};

using PriceHistory = std::vector<PriceDay>;

} // namespace custos::results
