// Two programs on the same unit and day at once, each on its own session: two closings (one
// closes, the other gets the database's refusal) and two generations, here and over the link
// (the second waits for the first, then runs); the day is consistent afterwards. And a program
// that dies while its generation waits for the unit's database: the history tells of its
// generation only when the unit's database has it.

#include "server/CostGeneration.h"
#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "session/DatabaseError.h"
#include "server/DayClosing.h"
#include "tests/support/Eventually.h"
#include "tests/support/FixtureDay.h"
#include "tests/support/LockedUnitDay.h"
#include "tests/support/LoginSession.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

using namespace custos;
using custos::test::kDia;
using custos::test::LockedUnitDay;
using custos::test::LoginSession;
using custos::test::TestDatabase;

namespace {

// Gathers what two concurrent operations did: successes are counted and a DatabaseError's message
// is kept as a refusal. Any other exception leaves the thread, and std::terminate follows.
struct Outcomes
{
    // Atomic because both threads may increment it; the refusals list is guarded by the mutex
    // instead.
    std::atomic<int> succeeded{0};
    std::mutex mutex;
    QStringList refusals;

    template <class Body>
    void run(Body&& body)
    {
        try {
            body();
            ++succeeded;
        } catch (const session::DatabaseError& error) {
            const std::lock_guard<std::mutex> lock(mutex);
            refusals << error.message();
        }
    }
};

} // namespace

