// The rules the server keeps on the dated parameter sets, whatever client writes them:
// statements sent as they stand (plain libpq) by every demo login, with and without SET ROLE
// velko_user, each in a transaction of its own that is rolled back. The periods of a unit never
// overlap and never end before they start; once a day is closed, nothing that day reads may
// change (its set, that set's period around the day, its child rows) while what it does not
// read may (ending the open set after the day, the next set); operators and unregistered
// logins change nothing. Every change is audited with the login, the moment and both values;
// a database link's copy in a unit's database aligns the copied periods and is not audited.
//
// Expected outcome of a cell: "ok", "rows" / "none" (a count), or the SQLSTATE of the refusal
// (42501 not allowed, VC001 a closed day, 23P01 overlap, 23514 end before start).
#include "session/DBXConnection.h"
#include "tests/support/FixtureDay.h"
#include "tests/support/LoginSession.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <map>

using custos::test::generateDay;
using custos::test::kDia;
using custos::test::LoginSession;
using custos::test::TestDatabase;

namespace {

const QString kRefused = QStringLiteral("42501");
const QString kClosed = QStringLiteral("VC001");
const QStringList kLogins{"GERENTE", "ANALISTA", "OPERADOR", "VISITANTE"};

// The outcome for a writer (the administrator and the analyst); the operator and the
// unregistered login are refused whatever the statement.
struct Cell
{
    QString name;
    QString sql;
    QString writer;
};

// Set 10 (custo_dia.sql) is open from 01/03/2024; its day 15/03/2024 is generated.
const QString kEndSet = QStringLiteral("UPDATE velko_cst.base_custo SET data_final = '%1' WHERE id_base_custo = 10;");
const QString kNextSet = QStringLiteral("INSERT INTO velko_cst.base_custo (id_base_custo, id_unidade, data_inicial)"
                                        " VALUES (nextval('velko_cst.sq_base_custo'), 1, '%1');");
const QString kNextSetRow = QStringLiteral("INSERT INTO velko_cst.base_custo_referencia (id_base_custo, id_produto, preco_unitario)"
                                           " VALUES (currval('velko_cst.sq_base_custo'), 120, 30);");

} // namespace

class TestParameterSetRules : public QObject
{
    Q_OBJECT
    TestDatabase m_db;
    std::map<std::pair<QString, bool>, std::unique_ptr<LoginSession>> m_sessions;

    LoginSession& session(const QString& login, bool setRole)
    {
        auto& s = m_sessions[{login, setRole}];
        if (!s)
            s = std::make_unique<LoginSession>(m_db.serviceName(), login, setRole);
        return *s;
    }

