// F_RevendaResultado on the real server, over the fixture day's dairy group (mussarela bought
// with freight, IPI and credits; butter bought plain): the grid's rows, footers and strip equal
// the server's figures; the acquisition components per kilogram add up to the purchase cost;
// the document group footers; every price editable unless the day is closed (an operator
// edits too); a typed price saved with and without automatic recalculation, and a refused one
// kept visible as not saved; restoring prices (one save, one read, filter cleared; No changes
// nothing); the detail of the focused product; the price table export; the main window's
// opener and the refresh of the group summary on close.

#include "catalogue/Areas.h"
#include "ui/DBLabel.h"
#include "data/DataError.h"
#include "ui/grid/DataSourceRows.h"
#include "results/common/PriceOutlier.h"
#include "ui/grid/GridBand.h"
#include "ui/grid/GroupByBox.h"
#include "ui/MessageBox.h"
#include "results/ResultOpeners.h"
#include "tests/results/SlaughterDay.h"
#include "results/common/SummaryStrip.h"
#include "results/TF_RevendaResultado.h"
#include "tests/support/UserInput.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace custos;
using custos::grid::GridColumn;
using custos::grid::GridView;
using custos::results::TF_RevendaResultado;
using custos::test::child;
using custos::test::kDia;
using custos::test::near;
using custos::test::snapshot;
using custos::test::SlaughterDay;
using custos::test::sumOf;
using custos::test::typeIntoCell;
using custos::test::Variation;

namespace {

// The purchase cost per kilogram is built from these, each rounded to four decimals.
const std::pair<const char*, int> kAcquisition[] = {
    {"VALOR_MERCADORIA_KG", 1}, {"VALOR_FRETE_DESPESAS_KG", 1}, {"VALOR_IPI_KG", 1},
    {"VALOR_ICMS_ST_KG", 1},    {"VALOR_ACRESCIMO_KG", 1},      {"CREDITO_ICMS_KG", -1},
    {"CREDITO_ICMS_ST_KG", -1}, {"CREDITO_IPI_KG", -1},         {"CREDITO_PIS_COFINS_KG", -1}};

} // namespace

// Declared before its definition so that ShownCheck can name its member functions.
class TestResaleResult;
using ShownCheck = void (TestResaleResult::*)(TF_RevendaResultado&, const session::Result&);
// Registers the member-pointer type so that QTest::addColumn can hold it in a data row.
Q_DECLARE_METATYPE(ShownCheck)

class TestResaleResult : public QObject
{
    Q_OBJECT

    std::unique_ptr<SlaughterDay> m_day;
    // Incremented by the hook set in initTestCase before each run of the products' query; slots
    // take its value before an action and compare after, to count reads.
    int m_reads = 0; // the products' opens and re-reads

    data::TDataModule_Custo& module() const { return m_day->module(); }
    const data::catalogue::ResultadoRevendaChain& products() const { return module().resale().ResultadoRevenda; }
    data::ClientDataSet& groups() const { return module().resale().ResumoRevenda.dataSet; }
    QString scalar(const QString& sql) const { return m_day->scalar(sql); }
    QString storedPrices() const
    {
        // Every stored price as "id:price", ordered by id and joined with spaces, so a single
        // string comparison detects a change to any row.
        return scalar(QStringLiteral("select string_agg(id_revenda_preco || ':' || preco::text, ' ' order by id_revenda_preco)"
                                     " from velko_cst.revenda_preco"));
    }
    QString storedPrice(const char* codigo) const
    {
        // The stored price of one product, looked up by product code through the product table and
        // read back as text.
        return scalar(QStringLiteral("select p.preco::float8 from velko_cst.revenda_preco p join velko_ven.produto v"
                                     " on v.sequencial_produto = p.sequencial_produto where v.codigo_produto = '%1'")
                          .arg(QLatin1String(codigo)));
    }
    // Sets every stored price back to its original; slots that change prices call it after
    // destroying the window and before reloading the day.
    void resetPrices() const { m_day->db().exec(QStringLiteral("UPDATE velko_cst.revenda_preco SET preco = preco_original")); }

    std::unique_ptr<TF_RevendaResultado> openWindow()
    {
        // The window is built over the current group, so family 7 is located first; qFatal because
        // this function returns a value and cannot use QVERIFY.
        if (!groups().locate(module().resale().ResumoRevenda.CODIGO_FAMILIA(), 7.0))
            qFatal("no resale group");
        return test::shownForTest(std::make_unique<TF_RevendaResultado>(module(), m_day->menu.get()));
    }

    int rowOfProduct(const char* code) const { return test::rowOfProduct(products(), code); }

    // The checks of the shown group, each given the window and the server's rows of the
    // products' statement.
    void checkTitleAndGroup(TF_RevendaResultado& w, const session::Result& rows)
    {
        QCOMPARE(w.windowTitle(), QStringLiteral("Resultados da Revenda"));
        // No message of any kind while opening.
        QVERIFY(m_day->day.messages.empty());
        QCOMPARE(child<ui::DBLabel>(w, "DBTextGrupo")->text(), QStringLiteral("Queijos e manteigas"));
    }

