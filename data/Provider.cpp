/*
 * Builds and runs the UPDATE statements that write a dataset's changed row back to the provider's
 * table, and caches the server's description of the columns a save writes. partsFor does the
 * shared work: it walks the dataset's fields with their original and current values and yields the
 * SET list, the WHERE list and their binds, which updateFor, singleRowUpdateFor and applyUpdate
 * wrap in statement text. Field flags are looked up by upper-cased name and fall back to the
 * default flags. Column types reach m_savedColumns either one at a time through savedColumn, or in
 * a batch when the caller sends savedColumnsStatement and hands its result to noteSavedColumns.
 */
#include "data/Provider.h"

#include "session/DBXConnection.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/Query.h"

namespace custos::data {

namespace {

// An Oracle name written without quotes: a letter, then letters, digits, "_", "$" or "#".
bool isPlainName(QStringView name)
{
    // Empty names are rejected, as are names longer than 128 characters; an empty part such as
    // either side of "X." or ".X" fails here.
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'_' || c == u'$' || c == u'#';
        // Only an ASCII letter may start a name; from the second character on, digits, "_", "$"
        // and "#" are accepted too, so "A1_B" passes while "1A" and "_A" fail.
        if (!(letter || (i > 0 && other)))
            return false;
    }
    return true;
}

session::BindType bindTypeOf(FieldKind kind)
{
    // Chosen by storage kind, so Int8, Int16 and Int32 fields all bind as Integer, and Text, Other
    // or any kind not listed bind as Text.
    switch (storageKindOf(kind)) {
    case StorageKind::Float:
        return session::BindType::Number;
    case StorageKind::Integer:
        return session::BindType::Integer;
    case StorageKind::Timestamp:
        return session::BindType::DateTime;
    case StorageKind::Text:
        break;
    }
    return session::BindType::Text;
}

QVariant bindValueOf(FieldKind kind, const QVariant& value)
{
    // Integer-stored values are rebound as 64-bit integers through toInt; nulls and values of
    // every other kind pass through unchanged.
    if (value.isNull() || storageKindOf(kind) != StorageKind::Integer)
        return value;
    return QVariant(qint64(value.toInt()));
}

} // namespace

Provider::Provider(Query* query, const QString& tableName, QObject* parent)
    : QObject(parent)
    , m_query(query)
{
    // An empty name leaves the provider without a table, which partsFor and the column queries
    // treat as nothing to write; any other name goes through setTableName's checks.
    if (!tableName.isEmpty())
        setTableName(tableName);
}

void Provider::setTableName(const QString& tableName)
{
    // At most one dot is allowed and every part must be a plain name: "SCHEMA.TABLE" passes, while
    // "A.B.C" and "TABLE." raise DataError and keep the previous name.
    const auto parts = QStringView(tableName).split(u'.');
    bool valid = parts.size() <= 2;
    for (const QStringView part : parts)
        valid = valid && isPlainName(part);
    if (!valid)
        throw DataError(QStringLiteral("%1: nome de tabela inválido \"%2\".").arg(objectName(), tableName));
    m_tableName = tableName;
}

void Provider::setFieldFlags(const QString& fieldName, ProviderFlags flags)
{
    // Keys are upper-cased so that flags() matches whatever case the field name is given in; a
    // second call for the same field replaces its flags.
    m_flags.insert(fieldName.toUpper(), flags);
}

ProviderFlags Provider::flags(const QString& fieldName) const
{
    return m_flags.value(fieldName.toUpper(), m_defaultFlags);
}

std::optional<Provider::Parts> Provider::partsFor(const DataSet& dataSet, const std::vector<QVariant>& original,
                                                  const std::vector<QVariant>& current) const
{
    // Checked before any field is looked at, so even a row with no changes raises when there is no
    // table.
    if (m_tableName.isEmpty())
        throw DataError(QStringLiteral("%1: o provedor não tem tabela para gravar.").arg(objectName()));
    Parts parts;
    QStringList assignments;
    QStringList conditions;
    for (int c = 0; c < dataSet.fieldCount(); ++c) {
        const Field& field = dataSet.field(c);
        const ProviderFlags fieldFlags = flags(field.name());
        // original and current are indexed by field position, so each must hold at least
        // fieldCount() values.
        const bool changed = original[std::size_t(c)] != current[std::size_t(c)];
        const bool writes = changed && fieldFlags.testFlag(ProviderFlag::Writable);
        const bool identifies = fieldFlags.testFlag(ProviderFlag::Identifying);
        // Fields that are neither written nor identifying are skipped before the name check, so an
        // unwritable name only raises when the column would appear in the statement.
        if (!writes && !identifies)
            continue;
        if (!isPlainName(field.name()))
            throw DataError(QStringLiteral("%1: o campo \"%2\" não pode ser gravado em %3.")
                                .arg(objectName(), field.name(), m_tableName));
        const session::BindType type = bindTypeOf(field.kind());
        if (writes) {
            // Bind names count the assignments so far: the first written column binds as :S1, the
            // second as :S2.
            const QString bind = QStringLiteral("S%1").arg(assignments.size() + 1);
            assignments << field.name() + QStringLiteral(" = :") + bind;
            parts.params.set(bind, type, bindValueOf(field.kind(), current[std::size_t(c)]));
        }
        if (identifies) {
            const QVariant& asRead = original[std::size_t(c)];
            if (asRead.isNull()) {
                conditions << field.name() + QStringLiteral(" IS NULL");
            } else {
                // Numbered by the count of conditions, which includes IS NULL ones, so numbers can
                // skip: with ID read as NULL and CODE identifying, the WHERE is "ID IS NULL AND
                // CODE = :K2".
                const QString bind = QStringLiteral("K%1").arg(conditions.size() + 1);
                conditions << field.name() + QStringLiteral(" = :") + bind;
                parts.params.set(bind, type, bindValueOf(field.kind(), asRead));
            }
        }
    }
    // A row with no written change yields nothing, and this is checked before the identifying
    // columns, so such a row never raises for lacking them.
    if (assignments.isEmpty())
        return std::nullopt;
    if (conditions.isEmpty())
        throw DataError(QStringLiteral("%1: nenhum campo identifica o registro a gravar em %2.")
                            .arg(objectName(), m_tableName));
    parts.assignments = assignments.join(QStringLiteral(", "));
    parts.conditions = conditions.join(QStringLiteral(" AND "));
    return parts;
}

