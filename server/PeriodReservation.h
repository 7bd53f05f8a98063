#pragma once
// Holds, for the session, the lock the cost packages take on a unit's period (the package's
// reserva and libera) while an object lives: a generation over a database link is several
// statements, each committing on its own, and another session's generation, closing or undo of
// that period waits until the whole run ends instead of meeting it half-way. The session's end
// lets the lock go too.

#include <QDate>

namespace custos::session {
class DBXConnection;
}

namespace custos::server {

class PeriodReservation
{
public:
    PeriodReservation(session::DBXConnection& connection, double unit, const QDate& day);
    ~PeriodReservation();
    PeriodReservation(const PeriodReservation&) = delete;
    PeriodReservation& operator=(const PeriodReservation&) = delete;

private:
    session::DBXConnection& m_connection;
    double m_unit;
    QDate m_day;
};

} // namespace custos::server
