// Every user action of a day's work over a wide-area link: the program reaches the database
// through a proxy that adds a round-trip latency (half each way) and counts the round trips.
// For each latency (0, 20 and 50 ms), side by side, the round trips and the time (median of the
// rounds) of: the login, the day load, each result window shown with every tab painted, one
// price typed and saved with its re-reads, every price restored, each product detail shown, a
// generation local and over the database link, and the day closed. Each round measures the
// three latencies one after the other, so that whatever else the machine is doing weighs on
// them alike. The demo's data (unit 1, 15/03/2024) at the scale given, in a database of its own.
//
//   bench_latency [scale]   default: 1; needs eval "$(db/server env)"

#include "data/ClientDataSet.h"
#include "session/DBXConnection.h"
#include "catalogue/Areas.h"
#include "catalogue/DataModule_Custo.h"
#include "tests/support/DemoDay.h"
#include "bench/GenerationRun.h"
#include "bench/LatencyProxy.h"
#include "ui/MessageBox.h"
#include "dayproc/PlannerCalendar.h"
#include "bench/ResultWindowRounds.h"
#include "results/TF_Abate.h"
#include "results/TF_IndustrializadoResultado.h"
#include "results/TF_IndustrializadoResultadoDetalhe.h"
#include "dayproc/TF_Menu.h"
#include "results/TF_RevendaResultado.h"
#include "results/TF_RevendaResultadoDetalhe.h"
#include "tests/support/TestDatabase.h"
#include "bench/WindowBenchMain.h"

#include <QApplication>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace custos;
using bench::Clock;
using bench::ms;

namespace {

constexpr std::array<int, 3> kLatencies{0, 20, 50};
constexpr int kRounds = 7;
const QDate kFirstDay(2024, 3, 1);

struct Cell
{
    long trips = 0;
    double time = 0;
};

// The actions in the order measured, each with its cells by latency.
class Table
{
public:
    void add(const std::string& action, std::size_t latency, Cell cell)
    {
        if (!m_cells.count(action))
            m_order.push_back(action);
        m_cells[action][latency] = cell;
    }
    const Cell& at(const std::string& action, std::size_t latency) { return m_cells[action][latency]; }

    void print() const
    {
        std::printf("  %-36s", "");
        for (int latency : kLatencies)
            std::printf(" | %2d ms: trips     time", latency);
        std::printf("\n");
        for (const std::string& action : m_order) {
            std::printf("  %-36s", action.c_str());
            for (std::size_t l = 0; l < kLatencies.size(); ++l) {
                const Cell& c = m_cells.at(action).at(l);
                std::printf(" |      %5ld %8.1f", c.trips, c.time);
            }
            std::printf("\n");
        }
    }

private:
    std::vector<std::string> m_order;
    std::map<std::string, std::map<std::size_t, Cell>> m_cells;
};

class LatencyRun
{
public:
    LatencyRun(int scale)
        : m_proxy(qEnvironmentVariable("CUSTOS_PGHOST") + QStringLiteral("/.s.PGSQL.") + qEnvironmentVariable("CUSTOS_PGPORT"))
    {
        std::fprintf(stderr, "bench_latency: loading the demo at scale %d (central and unit databases)...\n", scale);
        test::loadDemoDay(m_db, scale);
        test::loadDemoMovementIntoUnit(m_db, scale);
        m_db.execOnUnit(QStringLiteral("SELECT setval('pkg_base_custo.sq_custo', 500000000)"));
        m_service = m_db.serviceNameThrough(QStringLiteral("127.0.0.1"), m_proxy.port());
    }

    void measure()
    {
        measureActions();
        m_table.print();
        printTargets();
    }

private:
    struct Steps
    {
        std::function<void()> prepare = {}; // before each measurement, not counted
        std::function<void()> after = {};   // after each measurement, not counted
        int rounds = kRounds;
    };

