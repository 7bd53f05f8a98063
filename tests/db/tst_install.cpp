// db/install onto a server of the test's own (ScratchCluster: its own socket, the server's
// default settings, password logins): a unit's processing database and a central database
// linked to it, both built for evaluation with the demo's operational data. The check is clean,
// a second run changes nothing, the check finds what was broken and the installer mends it; a
// user added logs in and generates and closes a day with custos-batch, then has the password
// changed and is removed; the user commands refuse bad input and change nothing; an upgrade
// from the previous release of the plan keeps every row and the program works on it; its revert
// keeps every row too.
#include "session/DBXConnection.h"
#include "session/DatabaseError.h"
#include "tests/support/ScratchCluster.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <unistd.h>

using custos::session::DBXConnection;
using custos::test::ScratchCluster;

namespace {

// The installer is run from the source tree, and every run goes through install() below.
const QString kInstall = QStringLiteral(CUSTOS_SOURCE_DIR "/db/install");
// This is the complete standard output of a check, or of a run that finds nothing to do. Tests
// compare it for equality, so any extra line is a failure.
const QString kCurrent = QStringLiteral("the cost system is installed and current\n");
// The demo's days end before this one: its first day, 01/03/2024, is a Friday.
const QString kDemoToday = QStringLiteral("2024-05-15");
// This is the day that custos-batch generates and closes in userAddedLogsInAndWorks.
const QString kFirstDay = QStringLiteral("2024-03-01");

struct Run
{
    // The status stays -1 when the program did not exit normally (crashed or was killed), since
    // its exit code would mean nothing then.
    int status = -1;
    QString out;
    QString err;
};

Run runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    // The child gets exactly the given environment, not this process's own.
    QProcess p;
    p.setProcessEnvironment(environment);
    // No terminal: what would be asked on one is refused instead.
    p.setChildProcessModifier([] { ::setsid(); });
    // Closing stdin right away means anything the program tries to read from it gets end of file.
    p.start(program, arguments);
    p.closeWriteChannel();
    // The wait allows ten minutes. qFatal then aborts the whole run instead of failing a single
    // test, since a hung installer leaves the cluster in an unknown state.
    if (!p.waitForFinished(600000))
        qFatal("%s did not finish", qPrintable(program));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// db/install, with CUSTOS_PASSWORD when a password is given.
Run install(const QStringList& arguments, const std::optional<QString>& password = std::nullopt)
{
    // Any CUSTOS_PASSWORD inherited from the runner is dropped, so the "no password" cases really
    // have none.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("CUSTOS_PASSWORD"));
    if (password)
        environment.insert(QStringLiteral("CUSTOS_PASSWORD"), *password);
    return runProgram(kInstall, arguments, environment);
}

// The status, followed by both outputs, is used as the message when an assertion fails.
QString describe(const Run& r) { return QStringLiteral("status %1\n%2%3").arg(r.status).arg(r.out, r.err); }

} // namespace

