#pragma once
// A database session of a login as any client could open it: plain libpq on a test database's
// service, PostgreSQL text sent as it stands, with or without SET ROLE velko_user. No session
// layer in between, so what it reaches is what the server lets it reach.

#include <QString>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>

namespace custos::test {

class LoginSession
{
public:
    struct Outcome
    {
        QString sqlState; // empty when the statement succeeded
        QString message;
        QString value; // the first value of the first row, empty without rows
        int rows = 0;

        bool ok() const { return sqlState.isEmpty(); }
    };

    LoginSession(const QString& service, const QString& login, bool setRole, const QString& password = QStringLiteral("custos"))
    {
        const QByteArray info = QStringLiteral("service='%1' user='%2' password='%3'").arg(service, login, password).toUtf8();
        m_conn.reset(PQconnectdb(info.constData()));
        if (PQstatus(m_conn.get()) != CONNECTION_OK)
            throw std::runtime_error(std::string("login session: ") + PQerrorMessage(m_conn.get()));
        if (setRole) {
            for (const char* setup : {"SET ROLE velko_user", "CALL velko.set_nls_parameters()", "CALL pkg_velko.set_empresa(1)"}) {
                const Outcome o = run(QString::fromLatin1(setup));
                if (!o.ok())
                    throw std::runtime_error("login session: " + o.message.toStdString());
            }
        } else {
            run(QStringLiteral("SET search_path = public, oracompat, oracle"));
        }
    }

    Outcome run(const QString& sql) const
    {
        std::unique_ptr<PGresult, decltype(&PQclear)> res(PQexec(m_conn.get(), sql.toUtf8().constData()), &PQclear);
        Outcome o;
        const auto status = PQresultStatus(res.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(res.get(), PG_DIAG_SQLSTATE);
            o.sqlState = QString::fromLatin1(state ? state : "?????");
            o.message = QString::fromUtf8(PQresultErrorField(res.get(), PG_DIAG_MESSAGE_PRIMARY));
            return o;
        }
        o.rows = PQntuples(res.get());
        if (o.rows > 0 && PQnfields(res.get()) > 0)
            o.value = QString::fromUtf8(PQgetvalue(res.get(), 0, 0));
        return o;
    }

    // Starts sql and returns at once; the result is never read.
    void send(const QString& sql) const
    {
        if (!PQsendQuery(m_conn.get(), sql.toUtf8().constData()))
            throw std::runtime_error(std::string("login session: ") + PQerrorMessage(m_conn.get()));
    }

    QString backendPid() const { return QString::number(PQbackendPID(m_conn.get())); }

    // The client dies: its end of the connection goes, whatever the server is doing.
    void die()
    {
        ::shutdown(PQsocket(m_conn.get()), SHUT_RDWR);
        m_conn.reset();
    }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> m_conn{nullptr, &PQfinish};
};

} // namespace custos::test