    // The rounds of an action, each at every latency in turn: the median time and the round
    // trips of the last round, by latency.
    void time(const std::string& action, const std::function<void()>& body) { time(action, body, Steps{}); }
    void time(const std::string& action, const std::function<void()>& body, const Steps& steps)
    {
        std::vector<std::vector<double>> times(kLatencies.size());
        std::vector<long> trips(kLatencies.size());
        for (int round = 0; round < steps.rounds; ++round) {
            for (std::size_t l = 0; l < kLatencies.size(); ++l) {
                m_proxy.setLatency(std::chrono::milliseconds(kLatencies[l]));
                if (steps.prepare)
                    steps.prepare();
                m_proxy.resetRoundTrips();
                const auto t0 = Clock::now();
                body();
                times[l].push_back(ms(Clock::now() - t0));
                trips[l] = m_proxy.roundTrips();
                if (steps.after)
                    steps.after();
            }
        }
        for (std::size_t l = 0; l < kLatencies.size(); ++l)
            m_table.add(action, l, {trips[l], bench::median(times[l])});
    }

    void useLink(bool overTheLink) const
    {
        m_db.exec(overTheLink
                      ? QStringLiteral("UPDATE velko_cst.unidade SET dblink = 'UNIDADE2', tnsnames = 'CUSTOS_UN2' WHERE id_unidade = 1")
                      : QStringLiteral("UPDATE velko_cst.unidade SET dblink = NULL, tnsnames = NULL WHERE id_unidade = 1"));
    }

    void measureActions()
    {
        useLink(false);
        std::unique_ptr<session::DBXConnection> connection;
        std::unique_ptr<data::TDataModule_Custo> module;
        std::unique_ptr<dayproc::TF_Menu> menu;
        const auto login = [&] {
            menu.reset();
            module.reset();
            connection = std::make_unique<session::DBXConnection>();
            connection->setParam(QStringLiteral("DATABASE"), m_service);
            connection->setParam(QStringLiteral("USER_NAME"), QStringLiteral("GERENTE"));
            connection->setParam(QStringLiteral("PASSWORD"), QStringLiteral("custos"));
            connection->setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
            connection->open();
            module = std::make_unique<data::TDataModule_Custo>(*connection);
            menu = std::make_unique<dayproc::TF_Menu>();
            menu->setModule(*module);
            menu->resize(1440, 900);
            menu->show();
            QApplication::processEvents();
        };
        time("login and main window shown", login);
        const auto selectDay = [&](const QDate& day) {
            menu->findChild<dayproc::PlannerCalendar*>(QStringLiteral("PlannerCalendar1"))->setDate(day);
            menu->PlannerCalendar1DaySelect(day);
        };
        // What one round trip costs through the proxy on this machine, the waking of the
        // processes on each side included: the unit the other actions' times are made of.
        time("one statement alone (select 1)", [&] { connection->query(QStringLiteral("select 1 from dual")); },
             {.rounds = 3 * kRounds});
        time("day load", [&] { selectDay(test::kDemoDay); });

        const auto shown = [&](auto window, std::initializer_list<const char*> tabs) {
            window->setWindowState(Qt::WindowNoState);
            window->resize(1440, 900);
            window->show();
            bench::paintEveryTab(*window, tabs);
            return window;
        };
        std::unique_ptr<results::TF_Abate> slaughter;
        std::unique_ptr<results::TF_IndustrializadoResultado> production;
        std::unique_ptr<results::TF_RevendaResultado> resale;
        time("slaughter result shown", [&] {
            slaughter.reset();
            slaughter = shown(std::make_unique<results::TF_Abate>(*module, test::kDemoDay, menu.get()),
                              {"PageControl2", "PageControl1"});
        });
        time("production result shown", [&] {
            production.reset();
            production = shown(std::make_unique<results::TF_IndustrializadoResultado>(*module, test::kDemoDay, menu.get()),
                               {"PageControl1"});
        });
        time("resale result shown", [&] {
            resale.reset();
            resale = shown(std::make_unique<results::TF_RevendaResultado>(*module, menu.get()), {});
        });

        auto* view = slaughter->findChild<grid::GridView*>(QStringLiteral("GridCustoProdutos"));
        const data::catalogue::AbateProdutoChain& produtos = module->slaughter().AbateProduto;
        data::ClientDataSet& products = produtos.dataSet;
        if (products.locate(produtos.CRITERIO_RECEITA(), QStringLiteral("M"))) {
            const QString code = produtos.CODIGO_PRODUTO().asString();
            const double base = produtos.PRECO().asFloat();
            int typing = 0;
            time("slaughter price typed and saved", [&] {
                bench::typePrice(*view, products.recNo() - 1, QStringLiteral("PRECO"),
                                 QString::number(base + (++typing % 2 ? 0.5 : 0.25), 'f', 2));
            }, {.prepare = [&] { products.locate(produtos.CODIGO_PRODUTO(), code); }});
        }
        time("slaughter prices restored", [&] {
            slaughter->RestaurarPrecoMedioOriginal();
            QApplication::processEvents();
        }, {.prepare = [&] {
            m_db.exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original + 1"));
            slaughter->Atualizar();
        }});

        time("production detail shown", [&] {
            results::TF_IndustrializadoResultadoDetalhe detail(*module, test::kDemoDay, production.get());
            detail.resize(820, 900);
            detail.show();
            QApplication::processEvents();
        });
        time("resale detail shown", [&] {
            results::TF_RevendaResultadoDetalhe detail(*module, resale.get());
            detail.resize(820, 900);
            detail.show();
            QApplication::processEvents();
        });
        slaughter.reset();
        production.reset();
        resale.reset();

        // A day's generation and closing are measured as a user does them, once in a session:
        // the session's first statements of a kind take trips that its later ones do not.
        const auto freshSession = [&](const QDate& day) {
            return [&login, &selectDay, day] {
                login();
                selectDay(day);
            };
        };
        time("generation, local", [&] { bench::generateFromTheWindow(*menu); },
             {.prepare = freshSession(test::kDemoDay), .rounds = 1});
        useLink(true);
        time("generation, over the link", [&] { bench::generateFromTheWindow(*menu); },
             {.prepare = freshSession(test::kDemoDay), .rounds = 1});
        // The month's first day: the days before the demo day are open, and a closing needs the
        // days before it closed. Each closing is undone for the next.
        useLink(false);
        time("first day closed, day reloaded", [&] { menu->cxButton3Click(); },
             {.prepare = freshSession(kFirstDay), .after = [&] { menu->cxButton3Click(); }, .rounds = 1});
    }

