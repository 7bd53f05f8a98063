/*
 * Reads, writes, copies, deletes and audits the parameter sets of one unit through the connection.
 * Statements come from set_statements and columns from the catalogue. load gathers a set's columns
 * and every child table's rows into a ParameterSet. save compares such an original with an edited
 * copy and sends only the differences, in one transaction. startNextPeriod closes the open set and
 * copies it, with its child rows, under a new key. remove deletes a set and its children only when
 * no day used its period. history turns audit rows of JSON into readable lines and shows lookup
 * ids by name.
 */
#include "parameters/ParameterSetMaintenance.h"

#include "session/DBXConnection.h"
#include "server/OperationError.h"
#include "parameters/ParameterSetStatements.h"
#include "parameters/ParameterValueText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace custos::parameters {

namespace st = set_statements;
using session::BindType;
using session::DBXConnection;
using session::Params;
using session::Result;

namespace {

// Catalogue column names are plain ASCII, so Latin-1 reads them exactly.
QString nameOf(const Column& c) { return QString::fromLatin1(c.name); }

// A null value or an empty string counts as empty. Text columns, non-numeric codes and state
// lookups bind as text, and an empty value becomes a null QString. Dates bind as a day or as a
// null typed as a date. Everything else binds as a number, with a numeric code's text parsed
// first, so code "2" binds 2.0.
void bind(Params& params, const Column& c, const QVariant& value)
{
    const QString name = nameOf(c);
    const bool empty = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    const bool text = c.kind == ValueKind::Text || (c.kind == ValueKind::Code && !c.numericCode) ||
                      (c.kind == ValueKind::Lookup && c.lookup == Lookup::State);
    if (text)
        params.setText(name, empty ? QString() : value.toString());
    else if (c.kind == ValueKind::Date)
        empty ? params.setNull(name, BindType::Date) : params.setDate(name, value.toDate());
    else if (empty)
        params.setNull(name, BindType::Number);
    else
        params.setNumber(name, c.kind == ValueKind::Code ? value.toString().toDouble() : value.toDouble());
}

// Converts a value read from the database into the form that the grids compare and that bind
// accepts. Null stays null, and a date keeps its day and drops the time. A numeric code becomes
// whole-number text, so a read 1.0 gives "1" and matches the code list. A state lookup stays text,
// and every other lookup and numeric kind becomes a double.
QVariant valueOf(const Column& c, const QVariant& read)
{
    if (read.isNull())
        return {};
    switch (c.kind) {
    case ValueKind::Date:
        return read.toDateTime().date();
    case ValueKind::Text:
        return read.toString();
    case ValueKind::Code:
        return c.numericCode ? QString::number(std::llround(read.toDouble())) : read.toString();
    case ValueKind::Lookup:
        if (c.lookup == Lookup::State)
            return read.toString();
        return read.toDouble();
    case ValueKind::Number:
    case ValueKind::Percent:
    case ValueKind::Integer:
        break;
    }
    return read.toDouble();
}

QVariant cell(const Result& r, int row, const char* name) { return r.value(row, r.indexOf(QString::fromLatin1(name))); }

// A null value gives an invalid QDate, which callers test to tell an open period from a closed
// one.
QDate dayOf(const QVariant& v) { return v.isNull() ? QDate() : v.toDateTime().date(); }

// The period's columns, as the history names them.
const Column kStart{"DATA_INICIAL", QStringLiteral("Início"), ValueKind::Date};
// kStart and kEnd are added to the set's columns only for the history, since the period is not
// among setColumns.
const Column kEnd{"DATA_FINAL", QStringLiteral("Fim"), ValueKind::Date};

// A value of the audit's JSON as read from the table.
QVariant fromJson(const Column& c, const QJsonValue& json)
{
    // A missing key and a JSON null both give an empty value. A date keeps only its first ten
    // characters as an ISO day, so a timestamp with a time part still compares by day. Numbers and
    // strings go through valueOf, so they compare equal to what load would have produced.
    if (json.isNull() || json.isUndefined())
        return {};
    if (c.kind == ValueKind::Date)
        return QDate::fromString(json.toString().left(10), Qt::ISODate);
    if (json.isDouble())
        return valueOf(c, json.toDouble());
    return valueOf(c, json.toString());
}

} // namespace

