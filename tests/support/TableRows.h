#pragma once
// The rows of cost tables as text, for comparing what two runs left in their databases.

#include "tests/support/TestDatabase.h"

#include <QStringList>

namespace custos::test {

// For each table of velko_cst, "table:" and its rows as JSON texts in sorted order joined by
// "|", one line per table; without the columns whose information_schema.columns row meets
// dropped (an SQL condition, such as "column_name = 'data_historico'").
inline QString tableRows(const TestDatabase& db, const QStringList& tables, const QString& dropped)
{
    QString all;
    for (const QString& table : tables)
        all += table + u':' +
               db.scalar(QStringLiteral("select string_agg(r::text, '|' order by r::text) from ("
                                        "select to_jsonb(t) - array(select column_name::text from information_schema.columns"
                                        " where table_schema = 'velko_cst' and table_name = '%1' and (%2)) r"
                                        " from velko_cst.%1 t) x")
                             .arg(table, dropped)) +
               u'\n';
    return all;
}

// For each table of the seven schemas, its name and a digest of the versions of its rows (their
// places and the transactions that wrote them), one line per table: any row inserted, updated
// (even to the values it had) or deleted changes its table's line, whichever session wrote it.
// The session's scratch list (velko.clausula_in_sessao) is left out.
inline QString rowVersions(const TestDatabase& db)
{
    return db.scalar(QStringLiteral(
        "select string_agg(format('%s %s', c.oid::regclass, (xpath('/row/v/text()', query_to_xml(format("
        "'select md5(coalesce(string_agg(ctid::text || '':'' || xmin::text, '','' order by ctid), '''')) v from %s',"
        " c.oid::regclass), false, true, '')))[1]::text), E'\\n' order by c.oid::regclass::text)"
        " from pg_class c join pg_namespace n on n.oid = c.relnamespace"
        " where c.relkind = 'r' and n.nspname like 'velko%' and c.oid <> 'velko.clausula_in_sessao'::regclass"));
}

} // namespace custos::test
