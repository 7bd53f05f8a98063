/*
 * Draws a product's price and cost per kilogram against dates. Each call to draw first clears the
 * old series and axes, then builds a date axis over the requested days and a value axis fitted to
 * the figures with a margin.
 */
#include "results/charts/PriceHistoryChart.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

namespace custos::results {

namespace {

qreal msecs(const QDate& day)
{
    // QDateTimeAxis positions points by milliseconds since the epoch, so each day is placed at its
    // start.
    return qreal(day.startOfDay().toMSecsSinceEpoch());
}

} // namespace

PriceHistoryChart::PriceHistoryChart(QWidget* parent) : QChartView(new QChart, parent)
{
    chart()->setLocalizeNumbers(true);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing);
}

void PriceHistoryChart::draw(const PriceHistory& days, const QDate& first, const QDate& last)
{
    QChart* c = chart();
    // Clearing first keeps repeated draws from stacking series and axes on the chart.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes())
        c->removeAxis(axis);
    auto* along = new QDateTimeAxis;
    along->setFormat(QStringLiteral("dd/MM"));
    along->setRange(first.startOfDay(), last.startOfDay());
    // There is one tick per day, clamped between 2 and 11: a one-day span gets 2 ticks, and a
    // 30-day span gets 11.
    along->setTickCount(std::clamp(int(first.daysTo(last)) + 1, 2, 11));
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.2f"));
    c->addAxis(along, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);

    // The values' axis spans the figures drawn, a tenth more on either side.
    double low = days.empty() ? 0 : std::min(days.front().pricePerKg, days.front().costPerKg);
    // The bounds start from the first day's figures rather than from 0, so the axis need not
    // include zero.
    double high = days.empty() ? 0 : std::max(days.front().pricePerKg, days.front().costPerKg);
    for (const auto& [name, figure] : {std::pair{QStringLiteral("Preço por Kg"), &PriceDay::pricePerKg},
                                       std::pair{QStringLiteral("Custo por Kg"), &PriceDay::costPerKg}}) {
        auto* line = new QLineSeries;
        line->setName(name);
        line->setPointsVisible(true);
        for (const PriceDay& d : days) {
            line->append(msecs(d.day), d.*figure);
            low = std::min(low, d.*figure);
            high = std::max(high, d.*figure);
        }
        c->addSeries(line);
        line->attachAxis(along);
        line->attachAxis(values);
    }
    // The margin is at least 0.5, so a flat line at 10 spans 9.5 to 10.5. With no days the axis
    // spans -0.5 to 0.5.
    const double margin = std::max((high - low) * 0.1, 0.5);
    values->setRange(low - margin, high + margin);
}

} // namespace custos::results
