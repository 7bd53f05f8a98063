/*
 * Reads a month's daily figures per process. The constructor fixes the month from its first to its
 * last day. read binds unit and period once and runs the slaughter, production and resale
 * statements. addSeries turns each result into series and computes each day's result per kilogram
 * and margin. Closed days are then marked by matching the process letter and ISO date against the
 * closed-days statement. The new series replace the stored ones only at the end.
 */
#include "results/charts/MonthEvolution.h"

#include "results/charts/ChartsStatements.h"
#include "session/DBXConnection.h"
#include "session/Result.h"

#include <QSet>

namespace custos::results {

namespace {

namespace st = charts::statements;

QDate dateOf(const session::Result& rows, int row, int column)
{
    return rows.value(row, column).toDateTime().date();
}

// The figures of one day from its sums.
DayFigures figures(const QDate& day, double weight, double revenue, double result)
{
    // For example, a result of 500 on 1000 kg is 0.5 per kg, and on a revenue of 10000 it is a
    // margin of 5 percent. A zero weight or revenue gives 0 instead of dividing.
    return {day, weight == 0 ? 0 : result / weight, revenue == 0 ? 0 : result / revenue * 100, false};
}

// The rows (ordered by series, then day) as series: a new series where key changes.
void addSeries(std::vector<MonthSeries>& out, MonthSeries::Process process, const session::Result& rows,
               const QStringList& keyColumns, const QString& nameColumn, const QString& prefix)
{
    // Column indices are looked up by name once, not on every row.
    const int day = rows.indexOf(QStringLiteral("DATA"));
    const int weight = rows.indexOf(QStringLiteral("PESO"));
    const int revenue = rows.indexOf(QStringLiteral("RECEITA"));
    const int result = rows.indexOf(QStringLiteral("RESULTADO"));
    const int name = nameColumn.isEmpty() ? -1 : rows.indexOf(nameColumn);
    QString lastKey;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QString key;
        // The '|' after each value keeps keys distinct: "1|23|" and "12|3|". With no key columns
        // the key is always empty, so only row 0 starts a series and all the slaughter rows form
        // one series.
        for (const QString& k : keyColumns)
            key += rows.value(r, rows.indexOf(k)).toString() + u'|';
        if (r == 0 || key != lastKey) {
            // Without a name column the series name is the prefix alone, such as "Abate".
            out.push_back({process, prefix + (name < 0 ? QString() : rows.value(r, name).toString()), {}});
            lastKey = key;
        }
        out.back().days.push_back(figures(dateOf(rows, r, day), rows.value(r, weight).toDouble(),
                                          rows.value(r, revenue).toDouble(), rows.value(r, result).toDouble()));
    }
}

} // namespace

MonthEvolution::MonthEvolution(session::DBXConnection& connection, double unit, const QDate& day)
    : m_connection(connection), m_unit(unit), m_first(day.year(), day.month(), 1),
      m_last(day.year(), day.month(), day.daysInMonth())
{
}

void MonthEvolution::read()
{
    session::Params period;
    // The unit is held as a double and converted to qint64 for the integer bind.
    period.setInteger(QStringLiteral("id_unidade"), qint64(m_unit))
        .setDate(QStringLiteral("data_inicial"), m_first)
        .setDate(QStringLiteral("data_final"), m_last);
    std::vector<MonthSeries> series;
    addSeries(series, MonthSeries::Slaughter, m_connection.query(st::Q_EvolucaoAbate, period), {}, {},
              QStringLiteral("Abate"));
    addSeries(series, MonthSeries::Production, m_connection.query(st::Q_EvolucaoProducao, period),
              {QStringLiteral("ID_FAMILIA")}, QStringLiteral("FAMILIA"), QStringLiteral("Produção: "));
    addSeries(series, MonthSeries::Resale, m_connection.query(st::Q_EvolucaoRevenda, period),
              {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO")}, QStringLiteral("GRUPO"),
              QStringLiteral("Revenda: "));

    const session::Result closed = m_connection.query(st::Q_DiasFechados, period);
    QSet<QString> closedDays; // process letter and day
    for (int r = 0; r < closed.rowCount(); ++r)
        closedDays.insert(closed.value(r, 0).toString() + dateOf(closed, r, 1).toString(Qt::ISODate));
    // The letters are indexed by the Process enum: Slaughter 0 is 'A', Production 1 is 'I' and
    // Resale 2 is 'R'. These are the letters Q_DiasFechados returns, so the enum and this table
    // must keep the same order.
    static const char letters[] = {'A', 'I', 'R'};
    for (MonthSeries& s : series)
        for (DayFigures& d : s.days)
            d.closed = closedDays.contains(QChar::fromLatin1(letters[s.process]) + d.day.toString(Qt::ISODate));
    // The stored series are replaced only after every query and the marking have finished.
    m_series = std::move(series);
}

} // namespace custos::results
