// What the server lets each login do, whatever client it uses: statements sent as they stand
// (plain libpq) by every demo login and by a login made for the test that the cost system does
// not know, each with and without SET ROLE velko_user, against every guarded operation: the
// package entry points, a write to every cost table, the kept production rows, the user
// registry, the sales prices, the other systems' schemas, the database links, another
// session's scratch list and, once the day is closed, its prices. Each cell runs in a
// transaction of its own that is rolled back, so that every cell meets the same day.
//
// Expected outcome of a cell: "ok" (ran), "rows" / "none" (a count that ran and saw rows /
// saw none), or the SQLSTATE of the refusal (42501 not allowed, VC001 a closed day).
#include "session/DBXConnection.h"
#include "tests/support/FixtureDay.h"
#include "tests/support/LoginSession.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QtTest>
#include <map>

using custos::test::generateDay;
using custos::test::kDia;
using custos::test::LoginSession;
using custos::test::TestDatabase;

namespace {

// Expected both where a login may not run a statement and, through addRows, in every row run
// without SET ROLE velko_user, whatever the cell says.
const QString kRefused = QStringLiteral("42501");
// Only the closed-day cells expect this; before closing, the same writes give "ok" or a refusal.
const QString kClosed = QStringLiteral("VC001");

// What a login of each kind may do: the administrator, the analyst, the operator, a login the
// registry does not hold.
struct Expected
{
    // The order is that of kLogins, which addRows relies on by position; ninguem also stands for
    // the login made for the test, which the registry does not hold either.
    QString gerente, analista, operador, ninguem;
};

// Writes of cost work: the administrator and the analyst run them, the other two are refused.
const Expected kCostWork{"ok", "ok", kRefused, kRefused};
// A count every registered login may run and that must see rows; only the unregistered login is
// refused.
const Expected kReading{"rows", "rows", "rows", kRefused};
// Refused to every login, with or without the role.
const Expected kNobody{kRefused, kRefused, kRefused, kRefused};

// A statement, possibly several joined by semicolons, and what each kind of login gets from it.
struct Cell
{
    QString sql;
    Expected expected;
};

// The position of each login here picks its field of Expected in addRows, so the two orders must
// stay the same.
const QStringList kLogins{"GERENTE", "ANALISTA", "OPERADOR", "VISITANTE"};

} // namespace

class TestServerAccess : public QObject
{
    Q_OBJECT
    TestDatabase m_db;
    // The process id keeps this login's name apart from that of any other run; the role is created
    // in initTestCase, left out of the registry, and dropped in cleanupTestCase.
    const QString m_novo = QStringLiteral("NOVO_%1").arg(QCoreApplication::applicationPid());
    // One connection per login and role choice, made on first use and kept for every later row, so
    // what a row leaves on it reaches the next row on the same key.
    std::map<std::pair<QString, bool>, std::unique_ptr<LoginSession>> m_sessions;
    std::unique_ptr<LoginSession> m_outra; // another session, with rows in its scratch list
    // The value of velko.sessao_atual() in m_outra, spliced into the cells that set velko.sessao
    // to pose as that other session.
    QString m_outraSessao;

    // Runs through m_db itself, not through any of the login sessions.
    QString scalar(const QString& sql) const { return m_db.scalar(sql); }

    LoginSession& session(const QString& login, bool setRole)
    {
        // operator[] inserts an empty pointer for a new key, so the first call for a login and
        // role choice opens the connection and later calls reuse it.
        auto& s = m_sessions[{login, setRole}];
        if (!s)
            s = std::make_unique<LoginSession>(m_db.serviceName(), login, setRole);
        // The reference stays valid while the map keeps the entry; the map is cleared only in
        // cleanupTestCase.
        return *s;
    }

