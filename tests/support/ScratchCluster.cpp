/*
 * Builds a throwaway PostgreSQL cluster for as long as the object lives: initdb into a new folder
 * under /var/tmp with a random administrator password, a server reachable only through a Unix
 * socket in that folder, started by pg_ctl and stopped immediately in the destructor. The
 * connection strings, the URI, the libpq environment and psql all draw on the same socket folder,
 * port and password. Under root, the folders go to the postgres account and the server programs
 * run as it through runuser.
 */
#include "tests/support/ScratchCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QUrl>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace custos::test {

namespace {

// Used only by runServerProgram; psql below is found on the PATH instead.
const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");
const QString kAdmin = QStringLiteral("custos_dba");
// Every scratch cluster shares this port; they stay apart because each listens only on a socket in
// its own folder.
constexpr int kPort = 5432;

// The server refuses to run as root: a root test runs it as postgres, whose files these are.
bool asRoot() { return ::geteuid() == 0; }

// Does nothing unless running as root; a missing postgres account or a failed chown throws.
void giveToServer(const QString& path)
{
    if (!asRoot())
        return;
    const passwd* pw = ::getpwnam("postgres");
    if (pw == nullptr || ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
        throw std::runtime_error("cannot give " + path.toStdString() + " to the postgres account");
}

// Feeds input to the child's stdin and closes it so a program reading a script from stdin sees its
// end, waits with no limit, and throws with stdout and stderr on a crash or non-zero exit; returns
// stdout.
QString run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(program, arguments);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 failed: %2%3")
                                     .arg(program, out, QString::fromUtf8(p.readAllStandardError()))
                                     .toStdString());
    return out;
}

} // namespace

ScratchCluster::ScratchCluster()
    : m_folder(QStringLiteral("/var/tmp/custos-scratch-XXXXXX"))
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot create the scratch cluster's folder");
    // Gives 0755 to the folder so the postgres account can reach the data and socket folders
    // inside it when root owns it.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    m_data = m_folder.filePath(QStringLiteral("data"));
    m_socket = m_folder.filePath(QStringLiteral("run"));
    for (const QString& folder : {m_data, m_socket}) {
        QDir().mkpath(folder);
        giveToServer(folder);
    }
    // 64 random bits written in base 36, at most 13 characters of digits and lowercase letters.
    m_password = QString::number(QRandomGenerator::global()->generate64(), 36);
    const QString pwfile = m_folder.filePath(QStringLiteral("pwfile"));
    QFile pw(pwfile);
    if (!pw.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the administrator's password file");
    // initdb reads the password from this file's first line.
    pw.write(m_password.toUtf8() + '\n');
    pw.close();
    giveToServer(pwfile);

    runServerProgram(QStringLiteral("initdb"),
                     {QStringLiteral("-D"), m_data, QStringLiteral("-U"), kAdmin, QStringLiteral("--pwfile=") + pwfile,
                      QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                      QStringLiteral("--auth=scram-sha-256")});
    // Once initdb has read it, the password lives only in m_password.
    QFile::remove(pwfile);
    QFile conf(m_data + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append))
        throw std::runtime_error("cannot write the scratch cluster's settings");
    // An empty listen_addresses turns TCP off, so the server is reachable only through the socket
    // folder; appended, these lines override earlier values of the same settings.
    conf.write(QStringLiteral("listen_addresses = ''\nunix_socket_directories = '%1'\nport = %2\n")
                   .arg(m_socket)
                   .arg(kPort)
                   .toUtf8());
    conf.close();
    // -w with -t 120 waits up to two minutes for the server to accept connections; a server that
    // does not come up throws.
    runServerProgram(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_data, QStringLiteral("-l"),
                                                m_folder.filePath(QStringLiteral("run/server.log")),
                                                QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"),
                                                QStringLiteral("start")});
    // Set only after a successful start, so the destructor tries to stop only a running server.
    m_started = true;
}

ScratchCluster::~ScratchCluster()
{
    if (!m_started)
        return;
    try {
        // Immediate mode stops without waiting for open sessions; a failure is only warned about,
        // since a destructor must not throw.
        runServerProgram(QStringLiteral("pg_ctl"),
                         {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                          QStringLiteral("-w"), QStringLiteral("stop")});
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
}

QString ScratchCluster::socketDir() const { return m_socket; }

int ScratchCluster::port() const { return kPort; }

QString ScratchCluster::databaseConnInfo(const QString& database) const
{
    // A host beginning with a slash makes libpq use the Unix socket in that folder.
    return QStringLiteral("host=%1 port=%2 dbname=%3").arg(m_socket).arg(kPort).arg(database);
}

QString ScratchCluster::adminConnInfo(const QString& database) const
{
    return databaseConnInfo(database) + QStringLiteral(" user=%1 password=%2").arg(kAdmin, m_password);
}

// The socket path cannot go in the URI's host part, so it is passed percent-encoded as the host
// parameter with an empty host.
QString ScratchCluster::adminConnUri(const QString& database) const
{
    // One arg() for all: the socket's percent-encoding holds markers a later one would fill.
    return QStringLiteral("postgresql://%1:%2@/%3?host=%4&port=%5")
        .arg(kAdmin, m_password, database, QString::fromLatin1(QUrl::toPercentEncoding(m_socket)), QString::number(kPort));
}

QProcessEnvironment ScratchCluster::adminEnvironment(const QString& database) const
{
    // Starts from the process's environment so PATH and the rest stay; PGOPTIONS hides notices
    // below warning level.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGHOST"), m_socket);
    environment.insert(QStringLiteral("PGPORT"), QString::number(kPort));
    environment.insert(QStringLiteral("PGUSER"), kAdmin);
    environment.insert(QStringLiteral("PGPASSWORD"), m_password);
    environment.insert(QStringLiteral("PGDATABASE"), database);
    environment.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c client_min_messages=warning"));
    return environment;
}

// Unaligned, tuples-only output trimmed, so a query of one value returns just that value; the SQL
// is sent on stdin.
QString ScratchCluster::psql(const QString& database, const QString& sql, const QStringList& arguments) const
{
    return run(QStringLiteral("psql"),
               QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                           QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
                           adminConnInfo(database)}
                   + arguments,
               sql.toUtf8(), adminEnvironment(database))
        .trimmed();
}

// Runs the program from kBin, switching to the postgres account when running as root.
void ScratchCluster::runServerProgram(const QString& program, const QStringList& arguments) const
{
    if (asRoot())
        run(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                                   kBin + program} + arguments);
    else
        run(kBin + program, arguments);
}

} // namespace custos::test
