// The translator on text it must refuse or survive: a clear TranslationError, never a crash or
// a hang. The hostile inputs of data/dialect_fuzz_regressions.txt keep what the fuzzer
// (tests/session/fuzz) finds.
#include "session/Dialect.h"

#include <QtTest>

using custos::sql::StatementKind;
using custos::sql::TranslationError;

// Runs the SQL translator on input it must refuse or survive. refusedWithReason feeds each Oracle
// text to translateUncached and passes only when a TranslationError is thrown whose message
// contains the row's reason fragment. blockSegmentsAndLinks checks how one block is split into
// segments, its links and binds, and that the cached translate returns the same object for the
// same text. survives replays hex-encoded byte strings from the fuzz regression file, with any
// TranslationError accepted as an outcome.
class TestDialectRobustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reason column is matched as a substring of the error message, so it only needs a
    // distinctive part of the wording.
    void refusedWithReason_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("reason");
        // A line holding only a comment still counts as empty input.
        QTest::newRow("empty") << "  -- nothing\n" << "empty";
        QTest::newRow("unterminated string") << "select 'abc from dual" << "unterminated string";
        QTest::newRow("unterminated comment") << "select 1 /* from dual" << "unterminated comment";
        QTest::newRow("link with a domain") << "select * from velko_cst.abate@un2.world" << "plain identifier";
        QTest::newRow("quoted link") << "select * from velko_cst.abate@\"UN2\"" << "plain identifier";
        QTest::newRow("link call in a query") << "select velko_cst.pkg_abate.integra@UNIDADE2(1) from dual" << "statement of a block";
        QTest::newRow("table over a link without schema") << "select * from abate@UNIDADE2" << "needs its schema";
        QTest::newRow("rownum") << "select * from velko.clausula_in where rownum < 2" << "ROWNUM";
        QTest::newRow("(+) on two tables") << "select 1 from a, b, c where a.x(+) = b.x(+)" << "one table";
        QTest::newRow("(+) unknown table") << "select 1 from a, b where z.x(+) = a.x" << "cannot tell";
        QTest::newRow("(+) circle") << "select 1 from a, b where a.x(+) = b.x and b.y(+) = a.y" << "circle";
        QTest::newRow("date literal not YYYY-MM-DD") << "select date '15/03/2024' from dual" << "DATE 'YYYY-MM-DD'";
        QTest::newRow("decode arity") << "select decode(x, 1) from dual" << "DECODE takes";
        QTest::newRow("commit in a loop") << "BEGIN FOR r IN (select 1 x from dual) LOOP COMMIT; END LOOP; END;" << "outermost";
        QTest::newRow("query in a block") << "BEGIN select 1 from dual; END;" << "query inside a block";
        QTest::newRow("trailing text") << "select 1 from dual; select 2 from dual" << "after the end";
        QTest::newRow("stray character") << "select # from dual" << "unexpected character";
        // Both 5000-deep rows expect the depth refusal. The long chain shows that a flat run of "+
        // 1" also counts toward the nesting limit.
        QTest::newRow("deep nesting") << QString(5000, QLatin1Char('(')) << "nested too deeply";
        QTest::newRow("long chain") << "select 1" + QString(" + 1").repeated(5000) + " from dual" << "nested too deeply";
    }
    void refusedWithReason()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, reason);
        try {
            // The uncached call makes each row reach the translator itself, not an earlier cached
            // result.
            custos::sql::translateUncached(oracle.toStdString());
            QFAIL("translated");
        } catch (const TranslationError& e) {
            // The actual message is passed as the failure text, so a wrong reason shows what was
            // thrown instead.
            QVERIFY2(QString::fromUtf8(e.what()).contains(reason), e.what());
        }
    }

    // A block splits at its top-level COMMITs; package calls over a link name the link.
    void blockSegmentsAndLinks()
    {
        // translate returns a reference to its cached result, which the address comparison below
        // relies on.
        const auto& t = custos::sql::translate(
            "BEGIN\n  velko_cst.pkg_consumo.gera_consumo@UNIDADE2(:u, :d);\n  COMMIT;\n"
            "  FOR r IN (select 1 n from dual) LOOP NULL; END LOOP;\nEND;");
        QCOMPARE(t.kind, StatementKind::Block);
        // The first segment ends at the top-level COMMIT and carries commitAfter. The FOR loop
        // makes the second segment, which records its loop record r.
        QCOMPARE(t.segments.size(), std::size_t(2));
        QVERIFY(t.segments[0].commitAfter);
        QVERIFY(!t.segments[1].commitAfter);
        QCOMPARE(t.segments[1].records, std::vector<std::string>{"r"});
        // The link name comes out lowercased, while the binds come out uppercased in order of
        // appearance (:u then :d).
        QCOMPARE(t.links, std::vector<std::string>{"unidade2"});
        QCOMPARE(t.binds, (std::vector<std::string>{"U", "D"}));
        // Translating the same text again from a fresh std::string must give the same address,
        // which shows the cache is keyed on the text and not on the object.
        QCOMPARE(&custos::sql::translate(std::string("BEGIN\n  velko_cst.pkg_consumo.gera_consumo@UNIDADE2(:u, :d);\n  COMMIT;\n"
                                                     "  FOR r IN (select 1 n from dual) LOOP NULL; END LOOP;\nEND;")),
                 &t);
    }

    // Each hostile input gives a translation or a TranslationError.
    void survives_data()
    {
        QTest::addColumn<QByteArray>("input");
        QFile f(QFINDTESTDATA("data/dialect_fuzz_regressions.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        int n = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            // Blank and '#' lines are skipped; every other line is one input written as hex.
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            // Rows are numbered 1, 2, … by counting only data lines, so comment lines do not shift
            // the row names.
            QTest::newRow(QByteArray::number(++n).constData()) << QByteArray::fromHex(line);
        }
    }
    void survives()
    {
        QFETCH(QByteArray, input);
        try {
            // The string_view with an explicit size keeps embedded NUL bytes. Only
            // TranslationError is caught, so any other exception fails the row.
            custos::sql::translateUncached(std::string_view(input.constData(), std::size_t(input.size())));
        } catch (const TranslationError&) {
        }
    }
};

QTEST_GUILESS_MAIN(TestDialectRobustness)
#include "tst_dialect_robustness.moc"
