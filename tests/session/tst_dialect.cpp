// The Oracle dialect on the real server, through the connection: each row runs Oracle text
// against a small fixture and compares the rows with those Oracle returns.
#include "session/DBXConnection.h"
#include "session/DatabaseError.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using custos::session::DatabaseError;
using custos::session::DBXConnection;
using custos::session::Params;
using custos::session::Result;
using custos::test::TestDatabase;

// Checks how Oracle-style SQL is translated and run on the server. Most slots are data-driven:
// each row gives the statement text, optional binds and the expected rows, and runQueryRow sends
// them through one shared connection and compares them with rowsOf and sameRows. initTestCase
// loads the dlx fixture once and opens that connection, and init empties dlx.log before each test
// so the command and block slots start from no rows. Declaring Params a metatype lets it serve as
// a data column.
Q_DECLARE_METATYPE(custos::session::Params)

namespace {

// The tables every row may read, in the schema DLX (created by the owner, granted to the role).
const char* const kFixture = R"(
DROP SCHEMA IF EXISTS dlx CASCADE;
CREATE SCHEMA dlx;
CREATE TABLE dlx.n (id numeric(5), x numeric(5), y numeric(12,2), i integer, f float8,
                    s varchar(10), d oracle.date, d2 oracle.date);
INSERT INTO dlx.n VALUES
  (1, 0, 10, NULL, 2.5, 'a', '2024-03-10 12:00:00', '2024-03-01 00:00:00'),
  (2, 4, 10, 3, -2.5, 'b', '2024-02-29 06:00:00', '2024-02-01 00:00:00'),
  (3, NULL, 1, NULL, NULL, NULL, NULL, NULL);
CREATE TABLE dlx.o (id numeric(5), k varchar(3), v varchar(10));
INSERT INTO dlx.o VALUES (1, 'K', 'um'), (2, 'J', 'dois'), (1, 'J', 'outro'), (1, 'K', 'um');
CREATE TABLE dlx.p (id numeric(5), nome varchar(10));
INSERT INTO dlx.p VALUES (1, 'p1'), (3, 'p3');
CREATE TABLE dlx.log (n numeric(5), t varchar(20));
CREATE SEQUENCE dlx.sq;
CREATE SCHEMA pkg_dlx;
CREATE FUNCTION pkg_dlx.linhas(quantas numeric) RETURNS TABLE (v numeric) LANGUAGE sql
    AS 'SELECT generate_series(1, quantas::int)::numeric';
GRANT USAGE ON SCHEMA dlx, pkg_dlx TO velko_user;
GRANT ALL ON ALL TABLES IN SCHEMA dlx TO velko_user;
GRANT ALL ON ALL SEQUENCES IN SCHEMA dlx TO velko_user;
)";

// Rows as "a|b;c|d" (NULL for a null value); numbers compare by value.
QString rowsOf(const Result& r)
{
    // Each row and each of its columns is rendered from the raw text the server sent; a null cell
    // becomes the word NULL.
    QStringList rows;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c)
            cells << (r.isNull(i, c) ? QStringLiteral("NULL") : QString::fromUtf8(r.raw(i, c)));
        rows << cells.join(QLatin1Char('|'));
    }
    // Rows are joined with ';' and cells with '|', so two one-column rows read like a;b.
    return rows.join(QLatin1Char(';'));
}

bool sameCell(const QString& actual, const QString& expected)
{
    // A cell counts as a number only when both sides parse as doubles. The tolerance is relative,
    // 1e-9 of the expected value but never below 1e-9, so 2.50 matches 2.5. Dates, NULL and text
    // compare as exact strings.
    bool a = false, b = false;
    const double x = actual.toDouble(&a), y = expected.toDouble(&b);
    if (a && b)
        return qAbs(x - y) <= 1e-9 * qMax(1.0, qAbs(y));
    return actual == expected;
}

bool sameRows(const QString& actual, const QString& expected)
{
    // Row counts, and then cell counts per row, must match before cells are compared one by one.
    const QStringList ar = actual.split(QLatin1Char(';')), er = expected.split(QLatin1Char(';'));
    if (ar.size() != er.size())
        return false;
    for (int i = 0; i < ar.size(); ++i) {
        const QStringList ac = ar[i].split(QLatin1Char('|')), ec = er[i].split(QLatin1Char('|'));
        if (ac.size() != ec.size())
            return false;
        for (int c = 0; c < ac.size(); ++c)
            if (!sameCell(ac[c], ec[c]))
                return false;
    }
    return true;
}

