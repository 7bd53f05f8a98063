// The chart at the bottom of each product detail (slaughter, production, resale) on the demo's
// last day: a point on each of its lines for every day the product has figures from the start
// of its price period to the detail's day, each the product's revenue (price) and total cost
// over its weight as the server's daily rows give them, read here by a statement of its own;
// the numbers along its axis written as pt_BR writes them.

#include "tests/support/Charts.h"
#include "tests/support/DemoMenu.h"
#include "tests/support/MenuDay.h"
#include "tests/results/SlaughterDay.h"

#include "catalogue/Areas.h"
#include "results/TF_AbateAproveitamentoDetalhe.h"
#include "results/TF_IndustrializadoResultado.h"
#include "results/TF_IndustrializadoResultadoDetalhe.h"
#include "results/TF_RevendaResultado.h"
#include "results/TF_RevendaResultadoDetalhe.h"
#include "results/common/DetailPanel.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QtTest>

using namespace custos;

namespace {

// The product's figures of each day of a period, by the server's function of its daily rows:
// "day price cost" a day, in order.
QStringList serverDays(const test::TestDatabase& db, const QString& function, double product, const QDate& first,
                       const QDate& last)
{
    // The function's rows for the product on each date: price and cost are totals over the summed
    // weight. A day with weight 200, revenue 1000 and cost 800 gives its date, then 5 and 4.
    // nullif turns zero weight into null, and coalesce then gives 0. The product is formatted with
    // no decimals, and SkipEmptyParts turns a null aggregate into an empty list.
    return db.scalar(QStringLiteral("select string_agg(to_char(d, 'YYYY-MM-DD') || ' ' || coalesce(r / nullif(p, 0), 0)"
                                    " || ' ' || coalesce(c / nullif(p, 0), 0), ';' order by d)"
                                    "  from (select x.data::date d, sum(x.peso) p, sum(x.preco_total) r,"
                                    "               sum(x.custo_total) c"
                                    "          from %1(1, '%2', '%3') x where x.sequencial_produto = %4"
                                    "         group by x.data::date) t")
                           .arg(function, first.toString(Qt::ISODate), last.toString(Qt::ISODate))
                           .arg(product, 0, 'f', 0))
        .split(u';', Qt::SkipEmptyParts);
}

} // namespace

class TestDetailChart : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::DemoMenu> m_demo;

