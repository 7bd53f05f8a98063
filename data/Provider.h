#pragma once
// A provider (prefix DSP_): delivers its query's rows to a client dataset and resolves the
// client dataset's changed rows back to one table, named by the provider.
//
// The flags of the query's fields say which columns a save writes (Writable) and which find
// the row (Identifying); a field with no flags of its own takes the default flags, both unless
// the provider says otherwise. A changed row becomes one UPDATE of the table that sets the
// changed writable columns and finds the row by the identifying columns compared with their
// values as read (IS NULL for a NULL). Every statement commits on its own; a row the statement
// does not find, or finds more than once, is refused and nothing of it is written.

#include "session/Binds.h"
#include "session/Result.h"

#include <QFlags>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace custos::data {

class DataSet;
class Query;

enum class ProviderFlag { Identifying = 0x1, Writable = 0x2 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

class Provider : public QObject
{
    Q_OBJECT
public:
    explicit Provider(Query* query = nullptr, const QString& tableName = QString(), QObject* parent = nullptr);

    void setQuery(Query* query) { m_query = query; }
    Query* query() const { return m_query; }

    // "SCHEMA.TABLE"; raises DataError for anything that is not a table name.
    void setTableName(const QString& tableName);
    const QString& tableName() const { return m_tableName; }

    void setFieldFlags(const QString& fieldName, ProviderFlags flags);
    void setDefaultFlags(ProviderFlags flags) { m_defaultFlags = flags; }
    ProviderFlags flags(const QString& fieldName) const;

    struct Statement
    {
        QString text;
        session::Params params;
    };
    // The UPDATE for one row of dataSet whose values were original and are now current (one
    // value per field); nullopt when no writable column changed. Raises DataError when the
    // provider has no table, no field identifies the row, or a column name cannot be written.
    std::optional<Statement> updateFor(const DataSet& dataSet, const std::vector<QVariant>& original,
                                       const std::vector<QVariant>& current) const;
    // The same UPDATE written so that it changes nothing unless its conditions find exactly one
    // row, with the query counting the rows they find: for a save sent together with other
    // statements, where nothing can be undone once the count of rows changed is known.
    struct SingleRowUpdate
    {
        Statement count;
        Statement update;
    };
    std::optional<SingleRowUpdate> singleRowUpdateFor(const DataSet& dataSet, const std::vector<QVariant>& original,
                                                      const std::vector<QVariant>& current) const;
    // Why a save whose conditions found a number of rows other than one wrote nothing.
    QString notFoundOnce(long long found) const;
    // Sends that UPDATE through the query's connection. Raises the database's error, or
    // DataError when the row is not found exactly once.
    void applyUpdate(const DataSet& dataSet, const std::vector<QVariant>& original,
                     const std::vector<QVariant>& current) const;

    // The column of the table a save writes the field to, with its type, precision and scale as
    // the server declares them (asked once per column, with a query that reads no row); nullopt
    // when a save does not write the field. Raises the database's error.
    std::optional<session::ColumnInfo> savedColumn(const QString& fieldName) const;
    // The query that asks the types of the columns a save writes, sent with the rows so that
    // the first value typed is checked without a round trip of its own: for a provider that
    // names the columns it writes (not one whose every field is written, which may not all be
    // columns), while any of them is not known; nullopt otherwise. noteSavedColumns keeps what
    // it read.
    std::optional<Statement> savedColumnsStatement() const;
    void noteSavedColumns(const session::Result& columns) const;

private:
    struct Parts
    {
        QString assignments;
        QString conditions;
        session::Params params;
    };
    // "SELECT columns FROM table WHERE 1 = 0": their types, no row.
    QString columnsQuery(const QStringList& columns) const;
    std::optional<Parts> partsFor(const DataSet& dataSet, const std::vector<QVariant>& original,
                                  const std::vector<QVariant>& current) const;

    Query* m_query;
    QString m_tableName;
    mutable QHash<QString, session::ColumnInfo> m_savedColumns; // upper-case field names
    QHash<QString, ProviderFlags> m_flags; // upper-case field names
    ProviderFlags m_defaultFlags = ProviderFlag::Identifying | ProviderFlag::Writable;
};

} // namespace custos::data
