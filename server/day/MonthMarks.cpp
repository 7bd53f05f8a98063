/*
 * Builds the calendar marks of one unit's month. monthMarksStatement binds the unit and the
 * month's first and last days, readMonthMarks sends that statement, and monthMarksFrom folds the
 * returned rows into one DayMark per day. toolTip then turns a mark into the text shown for its
 * day.
 */
#include "server/day/MonthMarks.h"

#include "session/DBXConnection.h"
#include "server/day/DayStatements.h"
#include "session/Result.h"

namespace custos::dayproc {

namespace {

QString moment(const QDateTime& at)
{
    return at.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

QString DayMark::toolTip() const
{
    if (!generated)
        return {};
    QStringList lines;
    // With no user recorded, the line is only "Gerado", with no moment either.
    lines << (generatedBy.isEmpty() ? QStringLiteral("Gerado")
                                    : QStringLiteral("Gerado por %1 em %2").arg(generatedBy, moment(generatedAt)));
    if (closed)
        lines << (closedBy.isEmpty() ? QStringLiteral("Fechado em %1").arg(moment(closedAt))
                                     : QStringLiteral("Fechado por %1 em %2").arg(closedBy, moment(closedAt)));
    return lines.join(QLatin1Char('\n'));
}

std::pair<QString, session::Params> monthMarksStatement(double unit, const QDate& month)
{
    // Any day of the month gives the same range: 15/03/2024 gives 01/03/2024 to 01/04/2024 minus
    // one day, 31/03/2024.
    const QDate first(month.year(), month.month(), 1);
    return {statements::monthMarks, session::Params()
                                        .setNumber(QStringLiteral("ID_UNIDADE"), unit)
                                        .setDate(QStringLiteral("DATA_INICIAL"), first)
                                        .setDate(QStringLiteral("DATA_FINAL"), first.addMonths(1).addDays(-1))};
}

QMap<QDate, DayMark> readMonthMarks(session::DBXConnection& connection, double unit, const QDate& month)
{
    const auto [text, params] = monthMarksStatement(unit, month);
    return monthMarksFrom(connection.query(text, params));
}

QMap<QDate, DayMark> monthMarksFrom(const session::Result& rows)
{
    // The columns are found once by name, so the loop reads each row by index.
    const int dia = rows.indexOf(QStringLiteral("DIA")), tipo = rows.indexOf(QStringLiteral("TIPO"));
    const int usuario = rows.indexOf(QStringLiteral("USUARIO")), momento = rows.indexOf(QStringLiteral("MOMENTO"));
    QMap<QDate, DayMark> marks;
    // The rows come in the order of their moments, the latest last: the last of a kind wins.
    for (int r = 0; r < rows.rowCount(); ++r) {
        // operator[] creates an empty mark the first time a day appears; DIA is cut to its date so
        // rows at different times of one day share a mark.
        DayMark& mark = marks[rows.value(r, dia).toDateTime().date()];
        mark.generated = true;
        const QDateTime at = rows.value(r, momento).toDateTime();
        if (rows.value(r, tipo).toString() == QLatin1String("G")) {
            mark.generatedBy = rows.value(r, usuario).toString();
            mark.generatedAt = at;
        } else if (at.isValid()) {
            mark.closed = true;
            mark.closedBy = rows.value(r, usuario).toString();
            mark.closedAt = at;
        }
    }
    return marks;
}

} // namespace custos::dayproc