ParameterSetMaintenance::ParameterSetMaintenance(DBXConnection& connection, double unit)
    : m_connection(connection), m_unit(unit)
{
}

std::vector<SetSummary> ParameterSetMaintenance::sets() const
{
    const Result r = m_connection.query(st::setsOfUnit, Params().setNumber(QStringLiteral("ID_UNIDADE"), m_unit));
    std::vector<SetSummary> all;
    for (int row = 0; row < r.rowCount(); ++row)
        all.push_back({cell(r, row, "ID_BASE_CUSTO").toDouble(), dayOf(cell(r, row, "DATA_INICIAL")),
                       dayOf(cell(r, row, "DATA_FINAL")), cell(r, row, "PERIODO").toString(),
                       cell(r, row, "USUARIO").toString(), cell(r, row, "MOMENTO").toDateTime()});
    return all;
}

ParameterSet ParameterSetMaintenance::load(double id) const
{
    const Params key = Params().setNumber(QStringLiteral("ID_BASE_CUSTO"), id);
    const Result r = m_connection.query(st::setFields, key);
    if (r.rowCount() == 0)
        throw server::OperationError(QStringLiteral("O conjunto de parâmetros %1 não existe mais.").arg(id, 0, 'f', 0));
    ParameterSet set;
    set.id = id;
    set.unit = cell(r, 0, "ID_UNIDADE").toDouble();
    set.start = dayOf(cell(r, 0, "DATA_INICIAL"));
    set.end = dayOf(cell(r, 0, "DATA_FINAL"));
    for (const Column* c : setColumns())
        set.fields[nameOf(*c)] = valueOf(*c, r.value(0, r.indexOf(nameOf(*c))));
    for (ChildKind kind : kAllChildKinds) {
        const ChildTable& table = childTable(kind);
        const Result rows = m_connection.query(st::child(kind).rows, key);
        for (int row = 0; row < rows.rowCount(); ++row) {
            // Column 0 of a child row is its key, and the catalogue's columns follow from index 1
            // in catalogue order, so the child statement must select them in that order.
            ChildRow child{rows.value(row, 0), {}};
            for (std::size_t i = 0; i < table.columns.size(); ++i)
                child.values.push_back(valueOf(table.columns[i], rows.value(row, int(i) + 1)));
            set.rows(kind).push_back(std::move(child));
        }
    }
    return set;
}

void ParameterSetMaintenance::save(const ParameterSet& original, const ParameterSet& edited)
{
    const Params key = Params().setNumber(QStringLiteral("ID_BASE_CUSTO"), edited.id);
    // Every statement of the save runs inside this transaction; commit is reached only after all
    // of them have run.
    DBXConnection::Transaction transaction(m_connection, DBXConnection::FailureScope::Transaction);
    // The set's own row is updated only when some field differs, and then every edited column is
    // bound, not just the changed ones.
    if (original.fields != edited.fields) {
        Params params = key;
        for (const Column* c : setColumns())
            bind(params, *c, edited.fields.at(nameOf(*c)));
        m_connection.execute(st::updateSet, params);
    }
    for (ChildKind kind : kAllChildKinds) {
        const ChildTable& table = childTable(kind);
        const st::ChildStatements& statements = st::child(kind);
        // Original rows are indexed by key, and edited rows that still have a key are the kept
        // ones. An edited row with a null key is new.
        std::map<double, const ChildRow*> before;
        for (const ChildRow& row : original.rows(kind))
            before[row.key.toDouble()] = &row;
        std::map<double, const ChildRow*> kept;
        for (const ChildRow& row : edited.rows(kind))
            if (!row.key.isNull())
                kept[row.key.toDouble()] = &row;
        const auto withValues = [&](const ChildRow& row) {
            Params params = key;
            for (std::size_t i = 0; i < table.columns.size(); ++i)
                bind(params, table.columns[i], row.values[i]);
            return params;
        };
        // Deletes run first, for original keys missing from the edit. Updates follow, for kept
        // rows that compare unequal to their original. Inserts come last, for rows without a key.
        // A kept key that is absent from the original gets no statement.
        for (const auto& [id, row] : before)
            if (!kept.contains(id))
                m_connection.execute(statements.remove, Params(key).setNumber(QString::fromLatin1(table.key), id));
        for (const auto& [id, row] : kept)
            if (before.contains(id) && *before.at(id) != *row)
                m_connection.execute(statements.update, withValues(*row).setNumber(QString::fromLatin1(table.key), id));
        // An insert binds only ID_BASE_CUSTO and the row's values, without a key column.
        for (const ChildRow& row : edited.rows(kind))
            if (row.key.isNull())
                m_connection.execute(statements.insert, withValues(row));
    }
    transaction.commit();
}

