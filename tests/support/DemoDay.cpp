/*
 * Loads the demo's SQL scripts into a database by running psql once per script or command, each
 * run a child process as the cluster owner with the variables hoje and escala set; any failure
 * prints a message and ends the program. loadMovement runs the master data and movement scripts,
 * and the public loaders follow it with processa.sql and, for the closings, fechamentos.sql, then
 * VACUUM ANALYZE so the planner has statistics for what was loaded.
 */
#include "tests/support/DemoDay.h"

#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace custos::test {

namespace {

// Exits with status 1 instead of throwing, so a failed load stops the whole test program, not only
// the current case.
[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

// psql as the cluster owner on database, with the demo's day and the scale.
void psqlOn(const QString& database, int scale, const QStringList& arguments)
{
    const QString host = qEnvironmentVariable("CUSTOS_PGHOST");
    if (host.isEmpty())
        fail(QStringLiteral("run eval \"$(db/server env)\" first"));
    QProcess p;
    // psql's errors go to the test's own stderr, while its normal output is thrown away.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    // ON_ERROR_STOP=1 makes psql stop at the first failing statement with a non-zero exit code,
    // which the check below turns into a failure; -X skips any psqlrc.
    p.start(qEnvironmentVariable("PGBIN", QStringLiteral("/usr/lib/postgresql/15/bin")) + QStringLiteral("/psql"),
            QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                        QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), host, QStringLiteral("-p"),
                        qEnvironmentVariable("CUSTOS_PGPORT", QStringLiteral("5432")), QStringLiteral("-U"),
                        qEnvironmentVariable("CUSTOS_PGADMIN", QStringLiteral("postgres")), QStringLiteral("-d"),
                        database, QStringLiteral("-v"), QStringLiteral("hoje=2024-03-16"),
                        QStringLiteral("-v"), QStringLiteral("escala=%1").arg(scale)}
                + arguments);
    // Waits with no time limit; a psql that cannot start or ends with any non-zero code fails the
    // load.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        fail(QStringLiteral("psql %1 failed").arg(arguments.join(u' ')));
}

const QString demo = QStringLiteral(CUSTOS_SOURCE_DIR "/db/demo/");

void loadMovement(const QString& database, int scale)
{
    // The master data must be in place before the movement that refers to it.
    for (const char* script : {"cadastros.sql", "movimento.sql"})
        psqlOn(database, scale, {QStringLiteral("-f"), demo + QLatin1String(script)});
}

} // namespace

void loadDemoDay(const TestDatabase& db, int scale)
{
    const auto psql = [&](const QStringList& arguments) { psqlOn(db.databaseName(), scale, arguments); };
    loadMovement(db.databaseName(), scale);
    // Costs unit 1 over the range desde to ate given as psql variables.
    psql({QStringLiteral("-v"), QStringLiteral("unidade=1"), QStringLiteral("-v"), QStringLiteral("desde=2024-03-01"),
          QStringLiteral("-v"), QStringLiteral("ate=2024-03-15"), QStringLiteral("-f"),
          demo + QStringLiteral("processa.sql")});
    psql({QStringLiteral("-c"), QStringLiteral("VACUUM ANALYZE")});
}

void loadDemoWithClosings(const TestDatabase& db)
{
    const auto psql = [&](const QStringList& arguments) { psqlOn(db.databaseName(), 1, arguments); };
    loadMovement(db.databaseName(), 1);
    // No desde or ate here, so processa.sql runs with whatever range it falls back to.
    psql({QStringLiteral("-v"), QStringLiteral("unidade=1"), QStringLiteral("-f"), demo + QStringLiteral("processa.sql")});
    psql({QStringLiteral("-f"), demo + QStringLiteral("fechamentos.sql")});
    psql({QStringLiteral("-c"), QStringLiteral("VACUUM ANALYZE")});
}

// Loads only master data and movement; nothing is costed in the unit database.
void loadDemoMovementIntoUnit(const TestDatabase& db, int scale)
{
    // The unit database's service name is its name in capitals.
    const QString unitDatabase = db.unitServiceName().toLower();
    loadMovement(unitDatabase, scale);
    psqlOn(unitDatabase, scale, {QStringLiteral("-c"), QStringLiteral("VACUUM ANALYZE")});
}

} // namespace custos::test
