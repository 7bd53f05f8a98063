/*
 * Keeps every row in memory column by column. load fills each field through store, which puts
 * Number and Integer cells into a double vector with NaN for null and every other kind into a
 * QVariant vector. Whether a field's double vector is empty decides which path store and the
 * readers take. Reads turn a stored cell back into a QVariant, a number or text through the
 * field's patterns. Edits touch only the current row: setFieldValue snapshots the row before its
 * first change, post accepts it after the optional check, and cancel writes the snapshot back.
 */
#include "ui/grid/MemoryRowSource.h"

#include "data/DisplayFormat.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace custos::grid {

MemoryRowSource::MemoryRowSource(QObject* parent) : RowSource(parent)
{
}

int MemoryRowSource::addField(const QString& name, FieldKind kind, const QString& displayFormat,
                              const QString& editFormat, int textWidth)
{
    Field f;
    f.name = name;
    f.kind = kind;
    f.displayFormat = displayFormat;
    f.editFormat = editFormat;
    f.textWidth = textWidth;
    m_fields.push_back(std::move(f));
    // The returned index is the field's position, the argument every other accessor takes.
    return int(m_fields.size()) - 1;
}

void MemoryRowSource::load(int rowCount, const std::function<QVariant(int row, int field)>& value)
{
    m_rowCount = rowCount;
    m_editing = false;
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        Field& field = m_fields[f];
        const bool numeric = field.kind == FieldKind::Number || field.kind == FieldKind::Integer;
        // Sizing only one of the two vectors per field is what marks it numeric for store and the
        // readers; each numeric cell starts as NaN, read as null, until store fills it.
        field.numbers.assign(numeric ? std::size_t(rowCount) : 0, std::numeric_limits<double>::quiet_NaN());
        field.others.assign(numeric ? 0 : std::size_t(rowCount), QVariant());
        for (int r = 0; r < rowCount; ++r)
            store(r, int(f), value(r, int(f)));
    }
    // The first row becomes current when there is one; -1 means no current row, which
    // setFieldValue refuses.
    m_current = rowCount > 0 ? 0 : -1;
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(m_current);
}

void MemoryRowSource::store(int row, int field, const QVariant& value)
{
    Field& f = m_fields[std::size_t(field)];
    if (!f.numbers.empty()) {
        bool ok = false;
        // A null input leaves ok false, so it is stored as NaN and reads back null rather than 0;
        // text that does not convert, such as "abc", is stored as NaN too.
        const double d = value.isNull() ? 0.0 : value.toDouble(&ok);
        f.numbers[std::size_t(row)] = ok ? d : std::numeric_limits<double>::quiet_NaN();
    } else {
        f.others[std::size_t(row)] = value;
    }
}

void MemoryRowSource::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

void MemoryRowSource::setPostCheck(PostCheck check)
{
    m_postCheck = std::move(check);
}

QString MemoryRowSource::fieldName(int field) const
{
    return m_fields[std::size_t(field)].name;
}

FieldKind MemoryRowSource::fieldKind(int field) const
{
    return m_fields[std::size_t(field)].kind;
}

int MemoryRowSource::textWidth(int field) const
{
    return m_fields[std::size_t(field)].textWidth;
}

QString MemoryRowSource::displayPattern(int field) const
{
    return m_fields[std::size_t(field)].displayFormat;
}

int MemoryRowSource::editDecimals(int field) const
{
    const Field& f = m_fields[std::size_t(field)];
    if (f.kind != FieldKind::Number)
        return RowSource::editDecimals(field);
    // The edit pattern wins and the display pattern is the fallback; with no edit pattern and
    // display "#,0.00" this gives 2, and a pattern with no point gives the base's 2.
    return patternDecimals(f.editFormat.isEmpty() ? f.displayFormat : f.editFormat, RowSource::editDecimals(field));
}

