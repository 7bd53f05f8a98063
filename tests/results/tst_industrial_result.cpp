// F_IndustrializadoResultado on the real server, over the fixture day's families: sausages
// (one process, raw material at weighted average cost and at invoice price) and deboning
// (varied to have no process rows, on a line of process type "T"). Footers equal the server's figures
// for the process shown; the process tabs and the projected result's visibility; the raw
// material's price lock and its saving; "Obter CMP" with and without weighted-average raw
// material; the products' price lock by criterion and a typed product price saved with and
// without automatic recalculation; the closed day and the operator; the condemnation tab; the
// details message; "Atualizar"; the main window's opener.

#include "ui/DBLabel.h"
#include "catalogue/Areas.h"
#include "ui/MessageBox.h"
#include "results/ResultOpeners.h"
#include "tests/results/SlaughterDay.h"
#include "results/common/SummaryStrip.h"
#include "results/TF_IndustrializadoResultado.h"

#include <QAbstractItemModelTester>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace custos;
using custos::grid::GridView;
using custos::results::TF_IndustrializadoResultado;
using custos::test::child;
using custos::test::kCortes;
using custos::test::kDia;
using custos::test::kLinguicas;
using custos::test::modalWindowShownBy;
using custos::test::near;
using custos::test::SlaughterDay;
using custos::test::sumOf;
using custos::test::typeIntoCell;
using custos::test::Variation;

namespace {


} // namespace

// One SlaughterDay serves every test and is built once; each test opens its own window through
// openFamily. A Variation is given a statement and its inverse (an UPDATE and the UPDATE back, an
// INSERT and its DELETE, an ADD CONSTRAINT and its DROP). Tests that change prices directly with
// exec end with an UPDATE back to preco_original, so the next test starts from the prices the
// generation computed.
class TestIndustrialResult : public QObject
{
    Q_OBJECT

    std::unique_ptr<SlaughterDay> m_day;

    // The data module the SlaughterDay holds; every dataset the windows show is reached through
    // its production() area.
    data::TDataModule_Custo& module() const { return m_day->module(); }
    // Runs a query on the server and returns its single value as text, which is why several checks
    // compare strings such as "0" or "9".
    QString scalar(const QString& sql) const { return m_day->scalar(sql); }

