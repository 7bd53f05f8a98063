/*
 * Opens the demo connection and finds the newest day on which unit 1 has slaughter, production and
 * resale rows together. demo() builds this session on its first call and hands out the same one
 * for the rest of the process. If the connection fails or no such day exists, the process stops
 * with exit status 1.
 */
#include "tools/screenshots/DemoSession.h"

#include "session/DBXConnection.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace custos::screenshots {

DemoSession::DemoSession()
{
    session::DBXConnection& c = library.connection();
    c.setParam(QStringLiteral("DATABASE"), QStringLiteral("CUSTOS"));
    c.setParam(QStringLiteral("USER_NAME"), QStringLiteral("GERENTE"));
    c.setParam(QStringLiteral("PASSWORD"), QStringLiteral("custos"));
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    c.open();
    module = std::make_unique<data::TDataModule_Custo>(c);
    // The three tables are joined on date, so max gives the last day all three share for unit 1.
    // When there is none, the value is null and the date comes out invalid.
    const session::Result last = c.query(QStringLiteral(
        "SELECT max(a.data) dia FROM velko_cst.abate a, velko_cst.industrial i, velko_cst.revenda r"
        " WHERE a.id_unidade = 1 AND i.id_unidade = 1 AND r.id_unidade = 1"
        "   AND i.data = a.data AND r.data = a.data"));
    day = last.value(0, 0).toDateTime().date();
    if (!day.isValid())
        throw std::runtime_error("the demo database has no day with slaughter, production and resale");
}

DemoSession& demo()
{
    static std::unique_ptr<DemoSession> session;
    if (!session) {
        try {
            session = std::make_unique<DemoSession>();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "screenshots: the demo database is needed (db/server demo; eval \"$(db/server env)\"): %s\n",
                         error.what());
            // The process exits instead of rethrowing, so no caller ever holds a half-built
            // session.
            std::exit(1);
        }
    }
    return *session;
}

} // namespace custos::screenshots
