// "Evolução do Mês" opened from the main window on a month of the demo (unit 1, February 2024,
// the days before 24/02 closed): each line's points are the day's figures the main window shows
// for that day (the slaughter's products, each production family, each resale group), the
// closed days marked and only they, the numbers along the axes written as pt_BR writes them; unticking a series takes its line out of both charts; a
// click on a day of a chart selects that day in the main window.

#include "tests/support/Charts.h"
#include "tests/support/DemoMenu.h"
#include "tests/support/MenuDay.h"
#include "ui/MessageBox.h"

#include "data/ClientDataSet.h"
#include "session/DBXConnection.h"
#include "catalogue/Areas.h"
#include "catalogue/DataModule_Custo.h"
#include "results/charts/TF_EvolucaoMes.h"
#include "dayproc/TF_Menu.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QListWidget>
#include <QScatterSeries>
#include <QtTest>

using namespace custos;

namespace {

const QDate kMonthDay(2024, 2, 26);
const QDate kFirstOpen(2024, 2, 24);

QScatterSeries* closedMarks(const QChartView* view)
{
    for (QAbstractSeries* s : view->chart()->series())
        if (s->name() == QLatin1String("Dia fechado"))
            return qobject_cast<QScatterSeries*>(s);
    return nullptr;
}

} // namespace

