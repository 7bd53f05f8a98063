// The cost packages through the real session layer, on the one-day fixture (15/03/2024).
//
// Hand-worked figures of the fixture (parameter set 10):
//  Liver 1001, 60 kg at 10.00 (home market, ICMS exception 7 %): revenue 600.00; packaging
//    2 boxes x 0.5 x 2.00 = 2.00, labour 60 x 0.20 = 12.00, overhead 6.00 -> cost 20.00; ICMS
//    42.00 + PIS/Cofins 9.25 % 55.50 = 97.50; commission 2 % 12.00 + freight 6.00 + admin. 3.00
//    = 21.00; result 461.50.
//  Tallow 1002, 200 kg at 3.00 (group exception: no commission, labour 0.05): 600.00; cost
//    10.00 + 20.00 = 30.00; taxes 72.00 + 55.50 = 127.50; expenses 20.00 + 10.00 = 30.00;
//    result 412.50.
//  Carcass: 50,000.00 - ICMS credit 3,000.00 - PIS/Cofins 2,775.00 + commission 500.00 +
//    freight 100.00 + slaughter labour 250.00 + overhead 125.00 = 45,200.00, less the
//    by-products' 874.00 = 44,326.00 over hind (48 % x ref 20) and fore (52 % x ref 10)
//    quarters: hind 28,752.00 / 1,200 kg = 23.96/kg.
//  Deboning 500 kg of hind quarter = 11,980.00, by value: picanha 100 kg x 60 (40 %) 4,792.00,
//    alcatra 300 kg x 30 (60 %) 7,188.00; film 15.00 by weight 3.75 / 11.25.
//  Picanha 3001 (group exception: labour 0.40): 6,000.00; cost 4,792 + 3.75 + 40 + 20 =
//    4,855.75; taxes 720 + 555 = 1,275.00; expenses 120 + 10 + 5 = 135.00; result -265.75.
//  Alcatra 3002 (export, freight exception 0.20): 9,000.00; cost 7,188 + 11.25 + 90 + 60 =
//    7,349.25; no taxes; commission 90 + freight 60 + export expense 45 + admin. 15 = 210.00;
//    result 1,440.75.
//  Mussarela 4001, 50 kg at 24.00: purchase 750 + 25 - 90 - 69.38 = 615.62, + labour 2.50 +
//    overhead 1.00 = 619.12; taxes 144 + 111 = 255.00; expenses 5.00 + 2.50 = 7.50 (dairy:
//    no commission); result 318.38.
//  Butter 4002, 20 kg at 32.00 (ICMS exception 7 %): 400.00 + 1.00 + 0.40 = 401.40; taxes
//    44.80 + 59.20 = 104.00; expenses 2.00 + 1.00 = 3.00; result 131.60.
#include "session/DBXConnection.h"
#include "session/DatabaseError.h"
#include "tests/support/FixtureDay.h"
#include "tests/support/TestDatabase.h"

#include <QThread>
#include <QtTest>
#include <cmath>

using custos::session::DBXConnection;
using custos::session::PackageRefusalError;
using custos::session::Params;
using custos::test::generateDay;
using custos::test::kDia;
using custos::test::TestDatabase;