    // The targets: at most so many round trips for each action, and for the day load a time at
    // most its time without latency plus that many latencies. The others' time is shown as
    // their time without latency plus so many latencies.
    void printTargets()
    {
        struct Target
        {
            const char* action;
            long trips;
            bool timed;
        };
        const Target targets[] = {{"day load", 3, true},
                                  {"slaughter result shown", 3, false},
                                  {"production result shown", 3, false},
                                  {"resale result shown", 3, false},
                                  {"slaughter price typed and saved", 2, false},
                                  {"production detail shown", 2, false},
                                  {"resale detail shown", 2, false}};
        std::printf("\n  targets (round trips; for the day load, the time at most the time at 0 ms plus that many latencies):\n");
        for (const Target& t : targets) {
            std::printf("  %-36s at most %ld%s:", t.action, t.trips, t.timed ? ", timed" : "");
            for (std::size_t l = 1; l < kLatencies.size(); ++l) {
                const Cell& c = m_table.at(t.action, l);
                const double base = m_table.at(t.action, 0).time;
                const double latencies = (c.time - base) / double(kLatencies[l]);
                const bool met = c.trips <= t.trips && (!t.timed || latencies <= double(t.trips));
                std::printf("   %d ms %s (%ld trips, %.0f ms = 0 ms + %.1f latencies)", kLatencies[l],
                            met ? "met" : "NOT MET", c.trips, c.time, latencies);
            }
            std::printf("\n");
        }
    }

    test::TestDatabase m_db;
    bench::LatencyProxy m_proxy;
    QString m_service;
    Table m_table;
};

} // namespace

int main(int argc, char** argv)
{
    // Questions are answered Yes; a notice is printed.
    const ui::ScopedMessageHook yes([](ui::MessageType type, ui::MessageButtons, const QString& text) {
        if (type != ui::MessageType::Confirmation)
            std::fprintf(stderr, "bench_latency: message: %s\n", qPrintable(text));
        return ui::MessageResult::Yes;
    });
    return bench::measureAtScales(argc, argv, {1}, "bench_latency",
                                  "Round trips and milliseconds of each action over a link of 0, 20 and 50 ms round trip",
                                  [](int scale) {
                                      LatencyRun run(scale);
                                      run.measure();
                                  });
}