// On a mismatch, the failure message shows both strings.
#define COMPARE_ROWS(actual, expected)                                                             \
    QVERIFY2(sameRows(actual, expected), qPrintable(QStringLiteral("got %1, expected %2").arg(actual, expected)))

// Params holding a single number bind, for the rows that need just one.
Params number(const char* name, double v) { return Params().setNumber(QString::fromLatin1(name), v); }

} // namespace

class TestDialect : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // One connection opened in initTestCase and used by every slot.
    std::unique_ptr<DBXConnection> m_c;

    void addQueryColumns()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<Params>("binds");
        QTest::addColumn<QString>("expected");
    }
    // Wraps QTest::newRow; binds default to an empty Params for rows without bind variables.
    void addRow(const char* name, const char* oracle, const char* expected, const Params& binds = {})
    {
        QTest::newRow(name) << QString::fromUtf8(oracle) << binds << QString::fromUtf8(expected);
    }
    void runQueryRow()
    {
        QFETCH(QString, oracle);
        QFETCH(Params, binds);
        QFETCH(QString, expected);
        QString rows;
        // A server error becomes a test failure carrying the server's message, so one bad row
        // fails alone and the other rows still run.
        try {
            rows = rowsOf(m_c->query(oracle, binds));
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(e.message()));
        }
        COMPARE_ROWS(rows, expected);
    }
    // Query without binds, rendered like rowsOf; the command and block slots use it to read
    // dlx.log back.
    QString rows(const char* oracle) { return rowsOf(m_c->query(QString::fromUtf8(oracle))); }

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture script drops and recreates schema dlx, so a rerun starts from the same rows.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Kind::Central);
        m_db->exec(QString::fromUtf8(kFixture));
        // Default login; the function rows expect its user name to be GERENTE.
        m_c = m_db->connect();
    }
    // QtTest calls init before each test, so each starts with an empty dlx.log.
    void init() { m_db->exec(QStringLiteral("TRUNCATE dlx.log")); }

    // DECODE, NVL, NVL2, LEAST/GREATEST, ||, '', division, ROUND, TRUNC and the other functions.
    void functions_data()
    {
        addQueryColumns();
        // Row 1 has x = 0, so decode answers 0 without dividing. Row 2 gives 10 / 4 = 2.5, and row
        // 3's NULL x falls to y / x, which is NULL.
        addRow("decode short-circuits y/x at x = 0", "select decode(x, 0, 0, y / x) r from dlx.n order by id", "0;2.5;NULL");
        addRow("decode of a numeric column, integer searches", "select decode(x, 0, 'zero', 4, 'quatro', 'outro') r from dlx.n order by id", "zero;quatro;outro");
        // Unlike =, decode matches a NULL search against a NULL value, so only row 3 is nulo.
        addRow("decode matches NULL", "select decode(x, null, 'nulo', 'valor') r from dlx.n order by id", "valor;valor;nulo");
        addRow("decode without default", "select decode(s, 'a', 1) r from dlx.n order by id", "1;NULL;NULL");
        addRow("decode with a bind", "select decode(:t, 0, 'custo', 'base') r from dual", "base", number("t", 1));
        // i is integer and 1.5 is numeric; the NULL rows take 1.5, and row 2 keeps 3.
        addRow("nvl of mixed numeric types", "select nvl(i, 1.5) r from dlx.n order by id", "1.5;3;1.5");
        addRow("nvl of NULL and text", "select nvl(null, 'x') r from dual", "x");
        addRow("nvl of text and number", "select nvl(s, 0) r from dlx.n order by id", "a;b;0");
        addRow("nvl2", "select nvl2(x, 'tem', 'nao') r from dlx.n order by id", "tem;tem;nao");
        // Any NULL argument makes least and greatest NULL. least(3, 1.5) mixes integer and decimal
        // and gives 1.5.
        addRow("least and greatest with NULL", "select least(1, null) l, greatest(2, null) g, least(3, 1.5) m from dual", "NULL|NULL|1.5");
        // || skips NULL operands, so 'a' || null is a, and the numeric x concatenates as 0.
        addRow("concatenation with NULL", "select 'a' || null a, null || null b, s || '-' || x c from dlx.n where id = 1", "a|NULL|a-0");
        // '' is NULL, so s = '' matches nothing but '' is null holds on every row, counting all 3.
        addRow("empty string is NULL", "select count(*) c from dlx.n where s = '' or '' is null", "3");
        // 7/2 gives 3.5 and 1/4 gives 0.25: dividing integer literals keeps the fraction.
        addRow("integer division", "select 7/2 r, 1/4 q from dual", "3.5|0.25");
        // Halves round away from zero: 2.5 to 3, -2.5 to -3, the float f = 2.5 to 3, and 1.005 to
        // 1.01 because the literal is exact decimal.
        addRow("round half away from zero", "select round(2.5) a, round(-2.5) b, round(f) c, round(1.005, 2) d from dlx.n where id = 1", "3|-3|3|1.01");
        // trunc cuts toward zero, so -7.9 gives -7.
        addRow("trunc of numbers", "select trunc(7.9) a, trunc(-7.9) b, trunc(1.2345, 2) c from dual", "7|-7|1.23");
        // The second c of abcabc is at position 6; substr starting past the end gives NULL.
        addRow("instr and substr", "select instr('abcabc', 'c', 1, 2) i, substr('abcdef', 2, 3) s, substr('abc', 5) e from dual", "6|bcd|NULL");
        // to_char(12) shows no decimals, and to_date reads the day before the month.
        addRow("to_number, to_char, to_date", "select to_number('12.5') n, to_char(12) c, to_date('03/02/2024', 'DD/MM/YYYY') d from dual", "12.5|12|2024-02-03 00:00:00");
        addRow("user is the login name", "select user u from dual", "GERENTE");
    }
    void functions() { runQueryRow(); }

    // Oracle DATE columns and date binds: arithmetic in days, TRUNC to a format, LAST_DAY...
    // d is 2024-03-10 12:00 and 2024-02-29 06:00, d2 the first of the month, both NULL in row 3.
    void dates_data()
    {
        addQueryColumns();
        const Params day = Params().setDate(QStringLiteral("dia"), QDate(2024, 2, 10));
        // Adding a number adds days and keeps the time of day.
        addRow("date + 1", "select d + 1 r from dlx.n where id = 1", "2024-03-11 12:00:00");
        // trunc with MM or YYYY goes to the first of the month or year at midnight; without a
        // format it drops the time.
        addRow("trunc of dates", "select trunc(d, 'MM') m, trunc(d, 'YYYY') y, trunc(d) dd from dlx.n where id = 1",
               "2024-03-01 00:00:00|2024-01-01 00:00:00|2024-03-10 00:00:00");
        // Row 2's d is the last day of a leap February, so add_months lands on the last day of the
        // next month, the 31st. d2, a first of the month, moves to the next first.
        addRow("last_day and add_months keep the time; month end stays month end",
               "select last_day(d) l, add_months(d, 1) a, add_months(d2, 1) b from dlx.n where id = 2",
               "2024-02-29 06:00:00|2024-03-31 06:00:00|2024-03-01 00:00:00");
        // A date bind acts as a date at midnight, so + 1 is the next day.
        addRow("date bind + 1", "select :dia + 1 r from dual", "2024-02-11 00:00:00", day);
        addRow("month of a date bind", "select trunc(:dia, 'MM') m, last_day(:dia) l from dual",
               "2024-02-01 00:00:00|2024-02-29 00:00:00", day);
        addRow("next_day of a column keeps the time", "select next_day(d, 'MONDAY') r from dlx.n where id = 1",
               "2024-03-11 12:00:00");
        addRow("date - 1 is a date", "select d - 1 r from dlx.n where id = 1", "2024-03-09 12:00:00");
        // Half a day added to midnight is noon.
        addRow("date + 0.5 is a date at noon", "select d2 + 0.5 r from dlx.n where id = 1", "2024-03-01 12:00:00");
        // f is 2.5 on row 1: noon plus two and a half days is midnight three days later.
        addRow("date + a float column", "select d + f r from dlx.n where id = 1", "2024-03-13 00:00:00");
    }
    void dates() { runQueryRow(); }

    // Whatever mix of dates is subtracted, the result is Oracle's NUMBER of days. SYSDATE is
    // the same value throughout a statement, so a difference of two SYSDATE differences is fixed.
    void dateDifferences_data()
    {
        addQueryColumns();
        const Params day = Params().setDate(QStringLiteral("dia"), QDate(2024, 2, 10));
        const Params moment = Params().setDateTime(QStringLiteral("momento"), QDateTime(QDate(2024, 3, 11), QTime(18, 0)));
        // Row 1's d is 9 days 12 hours after d2, giving 9.5. Row 2's gap is 28 days 6 hours,
        // 28.25, and row 3 is NULL.
        addRow("column - column", "select d - d2 r from dlx.n order by id", "9.5;28.25;NULL");
        // The two SYSDATE terms cancel, leaving d - d2 again.
        addRow("sysdate - column", "select (sysdate - d2) - (sysdate - d) r from dlx.n order by id", "9.5;28.25;NULL");
        addRow("column - sysdate", "select (d - sysdate) - (d2 - sysdate) r from dlx.n order by id", "9.5;28.25;NULL");
        addRow("sysdate - sysdate", "select sysdate - sysdate r from dual", "0");
        addRow("trunc(sysdate) - column", "select (trunc(sysdate) - d2) - (trunc(sysdate) - d) r from dlx.n order by id", "9.5;28.25;NULL");
        // With the times dropped, the gaps are whole days: 9 and 28.
        addRow("trunc(column) - trunc(column)", "select trunc(d) - trunc(d2) r from dlx.n order by id", "9;28;NULL");
        addRow("trunc(column) - sysdate", "select (trunc(d) - sysdate) - (trunc(d2) - sysdate) r from dlx.n order by id", "9;28;NULL");
        addRow("sysdate - trunc(sysdate) is the time of day",
               "select case when sysdate - trunc(sysdate) >= 0 and sysdate - trunc(sysdate) < 1 then 'sim' end r from dual", "sim");
        addRow("trunc(column, 'MM') - column", "select d - trunc(d, 'MM') r from dlx.n order by id", "9.5;28.25;NULL");
        // The bind is the 10th at midnight and row 2's d2 is the 1st, so 9.
        addRow("date bind - column", "select :dia - d2 r from dlx.n where id = 2", "9", day);
        // 18:00 the day after row 1's d at 12:00 is 1.25 days.
        addRow("date-time bind - column", "select :momento - d r from dlx.n where id = 1", "1.25", moment);
        // Row 2's d is the 29th at 06:00, 19 days 6 hours after the bind, so 19.25.
        addRow("column - date bind", "select d - :dia r from dlx.n where id = 2", "19.25", day);
        // Midnight of the 15th minus noon of the 10th is 4.5 days.
        addRow("date literal - column", "select date '2024-03-15' - d r from dlx.n where id = 1", "4.5");
        addRow("to_date - column", "select to_date('15/03/2024 18:00', 'DD/MM/YYYY HH24:MI') - d r from dlx.n where id = 1", "5.25");
        // Row 1: the month's last day, the 31st, minus the 10th is 21. Row 2 is already on its
        // month's last day, so 0.
        addRow("last_day(column) - column", "select last_day(d) - d r from dlx.n order by id", "21;0;NULL");
        // Row 1 gains a 31-day month. Row 2 goes from the end of February to the end of March,
        // also 31 days.
        addRow("add_months(column, 1) - column", "select add_months(d, 1) - d r from dlx.n order by id", "31;31;NULL");
        addRow("(date + 1) - date", "select (d + 1) - d r from dlx.n where id = 1", "1");
        addRow("(date - 1) - date", "select (d - 1) - d2 r from dlx.n where id = 1", "8.5");
        addRow("(date + 0.5) - date", "select (d + 0.5) - d r from dlx.n where id = 1", "0.5");
        // 1/24 of a day is an hour, so multiplying by 24 gives 1.
        addRow("(sysdate + 1/24) - sysdate", "select ((sysdate + 1/24) - sysdate) * 24 r from dual", "1");
        addRow("one minute, in minutes", "select (to_date('10/03/2024 12:01', 'DD/MM/YYYY HH24:MI') - d) * 1440 r from dlx.n where id = 1", "1");
        // Rounding to 9 places absorbs the floating-point residue left after multiplying by 86400.
        addRow("one second, in seconds", "select round((to_date('10/03/2024 12:00:01', 'DD/MM/YYYY HH24:MI:SS') - d) * 86400, 9) r from dlx.n where id = 1", "1");
        // 9.5 rounds to 10 and 28.25 to 28.
        addRow("round(date - date)", "select round(d - d2) r from dlx.n order by id", "10;28;NULL");
        addRow("trunc(date - date)", "select trunc(d - d2) r from dlx.n order by id", "9;28;NULL");
        // 9.5 times 24 is 228, and 28.25 times 24 is 678.
        addRow("(date - date) * 24", "select (d - d2) * 24 r from dlx.n order by id", "228;678;NULL");
        // 9.5 + 28.25 = 37.75; sum ignores row 3's NULL.
        addRow("sum of differences", "select sum(d - d2) r from dlx.n", "37.75");
        addRow("date - date in a comparison", "select id from dlx.n where d - d2 > 10 order by id", "2");
        // d is NULL on row 3, so nvl picks SYSDATE and the difference is 0.
        addRow("nvl(date, sysdate) - sysdate", "select nvl(d, sysdate) - sysdate r from dlx.n where id = 3", "0");
        // Row 3 has both d and d2 NULL, so the right side stays NULL and so does the result.
        addRow("nvl(date, to_date) - date", "select nvl(d, to_date('2024-03-05', 'YYYY-MM-DD')) - nvl(d2, d) r from dlx.n order by id", "9.5;28.25;NULL");
        // decode returns d on row 1 (9.5) and trunc(d) on row 2 (28), and the result is still
        // subtracted as a date.
        addRow("decode yielding dates - date", "select decode(id, 1, d, trunc(d)) - d2 r from dlx.n order by id", "9.5;28;NULL");
        // Row 2 takes last_day(d2), midnight of the 29th, which is 28 days after d2.
        addRow("case yielding dates - date", "select case when id = 1 then d else last_day(d2) end - d2 r from dlx.n order by id", "9.5;28;NULL");
        addRow("column of a subquery", "select v.dia - v.d2 r from (select id, trunc(d) dia, d2 from dlx.n) v order by v.id", "9;28;NULL");
        // max(d) is row 1's value. From the first of February it is 29 days of a leap February
        // plus 9.5, giving 38.5.
        addRow("max(column) - date", "select max(d) - to_date('01/02/2024', 'DD/MM/YYYY') r from dlx.n", "38.5");
    }
    void dateDifferences() { runQueryRow(); }

    void outerJoins_data()
    {
        addQueryColumns();
        // No p row has id 2, so that n row keeps a NULL name; n row 3 matches p3.
        addRow("(+) keeps unmatched rows", "select n.id, p.nome from dlx.n n, dlx.p p where p.id(+) = n.id order by n.id", "1|p1;2|NULL;3|p3");
        // Both marked predicates join o, so only J rows match; id 3 has none and keeps NULL.
        addRow("two marked predicates on one table", "select n.id, o.v from dlx.n n, dlx.o o where o.id(+) = n.id and o.k(+) = 'J' order by n.id", "1|outro;2|dois;3|NULL");
        // n.x = 0 is unmarked and filters n down to id 1. o holds two identical (1, K, um) rows,
        // so two rows come back.
        addRow("unmarked predicate filters", "select n.id, o.v from dlx.n n, dlx.o o where n.id = o.id(+) and n.x = 0 and o.k(+) = 'K' order by 1, 2", "1|um;1|um");
        // p is the optional side even though it is listed first. The plain join to o with k = 'J'
        // keeps n ids 1 and 2.
        addRow("outer table listed first", "select n.id, p.nome from dlx.p p, dlx.n n, dlx.o o where p.id(+) = n.id and o.id = n.id and o.k = 'J' order by n.id", "1|p1;2|NULL");
        // o joins optionally to p, not to n. Where p is missing (id 2) or has no J row (id 3), v
        // is NULL.
        addRow("chained outer joins", "select n.id, p.nome, o.v from dlx.n n, dlx.p p, dlx.o o where p.id(+) = n.id and o.id(+) = p.id and o.k(+) = 'J' order by n.id", "1|p1|outro;2|NULL|NULL;3|p3|NULL");
    }
    void outerJoins() { runQueryRow(); }

    void setOperators_data()
    {
        addQueryColumns();
        // o's ids 1, 2, 1, 1 minus p's 1 and 3 leave a single 2.
        addRow("minus removes duplicates", "select id from dlx.o minus select id from dlx.p", "2");
        // Read left to right, (n union o) intersect o is {1, 2}; if intersect bound first, n's 3
        // would remain.
        addRow("left to right: union, then intersect", "select id from dlx.n union select id from dlx.o intersect select id from dlx.o order by id", "1;2");
        // The first branch's alias names the column for ORDER BY; ids 1, 2 and 3 come out
        // descending.
        addRow("order by an alias of a union", "select id codigo from dlx.p union select id from dlx.o order by codigo desc", "3;2;1");
    }
    void setOperators() { runQueryRow(); }

    void routinesAndSequences_data()
    {
        addQueryColumns();
        // Called without parentheses, the package function gives the default login's company, 1.
        addRow("package function without parentheses", "SELECT VELKO.PKG_VELKO.GET_EMPRESA CODIGO_EMPRESA FROM DUAL", "1");
        // The fixture creates the function in schema pkg_dlx; with n = 3 it yields 1 to 3.
        addRow("TABLE() of a set-returning function", "select t.v from table(dlx.pkg_dlx.linhas(:n)) t order by t.v", "1;2;3", number("n", 3));
        // Within one row nextval and currval are the same value, so the difference is 0.
        addRow("sequence nextval then currval", "select dlx.sq.nextval - dlx.sq.currval r from dual", "0");
    }
    void routinesAndSequences() { runQueryRow(); }

    void binds_data()
    {
        addQueryColumns();
        // A null QString here, and an empty one in the next row, both bind as NULL.
        addRow("empty text binds as NULL", "select count(*) c from dual where :s is null", "1", Params().setText(QStringLiteral("s"), QString()));
        addRow("empty text bind into nvl", "select nvl(:s, 'vazio') r from dual", "vazio", Params().setText(QStringLiteral("s"), QStringLiteral("")));
        // a and A are one bind with value 2, so 2 + 2 = 4.
        addRow("repeated names, any case, one value", "select :a + :A r from dual", "4", number("a", 2));
    }
    void binds() { runQueryRow(); }

    void columnNames()
    {
        const Result r = m_c->query(QStringLiteral("select id, x total, s \"Misto\", y \"EXATO\", count(*) over () from dlx.n where id = 1"));
        QStringList names;
        for (const auto& c : r.columns())
            names << c.name;
        // An expression without an alias is named by its text, upper-cased with the spaces
        // removed.
        QCOMPARE(names, (QStringList{"ID", "TOTAL", "Misto", "EXATO", "COUNT(*)OVER()"}));
    }

    void commands()
    {
        // The first insert draws n from the sequence; the second binds an empty QString, which is
        // stored as NULL.
        m_c->execute(QStringLiteral("insert into dlx.log (n, t) values (dlx.sq.nextval, :t)"), Params().setText(QStringLiteral("t"), QStringLiteral("um")));
        m_c->execute(QStringLiteral("insert into dlx.log (n, t) values (2, :t)"), Params().setText(QStringLiteral("t"), QString()));
        // DELETE without FROM removes just the row whose t is NULL and reports 1.
        QCOMPARE(m_c->execute(QStringLiteral("DELETE DLX.LOG WHERE T IS NULL")), 1LL);
        COMPARE_ROWS(rows("select t from dlx.log"), QStringLiteral("um"));
    }

    // Anonymous blocks: one unit of work with the binds, CALL for procedures, FOR loops, COMMIT.
    void blockWithBinds()
    {
        // The block inserts (2, b), then adds n again to that row, giving 4; each bind name used
        // twice takes a single value.
        m_c->execute(QStringLiteral("BEGIN\n  INSERT INTO DLX.LOG VALUES (:n, :t);\n  UPDATE DLX.LOG SET N = N + :n WHERE T = :t;\nEND;"),
                     Params().setNumber(QStringLiteral("n"), 2).setText(QStringLiteral("t"), QStringLiteral("b")));
        COMPARE_ROWS(rows("select n, t from dlx.log"), QStringLiteral("4|b"));
    }

    void failingBlockLeavesNothing()
    {
        // The second insert divides by the bound zero, and the first insert is undone with the
        // block, so the count is 0.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            m_c->execute(QStringLiteral("BEGIN\n  INSERT INTO DLX.LOG VALUES (1, 'antes');\n  INSERT INTO DLX.LOG VALUES (1 / :zero, 'falha');\nEND;"),
                         number("zero", 0)));
        COMPARE_ROWS(rows("select count(*) from dlx.log"), QStringLiteral("0"));
    }

    void commitInBlockCommitsTheTransaction()
    {
        {
            DBXConnection::Transaction t(*m_c);
            // The COMMIT inside the block commits the open transaction's work up to that point.
            // The later insert falls within what t.rollback discards, so only fica remains.
            m_c->execute(QStringLiteral("BEGIN\n  INSERT INTO DLX.LOG VALUES (1, 'fica');\n  COMMIT;\nEND;"));
            m_c->execute(QStringLiteral("insert into dlx.log values (2, 'desfeito')"));
            t.rollback();
        }
        COMPARE_ROWS(rows("select t from dlx.log"), QStringLiteral("fica"));
    }

    void forLoopBlock()
    {
        m_db->exec(QStringLiteral("INSERT INTO dlx.log VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
        // With desde 2 the loop visits n = 2 and 3 and appends each n to its own t: b becomes b2,
        // c becomes c3, and a stays.
        m_c->execute(QStringLiteral("BEGIN\n  FOR REG IN (SELECT N FROM DLX.LOG WHERE N >= :desde) LOOP\n"
                                    "    UPDATE DLX.LOG SET T = T || REG.N WHERE N = REG.N;\n  END LOOP;\nEND;"),
                     number("desde", 2));
        COMPARE_ROWS(rows("select t from dlx.log order by n"), QStringLiteral("a;b2;c3"));
    }

    // UNIDADE2: a foreign table and a procedure of the unit database; a failed block takes back
    // what it did there.
    void databaseLink()
    {
        // Sets up, on the unit database, a table and a procedure that inserts its argument into
        // it, both granted to velko_user.
        m_db->execOnUnit(QStringLiteral(
            "CREATE SCHEMA IF NOT EXISTS dlx; CREATE TABLE IF NOT EXISTS dlx.remoto (n numeric);"
            "CREATE SCHEMA IF NOT EXISTS pkg_dlx;"
            "CREATE OR REPLACE PROCEDURE pkg_dlx.grava(v numeric) LANGUAGE sql AS 'INSERT INTO dlx.remoto VALUES (v)';"
            "GRANT USAGE ON SCHEMA dlx, pkg_dlx TO velko_user; GRANT ALL ON dlx.remoto TO velko_user;"));
        // On the central database, drops unidade2_dlx and remoto_unidade2_dlx if present, calls
        // oracompat.expoe_esquema_link for unidade2 and dlx, and lists pkg_dlx.grava in
        // oracompat.link_rotina. ON CONFLICT keeps a rerun from failing on that listing.
        m_db->exec(QStringLiteral(
            "DROP SCHEMA IF EXISTS unidade2_dlx, remoto_unidade2_dlx CASCADE;"
            "CALL oracompat.expoe_esquema_link('unidade2', 'dlx', true);"
            "INSERT INTO oracompat.link_rotina VALUES ('pkg_dlx.grava') ON CONFLICT DO NOTHING;"));
        // The procedure stores 10 and the insert stores 11 through @UNIDADE2, read back as 10;11.
        m_c->execute(QStringLiteral("BEGIN\n  DLX.PKG_DLX.GRAVA@UNIDADE2(:v);\n  INSERT INTO DLX.REMOTO@UNIDADE2 VALUES (:v + 1);\nEND;"),
                     number("v", 10));
        COMPARE_ROWS(rows("select n from dlx.remoto@UNIDADE2 order by n"), QStringLiteral("10;11"));
        // The procedure stores 20 remotely before 1 / 0 fails. The count stays 2, so the remote
        // insert was undone with the block.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            m_c->execute(QStringLiteral("BEGIN\n  DLX.PKG_DLX.GRAVA@UNIDADE2(:v);\n  INSERT INTO DLX.LOG VALUES (1 / 0, 'x');\nEND;"),
                         number("v", 20)));
        COMPARE_ROWS(rows("select count(*) from dlx.remoto@UNIDADE2"), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