namespace {

// An Area holds what a figure lookup needs for one cost area: the table function giving its
// product rows, the price table and key column used to edit a saved price, and its cost column,
// which is custo_revenda for resale.
struct Area
{
    const char* name;
    const char* source;    // the table function
    const char* priceKey;  // price key column and its table
    const char* priceTable;
    const char* costColumn; // the production (or purchase) cost column
};

// The data rows carry pointers to these Area objects, which stay valid because they are file-scope
// constants.
const Area kAbate{"slaughter", "velko_cst.pkg_abate.ppl_aproveitamento", "id_abate_preco", "velko_cst.abate_preco",
                  "custo_industrial"};
const Area kProducao{"production", "velko_cst.pkg_industrializado.ppl_resultado", "id_industrial_preco",
                     "velko_cst.industrial_preco", "custo_industrial"};
const Area kRevenda{"resale", "velko_cst.pkg_revenda.ppl_resultado", "id_revenda_preco", "velko_cst.revenda_preco",
                    "custo_revenda"};

// The figure of one product from a table function, rounded to cents.
double figure(DBXConnection& c, const Area& area, const QString& product, const QString& column)
{
    // Column and function names cannot be bound, so they are spliced into the SQL text. Unit 1 and
    // kDia are bound as parameters, with kDia used for both bounds of the day.
    auto r = c.query(QStringLiteral("select %1 v from table(%2(:u, :d, :d)) where codigo_produto = :p")
                         .arg(column, QLatin1String(area.source)),
                     Params()
                         .setNumber(QStringLiteral("u"), 1)
                         .setDate(QStringLiteral("d"), kDia)
                         .setText(QStringLiteral("p"), product));
    // The product must match exactly one row. No row, or duplicate rows, throw instead of
    // comparing the wrong value.
    if (r.rowCount() != 1)
        throw std::runtime_error("product " + product.toStdString() + " has " + std::to_string(r.rowCount()) + " rows");
    // Rounding to cents lets hand-worked figures compare exactly: 4855.749999 becomes 485574.9999,
    // rounds to 485575, and comes out as 4855.75.
    return std::round(r.value(0, 0).toDouble() * 100) / 100;
}

// Counts distinct capture moments for unit 1 and the fixture day, across the slaughter and
// production price history, whose history rows no current price row points to. The union merges a
// moment found in both tables into one; the tests take 0 to mean no capture is left to undo.
QString undoableCaptures()
{
    return QStringLiteral(
        "select count(*) from (select distinct a.data_historico from velko_cst.abate_preco_historico a"
        " where a.id_unidade = 1 and a.data_geracao_custo = '2024-03-15' and not exists (select 1 from"
        " velko_cst.abate_preco ap where ap.id_abate_preco_historico = a.id_abate_preco_historico)"
        " union select i.data_historico from velko_cst.ind_preco_historico i where i.id_unidade = 1"
        " and i.data_geracao_custo = '2024-03-15' and not exists (select 1 from velko_cst.industrial_preco p"
        " where p.id_ind_preco_historico = i.id_ind_preco_historico)) x");
}

} // namespace

class TestPackages : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<DBXConnection> m_c;
    // Later generations use this processing moment plus some seconds, for example +3600 for a
    // capture an hour later, so each generation has its own moment.
    const QDateTime m_primeira{QDate(2024, 3, 16), QTime(8, 0, 0)};

    // freshDay builds the state every test starts from: the fixture loaded into a new database and
    // the day generated once, with capture 1. m_c is reset first so no connection outlives its
    // database.
    void freshDay()
    {
        m_c.reset();
        m_db = std::make_unique<TestDatabase>();
        m_db->loadFixture(QStringLiteral("custo_dia.sql"));
        m_c = m_db->connect();
        generateDay(*m_c, m_primeira, 1);
    }

    QString scalar(const QString& sql) const { return m_db->scalar(sql); }