    // Each footer sum of the view equals the sum over the rows the server returns for the
    // view's dataset with the parameters the window set.
    void checkFooters(const GridView& view, const data::catalogue::Chain& dataSet)
    {
        // Each footer of the view is compared with the sum of its column over the rows the server
        // returns for the dataset, so a footer that is off or left over from an earlier read fails
        // here.
        test::checkSums(view, m_day->serverRows(dataSet), test::SumsChecked::Footer);
        // The tester runs its consistency checks on the grid's model when it is constructed and
        // reports any failure through QtTest; const_cast is needed because it takes a non-const
        // model. It is destroyed as this method returns.
        QAbstractItemModelTester tester(const_cast<grid::GridModel*>(&view.model()),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // Every row of industrial_preco as "id:price", joined by spaces in id order. Two snapshots are
    // equal only if no stored price changed, which is how a refused restore is shown to have
    // written nothing.
    QString storedPrices() const
    {
        return scalar(QStringLiteral("select string_agg(id_industrial_preco || ':' || preco::text, ' '"
                                     " order by id_industrial_preco) from velko_cst.industrial_preco"));
    }

    QString storedProductPrice(const char* codigo) const
    {
        return scalar(QStringLiteral("select distinct p.preco::float8 from velko_cst.industrial_preco p"
                                     " join velko_cst.industrial_produto i on i.id_industrial_preco = p.id_industrial_preco"
                                     " join velko_ven.produto v on v.sequencial_produto = i.sequencial_produto"
                                     " where v.codigo_produto = '%1'")
                          .arg(QLatin1String(codigo)));
    }

    // Besides returning the row, this leaves Resultado_DT on that product: later reads of its
    // current fields, such as CRITERIO_RECEITA or PRECO_TOTAL, rely on it, and
    // typedProductPriceIsSaved calls it only to reposition.
    int rowOfProduct(const char* codigo) const { return test::rowOfProduct(module().production().Resultado_DT, codigo); }

    // The raw material's stored price by product code; as float8 text a typed 9 reads back as "9".
    QString storedMpPrice(const char* codigo) const
    {
        return scalar(QStringLiteral("select mp.preco::float8 from velko_cst.industrial_preco_mp mp join velko_ven.produto p"
                                     " on p.sequencial_produto = mp.id_produto where p.codigo_produto = '%1'")
                          .arg(QLatin1String(codigo)));
    }

private Q_SLOTS:
    // Only the database session and the fixture day are shared; no window is kept between tests.
    void initTestCase() { m_day = std::make_unique<SlaughterDay>(); }

    void init()
    {
        // Each test then counts only the messages it caused, as in the checks for exactly one or
        // two messages.
        m_day->day.messages.clear();
        // typedProductPriceIsSaved can switch automatic recalculation off through the window's
        // action, so it is switched back on before every test.
        module().setAutoRefresh(true);
    }

    // The deboning's products' figures worked out by hand from the fixture
    // (tests/db/tst_packages.cpp).
    void productFiguresWorkedByHand_data()
    {
        // Each row names a product code, a column of the projected result and the expected amount,
        // checked to the cent.
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        // Picanha (3001) earns 6000.00 and ends at a loss of 265.75; alcatra (3002) earns 9000.00
        // and ends at 1440.75.
        QTest::newRow("picanha revenue") << "3001" << "PRECO_TOTAL" << 6000.0;
        QTest::newRow("picanha result") << "3001" << "RESULTADO_TOTAL" << -265.75;
        QTest::newRow("alcatra revenue") << "3002" << "PRECO_TOTAL" << 9000.0;
        QTest::newRow("alcatra result") << "3002" << "RESULTADO_TOTAL" << 1440.75;
    }

    void productFiguresWorkedByHand()
    {
        QFETCH(QString, product);
        QFETCH(QString, field);
        QFETCH(double, value);
        auto w = m_day->openFamily(kCortes);
        auto* view = child<GridView>(*w, "GridResultadoProjetado");
        // rowOfProduct positions the product, and centsOf reads that row's cell of the given
        // column in the projected result grid.
        QCOMPARE(test::centsOf(*view, rowOfProduct(qPrintable(product)), field), value);
    }

    // The sausages' one process: a tab of its own, every grid filled for it with the server's
    // figures, the strip's raw-material total from the raw-material grid.
    void showFillsEveryGridForTheFirstProcess()
    {
        // The sausages have a single process, 400, so one tab is expected and every grid is read
        // for it.
        auto w = m_day->openFamily(kLinguicas);
        QCOMPARE(w->windowTitle(), QStringLiteral("Resultado da Produção"));
        QVERIFY(m_day->day.messages.empty());
        auto* tabs = child<QTabBar>(*w, "TabControlProcessos");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Embutimento"));
        QCOMPARE(w->processTabIds(), QList<double>{400});
        // The family's name reads from the left of its band, clear of the edge.
        auto* familia = child<ui::DBLabel>(*w, "DBTextFamilia");
        QCOMPARE(familia->text(), QStringLiteral("Linguiças"));
        // The label is grabbed as an image to measure where its first drawn pixel lies, with the
        // top-left pixel taken as the background.
        const QImage band = familia->grab().toImage();
        const QRgb background = band.pixel(0, 0);
        // inkLeft starts past the right edge; each row scans only up to the smallest column found
        // so far, so inkLeft ends at the leftmost differing pixel of the whole image. Ink starting
        // at x = 5 on some row leaves later rows scanning x < 5 only.
        int inkLeft = band.width();
        for (int y = 0; y < band.height(); ++y)
            for (int x = 0; x < inkLeft; ++x)
                if (band.pixel(x, y) != background)
                    inkLeft = x;
        // A left margin of 2 to 10 pixels passes; a label with no ink keeps inkLeft at its width
        // and fails unless the label is very narrow.
        QVERIFY2(inkLeft >= 2 && inkLeft <= 10, qPrintable(QString::number(inkLeft)));
        auto* pages = child<QTabWidget>(*w, "PageControl1");
        // The window opens on the raw-material page.
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet_MateriaPrima"));

        // Every grid's footers are checked against the server for the process shown.
        checkFooters(*child<GridView>(*w, "GridMateriaPrima"), module().production().MateriaPrima_DT);
        checkFooters(*child<GridView>(*w, "GridInsumos"), module().production().Insumos);
        checkFooters(*child<GridView>(*w, "GridCustoProdutos"), module().production().Resultado_DT);
        checkFooters(*child<GridView>(*w, "GridResultadoProjetado"), module().production().Resultado_DT);
        checkFooters(*child<GridView>(*w, "GridProducaoElaboracao"), module().production().ProducaoElaboracao);
        // The sausages use two raw materials: 5001, at weighted average cost, and 5002, bought;
        // the tests below rely on both.
        QCOMPARE(module().production().MateriaPrima_DT.dataSet.recordCount(), 2);

        auto* strip = child<results::SummaryStrip>(*w, "SummaryStrip");
        const QLocale locale;
        // The strip shows its totals with two decimals in the current locale, taken from the same
        // server rows as the grids.
        QCOMPARE(strip->valueLabel(QStringLiteral("TOTAL_MP"))->text(),
                 locale.toString(sumOf(m_day->serverRows(module().production().MateriaPrima_DT), QStringLiteral("VALOR_TOTAL")), 'f', 2));
        QCOMPARE(strip->valueLabel(QStringLiteral("TOTAL_RECEITA"))->text(),
                 locale.toString(sumOf(m_day->serverRows(module().production().Resultado_DT), QStringLiteral("PRECO_TOTAL")), 'f', 2));

        // Grouped by line, order and process; the sausage line is not of type "T".
        const grid::GridModel& produtos = child<GridView>(*w, "GridCustoProdutos")->model();
        // Three grouping levels: line, order and process.
        QCOMPARE(produtos.grouping().size(), 3);
        QCOMPARE(produtos.levelColumn(2)->fieldName(), QStringLiteral("PROCESSO"));
        // The process level stays hidden in the product costs but is shown in the projected
        // result.
        QVERIFY(!produtos.levelColumn(2)->isVisible());
        QVERIFY(child<GridView>(*w, "GridResultadoProjetado")->model().levelColumn(2)->isVisible());
        // The raw-material grid's first grouping level sorts descending.
        QCOMPARE(child<GridView>(*w, "GridMateriaPrima")->model().grouping().first().order, Qt::DescendingOrder);
    }

    // Twelve processes: tabs for the first ten in process sequence; selecting a tab reads
    // every grid for its process.
    void moreThanTenProcessesShowTheFirstTenAndATabSelectsItsProcess()
    {
        // Adds eleven processes, 401 to 411, whose sequence is 413 - g: 401 gets 12 and 411 gets
        // 2. With process 400 that makes twelve.
        const Variation processes(
            m_day->db(),
            QStringLiteral("INSERT INTO velko_pcp.processo SELECT g, 110, 'Etapa ' || g, 413 - g, 1"
                           " FROM generate_series(401, 411) g"),
            QStringLiteral("DELETE FROM velko_pcp.processo WHERE id_processo BETWEEN 401 AND 411"));
        // Copies every product row of process 400 into each new process, adding g - 400 to the
        // weight, so process 411's copies weigh 11 more than the originals.
        const Variation products(
            m_day->db(),
            QStringLiteral("INSERT INTO velko_cst.industrial_produto (id_industrial, id_ordem_producao, id_linha_producao,"
                           " id_familia, id_processo, sequencial_produto, id_mercado, id_contrato, id_industrial_preco,"
                           " caixas, pecas, peso, peso_mp, rendimento, rendimento_padrao, valor_materia_prima, valor_insumo,"
                           " valor_mod, valor_cif, valor_embalagem, valor_elaboracao, gerar_resultado_custo)"
                           " SELECT id_industrial, id_ordem_producao, id_linha_producao, id_familia, g, sequencial_produto,"
                           " id_mercado, id_contrato, id_industrial_preco, caixas, pecas, peso + g - 400, peso_mp, rendimento,"
                           " rendimento_padrao, valor_materia_prima, valor_insumo, valor_mod, valor_cif, valor_embalagem,"
                           " valor_elaboracao, gerar_resultado_custo"
                           " FROM velko_cst.industrial_produto, generate_series(401, 411) g WHERE id_processo = 400"),
            QStringLiteral("DELETE FROM velko_cst.industrial_produto WHERE id_processo BETWEEN 401 AND 411"));
        auto w = m_day->openFamily(kLinguicas);
        // Tabs follow process sequence: 400 first, then 411 (sequence 2) down to 403 (sequence
        // 10). 402 and 401, at sequences 11 and 12, fall past the tenth tab.
        QCOMPARE(w->processTabIds(), (QList<double>{400, 411, 410, 409, 408, 407, 406, 405, 404, 403}));
        auto* tabs = child<QTabBar>(*w, "TabControlProcessos");
        QCOMPARE(tabs->tabText(1), QStringLiteral("Etapa 411"));
        // The first tab, process 400, is selected when the window opens.
        QCOMPARE(tabs->currentIndex(), 0);

        // Selecting tab 1 moves the process dataset to 411 and reads every grid for it.
        tabs->setCurrentIndex(1);
        QVERIFY(m_day->day.messages.empty());
        QCOMPARE(module().production().ProcessosProducaoFamilia.ID_PROCESSO().asFloat(),
                 411.0);
        const session::Result rows = m_day->serverRows(module().production().Resultado_DT);
        QVERIFY(rows.rowCount() > 0);
        // The process column joins the sequence and the name: 413 - 411 = 2, hence "2 - Etapa
        // 411".
        QCOMPARE(module().production().Resultado_DT.PROCESSO().asString(), QStringLiteral("2 - Etapa 411"));
        checkFooters(*child<GridView>(*w, "GridCustoProdutos"), module().production().Resultado_DT);
        // The extra 11 comes from peso + g - 400 with g = 411 in the insert above.
        QVERIFY(near(sumOf(rows, QStringLiteral("PESO")), 95 + 11));
    }

    // A family whose production has no process: no tabs, every process read (0), the
    // projected result shown; on a line of type "T" the products are grouped by product
    // group under their process.
    void familyWithoutProcessesReadsAllAndGroupsByProductGroupOnTypeT()
    {
        // Clears the process of every product row of family 30, so the family's production has no
        // process.
        const Variation noProcess(m_day->db(),
                                  QStringLiteral("UPDATE velko_cst.industrial_produto SET id_processo = NULL"
                                                 " WHERE id_familia = 30"),
                                  QStringLiteral("UPDATE velko_cst.industrial_produto SET id_processo = 300"
                                                 " WHERE id_familia = 30"));
        const Variation typeT(m_day->db(),
                              QStringLiteral("UPDATE velko_pcp.linha_producao SET tipo_processo = 'T'"
                                             " WHERE id_linha_producao = 100"),
                              QStringLiteral("UPDATE velko_pcp.linha_producao SET tipo_processo = 'D'"
                                             " WHERE id_linha_producao = 100"));
        auto w = m_day->openFamily(kCortes);
        QCOMPARE(child<QTabBar>(*w, "TabControlProcessos")->count(), 0);
        QVERIFY(child<QTabBar>(*w, "TabControlProcessos")->isHidden());
        // Reading every process shows as ID_PROCESSO 0 in the products query's parameters rather
        // than as a tab.
        QCOMPARE(module().production().Resultado_DT.dataSet.provider()->query()->params().find(QStringLiteral("ID_PROCESSO"))->value.toDouble(),
                 0.0);
        QVERIFY(module().production().Resultado_DT.dataSet.recordCount() > 0);
        checkFooters(*child<GridView>(*w, "GridCustoProdutos"), module().production().Resultado_DT);
        auto* pages = child<QTabWidget>(*w, "PageControl1");
        QVERIFY(pages->isTabVisible(pages->indexOf(child(*w, "TabSheet_ResultadoProjetado"))));
        // Both product views gain a fourth level, with the product group at level 2.
        for (const char* name : {"GridCustoProdutos", "GridResultadoProjetado"}) {
            const grid::GridModel& model = child<GridView>(*w, name)->model();
            QCOMPARE(model.grouping().size(), 4);
            QCOMPARE(model.levelColumn(2)->fieldName(), QStringLiteral("DESCRICAO_GRUPO"));
        }

        // The sausage line is not of type "T": the level goes again.
        auto other = m_day->openFamily(kLinguicas);
        // The sausages are opened while the "T" variation is still in force; their line is a
        // different one, so the three levels stay.
        QCOMPARE(child<GridView>(*other, "GridCustoProdutos")->model().grouping().size(), 3);
    }

    // A process that does not generate the cost result hides the projected result and the
    // strip's tax, expense and result cells.
    void processWithoutCostResultHidesTheProjectedResult()
    {
        // Process 400 is set not to generate the cost result; the sausages are then opened on it.
        const Variation v(m_day->db(),
                          QStringLiteral("UPDATE velko_pcp.processo SET gerar_resultado_custo = 0 WHERE id_processo = 400"),
                          QStringLiteral("UPDATE velko_pcp.processo SET gerar_resultado_custo = 1 WHERE id_processo = 400"));
        auto w = m_day->openFamily(kLinguicas);
        auto* pages = child<QTabWidget>(*w, "PageControl1");
        QVERIFY(!pages->isTabVisible(pages->indexOf(child(*w, "TabSheet_ResultadoProjetado"))));
        auto* strip = child<results::SummaryStrip>(*w, "SummaryStrip");
        // These three strip cells are blank while revenue keeps its figure and the percentage is
        // hidden.
        for (const char* total : {"TOTAL_IMPOSTOS", "TOTAL_DESPESAS", "RESULTADO_GERAL"})
            QVERIFY(strip->isColumnBlank(QString::fromLatin1(total)));
        QVERIFY(!strip->isColumnBlank(QStringLiteral("TOTAL_RECEITA")));
        QVERIFY(!strip->isPercentVisible());
    }

    // Raw material at weighted average cost cannot be repriced; bought raw material can, and
    // the typed price is saved as the cell changes, the results following.
    void rawMaterialPriceLockAndSaving()
    {
        // The raw-material grid is checked first for the weighted-average material, then for the
        // bought one.
        auto w = m_day->openFamily(kLinguicas);
        auto* view = child<GridView>(*w, "GridMateriaPrima");
        data::ClientDataSet& mp = module().production().MateriaPrima_DT.dataSet;
        QVERIFY(mp.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("5001")));
        QCOMPARE(module().production().MateriaPrima_DT.CODIGO_METODO_CUSTO_MP().asString(), QStringLiteral("CMP"));
        // recNo is 1-based while focusSourceRow takes the 0-based source row, hence the - 1.
        QVERIFY(view->focusSourceRow(mp.recNo() - 1));
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        // 5001 is priced by the "CMP" method, so its price cell is read-only.
        QVERIFY(view->column(QStringLiteral("PRECO"))->isReadOnly());

        QVERIFY(mp.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("5002")));
        // The server's raw-material value of the products before the new price, so a change can be
        // seen after saving.
        const double resultBefore = sumOf(m_day->serverRows(module().production().Resultado_DT), QStringLiteral("VALOR_MATERIA_PRIMA"));
        QVERIFY(view->focusSourceRow(mp.recNo() - 1));
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        QVERIFY(!view->column(QStringLiteral("PRECO"))->isReadOnly());
        // Typing 9 and pressing Return commits the edit; the save happens on that commit.
        typeIntoCell(view, QStringLiteral("9"));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        QVERIFY(m_day->day.messages.empty());
        QCOMPARE(storedMpPrice("5002"), QStringLiteral("9"));
        // No change is left pending in the dataset: the value went to the server.
        QCOMPARE(mp.changeCount(), 0);
        const double resultAfter = sumOf(m_day->serverRows(module().production().Resultado_DT), QStringLiteral("VALOR_MATERIA_PRIMA"));
        QVERIFY(!near(resultAfter, resultBefore));
        // The product costs footer of VALOR_MATERIA_PRIMA_KG is compared with the server's new
        // VALOR_MATERIA_PRIMA sum, showing the window read the results again; value_or(0) covers a
        // footer with no value.
        QVERIFY(near(child<GridView>(*w, "GridCustoProdutos")
                         ->model()
                         .footerValue(child<GridView>(*w, "GridCustoProdutos")->column(QStringLiteral("VALOR_MATERIA_PRIMA_KG")))
                         .value_or(0),
                     resultAfter));
        // Puts every raw-material price back for the tests that follow.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco_mp SET preco = preco_original"));
    }

