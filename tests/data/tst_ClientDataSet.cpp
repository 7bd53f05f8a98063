// Client datasets against the real server: fetching, parameters, navigation, aggregates,
// filters, editing and the saving of changes through the provider.

#include "data/ClientDataSet.h"
#include "data/DataError.h"
#include "session/DatabaseError.h"
#include "tests/data/PriceFixture.h"
#include "data/OpenTogether.h"

#include <QtTest>
#include <cmath>
#include <ctime>

using custos::data::Aggregate;
using custos::data::ClientDataSet;
using custos::data::DataError;
using custos::data::DataSet;
using custos::data::FieldKind;
using custos::data::openTogether;
using custos::data::refreshTogether;
using custos::data::ProviderFlag;
using custos::data::Query;
using custos::test::PriceDataSets;
using custos::test::postPrice;
using custos::test::SavedAndReread;
using custos::test::TestDatabase;

// Each private slot below runs as one Qt Test function against the real server. Before every
// function and every data row, init() rebuilds the five-row price table. The functions then open
// PriceDataSets chains on m_db and compare what the datasets hold with what the server returns for
// its own SQL.
class TestClientDataSet : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // The cast to float8 makes the server print the shortest form: a numeric(14,5) price of 7
    // reads back as "7", not "7.00000". If the row does not exist, the scalar comes back as an
    // empty string, which the "row gone" case of savedWithTheRereads relies on.
    QString price(int id) const
    {
        return m_db->scalar(QStringLiteral("select preco::float8 from velko_cst.tst_preco where id_preco = %1").arg(id));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Display texts and parsing follow the default locale. Under this Brazilian locale 8.125
        // is shown as "8,125", timestamps as dd/MM/yyyy, and setAsString reads "1.234,5" as
        // 1234.5.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // One TestDatabase serves every function. It is created once here, not in init().
        m_db = std::make_unique<TestDatabase>(TestDatabase::Kind::Unit);
    }
    // Qt Test calls init() before each function and each data row. Dropping and recreating the
    // table keeps saves made by one function out of the next.
    void init() { custos::test::resetPriceTable(*m_db); }

    // Field lookups ignore case ("peso", "Data", "FLAG" all resolve). numeric(1) becomes Int8,
    // oracle.date becomes Timestamp, and varchar(20) keeps width 20.
    void openFetchesTypedFields()
    {
        PriceDataSets d(*m_db);
        // A field declared before open fixes its kind and display format. With "#,0.000" the price
        // 8.125 shows as "8,125" under the default locale.
        d.cds.declareField(QStringLiteral("PRECO"), FieldKind::Float).setDisplayFormat(QStringLiteral("#,0.000"));
        d.cds.open();
        QCOMPARE(d.cds.recordCount(), 5);
        QCOMPARE(d.cds.fieldCount(), 11);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("peso")).kind(), FieldKind::Float);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("FLAG")).kind(), FieldKind::Int8);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("Data")).kind(), FieldKind::Timestamp);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("GRUPO")).width(), 20);
        QVERIFY(!d.cds.findField(QStringLiteral("NADA")));
        // For an unknown name, findField answers with nothing while fieldByName throws DataError.
        // Code that probes for a column uses the first one.
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.fieldByName(QStringLiteral("NADA")));

        // recNo counts from 1. Because the statement orders by id_preco, recNo 3 is the row with
        // id_preco 3.
        d.cds.setRecNo(3);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("PESO")).asFloat(), 80.25);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("FLAG")).value(), QVariant(1));
        QCOMPARE(d.cds.fieldByName(QStringLiteral("GRUPO")).asString(), QStringLiteral("SUINO"));
        // The stored timestamp of row 3 comes back as a UTC QDateTime with the same wall-clock
        // fields, and it is not shifted to local time.
        QCOMPARE(d.cds.fieldByName(QStringLiteral("DATA")).asDateTime(), QDateTime(QDate(2026, 3, 3), QTime(14, 30), Qt::UTC));
        // A timestamp with a time part is displayed with it. The midnight value in
        // dayWithoutLocalMidnight shows the date alone.
        QCOMPARE(d.cds.fieldByName(QStringLiteral("DATA")).displayText(), QStringLiteral("03/03/2026 14:30:00"));
        QCOMPARE(d.cds.fieldByName(QStringLiteral("PRECO")).displayText(), QStringLiteral("8,125"));
        // Row 3 has a NULL VALOR_MOD. A null field reports isNull, converts to 0.0 through
        // asFloat, and displays as an empty string.
        const auto& mod = d.cds.fieldByName(QStringLiteral("VALOR_MOD"));
        QVERIFY(mod.isNull());
        QCOMPARE(mod.asFloat(), 0.0);
        QCOMPARE(mod.displayText(), QString());

        // Row 4 holds NULL in both DATA and FLAG, so value() is an invalid-null QVariant there.
        d.cds.setRecNo(4);
        QVERIFY(d.cds.fieldByName(QStringLiteral("DATA")).value().isNull());
        QVERIFY(d.cds.fieldByName(QStringLiteral("FLAG")).isNull());
    }

    // PRECO_MEDIO is not among the columns the query returns. A declared field with no column
    // makes open throw, and the dataset is not left half open.
    void declaredFieldMissingLeavesClosed()
    {
        PriceDataSets d(*m_db);
        d.cds.declareField(QStringLiteral("PRECO_MEDIO"), FieldKind::Float);
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.open());
        QVERIFY(!d.cds.isActive());
    }

    // A statement the server rejects raises the session's DatabaseError, not DataError, and the
    // dataset stays closed.
    void failingStatementLeavesClosed()
    {
        PriceDataSets d(*m_db);
        d.query.setSql({QStringLiteral("select nada from velko_cst.tst_preco")});
        QVERIFY_THROWS_EXCEPTION(custos::session::DatabaseError, d.cds.open());
        QVERIFY(!d.cds.isActive());
    }

    // Datasets opened together: the closed ones open with their own parameters, in order, an
    // open one stays as it is; a failing statement leaves every one as it was.
    void openedTogether()
    {
        // second uses de = 4 and so reads ids 4 and 5. third selects a column the table lacks, so
        // the first joint open must fail.
        PriceDataSets d(*m_db);
        Query second(d.connection.get());
        second.setSql({QStringLiteral("select id_preco from velko_cst.tst_preco where id_preco >= :de order by id_preco")});
        second.params().setNumber(QStringLiteral("de"), 4);
        Query third(d.connection.get());
        third.setSql({QStringLiteral("select nada from velko_cst.tst_preco")});
        QStringList opened;
        // The hooks read objectName when they run, not when they are installed. That is why
        // renaming the datasets afterwards still shows in the log.
        for (DataSet* dataSet : std::initializer_list<DataSet*>{&d.cds, &second, &third}) {
            dataSet->setBeforeOpen([&opened](DataSet& ds) { opened << QStringLiteral("before ") + ds.objectName(); });
            dataSet->setAfterOpen([&opened](DataSet& ds) { opened << ds.objectName(); });
        }
        d.cds.setObjectName(QStringLiteral("um"));
        second.setObjectName(QStringLiteral("dois"));
        third.setObjectName(QStringLiteral("tres"));
        // With ate = 2, the client dataset reads ids 1 and 2. Its own parameter takes the place of
        // the query's 99.
        d.cds.params().setNumber(QStringLiteral("ate"), 2);
        // second is already open before openTogether and should be left alone. Clearing the log
        // drops its own before/after events.
        second.open();
        opened.clear();

        // third fails. d.cds, which comes first in the list and was closed, is still closed
        // afterwards, and second keeps its two rows.
        QVERIFY_THROWS_EXCEPTION(custos::session::DatabaseError, openTogether({&d.cds, &second, &third}));
        QVERIFY(!d.cds.isActive());
        QVERIFY(!third.isActive());
        QCOMPARE(second.recordCount(), 2);

        third.setSql({QStringLiteral("select grupo from velko_cst.tst_preco where id_preco = :de")});
        third.params().setNumber(QStringLiteral("de"), 5);
        opened.clear();
        openTogether({&d.cds, &second, &third});
        // The before-open hooks of every closed dataset run first, in list order, and only then
        // the after-open hooks. second fires none because it was already open.
        QCOMPARE(opened, QStringList({"before um", "before tres", "um", "tres"}));
        QCOMPARE(d.cds.recordCount(), 2);
        QCOMPARE(third.fieldByName(QStringLiteral("GRUPO")).asString(), QStringLiteral("MIUDOS"));
    }

    // Client datasets read again together: a pending change refuses before anything is sent;
    // a failing statement leaves every one with the rows it held.
    void refreshedTogether()
    {
        // a carries the price save map, while b only reads. With ate = 3, b sees ids 1 to 3.
        PriceDataSets a(*m_db);
        a.usePriceSaveMap();
        PriceDataSets b(*m_db);
        // The query of b is moved onto a's connection, so both chains read through one session.
        b.query.setConnection(a.connection.get());
        b.cds.params().setNumber(QStringLiteral("ate"), 3);
        a.cds.open();
        b.cds.open();
        // This change goes through m_db's own session after both datasets opened. Only a re-read
        // can show the 20.
        m_db->exec(QStringLiteral("UPDATE velko_cst.tst_preco SET preco = 20 WHERE id_preco = 1"));

        a.cds.edit();
        a.cds.fieldByName(QStringLiteral("PRECO")).setValue(11.0);
        a.cds.post();
        // a has a posted change that is not saved, so refreshTogether throws DataError. b, first
        // in the list, still shows 10.25: nothing was re-read.
        QVERIFY_THROWS_EXCEPTION(DataError, refreshTogether({&b.cds, &a.cds}));
        QCOMPARE(b.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 10.25);
        // revertRecord drops a's pending edit, so the next joint refresh is not refused for
        // pending changes.
        a.cds.revertRecord();

        b.query.setSql({QStringLiteral("select nada from velko_cst.tst_preco")});
        // b's statement now fails. a, although listed first, keeps its old 10.25 rather than the
        // server's 20.
        QVERIFY_THROWS_EXCEPTION(custos::session::DatabaseError, refreshTogether({&a.cds, &b.cds}));
        QCOMPARE(a.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 10.25);
        QCOMPARE(b.cds.recordCount(), 3);

        // b takes a's statement back, but its own ate = 3 still applies. It therefore re-reads
        // three rows, and both now show the 20.
        b.query.setSql(a.query.sql());
        refreshTogether({&a.cds, &b.cds});
        QCOMPARE(a.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 20.0);
        QCOMPARE(b.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 20.0);
        QCOMPARE(b.cds.recordCount(), 3);
    }

    // Only row 1 matches: BOVINO, weight 100.5 > 90.5, flag 1, and a day at or after the start of
    // its day but before 00:00:01. Row 2 is also BOVINO but has flag 0.
    void typedParameters()
    {
        PriceDataSets d(*m_db);
        Query q(d.connection.get());
        q.setSql({QStringLiteral("select count(*) n"), QStringLiteral("  from velko_cst.tst_preco"),
                  QStringLiteral(" where peso > :peso and flag = :flag and grupo = :grupo"),
                  QStringLiteral("   and data >= :dia and data < :momento")});
        // Parameter names ignore case: "FLAG" sets :flag. Each setter gives the parameter its
        // type, and setDate and setDateTime bind a day and a moment.
        q.params()
            .setNumber(QStringLiteral("peso"), 90.5)
            .setInteger(QStringLiteral("FLAG"), 1)
            .setText(QStringLiteral("grupo"), QStringLiteral("BOVINO"))
            .setDate(QStringLiteral("dia"), QDate(2026, 3, 2))
            .setDateTime(QStringLiteral("momento"), QDateTime(QDate(2026, 3, 2), QTime(0, 0, 1)));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 1);

        // Parameters stay across closing; the client dataset's own take the place of the query's.
        q.close();
        // Only :peso is reset after close, and the other four keep their values. Row 2 still fails
        // on flag 0, so the count stays 1.
        q.params().setNumber(QStringLiteral("peso"), 0);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 1);
        // The client dataset's "DE" = 4 replaces the query's :de for its own open and reads ids 4
        // and 5. The query's own parameter stays 1, as the next check shows.
        d.cds.params().setNumber(QStringLiteral("DE"), 4);
        d.cds.open();
        QCOMPARE(d.cds.recordCount(), 2);
        QCOMPARE(d.query.params().find(QStringLiteral("de"))->value.toDouble(), 1.0);
    }

    void navigation()
    {
        // The after-scroll hook counts every time the current record moves.
        PriceDataSets d(*m_db);
        int scrolls = 0;
        d.cds.setAfterScroll([&](DataSet&) { ++scrolls; });
        d.cds.open();
        // Opening lands on record 1 and fires one scroll.
        QCOMPARE(scrolls, 1);
        QCOMPARE(d.cds.recNo(), 1);
        QVERIFY(d.cds.bof());
        // prior at the first record leaves recNo at 1 with bof still set, and fires no scroll.
        d.cds.prior();
        QVERIFY(d.cds.bof());
        QCOMPARE(d.cds.recNo(), 1);
        int visited = 1;
        // Trace: next moves through records 2, 3, 4 and 5, which are four scrolls plus the one
        // from open, giving five. The final next only sets eof, stays on 5 and fires none.
        for (d.cds.next(); !d.cds.eof(); d.cds.next())
            ++visited;
        QCOMPARE(visited, 5);
        QCOMPARE(d.cds.recNo(), 5);
        QCOMPARE(scrolls, 5);
        d.cds.first();
        QCOMPARE(d.cds.recNo(), 1);
        QVERIFY(d.cds.locate(QStringLiteral("grupo"), QStringLiteral("MIUDOS")));
        QCOMPARE(d.cds.recNo(), 5);
        // locate compares with the field's kind: the text "MIUDOS" matches the varchar, and the
        // integer 2 matches the numeric id. A failed search for 42 leaves the cursor where it was.
        QVERIFY(d.cds.locate(QStringLiteral("ID_PRECO"), 2));
        QCOMPARE(d.cds.recNo(), 2);
        QVERIFY(!d.cds.locate(QStringLiteral("ID_PRECO"), 42));
        QCOMPARE(d.cds.recNo(), 2);
        QVERIFY(d.cds.locate(d.cds.fieldByName(QStringLiteral("grupo")), QStringLiteral("MIUDOS")));
        QCOMPARE(d.cds.recNo(), 5);
        // other is never opened. Its field is a different Field object with the same name, and
        // locate refuses a field that does not belong to the dataset searched.
        ClientDataSet other;
        other.declareField(QStringLiteral("grupo"), FieldKind::Text, 10);
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.locate(other.fieldByName(QStringLiteral("grupo")), QStringLiteral("MIUDOS")));
        QCOMPARE(d.cds.recNo(), 5);
        // Only 5 records exist, so setRecNo(6) throws rather than clamping.
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.setRecNo(6));

        // A closed dataset reports recNo 0, and its fields read as null.
        d.cds.close();
        QCOMPARE(d.cds.recNo(), 0);
        QVERIFY(d.cds.fieldByName(QStringLiteral("PESO")).isNull());
        // With ate = 0 no row matches. An empty open dataset has both bof and eof set and recNo 0.
        d.cds.params().setNumber(QStringLiteral("ate"), 0);
        d.cds.open();
        QVERIFY(d.cds.isEmpty());
        QVERIFY(d.cds.eof() && d.cds.bof());
        QCOMPARE(d.cds.recNo(), 0);
    }

    // Each row pairs an aggregate expression with the same figure in server SQL. The server
    // computes the expected value with its own null rules: for example, valor_mod + valor_cif is
    // null on rows 3 and 5, so the sum covers rows 1, 2 and 4 only.
    void aggregates_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("independent"); // the same figure computed by the server
        struct Row { const char* name; const char* expression; const char* sql; };
        // Worked value for "average and counts": the four non-null weights average 357.8125,
        // COUNT(*) is 5, so 5000, and COUNT(FLAG) is 4 because row 4 is null, so 400. That totals
        // 5757.8125. In "precedence and sign", the server needs 10.0 so that it divides as floats
        // (2.5) like the aggregate's 10 / 4, and not as integers (2).
        const Row rows[] = {
            {"result per kilogram", "SUM( RESULTADO_TOTAL ) / SUM(PESO)", "sum(resultado_total) / sum(peso)"},
            {"result percent", "(SUM(RESULTADO_TOTAL) / SUM(PRECO_TOTAL))*100",
             "(sum(resultado_total) / sum(preco_total)) * 100"},
            {"sum of a sum", "SUM( VALOR_MOD + VALOR_CIF )", "sum(valor_mod + valor_cif)"},
            {"spread of prices", "MAX(PRECO) - MIN(PRECO)", "max(preco) - min(preco)"},
            {"average and counts", "AVG(PESO) + COUNT(*) * 1000 + COUNT(FLAG) * 100",
             "avg(peso) + count(*) * 1000 + count(flag) * 100"},
            {"precedence and sign", "-SUM(PESO) * 2 + 10 / 4", "-sum(peso) * 2 + 10.0 / 4"},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.expression) << QString::fromLatin1(r.sql);
    }
    void aggregates()
    {
        QFETCH(QString, expression);
        QFETCH(QString, independent);
        PriceDataSets d(*m_db);
        // An aggregate can be added before open. It holds no value until rows are read.
        Aggregate& aggregate = d.cds.addAggregate(QStringLiteral("A"), expression, QStringLiteral("#,0.00"));
        QVERIFY(aggregate.isNull()); // closed
        d.cds.open();
        // scalar returns text, which is turned into a double to compare within qFuzzyCompare's
        // relative tolerance.
        const double expected = m_db->scalar(QStringLiteral("select ") + independent + QStringLiteral(" from velko_cst.tst_preco")).toDouble();
        QVERIFY2(qFuzzyCompare(aggregate.asFloat(), expected),
                 qPrintable(QStringLiteral("%1 against %2").arg(aggregate.asFloat()).arg(expected)));
        // displayText formats with the default locale, the same way formatNumber does for the
        // expected figure.
        QCOMPARE(aggregate.displayText(), custos::data::formatNumber(expected, QStringLiteral("#,0.00"), QLocale()));

        // On an empty result every SUM, AVG, MAX and MIN is null. The aggregate is then null and
        // shows an empty string.
        d.cds.close();
        d.cds.params().setNumber(QStringLiteral("ate"), 0);
        d.cds.open();
        QVERIFY(aggregate.isNull());
        QCOMPARE(aggregate.displayText(), QString());
    }

    void aggregateFollowsChanges()
    {
        PriceDataSets d(*m_db);
        // Before the edit this is 77.88 / 1431.25. The weight of row 4 is NULL and is left out.
        Aggregate& perKilogram = d.cds.addAggregate(QStringLiteral("RESULTADO_GERAL_KG"),
                                                    QStringLiteral("SUM( RESULTADO_TOTAL ) / SUM(PESO)"));
        d.cds.open();
        d.cds.setRecNo(2);
        d.cds.edit();
        // Row 2 is edited: result 100 and weight cleared. Until post, the aggregate still uses the
        // values as read.
        d.cds.fieldByName(QStringLiteral("RESULTADO_TOTAL")).setAsFloat(100);
        d.cds.fieldByName(QStringLiteral("PESO")).clear();
        const double before = m_db->scalar(QStringLiteral("select sum(resultado_total) / sum(peso) from velko_cst.tst_preco")).toDouble();
        QVERIFY(qFuzzyCompare(perKilogram.asFloat(), before)); // not posted yet
        // After the post the aggregate recomputes. Result sum 77.88 − (−80.75) + 100 = 258.63;
        // weight sum 1431.25 − 1250.5 = 180.75; ratio about 1.4309. The server query imitates the
        // edit with CASE.
        d.cds.post();
        const double after = m_db->scalar(QStringLiteral(
            "select sum(case when id_preco = 2 then 100 else resultado_total end)"
            "     / sum(case when id_preco = 2 then null else peso end) from velko_cst.tst_preco")).toDouble();
        QVERIFY(qFuzzyCompare(perKilogram.asFloat(), after));

        // An aggregate added to an open dataset counts at once.
        QCOMPARE(d.cds.addAggregate(QStringLiteral("N"), QStringLiteral("COUNT(PESO)")).asFloat(), 3.0);
    }

    void aggregateOfZeroDivisorIsEmpty()
    {
        PriceDataSets d(*m_db);
        // Only row 5 is read, and its weight is 0.
        d.cds.params().setNumber(QStringLiteral("de"), 5).setNumber(QStringLiteral("ate"), 5); // weight 0
        Aggregate& perKilogram = d.cds.addAggregate(QStringLiteral("KG"), QStringLiteral("SUM( RESULTADO_TOTAL ) / SUM(PESO)"),
                                                    QStringLiteral("#,0.00"));
        Aggregate& total = d.cds.addAggregate(QStringLiteral("T"), QStringLiteral("SUM( RESULTADO_TOTAL )"),
                                              QStringLiteral("#,0.00"));
        d.cds.open();
        // Dividing by a zero sum gives null rather than infinity or an error. The numerator alone
        // still formats as "-5,10".
        QVERIFY(perKilogram.isNull());
        QCOMPARE(perKilogram.displayText(), QString());
        QCOMPARE(total.displayText(), QStringLiteral("-5,10"));
    }

    // atOpen tells when the error comes. Syntax, a bare field outside a function, an unknown
    // function or nesting are refused by addAggregate. An unknown or text field can only be
    // checked against the columns once open reads them.
    void aggregateErrors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("atOpen");
        QTest::newRow("unclosed") << QStringLiteral("SUM(PESO") << false;
        QTest::newRow("field outside a function") << QStringLiteral("SUM(PESO) / PESO") << false;
        QTest::newRow("unknown function") << QStringLiteral("MEDIAN(PESO)") << false;
        QTest::newRow("nested") << QStringLiteral("SUM(SUM(PESO))") << false;
        QTest::newRow("unknown field") << QStringLiteral("SUM(PESO_LIQUIDO)") << true;
        QTest::newRow("text field") << QStringLiteral("SUM(GRUPO)") << true;
    }
    void aggregateErrors()
    {
        QFETCH(QString, expression);
        QFETCH(bool, atOpen);
        PriceDataSets d(*m_db);
        if (!atOpen) {
            QVERIFY_THROWS_EXCEPTION(DataError, d.cds.addAggregate(QStringLiteral("A"), expression));
            return;
        }
        d.cds.addAggregate(QStringLiteral("A"), expression);
        // A bad aggregate makes open throw and leaves the dataset closed, as a missing declared
        // field does.
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.open());
        QVERIFY(!d.cds.isActive());
    }

    void filterAndReset()
    {
        PriceDataSets d(*m_db);
        d.cds.open();
        d.cds.setRecNo(3);
        // Over the five rows, SUINO matches ids 3 and 4. Weight > 1000 with a non-null flag
        // matches id 2 (1250.5, flag 0). The filter only takes effect once setFiltered(true).
        d.cds.setFilter(QStringLiteral("GRUPO = 'SUINO' OR (PESO > 1000 AND NOT FLAG IS NULL)"));
        QCOMPARE(d.cds.recordCount(), 5); // not filtered yet
        d.cds.setFiltered(true);
        QCOMPARE(d.cds.recordCount(), 3);
        // The current record, id 3, stays current under the filter. Its position in the filtered
        // view is 2, after id 2.
        QCOMPARE(d.cds.fieldByName(QStringLiteral("ID_PRECO")).asInteger(), 3); // still on its record
        QCOMPARE(d.cds.recNo(), 2);
        d.cds.first();
        QCOMPARE(d.cds.fieldByName(QStringLiteral("ID_PRECO")).asInteger(), 2);
        d.cds.last();
        QCOMPARE(d.cds.fieldByName(QStringLiteral("ID_PRECO")).asInteger(), 4);

        // A posted record that no longer passes leaves the view.
        d.cds.edit();
        d.cds.fieldByName(QStringLiteral("GRUPO")).setAsString(QStringLiteral("OVINO"));
        d.cds.post();
        QCOMPARE(d.cds.recordCount(), 2);

        // Timestamps compare with dates written as text; a bad expression keeps the filter in force.
        d.cds.setFilter(QStringLiteral("DATA >= '2026-03-03' AND DATA < '2026-03-04 00:00:01'"));
        QCOMPARE(d.cds.recordCount(), 2);
        // An incomplete expression and a text compared with a number both throw. The filter set
        // before stays in force, along with its count.
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.setFilter(QStringLiteral("DATA >= ")));
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.setFilter(QStringLiteral("PESO = 'X'")));
        QCOMPARE(d.cds.recordCount(), 2);
        QCOMPARE(d.cds.filter(), QStringLiteral("DATA >= '2026-03-03' AND DATA < '2026-03-04 00:00:01'"));

        // The filter survives a reopening until it is reset.
        d.cds.close();
        d.cds.open();
        QCOMPARE(d.cds.recordCount(), 2);
        d.cds.setFiltered(false);
        // An empty filter matches everything, so turning filtering back on still shows all 5.
        d.cds.setFilter(QString());
        QCOMPARE(d.cds.recordCount(), 5);
        d.cds.setFiltered(true);
        QCOMPARE(d.cds.recordCount(), 5);
    }

    void saveWritesChangedWritableColumn()
    {
        PriceDataSets d(*m_db);
        d.usePriceSaveMap();
        d.cds.open();
        d.cds.setRecNo(2);
        // Captures every field value of the current record in column order. singleRowUpdateFor
        // compares the before and after lists.
        const auto record = [&] {
            std::vector<QVariant> values;
            for (int c = 0; c < d.cds.fieldCount(); ++c)
                values.push_back(d.cds.field(c).value());
            return values;
        };
        const std::vector<QVariant> asRead = record();
        d.cds.edit();
        d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(13.375);
        // RESULTADO_TOTAL changes locally but lacks the Writable flag, so it stays out of the SET
        // list and is never sent.
        d.cds.fieldByName(QStringLiteral("RESULTADO_TOTAL")).setAsFloat(1); // not writable
        d.cds.post();
        QCOMPARE(d.cds.changeCount(), 1);
        // The statement holds only the changed writable column, keyed by the identifying ID_PRECO.
        // The subquery makes the update match nothing unless exactly one row has that key.
        const auto statement = d.provider.singleRowUpdateFor(d.cds, asRead, record());
        QVERIFY(statement);
        QCOMPARE(statement->update.text,
                 QStringLiteral("UPDATE VELKO_CST.TST_PRECO SET PRECO = :S1 WHERE ID_PRECO = :K1"
                                " AND (SELECT COUNT(*) FROM VELKO_CST.TST_PRECO WHERE ID_PRECO = :K1) = 1"));

        // applyUpdates returns how many changes were refused, here 0, and clears those saved.
        QCOMPARE(d.cds.applyUpdates(), 0);
        QCOMPARE(d.cds.changeCount(), 0);
        QCOMPARE(price(2), QStringLiteral("13.375"));
        QCOMPARE(m_db->scalar(QStringLiteral("select resultado_total from velko_cst.tst_preco where id_preco = 2")),
                 QStringLiteral("-80.75"));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from velko_cst.tst_preco where preco = 13.375")),
                 QStringLiteral("1"));
        // refresh is refused only while changes are pending. It keeps the cursor on recNo 2 and
        // shows the server's unchanged -80.75.
        d.cds.refresh(); // nothing pending: allowed
        QCOMPARE(d.cds.recNo(), 2);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("RESULTADO_TOTAL")).asFloat(), -80.75);
    }

    void saveFindsRowByValuesAsRead()
    {
        // No flags declared: every field identifies the row and may be written.
        PriceDataSets d(*m_db);
        d.cds.open();
        // Row 3 is located by every value as read: its NULL VALOR_MOD and its timestamp with a
        // time part must both match for the update to find it.
        d.cds.setRecNo(3); // VALOR_MOD is NULL, DATA has a time
        d.cds.edit();
        // The id itself changes from 3 to 30. The row is still found by the old 3, because
        // identification uses the values as first read.
        d.cds.fieldByName(QStringLiteral("ID_PRECO")).setAsFloat(30);
        d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(8.5);
        d.cds.post();
        // A second edit of the same record adds OBS. Both edits reach the server in the save, so
        // id 30 ends with 8.5 and "z".
        d.cds.edit();
        d.cds.fieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("z"));
        d.cds.post();
        QCOMPARE(d.cds.applyUpdates(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select preco::float8 || ' ' || obs from velko_cst.tst_preco where id_preco = 30")),
                 QStringLiteral("8.5 z"));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from velko_cst.tst_preco where id_preco = 3")), QStringLiteral("0"));
    }

    void refusedRowStaysPending()
    {
        PriceDataSets d(*m_db);
        d.usePriceSaveMap();
        d.cds.open();
        // Row 1 takes −1, which the check constraint refuses, while rows 2 and 4 are valid.
        for (const auto& [recNo, value] : {std::pair{1, -1.0}, std::pair{2, 5.0}, std::pair{4, 6.0}}) {
            d.cds.setRecNo(recNo);
            d.cds.edit();
            d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(value);
            d.cds.post();
        }
        // Each row is applied on its own. One refusal leaves rows 2 and 4 saved, and row 1 pending
        // with a message naming the constraint.
        QCOMPARE(d.cds.applyUpdates(), 1);
        QCOMPARE(d.cds.changeCount(), 1);
        QCOMPARE(d.cds.updateErrors().size(), 1);
        QVERIFY2(d.cds.updateErrors().first().contains(QStringLiteral("ck_tst_preco_positivo")),
                 qPrintable(d.cds.updateErrors().first()));
        QCOMPARE(price(1), QStringLiteral("10.25"));
        QCOMPARE(price(2), QStringLiteral("5"));
        QCOMPARE(price(4), QStringLiteral("6"));
        d.cds.setRecNo(1);
        // The refused value stays in the dataset so it can be corrected. Because it is pending,
        // refresh throws and leaves it.
        QCOMPARE(d.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), -1.0); // the edit is kept

        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.refresh());
        QCOMPARE(d.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), -1.0);

        // Corrected, it saves with the row still found by its id as read.
        d.cds.edit();
        d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(7);
        d.cds.post();
        QCOMPARE(d.cds.applyUpdates(), 0);
        QCOMPARE(price(1), QStringLiteral("7"));
        d.cds.refresh();
    }

    void rowNotFoundExactlyOnceIsRefused()
    {
        PriceDataSets d(*m_db);
        d.usePriceSaveMap();
        d.cds.open();
        d.cds.edit();
        d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(1);
        d.cds.post();
        // The row is deleted behind the dataset. Its update matches no row, so the change is
        // refused with the fixed message.
        m_db->exec(QStringLiteral("DELETE FROM velko_cst.tst_preco WHERE id_preco = 1"));
        QCOMPARE(d.cds.applyUpdates(), 1);
        QCOMPARE(d.cds.updateErrors(), QStringList{QStringLiteral("Registro não encontrado ou alterado por outro usuário.")});

        // Identified by a column two rows share: refused and rolled back.
        PriceDataSets byGroup(*m_db);
        // Every field is writable and only GRUPO identifies. Row 3 (SUINO) shares its group with
        // row 4, so the single-row condition fails and nothing is written.
        byGroup.provider.setDefaultFlags(ProviderFlag::Writable);
        byGroup.provider.setFieldFlags(QStringLiteral("GRUPO"), ProviderFlag::Identifying);
        byGroup.cds.open();
        byGroup.cds.setRecNo(3);
        byGroup.cds.edit();
        byGroup.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(99);
        byGroup.cds.post();
        QCOMPARE(byGroup.cds.applyUpdates(), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from velko_cst.tst_preco where preco = 99")), QStringLiteral("0"));
    }

    // One pending price saved with the datasets read again after it, applied together or not
    // at all: a refusal keeps the typed value pending and every dataset as it was.
    void savedWithTheRereads_data()
    {
        // Each row edits row 1's price on dataset a and saves it together with re-reads of a and
        // b. The row then checks row 1 on the server, the count returned, and both datasets.
        QTest::addColumn<QString>("identifying");
        QTest::addColumn<QString>("before");     // run on the server before the save
        QTest::addColumn<QString>("rereadSql");  // the other dataset's statement, when changed
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("refusal");    // contained in the message; empty: saved
        QTest::addColumn<QString>("stored");     // row 1 on the server afterwards
        // Plain success: the server holds 7 for row 1.
        QTest::newRow("saved") << "ID_PRECO" << "" << "" << 7.0 << "" << "7";
        QTest::newRow("refused by a check") << "ID_PRECO" << "" << "" << -1.0 << "ck_tst_preco_positivo" << "10.25";
        // The deleted row leaves nothing for price(1) to read, hence an empty stored value.
        QTest::newRow("row gone") << "ID_PRECO" << "DELETE FROM velko_cst.tst_preco WHERE id_preco = 1" << "" << 7.0
                                  << "Registro não encontrado ou alterado por outro usuário." << "";
        // Identified by GRUPO, BOVINO matches rows 1 and 2. The save is refused with a message
        // giving the count 2.
        QTest::newRow("row found twice")
            << "GRUPO" << "" << "" << 7.0 << "A gravação alteraria 2 registros de VELKO_CST.TST_PRECO; nada foi gravado."
            << "10.25";
        // With a single row, a failing re-read is returned as one refusal whose message contains
        // the server's error about "nada". Row 1 keeps 10.25. The several-row case in
        // rereadFailingAfterSeveralRowsKeepsThem throws instead and keeps the rows saved.
        QTest::newRow("re-read fails") << "ID_PRECO" << "" << "select nada from velko_cst.tst_preco" << 7.0 << "nada"
                                       << "10.25";
    }

    void savedWithTheRereads()
    {
        QFETCH(QString, identifying);
        QFETCH(QString, before);
        QFETCH(QString, rereadSql);
        QFETCH(double, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        PriceDataSets a(*m_db);
        a.provider.setDefaultFlags({});
        a.provider.setFieldFlags(identifying, ProviderFlag::Identifying);
        a.provider.setFieldFlags(QStringLiteral("PRECO"), ProviderFlag::Writable);
        PriceDataSets b(*m_db);
        // b reads through a's connection, so a's save and b's re-read happen in one session.
        b.query.setConnection(a.connection.get());
        a.cds.open();
        b.cds.open();
        // The new statement for b is set after b is open, so it only takes effect when the save
        // re-reads b.
        if (!rereadSql.isEmpty())
            b.query.setSql({rereadSql});
        // Changed on the server after both datasets opened. Only a re-read that ran shows row 2 at
        // 20.
        m_db->exec(QStringLiteral("UPDATE velko_cst.tst_preco SET preco = 20 WHERE id_preco = 2"));
        if (!before.isEmpty())
            m_db->exec(before);

        a.cds.edit();
        a.cds.fieldByName(QStringLiteral("PRECO")).setValue(typed);
        a.cds.post();
        // The returned count is the number of refused changes, and a refusal also skips every
        // re-read.
        const int refused = a.cds.applyUpdatesAndRefresh({&a.cds, &b.cds});

        QCOMPARE(price(1), stored);
        QCOMPARE(refused, refusal.isEmpty() ? 0 : 1);
        // Each refused change stays pending, so changeCount equals the count refused.
        QCOMPARE(a.cds.changeCount(), refused);
        a.cds.setRecNo(1);
        // Saved or refused, a keeps the value typed into row 1.
        QCOMPARE(a.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), typed);
        // The re-reads see the save and the other change, or nothing was read.
        QCOMPARE(b.cds.recordCount(), 5);
        b.cds.setRecNo(1);
        // b shows the saved price and the server's 20 only if the re-read happened. Otherwise it
        // keeps the 10.25 and 12.5 it first read.
        QCOMPARE(b.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), refused ? 10.25 : typed);
        b.cds.setRecNo(2);
        QCOMPARE(b.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), refused ? 12.5 : 20.0);
        if (refused) {
            QVERIFY2(a.cds.updateErrors().value(0).contains(refusal), qPrintable(a.cds.updateErrors().value(0)));
            a.cds.setRecNo(2);
            // After a refusal a was not re-read either, so row 2 still holds 12.5.
            QCOMPARE(a.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 12.5);
        }
    }

    // Several pending rows saved in one round trip with the datasets read after them: each row
    // is applied on its own, so a refused row stays pending with its message while the others
    // are saved; with any row refused nothing is read and every dataset keeps what it held. A
    // lost connection leaves every row pending, and the next save reconnects and saves them.
    void severalRowsSavedWithTheRereads_data()
    {
        QTest::addColumn<QString>("before");  // run on the server before the save
        QTest::addColumn<double>("middle");   // typed into row 3; rows 1 and 5 take 7 and 4
        QTest::addColumn<bool>("lost");       // the server ends the connection before the save
        QTest::addColumn<QString>("refusal"); // contained in each refused row's message
        QTest::addColumn<QList<int>>("refusedRows");
        QTest::addColumn<QString>("stored");  // rows 1, 3 and 5 on the server afterwards
        // Rows 1, 3 and 5 take 7, the middle value and 4. The stored string lists their server
        // prices in id order.
        QTest::newRow("all saved") << "" << 6.0 << false << "" << QList<int>{} << "7 6 4";
        QTest::newRow("middle refused by a check")
            << "" << -1.0 << false << "ck_tst_preco_positivo" << QList<int>{3} << "7 8.125 4";
        // With row 3 deleted, string_agg sees only rows 1 and 5, hence "7 4".
        QTest::newRow("middle row gone") << "DELETE FROM velko_cst.tst_preco WHERE id_preco = 3" << 6.0 << false
                                         << "Registro não encontrado ou alterado por outro usuário." << QList<int>{3}
                                         << "7 4";
        // The lost connection refuses all three rows, and the server keeps their original prices.
        QTest::newRow("connection lost") << "" << 6.0 << true << "" << QList<int>{1, 3, 5} << "10.25 8.125 3.5";
    }

    void severalRowsSavedWithTheRereads()
    {
        QFETCH(QString, before);
        QFETCH(double, middle);
        QFETCH(bool, lost);
        QFETCH(QString, refusal);
        QFETCH(QList<int>, refusedRows);
        QFETCH(QString, stored);
        SavedAndReread d(*m_db);
        PriceDataSets& a = d.saved;
        PriceDataSets& b = d.reread;
        m_db->exec(QStringLiteral("UPDATE velko_cst.tst_preco SET preco = 20 WHERE id_preco = 2"));
        if (!before.isEmpty())
            m_db->exec(before);
        // Ends a's server session from m_db's side. a's connection only finds out when it is next
        // used.
        if (lost)
            m_db->endSession(*a.connection);
        // std::map iterates in key order, so rows 1, 3 and 5 are posted in that order.
        const std::map<int, double> typed{{1, 7.0}, {3, middle}, {5, 4.0}};
        for (const auto& [recNo, value] : typed)
            postPrice(a.cds, recNo, value);
        const QString storedPrices =
            QStringLiteral("select string_agg(preco::float8::text, ' ' order by id_preco) from velko_cst.tst_preco"
                           " where id_preco in (1, 3, 5)");
        // The column index of PRECO, used with value(row, column) where rows count from 0. recNo 1
        // is row 0.
        const int price = a.cds.fieldByName(QStringLiteral("PRECO")).index();

        const int refused = a.cds.applyUpdatesAndRefresh({&a.cds, &b.cds});

        QCOMPARE(refused, int(refusedRows.size()));
        QCOMPARE(m_db->scalar(storedPrices), stored);
        QCOMPARE(a.cds.changeCount(), refused);
        for (const auto& [recNo, value] : typed) {
            // Every typed value stays in the dataset whether saved or not. isPendingValue is true
            // only for the refused rows.
            QCOMPARE(a.cds.value(recNo - 1, price).toDouble(), value);
            QCOMPARE(a.cds.isPendingValue(recNo - 1, price), refusedRows.contains(recNo));
        }
        QCOMPARE(a.cds.updateErrors().size(), refused);
        for (const QString& message : a.cds.updateErrors())
            QVERIFY2(!message.isEmpty() && message.contains(refusal), qPrintable(message));
        // The re-reads see the saves and the other change, or nothing was read.
        QCOMPARE(b.cds.value(1, price).toDouble(), refused ? 12.5 : 20.0);
        QCOMPARE(b.cds.value(0, price).toDouble(), refused ? 10.25 : 7.0);
        QCOMPARE(a.cds.value(1, price).toDouble(), refused ? 12.5 : 20.0);
        if (lost) {
            QVERIFY(!a.connection->isConnected());
            // The next save reconnects, saves the three pending rows, and re-reads b so that it
            // shows the 20.
            QCOMPARE(a.cds.applyUpdatesAndRefresh({&a.cds, &b.cds}), 0);
            QCOMPARE(m_db->scalar(storedPrices), QStringLiteral("7 6 4"));
            QCOMPARE(b.cds.value(1, price).toDouble(), 20.0);
        }
    }

    // Several rows saved and the re-read that follows them failing: the rows stay saved, the
    // error is raised and the datasets keep what they held.
    void rereadFailingAfterSeveralRowsKeepsThem()
    {
        SavedAndReread d(*m_db);
        PriceDataSets& a = d.saved;
        PriceDataSets& b = d.reread;
        // b's statement fails only when the save re-reads it.
        b.query.setSql({QStringLiteral("select nada from velko_cst.tst_preco")});
        for (const int recNo : {2, 4})
            postPrice(a.cds, recNo, double(recNo));
        // With two rows saved, the failing re-read is raised as an exception and not returned as a
        // count. Both rows stay saved with nothing pending, and b keeps the rows it held.
        QVERIFY_THROWS_EXCEPTION(custos::session::DatabaseError, a.cds.applyUpdatesAndRefresh({&a.cds, &b.cds}));
        QCOMPARE(price(2), QStringLiteral("2"));
        QCOMPARE(price(4), QStringLiteral("4"));
        QCOMPARE(a.cds.changeCount(), 0);
        QCOMPARE(b.cds.recordCount(), 5);
        b.cds.setRecNo(2);
        QCOMPARE(b.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 12.5);
    }

    // A dataset to read again that holds changes of its own: the save goes through, the re-read
    // is refused as a refresh refuses it.
    void rereadWithPendingChangesIsRefusedAfterTheSave()
    {
        SavedAndReread d(*m_db);
        PriceDataSets& a = d.saved;
        PriceDataSets& b = d.reread;
        // b gets a posted change of its own on row 3 that is not saved, which a refresh would
        // refuse.
        b.cds.setRecNo(3);
        b.cds.edit();
        b.cds.fieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("x"));
        b.cds.post();
        a.cds.edit();
        a.cds.fieldByName(QStringLiteral("PRECO")).setValue(7.0);
        a.cds.post();
        // a's save is applied first, and the DataError for b's pending change comes after it. Row
        // 1 holds 7, a has nothing pending, and b keeps its change.
        QVERIFY_THROWS_EXCEPTION(DataError, a.cds.applyUpdatesAndRefresh({&a.cds, &b.cds}));
        QCOMPARE(price(1), QStringLiteral("7"));
        QCOMPARE(a.cds.changeCount(), 0);
        QCOMPARE(b.cds.changeCount(), 1);
    }

    void readOnlyRefusesEdits()
    {
        PriceDataSets d(*m_db);
        d.cds.setReadOnly(true);
        d.cds.open();
        // The message starts with the dataset's object name set in PriceDataSets.
        try {
            d.cds.edit();
            QFAIL("a read-only dataset went into edit state");
        } catch (const DataError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("CDS_Preco: não é possível modificar um conjunto de dados somente leitura."));
        }
        // Writing a field in Browse state is refused too, and the state stays Browse.
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(1));
        QCOMPARE(d.cds.state(), DataSet::State::Browse);
        // Clearing read-only lets the same dataset enter Edit at once.
        d.cds.setReadOnly(false);
        d.cds.edit();
        QCOMPARE(d.cds.state(), DataSet::State::Edit);

        d.query.open(); // a query feeding a data source directly is read-only
        QVERIFY_THROWS_EXCEPTION(DataError, d.query.edit());
    }

    void postEventsAndSaveRule()
    {
        PriceDataSets d(*m_db);
        d.usePriceSaveMap();
        bool refuse = true;
        int saves = 0;
        // Hooks are registered under a name. A before-post hook that throws stops the post.
        d.cds.setBeforePost(QStringLiteral("refuse"), [&](DataSet&) {
            if (refuse)
                throw DataError(QStringLiteral("recusado"));
        });
        // The after-post hook saves at once, so each successful post reaches the server.
        d.cds.setAfterPost(QStringLiteral("save"), [&](DataSet& posted) {
            ++saves;
            QCOMPARE(static_cast<ClientDataSet&>(posted).applyUpdates(), 0);
        });
        d.cds.open();
        d.cds.edit();
        d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(11);
        // The refused post leaves the record in Edit with the typed 11 still there, so it can be
        // posted again.
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.post());
        QCOMPARE(d.cds.state(), DataSet::State::Edit);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 11.0);
        refuse = false;
        // Leaving an edited record posts it first, which runs both hooks. The save makes row 1
        // hold 11 with nothing pending.
        d.cds.next(); // moving off the record posts it
        QCOMPARE(saves, 1);
        QCOMPARE(price(1), QStringLiteral("11"));
        QCOMPARE(d.cds.changeCount(), 0);

        d.cds.edit();
        d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(4);
        // cancel drops the edit without posting. The cursor is now on row 2, which shows its read
        // 12.5 again, and no save ran.
        d.cds.cancel();
        QCOMPARE(d.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 12.5);
        QCOMPARE(saves, 1);
    }

    void badValuesAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // OBS is varchar(10), and "onze letras" has 11 characters.
        QTest::newRow("text beyond the width") << QStringLiteral("OBS") << QVariant(QStringLiteral("onze letras"));
        QTest::newRow("not a number") << QStringLiteral("PRECO") << QVariant(QStringLiteral("12,5x"));
        // FLAG is Int8, so 1.5 is refused rather than rounded. 31/02 is not a real day.
        QTest::newRow("fraction for a flag") << QStringLiteral("FLAG") << QVariant(1.5);
        QTest::newRow("not a date") << QStringLiteral("DATA") << QVariant(QStringLiteral("31/02/2026"));
    }
    void badValuesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        PriceDataSets d(*m_db);
        d.cds.open();
        const QVariant before = d.cds.fieldByName(field).value();
        d.cds.edit();
        // The refused value leaves the field as it was. Posting then records no change.
        QVERIFY_THROWS_EXCEPTION(DataError, d.cds.fieldByName(field).setValue(value));
        QCOMPARE(d.cds.fieldByName(field).value(), before);
        d.cds.post();
        QCOMPARE(d.cds.changeCount(), 0);
    }

    void dayWithoutLocalMidnight()
    {
        // Summer time in Brazil began at 00:00 of 2018-11-04: that midnight has no local time.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        // The guard restores or unsets TZ even when a QCOMPARE below returns early.
        const auto restore = qScopeGuard([&] {
            zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
            tzset();
        });
        m_db->exec(QStringLiteral("UPDATE velko_cst.tst_preco SET data = '2018-11-04' WHERE id_preco = 1"));
        PriceDataSets d(*m_db); // every field identifies the row, the day included
        d.cds.open();
        const auto& day = d.cds.fieldByName(QStringLiteral("DATA"));
        // The day reads as that date at 00:00, although local midnight does not exist that day in
        // this zone. The display shows the date alone.
        QCOMPARE(day.asDateTime().date(), QDate(2018, 11, 4));
        QCOMPARE(day.asDateTime().time(), QTime(0, 0));
        QCOMPARE(day.displayText(), QStringLiteral("04/11/2018"));
        // An equality filter against a date text matches the one row on that day.
        d.cds.setFilter(QStringLiteral("DATA = '2018-11-04'"));
        d.cds.setFiltered(true);
        QCOMPARE(d.cds.recordCount(), 1);
        d.cds.edit();
        d.cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(3);
        d.cds.post();
        // With every field identifying, the WHERE clause must match the day too, and the save
        // finds the row with no refusal.
        QCOMPARE(d.cds.applyUpdates(), 0);
        QCOMPARE(price(1), QStringLiteral("3"));
    }

    void textValuesAreRead()
    {
        PriceDataSets d(*m_db);
        d.cds.open();
        d.cds.edit();
        // Text is parsed with the default locale: "1.234,5" is 1234.5, and dd/MM/yyyy gives the
        // fifth of March at 00:00 UTC.
        d.cds.fieldByName(QStringLiteral("PRECO")).setAsString(QStringLiteral("1.234,5"));
        d.cds.fieldByName(QStringLiteral("DATA")).setAsString(QStringLiteral("05/03/2026"));
        // An empty string sets the field to null, not to an empty text.
        d.cds.fieldByName(QStringLiteral("OBS")).setAsString(QString());
        QCOMPARE(d.cds.fieldByName(QStringLiteral("PRECO")).asFloat(), 1234.5);
        QCOMPARE(d.cds.fieldByName(QStringLiteral("DATA")).asDateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0), Qt::UTC));
        QVERIFY(d.cds.fieldByName(QStringLiteral("OBS")).isNull());
    }
};

// Creates a QCoreApplication without a GUI and runs the slots in order. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestClientDataSet)
#include "tst_ClientDataSet.moc"
