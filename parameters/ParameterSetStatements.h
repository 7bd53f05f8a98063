/*
 * Defines the SQL this maintenance sends and hands each statement to the shared list() under a
 * name. Most of the SQL is written out here, but the set and child-table statements are assembled
 * when they are initialised, from the catalogue's column lists. The build helpers turn a list of
 * columns into a select list, a "C = :C" assignment list or a ":C" values list. bindType gives
 * each column the bind type that matches how ParameterSetMaintenance holds its values.
 * ChildStatements bundles the six statements of one child table, and kChildStatements holds one
 * bundle for each ChildKind.
 */
#pragma once
// The statements of the parameter set maintenance. See Statement.h. The column lists come from
// ParameterSetCatalogue: the statements that name them are built from it by the functions
// below, once per table, and declared as they are sent.

#include "parameters/ParameterSetCatalogue.h"
#include "session/Statement.h"

#include <QStringList>

namespace custos::parameters::set_statements {

using session::BindType;
using session::Statement;

// A function-local static is built on first use, so it exists before any of the inline Statements
// below is handed to it, whatever order they are initialised in.
inline session::StatementList& list()
{
    static session::StatementList all;
    return all;
}

namespace build {

// Column and table names are plain ASCII in the catalogue, so a Latin-1 conversion keeps them as
// they are.
inline QString name(const char* column) { return QString::fromLatin1(column); }
// The catalogue holds columns both by pointer and by value, so names has an overload for each;
// both give the same names in the same order.
inline QStringList names(const std::vector<const Column*>& columns)
{
    QStringList all;
    for (const Column* c : columns)
        all << name(c->name);
    return all;
}
inline QStringList names(const std::vector<Column>& columns)
{
    QStringList all;
    for (const Column& c : columns)
        all << name(c.name);
    return all;
}
// For example, {"FRETE", "PERIODO"} gives "FRETE = :FRETE, PERIODO = :PERIODO": each bind is named
// after its column, so binds() can declare it by that name.
inline QString assignments(const QStringList& columns)
{
    QStringList all;
    for (const QString& c : columns)
        all << c + QStringLiteral(" = :") + c;
    return all.join(QStringLiteral(", "));
}
// {"FRETE", "PERIODO"} gives ":FRETE, :PERIODO", in column order, to line up with the INSERT's
// column list.
inline QString binds(const QStringList& columns)
{
    QStringList all;
    for (const QString& c : columns)
        all << u':' + c;
    return all.join(QStringLiteral(", "));
}
inline QString table(const ChildTable& t) { return QStringLiteral("VELKO_CST.") + name(t.table); }
// The key comes from the table's sequence inside the SQL, so no child key is ever bound when a row
// is inserted or copied.
inline QString nextKey(const ChildTable& t) { return QStringLiteral("VELKO_CST.") + name(t.sequence) + QStringLiteral(".NEXTVAL"); }

// The type each column is bound with (ParameterSetMaintenance binds them so).
inline session::BindType bindType(const Column& c)
{
    // Codes are bound as text unless the column marks them numeric, and the state lookup is text,
    // because a state is held as its text. Every other kind, including the other lookups and
    // numeric codes, is bound as a number.
    if (c.kind == ValueKind::Date)
        return BindType::Date;
    if (c.kind == ValueKind::Text || (c.kind == ValueKind::Code && !c.numericCode) ||
        (c.kind == ValueKind::Lookup && c.lookup == Lookup::State))
        return BindType::Text;
    return BindType::Number;
}
// The binds of the columns, and the numbers named.
inline session::Params binds(const std::vector<const Column*>& columns, std::initializer_list<const char*> numbers)
{
    // Every bind starts out null with its column's type and is set by the caller before it runs;
    // the extra number binds, such as the set or child key, follow the columns.
    session::Params all;
    for (const Column* c : columns)
        all.setNull(name(c->name), bindType(*c));
    for (const char* n : numbers)
        all.setNull(name(n), BindType::Number);
    return all;
}
// The pointers point into the vector passed in, so they stay valid only as long as that vector
// lives.
inline std::vector<const Column*> pointers(const std::vector<Column>& columns)
{
    std::vector<const Column*> all;
    for (const Column& c : columns)
        all.push_back(&c);
    return all;
}

// The first set column gets its "B." from the literal before the join, and the others get it from
// the separator: with columns X and Y the select list ends "B.X, B.Y".
inline QString setFields()
{
    return QStringLiteral("SELECT B.ID_BASE_CUSTO, B.ID_UNIDADE, B.DATA_INICIAL, B.DATA_FINAL, B.") +
           names(setColumns()).join(QStringLiteral(", B.")) +
           QStringLiteral(" FROM VELKO_CST.BASE_CUSTO B WHERE B.ID_BASE_CUSTO = :ID_BASE_CUSTO");
}
// Only the catalogue's set columns are assigned, keyed by ID_BASE_CUSTO; the unit and the two
// dates are left as they are.
inline QString updateSet()
{
    return QStringLiteral("UPDATE VELKO_CST.BASE_CUSTO SET ") + assignments(names(setColumns())) +
           QStringLiteral(" WHERE ID_BASE_CUSTO = :ID_BASE_CUSTO");
}
// The copy of a set as the next one: its columns but the period and its reference month.
inline QString copySet()
{
    // PERIODO is dropped from the copied columns because the new set gets it from :PERIODO. The
    // copy is left open (DATA_FINAL NULL) and starts on :DATA_INICIAL under the key :NOVO.
    QStringList copied = names(setColumns());
    copied.removeAll(QStringLiteral("PERIODO"));
    return QStringLiteral("INSERT INTO VELKO_CST.BASE_CUSTO (ID_BASE_CUSTO, ID_UNIDADE, DATA_INICIAL, DATA_FINAL, PERIODO, ") +
           copied.join(QStringLiteral(", ")) +
           QStringLiteral(") SELECT :NOVO, ID_UNIDADE, :DATA_INICIAL, NULL, :PERIODO, ") + copied.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM VELKO_CST.BASE_CUSTO WHERE ID_BASE_CUSTO = :ID_BASE_CUSTO");
}
// %1, the key, is used twice: it is the first column read and the order the rows come back in.
inline QString childRows(const ChildTable& t)
{
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE ID_BASE_CUSTO = :ID_BASE_CUSTO ORDER BY %1")
        .arg(name(t.key), names(t.columns).join(QStringLiteral(", ")), table(t));
}
inline QString insertChild(const ChildTable& t)
{
    return QStringLiteral("INSERT INTO %1 (%2, ID_BASE_CUSTO, %3) VALUES (%4, :ID_BASE_CUSTO, %5)")
        .arg(table(t), name(t.key), names(t.columns).join(QStringLiteral(", ")), nextKey(t), binds(names(t.columns)));
}
// The row is matched on its key and on its set together, so a key that belongs to another set
// updates nothing.
inline QString updateChild(const ChildTable& t)
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3 AND ID_BASE_CUSTO = :ID_BASE_CUSTO")
        .arg(table(t), assignments(names(t.columns)), name(t.key));
}
inline QString deleteChild(const ChildTable& t)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :%2 AND ID_BASE_CUSTO = :ID_BASE_CUSTO").arg(table(t), name(t.key));
}
inline QString deleteChildren(const ChildTable& t)
{
    return QStringLiteral("DELETE FROM %1 WHERE ID_BASE_CUSTO = :ID_BASE_CUSTO").arg(table(t));
}
// Copies every row of the set :ID_BASE_CUSTO to the set :NOVO, in key order. Each copy gets a
// fresh key from the sequence, and the table's columns are copied unchanged.
inline QString copyChildren(const ChildTable& t)
{
    const QString columns = names(t.columns).join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO %1 (%2, ID_BASE_CUSTO, %3) SELECT %4, :NOVO, %3 FROM %1 WHERE ID_BASE_CUSTO = :ID_BASE_CUSTO"
                          " ORDER BY %2")
        .arg(table(t), name(t.key), columns, nextKey(t));
}

} // namespace build