double ParameterSetMaintenance::startNextPeriod(const ParameterSet& open, const QDate& day)
{
    const QLocale locale;
    // Only the open set, the one with no end day, can start the next period.
    if (open.end.isValid())
        throw server::OperationError(QStringLiteral("Somente o conjunto em aberto tem o período encerrado: o conjunto %1 termina em %2.")
                                         .arg(open.id, 0, 'f', 0)
                                         .arg(locale.toString(open.end, QLocale::ShortFormat)));
    // The new period must start strictly after the open one: a day equal to the start is refused,
    // and the next day is accepted.
    if (!day.isValid() || day <= open.start)
        throw server::OperationError(QStringLiteral("O novo período deve começar depois de %1, o início do conjunto %2.")
                                         .arg(locale.toString(open.start, QLocale::ShortFormat))
                                         .arg(open.id, 0, 'f', 0));
    const Params key = Params().setNumber(QStringLiteral("ID_BASE_CUSTO"), open.id);
    DBXConnection::Transaction transaction(m_connection, DBXConnection::FailureScope::Transaction);
    // The old set ends the day before the new one starts, so the two periods meet without
    // overlapping.
    m_connection.execute(st::endSet, Params(key).setDate(QStringLiteral("DATA_FINAL"), day.addDays(-1)));
    // The new key is fetched inside the same transaction as the copy that uses it.
    const double next = m_connection.query(st::nextSetKey).value(0, 0).toDouble();
    const Params copy = Params(key).setNumber(QStringLiteral("NOVO"), next);
    // PERIODO becomes the new start's month and year, two digits for the month and four for the
    // year, separated by a slash.
    m_connection.execute(st::copySet, Params(copy)
                                          .setDate(QStringLiteral("DATA_INICIAL"), day)
                                          .setText(QStringLiteral("PERIODO"), day.toString(QStringLiteral("MM/yyyy"))));
    // Each child copy receives both the old key (ID_BASE_CUSTO) and the new one (NOVO) from copy.
    for (ChildKind kind : kAllChildKinds)
        m_connection.execute(st::child(kind).copy, copy);
    transaction.commit();
    return next;
}

void ParameterSetMaintenance::remove(const ParameterSet& set)
{
    Params period = Params().setNumber(QStringLiteral("ID_UNIDADE"), set.unit).setDate(QStringLiteral("DATA_INICIAL"), set.start);
    // An open set binds a date-typed null end, so the days-used query can still match its period.
    set.end.isValid() ? period.setDate(QStringLiteral("DATA_FINAL"), set.end) : period.setNull(QStringLiteral("DATA_FINAL"), BindType::Date);
    const Result days = m_connection.query(st::daysOfPeriod, period);
    // Any day that used the period blocks the deletion. The message gives the number of days and
    // the first of them.
    if (cell(days, 0, "DIAS").toDouble() > 0)
        throw server::OperationError(QStringLiteral("O conjunto de parâmetros %1 foi usado por %2 dia(s), o primeiro em %3,"
                                                    " e não pode ser excluído.")
                                         .arg(set.id, 0, 'f', 0)
                                         .arg(cell(days, 0, "DIAS").toInt())
                                         .arg(QLocale().toString(dayOf(cell(days, 0, "PRIMEIRO")), QLocale::ShortFormat)));
    const Params key = Params().setNumber(QStringLiteral("ID_BASE_CUSTO"), set.id);
    DBXConnection::Transaction transaction(m_connection, DBXConnection::FailureScope::Transaction);
    // Child rows are deleted before the set row they refer to.
    for (ChildKind kind : kAllChildKinds)
        m_connection.execute(st::child(kind).removeAll, key);
    m_connection.execute(st::deleteSet, key);
    transaction.commit();
}