QVariant MemoryRowSource::value(int row, int field) const
{
    const Field& f = m_fields[std::size_t(field)];
    if (f.numbers.empty())
        return f.others[std::size_t(row)];
    const double d = f.numbers[std::size_t(row)];
    if (std::isnan(d))
        return {};
    // Integer cells are held as doubles and come back truncated to qlonglong, so 3.7 reads as 3.
    return f.kind == FieldKind::Integer ? QVariant(qlonglong(d)) : QVariant(d);
}

double MemoryRowSource::number(int row, int field, bool* isNull) const
{
    const Field& f = m_fields[std::size_t(field)];
    if (f.numbers.empty())
        return RowSource::number(row, field, isNull);
    const double d = f.numbers[std::size_t(row)];
    *isNull = std::isnan(d);
    return *isNull ? 0.0 : d;
}

QString MemoryRowSource::numberText(int row, int field, const QString& pattern) const
{
    bool isNull = false;
    const double d = number(row, field, &isNull);
    if (isNull)
        return {};
    const QLocale locale;
    // An empty pattern gives the general number format; otherwise formatNumber applies the pattern
    // in the default locale.
    return pattern.isEmpty() ? custos::data::formatGeneral(d, locale) : custos::data::formatNumber(d, pattern, locale);
}

QString MemoryRowSource::displayText(int row, int field) const
{
    const Field& f = m_fields[std::size_t(field)];
    if (!f.numbers.empty())
        return numberText(row, field, f.displayFormat);
    const QVariant& v = f.others[std::size_t(row)];
    if (f.kind == FieldKind::DateTime && !v.isNull()) {
        const QDateTime dt = v.toDateTime();
        // A value at exactly midnight is shown as a short date only; any other time shows the
        // short date and time.
        return QLocale().toString(dt, dt.time() == QTime(0, 0) ? QLocale().dateFormat(QLocale::ShortFormat)
                                                               : QLocale().dateTimeFormat(QLocale::ShortFormat));
    }
    return v.toString();
}

QString MemoryRowSource::editText(int row, int field) const
{
    const Field& f = m_fields[std::size_t(field)];
    if (!f.numbers.empty())
        return numberText(row, field, f.editFormat);
    return displayText(row, field);
}

void MemoryRowSource::setCurrentRow(int row)
{
    if (row == m_current)
        return;
    // Posting first means a refused post throws before m_current changes, so the current row stays
    // where it was with its edit still pending.
    if (m_editing)
        post();
    m_current = row;
    Q_EMIT currentRowChanged(row);
}

void MemoryRowSource::setFieldValue(int field, const QVariant& value)
{
    if (m_readOnly)
        throw std::runtime_error("Não é possível alterar um conjunto de dados somente leitura.");
    if (m_current < 0)
        throw std::runtime_error("Não há registro corrente para alterar.");
    // The snapshot is taken only on the first change of an edit, so cancel restores the row as it
    // was before all of them; it goes through value(), so numeric nulls come back as null and are
    // stored as NaN again.
    if (!m_editing) {
        m_original.clear();
        for (int f = 0; f < fieldCount(); ++f)
            m_original.push_back(this->value(m_current, f));
        m_editing = true;
    }
    store(m_current, field, value);
    Q_EMIT rowChanged(m_current);
}

void MemoryRowSource::post()
{
    if (!m_editing)
        return;
    if (m_postCheck) {
        const QString refusal = m_postCheck(m_current);
        // A refusal throws with m_editing still true, so the row stays in edit and can be changed
        // again or cancelled.
        if (!refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
    }
    m_editing = false;
    Q_EMIT rowChanged(m_current);
}

void MemoryRowSource::cancel()
{
    if (!m_editing)
        return;
    // Each field is written back through store from the snapshot taken in setFieldValue.
    for (int f = 0; f < fieldCount(); ++f)
        store(m_current, f, m_original[std::size_t(f)]);
    m_editing = false;
    Q_EMIT rowChanged(m_current);
}

} // namespace custos::grid
