#pragma once
// The chart of a product detail: the product's price and cost per kilogram day by day ("Preço
// por Kg" and "Custo por Kg", one point a day with figures) over the days it covers, the numbers
// of its axis as the user's locale writes them.

#include "results/charts/PriceHistory.h"

#include <QChartView>

namespace custos::results {

class PriceHistoryChart : public QChartView
{
    Q_OBJECT
public:
    explicit PriceHistoryChart(QWidget* parent = nullptr);

    // The lines of days, the days from first to last along the bottom.
    void draw(const PriceHistory& days, const QDate& first, const QDate& last);
};

} // namespace custos::results
