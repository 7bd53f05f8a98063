// The round trips to the server of the actions an analyst repeats all day, on the demo's last
// day: over a wide-area link each one adds the link's latency to the action, so a statement
// that stops going out with the others shows here as one more.

#include "tests/support/DemoMenu.h"
#include "tests/support/MenuDay.h"
#include "tests/support/UserInput.h"
#include "tests/results/SlaughterDay.h"

#include "catalogue/Areas.h"
#include "results/TF_AbateAproveitamentoDetalhe.h"
#include "results/TF_IndustrializadoResultado.h"
#include "results/TF_IndustrializadoResultadoDetalhe.h"
#include "results/TF_RevendaResultado.h"
#include "results/TF_RevendaResultadoDetalhe.h"

#include <QtTest>
#include <functional>

using namespace custos;

// Counts the server round trips of each user action by reading the demo connection's counter
// before and after the action runs, in tripsOf. initTestCase builds one DemoMenu for every slot.
// dayLoad clicks the demo day and checks what that costs. actions, driven by the rows of
// actions_data, reuses the loaded day, loading it itself only when dayLoad has not run first. Each
// row names an action and its ceiling, and fails on zero trips as well as on too many, so an
// action that stops reaching the server also fails.
class TestRoundTrips : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::DemoMenu> m_demo;
    // Set by loadDay, so that actions loads the day at most once across its rows, and still loads
    // it when run without dayLoad.
    bool m_dayLoaded = false;

    // The demo's last day loaded in the main window, clicked on the calendar; its round trips.
    long loadDay()
    {
        // The month is shown first so that dayRect gives a cell that is on screen; only the click
        // inside tripsOf is counted, not this setup.
        auto* calendar = m_demo->menu->findChild<dayproc::PlannerCalendar*>(QStringLiteral("PlannerCalendar1"));
        calendar->showMonth(test::kDemoDay);
        const long trips = tripsOf([&] {
            QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(test::kDemoDay).center());
        });
        m_dayLoaded = true;
        return trips;
    }

    // The trips of one action are the connection's counter after it minus the counter before it;
    // anything else sent on that connection while the action runs is counted too.
    long tripsOf(const std::function<void()>& action) const
    {
        const long before = m_demo->connection->roundTrips();
        action();
        return m_demo->connection->roundTrips() - before;
    }

    // A window shown as the user sees it, every pending paint done.
    template <class Window>
    static std::unique_ptr<Window> shown(std::unique_ptr<Window> window)
    {
        window = test::shownForTest(std::move(window));
        // Processing events after the show lets pending paints and queued work run inside the
        // measured action, so trips caused by painting count for the window.
        QApplication::processEvents();
        return window;
    }

    std::unique_ptr<results::TF_Abate> slaughter() const
    {
        // The window is created, shown and destroyed inside the caller's lambda, so for "slaughter
        // result" all of that is measured.
        return shown(std::make_unique<results::TF_Abate>(*m_demo->module, test::kDemoDay, m_demo->menu.get()));
    }
    std::unique_ptr<results::TF_IndustrializadoResultado> production() const
    {
        // The result data set is put on its first record before the window is built; when
        // "production result" is measured, this call runs inside tripsOf as well.
        m_demo->module->production().Resultado.dataSet.first();
        return shown(std::make_unique<results::TF_IndustrializadoResultado>(*m_demo->module, test::kDemoDay,
                                                                            m_demo->menu.get()));
    }
    std::unique_ptr<results::TF_RevendaResultado> resale() const
    {
        // Unlike the other two, this window takes no day; first() again runs inside the
        // measurement for "resale result".
        m_demo->module->resale().ResumoRevenda.dataSet.first();
        return shown(std::make_unique<results::TF_RevendaResultado>(*m_demo->module, m_demo->menu.get()));
    }