class TestMonthEvolution : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::DemoMenu> m_demo;
    dayproc::TF_Menu* m_menu = nullptr;
    std::unique_ptr<ui::ScopedMessageHook> m_messages;

    results::TF_EvolucaoMes* openCharts()
    {
        m_menu->findChild<QWidget*>(QStringLiteral("lblEvolucaoMes"));
        QTest::mouseClick(m_menu->findChild<QWidget*>(QStringLiteral("lblEvolucaoMes")), Qt::LeftButton, {}, QPoint(3, 3));
        auto* window = m_menu->findChild<results::TF_EvolucaoMes*>();
        if (!window)
            qFatal("no F_EvolucaoMes");
        window->resize(1200, 800);
        QApplication::processEvents();
        return window;
    }

    // The figures the main window shows for the series on the day it has loaded: result per
    // kilogram and margin; none when the day has no row of the series.
    std::optional<std::pair<double, double>> shownFigures(const QString& series)
    {
        if (series == QLatin1String("Abate")) {
            const data::catalogue::AbateProdutoChain& produtos = m_demo->module->slaughter().AbateProduto;
            if (!produtos.dataSet.isActive() || produtos.dataSet.isEmpty())
                return std::nullopt;
            return std::pair{produtos.RESULTADO_GERAL_KG().asFloat(), produtos.RESULTADO_GERAL_PERC().asFloat()};
        }
        const bool producao = series.startsWith(QStringLiteral("Produção: "));
        const data::catalogue::ResultadoChain& familias = m_demo->module->production().Resultado;
        const data::catalogue::ResumoRevendaChain& grupos = m_demo->module->resale().ResumoRevenda;
        const data::catalogue::ResultTotalsChain& rows = producao ? static_cast<const data::catalogue::ResultTotalsChain&>(familias) : grupos;
        const QString name = series.mid(series.indexOf(u':') + 2);
        if (!rows.dataSet.isActive() || !rows.dataSet.locate(producao ? familias.FAMILIA() : grupos.GRUPO(), name))
            return std::nullopt;
        const double receita = rows.TOTAL_RECEITA().asFloat();
        return std::pair{rows.TOTAL_RESULTADO_KG().asFloat(), receita == 0 ? 0 : rows.TOTAL_RESULTADO().asFloat() / receita * 100};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_messages = std::make_unique<ui::ScopedMessageHook>(
            [](ui::MessageType, ui::MessageButtons, const QString&) { return ui::MessageResult::Ok; });
        m_demo = std::make_unique<test::DemoMenu>();
        m_menu = m_demo->menu.get();
        test::MenuDay::selectDay(*m_menu, kMonthDay);
    }

    void pointsAreTheDaysFigures()
    {
        results::TF_EvolucaoMes* window = openCharts();
        QCOMPARE(window->windowTitle(), QStringLiteral("Evolução do Mês"));
        auto* kg = window->findChild<QChartView*>(QStringLiteral("ChartResultadoKg"));
        auto* margem = window->findChild<QChartView*>(QStringLiteral("ChartMargem"));
        const auto* list = window->findChild<QListWidget*>(QStringLiteral("lstSeries"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        QVERIFY2(names.contains(QStringLiteral("Abate")), qPrintable(names.join(u',')));
        QVERIFY(names.filter(QStringLiteral("Produção: ")).size() >= 2);
        QVERIFY(!names.filter(QStringLiteral("Revenda: ")).isEmpty());

        QHash<QString, int> pointAt; // series and day: the point's index
        int closedPoints = 0, checkedDays = 0;
        for (QDate day = QDate(2024, 2, 1); day.month() == 2; day = day.addDays(1)) {
            if (day.dayOfWeek() > 5)
                continue;
            test::MenuDay::selectDay(*m_menu, day);
            for (const QString& name : names) {
                const auto shown = shownFigures(name);
                QLineSeries* perKg = test::lineNamed(*kg, name);
                QLineSeries* margin = test::lineNamed(*margem, name);
                QVERIFY(perKg && margin);
                const int at = pointAt.value(name);
                if (!shown) {
                    QVERIFY2(at >= perKg->count() || perKg->at(at).x() != day.day(), qPrintable(name + day.toString()));
                    continue;
                }
                QVERIFY2(at < perKg->count() && perKg->at(at).x() == day.day(), qPrintable(name + day.toString()));
                QVERIFY2(test::sameFigure(perKg->at(at).y(), shown->first), qPrintable(QStringLiteral("%1 %2: %3 != %4")
                    .arg(name, day.toString()).arg(perKg->at(at).y()).arg(shown->first)));
                QVERIFY2(test::sameFigure(margin->at(at).y(), shown->second), qPrintable(name + day.toString()));
                const bool marked = closedMarks(kg)->points().contains(perKg->at(at)) &&
                                    closedMarks(margem)->points().contains(margin->at(at));
                QCOMPARE(marked, day < kFirstOpen);
                closedPoints += marked;
                pointAt[name] = at + 1;
                ++checkedDays;
            }
        }
        for (const QString& name : names)
            QCOMPARE(test::lineNamed(*kg, name)->count(), pointAt.value(name));
        QCOMPARE(closedMarks(kg)->count(), closedPoints);
        QVERIFY(closedPoints > 0 && checkedDays > closedPoints);
        for (QChartView* view : {kg, margem}) {
            const QStringList numbers = test::paintedNumbers(*view);
            QVERIFY(numbers.size() >= 3);
            QCOMPARE(test::notInPortuguese(numbers), QStringList());
        }
        window->close();
    }

    // Space on a ticked series unticks it: its line leaves both charts; again, it is back.
    void untickedSeriesLeaveTheCharts()
    {
        test::MenuDay::selectDay(*m_menu, kMonthDay);
        results::TF_EvolucaoMes* window = openCharts();
        auto* list = window->findChild<QListWidget*>(QStringLiteral("lstSeries"));
        const auto* kg = window->findChild<QChartView*>(QStringLiteral("ChartResultadoKg"));
        const auto* margem = window->findChild<QChartView*>(QStringLiteral("ChartMargem"));
        const QString name = list->item(1)->text();
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        QVERIFY(!test::lineNamed(*kg, name) && !test::lineNamed(*margem, name));
        QVERIFY(test::lineNamed(*kg, list->item(0)->text()));
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(test::lineNamed(*kg, name) && test::lineNamed(*margem, name));
        window->close();
    }

    // A click on the 27th in the chart of margins selects it in the main window, which loads it.
    void clickSelectsTheDay()
    {
        test::MenuDay::selectDay(*m_menu, kMonthDay);
        results::TF_EvolucaoMes* window = openCharts();
        auto* view = window->findChild<QChartView*>(QStringLiteral("ChartMargem"));
        QLineSeries* abate = test::lineNamed(*view, QStringLiteral("Abate"));
        QVERIFY(abate);
        const QPointF inChart = view->chart()->mapToPosition(QPointF(27, 0), abate);
        const QPoint at = view->mapFromScene(view->chart()->mapToScene(inChart));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_menu->calendarDate(), QDate(2024, 2, 27));
        QCOMPARE(m_demo->module->production().Resultado.DATA().asDateTime().date(), QDate(2024, 2, 27));
        window->close();
    }
};

QTEST_MAIN(TestMonthEvolution)
#include "tst_month_evolution.moc"