    void checkFooterSums(TF_RevendaResultado& w, const session::Result& rows)
    {
        auto* view = child<GridView>(w, "GridResultado");
        const grid::GridModel& model = view->model();
        // The fixture group has exactly two products: mussarela and butter.
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(model.source()->rowCount(), rows.rowCount());
        // No grouping level when the window opens.
        QCOMPARE(model.tree().levelCount(), 0);
        int sums = 0;
        for (GridColumn* column : model.columns()) {
            if (const grid::GridSummary* summary = model.footerSummary(column)) {
                // A summary without a field of its own sums its column's field.
                const QString field = summary->field.isEmpty() ? column->fieldName() : summary->field;
                QVERIFY2(near(model.footerValue(column).value_or(0), sumOf(rows, field)), qPrintable(field));
                ++sums;
            }
        }
        // Counts the footer summaries so that one lost or added is noticed.
        QCOMPARE(sums, 8); // boxes, weight, revenue and the five "Total" columns
        // The tester checks the model's structure and reports any inconsistency as a QtTest
        // failure; const_cast because it takes a non-const model.
        QAbstractItemModelTester tester(const_cast<grid::GridModel*>(&model),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void checkCells(TF_RevendaResultado& w, const session::Result& rows)
    {
        auto* view = child<GridView>(w, "GridResultado");
        const grid::GridModel& model = view->model();
        // Each shown cell is the server's value of its row.
        for (int r = 0; r < rows.rowCount(); ++r) {
            // The grid sorts rows its own way, so each server row is matched to its grid row by
            // product code, not by position.
            const int row = rowOfProduct(qPrintable(rows.value(r, rows.indexOf(QStringLiteral("CODIGO_PRODUTO"))).toString()));
            for (const char* field : {"PESO", "PRECO", "PRECO_TOTAL", "CUSTO_COMPRA_KG", "CUSTO_TOTAL", "RESULTADO_TOTAL"})
                QVERIFY2(near(model.cellValue(row, view->column(QString::fromLatin1(field))).toDouble(),
                              rows.value(r, rows.indexOf(QString::fromLatin1(field))).toDouble()),
                         field);
        }
    }

    void checkAcquisitionComponents(TF_RevendaResultado& w, const session::Result& rows)
    {
        // The acquisition components per kilogram add up to the purchase cost per kilogram.
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Signed sum of the components: additions count +1, credits −1.
            double built = 0;
            for (const auto& [field, sign] : kAcquisition)
                built += sign * rows.value(r, rows.indexOf(QString::fromLatin1(field))).toDouble();
            const double custoCompraKg = rows.value(r, rows.indexOf(QStringLiteral("CUSTO_COMPRA_KG"))).toDouble();
            // Each of the nine components is rounded to four decimals, at most 0.00005 off, so the
            // sum may differ by up to 0.00045; 0.0005 covers that, and 1e-9 covers floating-point
            // noise.
            QVERIFY2(std::abs(built - custoCompraKg) <= 0.0005 + 1e-9,
                     qPrintable(QStringLiteral("%1 != %2").arg(built).arg(custoCompraKg)));
            // A zero purchase cost would let the sum check pass without proving anything.
            QVERIFY(custoCompraKg > 0);
        }
        // Summed over both products, each component is positive, so each one takes part in the
        // check above; the taxed butter of the calling slot provides the IPI, ICMS ST and credit
        // values.
        for (const auto& [field, sign] : kAcquisition)
            QVERIFY2(sumOf(rows, QString::fromLatin1(field)) > 0, field);
    }

    void checkStrip(TF_RevendaResultado& w, const session::Result& rows)
    {
        // The strip's eight totals and their values per kilogram, in their formats.
        auto* strip = child<results::SummaryStrip>(w, "SummaryStrip");
        // The strip formats with the default locale, so expected texts are built with the same
        // locale and two decimals.
        const QLocale locale;
        const double peso = sumOf(rows, QStringLiteral("PESO"));
        // Sums the named fields over all server rows.
        const auto total = [&](std::initializer_list<const char*> fields) {
            double t = 0;
            for (const char* f : fields)
                t += sumOf(rows, QString::fromLatin1(f));
            return t;
        };
        struct Figure
        {
            const char* total;
            const char* perKg;
            double value;
        };
        // Each strip figure with its server fields; industrial cost combines MOD and CIF, taxes
        // combine ICMS, PIS/COFINS and other taxes.
        const Figure figures[] = {
            {"TOTAL_RECEITA", "TOTAL_RECEITA_KG", total({"PRECO_TOTAL"})},
            {"TOTAL_COMPRA", "TOTAL_COMPRA_KG", total({"CUSTO_COMPRA"})},
            {"TOTAL_INDUSTRIAL", "TOTAL_INDUSTRIAL_KG", total({"VALOR_MOD", "VALOR_CIF"})},
            {"TOTAL_EMBALAGEM", "TOTAL_EMBALAGEM_KG", total({"VALOR_EMBALAGEM"})},
            {"TOTAL_CUSTO", "TOTAL_CUSTO_KG", total({"CUSTO_REVENDA"})},
            {"TOTAL_IMPOSTOS", "TOTAL_IMPOSTOS_KG", total({"VALOR_ICMS", "VALOR_PIS_COFINS", "VALOR_OUTROS_TRIBUTOS"})},
            {"TOTAL_DESPESAS", "TOTAL_DESPESAS_KG", total({"CUSTO_DESPESAS"})},
            {"RESULTADO_GERAL", "RESULTADO_GERAL_KG", total({"RESULTADO_TOTAL"})},
        };
        for (const Figure& f : figures) {
            QCOMPARE(strip->valueLabel(QString::fromLatin1(f.total))->text(), locale.toString(f.value, 'f', 2));
            // The value per kilogram divides the total by the total weight of all rows, not by
            // each product's weight.
            QCOMPARE(strip->valueLabel(QString::fromLatin1(f.perKg))->text(), locale.toString(f.value / peso, 'f', 2));
        }
        // No percentage line is shown in this strip.
        QVERIFY(!strip->isPercentVisible());
        // The strip's description is that of index 1 on the server.
        QCOMPARE(strip->valueLabel(QStringLiteral("DESCRICAO"))->text(),
                 scalar(QStringLiteral("select descricao from velko_fin.indice where codigo_indice = 1")));
        // The second currency's value is hidden in this window.
        QVERIFY(!strip->valueLabel(QStringLiteral("VALOR_MOEDA2"))->isVisibleTo(&w));
        bool costHeading = false;
        // Some label of the strip reads "Custos".
        for (const QLabel* label : strip->findChildren<QLabel*>())
            costHeading |= label->text() == QLatin1String("Custos");
        QVERIFY(costHeading);
    }

    void checkOrderAndMarket(TF_RevendaResultado& w, const session::Result& rows)
    {
        auto* view = child<GridView>(w, "GridResultado");
        const grid::GridModel& model = view->model();
        // Sorted by market, then code; the market shown by its abbreviation.
        QCOMPARE(model.cellText(model.lineSourceRow(0), view->column(QStringLiteral("CODIGO_PRODUTO"))),
                 QStringLiteral("4001"));
        // The market column shows the abbreviation, not the market's id.
        QCOMPARE(model.cellText(rowOfProduct("4002"), view->column(QStringLiteral("ID_MERCADO"))), QStringLiteral("MI"));
    }

    void checkMenu(TF_RevendaResultado& w, const session::Result& rows)
    {
        // The menu: the greyed items, "Excel" among them; the price table item enabled.
        for (const char* name : {"Resumo", "Calculadora", "EnviarEmail", "Excel"})
            QVERIFY2(!child<QAction>(w, name)->isEnabled(), name);
        QVERIFY(!child<QMenu>(w, "Grupos")->menuAction()->isEnabled());
        QVERIFY(child<QAction>(w, "TabelaPrecos")->isEnabled());
        // The window has no automatic recalculation action of its own.
        QVERIFY(!w.findChild<QAction*>(QStringLiteral("RecalcularAutomaticamente")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_day = std::make_unique<SlaughterDay>();
        // Counts each run of the products' query: opening, re-reads and refreshes alike.
        module().setBeforeRun(products().dataSet, [this] { ++m_reads; });
    }

    void init()
    {
        m_day->day.messages.clear();
        // Slots that turn automatic recalculation off do not turn it back on, so each slot starts
        // with it on.
        module().setAutoRefresh(true);
        // The prices typed here are far from the original ones on purpose; the question such a
        // price asks is tried in tst_result_conveniences.
        results::setOutlierShare(1e30);
    }

    // With the butter's purchase carrying the taxes and credits the mussarela's lacks, so that
    // each acquisition component counts somewhere.
    void showFillsTheGridAndStripWithTheServersFigures_data()
    {
        // Each row runs one check against the same opened window; a failing check names its row.
        QTest::addColumn<ShownCheck>("check");
        QTest::newRow("title and group") << &TestResaleResult::checkTitleAndGroup;
        QTest::newRow("footer sums") << &TestResaleResult::checkFooterSums;
        QTest::newRow("cells") << &TestResaleResult::checkCells;
        QTest::newRow("acquisition components") << &TestResaleResult::checkAcquisitionComponents;
        QTest::newRow("strip") << &TestResaleResult::checkStrip;
        QTest::newRow("order and market") << &TestResaleResult::checkOrderAndMarket;
        QTest::newRow("menu") << &TestResaleResult::checkMenu;
    }

    void showFillsTheGridAndStripWithTheServersFigures()
    {
        QFETCH(ShownCheck, check);
        // Makes the butter's purchase carry IPI, ICMS ST, credits and an increase; the Variation
        // is given the SQL that puts the zeros back.
        const Variation taxed(m_day->db(),
                              QStringLiteral("UPDATE velko_cst.revenda_produto SET valor_ipi = 45.3, valor_icms_st = 21.7,"
                                             " credito_icms_st = 4.9, credito_ipi = 7.3, valor_acrescimo = 3.1"
                                             " WHERE sequencial_produto = 131"),
                              QStringLiteral("UPDATE velko_cst.revenda_produto SET valor_ipi = 0, valor_icms_st = 0,"
                                             " credito_icms_st = 0, credito_ipi = 0, valor_acrescimo = 0"
                                             " WHERE sequencial_produto = 131"));
        auto w = openWindow();
        (this->*check)(*w, m_day->serverRows(module().resale().ResultadoRevenda));
    }

    // Two products' figures worked out by hand from the fixture (tests/db/tst_packages.cpp).
    void productFiguresWorkedByHand_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::newRow("mussarela revenue") << "4001" << "PRECO_TOTAL" << 1200.0;
        // Hand-worked from the fixture without the taxed variation; centsOf compares at cent
        // precision.
        QTest::newRow("mussarela result") << "4001" << "RESULTADO_TOTAL" << 318.38;
        QTest::newRow("butter revenue") << "4002" << "PRECO_TOTAL" << 640.0;
        QTest::newRow("butter result") << "4002" << "RESULTADO_TOTAL" << 131.6;
    }

    void productFiguresWorkedByHand()
    {
        QFETCH(QString, product);
        QFETCH(QString, field);
        QFETCH(double, value);
        auto w = openWindow();
        auto* view = child<GridView>(*w, "GridResultado");
        // The value compared is the shown cell of the product's row, in cents.
        QCOMPARE(test::centsOf(*view, rowOfProduct(qPrintable(product)), field), value);
    }

    // Bands and colours: product fixed left, result fixed right and not movable; the
    // acquisition headers white, the other cost headers grey, the revenue headers blue; only
    // the price is editable; "Original" hidden until checked, the revenue band 245 or 283 wide.
    void bandsColoursAndTheOriginalPrice()
    {
        auto w = openWindow();
        auto* view = child<GridView>(*w, "GridResultado");
        QCOMPARE(view->band(QStringLiteral("Produto"))->fixed(), grid::GridBand::Fixed::Left);
        QCOMPARE(view->band(QStringLiteral("Resultado"))->fixed(), grid::GridBand::Fixed::Right);
        // The result band is fixed to the right and cannot be dragged elsewhere.
        QVERIFY(!view->band(QStringLiteral("Resultado"))->isMovable());
        const GridColumn* mercadoria = view->column(QStringLiteral("VALOR_MERCADORIA_KG"));
        const GridColumn* creditoPis = view->column(QStringLiteral("CREDITO_PIS_COFINS_KG"));
        // Both ends of the acquisition band have white headers.
        QCOMPARE(mercadoria->headerStyle().background, QColor(Qt::white));
        QCOMPARE(creditoPis->headerStyle().background, QColor(Qt::white));
        QCOMPARE(view->column(QStringLiteral("CUSTO_COMPRA_KG"))->headerStyle(), grid::SharedStyles::cxStyle6());
        QCOMPARE(view->column(QStringLiteral("PRECO_TOTAL"))->headerStyle(), grid::SharedStyles::cxStyle7());
        QCOMPARE(view->column(QStringLiteral("PRECO"))->contentStyle().background, QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(view->column(QStringLiteral("RESULTADO_TOTAL"))->contentStyle(),
                 grid::GridStyle::colours(QColor(0x74, 0x74, 0x74), Qt::white, true));
        QCOMPARE(view->column(QStringLiteral("CUSTO_IMPOSTOS_KG"))->contentStyle(),
                 grid::GridStyle::colours(QColor(0xC2, 0xC2, 0x85), Qt::white, true));
        // These columns take no focus, so keyboard moves skip them.
        for (const char* field : {"CIFRA", "CUSTO_REVENDA"})
            QVERIFY2(!view->column(QString::fromLatin1(field))->canFocus(), field);
        // Every column but PRECO is read-only.
        for (GridColumn* column : view->model().columns())
            QCOMPARE(column->isReadOnly(), column->fieldName() != QLatin1String("PRECO"));

        GridColumn* original = view->column(QStringLiteral("PRECO_ORIGINAL"));
        QVERIFY(!original->isVisible());
        // 245 wide without "Original"; with it shown the band grows to 283, so that column is 38
        // wide; a second trigger hides it again.
        QCOMPARE(view->band(QStringLiteral("Receita"))->width(), 245);
        child<QAction>(*w, "PrecoMedioOriginal")->trigger();
        QVERIFY(original->isVisible());
        QCOMPARE(view->band(QStringLiteral("Receita"))->width(), 283);
        child<QAction>(*w, "PrecoMedioOriginal")->trigger();
        QVERIFY(!original->isVisible());
        QCOMPARE(view->band(QStringLiteral("Receita"))->width(), 245);
    }

    // Grouped by "Documento" (the butter moved to a document of its own), its header dragged
    // with the mouse onto the group-by box, each document's footer sums its rows, the weight
    // there with two decimals and in the footer with one; the button dragged back onto the
    // headers ungroups and shows the column again.
    void documentGroupFootersSumEachDocument()
    {
        // The butter goes to document 9001 so that each product forms a group of its own; the undo
        // puts back 4521.
        const Variation v(m_day->db(),
                          QStringLiteral("UPDATE velko_cst.revenda_produto SET documento = '9001' WHERE sequencial_produto = 131"),
                          QStringLiteral("UPDATE velko_cst.revenda_produto SET documento = '4521' WHERE sequencial_produto = 131"));
        auto w = openWindow();
        auto* view = child<GridView>(*w, "GridResultado");
        grid::GridModel& model = view->model();
        GridColumn* documento = view->column(QStringLiteral("DOCUMENTO"));
        // The drag uses real mouse events, which need the window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        grid::GroupByBox* box = view->groupByBox();
        // The whole group-by box must be visible, or the drop could miss it.
        QCOMPARE(box->visibleRegion().boundingRect(), box->rect());
        // Dragging the Documento header onto the box groups by that column.
        test::dragWithMouse(view->viewport(), view->columnHeaderRect(documento).center(), box, box->rect().center());
        QVERIFY(m_day->day.messages.empty());
        QCOMPARE(model.tree().levelCount(), 1);
        // The grouped column leaves the grid's columns while grouped.
        QVERIFY(!documento->isVisible());
        // Two nodes on level 0, one for each document.
        QCOMPARE(model.tree().levelBegin(1) - model.tree().levelBegin(0), 2);
        const session::Result rows = m_day->serverRows(module().resale().ResultadoRevenda);
        const int doc = rows.indexOf(QStringLiteral("DOCUMENTO"));
        const QLocale locale;
        // Each group node is named by the Documento text of its first source row, and the server
        // rows with that document are summed for it.
        for (int node = model.tree().levelBegin(0); node < model.tree().levelBegin(1); ++node) {
            const int first = model.tree().sourceRow(model.tree().node(node).begin);
            const QString group = model.cellText(first, documento);
            const auto inGroup = [&](int r) { return rows.value(r, doc).toString() == group; };
            for (const char* field : {"CAIXAS", "PESO", "PRECO_TOTAL", "CUSTO_REVENDA", "CUSTO_IMPOSTOS", "CUSTO_DESPESAS",
                                      "CUSTO_TOTAL", "RESULTADO_TOTAL"}) {
                const GridColumn* column = view->column(QString::fromLatin1(field));
                // Each of these eight columns has a group summary.
                QVERIFY2(model.groupSummary(node, column), field);
                QVERIFY2(near(model.groupFooterValue(node, column).value_or(-1),
                              sumOf(rows, QString::fromLatin1(field), inGroup)),
                         qPrintable(group + QLatin1Char(' ') + QLatin1String(field)));
            }
            // Group footers show the weight with two decimals; the grand footer below shows it
            // with one.
            QCOMPARE(model.groupFooterText(node, view->column(QStringLiteral("PESO"))),
                     locale.toString(sumOf(rows, QStringLiteral("PESO"), inGroup), 'f', 2));
        }
        QCOMPARE(model.footerText(view->column(QStringLiteral("PESO"))),
                 locale.toString(sumOf(rows, QStringLiteral("PESO")), 'f', 1));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QRect peso = view->columnHeaderRect(view->column(QStringLiteral("PESO")));
        // Dropping a quarter width right of the centre of PESO places the ungrouped column right
        // after PESO, as the next check expects.
        test::dragWithMouse(box, box->buttonRect(0).center(), view->viewport(), peso.center() + QPoint(peso.width() / 4, 0));
        QCOMPARE(model.tree().levelCount(), 0);
        QVERIFY(documento->isVisible());
        // The ungrouped Documento starts one pixel right of the end of PESO.
        QCOMPARE(view->columnHeaderRect(documento).left(),
                 view->columnHeaderRect(view->column(QStringLiteral("PESO"))).right() + 1);
        QVERIFY(m_day->day.messages.empty());
    }

    void everyPriceIsEditableUnlessTheDayIsClosed_data()
    {
        QTest::addColumn<bool>("operador");
        QTest::addColumn<bool>("closed");
        QTest::newRow("analyst") << false << false;
        QTest::newRow("operator") << true << false;
        QTest::newRow("closed day") << false << true;
    }

    // No criterion locks a resale price: each row opens for editing, also for an operator,
    // and the column is light yellow; a closed day opens none and shows them locked, and
    // restoring is refused by the read-only dataset.
    void everyPriceIsEditableUnlessTheDayIsClosed()
    {
        QFETCH(bool, operador);
        QFETCH(bool, closed);
        // Sets up the day with the resale area closed or open, and with an operator or analyst
        // user, per the row.
        const test::LockedDay locked(*m_day, "revenda", closed, operador);
        const QString before = storedPrices();
        {
            auto w = openWindow();
            auto* view = child<GridView>(*w, "GridResultado");
            QCOMPARE(test::pricePaintedEditable(view), !closed);
            // Each row's price editor opens, or none does on a closed day.
            for (int row = 0; row < products().dataSet.recordCount(); ++row)
                QCOMPARE(test::userOpensPriceEditor(view, row), !closed);
            if (closed) {
                // On a closed day, restoring prices fails because the dataset is read-only.
                const QString refused = m_day->restorationError(*w);
                QVERIFY2(refused.contains(QLatin1String("somente leitura")), qPrintable(refused));
            }
        }
        // Nothing is written in any case.
        QCOMPARE(storedPrices(), before);
    }

    void typedPriceIsSaved_data() { test::autoRefreshRows(); }

    // Typed and left with Enter: only PRECO of the row is written; with automatic
    // recalculation the row's result and the strip follow the server, without it they stay.
    void typedPriceIsSaved()
    {
        QFETCH(bool, autoRefresh);
        // Rows from autoRefreshRows try the save with and without automatic recalculation.
        module().setAutoRefresh(autoRefresh);
        auto w = openWindow();
        auto* view = child<GridView>(*w, "GridResultado");
        const int row = rowOfProduct("4002");
        // Read from the record current after rowOfProduct for the butter.
        const double resultBefore = products().RESULTADO_TOTAL().asFloat();
        // A digest of every other column of the price table, to prove only PRECO changed.
        const QString othersBefore = scalar(QStringLiteral(
            "select md5(string_agg(p::text, '' order by id_revenda_preco)) from (select id_revenda_preco, preco_original,"
            " sequencial_produto, id_mercado from velko_cst.revenda_preco) p"));
        const QString cheeseBefore = storedPrice("4001");
        const QString resultLabelBefore =
            child<results::SummaryStrip>(*w, "SummaryStrip")->valueLabel(QStringLiteral("RESULTADO_GERAL"))->text();
        // 4.5 above the current price, so revenue and result rise when they are recalculated.
        const double typed = module().resale().ResultadoRevenda.PRECO().asFloat() + 4.5;

        QVERIFY(view->focusSourceRow(row));
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        // The price is typed with two decimals into the focused PRECO cell; Return commits it.
        typeIntoCell(view, QString::number(typed, 'f', 2));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        QVERIFY(m_day->day.messages.empty());

        // The butter's stored price is the typed value.
        QCOMPARE(storedPrice("4002").toDouble(), typed);
        // The mussarela's price is untouched.
        QCOMPARE(storedPrice("4001"), cheeseBefore);
        QCOMPARE(scalar(QStringLiteral(
                     "select md5(string_agg(p::text, '' order by id_revenda_preco)) from (select id_revenda_preco, preco_original,"
                     " sequencial_produto, id_mercado from velko_cst.revenda_preco) p")),
                 othersBefore);
        // Called again after the save; the returned row is not used, and the field read below
        // comes from the dataset's current record.
        rowOfProduct("4002");
        const QString resultLabel =
            child<results::SummaryStrip>(*w, "SummaryStrip")->valueLabel(QStringLiteral("RESULTADO_GERAL"))->text();
        if (autoRefresh) {
            const session::Result rows = m_day->serverRows(module().resale().ResultadoRevenda);
            // With recalculation the row's result follows the server and grows with the higher
            // price; the strip equals the server's sum.
            QVERIFY(products().RESULTADO_TOTAL().asFloat() > resultBefore);
            QCOMPARE(resultLabel, QLocale().toString(sumOf(rows, QStringLiteral("RESULTADO_TOTAL")), 'f', 2));
        } else {
            // Without recalculation both the row's result and the strip keep their earlier values.
            QCOMPARE(products().RESULTADO_TOTAL().asFloat(), resultBefore);
            QCOMPARE(resultLabel, resultLabelBefore);
        }
        // The window goes first, then the prices are reset, and the day is reloaded for the next
        // slot.
        w.reset();
        resetPrices();
        m_day->reload();
    }

    // A price the database refuses is reported with its message and stays in the grid marked
    // as not saved; a price typed on the other row afterwards is saved. Escape on the refused
    // row puts the stored price back; the next Escape closes the window.
    void refusedPriceIsReportedAndKeptVisible()
    {
        // Makes the database refuse large prices through a check named preco_teto; the Variation
        // is given the SQL that removes it.
        const Variation refusing = test::refusingLargePrices(m_day->db(), "revenda_preco");
        // Without recalculation no re-read replaces the refused value in the grid.
        module().setAutoRefresh(false);
        auto w = openWindow();
        auto* view = child<GridView>(*w, "GridResultado");
        const int refused = rowOfProduct("4001");
        const int price = module().resale().ResultadoRevenda.PRECO().index();
        const double storedBefore = products().dataSet.value(refused, price).toDouble();
        QVERIFY(view->focusSourceRow(refused));
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        typeIntoCell(view, QStringLiteral("1000000"));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        // One error message, quoting the database's refusal.
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Error);
        QVERIFY2(m_day->day.messages[0].text.contains(QLatin1String("preco_teto")), qPrintable(m_day->day.messages[0].text));
        // The refused change stays in the dataset's change log, and its value stays in the row
        // marked as pending.
        QCOMPARE(products().dataSet.changeCount(), 1);
        QCOMPARE(products().dataSet.value(refused, price).toDouble(), 1e6);
        QVERIFY(view->source()->isPendingValue(refused, price));

        const int other = rowOfProduct("4002");
        // setRecNo counts from 1, so grid row other is record other + 1.
        products().dataSet.setRecNo(other + 1);
        products().dataSet.edit();
        products().dataSet.setCurrentValue(price, 7.25);
        // The post throws, yet the butter's 7.25 is stored; the mussarela's refused value stays
        // pending and the butter's does not.
        QVERIFY_THROWS_EXCEPTION(data::DataError, products().dataSet.post());
        QCOMPARE(storedPrice("4002"), QStringLiteral("7.25"));
        QVERIFY(!view->source()->isPendingValue(other, price));
        QVERIFY(view->source()->isPendingValue(refused, price));

        // Clicking a read-only description cell focuses the refused row without opening an editor.
        test::clickWithMouse(view->viewport(),
                             view->cellRect(view->model().lineOfSourceRow(refused), view->column(QStringLiteral("DESCRICAO_PRODUTO")))
                                 .center());
        QCOMPARE(view->focusedSourceRow(), refused);
        // The first Escape drops the pending value and puts the stored price back, leaving the
        // window open.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(!view->source()->isPendingValue(refused, price));
        QCOMPARE(products().dataSet.changeCount(), 0);
        QCOMPARE(products().dataSet.value(refused, price).toDouble(), storedBefore);
        QCOMPARE(storedPrice("4001").toDouble(), storedBefore);
        // With nothing pending, the next Escape closes the window.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // A refresh after closing brings no change back.
        w->Atualizar();
        QCOMPARE(products().dataSet.changeCount(), 0);
        w.reset();
        resetPrices();
        m_day->reload();
    }

    void walkingThePriceColumnWritesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("letters typed") << QStringLiteral("abc");
    }

    // Prices with more decimals than the grid shows, each clicked into edit and left with Enter
    // down the column: each editor shows its price in full, and nothing is written or read again.
    void walkingThePriceColumnWritesNothing()
    {
        QFETCH(QString, typed);
        // Four-decimal prices, more than the grid shows; the day is reloaded so the window reads
        // them.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.revenda_preco p SET preco = CASE v.codigo_produto"
                                        " WHEN '4001' THEN 42.8592 ELSE 6.2797 END FROM velko_ven.produto v"
                                        " WHERE v.sequencial_produto = p.sequencial_produto"));
        m_day->reload();
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* view = child<GridView>(*w, "GridResultado");
        const QString before = storedPrices();
        // Reads before the walk; the walk must add none.
        const int reads = m_reads;
        QStringList shown;
        for (int line = 0; line < view->model().lineCount(); ++line) {
            // Each line in the grid's order is clicked into edit; then either nothing or letters
            // are typed and Enter leaves.
            QLineEdit* editor = test::clickIntoCell(view, view->model().lineSourceRow(line), "PRECO");
            QVERIFY(editor);
            shown << editor->text();
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QVERIFY(!view->isEditing());
        }
        shown.sort();
        // Each editor showed its price in full with a comma decimal separator; sorted, so the
        // order of lines does not matter.
        QCOMPARE(shown, (QStringList{QStringLiteral("42,8592"), QStringLiteral("6,2797")}));
        QCOMPARE(storedPrices(), before);
        QCOMPARE(products().dataSet.changeCount(), 0);
        // No write and no re-read after the walk.
        QCOMPARE(m_reads, reads);
        QVERIFY(m_day->day.messages.empty());
        w.reset();
        resetPrices();
        m_day->reload();
    }

    // A negative price is asked about before it is saved: answered No, it stays in the editor
    // and nothing is written; answered Yes, it is saved as typed.
    void negativePriceIsConfirmedFirst()
    {
        module().setAutoRefresh(false);
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* view = child<GridView>(*w, "GridResultado");
        const QString before = storedPrice("4002");
        QLineEdit* editor = test::clickIntoCell(view, rowOfProduct("4002"), "PRECO");
        QVERIFY(editor);
        // Typed with a comma as the decimal separator.
        QTest::keyClicks(editor, QStringLiteral("-5,5"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The question is recorded, and the default answer leaves the editor open with nothing
        // written.
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Confirmation);
        QCOMPARE(m_day->day.messages[0].text, QStringLiteral("O preço digitado, -5,5, é negativo.\rDeseja gravar o preço negativo?"));
        QVERIFY(view->isEditing());
        QCOMPARE(products().dataSet.changeCount(), 0);
        QCOMPARE(storedPrice("4002"), before);
        {
            // Answers Yes only for the second Enter, without recording into the day's messages, so
            // the count stays at one.
            const ui::ScopedMessageHook yes([](ui::MessageType, ui::MessageButtons, const QString&) { return ui::MessageResult::Yes; });
            QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        }
        QVERIFY(!view->isEditing());
        // Saved exactly as typed: −5.5.
        QCOMPARE(storedPrice("4002").toDouble(), -5.5);
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        w.reset();
        resetPrices();
        m_day->reload();
    }

    // A price longer than the column holds is refused with the reason before it is sent: the
    // editor keeps it and nothing is pending; Escape closes the editor, leaving the stored price,
    // and then the window.
    void priceTheColumnCannotHoldIsRefusedBeforeSending()
    {
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* view = child<GridView>(*w, "GridResultado");
        const QString before = storedPrices();
        const int row = rowOfProduct("4001");
        const QString shown = view->model().cellText(row, view->column(QStringLiteral("PRECO")));
        QLineEdit* editor = test::clickIntoCell(view, row, "PRECO");
        QVERIFY(editor);
        // 20 digits, more than the 12 before the comma that PRECO holds.
        QTest::keyClicks(editor, QStringLiteral("12345678901234567890"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Error);
        QCOMPARE(m_day->day.messages[0].text, QStringLiteral("O valor digitado não cabe no campo PRECO, que guarda números"
                                                             " de até 12 dígitos antes da vírgula."));
        QVERIFY(view->isEditing());
        // The editor keeps the text so that it can be corrected.
        QCOMPARE(editor->text(), QStringLiteral("12345678901234567890"));
        // Nothing becomes pending: the value is refused before it is sent.
        QCOMPARE(products().dataSet.changeCount(), 0);
        // The first Escape only closes the editor; the cell shows the stored price as before.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!view->isEditing());
        QVERIFY(w->isVisible());
        QCOMPARE(view->model().cellText(row, view->column(QStringLiteral("PRECO"))), shown);
        // With no editor open, Escape closes the window.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(storedPrices(), before);
    }

    // With a filter showing one product, the restore clears it and restores both, reading the
    // results once, to what posting each row in turn leaves.
    void restoreWithAFilterRestoresEveryProduct()
    {
        // All prices 1.5 above their originals, applied again below after the walk has restored
        // them.
        const QString changed = QStringLiteral("UPDATE velko_cst.revenda_preco SET preco = preco_original + 1.5");
        m_day->db().exec(changed);
        auto w = openWindow();
        auto* view = child<GridView>(*w, "GridResultado");
        data::ClientDataSet& p = products().dataSet;
        const int price = module().resale().ResultadoRevenda.PRECO().index();
        const int original = module().resale().ResultadoRevenda.PRECO_ORIGINAL().index();
        // Restores each row by hand, posting each in turn, to get the reference state the restore
        // must reach; setRecNo counts from 1.
        for (int r = 0; r < p.recordCount(); ++r) {
            p.setRecNo(r + 1);
            p.edit();
            p.setCurrentValue(price, p.currentValue(original));
            p.post();
        }
        const QStringList walked = snapshot(p);
        const QString walkedPrices = storedPrices();

        m_day->db().exec(changed);
        w->Atualizar();
        // The re-read after the change differs from the reference, so the comparison after the
        // restore proves something.
        QVERIFY(snapshot(p) != walked);
        // A filter on code 4002 leaves one line; the restore must still reach the mussarela.
        view->model().setColumnFilter(view->column(QStringLiteral("CODIGO_PRODUTO")), {QStringLiteral("4002")});
        QCOMPARE(view->model().lineCount(), 1);
        const int readsBefore = m_reads;
        // Answers Yes to the restore question.
        const ui::ScopedMessageHook yes([](ui::MessageType, ui::MessageButtons, const QString&) {
            return ui::MessageResult::Yes;
        });
        child<QAction>(*w, "RestaurarPrecoMedioOriginal")->trigger();
        // The restore clears the user filter.
        QVERIFY(!view->model().hasUserFilter());
        QCOMPARE(snapshot(p), walked);
        QCOMPARE(storedPrices(), walkedPrices);
        QCOMPARE(p.changeCount(), 0);
        // Exactly one read for the whole restore, not one per product.
        QCOMPARE(m_reads - readsBefore, 1);
        // The focus goes back to the first line.
        QCOMPARE(view->focusedLine(), 0);
        resetPrices();
    }

    // The restore saves each product on its own: the first refused by the server, the one after
    // it is restored, the refused one stays in the grid with its restored price not saved, the
    // message is shown and nothing is read again.
    void restoreWithAProductRefusedSavesTheOthers()
    {
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.revenda_preco SET preco = preco_original + 1.5"));
        auto w = openWindow();
        data::ClientDataSet& p = products().dataSet;
        const int price = products().PRECO().index();
        QCOMPARE(p.recordCount(), 2);
        // Row 0's price id is refused and row 1's is restored; the pair decides which product each
        // check looks at.
        const QString refusedId = p.value(0, products().ID_REVENDA_PRECO().index()).toString();
        const QString savedId = p.value(1, products().ID_REVENDA_PRECO().index()).toString();
        // NOT VALID keeps PostgreSQL from checking existing rows, so the constraint is added even
        // though the refused row already breaks it; held in a unique_ptr so it is dropped only
        // after the window is gone.
        auto refusing = std::make_unique<Variation>(
            m_day->db(),
            QStringLiteral("ALTER TABLE velko_cst.revenda_preco ADD CONSTRAINT preco_bloqueado CHECK (id_revenda_preco <> %1) NOT VALID")
                .arg(refusedId),
            QStringLiteral("ALTER TABLE velko_cst.revenda_preco DROP CONSTRAINT preco_bloqueado"));
        // Only a reading of the results changes more than the prices.
        const QStringList derivedBefore = test::valuesBut(p, price);
        // The restore reports the server's refusal, naming the constraint.
        const QString error = m_day->restorationError(*w);
        QVERIFY2(error.contains(QLatin1String("preco_bloqueado")), qPrintable(error));
        const QString restored = QStringLiteral("select (preco = preco_original)::text from velko_cst.revenda_preco"
                                                " where id_revenda_preco = %1");
        // The refused product keeps its changed stored price; the other is stored back at its
        // original.
        QCOMPARE(scalar(restored.arg(refusedId)), QStringLiteral("false"));
        QCOMPARE(scalar(restored.arg(savedId)), QStringLiteral("true"));
        QCOMPARE(p.changeCount(), 1);
        QVERIFY(p.isPendingValue(0, price));
        QVERIFY(!p.isPendingValue(1, price));
        // The refused row shows its original price as a pending value.
        QCOMPARE(p.value(0, price), p.value(0, products().PRECO_ORIGINAL().index()));
        QCOMPARE(test::valuesBut(p, price), derivedBefore);
        w.reset();
        refusing.reset();
        resetPrices();
        m_day->reload();
    }

    void answeringNoRestoresNothing()
    {
        // All prices 2 above their originals, so a restore would change every row.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.revenda_preco SET preco = preco_original + 2"));
        const QString before = storedPrices();
        auto w = openWindow();
        const QStringList shown = snapshot(products().dataSet);
        // Records each question; answers No to Yes/No questions and Ok to the rest.
        const ui::ScopedMessageHook no([this](ui::MessageType type, ui::MessageButtons buttons, const QString& text) {
            m_day->day.messages.push_back({type, text});
            return buttons == ui::MessageButtons::YesNo ? ui::MessageResult::No : ui::MessageResult::Ok;
        });
        child<QAction>(*w, "RestaurarPrecoMedioOriginal")->trigger();
        // Only the question was asked; answered No, nothing else followed.
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Confirmation);
        QCOMPARE(m_day->day.messages[0].text, QStringLiteral("Deseja restaurar os preços médios originalmente calculados?"));
        QCOMPARE(storedPrices(), before);
        QCOMPARE(snapshot(products().dataSet), shown);
        QCOMPARE(products().dataSet.changeCount(), 0);
        resetPrices();
    }

    // A double click on a row, and "Detalhes do Resultado...", open the detail of the product on
    // the row the grid shows focused, modally, and destroy it on close.
    void detailsOpenForTheFocusedProduct()
    {
        auto w = openWindow();
        auto* view = child<GridView>(*w, "GridResultado");
        // The timer fires inside the modal loop the action starts: it reads the modal's title and
        // product and closes it. The product is returned only if the widget is gone after closing
        // and its title is "Detalhes do Resultado", otherwise an empty string.
        const auto detailOpenedBy = [this](const std::function<void()>& action) {
            QPointer<QWidget> shown;
            QString caption, product;
            QTimer::singleShot(0, this, [&] {
                shown = QApplication::activeModalWidget();
                if (!shown)
                    return;
                caption = shown->windowTitle();
                product = child<ui::DBLabel>(*shown, "Produto_Total")->text();
                shown->close();
            });
            action();
            // shown.isNull() after close() means the detail was destroyed on close.
            return shown.isNull() && caption == QStringLiteral("Detalhes do Resultado") ? product : QString();
        };
        const int butter = rowOfProduct("4002");
        const int cheese = rowOfProduct("4001");
        const QRect cell = view->cellRect(view->model().lineOfSourceRow(butter), view->column(QStringLiteral("DESCRICAO_PRODUTO")));
        QVERIFY(!cell.isNull());
        QCOMPARE(detailOpenedBy([&] { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center()); }),
                 QStringLiteral("4002"));
        // The double click also focused the butter's row.
        QCOMPARE(view->focusedSourceRow(), butter);
        QVERIFY(view->focusSourceRow(cheese));
        QCOMPARE(detailOpenedBy([&] { child<QAction>(*w, "DetalhesResultado")->trigger(); }), QStringLiteral("4001"));
        // Opening the detail leaves the products' current record on the product shown.
        QCOMPARE(module().resale().ResultadoRevenda.CODIGO_PRODUTO().asString(), QStringLiteral("4001"));
        QVERIFY(m_day->day.messages.empty());
    }

    // "Exportar" > "Tabela de Preços" opens the resale price table export for the group.
    void priceTableExportOpensForTheGroup()
    {
        auto w = openWindow();
        QString shownName, grupo, familia;
        // The timer runs inside the export's modal loop, reads its group and family fields and
        // closes it.
        QTimer::singleShot(0, this, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                return;
            shownName = shown->objectName();
            if (auto* edit = shown->findChild<QLineEdit*>(QStringLiteral("Edit_Grupo")))
                grupo = edit->text();
            if (auto* edit = shown->findChild<QLineEdit*>(QStringLiteral("Edit_Familia")))
                familia = edit->text();
            shown->close();
        });
        child<QAction>(*w, "TabelaPrecos")->trigger();
        QCOMPARE(shownName, QStringLiteral("F_ExportaTabelaRevenda"));
        QCOMPARE(grupo, QStringLiteral("Queijos e manteigas"));
        // The family shown is that of the current group record.
        QCOMPARE(familia, module().resale().ResumoRevenda.FAMILIA().asString());
        QVERIFY(m_day->day.messages.empty());
    }

    // The main window's resale group opens the window modally; a price changed meanwhile
    // reaches the group summary when it closes.
    void mainWindowOpensItAndClosingRefreshesTheSummary()
    {
        QVERIFY(groups().locate(module().resale().ResumoRevenda.CODIGO_FAMILIA(), 7.0));
        const double before = module().resale().ResumoRevenda.TOTAL_RECEITA().asFloat();
        // Only the fourth opener, the resale one, is set; the list is emptied again after the
        // click.
        m_day->menu->setResultWindowOpeners({{}, {}, {}, results::openRevendaResultado});
        QString shownCaption;
        QPointer<QWidget> shown;
        QTimer::singleShot(0, this, [&] {
            shown = QApplication::activeModalWidget();
            if (!shown)
                return;
            shownCaption = shown->windowTitle();
            // A price is changed on the server while the window is still open, before it closes.
            m_day->db().exec(QStringLiteral("UPDATE velko_cst.revenda_preco SET preco = preco_original + 1"));
            shown->close();
        });
        // Opens the resale result for the current group and returns once the modal closes.
        m_day->menu->DBText21Click();
        m_day->menu->setResultWindowOpeners({});
        QCOMPARE(shownCaption, QStringLiteral("Resultados da Revenda"));
        // The window was destroyed on close.
        QVERIFY(shown.isNull());
        QVERIFY(m_day->day.messages.empty());
        // The group is located again before its total revenue is read.
        QVERIFY(groups().locate(module().resale().ResumoRevenda.CODIGO_FAMILIA(), 7.0));
        // The summary's revenue rose, so closing the window re-read the group summary.
        QVERIFY(module().resale().ResumoRevenda.TOTAL_RECEITA().asFloat() > before);
        resetPrices();
        m_day->reload();
    }
};

QTEST_MAIN(TestResaleResult)
#include "tst_resale_result.moc"
