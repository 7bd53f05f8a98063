// Two users publishing the same product into the same price table at once, round after round:
// both read the table before either writes (a lock of a third session holds their writes back
// until both wait for it), so both publish "Incluir". The table ends with one row of the
// product, which holds the price and the marks of one of them, and neither sees an error.
#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "tests/support/Eventually.h"
#include "tests/support/LoginSession.h"
#include "parameters/PricePublisher.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <atomic>
#include <thread>

using custos::data::TDataModule_Custo;
using custos::parameters::kNoTable;
using custos::parameters::PricePublisher;
using custos::parameters::PriceWrite;
using custos::parameters::TickedProduct;
using custos::session::DBXConnection;
using custos::test::LoginSession;
using custos::test::TestDatabase;

namespace {

constexpr int kRounds = 20;
constexpr double kTabela = 10;
constexpr double kProduto = 121;

} // namespace

class TestConcurrentPublishing : public QObject
{
    Q_OBJECT
    TestDatabase m_db;

    // Two sessions of this database wait for a lock.
    bool bothWait() const
    {
        return custos::test::eventually([this] {
            return m_db.scalar(QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock'"
                                              " and datname = current_database()"))
                       .toInt() >= 2;
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.loadFixture(QStringLiteral("custo_dia.sql"));
        m_db.loadFixture(QStringLiteral("tabela_precos.sql"));
    }

    void bothInsertTheSameProduct()
    {
        auto gerente = m_db.connect(QStringLiteral("GERENTE"));
        auto analista = m_db.connect(QStringLiteral("ANALISTA"));
        TDataModule_Custo gerenteModule(*gerente);
        TDataModule_Custo analistaModule(*analista);
        const auto publisher = [](TDataModule_Custo& module, double preco, std::atomic<int>& failures) {
            try {
                const TickedProduct alcatra{kProduto, QStringLiteral("3002"), QStringLiteral("Alcatra"),
                                            PriceWrite{QStringLiteral("Incluir"), QVariant(), preco},
                                            PriceWrite{QStringLiteral("Nenhuma"), QVariant(), QVariant()}};
                PricePublisher(module).publish({alcatra}, {kTabela, kNoTable}, QStringLiteral("Custo 15/03/2024"));
            } catch (...) {
                ++failures;
            }
        };
        for (int round = 0; round < kRounds; ++round) {
            m_db.exec(QStringLiteral("DELETE FROM velko_ven.item_preco WHERE sequencial_produto = 121"));
            std::atomic<int> failures{0};
            LoginSession holder(m_db.serviceName(), QStringLiteral("GERENTE"), true);
            QVERIFY(holder.run(QStringLiteral("BEGIN")).ok());
            QVERIFY(holder.run(QStringLiteral("LOCK TABLE velko_ven.item_preco IN SHARE MODE")).ok());
            std::thread a([&] { publisher(gerenteModule, 30 + round, failures); });
            std::thread b([&] { publisher(analistaModule, 60 + round, failures); });
            const bool met = bothWait();
            holder.run(QStringLiteral("COMMIT"));
            a.join();
            b.join();
            QVERIFY(met);
            QCOMPARE(failures.load(), 0);
            const QString row = m_db.scalar(QStringLiteral("select string_agg(origem_usuario || ':' || trim_scale(preco), ' ')"
                                                           " from velko_ven.item_preco"
                                                           " where sequencial_tabela_preco = 10 and sequencial_produto = 121"));
            QVERIFY2(row == QStringLiteral("GERENTE:%1").arg(30 + round) || row == QStringLiteral("ANALISTA:%1").arg(60 + round),
                     qPrintable(row));
        }
    }
};

QTEST_GUILESS_MAIN(TestConcurrentPublishing)
#include "tst_concurrent_publishing.moc"