// All tests share one scratch cluster and its two installed databases, in the order they are
// declared. Later tests (mending, users, upgrade) start from what earlier ones left.
class TestInstall : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScratchCluster> m_cluster;
    // This folder holds pg_service.conf, the units file and velko.ini, and it is removed with the
    // test object.
    QTemporaryDir m_folder;
    QString m_units;

    // The two helpers on this and the next line give an administrator's connection string to the
    // central database and to unit 2's. The psql helpers run SQL on either and return its output.
    QString central() const { return m_cluster->adminConnInfo(QStringLiteral("custos")); }
    QString unit() const { return m_cluster->adminConnInfo(QStringLiteral("custos_un2")); }
    QString onCentral(const QString& sql) const { return m_cluster->psql(QStringLiteral("custos"), sql); }
    QString onUnit(const QString& sql) const { return m_cluster->psql(QStringLiteral("custos_un2"), sql); }

    // The demo's operational days and cost configuration (db/demo), as a company's other
    // systems and its cost department would have them.
    void loadDemo(const QString& database) const
    {
        // Each file is fed to psql with kDemoToday as the variable hoje and escala set to 1. The
        // catalogue file is loaded before the movements file.
        for (const char* file : {"cadastros.sql", "movimento.sql"})
            m_cluster->psql(database, QString(),
                            {QStringLiteral("-v"), QStringLiteral("hoje=") + kDemoToday, QStringLiteral("-v"),
                             QStringLiteral("escala=1"), QStringLiteral("-f"),
                             QStringLiteral(CUSTOS_SOURCE_DIR "/db/demo/") + QLatin1String(file)});
    }

    // What an installation run could change in a database: its objects (by oid, so that one
    // made again shows), owners, privileges and routine attributes, the roles and their
    // passwords, the database's settings, the links, what the plan's registry recorded.
    QString state(const QString& database) const
    {
        // Each object, role, setting, link and registry count becomes one line. The sorted lines
        // are hashed, so the digest changes if anything is added, dropped, made again (new oid),
        // re-owned, re-granted or re-passworded.
        return m_cluster->psql(database, QStringLiteral(R"SQL(
            SELECT md5(string_agg(x, E'\n' ORDER BY x)) FROM (
                SELECT format('class %s %s %s %s %s', c.oid, c.relname, c.relowner, c.relacl, c.relrowsecurity) x
                  FROM pg_class c
                 WHERE c.relnamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace,
                                              'pg_toast'::regnamespace)
                UNION ALL
                SELECT format('proc %s %s %s %s %s %s', p.oid, p.proname, p.proowner, p.prosecdef, p.proconfig, p.proacl)
                  FROM pg_proc p
                 WHERE p.pronamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)
                UNION ALL
                SELECT format('role %s %s %s', a.rolname, a.rolpassword, a.rolcanlogin) FROM pg_authid a
                UNION ALL
                SELECT format('setting %s %s', s.setdatabase, s.setconfig) FROM pg_db_role_setting s
                UNION ALL
                SELECT format('mapping %s %s', u.srvname, u.umoptions) FROM pg_user_mappings u
                UNION ALL
                SELECT format('server %s %s', f.srvname, f.srvoptions) FROM pg_foreign_server f
                UNION ALL
                SELECT format('events %s', count(*)) FROM sqitch.events
                UNION ALL
                SELECT format('unit %s', u) FROM velko_cst.unidade u) s
            )SQL"));
    }

    // Every row of every table of the cost system and of the company's schemas: per table its
    // count and a digest of its rows.
    QString rows(const QString& database) const
    {
        // Only permanent ordinary tables in schemas whose names start with velko or pkg_ are
        // covered. Rows are sorted by their text before hashing, so the digest ignores physical
        // order. An empty table still appears, with count 0 and the digest of an empty string.
        return m_cluster->psql(database, QStringLiteral(R"SQL(
            DO $$
            DECLARE
                t regclass;
                n bigint;
                d text;
            BEGIN
                CREATE TEMP TABLE linhas (tabela text, n bigint, digest text);
                FOR t IN SELECT c.oid::regclass FROM pg_class c
                          WHERE c.relkind = 'r' AND c.relpersistence = 'p'
                            AND c.relnamespace::regnamespace::text ~ '^(velko|pkg_)' LOOP
                    EXECUTE format('SELECT count(*), md5(coalesce(string_agg(x::text, E''\n'' ORDER BY x::text), ''''))'
                                   ' FROM %s x', t) INTO n, d;
                    INSERT INTO linhas VALUES (t::text, n, d);
                END LOOP;
            END
            $$;
            SELECT string_agg(format('%s %s %s', tabela, n, digest), E'\n' ORDER BY tabela) FROM linhas;
            )SQL"));
    }

    // custos-batch as USER (password given) on a service's database, company 1.
    Run batch(const QString& user, const QString& password, const QStringList& arguments,
              const QString& service = QStringLiteral("INSTALADO")) const
    {
        // velko.ini is rewritten on every call, so the service named here is the one that this run
        // uses.
        const QString ini = m_folder.filePath(QStringLiteral("velko.ini"));
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write velko.ini");
        // The service names a section of the pg_service.conf written in initTestCase: INSTALADO is
        // the central database, and ANTERIOR is the database of the upgrade test.
        f.write(QStringLiteral("[Conexao]\nSERVER NAME=%1\nDEFAULT COMPANY=1\n").arg(service).toUtf8());
        f.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUSTOS_PASSWORD"), password);
        return runProgram(QStringLiteral(CUSTOS_BATCH),
                          QStringList{QStringLiteral("--ini"), ini, QStringLiteral("--user"), user} + arguments,
                          environment);
    }

    // The release the plan's latest changes come after: the last tag followed by a change.
    static QString previousRelease()
    {
        QFile plan(QStringLiteral(CUSTOS_SOURCE_DIR "/db/sqitch.plan"));
        if (!plan.open(QIODevice::ReadOnly))
            qFatal("cannot read db/sqitch.plan");
        QString tag, previous;
        for (const QByteArray& raw : plan.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(u'@'))
                tag = line.section(u' ', 0, 0);
            else if (!line.isEmpty() && !line.startsWith(u'%') && !line.startsWith(u'#'))
                previous = tag;
        }
        return previous;
    }

    // Opens a connection the way the program does; the server's message when it refuses.
    QString login(const QString& user, const QString& password) const
    {
        // DATABASE names the INSTALADO service, so the program's own connection code reaches the
        // central database through PGSERVICEFILE.
        DBXConnection c;
        c.setParam(QStringLiteral("DATABASE"), QStringLiteral("INSTALADO"));
        c.setParam(QStringLiteral("USER_NAME"), user);
        c.setParam(QStringLiteral("PASSWORD"), password);
        c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
        // An empty result means the login succeeded. Only DatabaseError is turned into a message,
        // and any other exception fails the test.
        try {
            c.open();
        } catch (const custos::session::DatabaseError& e) {
            return e.message();
        }
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_cluster = std::make_unique<ScratchCluster>();
        // Both databases are created empty, and the installer builds their contents.
        m_cluster->psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE custos; CREATE DATABASE custos_un2;"));
        QFile service(m_folder.filePath(QStringLiteral("pg_service.conf")));
        QVERIFY(service.open(QIODevice::WriteOnly));
        // pg_service.conf wants one key=value per line, so the spaces of each connection string
        // become line breaks. ANTERIOR names custos_anterior, which is created only by the upgrade
        // test.
        service.write(QStringLiteral("[INSTALADO]\n%1\n[ANTERIOR]\n%2\n")
                          .arg(m_cluster->databaseConnInfo(QStringLiteral("custos")).replace(u' ', u'\n'),
                               m_cluster->databaseConnInfo(QStringLiteral("custos_anterior")).replace(u' ', u'\n'))
                          .toUtf8());
        service.close();
        // Set in this process, so every child that takes systemEnvironment(), and login() here,
        // finds the services.
        qputenv("PGSERVICEFILE", service.fileName().toUtf8());
        m_units = m_folder.filePath(QStringLiteral("unidades"));
        QFile units(m_units);
        QVERIFY(units.open(QIODevice::WriteOnly));
        // The units file has a comment line, then one unit: number 2, link name unidade2 and the
        // unit's connection string.
        units.write(QStringLiteral("# unit  link      the unit's processing database\n2  unidade2  %1\n").arg(unit()).toUtf8());
        units.close();

        // The unit's database is installed first, because the central run builds its link to that
        // database.
        const Run unitRun = install({QStringLiteral("--evaluation"), unit()});
        QVERIFY2(unitRun.status == 0, qPrintable(describe(unitRun)));
        const Run centralRun = install({QStringLiteral("--evaluation"), QStringLiteral("--units"), m_units, central()});
        QVERIFY2(centralRun.status == 0, qPrintable(describe(centralRun)));
        // The link account gets a new password on this run, and the output names the account
        // without the password.
        QVERIFY2(centralRun.out.contains(QStringLiteral("link UNIDADE2: account VELKO_LINK_UNIDADE2 given a new password")),
                 qPrintable(centralRun.out));
        // The link's password lives in its user mapping only: the installer prints none.
        const QString password = onCentral(QStringLiteral("SELECT option_value FROM pg_options_to_table("
                                                          "(SELECT umoptions FROM pg_user_mappings"
                                                          " WHERE srvname = 'unidade2')) WHERE option_name = 'password'"));
        // The password is read back from the user mapping and must be 32 characters long. It must
        // appear in none of the four outputs of the two runs.
        QCOMPARE(password.size(), 32);
        QVERIFY(!QString(centralRun.out + centralRun.err + unitRun.out + unitRun.err).contains(password));
        // The demo data is loaded after installation, into the tables that the installer created.
        loadDemo(QStringLiteral("custos"));
        loadDemo(QStringLiteral("custos_un2"));
    }

    void checkIsCleanAndASecondRunChangesNothing()
    {
        // The connection string as key=value pairs or as a URI alike.
        for (const QStringList& arguments : {QStringList{unit()}, QStringList{QStringLiteral("--units"), m_units, central()},
                                             QStringList{m_cluster->adminConnUri(QStringLiteral("custos"))}}) {
            // Each of the three argument forms must give exactly kCurrent with status 0.
            const Run check = install(QStringList{QStringLiteral("--check")} + arguments);
            QVERIFY2(check.status == 0 && check.out == kCurrent, qPrintable(describe(check)));
        }
        const QString centralBefore = state(QStringLiteral("custos"));
        const QString unitBefore = state(QStringLiteral("custos_un2"));
        // A second full run must report nothing to do and leave both digests unchanged. That means
        // it makes no object again, does not give the link a new password, and records no new
        // registry event.
        const Run again = install({QStringLiteral("--evaluation"), QStringLiteral("--units"), m_units, central()});
        QVERIFY2(again.status == 0 && again.out == kCurrent, qPrintable(describe(again)));
        QCOMPARE(state(QStringLiteral("custos")), centralBefore);
        QCOMPARE(state(QStringLiteral("custos_un2")), unitBefore);
        // The link reaches the unit's rows, as the generation over it will.
        QCOMPARE(onCentral(QStringLiteral("SELECT count(*) FROM unidade2_velko_cst.unidade")),
                 onUnit(QStringLiteral("SELECT count(*) FROM velko_cst.unidade")));
        // The database setting of 1s is in force for a new session on the central database.
        QCOMPARE(onCentral(QStringLiteral("SELECT current_setting('client_connection_check_interval')")),
                 QStringLiteral("1s"));
    }

    void checkFindsWhatIsWrongAndInstallMendsIt()
    {
        // What was broken (on the unit's database when marked so) and what the check says of it.
        struct Fault
        {
            bool onUnitDatabase;
            QString breaking;
            QString reported;
        };
        const QList<Fault> faults{
            {false, QStringLiteral("ALTER DATABASE custos RESET client_connection_check_interval"),
             QStringLiteral("the database setting client_connection_check_interval is not 1s")},
            {false, QStringLiteral("ALTER DATABASE custos RESET lc_messages"),
             QStringLiteral("the database setting lc_messages is not pt_BR")},
            {true, QStringLiteral("ALTER ROLE \"VELKO_LINK_UNIDADE2\" PASSWORD 'outra'"),
             QStringLiteral("link UNIDADE2: its account cannot log in to unit 2's database")},
            {false, QStringLiteral("DROP FOREIGN TABLE remoto_unidade2_velko_cst.abate CASCADE"),
             QStringLiteral("link UNIDADE2: the tables of velko_cst reached through it are not those of unit 2's database")},
            {false, QStringLiteral("UPDATE velko_cst.unidade SET dblink = NULL WHERE id_unidade = 2"),
             QStringLiteral("link UNIDADE2: unit 2 of VELKO_CST.UNIDADE names another link")},
        };
        // All the faults are applied before a single check, so one run must report every one of
        // them. Each report is matched as a substring of the output.
        for (const Fault& f : faults)
            f.onUnitDatabase ? onUnit(f.breaking) : onCentral(f.breaking);
        const Run check = install({QStringLiteral("--check"), QStringLiteral("--units"), m_units, central()});
        QCOMPARE(check.status, 1);
        for (const Fault& f : faults)
            QVERIFY2(check.out.contains(f.reported), qPrintable(f.reported + QStringLiteral("\n") + describe(check)));
        // A run without --check and without --evaluation must repair all of them, after which a
        // check finds the system current.
        const Run mend = install({QStringLiteral("--units"), m_units, central()});
        QVERIFY2(mend.status == 0, qPrintable(describe(mend)));
        const Run clean = install({QStringLiteral("--check"), QStringLiteral("--units"), m_units, central()});
        QVERIFY2(clean.status == 0 && clean.out == kCurrent, qPrintable(describe(clean)));
    }

    // A deployed object changed behind the plan's back: the check says so; the installer
    // deploys only what the plan has not deployed, and leaves it to the administrator.
    void checkFindsAnObjectChangedBehindThePlan()
    {
        const QString closing = QStringLiteral("ALTER PROCEDURE pkg_industrializado.fechar_custo(timestamp, numeric, numeric,"
                                               " numeric, numeric, numeric, numeric) SECURITY %1");
        // The procedure is restored to DEFINER before any assertion, so a failing assertion does
        // not leave the central database broken for the tests that follow.
        onCentral(closing.arg(QStringLiteral("INVOKER")));
        const Run check = install({QStringLiteral("--check"), central()});
        onCentral(closing.arg(QStringLiteral("DEFINER")));
        QCOMPARE(check.status, 1);
        // Changing an attribute of a deployed object makes the check's verification fail, even
        // though no change is missing.
        QVERIFY2(check.out.contains(QStringLiteral("the deployed changes do not verify")), qPrintable(describe(check)));
    }

    void userAddedLogsInAndWorks()
    {
        // A password the server prepares before hashing (accented letters, a space).
        const QString password = QStringLiteral("Céu de maio 7");
        // The password reaches the installer only through CUSTOS_PASSWORD. The name is given in
        // lower case and registered as MARIA.
        const Run add = install({QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("maria"),
                                 QStringLiteral("CUS"), central()},
                                password);
        QVERIFY2(add.status == 0 && add.out == QStringLiteral("user MARIA registered at level CUS\n"),
                 qPrintable(describe(add)));
        QCOMPARE(onCentral(QStringLiteral("SELECT nivel_acesso FROM velko_cst.usuarios WHERE username = 'MARIA'")),
                 QStringLiteral("CUS"));
        // An empty message means the login succeeded with a password containing accents and a
        // space.
        QCOMPARE(login(QStringLiteral("MARIA"), password), QString());

        // The first demo day of unit 1, generated and closed.
        const Run generated = batch(QStringLiteral("MARIA"), password,
                                    {QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("generate"),
                                     QStringLiteral("--day"), kFirstDay});
        QVERIFY2(generated.status == 0, qPrintable(describe(generated)));
        const Run closed = batch(QStringLiteral("MARIA"), password,
                                 {QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("close"),
                                  QStringLiteral("--day"), kFirstDay, QStringLiteral("--yes")});
        QVERIFY2(closed.status == 0, qPrintable(describe(closed)));
        // Every closing row of unit 1's first demo day, in abate and in industrial, carries MARIA
        // as its only distinct closing user.
        QCOMPARE(onCentral(QStringLiteral("SELECT string_agg(DISTINCT usuario_fechamento, ',') FROM ("
                                          " SELECT usuario_fechamento FROM velko_cst.abate WHERE id_unidade = 1 AND data = '%1'"
                                          " UNION ALL SELECT usuario_fechamento FROM velko_cst.industrial"
                                          " WHERE id_unidade = 1 AND data = '%1') x")
                               .arg(kFirstDay)),
                 QStringLiteral("MARIA"));

        // A new password: the old one no longer logs in.
        const QString newPassword = QStringLiteral("outra senha");
        const Run changed = install({QStringLiteral("user"), QStringLiteral("password"), QStringLiteral("MARIA"), central()},
                                    newPassword);
        QVERIFY2(changed.status == 0, qPrintable(describe(changed)));
        // After the change the old password is refused and the new one accepted.
        QVERIFY(!login(QStringLiteral("MARIA"), password).isEmpty());
        QCOMPARE(login(QStringLiteral("MARIA"), newPassword), QString());

        // Removed: neither the registry row nor the login is left.
        const Run removed = install({QStringLiteral("user"), QStringLiteral("remove"), QStringLiteral("MARIA"), central()});
        QVERIFY2(removed.status == 0 && removed.out == QStringLiteral("user MARIA removed, and its login\n"),
                 qPrintable(describe(removed)));
        // The two queries print one count each, on separate lines.
        QCOMPARE(onCentral(QStringLiteral("SELECT count(*) FROM velko_cst.usuarios WHERE username = 'MARIA'")
                           + QStringLiteral(";SELECT count(*) FROM pg_roles WHERE rolname = 'MARIA'")),
                 QStringLiteral("0\n0"));
        // After removal the login itself no longer exists, so even the current password is
        // refused.
        QVERIFY(!login(QStringLiteral("MARIA"), newPassword).isEmpty());
    }

    void userCommandsRefuseBadInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // This is a valid command line, so the password rows fail only because of the password.
        const QStringList addJose{"user", "add", "JOSE", "CUS"};
        QTest::newRow("unknown level") << QStringList{"user", "add", "JOSE", "XYZ"} << true << "senha" << 1
                                       << "the level is ADM (administrator), CUS (cost analyst) or USR (operator), not 'XYZ'";
        QTest::newRow("name not a name") << QStringList{"user", "add", "1JOSE", "CUS"} << true << "senha" << 1
                                         << "a user name is a letter followed by letters, digits or _ (at most 30), not '1JOSE'";
        QTest::newRow("empty password") << addJose << true << "" << 1 << "the password of JOSE is empty";
        // Without CUSTOS_PASSWORD and with no controlling terminal (the child runs in its own
        // session via setsid), the installer cannot prompt and must refuse.
        QTest::newRow("no password, no terminal") << addJose << false << "" << 1
                                                  << "no terminal to ask the password of JOSE on: set CUSTOS_PASSWORD";
        // An extra argument is a usage error, so it gets status 2 and the usage line rather than
        // status 1.
        QTest::newRow("password as an argument") << QStringList{"user", "add", "JOSE", "CUS", "senha"} << true << "senha"
                                                 << 2 << "db/install user add NAME LEVEL CONNINFO";
        QTest::newRow("removing who is no user") << QStringList{"user", "remove", "JOSE"} << false << "" << 1
                                                 << "JOSE is not a user of the cost system in this database";
        QTest::newRow("password of who is no user") << QStringList{"user", "password", "JOSE"} << true << "senha" << 1
                                                    << "JOSE is not a user of the cost system in this database";
    }

    void userCommandsRefuseBadInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withPassword);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The central connection string is appended to each row's arguments.
        const Run r = install(arguments << central(), withPassword ? std::optional<QString>(password) : std::nullopt);
        QCOMPARE(r.status, status);
        // The refusal is written to standard error.
        QVERIFY2(r.err.contains(message), qPrintable(describe(r)));
        // Whatever the refusal, no role and no registry row for JOSE may be left behind.
        QCOMPARE(onCentral(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'JOSE'")
                           + QStringLiteral(";SELECT count(*) FROM velko_cst.usuarios WHERE username = 'JOSE'")),
                 QStringLiteral("0\n0"));
    }

    void upgradeFromThePreviousReleaseKeepsEveryRow()
    {
        const QString db = QStringLiteral("custos_anterior");
        // This database is used only by this test and is reached later through the ANTERIOR
        // service.
        m_cluster->psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE ") + db);
        QProcessEnvironment environment = m_cluster->adminEnvironment(db);
        // Sqitch records a name and an email for each deploy, so fixed values are supplied instead
        // of the runner's own identity.
        environment.insert(QStringLiteral("SQITCH_FULLNAME"), QStringLiteral("tst_install"));
        environment.insert(QStringLiteral("SQITCH_EMAIL"), QStringLiteral("tst_install@localhost"));
        // The helper runs sqitch in a project folder under db/ with the target db:pg:, which
        // leaves the connection to the administrator's environment for custos_anterior.
        const auto sqitch = [&](const QString& folder, const QStringList& arguments) {
            return runProgram(QStringLiteral("sqitch"),
                              QStringList{QStringLiteral("-C"), QStringLiteral(CUSTOS_SOURCE_DIR "/db/") + folder} + arguments
                                  + QStringList{QStringLiteral("db:pg:")},
                              environment);
        };
        const QString previous = previousRelease();
        // The evaluation project is deployed first, then the main plan only up to the previous
        // release's tag.
        Run r = sqitch(QStringLiteral("evaluation"), {QStringLiteral("deploy")});
        QVERIFY2(r.status == 0, qPrintable(describe(r)));
        r = sqitch(QStringLiteral("."), {QStringLiteral("deploy"), QStringLiteral("--to"), previous});
        QVERIFY2(r.status == 0, qPrintable(describe(r)));

        // The demo, costed for a week by the previous release's packages.
        loadDemo(db);
        // The previous release's packages process unit 1 for 4 to 8 March 2024, Monday to Friday.
        m_cluster->psql(db, QString(),
                        {QStringLiteral("-v"), QStringLiteral("hoje=") + kDemoToday, QStringLiteral("-v"),
                         QStringLiteral("unidade=1"), QStringLiteral("-v"), QStringLiteral("desde=2024-03-04"),
                         QStringLiteral("-v"), QStringLiteral("ate=2024-03-08"), QStringLiteral("-f"),
                         QStringLiteral(CUSTOS_SOURCE_DIR "/db/demo/processa.sql")});
        const QString before = rows(db);
        // In a line such as "velko_cst.abate_preco 5 …", a count starting with 1 to 9 means the
        // week produced price rows to carry through the upgrade.
        QVERIFY(before.contains(QRegularExpression(QStringLiteral("velko_cst.abate_preco [1-9]"))));

        // An upgrade is a plain run on the existing database. The output must list at least one
        // deployed change, which sqitch prints after "  + ".
        const Run upgrade = install({m_cluster->adminConnInfo(db)});
        QVERIFY2(upgrade.status == 0 && upgrade.out.contains(QStringLiteral("  + ")), qPrintable(describe(upgrade)));
        // Every table keeps exactly the same rows, count and digest.
        QCOMPARE(rows(db), before);
        const Run check = install({QStringLiteral("--check"), m_cluster->adminConnInfo(db)});
        QVERIFY2(check.status == 0 && check.out == kCurrent, qPrintable(describe(check)));
        // The program works on it: the next day generated.
        const Run add = install({QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("PEDRO"), QStringLiteral("ADM"),
                                 m_cluster->adminConnInfo(db)},
                                QStringLiteral("senha do Pedro"));
        QVERIFY2(add.status == 0, qPrintable(describe(add)));
        // The new user generates the Monday after the processed week through the ANTERIOR service,
        // which proves that the upgraded database works with the current program.
        const Run generated = batch(QStringLiteral("PEDRO"), QStringLiteral("senha do Pedro"),
                                    {QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("generate"),
                                     QStringLiteral("--day"), QStringLiteral("2024-03-11")},
                                    QStringLiteral("ANTERIOR"));
        QVERIFY2(generated.status == 0, qPrintable(describe(generated)));
        // This digest is taken after generation, because the revert must keep the rows that the
        // current release added.
        const QString generatedRows = rows(db);
        // Back to the previous release: the rows stay, and what it deployed verifies.
        r = sqitch(QStringLiteral("."), {QStringLiteral("revert"), QStringLiteral("-y"), QStringLiteral("--to"), previous});
        QVERIFY2(r.status == 0, qPrintable(describe(r)));
        QCOMPARE(rows(db), generatedRows);
        // What remains deployed must still pass the plan's verify scripts.
        r = sqitch(QStringLiteral("."), {QStringLiteral("verify")});
        QVERIFY2(r.status == 0, qPrintable(describe(r)));
    }
};

// Nothing here shows a widget, so a core application is enough.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
