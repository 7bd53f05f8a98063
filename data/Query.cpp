/*
 * Runs the statement text with its stored parameters merged with per-call overrides, either
 * returning the rows directly through execute or opening the query as a dataset; both paths go
 * through statementWith, which raises DataError when no connection is set.
 */
#include "data/Query.h"

#include "session/DBXConnection.h"
#include "data/DataError.h"

namespace custos::data {

Query::Query(session::DBXConnection* connection, QObject* parent)
    : DataSet(parent)
    , m_connection(connection)
{
}

session::Result Query::execute(const session::Params& overrides) const
{
    const Fetch fetch = statementWith(overrides);
    return fetch.connection->query(fetch.text, fetch.params);
}

DataSet::Fetch Query::statementWith(const session::Params& overrides) const
{
    if (!m_connection)
        throw DataError(QStringLiteral("%1: consulta sem conexão.").arg(objectName()));
    // The merge works on a copy, so overrides leave the stored parameters untouched.
    session::Params merged = m_params;
    for (const session::BindValue& value : overrides.values())
        merged.set(value.name, value.type, value.value);
    return {m_connection, text(), std::move(merged), nullptr};
}

void Query::open()
{
    openWith([this] { return execute(); });
}

} // namespace custos::data