std::optional<Provider::Statement> Provider::updateFor(const DataSet& dataSet, const std::vector<QVariant>& original,
                                                       const std::vector<QVariant>& current) const
{
    const std::optional<Parts> parts = partsFor(dataSet, original, current);
    if (!parts)
        return std::nullopt;
    return Statement{QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_tableName, parts->assignments, parts->conditions),
                     parts->params};
}

std::optional<Provider::SingleRowUpdate> Provider::singleRowUpdateFor(const DataSet& dataSet,
                                                                      const std::vector<QVariant>& original,
                                                                      const std::vector<QVariant>& current) const
{
    const std::optional<Parts> parts = partsFor(dataSet, original, current);
    if (!parts)
        return std::nullopt;
    // The count uses the same WHERE and binds as the update, so one Params serves both statements
    // and the subquery embedded in the update.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(m_tableName, parts->conditions);
    // The update repeats the count as a scalar subquery, so the SET applies only when the
    // conditions match exactly one row; with zero or several matches nothing changes, and the
    // count statement shows how many matched.
    return SingleRowUpdate{{count, parts->params},
                           {QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND (%4) = 1")
                                .arg(m_tableName, parts->assignments, parts->conditions, count),
                            parts->params}};
}

QString Provider::notFoundOnce(long long found) const
{
    // Zero matching rows is reported as missing or changed by someone else; any other count names
    // the number of rows and the table.
    if (found == 0)
        return QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
    return QStringLiteral("A gravação alteraria %1 registros de %2; nada foi gravado.").arg(found).arg(m_tableName);
}

QString Provider::columnsQuery(const QStringList& columns) const
{
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_tableName
           + QStringLiteral(" WHERE 1 = 0");
}

std::optional<session::ColumnInfo> Provider::savedColumn(const QString& fieldName) const
{
    // Cheap checks come first, so no query is sent for an unwritable field, a name that cannot be
    // written, or a provider with no connection.
    if (m_tableName.isEmpty() || !flags(fieldName).testFlag(ProviderFlag::Writable) || !isPlainName(fieldName)
        || !m_query || !m_query->connection())
        return std::nullopt;
    const QString key = fieldName.toUpper();
    // Each column is asked for once; later calls, and names filled in by noteSavedColumns, are
    // answered from the cache.
    if (const auto known = m_savedColumns.constFind(key); known != m_savedColumns.cend())
        return *known;
    const session::Result columns = m_query->connection()->query(columnsQuery({key}));
    return *m_savedColumns.insert(key, columns.column(0));
}

std::optional<Provider::Statement> Provider::savedColumnsStatement() const
{
    // When the default flags write every field, the written columns are not known by name, so no
    // batch query is built.
    if (m_tableName.isEmpty() || m_defaultFlags.testFlag(ProviderFlag::Writable))
        return std::nullopt;
    QStringList unknown;
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it) {
        if (it.value().testFlag(ProviderFlag::Writable) && isPlainName(it.key()) && !m_savedColumns.contains(it.key()))
            unknown << it.key();
    }
    if (unknown.isEmpty())
        return std::nullopt;
    // Sorting makes the query text the same for the same set of names, whatever order the hash
    // yields them in.
    unknown.sort();
    return Statement{columnsQuery(unknown), {}};
}

void Provider::noteSavedColumns(const session::Result& columns) const
{
    for (const session::ColumnInfo& column : columns.columns())
        m_savedColumns.insert(column.name.toUpper(), column);
}

void Provider::applyUpdate(const DataSet& dataSet, const std::vector<QVariant>& original,
                           const std::vector<QVariant>& current) const
{
    const std::optional<Statement> statement = updateFor(dataSet, original, current);
    // With no changed writable column nothing is sent, so no connection is needed.
    if (!statement)
        return;
    if (!m_query || !m_query->connection())
        throw DataError(QStringLiteral("%1: provedor sem consulta ligada a uma conexão.").arg(objectName()));
    session::DBXConnection& connection = *m_query->connection();
    // Each row commits on its own, in a transaction of its own unless the caller holds one,
    // so that a row found more than once is rolled back (the transaction is left uncommitted)
    // instead of overwriting several rows. The transaction holds this one statement: a failure
    // ends it whole, with no savepoint around the statement.
    std::optional<session::DBXConnection::Transaction> transaction;
    if (!connection.inTransaction())
        transaction.emplace(connection, session::DBXConnection::FailureScope::Transaction);
    const long long affected = connection.execute(statement->text, statement->params);
    // Under the caller's transaction the rows were changed and the message says so; under a
    // transaction opened here, several rows fall to the next check and are reported through
    // notFoundOnce.
    if (affected > 1 && !transaction)
        throw DataError(QStringLiteral("A gravação alterou %1 registros de %2.").arg(affected).arg(m_tableName));
    if (affected != 1)
        throw DataError(notFoundOnce(affected));
    // Only a transaction opened here is committed; one the caller holds stays open for the caller
    // to end.
    if (transaction)
        transaction->commit();
}

} // namespace custos::data