// The statements of one child table, each listed under its form and the table's name.
struct ChildStatements
{
    // The bind lists follow the SQL. rows, removeAll and delete need only the set key (delete also
    // the child key). insert binds every column plus the set, update also the child key, and copy
    // the old set and :NOVO.
    explicit ChildStatements(ChildKind kind)
        : rows(list(), named("childRows", kind), build::childRows(childTable(kind)), build::binds({}, {"ID_BASE_CUSTO"})),
          insert(list(), named("insertChild", kind), build::insertChild(childTable(kind)),
                 build::binds(build::pointers(childTable(kind).columns), {"ID_BASE_CUSTO"})),
          update(list(), named("updateChild", kind), build::updateChild(childTable(kind)),
                 build::binds(build::pointers(childTable(kind).columns), {"ID_BASE_CUSTO", childTable(kind).key})),
          remove(list(), named("deleteChild", kind), build::deleteChild(childTable(kind)),
                 build::binds({}, {"ID_BASE_CUSTO", childTable(kind).key})),
          removeAll(list(), named("deleteChildren", kind), build::deleteChildren(childTable(kind)),
                    build::binds({}, {"ID_BASE_CUSTO"})),
          copy(list(), named("copyChildren", kind), build::copyChildren(childTable(kind)),
               build::binds({}, {"ID_BASE_CUSTO", "NOVO"}))
    {
    }
    // The members are initialised in this order, and named() relies on that: each name is passed
    // into a member's constructor before the next member asks for its own name.
    Statement rows, insert, update, remove, removeAll, copy;

private:
    // One thread-local buffer is reused for every name, so the pointer it returns holds only until
    // the next call on the same thread. For example, ("insertChild", kind) gives "insertChild "
    // followed by the table's name.
    static const char* named(const char* form, ChildKind kind)
    {
        static thread_local QByteArray name;
        name = QByteArray(form) + ' ' + childTable(kind).table;
        return name.constData();
    }
};

