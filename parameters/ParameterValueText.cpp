/*
 * Turns a parameter value into the text the user sees and typed text back into a value, each by
 * the column's kind and in the default QLocale. Empty stays empty both ways.
 */
#include "parameters/ParameterValueText.h"

#include <QLocale>
#include <cmath>

namespace custos::parameters {

QString displayText(const Column& column, const QVariant& value, const std::vector<NameItem>& names)
{
    // A null value shows as empty text, never as zero.
    if (value.isNull())
        return {};
    const QLocale locale;
    switch (column.kind) {
    case ValueKind::Number:
        // FloatingPointShortest prints only the digits the number needs: 0.3 shows as "0,3" under
        // pt_BR, not "0,300000".
        return locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case ValueKind::Percent:
        return locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest) + QStringLiteral(" %");
    case ValueKind::Integer:
        // An integer is rounded for display: 2.6 shows as "3".
        return locale.toString(qint64(std::llround(value.toDouble())));
    case ValueKind::Date:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case ValueKind::Text:
        return value.toString();
    case ValueKind::Code:
        // A code shows its meaning; a code the column does not list shows as it is.
        for (const CodeMeaning& m : column.codes)
            if (m.code == value.toString())
                return m.meaning;
        return value.toString();
    case ValueKind::Lookup:
        // A name found by its id is shown. When none is found, a state falls back to its text and
        // any other lookup to its id as a whole number.
        for (const NameItem& item : names)
            if (item.id == value)
                return item.name;
        return column.lookup == Lookup::State ? value.toString() : locale.toString(qint64(std::llround(value.toDouble())));
    }
    return value.toString();
}

QVariant parseValue(const Column& column, const QString& text, bool* ok)
{
    *ok = true;
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    const QLocale locale;
    switch (column.kind) {
    // The percent sign is removed before the number is read, so "12,5 %" becomes 12.5; the value
    // kept is that number, not a fraction of one.
    case ValueKind::Percent:
        if (typed.endsWith(u'%'))
            typed = typed.chopped(1).trimmed();
        [[fallthrough]];
    case ValueKind::Number: {
        const double number = locale.toDouble(typed, ok);
        return *ok ? QVariant(number) : QVariant();
    }
    case ValueKind::Integer: {
        const double number = locale.toDouble(typed, ok);
        *ok = *ok && number == std::floor(number);
        return *ok ? QVariant(number) : QVariant();
    }
    case ValueKind::Date: {
        // When the locale's short format fails, the day/month/four-digit-year pattern is tried.
        QDate day = locale.toDate(typed, QLocale::ShortFormat);
        if (!day.isValid())
            day = QDate::fromString(typed, QStringLiteral("d/M/yyyy"));
        *ok = day.isValid();
        return *ok ? QVariant(day) : QVariant();
    }
    case ValueKind::Text:
        *ok = column.width == 0 || typed.size() <= column.width;
        return *ok ? QVariant(typed) : QVariant();
    case ValueKind::Code:
    case ValueKind::Lookup:
        break;
    }
    // Codes and lookups come back trimmed as they were typed, with ok left true.
    return typed;
}

} // namespace custos::parameters