private Q_SLOTS:
    // One demo menu serves every data row, selected once on the demo day.
    void initTestCase()
    {
        m_demo = std::make_unique<test::DemoMenu>();
        test::MenuDay::selectDay(*m_demo->menu, test::kDemoDay);
    }

    void pointsAreTheServersDailyFigures_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("function");
        QTest::newRow("slaughter") << "F_AbateAproveitamentoDetalhe" << "pkg_abate.ppl_aproveitamento";
        QTest::newRow("production") << "F_IndustrializadoResultadoDetalhe" << "pkg_industrializado.ppl_resultado";
        QTest::newRow("resale") << "F_RevendaResultadoDetalhe" << "pkg_revenda.ppl_resultado";
    }
    void pointsAreTheServersDailyFigures()
    {
        QFETCH(QString, detail);
        QFETCH(QString, function);
        const QDate day = test::kDemoDay;
        std::unique_ptr<results::ResultWindow> window;
        std::unique_ptr<results::ProductDetail> shown;
        const data::catalogue::ProductChain* chain = nullptr;
        // Positions the first slaughter product after the window opens, so the detail is built
        // over that product's row.
        if (detail == QLatin1String("F_AbateAproveitamentoDetalhe")) {
            window = test::shownForTest(std::make_unique<results::TF_Abate>(*m_demo->module, day, m_demo->menu.get()));
            chain = &m_demo->module->slaughter().AbateProduto;
            chain->dataSet.first();
            shown = std::make_unique<results::TF_AbateAproveitamentoDetalhe>(*m_demo->module, day, window.get());
        } else if (detail == QLatin1String("F_IndustrializadoResultadoDetalhe")) {
            // The first family is positioned before the window opens, since the production window
            // is opened on the family under the cursor; resale does the same with its first
            // summary row.
            m_demo->module->production().Resultado.dataSet.first();
            window = test::shownForTest(std::make_unique<results::TF_IndustrializadoResultado>(*m_demo->module, day, m_demo->menu.get()));
            chain = &m_demo->module->production().Resultado_DT;
            chain->dataSet.first();
            shown = std::make_unique<results::TF_IndustrializadoResultadoDetalhe>(*m_demo->module, day, window.get());
        } else {
            m_demo->module->resale().ResumoRevenda.dataSet.first();
            window = test::shownForTest(std::make_unique<results::TF_RevendaResultado>(*m_demo->module, m_demo->menu.get()));
            chain = &m_demo->module->resale().ResultadoRevenda;
            chain->dataSet.first();
            shown = std::make_unique<results::TF_RevendaResultadoDetalhe>(*m_demo->module, window.get());
        }
        // Without a product row there are no figures to compare.
        QVERIFY(!chain->dataSet.isEmpty());
        // A fixed size, and processing events, let the chart lay out and paint before the axis,
        // lines and painted numbers are read.
        shown->resize(820, 640);
        shown->show();
        QApplication::processEvents();

        auto* view = test::child<QChartView>(*shown, "ChartPrecoCusto");
        QVERIFY(view->isVisibleTo(shown.get()));
        QCOMPARE(test::child<QWidget>(*shown, "PanelEvolucaoPreco_Titulo")->property("text").toString(),
                 QStringLiteral("Evolução do preço e do custo por Kg"));
        // The price period must start before the day, so the chart spans more than one day.
        const QDate first = chain->PRECO_DATA_INICIAL().asDateTime().date();
        QVERIFY(first.isValid() && first < day);
        const auto* along = qobject_cast<QDateTimeAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(along);
        QCOMPARE(along->min().date(), first);
        QCOMPARE(along->max().date(), day);

        // The same product, period and function as the detail, read by this test's own statement.
        const QStringList expected = serverDays(*m_demo->db, function,
                                                chain->SEQUENCIAL_PRODUTO().asFloat(),
                                                first, day);
        // At least five days, with the detail's day last, so the comparison covers a real line.
        QVERIFY2(expected.size() >= 5, qPrintable(expected.join(u';')));
        QVERIFY(expected.last().startsWith(day.toString(Qt::ISODate)));
        const QLineSeries* price = test::lineNamed(*view, QStringLiteral("Preço por Kg"));
        const QLineSeries* cost = test::lineNamed(*view, QStringLiteral("Custo por Kg"));
        QVERIFY(price && cost);
        // Exactly one point per server day on each line.
        QCOMPARE(price->count(), expected.size());
        QCOMPARE(cost->count(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QStringList figures = expected[i].split(u' ');
            // x holds milliseconds since the epoch; its date must match the server's day at the
            // same position.
            const QDate at = QDateTime::fromMSecsSinceEpoch(qint64(price->at(i).x())).date();
            QCOMPARE(at.toString(Qt::ISODate), figures[0]);
            // Both lines share their x positions, so each cost point sits under its price point.
            QCOMPARE(cost->at(i).x(), price->at(i).x());
            QVERIFY2(test::sameFigure(price->at(i).y(), figures[1].toDouble()), qPrintable(expected[i]));
            QVERIFY2(test::sameFigure(cost->at(i).y(), figures[2].toDouble()), qPrintable(expected[i]));
        }

        const QStringList numbers = test::paintedNumbers(*view);
        QVERIFY(numbers.size() >= 3);
        // An empty list means every painted axis number is written as pt_BR writes it.
        QCOMPARE(test::notInPortuguese(numbers), QStringList());
    }
};

// The full main, because the detail windows and chart need a widget application.
QTEST_MAIN(TestDetailChart)
#include "tst_detail_chart.moc"