// child() indexes this array by the kind's value, so the elements have to stay in ChildKind's
// order. If they did not, a kind would get another table's statements.
inline const std::array<ChildStatements, kChildKinds> kChildStatements{
    ChildStatements(ChildKind::Markets),      ChildStatements(ChildKind::ProductMarkets),
    ChildStatements(ChildKind::GroupMarkets), ChildStatements(ChildKind::States),
    ChildStatements(ChildKind::References),   ChildStatements(ChildKind::Lines)};

inline const ChildStatements& child(ChildKind kind) { return kChildStatements[std::size_t(kind)]; }

// The unit's sets, newest first, with the last change the audit holds of each.
inline const Statement setsOfUnit{
    list(), "setsOfUnit",
    QStringLiteral("SELECT B.ID_BASE_CUSTO, B.DATA_INICIAL, B.DATA_FINAL, B.PERIODO,"
                   " (SELECT A.USUARIO FROM VELKO_CST.BASE_CUSTO_AUDITORIA A"
                   "   WHERE A.ID_BASE_CUSTO_AUDITORIA = (SELECT MAX(X.ID_BASE_CUSTO_AUDITORIA)"
                   "                                        FROM VELKO_CST.BASE_CUSTO_AUDITORIA X"
                   "                                       WHERE X.ID_BASE_CUSTO = B.ID_BASE_CUSTO)) USUARIO,"
                   " (SELECT MAX(X.MOMENTO) FROM VELKO_CST.BASE_CUSTO_AUDITORIA X"
                   "   WHERE X.ID_BASE_CUSTO = B.ID_BASE_CUSTO) MOMENTO"
                   "  FROM VELKO_CST.BASE_CUSTO B"
                   " WHERE B.ID_UNIDADE = :ID_UNIDADE"
                   " ORDER BY B.DATA_INICIAL DESC"),
    {{"ID_UNIDADE", BindType::Number}}};

// Reads one set by its key: the unit, the two dates and every catalogue set column.
inline const Statement setFields{list(), "setFields", build::setFields(), {{"ID_BASE_CUSTO", BindType::Number}}};
// The bind list is built from the same setColumns() as the SQL, so each assignment has a bind of
// its column's type, plus the key.
inline const Statement updateSet{list(), "updateSet", build::updateSet(), build::binds(setColumns(), {"ID_BASE_CUSTO"})};
// The binds are written out by hand: the copied columns are taken from the source row inside the
// SQL, and only the new key, start, period and the source key are bound.
inline const Statement copySet{list(), "copySet", build::copySet(),
                               {{"NOVO", BindType::Number}, {"DATA_INICIAL", BindType::Date}, {"PERIODO", BindType::Text},
                                {"ID_BASE_CUSTO", BindType::Number}}};
// Changes only the end date, which is how an open set is closed the day before its successor
// starts.
inline const Statement endSet{list(), "endSet",
                              QStringLiteral("UPDATE VELKO_CST.BASE_CUSTO SET DATA_FINAL = :DATA_FINAL"
                                             " WHERE ID_BASE_CUSTO = :ID_BASE_CUSTO"),
                              {{"DATA_FINAL", BindType::Date}, {"ID_BASE_CUSTO", BindType::Number}}};
// Draws the new set's key first so it is known before copySet and copyChildren use it as :NOVO.
inline const Statement nextSetKey{list(), "nextSetKey",
                                  QStringLiteral("SELECT VELKO_CST.SQ_BASE_CUSTO.NEXTVAL ID FROM DUAL")};
