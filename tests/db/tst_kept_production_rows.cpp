// The production rows kept per record (by the generation, and by ppl_resultado for the records
// without them): after any change to what they are computed from, a read hands out what a
// computation of the rows gives, and a read racing a change never keeps rows the change makes
// stale. On the one-day fixture (15/03/2024), generated once.
#include "session/DBXConnection.h"
#include "tests/support/FixtureDay.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QtTest>

using custos::session::DBXConnection;
using custos::session::Params;
using custos::test::TestDatabase;

namespace {

// Every row of the day, as text, in a fixed order: as handed out, and as computed afresh.
const QString kLidas = QStringLiteral(
    "select string_agg(r::text, E'\\n' order by r::text)"
    " from pkg_industrializado.ppl_resultado(1, '2024-03-15', '2024-03-15') r");
// kCalculadas feeds registros straight into linhas_resultado for the same unit and day, so it
// computes the rows without passing through anything kept. Both queries join every row as text,
// ordered by that text, so two equal strings mean the same rows whatever order each function
// returns them in.
const QString kCalculadas = QStringLiteral(
    "select string_agg(r::text, E'\\n' order by r::text)"
    " from pkg_industrializado.linhas_resultado(1, '2024-03-15', '2024-03-15',"
    " pkg_industrializado.registros(1, '2024-03-15', '2024-03-15')) r");
// The tests read "1" as the fixture day's one record being kept and "0" as nothing kept.
const QString kGuardados = QStringLiteral("select count(*) from pkg_industrializado.registro_guardado");

// The price row is found through industrial_produto for product sequence 121. The same statement
// serves as a plain table change and as the write that races a read in other sessions.
const QString kPrecoAlcatra = QStringLiteral(
    "update velko_cst.industrial_preco set preco = 31 where id_industrial_preco ="
    " (select id_industrial_preco from velko_cst.industrial_produto where sequencial_produto = 121)");

} // namespace

// init rebuilds the database before every test function and data row, so rows kept in one test
// never reach the next.
class TestKeptProductionRows : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // m_c is the session-layer connection that init generates the day through. init resets it
    // before replacing m_db, so the old connection is dropped before the database it came from.
    std::unique_ptr<DBXConnection> m_c;

    // Every check in the file compares these text results, so counts are compared as strings such
    // as "1".
    QString scalar(const QString& sql) const { return m_db->scalar(sql); }
    // forgetKeptRows empties both keeping tables. A test then starts from nothing kept and can
    // watch whether a read keeps rows.
    void forgetKeptRows() const
    {
        m_db->exec(QStringLiteral("delete from pkg_industrializado.resultado_guardado;"
                                  "delete from pkg_industrializado.registro_guardado"));
    }