    static void addRows(const QList<Cell>& cells)
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("setRole");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        for (const Cell& cell : cells) {
            for (const QString& login : kLogins) {
                const bool writer = login == QLatin1String("GERENTE") || login == QLatin1String("ANALISTA");
                QTest::addRow("%s, %s", qPrintable(login), qPrintable(cell.name))
                    << login << true << cell.sql << (writer ? cell.writer : kRefused);
                QTest::addRow("%s without the role, %s", qPrintable(login), qPrintable(cell.name))
                    << login << false << cell.sql << kRefused;
            }
        }
    }

    LoginSession::Outcome runRolledBack(const QString& login, bool setRole, const QString& sql)
    {
        LoginSession& s = session(login, setRole);
        [&] { QVERIFY(s.run(QStringLiteral("BEGIN")).ok()); }();
        const LoginSession::Outcome o = s.run(sql);
        s.run(QStringLiteral("ROLLBACK"));
        return o;
    }

    void runCell()
    {
        QFETCH(QString, login);
        QFETCH(bool, setRole);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        const LoginSession::Outcome o = runRolledBack(login, setRole, sql);
        const QString got = !o.ok() ? o.sqlState
                            : expected == QLatin1String("rows") || expected == QLatin1String("none")
                                ? QString::fromLatin1(o.value.toDouble() > 0 ? "rows" : "none")
                                : QStringLiteral("ok");
        QVERIFY2(got == expected, qPrintable(QStringLiteral("%1 (%2)").arg(got, o.message)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.loadFixture(QStringLiteral("custo_dia.sql"));
        m_db.loadFixtureOnUnit(QStringLiteral("custo_dia.sql"));
        m_db.exec(QStringLiteral("SELECT setval('velko_cst.sq_base_custo', 10)"));
        generateDay(*m_db.connect(), QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
    }

    void openDay_data()
    {
        addRows({
            {"the set's rate", "UPDATE velko_cst.base_custo SET frete = 0.2 WHERE id_base_custo = 10", "ok"},
            {"a child row", "UPDATE velko_cst.base_custo_mercado SET icms = 18", "ok"},
            {"the next set, the open one ended the day before", kEndSet.arg("2024-03-20") + kNextSet.arg("2024-03-21") + kNextSetRow, "ok"},
            {"a set over the open one", kNextSet.arg("2024-03-21"), "23P01"},
            {"a set over an earlier period", kEndSet.arg("2024-03-20") + kNextSet.arg("2024-03-20"), "23P01"},
            {"a set of another unit on the same days", "INSERT INTO velko_cst.base_custo (id_base_custo, id_unidade, data_inicial)"
                                                     " VALUES (nextval('velko_cst.sq_base_custo'), 2, '2024-03-01')", "ok"},
            {"the end before the start", kEndSet.arg("2024-02-29"), "23514"},
            {"a one-day period", kEndSet.arg("2024-03-01"), "ok"},
            {"an unused set deleted", kEndSet.arg("2024-03-20") + kNextSet.arg("2024-03-21") + kNextSetRow +
                                      "DELETE FROM velko_cst.base_custo_referencia WHERE id_base_custo = currval('velko_cst.sq_base_custo');"
                                      "DELETE FROM velko_cst.base_custo WHERE id_base_custo = currval('velko_cst.sq_base_custo')", "ok"},
            {"the audit forged", "INSERT INTO velko_cst.base_custo_auditoria (id_base_custo, tabela, id_registro, operacao,"
                                 " usuario, momento) VALUES (10, 'BASE_CUSTO', 10, 'A', 'GERENTE', localtimestamp)", kRefused},
            {"the audit emptied", "DELETE FROM velko_cst.base_custo_auditoria", kRefused},
        });
    }
    void openDay() { runCell(); }

    // Once 15/03/2024 is closed, what it reads stays; what it does not read may change.
    void closedDay_data()
    {
        addRows({
            {"the set's rate", "UPDATE velko_cst.base_custo SET frete = 0.2 WHERE id_base_custo = 10", kClosed},
            {"a child row changed", "UPDATE velko_cst.base_custo_mercado SET icms = 18", kClosed},
            {"a child row added", "INSERT INTO velko_cst.base_custo_uf (id_base_custo, uf, aproveitamento_credito) VALUES (10, 'MS', 40)", kClosed},
            {"a line's rate", "INSERT INTO velko_cst.base_custo_linha (id_base_custo, id_linha, mod_linha) VALUES (10, 100, 0.9)", kClosed},
            {"the set deleted", "DELETE FROM velko_cst.base_custo_uf WHERE id_base_custo = 10", kClosed},
            {"the period ended before the day", kEndSet.arg("2024-03-14"), kClosed},
            {"the period started after the day", "UPDATE velko_cst.base_custo SET data_inicial = '2024-03-16' WHERE id_base_custo = 10", kClosed},
            {"the period ended after the day", kEndSet.arg("2024-03-20"), "ok"},
            {"the next set after the day", kEndSet.arg("2024-03-20") + kNextSet.arg("2024-03-21") + kNextSetRow, "ok"},
            {"the next set on the day", kEndSet.arg("2024-03-14") + kNextSet.arg("2024-03-15"), kClosed},
        });
    }
    void closedDay()
    {
        custos::test::closeFixtureDay(m_db);
        runCell();
    }

    // The refusal names the set and the first closed day it holds.
    void closedDayMessage()
    {
        custos::test::closeFixtureDay(m_db);
        const LoginSession::Outcome o =
            runRolledBack(QStringLiteral("ANALISTA"), true, QStringLiteral("UPDATE velko_cst.base_custo SET frete = 0.2"));
        QCOMPARE(o.message, QStringLiteral("O conjunto de parâmetros 10 vale para o dia 15/03/2024, que está fechado:"
                                           " só a reabertura do dia permite alterá-lo."));
        const LoginSession::Outcome overlap =
            runRolledBack(QStringLiteral("GERENTE"), true,
                          QStringLiteral("INSERT INTO velko_cst.base_custo (id_base_custo, id_unidade, data_inicial, data_final)"
                                         " VALUES (99, 1, '2024-02-20', '2024-03-02')"));
        QCOMPARE(overlap.message, QStringLiteral("O período de 20/02/2024 a 02/03/2024 do conjunto de parâmetros 99 se sobrepõe"
                                                 " ao do conjunto 10 (a partir de 01/03/2024) da unidade 1."));
    }

    // Each changed row once, with the login, the moment and its values before and after; a
    // statement that leaves a row as it was records nothing of it.
    void everyChangeIsAudited()
    {
        m_db.exec(QStringLiteral("TRUNCATE velko_cst.base_custo_auditoria"));
        LoginSession& analista = session(QStringLiteral("ANALISTA"), true);
        for (const char* sql : {"UPDATE velko_cst.base_custo SET data_final = '2024-03-31', frete = frete WHERE id_base_custo = 10",
                                "INSERT INTO velko_cst.base_custo (id_base_custo, id_unidade, data_inicial, frete) VALUES (50, 1, '2024-04-01', 0.3)",
                                "INSERT INTO velko_cst.base_custo_uf (id_base_custo, uf, aproveitamento_credito) VALUES (50, 'MS', 40)",
                                "UPDATE velko_cst.base_custo_uf SET aproveitamento_credito = 45 WHERE id_base_custo = 50",
                                "UPDATE velko_cst.base_custo_uf SET aproveitamento_credito = 45 WHERE id_base_custo = 50",
                                "DELETE FROM velko_cst.base_custo_uf WHERE id_base_custo = 50"}) {
            const LoginSession::Outcome o = analista.run(QString::fromLatin1(sql));
            QVERIFY2(o.ok(), qPrintable(o.message));
        }
        QCOMPARE(m_db.scalar(QStringLiteral(
                     "SELECT string_agg(format('%s %s %s %s %s %s>%s', a.id_base_custo, a.tabela, a.operacao, a.usuario,"
                     " a.momento IS NOT NULL, coalesce(a.valores_antigos ->> 'data_final', a.valores_antigos ->> 'aproveitamento_credito', '-'),"
                     " coalesce(a.valores_novos ->> 'data_final', a.valores_novos ->> 'aproveitamento_credito', '-')),"
                     " ' | ' ORDER BY a.id_base_custo_auditoria) FROM velko_cst.base_custo_auditoria a")),
                 QStringLiteral("10 BASE_CUSTO A ANALISTA t ->2024-03-31T00:00:00 | 50 BASE_CUSTO I ANALISTA t ->- | "
                                "50 BASE_CUSTO_UF I ANALISTA t ->40.0000 | 50 BASE_CUSTO_UF A ANALISTA t 40.0000>45.0000 | "
                                "50 BASE_CUSTO_UF E ANALISTA t 45.0000>-"));
        m_db.exec(QStringLiteral("DELETE FROM velko_cst.base_custo WHERE id_base_custo = 50;"
                                 "UPDATE velko_cst.base_custo SET data_final = NULL WHERE id_base_custo = 10"));
    }

    // The copy a database link makes in a unit's database: the open set copied earlier ends the
    // day before the next one starts, as in the central database, and nothing is audited.
    void linkCopyAlignsTheUnitsPeriods()
    {
        const QString asLink = QStringLiteral("SET SESSION AUTHORIZATION \"VELKO_LINK_UNIDADE2\"; SET ROLE velko_user;"
                                              " SET search_path = public, oracompat, oracle;");
        m_db.execOnUnit(QStringLiteral("TRUNCATE velko_cst.base_custo_auditoria;") + asLink +
                        QStringLiteral("INSERT INTO velko_cst.base_custo (id_base_custo, id_unidade, data_inicial)"
                                       " VALUES (11, 1, '2024-03-21')"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT string_agg(id_base_custo || ' ' || data_inicial || ' ' || coalesce(data_final::text, '-'),"
                                            " ', ' ORDER BY id_base_custo) FROM unidade2_velko_cst.base_custo")),
                 QStringLiteral("10 2024-03-01 00:00:00 2024-03-20 00:00:00, 11 2024-03-21 00:00:00 -"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT count(*) FROM unidade2_velko_cst.base_custo_auditoria")), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestParameterSetRules)
#include "tst_parameter_set_rules.moc"
