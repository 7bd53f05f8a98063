/*
 * Implements a field's typed access to its dataset's current record, its text forms and the
 * conversion of incoming values. Reads and writes go through the owning DataSet at the field's
 * column index. Each typed getter converts the QVariant read there. The text and conversion
 * methods branch on the storage kind of the field's kind. convert brings a value to the stored
 * form, or raises DataError through invalidValue.
 */
#include "data/Field.h"

#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/Timestamp.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace custos::data {

namespace {

// Builds the message from the offending text, the expected kind and the field name; being
// noreturn, it lets each case of convert end after the check without a return.
[[noreturn]] void invalidValue(const Field& field, const QString& text, const QString& what)
{
    throw DataError(QStringLiteral("'%1' não é %2 para o campo %3.").arg(text, what, field.name()));
}

// Date in the locale's short format, plus HH:mm:ss only when the time is not exactly midnight:
// 14:05 gives the date followed by "14:05:00", while 00:00 gives the date alone.
QString timestampText(const QDateTime& value, const QLocale& locale)
{
    QString text = locale.toString(value.date(), QLocale::ShortFormat);
    if (value.time() != QTime(0, 0))
        text += u' ' + value.time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

} // namespace

Field::Field(DataSet& dataSet, const QString& name, FieldKind kind, bool declared)
    : m_dataSet(&dataSet)
    , m_name(name)
    , m_kind(kind)
    , m_declared(declared)
{
}

bool Field::isNumeric() const
{
    const StorageKind storage = storageKindOf(m_kind);
    return storage == StorageKind::Float || storage == StorageKind::Integer;
}

bool Field::isNull() const { return value().isNull(); }

QVariant Field::value() const { return m_dataSet->currentValue(m_index); }

double Field::asFloat() const { return value().toDouble(); }

int Field::asInteger() const
{
    return int(std::llround(value().toDouble()));
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (storageKindOf(m_kind)) {
    case StorageKind::Float:
    case StorageKind::Integer:
        // asString ignores the display format and always uses the general format, unlike
        // displayTextOf.
        return formatGeneral(v.toDouble(), QLocale());
    case StorageKind::Timestamp:
        return timestampText(v.toDateTime(), QLocale());
    case StorageKind::Text:
        break;
    }
    return v.toString();
}

QDateTime Field::asDateTime() const { return value().toDateTime(); }

void Field::setValue(const QVariant& value) { m_dataSet->setCurrentValue(m_index, value); }

QString Field::displayTextOf(const QVariant& value) const
{
    if (value.isNull())
        return QString();
    switch (storageKindOf(m_kind)) {
    case StorageKind::Float:
    case StorageKind::Integer:
        return m_displayFormat.format(value.toDouble(), QLocale());
    case StorageKind::Timestamp:
        return timestampText(value.toDateTime(), QLocale());
    case StorageKind::Text:
        break;
    }
    return value.toString();
}

QString Field::editTextOf(const QVariant& value) const
{
    if (value.isNull())
        return QString();
    // Only numbers have an edit form; timestamps and texts edit as their display text.
    if (isNumeric())
        return m_editFormat.format(value.toDouble(), QLocale());
    return displayTextOf(value);
}

QVariant Field::convert(const QVariant& value) const
{
    if (value.isNull())
        return {};
    const bool isText = value.metaType().id() == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();
    const QLocale locale;
    switch (storageKindOf(m_kind)) {
    case StorageKind::Float: {
        // Blank or whitespace-only text becomes NULL for numeric and timestamp kinds.
        if (isText && text.isEmpty())
            return {};
        bool ok = false;
        const double number = isText ? locale.toDouble(text, &ok) : value.toDouble(&ok);
        if (!ok)
            invalidValue(*this, value.toString(), QStringLiteral("um número válido"));
        return number;
    }
    case StorageKind::Integer: {
        if (isText && text.isEmpty())
            return {};
        bool ok = false;
        const double number = isText ? locale.toDouble(text, &ok) : value.toDouble(&ok);
        // A value passes only when whole and inside qint32: "12,0" in a comma-decimal locale gives
        // 12, while 12.5 or 3e9 raise.
        if (!ok || number != std::trunc(number) || number < std::numeric_limits<qint32>::min()
            || number > std::numeric_limits<qint32>::max())
            invalidValue(*this, value.toString(), QStringLiteral("um número inteiro válido"));
        return int(number);
    }
    case StorageKind::Timestamp: {
        if (isText && text.isEmpty())
            return {};
        QDateTime stamp;
        // Text goes through parseTimestamp with the locale, a QDate or another value through
        // wallTimestamp; any invalid result raises.
        if (isText)
            stamp = parseTimestamp(text, locale);
        else if (value.metaType().id() == QMetaType::QDate)
            stamp = wallTimestamp(value.toDate());
        else
            stamp = wallTimestamp(value.toDateTime());
        if (!stamp.isValid())
            invalidValue(*this, value.toString(), QStringLiteral("uma data válida"));
        return stamp;
    }
    case StorageKind::Text:
        break;
    }
    // Text kind: any value is turned to a string without trimming; the width counts QString units,
    // and a width of 0 sets no limit.
    const QString result = value.toString();
    if (result.isEmpty())
        return {}; // an empty text is NULL, as on the server
    if (m_width > 0 && result.size() > m_width)
        throw DataError(QStringLiteral("O texto '%1' excede o tamanho de %2 caracteres do campo %3.")
                            .arg(result)
                            .arg(m_width)
                            .arg(m_name));
    return result;
}

} // namespace custos::data
