#pragma once
// A PostgreSQL cluster of a test's own, as a company's server is: its own folder and socket, the
// server's default settings, every login (its superuser's too) by password. Stopped and removed
// when the object goes.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace custos::test {

class ScratchCluster
{
public:
    ScratchCluster();
    ~ScratchCluster();
    ScratchCluster(const ScratchCluster&) = delete;
    ScratchCluster& operator=(const ScratchCluster&) = delete;

    // The folder of the server's socket, and its port.
    QString socketDir() const;
    int port() const;
    // The administrator's libpq connection string of a database (password included).
    QString adminConnInfo(const QString& database) const;
    // The same as a postgresql:// URI.
    QString adminConnUri(const QString& database) const;
    // A connection string without a user, as a service entry or an installation's units file
    // names a database.
    QString databaseConnInfo(const QString& database) const;

    // The environment in which a program that takes no connection string (sqitch) reaches a
    // database as the administrator.
    QProcessEnvironment adminEnvironment(const QString& database) const;

    // Runs SQL as the administrator on a database (psql, stops at the first error); returns
    // its unaligned output. Throws on failure.
    QString psql(const QString& database, const QString& sql, const QStringList& arguments = {}) const;

private:
    // Runs a server program as the account the server runs as.
    void runServerProgram(const QString& program, const QStringList& arguments) const;

    QTemporaryDir m_folder;
    QString m_data;
    QString m_socket;
    QString m_password;
    bool m_started = false;
};

} // namespace custos::test