    // A raw-material price the database refuses is reported with its message and stays in the
    // grid marked as not saved.
    void refusedRawMaterialPriceIsReportedAndKeptVisible()
    {
        // A Variation that has the database refuse large raw-material prices, with preco_teto
        // named in its message.
        const Variation refusing = test::refusingLargePrices(m_day->db(), "industrial_preco_mp");
        auto w = m_day->openFamily(kLinguicas);
        auto* view = child<GridView>(*w, "GridMateriaPrima");
        data::ClientDataSet& mp = module().production().MateriaPrima_DT.dataSet;
        QVERIFY(mp.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("5002")));
        // The 0-based source row of 5002 and the index of its price field, used to ask whether the
        // value is pending.
        const int row = mp.recNo() - 1;
        const int price = module().production().MateriaPrima_DT.PRECO().index();
        const QString stored = storedMpPrice("5002");
        QVERIFY(view->focusSourceRow(row));
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        // One million is over the ceiling, so the save fails.
        typeIntoCell(view, QStringLiteral("1000000"));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        // Exactly one error message, carrying the server's constraint name.
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Error);
        QVERIFY2(m_day->day.messages[0].text.contains(QLatin1String("preco_teto")), qPrintable(m_day->day.messages[0].text));
        // The refused value stays in the grid as a pending value while the stored price is
        // unchanged.
        QVERIFY(view->source()->isPendingValue(row, price));
        QCOMPARE(storedMpPrice("5002"), stored);
    }

    // Without weighted-average raw material "Obter CMP" says so and changes nothing; with it,
    // the package rewrites the family's prices and the window shows them.
    void obterCmp()
    {
        {
            // The deboning family has no weighted-average raw material, so "Obter CMP" is refused.
            auto w = m_day->openFamily(kCortes);
            // A snapshot of every raw-material price, compared after the call to show nothing was
            // written.
            const QString before = scalar(QStringLiteral("select string_agg(preco::text, ',' order by id_industrial_preco_mp)"
                                                         " from velko_cst.industrial_preco_mp"));
            w->ObterCMP();
            QCOMPARE(m_day->day.messages.size(), std::size_t(1));
            QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Error);
            QCOMPARE(m_day->day.messages[0].text,
                     QStringLiteral("Atenção! Não há nenhuma Matéria Prima para está Familia, onde o Método Custo da "
                                    "Procedencia seja Custo Médio Ponderado!"));
            QCOMPARE(scalar(QStringLiteral("select string_agg(preco::text, ',' order by id_industrial_preco_mp)"
                                           " from velko_cst.industrial_preco_mp")),
                     before);
        }
        // The error above is cleared so the check after the second call counts only that call's
        // messages.
        m_day->day.messages.clear();
        // Weighted-average prices are set to 1 first, so any value other than 1 afterwards shows
        // the package rewrote them.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco_mp SET preco = 1 WHERE codigo_metodo_custo_mp = 'CMP'"));
        auto w = m_day->openFamily(kLinguicas);
        w->ObterCMP();
        QVERIFY(m_day->day.messages.empty());
        const QString stored = storedMpPrice("5001");
        QVERIFY(stored.toDouble() != 1);
        data::ClientDataSet& mp = module().production().MateriaPrima_DT.dataSet;
        QVERIFY(mp.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("5001")));
        // The window's dataset shows the price the package stored.
        QVERIFY(near(module().production().MateriaPrima_DT.PRECO().asFloat(), stored.toDouble()));
    }

    // Restoring saves every product price at once and reads the results once, leaving the
    // prices the generation computed; the user's filter is cleared first.
    void restoreSavesEveryPriceOnce()
    {
        // Every product price is moved 1.5 away from its original so the restore has something to
        // undo.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco SET preco = preco_original + 1.5"));
        auto w = m_day->openFamily(kLinguicas);
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        // A filter that hides every row; the restore must clear it first.
        view->model().setColumnFilter(view->column(QStringLiteral("CODIGO_PRODUTO")), {QStringLiteral("none")});
        // Answers Yes to the restore's confirmation while this hook lives.
        const ui::ScopedMessageHook yes([](ui::MessageType, ui::MessageButtons, const QString&) {
            return ui::MessageResult::Yes;
        });
        child<QAction>(*w, "RestaurarPrecoMedioOriginal")->trigger();
        QVERIFY(!view->model().hasUserFilter());
        // Nothing left pending: every restored price was saved.
        QCOMPARE(module().production().Resultado_DT.dataSet.changeCount(), 0);
        // No product price of family 40 still differs from its original.
        QCOMPARE(scalar(QStringLiteral("select count(*) from velko_cst.industrial_preco p join velko_cst.industrial_produto i"
                                       " on i.id_industrial_preco = p.id_industrial_preco"
                                       " where i.id_familia = 40 and p.preco is distinct from p.preco_original")),
                 QStringLiteral("0"));
        checkFooters(*view, module().production().Resultado_DT);
        // The restore touched only the family opened, so the other families' prices are put back
        // here.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco SET preco = preco_original"));
    }

    // The restore saves each product on its own: one refused by the server, the others are
    // restored, the refused one stays in the grid with its restored price not saved, the
    // message is shown and nothing is read again.
    void restoreWithAProductRefusedSavesTheOthers()
    {
        // All prices are moved off their originals; the deboning family is then restored with one
        // of its prices refused.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco SET preco = preco_original + 1.5"));
        auto w = m_day->openFamily(kCortes);
        const data::catalogue::ResultadoDTChain& products = module().production().Resultado_DT;
        data::ClientDataSet& p = products.dataSet;
        const int price = products.PRECO().index();
        QVERIFY(p.recordCount() >= 2);
        // The refused product is the middle row: with 5 records, row 2.
        const int middle = p.recordCount() / 2;
        const QString refusedId = p.value(middle, products.ID_INDUSTRIAL_PRECO().index()).toString();
        QStringList family;
        for (int r = 0; r < p.recordCount(); ++r)
            family << p.value(r, products.ID_INDUSTRIAL_PRECO().index()).toString();
        // Only a reading of the results changes more than the prices.
        const QStringList derivedBefore = test::valuesBut(p, price);
        // NOT VALID skips checking the rows already stored, so the constraint is added even though
        // the row exists, and any later update of that one row fails.
        auto refusing = std::make_unique<Variation>(
            m_day->db(),
            QStringLiteral("ALTER TABLE velko_cst.industrial_preco ADD CONSTRAINT preco_bloqueado"
                           " CHECK (id_industrial_preco <> %1) NOT VALID")
                .arg(refusedId),
            QStringLiteral("ALTER TABLE velko_cst.industrial_preco DROP CONSTRAINT preco_bloqueado"));
        // Runs the restore and returns the error it reports.
        const QString error = m_day->restorationError(*w);
        QVERIFY2(error.contains(QLatin1String("preco_bloqueado")), qPrintable(error));
        // Of the family's price rows only the refused one still differs from its original.
        QCOMPARE(scalar(QStringLiteral("select string_agg(id_industrial_preco::text, ' ') from velko_cst.industrial_preco"
                                       " where preco <> preco_original and id_industrial_preco in (%1)")
                            .arg(family.join(u','))),
                 refusedId);
        // One pending change: the refused row, holding its original price unsaved.
        QCOMPARE(p.changeCount(), 1);
        QVERIFY(p.isPendingValue(middle, price));
        QCOMPARE(p.value(middle, price), p.value(middle, products.PRECO_ORIGINAL().index()));
        QCOMPARE(test::valuesBut(p, price), derivedBefore);
        // The window goes first, then the constraint, which must be gone before the UPDATE below
        // can write the refused row; reload makes the module read the restored prices.
        w.reset();
        refusing.reset();
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco SET preco = preco_original"));
        m_day->reload();
    }

    // Criterion "M" opens a product's price (light yellow) in both product views; a row of
    // another criterion locks it, in the locked style, before it takes the focus.
    void productPriceLockFollowsTheRowBeforeItTakesTheFocus_data()
    {
        // The same lock is checked in both product views.
        QTest::addColumn<QString>("grid");
        QTest::newRow("Custo Produtos") << QStringLiteral("GridCustoProdutos");
        QTest::newRow("Resultado Projetado") << QStringLiteral("GridResultadoProjetado");
    }

    void productPriceLockFollowsTheRowBeforeItTakesTheFocus()
    {
        QFETCH(QString, grid);
        // Product 121 gets criterion "R", so 3002 is locked while 3001 keeps "M".
        const Variation v(m_day->db(),
                          QStringLiteral("UPDATE velko_cst.produto_mercado SET criterio_receita = 'R' WHERE id_produto = 121"),
                          QStringLiteral("UPDATE velko_cst.produto_mercado SET criterio_receita = NULL WHERE id_produto = 121"));
        auto w = m_day->openFamily(kCortes);
        auto* view = child<GridView>(*w, grid.toLatin1().constData());
        grid::GridColumn* price = view->column(QStringLiteral("PRECO"));
        // Each rowOfProduct call positions the dataset, so the criterion read right after it
        // belongs to that product.
        const int locked = rowOfProduct("3002");
        QCOMPARE(module().production().Resultado_DT.CRITERIO_RECEITA().asString(), QStringLiteral("R"));
        const int open = rowOfProduct("3001");
        QCOMPARE(module().production().Resultado_DT.CRITERIO_RECEITA().asString(), QStringLiteral("M"));

        // The grid starts on the open row, so the next move is to a locked one.
        QVERIFY(view->focusSourceRow(open));
        // The price column's read-only state at the moment each row announces it is about to take
        // the focus; the lock must already be right then.
        QList<bool> readOnlyWhenAnnounced;
        connect(view, &GridView::rowAboutToReceiveFocus, this,
                [&](int) { readOnlyWhenAnnounced << price->isReadOnly(); });
        // Moving to 3002 locks the price and paints it in the locked style.
        QVERIFY(view->focusSourceRow(locked));
        QVERIFY(price->isReadOnly());
        QCOMPARE(price->contentStyle().background, QColor(0x3A, 0x6E, 0xA5));
        view->setFocusedColumn(price);
        // Editing the locked price does not start.
        QVERIFY(!view->startEditing());
        QVERIFY(view->focusSourceRow(open));
        QVERIFY(!price->isReadOnly());
        QCOMPARE(price->contentStyle().background, QColor(0xFF, 0xFF, 0x80));
        // true when moving to the locked row, false when moving back to the open one: the lock was
        // set before each row had the focus.
        QCOMPARE(readOnlyWhenAnnounced, (QList<bool>{true, false}));
        // Disconnects the lambda, which captures this method's locals, before they go out of
        // scope.
        disconnect(view, nullptr, this, nullptr);
    }

    // One row with automatic recalculation on and one with it off.
    void typedProductPriceIsSaved_data() { test::autoRefreshRows(); }

    // A product price typed and left with Enter is saved at once to INDUSTRIAL_PRECO, only that
    // product's; with automatic recalculation the product's revenue and the strip follow, without
    // it the grid keeps the figures it read.
    void typedProductPriceIsSaved()
    {
        // The action is triggered only when its state differs, and the module's flag must then
        // match it.
        QFETCH(bool, autoRefresh);
        auto w = m_day->openFamily(kCortes);
        if (child<QAction>(*w, "RecalcularAutomaticamente")->isChecked() != autoRefresh)
            child<QAction>(*w, "RecalcularAutomaticamente")->trigger();
        QCOMPARE(module().autoRefresh(), autoRefresh);
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        data::ClientDataSet& produtos = module().production().Resultado_DT.dataSet;
        const int row = rowOfProduct("3001");
        // The typed price is the current one plus 3.25: a price of 40.00 is typed as "43.25".
        const double typed = module().production().Resultado_DT.PRECO().asFloat() + 3.25;
        const double revenueBefore = module().production().Resultado_DT.PRECO_TOTAL().asFloat();
        // The other product's stored price, to show the save wrote only 3001's.
        const QString otherBefore = storedProductPrice("3002");

        QVERIFY(view->focusSourceRow(row));
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        typeIntoCell(view, QString::number(typed, 'f', 2));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        QVERIFY(m_day->day.messages.empty());

        QCOMPARE(storedProductPrice("3001").toDouble(), typed);
        QCOMPARE(storedProductPrice("3002"), otherBefore);
        QCOMPARE(produtos.changeCount(), 0);
        // The save may have reread the dataset, so 3001 is positioned again before its revenue is
        // read.
        rowOfProduct("3001");
        const double revenue = module().production().Resultado_DT.PRECO_TOTAL().asFloat();
        const QLocale locale;
        auto* strip = child<results::SummaryStrip>(*w, "SummaryStrip");
        // With recalculation the revenue and footers follow the server; without it the grid keeps
        // the revenue it read before.
        if (autoRefresh) {
            QVERIFY(!near(revenue, revenueBefore));
            checkFooters(*view, module().production().Resultado_DT);
            QCOMPARE(strip->valueLabel(QStringLiteral("TOTAL_RECEITA"))->text(),
                     locale.toString(sumOf(m_day->serverRows(module().production().Resultado_DT), QStringLiteral("PRECO_TOTAL")), 'f', 2));
        } else {
            QCOMPARE(revenue, revenueBefore);
        }
        // Puts the product prices back.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco SET preco = preco_original"));
    }

    // One row for a closed day and one for an operator.
    void closedDayOrOperatorLocksEveryPrice_data() { test::closedDayOrOperatorRows(); }

    void closedDayOrOperatorLocksEveryPrice()
    {
        QFETCH(bool, operador);
        // With operador false the day is closed; with it true the user is an operator; either way
        // every price must be locked.
        const test::LockedDay locked(*m_day, "industrial", !operador, operador);
        {
            // The window lives in an inner block, so it is destroyed while the day is still
            // locked.
            auto w = m_day->openFamily(kLinguicas);
            auto* view = child<GridView>(*w, "GridMateriaPrima");
            QVERIFY(module().production().MateriaPrima_DT.dataSet.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("5002")));
            // The user cannot open the bought raw material's price editor, and the cell is not
            // painted as editable.
            QVERIFY(!test::userOpensPriceEditor(view, module().production().MateriaPrima_DT.dataSet.recNo() - 1));
            QVERIFY(!test::pricePaintedEditable(view));
            // The products dataset itself is read-only, which is where the restore's error comes
            // from.
            QVERIFY(module().production().Resultado_DT.dataSet.isReadOnly());

            // Nor a product price, not even of criterion "M", and the restore is refused with
            // the dataset's error.
            auto* produtos = child<GridView>(*w, "GridCustoProdutos");
            w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(child(*w, "TabSheet_CustoProdutos"));
            // 6001 has criterion "M" and would be editable on an open day.
            QVERIFY(!test::userOpensPriceEditor(produtos, rowOfProduct("6001")));
            QVERIFY(!test::pricePaintedEditable(produtos));
            // The stored prices before the refused restore, compared after it.
            const QString before = storedPrices();
            const QString refused = m_day->restorationError(*w);
            QVERIFY2(refused.contains(QLatin1String("somente leitura")), qPrintable(refused));
            QCOMPARE(storedPrices(), before);
        }
    }

    // modalWindowShownBy returns the object name of the modal window the call shows, or an empty
    // string when none is shown.
    void detailsNeedTheProductCostTab()
    {
        auto w = m_day->openFamily(kLinguicas);
        const QString detail = QStringLiteral("F_IndustrializadoResultadoDetalhe");
        // On the raw-material page no window opens and the user is told which tab to use.
        QCOMPARE(modalWindowShownBy([&] { w->DetalhesResultado(); }), QString());
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].text,
                 QStringLiteral("Selecione a aba \"Custo Produtos\" e marque um item para exibir os detalhes."));
        child<QTabWidget>(*w, "PageControl1")->setCurrentWidget(child(*w, "TabSheet_CustoProdutos"));
        // On the product costs tab both the action and a double click open the detail, with no
        // further message.
        QCOMPARE(modalWindowShownBy([&] { w->DetalhesResultado(); }), detail);
        auto* produtos = child<GridView>(*w, "GridCustoProdutos");
        QCOMPARE(modalWindowShownBy([&] { Q_EMIT produtos->cellDoubleClicked(0, produtos->column(QStringLiteral("PRECO"))); }),
                 detail);
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));

        // A double click on the projected result asks for the product cost tab as well.
        child<QTabWidget>(*w, "PageControl1")->setCurrentWidget(child(*w, "TabSheet_ResultadoProjetado"));
        auto* projetado = child<GridView>(*w, "GridResultadoProjetado");
        // A double click on the projected result shows no window and repeats the same message.
        QCOMPARE(modalWindowShownBy([&] { Q_EMIT projetado->cellDoubleClicked(0, projetado->column(QStringLiteral("PRECO"))); }),
                 QString());
        QCOMPARE(m_day->day.messages.size(), std::size_t(2));
        QCOMPARE(m_day->day.messages[1].text, m_day->day.messages[0].text);
    }

    void condemnationTabFollowsTheParameter_data() { test::condemnationParameterRows(); }

    void condemnationTabFollowsTheParameter()
    {
        QFETCH(int, analise);
        QFETCH(bool, shown);
        // The parameter is put back to 1 afterwards.
        const Variation v(m_day->db(), QStringLiteral("UPDATE velko_cst.parametros SET analise_condenacoes = %1").arg(analise),
                          QStringLiteral("UPDATE velko_cst.parametros SET analise_condenacoes = 1"));
        // The module reads the parameters again, so the window sees the value just written.
        m_day->reload();
        auto w = m_day->openFamily(kCortes);
        auto* pages = child<QTabWidget>(*w, "PageControl1");
        QCOMPARE(pages->isTabVisible(pages->indexOf(child(*w, "TabSheet_Condenacoes"))), shown);
        // When the tab is shown its grid's footers match the server.
        if (shown)
            checkFooters(*child<GridView>(*w, "GridCondenacoes"), module().production().CondenacaoDesossa);
    }

    // "Atualizar", the large button at the menu bar's right end, reads every grid again.
    void refreshButtonReadsTheGridsAgain()
    {
        auto w = m_day->openFamily(kLinguicas);
        auto* bar = child<QMenuBar>(*w, "MainMenu");
        auto* button = child<QToolButton>(*w, "Atualizar");
        // The button sits in the menu bar's top-right corner and in the bar's right half.
        QCOMPARE(bar->cornerWidget(Qt::TopRightCorner), button);
        QVERIFY(button->isVisible());
        QVERIFY(button->geometry().left() > bar->width() / 2);
        // Prices change behind the window; weighted-average raw materials are left alone.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco SET preco = preco_original + 2"));
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco_mp SET preco = preco + 1"
                                        " WHERE codigo_metodo_custo_mp <> 'CMP'"));
        // Before the click the current product row's price, compared with 6001's stored one, still
        // shows the old value.
        QVERIFY(module().production().Resultado_DT.PRECO().asFloat() != storedProductPrice("6001").toDouble());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_day->day.messages.empty());
        // After the click the dataset holds the stored price and the footers match the server
        // again.
        QCOMPARE(module().production().Resultado_DT.PRECO().asFloat(), storedProductPrice("6001").toDouble());
        checkFooters(*child<GridView>(*w, "GridMateriaPrima"), module().production().MateriaPrima_DT);
        checkFooters(*child<GridView>(*w, "GridCustoProdutos"), module().production().Resultado_DT);
        // Both price tables are put back.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco SET preco = preco_original"));
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.industrial_preco_mp SET preco = preco_original"));
    }

    // The main window's opener shows the window modally with the day in the caption, destroys
    // it when it closes, and the family list is read again.
    void openerShowsTheWindowModallyAndDestroysIt()
    {
        // The opener works on the family current in the main window's family list, so the sausages
        // are positioned first.
        QVERIFY(module().production().Resultado.dataSet.locate(module().production().Resultado.ID_FAMILIA(), kLinguicas));
        // Only the third opener slot is filled, with the production result window.
        m_day->menu->setResultWindowOpeners({{}, {}, results::openIndustrializadoResultado, {}});
        QString shownCaption;
        QPointer<QWidget> shown;
        // The opener shows the window modally and blocks, so this zero-delay timer runs inside its
        // event loop, records the caption and closes it.
        QTimer::singleShot(0, this, [&] {
            shown = QApplication::activeModalWidget();
            if (shown) {
                shownCaption = shown->windowTitle();
                shown->close();
            }
        });
        m_day->menu->DBText30Click();
        // The openers are cleared so later tests do not find this one set.
        m_day->menu->setResultWindowOpeners({});
        // The caption carries the day in the locale's short date format.
        QCOMPARE(shownCaption, QStringLiteral("Resultado da Produção - ") + QLocale().toString(kDia, QLocale::ShortFormat));
        // The QPointer is null because the window was destroyed when it closed.
        QVERIFY(shown.isNull());
        QVERIFY(m_day->day.messages.empty());
    }
};

QTEST_MAIN(TestIndustrialResult)
#include "tst_industrial_result.moc"
