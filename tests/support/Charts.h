#pragma once
// What a test reads of a chart: its line series by name, figures compared as the server's
// numbers reach a chart (to a billionth), and the numbers painted along its axes (every painted
// text that is a number alone), each checked for pt_BR's way of writing numbers ("1.234,56").

#include "tests/support/PaintedTexts.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QRegularExpression>
#include <cmath>

namespace custos::test {

// The line named name of view's chart; none when it has no such line.
inline QLineSeries* lineNamed(const QChartView& view, const QString& name)
{
    for (QAbstractSeries* s : view.chart()->series())
        if (s->name() == name)
            return qobject_cast<QLineSeries*>(s);
    return nullptr;
}

inline bool sameFigure(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

inline QStringList paintedNumbers(QChartView& view)
{
    static const QRegularExpression number(QStringLiteral(R"(^-?[\d.,]*\d$)"));
    QStringList numbers;
    const PaintedTexts painted(view);
    for (const PaintedText& t : painted.texts())
        if (number.match(t.text.trimmed()).hasMatch())
            numbers << t.text.trimmed();
    return numbers;
}

// The numbers of numbers not written with pt_BR's decimal comma and dotted thousands.
inline QStringList notInPortuguese(const QStringList& numbers)
{
    static const QRegularExpression portuguese(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*(,\d+)?$)"));
    QStringList wrong;
    for (const QString& n : numbers)
        if (!portuguese.match(n).hasMatch() || !n.contains(u','))
            wrong << n;
    return wrong;
}

} // namespace custos::test