private Q_SLOTS:
    void init() { freshDay(); }

    // Each data row holds one product and its hand-worked figures from the header, for each area.
    void productFigures_data()
    {
        QTest::addColumn<const Area*>("area");
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("revenue");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("taxes");
        QTest::addColumn<double>("expenses");
        QTest::addColumn<double>("result");
        // Liver's cost of 20.00 is packaging 2.00 + labour 12.00 + overhead 6.00, so its result is
        // 600.00 - 20.00 - 97.50 - 21.00 = 461.50.
        QTest::newRow("liver, product exception") << &kAbate << "1001" << 600.0 << 20.0 << 97.5 << 21.0 << 461.5;
        QTest::newRow("tallow, group exception") << &kAbate << "1002" << 600.0 << 30.0 << 127.5 << 30.0 << 412.5;
        QTest::newRow("picanha, group exception") << &kProducao << "3001" << 6000.0 << 4855.75 << 1275.0 << 135.0
                                                  << -265.75;
        QTest::newRow("alcatra, export exception") << &kProducao << "3002" << 9000.0 << 7349.25 << 0.0 << 210.0
                                                   << 1440.75;
        // Mussarela's result is 1,200.00 - 619.12 - 255.00 - 7.50 = 318.38.
        QTest::newRow("mussarela, group exception") << &kRevenda << "4001" << 1200.0 << 619.12 << 255.0 << 7.5
                                                    << 318.38;
        QTest::newRow("butter, product exception") << &kRevenda << "4002" << 640.0 << 401.4 << 104.0 << 3.0 << 131.6;
    }
    // Each column is checked in turn, and custo_total is checked against revenue minus result. For
    // picanha, 6,000.00 - (-265.75) = 6,265.75, which equals cost 4,855.75 + taxes 1,275.00 +
    // expenses 135.00.
    void productFigures()
    {
        QFETCH(const Area*, area);
        QFETCH(QString, product);
        QFETCH(double, revenue);
        QFETCH(double, cost);
        QFETCH(double, taxes);
        QFETCH(double, expenses);
        QFETCH(double, result);
        QCOMPARE(figure(*m_c, *area, product, QStringLiteral("preco_total")), revenue);
        QCOMPARE(figure(*m_c, *area, product, QLatin1String(area->costColumn)), cost);
        QCOMPARE(figure(*m_c, *area, product, QStringLiteral("custo_impostos")), taxes);
        QCOMPARE(figure(*m_c, *area, product, QStringLiteral("custo_despesas")), expenses);
        QCOMPARE(figure(*m_c, *area, product, QStringLiteral("resultado_total")), result);
        // QCOMPARE compares doubles fuzzily, and both sides are at whole cents, so a difference
        // left over from the subtraction does not fail the check.
        QCOMPARE(figure(*m_c, *area, product, QStringLiteral("custo_total")), revenue - result);
    }

    // The hind quarter (sequence 110) costs 28,752.00 / 1,200 kg = 23.96 per kg, printed with six
    // decimals. The deboning raw material 2001 must carry that same price, with method ABT.
    void quarterCostPricesTheDeboning()
    {
        QCOMPARE(scalar(QStringLiteral("select custo_kg from velko_cst.abate_quartos where sequencial_produto = 110")),
                 QStringLiteral("23.960000"));
        auto r = m_c->query(QStringLiteral(
            "select preco, codigo_metodo_custo_mp from table(velko_cst.pkg_industrializado.ppl_materia_prima(:u,:d,:d))"
            " where codigo_produto = '2001'"),
                            Params().setNumber(QStringLiteral("u"), 1).setDate(QStringLiteral("d"), kDia));
        QCOMPARE(r.value(0, 0).toDouble(), 23.96);
        QCOMPARE(r.value(0, 1).toString(), QStringLiteral("ABT"));
    }

    // Where two parameter sets are valid on a record's day, every area reads its rows once, under
    // the set that starts last (the one the generation takes): here a copy of the day's set
    // without its market rates and exceptions, so no product pays taxes.
    void overlappingParameterSetsTakeTheLatest()
    {
        // Only the base_custo row is copied, so set 11 has no market rates or exceptions of its
        // own.
        m_db->exec(QStringLiteral(
            "create temp table copia as select * from velko_cst.base_custo where id_base_custo = 10;"
            "update copia set id_base_custo = 11, data_inicial = '2024-03-10';"
            "insert into velko_cst.base_custo select * from copia"));
        // One product is checked per area. Under set 10 all three pay taxes in the header, so 0.0
        // in each shows the area read its rows under set 11.
        for (const auto& [area, product] : {std::pair{&kAbate, "1001"}, std::pair{&kProducao, "3001"},
                                            std::pair{&kRevenda, "4001"}})
            QCOMPARE(figure(*m_c, *area, QLatin1String(product), QStringLiteral("custo_impostos")), 0.0);
    }

    // A new price moves revenue, the taxes and commission on it, and the result; never a cost.
    void savedPriceChangesRevenueAndResult_data()
    {
        QTest::addColumn<const Area*>("area");
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("revenue");
        QTest::addColumn<double>("result");
        // liver at 12.00: 720.00; ICMS 50.40, PIS/Cofins 66.60, commission 14.40.
        QTest::newRow("liver") << &kAbate << "1001" << 12.0 << 720.0 << 559.6;
        // alcatra at 31.00: 9,300.00; commission 93.00.
        QTest::newRow("alcatra") << &kProducao << "3002" << 31.0 << 9300.0 << 1737.75;
        // mussarela at 26.00: 1,300.00; ICMS 156.00, PIS/Cofins 120.25.
        QTest::newRow("mussarela") << &kRevenda << "4001" << 26.0 << 1300.0 << 397.13;
    }
    // The cost and the product's price key are read from the rows before the update. Only that one
    // price row changes, and the cost must stay the same afterwards. For liver: 720.00 - 20.00 -
    // 50.40 - 66.60 - 14.40 - 6.00 - 3.00 = 559.60.
    void savedPriceChangesRevenueAndResult()
    {
        QFETCH(const Area*, area);
        QFETCH(QString, product);
        QFETCH(double, price);
        QFETCH(double, revenue);
        QFETCH(double, result);
        const double cost = figure(*m_c, *area, product, QLatin1String(area->costColumn));
        // The key comes back through figure as a rounded double. Rounding to cents leaves an
        // integer id as it was.
        const double key = figure(*m_c, *area, product, QLatin1String(area->priceKey));
        // Table and key names are spliced into the text, while the price and id are bound as
        // parameters.
        m_c->execute(QStringLiteral("update %1 set preco = :preco where %2 = :id").arg(area->priceTable, area->priceKey),
                     Params().setNumber(QStringLiteral("preco"), price).setNumber(QStringLiteral("id"), key));
        QCOMPARE(figure(*m_c, *area, product, QStringLiteral("preco_total")), revenue);
        QCOMPARE(figure(*m_c, *area, product, QStringLiteral("resultado_total")), result);
        QCOMPARE(figure(*m_c, *area, product, QLatin1String(area->costColumn)), cost);
    }

    // Each data row holds the capture flag for a second generation, liver's price expected after
    // it, and the undoable captures expected to remain.
    void captureKeepsOrOverwritesEditedPrices_data()
    {
        QTest::addColumn<int>("capture");
        QTest::addColumn<double>("liverPrice");
        QTest::addColumn<int>("undoable");
        QTest::newRow("capture 0 keeps the edit") << 0 << 12.0 << 0;
        QTest::newRow("capture 1 overwrites it") << 1 << 10.0 << 1;
    }
    // The test edits the saved price of product sequence 101 to 12, then generates again an hour
    // later. With capture 0 the edit survives and no capture is listed. With capture 1 liver
    // returns to 10.00 and that one moment is listed.
    void captureKeepsOrOverwritesEditedPrices()
    {
        QFETCH(int, capture);
        QFETCH(double, liverPrice);
        QFETCH(int, undoable);
        m_db->exec(QStringLiteral("update velko_cst.abate_preco set preco = 12 where sequencial_produto = 101"));
        generateDay(*m_c, m_primeira.addSecs(3600), capture);
        QCOMPARE(figure(*m_c, kAbate, QStringLiteral("1001"), QStringLiteral("preco")), liverPrice);
        QCOMPARE(scalar(undoableCaptures()).toInt(), undoable);
    }

    // The test edits a slaughter price and a production price and captures an hour later. It then
    // restores both areas' average price for that moment: 12 and 65 come back, liver's previous
    // price reads 10, and the restoring user is recorded.
    void restorePutsBackThePricesAndDropsTheCapture()
    {
        m_db->exec(QStringLiteral("update velko_cst.abate_preco set preco = 12 where sequencial_produto = 101;"
                                  "update velko_cst.industrial_preco set preco = 65 where sequencial_produto = 120"));
        const QDateTime captura = m_primeira.addSecs(3600);
        generateDay(*m_c, captura, 1);
        // This confirms the capture overwrote the production edit, without which reading 65 after
        // the restore would prove nothing.
        QCOMPARE(figure(*m_c, kProducao, QStringLiteral("3001"), QStringLiteral("preco")), 60.0);
        // One anonymous block restores both areas, and each gets the same captura moment that the
        // generation used.
        m_c->execute(QStringLiteral("BEGIN\n"
                                    "velko_cst.pkg_abate.RESTAURAR_PRECO_MEDIO(:id_unidade, :data_base, :data_processamento);\n"
                                    "velko_cst.pkg_industrializado.RESTAURAR_PRECO_MEDIO(:id_unidade, :data_base, :data_processamento);\n"
                                    "END;"),
                     Params()
                         .setNumber(QStringLiteral("id_unidade"), 1)
                         .setDate(QStringLiteral("data_base"), kDia)
                         .setDateTime(QStringLiteral("data_processamento"), captura));
        QCOMPARE(figure(*m_c, kAbate, QStringLiteral("1001"), QStringLiteral("preco")), 12.0);
        QCOMPARE(figure(*m_c, kAbate, QStringLiteral("1001"), QStringLiteral("preco_anterior")), 10.0);
        QCOMPARE(figure(*m_c, kProducao, QStringLiteral("3001"), QStringLiteral("preco")), 65.0);
        auto r = m_c->query(QStringLiteral("select usuario_restauracao_preco from table(velko_cst.pkg_abate.ppl_aproveitamento(:u,:d,:d))"
                                           " where codigo_produto = '1001'"),
                            Params().setNumber(QStringLiteral("u"), 1).setDate(QStringLiteral("d"), kDia));
        // The restoring user appears in the slaughter rows as GERENTE.
        QCOMPARE(r.value(0, 0).toString(), QStringLiteral("GERENTE"));
        // Once a capture is restored, it no longer counts as undoable.
        QCOMPARE(scalar(undoableCaptures()).toInt(), 0);
        // A later capture with nothing edited lists a new, undoable moment; the undone one stays gone.
        generateDay(*m_c, captura.addSecs(3600), 1);
        QCOMPARE(scalar(undoableCaptures()).toInt(), 1);
    }

    // The test closes the day for all three areas. A second close, a generation of the closed day
    // and a second reopening must each be refused. After reopening and generating again, the cost
    // log must hold four entries in order.
    void closingAndReopening()
    {
        // The ids of the one slaughter, production and resale record are read from the fixture.
        // The two figures are passed to the close as given.
        Params p;
        p.setDate(QStringLiteral("p_data"), kDia)
            .setNumber(QStringLiteral("p_id_unidade"), 1)
            .setNumber(QStringLiteral("p_id_abate"), scalar(QStringLiteral("select id_abate from velko_cst.abate")).toDouble())
            .setNumber(QStringLiteral("p_id_industrial"),
                       scalar(QStringLiteral("select id_industrial from velko_cst.industrial")).toDouble())
            .setNumber(QStringLiteral("p_id_revenda"), scalar(QStringLiteral("select id_revenda from velko_cst.revenda")).toDouble())
            .setNumber(QStringLiteral("p_aproveitamento_kg"), 0.35)
            .setNumber(QStringLiteral("p_resultado_geral"), 874);
        const QString fechar = QStringLiteral(
            "begin\n  velko_cst.pkg_industrializado.fechar_custo(:p_data, :p_id_unidade, :p_id_abate, :p_id_industrial,"
            " :p_id_revenda, :p_aproveitamento_kg, :p_resultado_geral);\n  COMMIT;\nend;");
        const QString reabrir = QStringLiteral(
            "begin\n  velko_cst.pkg_industrializado.desfazer_fechamento_custo(:p_data, :p_id_unidade, :p_id_abate,"
            " :p_id_industrial, :p_id_revenda);\n  COMMIT;\nend;");
        m_c->execute(fechar, p);
        QCOMPARE(scalar(QStringLiteral("select usuario_fechamento from velko_cst.industrial where data_fechamento is not null")),
                 QStringLiteral("GERENTE"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.revenda where data_fechamento is not null")),
                 QStringLiteral("1"));
        // A closed day is refused both for a second close and for a new generation.
        QVERIFY_THROWS_EXCEPTION(PackageRefusalError, m_c->execute(fechar, p));
        QVERIFY_THROWS_EXCEPTION(PackageRefusalError, generateDay(*m_c, m_primeira.addSecs(60), 0));
        m_c->execute(reabrir, p);
        QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.abate where data_fechamento is not null")),
                 QStringLiteral("0"));
        // After the first reopening nothing is closed any more, so reopening again is refused.
        QVERIFY_THROWS_EXCEPTION(PackageRefusalError, m_c->execute(reabrir, p));
        generateDay(*m_c, m_primeira.addSecs(120), 0);
        // Only the first ten characters of each log entry are compared, in id order. The expected
        // list shows that init's generation logs first and that the refused calls add no entry.
        QCOMPARE(scalar(QStringLiteral("select string_agg(left(historico, 10), ',' order by id_log_custo) from velko_cst.log_custo")),
                 QStringLiteral("Geração do,Fechamento,Reabertura,Geração do"));
    }

    // Every raw-material price is set to 99, and the average update then runs for family 40. Only
    // the CMP row is recomputed, to 12.00, while the ABT and NFE rows keep 99.
    void weightedAverageUpdateTouchesCmpOnly()
    {
        m_db->exec(QStringLiteral("update velko_cst.industrial_preco_mp set preco = 99"));
        m_c->execute(QStringLiteral("BEGIN  \n  velko_cst.pkg_industrializado.atualiza_custo_medio_mp(:p_id_unidade, \n:p_id_familia, \n:p_data);      \nEND; "),
                     Params()
                         .setNumber(QStringLiteral("p_id_unidade"), 1)
                         .setNumber(QStringLiteral("p_id_familia"), 40)
                         .setDate(QStringLiteral("p_data"), kDia));
        QCOMPARE(scalar(QStringLiteral("select string_agg(codigo_metodo_custo_mp || '=' || round(preco, 2), ',' order by codigo_metodo_custo_mp)"
                                       " from velko_cst.industrial_preco_mp")),
                 QStringLiteral("ABT=99.00,CMP=12.00,NFE=99.00"));
    }

    // A refusal reaches the client with the packages' own code and its text, also from the unit's
    // processing database over the link.
    void refusalsCarryTheirCode_data()
    {
        // Each data row is an anonymous block that must be refused, with its exact message. Unit 9
        // has no parameter set on the day and nothing of that day to close.
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("message");
        QTest::newRow("no parameter set on the day")
            << "BEGIN\nvelko_cst.pkg_consumo.gera_consumo(:id_unidade, :data);\nEND;"
            << "Não existe base de custo da unidade 9 válida em 15/03/2024.";
        QTest::newRow("the same over the link")
            << "BEGIN\nvelko_cst.pkg_consumo.gera_consumo@UNIDADE2(:id_unidade, :data);\nEND;"
            << "Não existe base de custo da unidade 9 válida em 15/03/2024.";
        QTest::newRow("nothing to close")
            << "begin\n  velko_cst.pkg_industrializado.fechar_custo(:data, :id_unidade, null, null, null, null, null);\n"
               "  COMMIT;\nend;"
            << "Não há abate, produção ou revenda de 15/03/2024 para fechar.";
    }
    void refusalsCarryTheirCode()
    {
        QFETCH(QString, block);
        QFETCH(QString, message);
        // Any exception other than PackageRefusalError escapes and fails the test, and a call that
        // returns normally reaches QFAIL.
        try {
            m_c->execute(block, Params().setNumber(QStringLiteral("id_unidade"), 9).setDate(QStringLiteral("data"), kDia));
            QFAIL("the package did not refuse");
        } catch (const PackageRefusalError& e) {
            // The SQL state must be the packages' refusal code, and the message must arrive word
            // for word, including over the UNIDADE2 link.
            QCOMPARE(e.sqlState(), QLatin1String(custos::session::kPackageRefusalState));
            QCOMPARE(e.message(), message);
        }
    }

    // Every refusal the package routines raise names the packages' code.
    void everyRefusalNamesTheCode()
    {
        // Lists the functions in the five package schemas whose number of RAISE EXCEPTION differs
        // from their number of ERRCODE = 'VC001'. An empty list means the two counts match in
        // every function.
        QCOMPARE(scalar(QStringLiteral(
                     R"sql(select string_agg(p.oid::regprocedure::text, ', ') from pg_proc p
                             join pg_namespace n on n.oid = p.pronamespace
                            where n.nspname in ('pkg_base_custo', 'pkg_consumo', 'pkg_abate', 'pkg_industrializado', 'pkg_revenda')
                              and regexp_count(p.prosrc, 'RAISE\s+EXCEPTION', 1, 'i')
                                  <> regexp_count(p.prosrc, 'ERRCODE\s*=\s*''VC001''', 1, 'i'))sql")),
                 QString());
    }

    // The same packages in the unit's processing database, called over its link.
    void generationOverTheLink()
    {
        // The fixture is loaded into the unit's database, and the whole generation runs there over
        // UNIDADE2 in one block, consumption first and then the three areas. The counts and the
        // hind quarter cost must equal the main database's: 2, 3, 2 and 23.96.
        m_db->loadFixtureOnUnit(QStringLiteral("custo_dia.sql"));
        m_c->execute(QStringLiteral(
                         "BEGIN\n"
                         "velko_cst.pkg_consumo.gera_consumo@UNIDADE2(:id_unidade, :data_base);\n"
                         "velko_cst.pkg_abate.integra@UNIDADE2(:id_unidade, :data_base, :atualiza_preco, :data_processamento);\n"
                         "velko_cst.pkg_industrializado.integra@UNIDADE2(:id_unidade, :data_base, :atualiza_preco, :data_processamento);\n"
                         "velko_cst.pkg_revenda.integra@UNIDADE2(:id_unidade, :data_base, :atualiza_preco);\n"
                         "END;"),
                     Params()
                         .setNumber(QStringLiteral("id_unidade"), 1)
                         .setDate(QStringLiteral("data_base"), kDia)
                         .setInteger(QStringLiteral("atualiza_preco"), 1)
                         .setDateTime(QStringLiteral("data_processamento"), m_primeira));
        auto r = m_c->query(QStringLiteral(
            "select (select count(*) from velko_cst.abate_produto@UNIDADE2) abate,"
            "       (select count(*) from velko_cst.industrial_produto@UNIDADE2) producao,"
            "       (select count(*) from velko_cst.revenda_produto@UNIDADE2) revenda,"
            "       (select round(custo_kg, 2) from velko_cst.abate_quartos@UNIDADE2 where sequencial_produto = 110) traseiro"
            "  from dual"));
        QCOMPARE(r.value(0, 0).toDouble(), 2.0);
        QCOMPARE(r.value(0, 1).toDouble(), 3.0);
        QCOMPARE(r.value(0, 2).toDouble(), 2.0);
        QCOMPARE(r.value(0, 3).toDouble(), 23.96);
    }

    // Two sessions generating the same day: the second waits for the first and the day ends
    // with one consistent set of results.
    void concurrentGenerationsSerialize()
    {
        // The first session generates inside an open transaction, so the second, running on a
        // thread, must wait on the advisory lock until that transaction commits.
        auto first = m_db->connect();
        DBXConnection::Transaction t(*first);
        generateDay(*first, m_primeira.addSecs(600), 1);

        QString secondError;
        // The thread writes secondError, and the test reads it only after wait(), so the read
        // comes after the write.
        QThread* second = QThread::create([this, &secondError] {
            try {
                auto c = m_db->connect();
                generateDay(*c, m_primeira.addSecs(1200), 1);
            } catch (const std::exception& e) {
                secondError = QString::fromUtf8(e.what());
            }
        });
        second->start();
        // Wait until the second session is blocked on the day's lock.
        while (scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database()"
                                     " and wait_event_type = 'Lock' and wait_event = 'advisory'")) != QLatin1String("1"))
            QThread::yieldCurrentThread();
        // Committing only after the second session is seen waiting ensures the two generations
        // really overlapped.
        t.commit();
        second->wait();
        delete second;
        // The second generation must finish without error. The counts show one set of rows rather
        // than two, and the history holds two distinct moments.
        QCOMPARE(secondError, QString());
        QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.abate_produto")), QStringLiteral("2"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.abate_preco")), QStringLiteral("2"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.industrial_produto")), QStringLiteral("3"));
        QCOMPARE(scalar(QStringLiteral("select count(distinct data_historico) from velko_cst.abate_preco_historico")),
                 QStringLiteral("2"));
    }
};

// The moc include supplies the Q_OBJECT code for TestPackages, which is declared in this .cpp.
QTEST_GUILESS_MAIN(TestPackages)
#include "tst_packages.moc"
