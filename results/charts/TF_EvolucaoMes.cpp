/*
 * Shows a MonthEvolution in a dialog: a list of the series with check boxes, next to two charts of
 * result per kilogram and margin. The constructor reads the data, fills the list and draws both
 * charts. Ticking or unticking an item redraws both charts. An event filter on the charts'
 * viewports turns a left-button release over a plot area into a day of the month and emits
 * daySelected.
 */
#include "results/charts/TF_EvolucaoMes.h"
#include "ui/WindowPlacement.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QSplitter>
#include <QValueAxis>
#include <QVBoxLayout>

namespace custos::results {

namespace {
// This is the legend name of the scatter series that marks closed days.
const QString closedName = QStringLiteral("Dia fechado");
} // namespace

TF_EvolucaoMes::TF_EvolucaoMes(session::DBXConnection& connection, double unit, const QDate& day, QWidget* parent)
    : QDialog(parent), m_data(connection, unit, day)
{
    setObjectName(QStringLiteral("F_EvolucaoMes"));
    ui::WindowPlacement::remember(this);
    setWindowTitle(QStringLiteral("Evolução do Mês"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1100, 760);

    m_lbTitulo = new QLabel(this);
    m_lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont bold = m_lbTitulo->font();
    bold.setBold(true);
    m_lbTitulo->setFont(bold);
    // The unit is shown without decimals, and the month name follows the user's locale.
    m_lbTitulo->setText(QStringLiteral("Unidade %1 - %2")
                            .arg(QString::number(unit, 'f', 0),
                                 QLocale().toString(m_data.firstDay(), QStringLiteral("MMMM 'de' yyyy"))));

    m_lstSeries = new QListWidget(this);
    m_lstSeries->setObjectName(QStringLiteral("lstSeries"));
    m_lstSeries->setMaximumWidth(260);
    m_ChartResultadoKg = newChart(QStringLiteral("ChartResultadoKg"), QStringLiteral("Resultado por Kg"));
    m_ChartMargem = newChart(QStringLiteral("ChartMargem"), QStringLiteral("Margem (%)"));

    auto* charts = new QVBoxLayout;
    charts->addWidget(m_ChartResultadoKg, 1);
    charts->addWidget(m_ChartMargem, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_lstSeries);
    body->addLayout(charts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lbTitulo);
    layout->addLayout(body, 1);

    // The data is read before the list is filled, because the list items mirror the series in
    // order.
    m_data.read();
    fillList();
    // The signal is connected after the list is filled, and the first draw is done by hand.
    connect(m_lstSeries, &QListWidget::itemChanged, this, &TF_EvolucaoMes::drawSeries);
    drawSeries();
}

TF_EvolucaoMes::~TF_EvolucaoMes() = default;

QChartView* TF_EvolucaoMes::newChart(const QString& objectName, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* view = new QChartView(chart, this);
    view->setObjectName(objectName);
    view->setRenderHint(QPainter::Antialiasing);
    // Mouse events reach the view's viewport, not the view itself, so the filter is installed on
    // the viewport.
    view->viewport()->installEventFilter(this);
    return view;
}

void TF_EvolucaoMes::fillList()
{
    // Signals are blocked so that clearing the list and adding checked items do not trigger
    // drawSeries once per item.
    const QSignalBlocker blocker(m_lstSeries);
    m_lstSeries->clear();
    for (const MonthSeries& s : m_data.series()) {
        auto* item = new QListWidgetItem(s.name, m_lstSeries);
        // The items can be checked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TF_EvolucaoMes::drawSeries()
{
    drawChart(m_ChartResultadoKg->chart(), &DayFigures::resultPerKg, QStringLiteral("%.2f"));
    drawChart(m_ChartMargem->chart(), &DayFigures::margin, QStringLiteral("%.1f"));
}

// A line per series ticked, its closed days marked over it; the days of the month along x.
void TF_EvolucaoMes::drawChart(QChart* chart, double DayFigures::*figure, const QString& axisFormat)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    auto* days = new QValueAxis;
    // The x axis runs over day numbers from 1 to the last day. For example, a 31-day month gets
    // min(31, 16) = 16 ticks.
    days->setRange(1, m_data.lastDay().day());
    days->setTickCount(std::min(m_data.lastDay().day(), 16));
    days->setLabelFormat(QStringLiteral("%d"));
    days->setTitleText(QStringLiteral("Dia"));
    auto* values = new QValueAxis;
    values->setLabelFormat(axisFormat);
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);

    auto* closed = new QScatterSeries;
    closed->setName(closedName);
    closed->setMarkerSize(11);
    closed->setColor(QColor(0xB0, 0x20, 0x20));
    // The bounds start at 0, so the value axis always includes zero.
    double low = 0, high = 0;
    for (std::size_t s = 0; s < m_data.series().size(); ++s) {
        // List row s matches series s because fillList adds the items in series order.
        if (m_lstSeries->item(int(s))->checkState() != Qt::Checked)
            continue;
        const MonthSeries& series = m_data.series()[s];
        auto* line = new QLineSeries;
        line->setName(series.name);
        line->setPointsVisible(true);
        for (const DayFigures& d : series.days) {
            const double value = d.*figure;
            line->append(d.day.day(), value);
            if (d.closed)
                closed->append(d.day.day(), value);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        chart->addSeries(line);
        line->attachAxis(days);
        line->attachAxis(values);
    }
    chart->addSeries(closed);
    closed->attachAxis(days);
    closed->attachAxis(values);
    // The margin is at least 1. For example, values from -2 to 8 give a margin of 1 and an axis
    // from -3 to 9.
    const double margin = std::max((high - low) * 0.1, 1.0);
    values->setRange(low - margin, high + margin);
}

// A release of the left button over a chart's plot area selects the day nearest to it.
bool TF_EvolucaoMes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (QChartView* view : {m_ChartResultadoKg, m_ChartMargem}) {
            if (watched != view->viewport() || mouse->button() != Qt::LeftButton)
                continue;
            QChart* chart = view->chart();
            // The viewport point is mapped to the scene and then into the chart's own coordinates,
            // so it can be tested against the plot area.
            const QPointF inChart = chart->mapFromScene(view->mapToScene(mouse->position().toPoint()));
            // A release outside the plot area, or over a chart with no series, is passed on
            // unhandled.
            if (!chart->plotArea().contains(inChart) || chart->series().isEmpty())
                return false;
            // Every series is attached to the same axes, so the first series is enough to turn the
            // x position into a day. A position of 14.6 rounds to day 15.
            const int day = qRound(chart->mapToValue(inChart, chart->series().first()).x());
            if (day >= 1 && day <= m_data.lastDay().day())
                Q_EMIT daySelected(QDate(m_data.firstDay().year(), m_data.firstDay().month(), day));
        }
    }
    // The event is never consumed here; it always continues to the base filter.
    return QDialog::eventFilter(watched, event);
}

} // namespace custos::results