private Q_SLOTS:
    // One DemoMenu for the whole run; what it holds, including the loaded day, carries from slot
    // to slot in their declared order.
    void initTestCase() { m_demo = std::make_unique<test::DemoMenu>(); }

    // The first thing a user does: a day of the month shown clicked on the calendar.
    void dayLoad()
    {
        const long trips = loadDay();
        QVERIFY(m_demo->module->slaughter().AbateProduto.dataSet.isActive());
        // Loading the day must open the slaughter products and take one to three trips.
        QVERIFY2(trips >= 1 && trips <= 3, qPrintable(QString::number(trips)));
    }

    void actions_data()
    {
        QTest::addColumn<QString>("action");
        // most is the highest trip count allowed for the row's action; every row also needs at
        // least one trip.
        QTest::addColumn<long>("most");
        QTest::newRow("slaughter result") << "slaughter result" << 3L;
        QTest::newRow("production result") << "production result" << 3L;
        QTest::newRow("resale result") << "resale result" << 3L;
        QTest::newRow("slaughter detail") << "slaughter detail" << 2L;
        QTest::newRow("production detail") << "production detail" << 2L;
        QTest::newRow("resale detail") << "resale detail" << 2L;
        QTest::newRow("slaughter price typed") << "slaughter price typed" << 2L;
    }
    void actions()
    {
        QFETCH(QString, action);
        QFETCH(long, most);
        // The day's own trips are not counted here; only the row's action is measured.
        if (!m_dayLoaded)
            loadDay();
        // Starting at 0 means that a branch which never measures anything fails the lower bound.
        long trips = 0;
        if (action == QLatin1String("slaughter result")) {
            trips = tripsOf([&] { slaughter(); });
        } else if (action == QLatin1String("production result")) {
            trips = tripsOf([&] { production(); });
        } else if (action == QLatin1String("resale result")) {
            trips = tripsOf([&] { resale(); });
        } else if (action == QLatin1String("slaughter detail")) {
            // The parent window is opened outside tripsOf, so only the detail window's trips are
            // counted.
            const auto window = slaughter();
            // The detail shows the current product, so the data set is put on its first record
            // before the detail opens.
            m_demo->module->slaughter().AbateProduto.dataSet.first();
            trips = tripsOf([&] {
                shown(std::make_unique<results::TF_AbateAproveitamentoDetalhe>(*m_demo->module, test::kDemoDay,
                                                                               window.get()));
            });
        } else if (action == QLatin1String("production detail")) {
            const auto window = production();
            m_demo->module->production().Resultado_DT.dataSet.first();
            trips = tripsOf([&] {
                shown(std::make_unique<results::TF_IndustrializadoResultadoDetalhe>(*m_demo->module, test::kDemoDay,
                                                                                    window.get()));
            });
        } else if (action == QLatin1String("resale detail")) {
            const auto window = resale();
            m_demo->module->resale().ResultadoRevenda.dataSet.first();
            trips = tripsOf([&] {
                shown(std::make_unique<results::TF_RevendaResultadoDetalhe>(*m_demo->module, window.get()));
            });
        } else {
            // Clicked, typed and left with Enter, as the user types a price: the window's first
            // (which checks the value against its column's type) and the next.
            const auto window = slaughter();
            // The products tab is made current so that the grid is visible for the real mouse
            // click.
            window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))
                ->setCurrentWidget(test::child(*window, "TabSheet_Aproveitamento"));
            auto* view = test::child<grid::GridView>(*window, "GridCustoProdutos");
            const data::catalogue::AbateProdutoChain& products = m_demo->module->slaughter().AbateProduto;
            // Finds a product under criterion "M", whose price takes typing; its code is kept so
            // that each pass finds it again by code.
            QVERIFY(products.dataSet.locate(products.CRITERIO_RECEITA(), QStringLiteral("M")));
            const QString code = products.CODIGO_PRODUTO().asString();
            // Two prices are typed in turn, each a few cents over the price then stored; the
            // larger trip count of the two is kept.
            for (const int cents : {37, 12}) {
                QVERIFY(products.dataSet.locate(products.CODIGO_PRODUTO(), code));
                // recNo counts from 1 and grid source rows count from 0.
                const int row = products.dataSet.recNo() - 1;
                // A price of 12.50 with 37 cents gives round(1250 + 37) / 100 = 12.87; the next
                // pass adds 12 cents to that, giving 12.99.
                const double typed = std::round(products.PRECO().asFloat() * 100 + cents) / 100;
                QVERIFY(view->focusSourceRow(row)); // scrolled to
                const QRect cell = view->cellRect(view->model().lineOfSourceRow(row), view->column(QStringLiteral("PRECO")));
                // The real click lands only if the cell's centre lies inside the viewport.
                QVERIFY(view->viewport()->rect().contains(cell.center()));
                test::clickWithMouse(view->viewport(), cell.center());
                // The click into the cell stays outside tripsOf; only the typing, the Enter and
                // the events that follow are counted.
                trips = std::max(trips, tripsOf([&] {
                    test::typeIntoCell(view, QLocale().toString(typed, 'f', 2));
                    QTest::keyClick(view->cellEditor(), Qt::Key_Return);
                    QApplication::processEvents();
                }));
                QVERIFY(products.dataSet.locate(products.CODIGO_PRODUTO(), code));
                // The price read back must equal the typed one, so a count that left out the save
                // would not pass.
                QCOMPARE(products.PRECO().asFloat(), typed);
            }
        }
        // The count is printed on failure so that the actual number shows in the log.
        QVERIFY2(trips >= 1 && trips <= most, qPrintable(QString::number(trips)));
    }
};

QTEST_MAIN(TestRoundTrips)
#include "tst_round_trips.moc"
