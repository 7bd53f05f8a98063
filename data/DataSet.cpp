/*
 * Holds a dataset's rows in a RecordStore whose fields are arranged from each query result. A
 * filter keeps a view of matching store rows, and the position indexes that view through storeRow.
 * Edits go to a buffer copied from the current row. post writes the changed columns back and logs
 * the row's original values in m_changes until saved or reverted. Navigation posts an open edit
 * first. Views follow through the aboutToReset/reset, rowsChanged, stateChanged and scrolled
 * signals, and optional handlers run at open, scroll and post.
 */
#include "data/DataSet.h"

#include "data/DataError.h"
#include "session/Result.h"

#include <algorithm>
#include <cmath>

namespace custos::data {

namespace {

// The kinds a declared field accepts from the connection's columns.
bool accepts(FieldKind declared, FieldKind column)
{
    // Float and Integer columns are interchangeable, a Timestamp field accepts only Timestamp
    // columns, and a Text field accepts any column.
    switch (storageKindOf(declared)) {
    case StorageKind::Float:
    case StorageKind::Integer:
        return storageKindOf(column) == StorageKind::Float || storageKindOf(column) == StorageKind::Integer;
    case StorageKind::Timestamp:
        return column == FieldKind::Timestamp;
    case StorageKind::Text:
        break;
    }
    return true; // a text field takes any column as the server writes it
}

} // namespace

DataSet::DataSet(QObject* parent)
    : QObject(parent)
{
}

DataSet::~DataSet() = default;

Field& DataSet::declareField(const QString& name, FieldKind kind, int width)
{
    // Fields can only be declared while closed, because arrangeFields matches declared fields to
    // columns when rows load.
    if (isActive())
        throw DataError(QStringLiteral("%1: campos só podem ser declarados com o conjunto de dados fechado.").arg(objectName()));
    if (findField(name))
        throw DataError(QStringLiteral("%1: campo '%2' declarado duas vezes.").arg(objectName(), name));
    auto field = std::make_unique<Field>(*this, name, kind, true);
    field->setWidth(width);
    field->m_index = int(m_fields.size());
    Field& result = *field;
    // Names are keyed in upper case, so field lookup is case-insensitive.
    m_fieldsByName.insert(name.toUpper(), field.get());
    m_fields.push_back(std::move(field));
    return result;
}

Field* DataSet::findField(const QString& name) const
{
    return m_fieldsByName.value(name.toUpper(), nullptr);
}

Field& DataSet::fieldByName(const QString& name) const
{
    Field* field = findField(name);
    if (!field)
        throw DataError(QStringLiteral("%1: campo '%2' não encontrado.").arg(objectName(), name));
    return *field;
}

int DataSet::fieldColumn(const QString& name) const
{
    const Field* field = findField(name);
    return field ? field->index() : -1;
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw DataError(QStringLiteral("%1: operação não permitida com o conjunto de dados fechado.").arg(objectName()));
}

// ---- opening and closing

void DataSet::openWith(const std::function<session::Result()>& fetch)
{
    // Opening an open dataset does nothing; the beforeOpen handler runs before the fetch, so it
    // can still change what is fetched.
    if (isActive())
        return;
    beforeOpening();
    openFrom(fetch());
}

void DataSet::beforeOpening()
{
    if (m_beforeOpen)
        m_beforeOpen(*this);
}

void DataSet::openFrom(session::Result result)
{
    replaceRows(std::move(result));
    if (m_afterOpen)
        m_afterOpen(*this);
    // The afterScroll handler runs only when there is a current record.
    if (!isEmpty() && m_afterScroll)
        m_afterScroll(*this);
}

void DataSet::arrangeFields(const session::Result& result, std::vector<FieldKind>& kinds, std::vector<int>& sources)
{
    // Every declared field must be in the result; the others follow the result's columns.
    for (const auto& field : m_fields) {
        // Only declared fields are checked; undeclared fields simply follow whatever columns the
        // result has.
        if (!field->isDeclared())
            continue;
        const int column = result.indexOf(field->name());
        if (column < 0)
            throw DataError(QStringLiteral("%1: campo '%2' não encontrado.").arg(objectName(), field->name()));
        if (!accepts(field->kind(), result.column(column).kind))
            throw DataError(QStringLiteral("%1: tipo incompatível para o campo '%2'.").arg(objectName(), field->name()));
    }
    std::vector<std::unique_ptr<Field>> arranged;
    QHash<QString, Field*> byName;
    for (int c = 0; c < result.columnCount(); ++c) {
        const session::ColumnInfo& info = result.column(c);
        const QString key = info.name.toUpper();
        if (byName.contains(key))
            continue; // a repeated column name reads the first of them
        std::unique_ptr<Field> field;
        for (auto& existing : m_fields) {
            // A field is reused when it was declared, or when an undeclared field keeps its kind.
            // An undeclared field whose column changed kind gets a new object, and fields without
            // a column are dropped with the old list.
            if (existing && existing->name().compare(info.name, Qt::CaseInsensitive) == 0
                && (existing->isDeclared() || existing->kind() == info.kind)) {
                field = std::move(existing);
                break;
            }
        }
        if (!field)
            field = std::make_unique<Field>(*this, info.name, info.kind, false);
        // A declared width of 0 takes the column's width.
        if (!field->isDeclared() || field->width() == 0)
            field->setWidth(info.width); // a declared width stands
        // Indexes follow the result's column order, so declared fields may end up at other
        // positions than their declaration order.
        field->m_index = int(arranged.size());
        kinds.push_back(field->kind());
        sources.push_back(c);
        byName.insert(key, field.get());
        arranged.push_back(std::move(field));
    }
    m_fields = std::move(arranged);
    m_fieldsByName = std::move(byName);
}

void DataSet::replaceRows(session::Result result)
{
    const bool wasActive = isActive();
    const int previousCount = recordCount();
    std::vector<QString> previousNames;
    for (const auto& field : m_fields)
        previousNames.push_back(field->name());

    // Rows load into a local store so the current rows stay untouched until every step has
    // succeeded.
    RecordStore loaded;
    std::vector<int> view;
    try {
        std::vector<FieldKind> kinds;
        std::vector<int> sources;
        arrangeFields(result, kinds, sources);
        loaded.reset(kinds);
        loaded.load(result, sources);
        const auto columnOf = [this](const QString& name) { return fieldColumn(name); };
        if (filterActive())
            m_filterExpression.bind(columnOf, loaded);
        bindExpressions(loaded);
        if (filterActive())
            view = visibleRows(loaded, &m_filterExpression);
    } catch (...) {
        // arrangeFields may already have replaced m_fields, so the dataset closes rather than keep
        // rows that no longer match its fields.
        close(); // the fields may no longer match the rows held
        throw;
    }
    const int newCount = filterActive() ? int(view.size()) : loaded.rowCount();

    // Same count and the same field names in the same order let views refresh rows in place;
    // anything else resets them. Example: 10 rows before and after under the same names emit
    // rowsChanged(0, 9).
    bool sameShape = wasActive && newCount == previousCount && previousNames.size() == m_fields.size();
    for (std::size_t i = 0; sameShape && i < m_fields.size(); ++i)
        sameShape = previousNames[i] == m_fields[i]->name();

    if (!sameShape)
        Q_EMIT aboutToReset();
    m_store = std::move(loaded);
    m_view = std::move(view);
    m_filtering = filterActive();
    m_editBuffer.clear();
    const State previousState = m_state;
    m_state = State::Browse;
    // A re-read keeps the record number where it can; an open starts at the first record.
    m_position = newCount == 0 ? -1 : (wasActive ? std::clamp(m_position, 0, newCount - 1) : 0);
    m_bof = true;
    m_eof = newCount == 0;
    // storeChanged runs after the new store is in place, so aggregates recompute over the new
    // rows.
    storeChanged();
    if (sameShape) {
        if (newCount > 0)
            Q_EMIT rowsChanged(0, newCount - 1);
    } else {
        Q_EMIT reset();
    }
    if (previousState != m_state)
        Q_EMIT stateChanged();
}

void DataSet::close()
{
    // Closing drops the change log too, so pending changes are lost.
    if (!isActive())
        return;
    Q_EMIT aboutToReset();
    m_store = RecordStore();
    m_view.clear();
    m_filtering = false;
    m_editBuffer.clear();
    // Pending changes are cleared with the rows.
    m_changes.clear();
    m_position = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    storeChanged();
    Q_EMIT reset();
    Q_EMIT stateChanged();
}

// ---- navigation

int DataSet::recordCount() const
{
    if (!isActive())
        return 0;
    // With a filter, the count is the number of visible rows, not the store's row count.
    return m_filtering ? int(m_view.size()) : m_store.rowCount();
}

void DataSet::setPosition(int position, bool notify)
{
    const bool moved = position != m_position;
    m_position = position;
    // Scroll notifications fire only when the position actually changes.
    if (moved && notify) {
        Q_EMIT scrolled();
        if (m_afterScroll)
            m_afterScroll(*this);
    }
}

void DataSet::checkBrowseMode()
{
    checkActive();
    // Navigating with an open edit posts it, so its handlers and any re-filtering run before the
    // move.
    if (m_state == State::Edit)
        post();
}

void DataSet::first()
{
    checkBrowseMode();
    setPosition(isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = isEmpty();
}

void DataSet::last()
{
    checkBrowseMode();
    setPosition(recordCount() - 1);
    m_eof = true;
    m_bof = isEmpty();
}

void DataSet::next()
{
    checkBrowseMode();
    m_bof = false;
    // At the last record, next only sets eof and stays put; on an empty set, eof is set with the
    // position left at -1.
    if (m_position + 1 >= recordCount()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    setPosition(m_position + 1);
}

void DataSet::prior()
{
    checkBrowseMode();
    m_eof = false;
    // At the first record, or with no records, prior only sets bof.
    if (m_position <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    setPosition(m_position - 1);
}

void DataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    // recNo is 1-based and counts visible rows: recNo 1 is position 0.
    if (recNo < 1 || recNo > recordCount())
        throw DataError(QStringLiteral("%1: registro %2 inexistente.").arg(objectName()).arg(recNo));
    m_bof = m_eof = false;
    setPosition(recNo - 1);
}

bool DataSet::locate(const QString& fieldName, const QVariant& value)
{
    checkBrowseMode();
    return locate(fieldByName(fieldName), value);
}

bool DataSet::locate(const Field& field, const QVariant& value)
{
    checkBrowseMode();
    if (&field.dataSet() != this)
        throw DataError(QStringLiteral("%1: campo '%2' de outro conjunto de dados.").arg(objectName(), field.name()));
    // The wanted value is converted to the field's kind first, so a string "5" can match an
    // integer 5.
    const QVariant wanted = field.convert(value);
    const int rows = recordCount();
    // The first visible row whose stored value compares equal wins; the position set is its index
    // in the view.
    for (int r = 0; r < rows; ++r) {
        if (m_store.value(storeRow(r), field.index()) == wanted) {
            m_bof = m_eof = false;
            setPosition(r);
            return true;
        }
    }
    return false;
}

// ---- filter

std::vector<int> DataSet::visibleRows(const RecordStore& store, const Expression* filter) const
{
    // filter must be non-null and already bound to store's columns.
    std::vector<int> rows;
    for (int r = 0; r < store.rowCount(); ++r) {
        if (filter->matches(store, r))
            rows.push_back(r);
    }
    return rows;
}

void DataSet::setFilter(const QString& expression)
{
    // Parsing and binding finish before anything is assigned, so if either throws, the previous
    // filter stays in force.
    Expression parsed = Expression::parse(expression, Expression::Context::Filter);
    if (isActive() && m_filtered)
        parsed.bind([this](const QString& name) { return fieldColumn(name); }, m_store);
    m_filterText = expression;
    m_filterExpression = std::move(parsed);
    if (isActive() && m_filtered)
        applyFilter();
}

void DataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    // The expression is bound before filtering turns on, because it may have been set while
    // filtering was off and so never bound to the current store.
    if (filtered && isActive())
        m_filterExpression.bind([this](const QString& name) { return fieldColumn(name); }, m_store);
    m_filtered = filtered;
    if (isActive())
        applyFilter();
}

void DataSet::applyFilter()
{
    checkBrowseMode();
    // The current store row is remembered so the position can follow it into the new view.
    const int currentRow = m_position >= 0 ? storeRow(m_position) : -1;
    Q_EMIT aboutToReset();
    m_filtering = filterActive();
    m_view = m_filtering ? visibleRows(m_store, &m_filterExpression) : std::vector<int>();
    int position = recordCount() > 0 ? 0 : -1;
    if (currentRow >= 0) {
        if (!m_filtering) {
            // Without a filter, a position is the store row itself.
            position = currentRow;
        } else {
            const auto found = std::find(m_view.begin(), m_view.end(), currentRow);
            if (found != m_view.end())
                position = int(found - m_view.begin());
        }
    }
    // Example: filtering while on store row 3, now hidden, lands on view position 0 at store row
    // 1, so the record counts as moved and scrolled is emitted.
    const bool moved = position < 0 ? currentRow >= 0 : storeRow(position) != currentRow;
    m_position = position;
    m_bof = true;
    m_eof = position < 0;
    Q_EMIT reset();
    if (moved) {
        Q_EMIT scrolled();
        if (m_afterScroll && position >= 0)
            m_afterScroll(*this);
    }
}

// ---- editing

void DataSet::edit()
{
    checkActive();
    if (!canModify())
        throw DataError(QStringLiteral("%1: não é possível modificar um conjunto de dados somente leitura.").arg(objectName()));
    if (m_state == State::Edit)
        return;
    // Editing needs a current record; an empty set or a position of -1 cannot be edited.
    if (m_position < 0)
        throw DataError(QStringLiteral("%1: não há registro para editar.").arg(objectName()));
    // The buffer holds one value per column, and value() and setCurrentValue() index into it while
    // editing.
    m_editBuffer = m_store.rowValues(storeRow(m_position));
    m_state = State::Edit;
    Q_EMIT stateChanged();
}

void DataSet::setBeforePost(const QString& rule, Handler handler)
{
    // The rule text is kept only while there is a handler.
    m_beforePostRule = handler ? rule : QString();
    m_beforePost = std::move(handler);
}

void DataSet::setAfterPost(const QString& rule, Handler handler)
{
    m_afterPostRule = handler ? rule : QString();
    m_afterPost = std::move(handler);
}

void DataSet::post()
{
    checkActive();
    if (m_state != State::Edit)
        return;
    // The beforePost handler runs before anything is written, so throwing from it leaves the edit
    // open and the store unchanged.
    if (m_beforePost)
        m_beforePost(*this);
    const int row = storeRow(m_position);
    bool changed = false;
    for (int c = 0; c < m_store.columnCount(); ++c) {
        if (m_store.value(row, c) == m_editBuffer[std::size_t(c)])
            continue;
        // Originals are captured only on a row's first logged change, so repeated posts still
        // compare against the loaded values.
        if (!changed && !m_changes.count(row))
            m_changes[row].original = m_store.rowValues(row);
        changed = true;
        // Only columns that differ from the store are written; a post with no differences logs
        // nothing and leaves the store untouched.
        m_store.setValue(row, c, m_editBuffer[std::size_t(c)]);
    }
    m_editBuffer.clear();
    m_state = State::Browse;
    if (changed) {
        storeChanged();
        Q_EMIT rowsChanged(m_position, m_position);
    }
    Q_EMIT stateChanged();
    // A posted row that no longer matches the filter is hidden by re-filtering, which moves the
    // position.
    if (changed && m_filtering && !m_filterExpression.matches(m_store, row))
        applyFilter();
    // The afterPost handler runs even when nothing changed.
    if (m_afterPost)
        m_afterPost(*this);
}

void DataSet::cancel()
{
    // Cancelling outside edit mode does nothing; rowsChanged redraws the row from the store
    // instead of the buffer.
    if (m_state != State::Edit)
        return;
    m_editBuffer.clear();
    m_state = State::Browse;
    Q_EMIT rowsChanged(m_position, m_position);
    Q_EMIT stateChanged();
}

bool DataSet::revertRecord()
{
    // An open edit counts as the record's change and is cancelled first, without touching the
    // logged original.
    if (m_state == State::Edit) {
        cancel();
        return true;
    }
    if (m_position < 0)
        return false;
    const int row = storeRow(m_position);
    const auto change = m_changes.find(row);
    if (change == m_changes.end())
        return false;
    // Every column is restored from the logged original, and the row leaves the log.
    for (int c = 0; c < m_store.columnCount(); ++c)
        m_store.setValue(row, c, change->second.original[std::size_t(c)]);
    m_changes.erase(change);
    storeChanged();
    Q_EMIT rowsChanged(m_position, m_position);
    Q_EMIT pendingChanged();
    if (m_filtering && !m_filterExpression.matches(m_store, row))
        applyFilter();
    return true;
}

std::optional<session::ColumnInfo> DataSet::savedColumn(int) const
{
    // A plain dataset has no saved column, so checkSavable accepts any value.
    return std::nullopt;
}

void DataSet::checkSavable(int column, const QVariant& value) const
{
    const Field& f = field(column);
    if (value.isNull() || !f.isNumeric())
        return;
    const std::optional<session::ColumnInfo> saved = savedColumn(column);
    // Without a positive precision there is no limit to check.
    if (!saved || saved->precision <= 0)
        return;
    const int scale = qMax(0, saved->scale);
    const int integerDigits = saved->precision - scale;
    // The server rounds to the scale first: 99.999 for two decimals is 100.00, three whole digits.
    const double rounded = std::round(std::abs(value.toDouble()) * std::pow(10.0, scale));
    // Example: precision 5, scale 2 allows values below 10^5 hundredths: 999.99 rounds to 99999
    // and passes, while 1000 gives 100000 and throws.
    if (rounded < std::pow(10.0, saved->precision))
        return;
    // integerDigits is 0 or less when scale is at least precision, e.g. precision 2 and scale 2,
    // which stores only values below 1.
    throw DataError(integerDigits > 0
                        ? QStringLiteral("O valor digitado não cabe no campo %1, que guarda números de até %2 dígitos antes da vírgula.")
                              .arg(f.name())
                              .arg(integerDigits)
                        : QStringLiteral("O valor digitado não cabe no campo %1, que guarda apenas números menores que 1.")
                              .arg(f.name()));
}

bool DataSet::isPendingValue(int row, int column) const
{
    // row is a view position, mapped to its store row; the value is pending only when this column
    // differs from the logged original.
    const auto change = m_changes.find(storeRow(row));
    return change != m_changes.end() && change->second.original[std::size_t(column)] != m_store.value(change->first, column);
}

QVariant DataSet::value(int row, int column) const
{
    // The row being edited shows the buffer, so views see values that are not yet posted.
    if (m_state == State::Edit && row == m_position)
        return m_editBuffer[std::size_t(column)];
    return m_store.value(storeRow(row), column);
}

QVariant DataSet::currentValue(int column) const
{
    if (m_position < 0)
        return {};
    return value(m_position, column);
}

void DataSet::setCurrentValue(int column, const QVariant& value)
{
    checkActive();
    if (!canModify())
        throw DataError(QStringLiteral("%1: não é possível modificar um conjunto de dados somente leitura.").arg(objectName()));
    if (m_state != State::Edit)
        throw DataError(QStringLiteral("%1: o conjunto de dados não está em modo de edição.").arg(objectName()));
    // The value is converted by the field before being buffered; the store changes only at post.
    m_editBuffer[std::size_t(column)] = field(column).convert(value);
    Q_EMIT rowsChanged(m_position, m_position);
}

} // namespace custos::data
