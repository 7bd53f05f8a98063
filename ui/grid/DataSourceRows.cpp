/*
 * Adapts a data source and its dataset to the grid's RowSource interface. The data source's
 * signals are forwarded as row signals. Every query goes through dataSet(), which yields null when
 * the source is gone or its dataset is inactive; counts then read as zero. An edit checks the
 * value, opens edit mode through the data source, then sets the field; post and cancel act only
 * while editing.
 */
#include "ui/grid/DataSourceRows.h"

#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DataSource.h"

namespace custos::grid {

using custos::data::DataSet;

DataSourceRows::DataSourceRows(custos::data::DataSource* dataSource, QObject* parent)
    : RowSource(parent), m_dataSource(dataSource)
{
    using custos::data::DataSource;
    // A reset or a new dataset both invalidate every row.
    connect(dataSource, &DataSource::reset, this, &RowSource::rowsReset);
    connect(dataSource, &DataSource::dataSetChanged, this, &RowSource::rowsReset);
    connect(dataSource, &DataSource::rowsChanged, this, [this](int first, int last) {
        for (int r = first; r <= last; ++r)
            Q_EMIT rowChanged(r);
    });
    // A state change redraws only the current row, if there is one.
    connect(dataSource, &DataSource::stateChanged, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT rowChanged(currentRow());
    });
    connect(dataSource, &DataSource::pendingChanged, this, &RowSource::pendingChanged);
    // Scrolling moves the record, so the grid is told the current row again.
    connect(dataSource, &DataSource::scrolled, this, [this] { Q_EMIT currentRowChanged(currentRow()); });
}

DataSet* DataSourceRows::dataSet() const
{
    DataSet* d = m_dataSource ? m_dataSource->dataSet() : nullptr;
    return d && d->isActive() ? d : nullptr;
}

int DataSourceRows::rowCount() const
{
    return dataSet() ? dataSet()->recordCount() : 0;
}

int DataSourceRows::fieldCount() const
{
    return dataSet() ? dataSet()->fieldCount() : 0;
}

QString DataSourceRows::fieldName(int field) const
{
    // Needs an active dataset, as do the other per-field and per-row reads below that make no
    // check.
    return dataSet()->field(field).name();
}

// The dataset's own index of names, in place of a scan over every field.
int DataSourceRows::fieldIndex(const QString& name) const
{
    const custos::data::Field* field = dataSet() ? dataSet()->findField(name) : nullptr;
    return field ? field->index() : -1;
}

FieldKind DataSourceRows::fieldKind(int field) const
{
    using K = custos::session::FieldKind;
    // Example: an Int16 field is edited as an Integer and a Timestamp as a DateTime; Other and any
    // unmatched kind fall to Other.
    switch (dataSet()->field(field).kind()) {
    case K::Float: return FieldKind::Number;
    case K::Int8:
    case K::Int16:
    case K::Int32: return FieldKind::Integer;
    case K::Text: return FieldKind::Text;
    case K::Timestamp: return FieldKind::DateTime;
    case K::Other: break;
    }
    return FieldKind::Other;
}

int DataSourceRows::textWidth(int field) const
{
    return fieldKind(field) == FieldKind::Text ? dataSet()->field(field).width() : 0;
}

QString DataSourceRows::displayPattern(int field) const
{
    return dataSet()->field(field).displayFormat().pattern();
}

int DataSourceRows::editDecimals(int field) const
{
    const custos::data::Field& f = dataSet()->field(field);
    if (fieldKind(field) != FieldKind::Number)
        return RowSource::editDecimals(field);
    // A general edit format defers to the display pattern, so the editor gets the decimals the
    // grid shows.
    const QString& pattern = f.editFormat().isGeneral() ? f.displayFormat().pattern() : f.editFormat().pattern();
    return patternDecimals(pattern, RowSource::editDecimals(field));
}

QVariant DataSourceRows::value(int row, int field) const
{
    return dataSet()->value(row, field);
}

QString DataSourceRows::displayText(int row, int field) const
{
    return dataSet()->displayText(row, field);
}

QString DataSourceRows::editText(int row, int field) const
{
    return dataSet()->editText(row, field);
}

bool DataSourceRows::isReadOnly() const
{
    return !dataSet() || !dataSet()->canModify();
}

bool DataSourceRows::isPendingValue(int row, int field) const
{
    return dataSet() && dataSet()->isPendingValue(row, field);
}

int DataSourceRows::currentRow() const
{
    // The dataset counts records from 1: record 1 is row 0, and no dataset gives -1.
    return dataSet() ? dataSet()->recNo() - 1 : -1;
}

void DataSourceRows::setCurrentRow(int row)
{
    // Moving to the row that is already current is skipped.
    if (dataSet() && row != currentRow())
        dataSet()->setRecNo(row + 1);
}

bool DataSourceRows::isEditing() const
{
    return dataSet() && dataSet()->state() == DataSet::State::Edit;
}

bool DataSourceRows::revertRow()
{
    return dataSet() && dataSet()->revertRecord();
}

void DataSourceRows::setFieldValue(int field, const QVariant& value)
{
    if (!dataSet())
        throw custos::data::DataError(QStringLiteral("O registro não está em edição."));
    // What the table cannot hold is refused here, before the row is touched or anything is sent.
    dataSet()->checkSavable(field, dataSet()->field(field).convert(value));
    // edit returning false means the data source could not enter edit mode, which is reported with
    // the same error as a missing dataset.
    if (!m_dataSource->edit())
        throw custos::data::DataError(QStringLiteral("O registro não está em edição."));
    dataSet()->setCurrentValue(field, value);
}

void DataSourceRows::post()
{
    // Nothing happens outside edit mode.
    if (isEditing())
        dataSet()->post();
}

void DataSourceRows::cancel()
{
    if (isEditing())
        dataSet()->cancel();
}

} // namespace custos::grid