class tst_concurrent_day_operations : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Two connections give the two programs separate sessions, so they contend in the database.
    std::unique_ptr<session::DBXConnection> m_first;
    std::unique_ptr<session::DBXConnection> m_second;

    QString scalar(const QString& sql) const { return m_db->scalar(sql); }

    // Both operations are started while the day is locked, so that they meet; then the lock goes.
    // The day's results, central and in the unit's database, count by count.
    QString dayCounts() const
    {
        // For each schema, central then the unit's, one comma-separated list of eight table
        // counts; the two lists are joined with a space.
        QStringList counts;
        for (const char* schema : {"velko_cst", "unidade2_velko_cst"}) {
            counts << scalar(QStringLiteral("select (select count(*) from %1.consumo) || ',' || (select count(*) from %1.abate)"
                                            " || ',' || (select count(*) from %1.abate_produto) || ','"
                                            " || (select count(*) from %1.abate_preco) || ','"
                                            " || (select count(*) from %1.industrial_produto) || ','"
                                            " || (select count(*) from %1.industrial_preco) || ','"
                                            " || (select count(*) from %1.revenda_produto) || ','"
                                            " || (select count(*) from %1.revenda_preco)")
                                 .arg(QLatin1String(schema)));
        }
        return counts.join(u' ');
    }

    // A generation of unit 1's day that also runs over the link to the unit's database. Only the
    // moment varies between calls.
    static server::GenerationInput overTheLink(const QDateTime& moment)
    {
        server::GenerationInput input;
        input.unit = 1;
        input.day = kDia;
        input.moment = moment;
        input.capturePrices = true;
        input.dbLink = QStringLiteral("UNIDADE2");
        input.tnsNames = QStringLiteral("CUSTOS_UN2");
        input.closingType = QStringLiteral("D");
        input.idBaseCusto = 10;
        input.dataInicialMes = QDate(2024, 3, 1);
        input.flags = {true, true, true, true};
        return input;
    }

    template <class First, class Second>
    void together(First&& first, Second&& second)
    {
        // The day stays locked until both operations are waiting on it, so they really meet.
        // Releasing it lets them race, and both threads are joined before any check.
        LockedUnitDay lock(*m_db, 1, kDia);
        std::thread a(std::forward<First>(first));
        std::thread b(std::forward<Second>(second));
        QVERIFY(lock.awaitWaiting(2));
        lock.release();
        a.join();
        b.join();
    }

    // The unit's database with the fixture day, drawing keys the central database's generation
    // of the day did not draw.
    void prepareTheUnit() const
    {
        m_db->loadFixtureOnUnit(QStringLiteral("custo_dia.sql"));
        m_db->execOnUnit(QStringLiteral("SELECT setval('pkg_base_custo.sq_custo', 500000)"));
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets a new database with the fixture loaded and the day already generated once
        // by the first session.
        m_db = std::make_unique<TestDatabase>();
        m_db->loadFixture(QStringLiteral("custo_dia.sql"));
        m_first = m_db->connect();
        m_second = m_db->connect();
        test::generateDay(*m_first, QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
    }

    void twoClosings()
    {
        const data::TDataModule_Custo firstModule(*m_first);
        const data::TDataModule_Custo secondModule(*m_second);
        server::ClosingValues values;
        values.day = kDia;
        values.unit = 1.0;
        // Each id is read from the single row the earlier generation left in its table.
        values.idAbate = scalar(QStringLiteral("select id_abate from velko_cst.abate")).toDouble();
        values.idIndustrial = scalar(QStringLiteral("select id_industrial from velko_cst.industrial")).toDouble();
        values.idRevenda = scalar(QStringLiteral("select id_revenda from velko_cst.revenda")).toDouble();
        Outcomes outcomes;
        together([&] { outcomes.run([&] { server::DayClosing(firstModule).close(values); }); },
                 [&] { outcomes.run([&] { server::DayClosing(secondModule).close(values); }); });
        // Exactly one closing goes through; the other gets the database's refusal.
        QCOMPARE(outcomes.succeeded.load(), 1);
        QCOMPARE(outcomes.refusals.size(), 1);
        QVERIFY2(outcomes.refusals[0].contains(QStringLiteral("já está fechado")), qPrintable(outcomes.refusals[0]));
        // A single closing entry in the history, and a closing date on each of the three tables (3
        // in all).
        QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.log_custo where historico like 'Fechamento%'")),
                 QStringLiteral("1"));
        QCOMPARE(scalar(QStringLiteral("select (select count(data_fechamento) from velko_cst.abate) + "
                                       "(select count(data_fechamento) from velko_cst.industrial) + "
                                       "(select count(data_fechamento) from velko_cst.revenda)")),
                 QStringLiteral("3"));
    }

    void twoGenerations()
    {
        // Counts after the one generation in init; a second generation must not add to them.
        const QString single = scalar(QStringLiteral("select (select count(*) from velko_cst.abate_produto) || ','"
                                                     " || (select count(*) from velko_cst.industrial_produto) || ','"
                                                     " || (select count(*) from velko_cst.revenda_produto)"));
        server::GenerationInput input;
        input.unit = 1;
        input.day = kDia;
        input.capturePrices = true;
        input.flags = {true, true, true, true};
        // Copied before the moments are set, so the two inputs differ only by moment: 9:00 and
        // 9:01.
        server::GenerationInput second = input;
        input.moment = QDateTime(QDate(2024, 3, 16), QTime(9, 0));
        second.moment = QDateTime(QDate(2024, 3, 16), QTime(9, 1));
        Outcomes outcomes;
        together([&] { outcomes.run([&] { server::CostGeneration(*m_first).run(input); }); },
                 [&] { outcomes.run([&] { server::CostGeneration(*m_second).run(second); }); });
        // Either both generations ran one after the other, or one was refused; at least one must
        // succeed.
        QCOMPARE(outcomes.succeeded.load() + outcomes.refusals.size(), 2);
        QVERIFY(outcomes.succeeded.load() >= 1);
        QCOMPARE(scalar(QStringLiteral("select (select count(*) from velko_cst.abate_produto) || ','"
                                       " || (select count(*) from velko_cst.industrial_produto) || ','"
                                       " || (select count(*) from velko_cst.revenda_produto)")),
                 single);
        QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.abate")), QStringLiteral("1"));
    }

    void twoGenerationsOverTheLink()
    {
        prepareTheUnit();
        // One generation over the link first sets the counts and history length the rounds are
        // measured against.
        server::CostGeneration(*m_first).run(overTheLink(QDateTime(QDate(2024, 3, 16), QTime(9, 0))));
        const QString single = dayCounts();
        const int logged = scalar(QStringLiteral("select count(*) from velko_cst.log_custo")).toInt();
        for (int round = 0; round < 5; ++round) {
            Outcomes outcomes;
            // Each round uses later minutes, and the second program 30 seconds later still.
            const QDateTime moment(QDate(2024, 3, 16), QTime(10, round));
            together([&] { outcomes.run([&] { server::CostGeneration(*m_first).run(overTheLink(moment)); }); },
                     [&] { outcomes.run([&] { server::CostGeneration(*m_second).run(overTheLink(moment.addSecs(30))); }); });
            // Over the link the second generation waits and then runs instead of being refused,
            // and each round adds two history entries.
            QVERIFY2(outcomes.refusals.isEmpty(), qPrintable(outcomes.refusals.join(u'\n')));
            QCOMPARE(dayCounts(), single);
            QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.log_custo")).toInt(), logged + 2 * (round + 1));
        }
    }

    // The program dies while its generation's remote step waits for the unit's day; then the
    // unit's database lets the step go. Either the generation went through in both databases and
    // the history says so, or nothing of it stayed in either.
    void killedProgramLeavesNoHistoryOfWhatDidNotHappen()
    {
        prepareTheUnit();
        const QString admin = qEnvironmentVariable("CUSTOS_PGADMIN");
        for (int round = 0; round < 3; ++round) {
            // Clearing the history and the unit's consumption each round means the final
            // comparison sees only this round.
            m_db->exec(QStringLiteral("DELETE FROM velko_cst.log_custo"));
            m_db->execOnUnit(QStringLiteral("DELETE FROM velko_cst.consumo"));
            LoginSession unit(m_db->unitServiceName(), admin, false);
            // The unit's day stays locked inside this open transaction until the COMMIT below.
            QVERIFY(unit.run(QStringLiteral("BEGIN")).ok());
            QVERIFY(unit.run(QStringLiteral("CALL pkg_base_custo.bloqueia(1, '2024-03-15')")).ok());
            LoginSession program(m_db->serviceName(), QStringLiteral("GERENTE"), true);
            // The program's backend pid, used later to wait until its session has ended.
            const QString pid = program.backendPid();
            // Sent without waiting for a result. The block writes the history entry, then calls
            // the unit's generation over the link, which blocks on the lock held above.
            program.send(QStringLiteral(
                "DO $$ BEGIN"
                "  CALL pkg_base_custo.gera_log_custo(1, '2024-03-15', 1, 'G', user, '2024-03-16 11:00');"
                "  PERFORM oracompat.link_call('unidade2', format('CALL pkg_consumo.gera_consumo(%L, %L)', 1, '2024-03-15'));"
                " END $$"));
            // (the lock holder's transaction would see the activity of its first look only)
            QVERIFY(custos::test::eventually([&] {
                return unit.run(QStringLiteral("select pg_stat_clear_snapshot();"
                                               " select count(*) from pg_stat_activity where datname = current_database()"
                                               " and wait_event_type = 'Lock'")).value.toInt() > 0;
            }));
            // The program dies while blocked, then the commit frees the unit's day for the waiting
            // remote step.
            program.die();
            unit.run(QStringLiteral("COMMIT"));
            // Only once the backend is gone has its work been kept or rolled back, so the outcome
            // can be checked.
            QVERIFY(custos::test::eventually([&] {
                return scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid)) == QLatin1String("0");
            }));
            const QString history = scalar(QStringLiteral("select count(*) from velko_cst.log_custo"
                                                          " where historico like 'Geração do custo de 15/03/2024%'"));
            // least(…, 1) turns the consumption rows into 0 or 1, to match the count of history
            // entries: both zero or both one.
            const QString generated = unit.run(QStringLiteral("select least(count(*), 1) from velko_cst.consumo")).value;
            QCOMPARE(history, generated);
        }
    }
};

QTEST_GUILESS_MAIN(tst_concurrent_day_operations)
#include "tst_concurrent_day_operations.moc"