private Q_SLOTS:
    // Each test gets a freshly loaded fixture and one generation of the day, processed at 08:00 on
    // the following day.
    void init()
    {
        m_c.reset();
        m_db = std::make_unique<TestDatabase>();
        m_db->loadFixture(QStringLiteral("custo_dia.sql"));
        m_c = m_db->connect();
        // This generation is what keeps the day's rows in the first place, and
        // generationKeepsTheDay and readsFollowEveryChange start from there.
        custos::test::generateDay(*m_c, QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
    }

    // Right after init, exactly one record is kept, and reading it hands out the same rows a fresh
    // computation gives.
    void generationKeepsTheDay()
    {
        QCOMPARE(scalar(kGuardados), QStringLiteral("1"));
        QCOMPARE(scalar(kLidas), scalar(kCalculadas));
    }

    // Each data row is SQL that changes one thing the rows are computed from: prices, weights,
    // records, parameter sets and their rates and exceptions, and the market, product, group,
    // family, line and process data. readsFollowEveryChange runs once per row.
    void readsFollowEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("saved price") << kPrecoAlcatra;
        QTest::newRow("raw-material price") << QStringLiteral("update velko_cst.industrial_preco_mp set preco = preco + 1");
        QTest::newRow("product weight")
            << QStringLiteral("update velko_cst.industrial_produto set peso = peso + 1 where sequencial_produto = 120");
        QTest::newRow("production in elaboration")
            << QStringLiteral("insert into velko_cst.industrial_produto_elaboracao (id_industrial, id_ordem_producao,"
                              " id_produto, tipo, quantidade, valor_unitario)"
                              " select id_industrial, 1000, 110, 'M', 10, 5 from velko_cst.industrial");
        QTest::newRow("record removed") << QStringLiteral("delete from velko_cst.industrial");
        QTest::newRow("record moved to another day") << QStringLiteral("update velko_cst.industrial set data = '2024-03-14'");
        QTest::newRow("products emptied") << QStringLiteral("truncate velko_cst.industrial_produto");
        QTest::newRow("parameter set rate")
            << QStringLiteral("update velko_cst.base_custo set mod_desossa = 0.35, administrativo = 0.07");
        QTest::newRow("parameter set period")
            << QStringLiteral("update velko_cst.base_custo set data_inicial = '2024-03-16'");
        // The base_custo row is copied through a temp table, given id 11, an earlier start and a
        // freight of 0.5, and inserted back. Two sets can then be valid on the day, and the rows
        // must still follow.
        QTest::newRow("newer parameter set")
            << QStringLiteral("create temp table copia as select * from velko_cst.base_custo;"
                              "update copia set id_base_custo = 11, data_inicial = '2024-03-10', frete = 0.5;"
                              "insert into velko_cst.base_custo select * from copia");
        QTest::newRow("line rate") << QStringLiteral(
            "insert into velko_cst.base_custo_linha (id_base_custo, id_linha, mod_linha) values (10, 100, 0.9)");
        QTest::newRow("reference price")
            << QStringLiteral("insert into velko_cst.base_custo_referencia (id_base_custo, id_produto, preco_unitario)"
                              " values (10, 121, 29)");
        QTest::newRow("market rate") << QStringLiteral("update velko_cst.base_custo_mercado set icms = 18");
        QTest::newRow("group exception") << QStringLiteral("update velko_cst.base_custo_grupo set mod = 0.6");
        QTest::newRow("product exception removed") << QStringLiteral("delete from velko_cst.produto_mercado");
        QTest::newRow("market abbreviation") << QStringLiteral("update velko_cst.mercado set sigla = 'EX' where id_mercado = 2");
        QTest::newRow("product description")
            << QStringLiteral("update velko_ven.produto set descricao = 'Picanha maturada' where sequencial_produto = 120");
        QTest::newRow("product group")
            << QStringLiteral("update velko_ven.produto set id_grupo = 302 where sequencial_produto = 120");
        QTest::newRow("group description") << QStringLiteral("update velko_pcp.grupo set descricao = 'Nobres' where id_grupo = 301");
        QTest::newRow("family description") << QStringLiteral("update velko_pcp.familia set descricao = 'Cortes' where id_familia = 30");
        QTest::newRow("line kind") << QStringLiteral("update velko_pcp.linha_producao set tipo_processo = 'I' where id_linha_producao = 100");
        QTest::newRow("process outside the totals")
            << QStringLiteral("update velko_pcp.processo set gerar_resultado_custo = 0 where id_processo = 300");
        // The price change runs in its own repeatable-read transaction under role velko_user.
        // Dropping the kept rows must therefore also work for a writer with that isolation and
        // role.
        QTest::newRow("writer in repeatable read")
            << QStringLiteral("begin isolation level repeatable read; set local role velko_user;") + kPrecoAlcatra
                   + QStringLiteral(";commit");
    }
    // The test reads before the change, so rows are kept, then applies the change and reads again.
    // The new rows must differ from the old ones, which catches stale kept rows, and must equal a
    // fresh computation, which catches a wrong recomputation.
    void readsFollowEveryChange()
    {
        QFETCH(QString, change);
        const QString before = scalar(kLidas);
        // This checks the premise: with nothing kept, the test could not show that the change
        // dropped anything.
        QVERIFY(scalar(kGuardados) != QLatin1String("0"));
        m_db->exec(change);
        const QString after = scalar(kLidas);
        // Every data row must move some column of the printed rows, or this check could not tell
        // stale rows from fresh ones.
        QVERIFY2(after != before, "the change should show in the rows");
        QCOMPARE(after, scalar(kCalculadas));
    }

    // Columns the rows do not read drop nothing: other systems update their tables all day, and
    // the day is closed and reopened.
    void unreadColumnsDropNothing_data()
    {
        // The two changes touch only columns the computation does not read: an order status, and
        // the closing stamp and user of the record.
        QTest::addColumn<QString>("change");
        QTest::newRow("order status") << QStringLiteral("update velko_pcp.tabela_pcp set situacao = 'F'");
        QTest::newRow("day closed") << QStringLiteral(
            "update velko_cst.industrial set data_fechamento = '2024-03-16', usuario_fechamento = 'GERENTE'");
    }
    // No read happens between init and the count. So "1" here means the change itself left the
    // kept record in place.
    void unreadColumnsDropNothing()
    {
        QFETCH(QString, change);
        m_db->exec(change);
        QCOMPARE(scalar(kGuardados), QStringLiteral("1"));
    }

    // Every table the rows are computed from, through the functions the computation calls,
    // drops what is kept when it changes.
    void everyTableReadDropsTheKeptRows()
    {
        // The walk starts from linhas_resultado and reads function sources outward. tabela picks
        // out names qualified by a velko_ schema, and funcao picks out calls to pkg_ functions,
        // which join the queue.
        const QRegularExpression tabela(QStringLiteral("\\b(velko_\\w+\\.\\w+)"));
        const QRegularExpression funcao(QStringLiteral("\\b(pkg_\\w+\\.\\w+)\\s*\\("));
        QSet<QString> tabelas, vistas;
        // fila is a breadth-first queue, and vistas makes each function be read only once, so
        // functions that call each other still let the loop end.
        QStringList fila{QStringLiteral("pkg_industrializado.linhas_resultado")};
        while (!fila.isEmpty()) {
            const QString f = fila.takeFirst();
            if (vistas.contains(f))
                continue;
            vistas.insert(f);
            // Overloads share one name, so string_agg joins all their sources for a single scan.
            // The like pattern matches the regprocedure text from the name up to its opening
            // parenthesis.
            const QString fonte = scalar(QStringLiteral("select string_agg(prosrc, ' ') from pg_proc"
                                                        " where oid::regprocedure::text like '%1(%%'")
                                             .arg(f));
            // An empty source means no function matched that name, and the failure message carries
            // the name.
            QVERIFY2(!fonte.isEmpty(), qPrintable(f));
            for (const auto& m : tabela.globalMatch(fonte))
                tabelas.insert(m.captured(1));
            for (const auto& m : funcao.globalMatch(fonte))
                fila << m.captured(1);
        }
        // velko_mat.material is known to be read, so a walk that stopped too early fails here
        // instead of passing with too few tables.
        QVERIFY(tabelas.contains(QStringLiteral("velko_mat.material")));
        for (const QString& t : tabelas) {
            // Only ordinary tables (relkind r) are checked. Any other name the regex catches is
            // skipped.
            if (scalar(QStringLiteral("select relkind from pg_class where oid = to_regclass('%1')").arg(t))
                != QLatin1String("r"))
                continue; // a row type
            // Each table must carry all three descarta_resultado triggers, so the count has to be
            // exactly 3.
            const QString gatilhos = scalar(
                QStringLiteral("select count(*) from pg_trigger where tgrelid = '%1'::regclass and tgname in"
                               " ('descarta_resultado_u', 'descarta_resultado_d', 'descarta_resultado_t')")
                    .arg(t));
            QVERIFY2(gatilhos == QLatin1String("3"), qPrintable(t));
        }
    }

    // A read while a change is open: it sees the rows before the change, keeps nothing the change
    // makes stale, and once the change is in, reads its figures.
    void readDuringAnOpenChange()
    {
        // The test starts with nothing kept, then opens a transaction on a second connection and
        // changes a price without committing it.
        forgetKeptRows();
        auto writer = m_db->connect();
        DBXConnection::Transaction t(*writer);
        writer->execute(kPrecoAlcatra);
        // The test's own session does not see the uncommitted price, so it reads the old rows, and
        // they match a fresh computation in that session's view.
        const QString before = scalar(kLidas);
        QCOMPARE(before, scalar(kCalculadas));
        // While the change is open, the read must not keep rows that the change will make stale.
        QCOMPARE(scalar(kGuardados), QStringLiteral("0"));
        // After the commit, the next read shows the new price and, with no change open, keeps the
        // record again.
        t.commit();
        QVERIFY(scalar(kLidas) != before);
        QCOMPARE(scalar(kLidas), scalar(kCalculadas));
        QCOMPARE(scalar(kGuardados), QStringLiteral("1"));
    }

    // A change made while a read is keeping rows waits for the read, then drops what it kept.
    void changeWaitsForAKeepingRead()
    {
        // The reader reads through ppl_resultado inside an open transaction, which makes it a read
        // that keeps rows.
        forgetKeptRows();
        auto reader = m_db->connect();
        DBXConnection::Transaction t(*reader);
        reader->query(QStringLiteral("select count(*) from table(velko_cst.pkg_industrializado.ppl_resultado(:u, :d, :d))"),
                      Params().setNumber(QStringLiteral("u"), 1).setDate(QStringLiteral("d"), custos::test::kDia));
        // The change needs its own thread and connection because it blocks until the reader
        // commits. Running it on this thread would hang the test.
        QThread* change = QThread::create([this] { m_db->connect()->execute(kPrecoAlcatra); });
        change->start();
        // This polls for up to 30 seconds until exactly one session waits on an advisory lock,
        // meaning the change is blocked. Committing before that point would let the change run
        // without any race.
        QTRY_COMPARE_WITH_TIMEOUT(scalar(QStringLiteral("select count(*) from pg_stat_activity where datname ="
                                                        " current_database() and wait_event = 'advisory'")),
                                  QStringLiteral("1"), 30000);
        t.commit();
        change->wait();
        delete change;
        // Once the change is in, nothing the reader kept is left, and a read matches a fresh
        // computation.
        QCOMPARE(scalar(kGuardados), QStringLiteral("0"));
        QCOMPARE(scalar(kLidas), scalar(kCalculadas));
    }

    // A read inside a read-only transaction must leave nothing kept.
    void readOnlyTransactionKeepsNothing()
    {
        forgetKeptRows();
        m_db->exec(QStringLiteral("begin read only;") + kLidas + QStringLiteral(";commit"));
        QCOMPARE(scalar(kGuardados), QStringLiteral("0"));
    }
};

// The moc include supplies the Q_OBJECT code for the test class, which is declared in this .cpp.
QTEST_GUILESS_MAIN(TestKeptProductionRows)
#include "tst_kept_production_rows.moc"
