/*
 * Holds the period lock: the constructor calls reserva and the destructor calls libera, both with
 * the same unit and day.
 */
#include "server/PeriodReservation.h"

#include "session/DBXConnection.h"
#include "session/DatabaseError.h"

namespace custos::server {

namespace {

session::Params periodParams(double unit, const QDate& day)
{
    return session::Params().setNumber(QStringLiteral("id_unidade"), unit).setDate(QStringLiteral("data"), day);
}

} // namespace

PeriodReservation::PeriodReservation(session::DBXConnection& connection, double unit, const QDate& day)
    : m_connection(connection), m_unit(unit), m_day(day)
{
    // If reserva throws, the object is never constructed and its destructor does not run, so
    // libera is not called.
    m_connection.execute(QStringLiteral("BEGIN\n  velko_cst.pkg_base_custo.reserva(:id_unidade, :data);\nEND;"),
                         periodParams(m_unit, m_day));
}

PeriodReservation::~PeriodReservation()
{
    // A connection lost meanwhile took the lock with its session.
    try {
        // A DatabaseError from libera is swallowed so that it does not leave the destructor.
        m_connection.execute(QStringLiteral("BEGIN\n  velko_cst.pkg_base_custo.libera(:id_unidade, :data);\nEND;"),
                             periodParams(m_unit, m_day));
    } catch (const session::DatabaseError&) {
    }
}

} // namespace custos::server