std::vector<HistoryEntry> ParameterSetMaintenance::history(double id) const
{
    const Result r = m_connection.query(st::setHistory, Params().setNumber(QStringLiteral("ID_BASE_CUSTO"), id));
    std::map<Lookup, std::vector<NameItem>> names;
    std::vector<HistoryEntry> entries;
    for (int row = 0; row < r.rowCount(); ++row) {
        const QString tableName = cell(r, row, "TABELA").toString();
        // By default the row belongs to the set itself, with the period's two dates and every
        // edited column. A TABELA equal to a child table's name replaces these with that table's
        // title and columns.
        QString title = QStringLiteral("Conjunto");
        std::vector<const Column*> columns{&kStart, &kEnd};
        for (const Column* c : setColumns())
            columns.push_back(c);
        for (ChildKind kind : kAllChildKinds) {
            if (tableName == QLatin1String(childTable(kind).table)) {
                title = childTable(kind).title;
                columns.clear();
                for (const Column& c : childTable(kind).columns)
                    columns.push_back(&c);
            }
        }
        const QString operation = cell(r, row, "OPERACAO").toString();
        // JSON that does not parse gives an empty object, so every value of that side reads as
        // empty.
        const QJsonObject before = QJsonDocument::fromJson(cell(r, row, "VALORES_ANTIGOS").toString().toUtf8()).object();
        const QJsonObject after = QJsonDocument::fromJson(cell(r, row, "VALORES_NOVOS").toString().toUtf8()).object();
        HistoryEntry entry{cell(r, row, "MOMENTO").toDateTime(), cell(r, row, "USUARIO").toString(), title,
                           operation == QLatin1String("I")   ? QStringLiteral("Inclusão")
                           : operation == QLatin1String("E") ? QStringLiteral("Exclusão")
                                                             : QStringLiteral("Alteração"),
                           {}};
        for (const Column* c : columns) {
            // The audit's JSON keys are the lowercase column names.
            const QString json = nameOf(*c).toLower();
            const QVariant old = fromJson(*c, before.value(json)), now = fromJson(*c, after.value(json));
            // Unchanged columns are skipped, so an insert lists only the columns that got a value
            // and a deletion lists only those that had one.
            if (old == now)
                continue;
            // Names are fetched once per lookup for the whole call, then reused for every later
            // row.
            if (c->kind == ValueKind::Lookup && !names.contains(c->lookup))
                names[c->lookup] = this->names(c->lookup);
            const std::vector<NameItem>& known = c->kind == ValueKind::Lookup ? names[c->lookup] : std::vector<NameItem>{};
            const QString oldText = displayText(*c, old, known), newText = displayText(*c, now, known);
            // Only "A" shows old → new. "E" shows the old value, and any other code shows the new
            // one.
            entry.changes << (operation == QLatin1String("A") ? QStringLiteral("%1: %2 → %3").arg(c->label, oldText, newText)
                                                              : QStringLiteral("%1: %2").arg(c->label, operation == QLatin1String("E") ? oldText : newText));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<NameItem> ParameterSetMaintenance::names(Lookup lookup) const
{
    // Market, product, family, group and line names come from a query. State names come from the
    // catalogue, with the code used as both id and code, and None gives no names.
    const session::Statement* statement = nullptr;
    switch (lookup) {
    case Lookup::Market:
        statement = &st::marketNames;
        break;
    case Lookup::Product:
        statement = &st::productNames;
        break;
    case Lookup::Family:
        statement = &st::familyNames;
        break;
    case Lookup::Group:
        statement = &st::groupNames;
        break;
    case Lookup::Line:
        statement = &st::lineNames;
        break;
    case Lookup::State: {
        std::vector<NameItem> states;
        for (const CodeMeaning& s : brazilianStates())
            states.push_back({s.code, s.meaning, s.code});
        return states;
    }
    case Lookup::None:
        return {};
    }
    const Result r = m_connection.query(*statement);
    // Column 0 is the id and column 1 the name; a CODIGO column, when the statement has one, adds
    // the code, and without it the code stays empty.
    const int code = r.indexOf(QStringLiteral("CODIGO"));
    std::vector<NameItem> items;
    for (int row = 0; row < r.rowCount(); ++row)
        items.push_back({r.value(row, 0).toDouble(), r.value(row, 1).toString(), code < 0 ? QString() : r.value(row, code).toString()});
    return items;
}

} // namespace custos::parameters
