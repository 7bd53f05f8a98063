#pragma once
// The month at a glance, without widgets: for a unit and the month of a day, the result per
// kilogram and the margin (result over revenue, in percent) of each day, for the slaughter, each
// production family and each resale group, read from the server's daily results, with the days
// each process closed. A day without weight has no result per kilogram, one without revenue no
// margin (as the day's summaries show them: zero).

#include <QDate>
#include <QString>
#include <vector>

namespace custos::session {
class DBXConnection;
}

namespace custos::results {

struct DayFigures
{
    QDate day;
    double resultPerKg = 0;
    double margin = 0; // percent
    bool closed = false;
};

struct MonthSeries
{
    enum Process { Slaughter, Production, Resale };
    Process process = Slaughter;
    QString name;       // "Abate", "Produção: <family>", "Revenda: <group>"
    std::vector<DayFigures> days; // the days with figures, in order
};

class MonthEvolution
{
public:
    // The month of day, from its first to its last day.
    MonthEvolution(session::DBXConnection& connection, double unit, const QDate& day);

    // The figures read (again) from the server.
    void read();

    double unit() const { return m_unit; }
    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }
    const std::vector<MonthSeries>& series() const { return m_series; }

private:
    session::DBXConnection& m_connection;
    double m_unit;
    QDate m_first;
    QDate m_last;
    std::vector<MonthSeries> m_series;
};

} // namespace custos::results
