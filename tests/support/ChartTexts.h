#pragma once
// What a user reads of a chart: the numbers painted along its axes (every painted text that is
// a number alone), and whether each is written as pt_BR writes numbers ("1.234,56").

#include "tests/support/PaintedTexts.h"

#include <QChartView>
#include <QRegularExpression>

namespace custos::test {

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
