#pragma once
// "Evolução do Mês": for the unit and the month of a day, the result per kilogram and the
// margin of each day in two charts, one line per series the user ticks in the list (the
// slaughter, each production family, each resale group; at first all), the closed days marked.
// A click on a day of either chart selects that day (daySelected), as the main window's
// calendar does. The figures come from MonthEvolution.

#include "results/charts/MonthEvolution.h"

#include <QDialog>

class QLabel;
class QListWidget;

QT_BEGIN_NAMESPACE
class QChartView;
class QChart;
QT_END_NAMESPACE

namespace custos::results {

class TF_EvolucaoMes : public QDialog
{
    Q_OBJECT
public:
    TF_EvolucaoMes(session::DBXConnection& connection, double unit, const QDate& day, QWidget* parent = nullptr);
    ~TF_EvolucaoMes() override;

    const MonthEvolution& data() const { return m_data; }

Q_SIGNALS:
    void daySelected(const QDate& day);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QChartView* newChart(const QString& objectName, const QString& title);
    void fillList();
    // The charts' lines for the series ticked.
    void drawSeries();
    void drawChart(QChart* chart, double DayFigures::*figure, const QString& axisFormat);

    MonthEvolution m_data;
    QLabel* m_lbTitulo;
    QListWidget* m_lstSeries;
    QChartView* m_ChartResultadoKg;
    QChartView* m_ChartMargem;
};

} // namespace custos::results
