// F_AbateAproveitamentoDetalhe on the real server, for the fixture's liver (1001): the start
// date choosing the revenue records or the historical orders (a later start date, none, no
// parameter row at all), zero weights and shipped quantities counting as 1, the packaging with
// a zero total quantity and an empty sales contract, the parameter column's lines, the price
// panel under another revenue criterion, and the links.

#include "catalogue/Areas.h"
#include "ui/DBLabel.h"
#include "ui/grid/DataSourceRows.h"
#include "results/common/DetailPanel.h"
#include "tests/results/SlaughterDay.h"
#include "results/TF_AbateAproveitamentoDetalhe.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace custos;
using custos::grid::GridView;
using custos::results::TF_AbateAproveitamentoDetalhe;
using custos::test::child;
using custos::test::footerOf;
using custos::test::kDia;
using custos::test::near;
using custos::test::pricePanelGrid;
using custos::test::SlaughterDay;
using custos::test::Variation;

// Opens F_Abate once on the SlaughterDay fixture, then for each slot opens the product detail as
// F_Abate opens it for its current row (openDetail, product 1001 by default). Each slot changes
// the database through a Variation, given a statement and the one that puts it back, held for the
// slot's scope. init clears the messages collected for the day, and cleanup prints any that remain
// as warnings, so an unexpected message shows in the log. Figures are checked against the server
// by running the same conditions as SQL through scalar.
class TestSlaughterDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<SlaughterDay> m_day;
    // Opened once and shared by every slot; openDetail takes its current product, and
    // startDateIsTodayWithoutOne refreshes it.
    std::unique_ptr<results::TF_Abate> m_abate;

    const data::catalogue::AbateProdutoChain& products() const { return m_day->module().slaughter().AbateProduto; }
    QString scalar(const QString& sql) const { return m_day->scalar(sql); }

    // The detail of a product, opened as F_Abate opens it for its current row.
    std::unique_ptr<TF_AbateAproveitamentoDetalhe> openDetail(const char* code = "1001")
    {
        // Every slot except startDateIsTodayWithoutOne opens the detail through here.
        return test::openProductDetail<TF_AbateAproveitamentoDetalhe>(*m_abate, products(), code);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_day = std::make_unique<SlaughterDay>();
        m_abate = m_day->openWindow();
    }

    // Clearing the messages before each slot makes the checks that none arrived count only that
    // slot's messages.
    void init() { m_day->day.messages.clear(); }

    void cleanup()
    {
        // Messages that no check consumed are printed rather than failed, so that they remain
        // visible.
        for (const test::Message& m : m_day->day.messages)
            qWarning("message: %s", qPrintable(m.text));
    }

    // On and after the start date: the revenue records of the generation, with "Valor Bruto".
    void revenueRecordsFromTheStartDate()
    {
        auto d = openDetail();
        QVERIFY(d->usesRevenueRecords());
        const GridView* grid = pricePanelGrid(*d);
        QVERIFY(grid->column(QStringLiteral("VALOR_BRUTO"))->isVisible());
        // The same join and filter that the panel rows use: the slaughter of the fixture day and
        // product sequence 101. The grid's row count and its footers for gross and net value must
        // equal this query's count and sums.
        const QString where = QStringLiteral(" from velko_cst.abate_preco_receita r join velko_cst.abate a on a.id_abate = r.id_abate"
                                             " where a.data = '2024-03-15' and r.sequencial_produto = 101");
        QCOMPARE(grid->source()->rowCount(), scalar(QStringLiteral("select count(*)") + where).toInt());
        // A non-zero count keeps the equality from passing on two empty results.
        QVERIFY(grid->source()->rowCount() > 0);
        QVERIFY(near(footerOf(grid, "VALOR_BRUTO"), scalar(QStringLiteral("select sum(valor_bruto)") + where).toDouble()));
        QVERIFY(near(footerOf(grid, "VALOR_LIQUIDO"), scalar(QStringLiteral("select sum(valor_liquido)") + where).toDouble()));
        QVERIFY(m_day->day.messages.empty());
    }

    // Each row sets up, through startDateVariation, its own way of putting the day before the
    // start date.
    void historicalOrdersBeforeTheStartDate_data() { test::startDateVariationRows(); }

    // Before it: the orders of the price period recomputed, "Valor Bruto" hidden and 0; an order
    // line with zero weight and zero shipped quantity counts as 1.
    void historicalOrdersBeforeTheStartDate()
    {
        const Variation v = test::startDateVariation(m_day->db());
        // Order item 1's weight and shipped quantity are set to 0 for this slot and back to 100
        // and 10 after it; the panel must then show a quantity of 1, not 0.
        const Variation zero(m_day->db(),
                             QStringLiteral("UPDATE velko_ven.item_pedido SET quantidade_peso = 0, quantidade_expedido = 0"
                                            " WHERE sequencial_item_pedido = 1"),
                             QStringLiteral("UPDATE velko_ven.item_pedido SET quantidade_peso = 100, quantidade_expedido = 10"
                                            " WHERE sequencial_item_pedido = 1"));
        auto d = openDetail();
        QVERIFY(m_day->day.messages.empty());
        QVERIFY(!d->usesRevenueRecords());
        const GridView* grid = pricePanelGrid(*d);
        QVERIFY(!grid->column(QStringLiteral("VALOR_BRUTO"))->isVisible());
        // Exactly one order falls in the price period, PV-1, and its hidden gross value reads 0.
        QCOMPARE(grid->source()->rowCount(), 1);
        const grid::RowSource* rows = grid->source();
        QCOMPARE(rows->value(0, rows->fieldIndex(QStringLiteral("NUMERO_PEDIDO"))).toString(), QStringLiteral("PV-1"));
        QCOMPARE(rows->value(0, rows->fieldIndex(QStringLiteral("VALOR_BRUTO"))).toDouble(), 0.0);
        QCOMPARE(rows->value(0, rows->fieldIndex(QStringLiteral("QUANTIDADE"))).toDouble(), 1.0);
    }

    void startDateIsTodayWithoutOne()
    {
        const Variation v(m_day->db(), QStringLiteral("UPDATE velko_cst.parametros SET data_inicio_receita = NULL"),
                          QStringLiteral("UPDATE velko_cst.parametros SET data_inicio_receita = '2024-01-01'"));
        // F_Abate is refreshed after the parameter changes and put on its first product; the
        // detail is then built directly rather than through openDetail.
        m_abate->Atualizar();
        products().dataSet.first();
        TF_AbateAproveitamentoDetalhe d(m_day->module(), kDia);
        QCOMPARE(d.dataInicioReceita(), QDate::currentDate());
    }

    // Labour shows its own parameter; raw material has none ("N/A" under criterion "A", where
    // its values are hidden too).
    void parameterColumnShowsEachLinesParameter_data()
    {
        // Each row is an offal criterion written into base_custo; every row puts back "A".
        QTest::addColumn<QString>("criterio");
        QTest::newRow("A") << "A";
        QTest::newRow("P") << "P";
    }

    void parameterColumnShowsEachLinesParameter()
    {
        QFETCH(QString, criterio);
        const Variation v(m_day->db(), QStringLiteral("UPDATE velko_cst.base_custo SET criterio_miudos = '%1'").arg(criterio),
                          QStringLiteral("UPDATE velko_cst.base_custo SET criterio_miudos = 'A'"));
        auto d = openDetail();
        // credited is true under "A", where the raw-material text is shown and its values are
        // hidden.
        const bool credited = criterio == QLatin1String("A");
        // The labour label shows the product's own parameter under both criteria.
        QCOMPARE(child<ui::DBLabel>(*d, "MOD_Parametro")->text(),
                 products().P_MOD_MIUDOS().displayText());
        QCOMPARE(child<ui::DBLabel>(*d, "Receita_Parametro")->text(),
                 products().P_CRITERIO_RECEITA().displayText());
        // The raw-material line has no parameter widget at all.
        QVERIFY(!d->findChild<QWidget*>(QStringLiteral("MateriaPrima_Parametro")));
        // Under "A" only the text shows; under "P" the total and the kilogram value show instead.
        QCOMPARE(child(*d, "MateriaPrima_Texto")->isVisibleTo(d.get()), credited);
        QCOMPARE(child(*d, "MateriaPrima_Total")->isVisibleTo(d.get()), !credited);
        QCOMPARE(child(*d, "MateriaPrima_Kg")->isVisibleTo(d.get()), !credited);
    }

    void otherRevenueCriterionHidesThePricePanel()
    {
        // Criterion "R" for product 101 hides the price panel and its link, while the consumption
        // panel stays.
        const Variation v(m_day->db(),
                          QStringLiteral("UPDATE velko_cst.produto_mercado SET criterio_receita = 'R' WHERE id_produto = 101"),
                          QStringLiteral("UPDATE velko_cst.produto_mercado SET criterio_receita = NULL WHERE id_produto = 101"));
        auto d = openDetail();
        QVERIFY(!child(*d, "PanelPrecoMedio")->isVisibleTo(d.get()));
        QVERIFY(!child(*d, "Receita_Link")->isVisibleTo(d.get()));
        QVERIFY(child(*d, "PanelConsumo")->isVisibleTo(d.get()));
    }

    // Consumption without a sales order matches a product without a contract; a material whose
    // quantities sum to zero shows its total value as its average cost.
    void packagingOfTheProduct()
    {
        // The production order of product 101's price, so that the inserted consumption rows
        // belong to it.
        const QString op = scalar(QStringLiteral("select id_ordem_producao from velko_cst.abate_preco where sequencial_produto = 101"));
        // Material 502 gets two rows without a sales order, with quantities 2 and -2, which sum to
        // 0, and values 3 and 1, which total 4. Material 501 gets a row on sales order 77 with
        // quantity 5.
        const Variation v(m_day->db(),
                          QStringLiteral("INSERT INTO velko_cst.consumo VALUES (1, '2024-03-15', NULL, %1, NULL, 101, 502, 2, 3),"
                                         " (1, '2024-03-15', NULL, %1, NULL, 101, 502, -2, 1),"
                                         " (1, '2024-03-15', NULL, %1, 77, 101, 501, 5, 1)")
                              .arg(op),
                          QStringLiteral("DELETE FROM velko_cst.consumo WHERE codigo_material = 502 OR id_ordem_venda = 77"));
        QVERIFY(products().dataSet.locate(m_day->module().slaughter().AbateProduto.CODIGO_PRODUTO(), QStringLiteral("1001")));
        // The liver has no contract, so the sales-order-77 row must not appear in its panel.
        QVERIFY(m_day->module().slaughter().AbateProduto.ID_CONTRATO().value().isNull());
        auto d = openDetail();
        const grid::RowSource* rows = child<GridView>(*d, "PanelConsumo_Grid")->source();
        const int material = rows->fieldIndex(QStringLiteral("CODIGO_MATERIAL"));
        int film = -1;
        for (int r = 0; r < rows->rowCount(); ++r) {
            // No line may be the 501 row with quantity 5 from order 77.
            QVERIFY(rows->value(r, material).toInt() != 501 || rows->value(r, rows->fieldIndex(QStringLiteral("QUANTIDADE"))).toDouble() != 5);
            if (rows->value(r, material).toInt() == 502)
                film = r;
        }
        QVERIFY(film >= 0);
        // With a zero total quantity, the average cost is the total value: 3 + 1 = 4.
        QCOMPARE(rows->value(film, rows->fieldIndex(QStringLiteral("VALOR_TOTAL"))).toDouble(), 4.0);
        QCOMPARE(rows->value(film, rows->fieldIndex(QStringLiteral("CUSTO_MEDIO"))).toDouble(), 4.0);
    }

    void linksScrollToThePanelsAndBack()
    {
        auto d = openDetail();
        // The small height makes the content overflow, so the scroll bar has a range to move in.
        d->resize(820, 400);
        QApplication::processEvents();
        QScrollBar* bar = child<QScrollArea>(*d, "ScrollBox1")->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        Q_EMIT child<QLabel>(*d, "Receita_Link")->linkActivated(QStringLiteral("#"));
        // The link scrolls to the panel's top, or to the bar's maximum when the panel lies too
        // close to the end to reach the top.
        QCOMPARE(bar->value(), qMin(bar->maximum(), child(*d, "PanelPrecoMedio")->y()));
        QVERIFY(bar->value() > 0);
        // Each panel's top link scrolls back to 0.
        Q_EMIT child<QLabel>(*d, "PanelPrecoMedio_Topo")->linkActivated(QStringLiteral("#"));
        QCOMPARE(bar->value(), 0);
        Q_EMIT child<QLabel>(*d, "Embalagem_Link")->linkActivated(QStringLiteral("#"));
        QCOMPARE(bar->value(), qMin(bar->maximum(), child(*d, "PanelConsumo")->y()));
        Q_EMIT child<QLabel>(*d, "PanelConsumo_Topo")->linkActivated(QStringLiteral("#"));
        QCOMPARE(bar->value(), 0);
    }
};

QTEST_MAIN(TestSlaughterDetail)
#include "tst_slaughter_detail.moc"