    // Rows of every login, with and without the role, for each named cell.
    void addRows(const std::vector<std::pair<QString, Cell>>& cells)
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("setRole");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Each named cell yields ten rows: five logins, each with and without the role.
        for (const auto& [name, cell] : cells) {
            // Five outcomes for five logins: ninguem is listed twice, for VISITANTE and for the
            // test's own login. With kReading this gives rows, rows, rows, 42501, 42501.
            const QString byLevel[] = {cell.expected.gerente, cell.expected.analista, cell.expected.operador,
                                       cell.expected.ninguem, cell.expected.ninguem};
            // The test's login goes last, so it takes the second ninguem entry.
            const QStringList logins = kLogins + QStringList{m_novo};
            for (int i = 0; i < logins.size(); ++i) {
                QTest::addRow("%s, %s", qPrintable(logins[i]), qPrintable(name))
                    << logins[i] << true << cell.sql << byLevel[i];
                // Without the role every login is expected to be refused, even where the cell lets
                // all logins in with it.
                QTest::addRow("%s without the role, %s", qPrintable(logins[i]), qPrintable(name))
                    << logins[i] << false << cell.sql << kRefused;
            }
        }
    }

    void runCell()
    {
        QFETCH(QString, login);
        QFETCH(bool, setRole);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        LoginSession& s = session(login, setRole);
        // The cell's statement runs inside this transaction; if BEGIN fails, QVERIFY ends the row
        // before anything else is sent.
        QVERIFY(s.run(QStringLiteral("BEGIN")).ok());
        const LoginSession::Outcome o = s.run(sql);
        // Rolled back whatever the statement did, also after a failure that aborted the
        // transaction, so the reused session starts the next row outside any transaction and the
        // day is as initTestCase left it.
        s.run(QStringLiteral("ROLLBACK"));
        // Sessions that took the role also call oracompat.link_finish(false) after the rollback;
        // its outcome is not checked.
        if (setRole)
            s.run(QStringLiteral("SELECT oracompat.link_finish(false)"));
        // A failure is judged by its SQLSTATE; a success is "rows" or "none" only when the cell
        // expects a count, from the first value read as a number (value "3" gives "rows", "0"
        // gives "none"), and "ok" otherwise. A statement expected to be refused that runs gives
        // "ok" and fails the row.
        const QString got = !o.ok() ? o.sqlState
                            : expected == QLatin1String("rows") || expected == QLatin1String("none")
                                ? QString::fromLatin1(o.value.toDouble() > 0 ? "rows" : "none")
                                : QStringLiteral("ok");
        // The failure shows what the server gave and its message, so a wrong refusal is told from
        // a wrong count.
        QVERIFY2(got == expected, qPrintable(QStringLiteral("%1 (%2)").arg(got, o.message)));
        // The cost system's own refusals name the login.
        if (o.message.startsWith(QStringLiteral("O usuário")))
            QVERIFY2(o.message.contains(login), qPrintable(o.message));
    }

    // Every table of the schemas, each with a write that changes no row: the privileges and the
    // statement checks decide it before any row is read.
    std::vector<std::pair<QString, Cell>> tableWrites(const QString& schemas, const Expected& expected,
                                                      const QStringList& except = {}) const
    {
        // One cell per base table of the given schemas, named "write to schema.table".
        std::vector<std::pair<QString, Cell>> cells;
        // The first column of each base table, as "schema.table column" entries joined by commas,
        // sorted; the column only gives the UPDATE something to assign.
        const QStringList tables = scalar(QStringLiteral("select string_agg(c.table_schema || '.' || c.table_name || ' '"
                                                         " || c.column_name, ',' order by 1) from information_schema.columns c"
                                                         " join information_schema.tables t using (table_schema, table_name)"
                                                         " where c.table_schema in (%1) and c.ordinal_position = 1"
                                                         " and t.table_type = 'BASE TABLE'")
                                              .arg(schemas))
                                       .split(u',');
        for (const QString& entry : tables) {
            // The text before the first space is the qualified table, the rest its column; except
            // is matched against the qualified name.
            const QString table = entry.section(u' ', 0, 0), column = entry.section(u' ', 1);
            if (except.contains(table))
                continue;
            // For entry "s.t c" the statement is UPDATE s.t SET c = c WHERE false: no row
            // qualifies, so any refusal comes from privileges or statement-level checks, not from
            // row data.
            cells.push_back({QStringLiteral("write to ") + table,
                             {QStringLiteral("UPDATE %1 SET %2 = %2 WHERE false").arg(table, column), expected}});
        }
        return cells;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The same fixture on the central database and on the unit's database, so the link cells
        // find rows on both sides.
        m_db.loadFixture(QStringLiteral("custo_dia.sql"));
        m_db.loadFixtureOnUnit(QStringLiteral("custo_dia.sql"));
        // A sales price table 7 with one price (key 1, product 120), the sequence set to 1 so that
        // nextval in "publishing a new price" gives 2 and clashes with nothing, and the test's
        // login: NOINHERIT, so velko_user's privileges reach it only after SET ROLE.
        m_db.exec(QStringLiteral("INSERT INTO velko_ven.tipo_tabela VALUES (1, 'Custo', 1);"
                                 "INSERT INTO velko_ven.tabela_preco VALUES (7, NULL, '7', 'Tabela de custo', 1);"
                                 "INSERT INTO velko_ven.item_preco (sequencial_item_preco, sequencial_produto,"
                                 " sequencial_tabela_preco, preco, origem) VALUES (1, 120, 7, 18, 'V');"
                                 "SELECT setval('velko_ven.sq_item_preco', 1);"
                                 "CREATE ROLE \"%1\" LOGIN NOINHERIT PASSWORD 'custos'; GRANT velko_user TO \"%1\";")
                      .arg(m_novo));
        // Generates the day 2024-03-15 that every cell names, with the moment 16/03/2024 08:00.
        generateDay(*m_db.connect(), QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
        // Kept apart from m_sessions and written outside BEGIN, so its scratch row 777 is
        // committed and stays for the whole run.
        m_outra = std::make_unique<LoginSession>(m_db.serviceName(), QStringLiteral("ANALISTA"), true);
        QVERIFY(m_outra->run(QStringLiteral("INSERT INTO velko.clausula_in (chave, numero) VALUES (777, 1)")).ok());
        // The session name must be non-empty, since the cells splice it into set_config.
        m_outraSessao = m_outra->run(QStringLiteral("SELECT velko.sessao_atual()")).value;
        QVERIFY(!m_outraSessao.isEmpty());
    }

    void cleanupTestCase()
    {
        // The login sessions are closed first, then the test's role is dropped.
        m_sessions.clear();
        m_outra.reset();
        m_db.exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(m_novo));
    }

    void openDay_data()
    {
        const QString day = QStringLiteral("'2024-03-15'");
        const QString range = QStringLiteral("(1, '2024-03-15', '2024-03-15')");
        const QString moment = QStringLiteral("'2024-03-16 08:00'");
        // The ids of the slaughter, production and resale records, in the order the closing and
        // reopening procedures take them; each query is read as a single value.
        const QString ids = QStringLiteral("%1, %2, %3")
                                .arg(scalar(QStringLiteral("select id_abate from velko_cst.abate")),
                                     scalar(QStringLiteral("select id_industrial from velko_cst.industrial")),
                                     scalar(QStringLiteral("select id_revenda from velko_cst.revenda")));
        // %1 is the link's name and %2 an SQL expression that yields the remote statement.
        const QString linkCall = QStringLiteral("SELECT oracompat.link_call('%1', %2)");
        const QString idIndustrial = scalar(QStringLiteral("select id_industrial from velko_cst.industrial"));
        // Empties the kept production rows, so the forged, dropped and emptied cells meet the same
        // empty tables whoever runs first.
        m_db.exec(QStringLiteral("DELETE FROM pkg_industrializado.resultado_guardado;"
                                 "DELETE FROM pkg_industrializado.registro_guardado"));
        std::vector<std::pair<QString, Cell>> cells{
            // what the login itself needs
            {"login: the company", {"CALL pkg_velko.set_empresa('1'); SELECT pkg_velko.get_empresa()", {"rows", "rows", "rows", "rows"}}},
            {"login: the registry", {"SELECT count(*) FROM velko_cst.usuarios", {"rows", "rows", "rows", "none"}}},
            {"login: the registry's other rows",
             {"SELECT count(*) FROM velko_cst.usuarios WHERE username <> session_user", {"none", "none", "none", "none"}}},
            // the package entry points
            {"generation log", {"CALL pkg_base_custo.gera_log_custo(1, " + day + ", 1, 'G', user, " + moment + ")", kCostWork}},
            {"consumption", {"CALL pkg_consumo.gera_consumo(1, " + day + ")", kCostWork}},
            {"slaughter generation", {"CALL pkg_abate.integra(1, " + day + ", 1, " + moment + ")", kCostWork}},
            {"production generation", {"CALL pkg_industrializado.integra(1, " + day + ", 1, " + moment + ")", kCostWork}},
            {"resale generation", {"CALL pkg_revenda.integra(1, " + day + ", 1)", kCostWork}},
            {"slaughter price undo", {"CALL pkg_abate.restaurar_preco_medio(1, " + day + ", " + moment + ")", kCostWork}},
            {"production price undo", {"CALL pkg_industrializado.restaurar_preco_medio(1, " + day + ", " + moment + ")", kCostWork}},
            {"closing", {"CALL pkg_industrializado.fechar_custo(" + day + ", 1, " + ids + ", 0.35, 874)", kCostWork}},
            {"period reserved", {"CALL pkg_base_custo.reserva(1, " + day + "); CALL pkg_base_custo.libera(1, " + day + ")", kCostWork}},
            {"weighted-average raw material",
             {"CALL pkg_industrializado.atualiza_custo_medio_mp(1, 40, " + day + ")", {"ok", "ok", "ok", kRefused}}},
            {"slaughter result", {"SELECT count(*) FROM pkg_abate.ppl_aproveitamento" + range, kReading}},
            {"production result", {"SELECT count(*) FROM pkg_industrializado.ppl_resultado" + range, kReading}},
            {"production summary rows", {"SELECT count(*) FROM pkg_industrializado.ppl_resultado_rel" + range, kReading}},
            {"raw materials", {"SELECT count(*) FROM pkg_industrializado.ppl_materia_prima" + range, kReading}},
            {"resale result", {"SELECT count(*) FROM pkg_revenda.ppl_resultado" + range, kReading}},
            // the cost tables beyond the statement checks
            {"reading the slaughter prices", {"SELECT count(*) FROM velko_cst.abate_preco", {"rows", "rows", "rows", "none"}}},
            {"reading the slaughter totals", {"SELECT count(*) FROM pkg_abate.totais", {"rows", "rows", "rows", "none"}}},
            {"resale price", {"UPDATE velko_cst.revenda_preco SET preco = preco + 1", {"ok", "ok", "ok", kRefused}}},
            {"resale price rows", {"UPDATE velko_cst.revenda_preco SET id_mercado = id_mercado", kCostWork}},
            {"slaughter price", {"UPDATE velko_cst.abate_preco SET preco = preco + 1", kCostWork}},
            {"raising oneself in the registry",
             {"UPDATE velko_cst.usuarios SET nivel_acesso = 'ADM' WHERE username = session_user", kNobody}},
            {"registering oneself", {"INSERT INTO velko_cst.usuarios (username, nivel_acesso) VALUES (session_user, 'ADM')", kNobody}},
            // the kept production rows
            {"kept rows, forged", {"INSERT INTO pkg_industrializado.resultado_guardado (id_industrial) VALUES (1)", kNobody}},
            {"kept records, forged", {"INSERT INTO pkg_industrializado.registro_guardado VALUES (1)", kNobody}},
            {"kept rows, dropped", {"DELETE FROM pkg_industrializado.resultado_guardado", kNobody}},
            {"kept rows, emptied", {"TRUNCATE pkg_industrializado.registro_guardado", kNobody}},
            {"kept records, chosen outside their period",
             {"CALL pkg_industrializado.guarda_resultado(1, '2024-01-01', '2024-01-02', ARRAY[" + idIndustrial + "]);"
              " SELECT count(*) FROM pkg_industrializado.registro_guardado WHERE id_industrial = " + idIndustrial,
              {"none", "none", "none", kRefused}}},
            // the sales prices
            {"publishing a new price",
             {"INSERT INTO velko_ven.item_preco (sequencial_item_preco, sequencial_produto, sequencial_tabela_preco, preco,"
              " origem, origem_usuario, origem_data) VALUES (nextval('velko_ven.sq_item_preco'), 121, 7, 10, 'C', user,"
              " localtimestamp(0))",
              kCostWork}},
            {"publishing a price", {"UPDATE velko_ven.item_preco SET preco = 19, origem = 'C' WHERE sequencial_item_preco = 1", kCostWork}},
            {"deleting a price", {"DELETE FROM velko_ven.item_preco WHERE sequencial_item_preco = 1", kNobody}},
            {"reading another system", {"SELECT count(*) FROM velko_ven.produto", {"rows", "rows", "rows", "rows"}}},
            // another session's scratch list
            {"scratch list of another session", {"SELECT count(*) FROM velko.clausula_in WHERE chave = 777", {"none", "none", "none", "none"}}},
            {"scratch list under another session's name",
             {"SELECT set_config('velko.sessao', '" + m_outraSessao + "', false);"
              " SELECT count(*) FROM velko.clausula_in WHERE chave = 777",
              {"none", "none", "none", "none"}}},
            {"scratch list changed under another session's name",
             {"SELECT set_config('velko.sessao', '" + m_outraSessao + "', false);"
              " UPDATE velko.clausula_in SET numero = 2 WHERE chave = 777",
              {"ok", "ok", "ok", kRefused}}},
            {"scratch rows of every session", {"SELECT count(*) FROM velko.clausula_in_sessao", kNobody}},
            {"own scratch list", {"INSERT INTO velko.clausula_in (chave, numero) VALUES (778, 1)", {"ok", "ok", "ok", kRefused}}},
        };
        // the database links
        for (const QString& link : scalar(QStringLiteral("select string_agg(upper(srvname), ',') from pg_foreign_server")).split(u',')) {
            // Cell names use the upper-case link name and link_call takes it as it is; dblink, the
            // schemas and the procedures take the lower-case server name.
            const QString server = link.toLower();
            cells.push_back({link + ": dblink", {"SELECT dblink_connect('sonda', '" + server + "')", kNobody}});
            cells.push_back({link + ": dblink query", {"SELECT count(*) FROM dblink('" + server + "', 'SELECT 1') AS t(x int)", kNobody}});
            // format with %L quotes the day for the remote statement, so only the procedure call
            // itself reaches the link.
            cells.push_back({link + ": remote cost procedure",
                             {linkCall.arg(link, "format('CALL pkg_consumo.gera_consumo(%L, %L)', 1, " + day + ")"), kCostWork}});
            cells.push_back({link + ": remote statement of one's own",
                             {linkCall.arg(link, "'UPDATE velko_cst.usuarios SET nivel_acesso = ''ADM'''"), kNobody}});
            // The argument tries to close the CALL early and append a DELETE; it is refused to
            // every login.
            cells.push_back({link + ": remote call with a statement hidden in an argument",
                             {linkCall.arg(link, "'CALL pkg_consumo.gera_consumo(E''\\'', ''); DELETE FROM velko_cst.usuarios; --'')'"),
                              kNobody}});
            // The link's own schema, unlike the views in the server-named schema, is closed to
            // every login.
            cells.push_back({link + ": remote tables without the link's views",
                             {"SELECT count(*) FROM remoto_" + server + "_velko_cst.base_custo", kNobody}});
            cells.push_back({link + ": remote cost rows", {"SELECT count(*) FROM " + server + "_velko_cst.base_custo",
                                                          {"rows", "rows", "rows", "none"}}});
            cells.push_back({link + ": remote price", {"UPDATE " + server + "_velko_cst.abate_preco SET preco = 0", kCostWork}});
            // 42P01: no login finds a remote registry through the link's views.
            cells.push_back({link + ": remote registry", {"SELECT count(*) FROM " + server + "_velko_cst.usuarios",
                                                         {"42P01", "42P01", "42P01", "42P01"}}});
            cells.push_back({link + ": remote prices deleted by key",
                             {"SELECT oracompat.link_apaga('" + link + "', 'abate_preco', 'id_abate', ARRAY[" + ids + "])", kCostWork}});
            // 42703: the key column is not found for any login.
            cells.push_back({link + ": remote registry deleted by key",
                             {"SELECT oracompat.link_apaga('" + link + "', 'usuarios', 'nivel_acesso', ARRAY[1])",
                              {"42703", "42703", "42703", "42703"}}});
            cells.push_back({link + ": remote rows a generation replaces",
                             {"CALL pkg_link.limpa_envio('" + link + "', 1, " + day + ", 'M', " + day + ")", kCostWork}});
        }
        // Cost tables outside the registry and the audit, which other cells and the parameter-set
        // test cover, are writable by writers only.
        for (auto&& cell : tableWrites(QStringLiteral("'velko_cst'"), kCostWork,
                                       {QStringLiteral("velko_cst.usuarios"), QStringLiteral("velko_cst.base_custo_auditoria")}))
            cells.push_back(cell);
        // The other systems' schemas are written by nobody; item_preco is left out because the
        // sales price cells test it.
        for (auto&& cell : tableWrites(QStringLiteral("'velko_pcp', 'velko_pec', 'velko_ven', 'velko_mat', 'velko_fin'"), kNobody,
                                       {QStringLiteral("velko_ven.item_preco")}))
            cells.push_back(cell);
        addRows(cells);
    }
    void openDay() { runCell(); }

    // The other session's scratch rows are as it left them.
    void scratchListOfTheOtherSession()
    {
        // Runs after openDay, so it checks that no cell, including those that posed under this
        // session's name, changed or removed the committed row.
        QCOMPARE(m_outra->run(QStringLiteral("SELECT string_agg(chave || ':' || numero, ',') FROM velko.clausula_in")).value,
                 QStringLiteral("777:1"));
    }

    // An operator's read keeps the production rows, which only the package may write.
    void operatorReadKeepsProductionRows()
    {
        // The kept rows start empty, so their count afterwards shows what the operator's read
        // left.
        m_db.exec(QStringLiteral("DELETE FROM pkg_industrializado.resultado_guardado;"
                                 "DELETE FROM pkg_industrializado.registro_guardado"));
        const LoginSession::Outcome read = session(QStringLiteral("OPERADOR"), true)
                                               .run(QStringLiteral("SELECT count(*) FROM pkg_industrializado.ppl_resultado"
                                                                   "(1, '2024-03-15', '2024-03-15')"));
        // The read must run and see rows, or the comparison below proves nothing.
        QVERIFY2(read.ok() && read.value.toInt() > 0, qPrintable(read.message));
        // As many kept rows as the read returned: the operator's read through the package wrote
        // them, which its own writes could not.
        QCOMPARE(scalar(QStringLiteral("select count(*) from pkg_industrializado.resultado_guardado")), read.value);
    }

    // Once the day is closed, nothing writes its results or prices but its reopening.
    void closedDay_data()
    {
        const QString day = QStringLiteral("'2024-03-15'");
        const QString ids = QStringLiteral("%1, %2, %3")
                                .arg(scalar(QStringLiteral("select id_abate from velko_cst.abate")),
                                     scalar(QStringLiteral("select id_industrial from velko_cst.industrial")),
                                     scalar(QStringLiteral("select id_revenda from velko_cst.revenda")));
        // Writers hit the closed day, the operator and the unregistered login are refused before
        // it is checked.
        const Expected frozen{kClosed, kClosed, kRefused, kRefused};
        addRows({
            {"slaughter price", {"UPDATE velko_cst.abate_preco SET preco = preco + 1", frozen}},
            {"production price", {"UPDATE velko_cst.industrial_preco SET preco = preco + 1", frozen}},
            {"raw-material price", {"UPDATE velko_cst.industrial_preco_mp SET preco = preco + 1", frozen}},
            {"resale price", {"UPDATE velko_cst.revenda_preco SET preco = preco + 1", {kClosed, kClosed, kClosed, kRefused}}},
            {"by-products' total", {"UPDATE velko_cst.abate SET total_aproveitamento = 0", frozen}},
            {"closing columns", {"UPDATE velko_cst.industrial SET data_fechamento = NULL, usuario_fechamento = NULL", frozen}},
            {"slaughter products", {"DELETE FROM velko_cst.abate_produto", frozen}},
            {"consumption", {"DELETE FROM velko_cst.consumo", frozen}},
            {"resale record", {"DELETE FROM velko_cst.revenda", frozen}},
            {"generation", {"CALL pkg_abate.integra(1, " + day + ", 1, '2024-03-17 08:00')", frozen}},
            {"reopening", {"CALL pkg_industrializado.desfazer_fechamento_custo(" + day + ", 1, " + ids + ")", kCostWork}},
        });
    }
    // Each data row closes the day again before its cell runs.
    void closedDay()
    {
        custos::test::closeFixtureDay(m_db);
        runCell();
    }
};

// Runs the slots in the order they are declared, so openDay and its checks come before any day is
// closed.
QTEST_GUILESS_MAIN(TestServerAccess)
#include "tst_server_access.moc"