// Deletes only the set's own row; its child rows are removed through each table's deleteChildren.
inline const Statement deleteSet{list(), "deleteSet",
                                 QStringLiteral("DELETE FROM VELKO_CST.BASE_CUSTO WHERE ID_BASE_CUSTO = :ID_BASE_CUSTO"),
                                 {{"ID_BASE_CUSTO", BindType::Number}}};

// The first day and the number of days of the unit that a period holds and that have a
// slaughter, a production or a resale record: the days that used the set.
inline const Statement daysOfPeriod{
    list(), "daysOfPeriod",
    QStringLiteral("SELECT MIN(D.DATA) PRIMEIRO, COUNT(*) DIAS"
                   "  FROM (SELECT A.DATA FROM VELKO_CST.ABATE A"
                   "         WHERE A.ID_UNIDADE = :ID_UNIDADE AND A.DATA >= :DATA_INICIAL AND A.DATA <= NVL(:DATA_FINAL, A.DATA)"
                   "        UNION"
                   "        SELECT I.DATA FROM VELKO_CST.INDUSTRIAL I"
                   "         WHERE I.ID_UNIDADE = :ID_UNIDADE AND I.DATA >= :DATA_INICIAL AND I.DATA <= NVL(:DATA_FINAL, I.DATA)"
                   "        UNION"
                   "        SELECT R.DATA FROM VELKO_CST.REVENDA R"
                   "         WHERE R.ID_UNIDADE = :ID_UNIDADE AND R.DATA >= :DATA_INICIAL AND R.DATA <= NVL(:DATA_FINAL, R.DATA)) D"),
    {{"ID_UNIDADE", BindType::Number}, {"DATA_INICIAL", BindType::Date}, {"DATA_FINAL", BindType::Date}}};

// What the audit holds of a set, newest first.
inline const Statement setHistory{
    list(), "setHistory",
    QStringLiteral("SELECT A.MOMENTO, A.USUARIO, A.TABELA, A.OPERACAO, A.ID_REGISTRO,"
                   "       A.VALORES_ANTIGOS, A.VALORES_NOVOS"
                   "  FROM VELKO_CST.BASE_CUSTO_AUDITORIA A"
                   " WHERE A.ID_BASE_CUSTO = :ID_BASE_CUSTO"
                   " ORDER BY A.ID_BASE_CUSTO_AUDITORIA DESC"),
    {{"ID_BASE_CUSTO", BindType::Number}}};

// The names the child rows are chosen by: ID and NOME of each lookup (products also CODIGO).
inline const Statement marketNames{list(), "marketNames",
                                   QStringLiteral("SELECT M.ID_MERCADO ID, M.DESCRICAO NOME FROM VELKO_CST.MERCADO M"
                                                  " ORDER BY M.DESCRICAO")};
// NOME joins the product's code and description for the user, and the code is also returned alone
// as CODIGO.
inline const Statement productNames{list(), "productNames",
                                    QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO ID, P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO NOME,"
                                                   "       P.CODIGO_PRODUTO CODIGO"
                                                   "  FROM VELKO_VEN.PRODUTO P ORDER BY P.CODIGO_PRODUTO")};
// Families come from two tables. A code in both shows the first table's name, because the second
// part leaves out codes the first already has, and the list is sorted by name.
inline const Statement familyNames{list(), "familyNames",
                                   QStringLiteral("SELECT F.ID_FAMILIA ID, F.DESCRICAO NOME FROM VELKO_PCP.FAMILIA F"
                                                  " UNION"
                                                  " SELECT M.CODIGO_FAMILIA, M.NOME FROM VELKO_MAT.FAMILIA M"
                                                  "  WHERE NOT EXISTS (SELECT 1 FROM VELKO_PCP.FAMILIA F"
                                                  "                     WHERE F.ID_FAMILIA = M.CODIGO_FAMILIA)"
                                                  " ORDER BY 2")};
inline const Statement groupNames{list(), "groupNames",
                                  QStringLiteral("SELECT G.ID_GRUPO ID, G.DESCRICAO NOME FROM VELKO_PCP.GRUPO G ORDER BY G.DESCRICAO")};
// The (+) outer join keeps a line that has no production-line row; that line is named by its id as
// text.
inline const Statement lineNames{list(), "lineNames",
                                 QStringLiteral("SELECT L.ID_LINHA ID, NVL(P.DESCRICAO, TO_CHAR(L.ID_LINHA)) NOME"
                                                "  FROM VELKO_CST.LINHA_INDUSTRIAL L, VELKO_PCP.LINHA_PRODUCAO P"
                                                " WHERE P.ID_LINHA_PRODUCAO(+) = L.ID_LINHA"
                                                " ORDER BY 2")};

} // namespace custos::parameters::set_statements
