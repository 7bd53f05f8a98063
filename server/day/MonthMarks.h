#pragma once
// The state of each day of a month for the calendar, read from the server for one unit: a day
// is generated when a slaughter, production or resale of it exists or a generation of it was
// recorded, and closed when one of those processes is closed (as the day state counts a closed
// day). For the tool tip, who generated the day last and when (the generation history), and who
// closed it last and when (the processes' closing).

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <utility>

#include "session/Binds.h"

namespace custos::session {
class DBXConnection;
class Result;
}

namespace custos::dayproc {

struct DayMark
{
    bool generated = false;
    bool closed = false;
    QString generatedBy;
    QDateTime generatedAt;
    QString closedBy;
    QDateTime closedAt;

    // "Gerado por ANALISTA em 15/03/2024 10:20" and, on another line, "Fechado por ..."; empty
    // for a day not generated.
    QString toolTip() const;
};

// The days of month (any day of it) of unit that are generated, by day.
QMap<QDate, DayMark> readMonthMarks(session::DBXConnection& connection, double unit, const QDate& month);
// The statement readMonthMarks sends, to go out with others, and the marks from its rows.
std::pair<QString, session::Params> monthMarksStatement(double unit, const QDate& month);
QMap<QDate, DayMark> monthMarksFrom(const session::Result& rows);

} // namespace custos::dayproc
