// F_Abate on the real server: every grid's footers and group footers and the summary strip
// equal the server's figures for the same statements; the tabs after the show; the price lock
// per row, the closed day and the operator; a typed price saved with and without automatic
// recalculation, and a refused one kept visible as not saved; prices clicked into edit and left
// unchanged written by no one; restoring prices (equal to the row-by-row walk, filter cleared, No
// changes nothing); the restoration band; the offal criterion; the condemnation tab;
// "Atualizar"; headers dragged with the mouse; Escape.

#include "catalogue/Areas.h"
#include "ui/DBLabel.h"
#include "data/DataError.h"
#include "ui/grid/DataSourceRows.h"
#include "results/common/PriceOutlier.h"
#include "ui/grid/GroupByBox.h"
#include "ui/MessageBox.h"
#include "results/ResultOpeners.h"
#include "data/SaveDialog.h"
#include "ui/SaveFileDialog.h"
#include "tests/results/SlaughterDay.h"
#include "results/common/SummaryStrip.h"
#include "tests/support/UserInput.h"
#include "tests/support/WorkbookReader.h"

#include <QAbstractItemModelTester>
#include <QMenuBar>
#include <QTabBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace custos;
using custos::grid::GridView;
using custos::results::TF_Abate;
using custos::test::child;
using custos::test::kDia;
using custos::test::modalWindowShownBy;
using custos::test::near;
using custos::test::snapshot;
using custos::test::SlaughterDay;
using custos::test::sumOf;
using custos::test::typeIntoCell;
using custos::test::Variation;

namespace {

// Checks F_Abate against the SlaughterDay fixture on the server. Each slot opens its own window
// through openWindow and compares what the grids, summary strip and menu show, or what a typed
// price saved, with figures read back through scalar and serverRows. init resets the state that
// slots change: the collected messages, the module's automatic recalculation, and the outlier
// share. Database changes either go through a Variation that carries its own undo, or are undone
// at the slot's end by setting preco back to preco_original, with reload where the module's data
// sets must read again. Slots that need a Yes or No install a ScopedMessageHook.
QTabWidget* outerTabs(const TF_Abate& w)
{
    return child<QTabWidget>(w, "PageControl1");
}

QTabWidget* innerTabs(const TF_Abate& w)
{
    return child<QTabWidget>(w, "PageControl2");
}

QString aproveitamentoCaption(const TF_Abate& w)
{
    // The caption of the products tab changes with the offal criterion: "Aproveitamentos" under
    // "A" and "Produtos" under "P".
    return outerTabs(w)->tabText(outerTabs(w)->indexOf(child(w, "TabSheet_Aproveitamento")));
}

QAction* action(const TF_Abate& w, const char* name)
{
    return child<QAction>(w, name);
}

} // namespace

class TestSlaughterResult : public QObject
{
    Q_OBJECT

    std::unique_ptr<SlaughterDay> m_day;

    const data::catalogue::AbateProdutoChain& products() const { return m_day->module().slaughter().AbateProduto; }
    QString scalar(const QString& sql) const { return m_day->scalar(sql); }
    // The day's total as stored for unit 1 on the fixture day; checks compare it with the sum of
    // RESULTADO_TOTAL to see whether the window wrote it.
    double storedTotalAproveitamento() const
    {
        return scalar(QStringLiteral("select total_aproveitamento::float8 from velko_cst.abate where id_unidade = 1"
                                     " and data = '2024-03-15'"))
            .toDouble();
    }
    QString storedPrices() const
    {
        // Every price row as "id:price", joined in id order, so that a single string comparison
        // tells whether any stored price changed.
        return scalar(QStringLiteral("select string_agg(id_abate_preco || ':' || preco::text, ' ' order by id_abate_preco)"
                                     " from velko_cst.abate_preco"));
    }

    // Each footer sum and each group's footer sum of the view equals the sum over the rows the
    // server returns for the view's statement.
    void checkSums(const GridView& view, const data::catalogue::Chain& dataSet)
    {
        // The rows come from the server for the data set's own statement, so this checks the
        // client's sums, not the statement.
        test::checkSums(view, m_day->serverRows(dataSet), test::SumsChecked::FooterAndFirstLevelGroups);
    }

private Q_SLOTS:
    // One fixture for the whole run; windows are opened per slot and closed when their unique_ptr
    // goes out of scope.
    void initTestCase() { m_day = std::make_unique<SlaughterDay>(); }

    void init()
    {
        m_day->day.messages.clear();
        // Turned on again each time because slots turn it off, and the switch is shared by every
        // window.
        m_day->module().setAutoRefresh(true);
        // The prices typed here are far from the original ones on purpose; the question such a
        // price asks is tried in tst_result_conveniences.
        results::setOutlierShare(1e30);
    }

    void showFillsEveryGridWithTheServersFigures()
    {
        auto w = m_day->openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Resultado Abate"));
        QCOMPARE(outerTabs(*w)->currentWidget()->objectName(), QStringLiteral("TabSheet_Compra"));
        QCOMPARE(innerTabs(*w)->currentWidget()->objectName(), QStringLiteral("TabSheet_CustoProdutos"));
        QVERIFY(m_day->day.messages.empty());

        // GridResultadoProjetado shows the same AbateProduto data set as GridCustoProdutos, so
        // both grids are checked against the same server rows.
        checkSums(*child<GridView>(*w, "GridCompra"), m_day->module().slaughter().Compra);
        checkSums(*child<GridView>(*w, "GridCustoProdutos"), m_day->module().slaughter().AbateProduto);
        checkSums(*child<GridView>(*w, "GridResultadoProjetado"), m_day->module().slaughter().AbateProduto);
        checkSums(*child<GridView>(*w, "GridCondenacoes"), m_day->module().slaughter().CondenacaoMiudos);
        for (const char* name : {"GridCompra", "GridCustoProdutos", "GridResultadoProjetado"}) {
            const grid::GridModel& model = child<GridView>(*w, name)->model();
            // After the show each of these grids has one grouping level with every group expanded.
            QVERIFY(model.tree().levelCount() == 1);
            for (int node = 0; node < model.tree().nodeCount(); ++node)
                QVERIFY(model.isExpanded(node));
            // The tester runs its consistency checks on the model and reports failures through
            // QtTest; the const_cast is there only because it takes a non-const model.
            QAbstractItemModelTester tester(const_cast<grid::GridModel*>(&model),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        }

        // The strip's totals are the server's sums in their formats; the day's total follows.
        const session::Result rows = m_day->serverRows(m_day->module().slaughter().AbateProduto);
        auto* strip = child<results::SummaryStrip>(*w, "SummaryStrip");
        // The default locale with two decimals, which is the format the strip is expected to show.
        const QLocale locale;
        QCOMPARE(strip->valueLabel(QStringLiteral("TOTAL_RECEITA"))->text(),
                 locale.toString(sumOf(rows, QStringLiteral("PRECO_TOTAL")), 'f', 2));
        QCOMPARE(strip->valueLabel(QStringLiteral("RESULTADO_GERAL"))->text(),
                 locale.toString(sumOf(rows, QStringLiteral("RESULTADO_TOTAL")), 'f', 2));
        // The day's stored total follows the products: it equals their RESULTADO_TOTAL sum within
        // near's tolerance.
        QVERIFY(near(storedTotalAproveitamento(), sumOf(rows, QStringLiteral("RESULTADO_TOTAL"))));
        QCOMPARE(strip->valueLabel(QStringLiteral("DESCRICAO"))->text(),
                 scalar(QStringLiteral("select descricao from velko_fin.indice where codigo_indice = 1")));

        // The market column shows the market's abbreviation.
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        const int row = test::rowOfProduct(products(), "1001");
        QVERIFY(QStringList({QStringLiteral("MI"), QStringLiteral("ME")})
                    .contains(view->model().cellText(row, view->column(QStringLiteral("ID_MERCADO")))));

        // The menu: disabled items are there, disabled.
        for (const char* name : {"Resumo", "Calculadora", "EnviarEmail"})
            QVERIFY(!action(*w, name)->isEnabled());
        // The Grupos submenu is present but disabled, like the three items above it.
        QVERIFY(!child<QMenu>(*w, "Grupos")->menuAction()->isEnabled());
    }

    // Two products' figures worked out by hand from the fixture (tests/db/tst_packages.cpp).
    void productFiguresWorkedByHand_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::newRow("liver revenue") << "1001" << "PRECO_TOTAL" << 600.0;
        QTest::newRow("liver result") << "1001" << "RESULTADO_TOTAL" << 461.5;
        QTest::newRow("tallow revenue") << "1002" << "PRECO_TOTAL" << 600.0;
        QTest::newRow("tallow result") << "1002" << "RESULTADO_TOTAL" << 412.5;
    }

    void productFiguresWorkedByHand()
    {
        QFETCH(QString, product);
        QFETCH(QString, field);
        QFETCH(double, value);
        auto w = m_day->openWindow();
        auto* view = child<GridView>(*w, "GridResultadoProjetado");
        // QCOMPARE on doubles without tolerance: the value from centsOf must equal the hand-worked
        // figure exactly.
        QCOMPARE(test::centsOf(*view, test::rowOfProduct(products(), qPrintable(product)), field), value);
    }

    // "Exportar" > "Excel": the purchase, the products and the projected result, in that order,
    // each sheet with a line per grid line, read back by an independent reader.
    void excelExportWritesTheWindowsGridsInOrder()
    {
        auto w = m_day->openWindow();
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("Resultado do Abate.xlsx"));
        QString proposed;
        // The hook stands in for the save dialog: it records the proposed name and answers with a
        // path in the temporary folder.
        ui::ScopedSaveDialogHook dialog([&](const data::TSaveDialog& d) {
            proposed = d.fileName();
            return file;
        });
        QVERIFY(m_day->day.messages.empty());
        w->findChild<QAction*>(QStringLiteral("Excel"))->trigger();
        // The proposed name is the window's name without an extension.
        QCOMPARE(proposed, QStringLiteral("Resultado do Abate"));
        // Exactly one message: the success text with the full path of the file.
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].text, QStringLiteral("Arquivo '%1' gerado com sucesso!").arg(file));
        const QJsonArray sheets = test::readWorkbookSheets(file);
        QStringList names;
        for (const QJsonValue& sheet : sheets)
            names << sheet.toObject().value(QStringLiteral("name")).toString();
        QCOMPARE(names, (QStringList{"Matéria-Prima", "Custo-Produtos", "Resultado-Projetado"}));
        // The band and caption rows, then a row per line of the grid, every group expanded.
        const auto* products = w->findChild<GridView*>(QStringLiteral("GridCustoProdutos"));
        QVERIFY(products->model().lineCount() > 0);
        // The sheet has more rows than the grid has lines, because the band and caption rows come
        // first.
        QVERIFY(sheets[1].toObject().value(QStringLiteral("rows")).toArray().size() > products->model().lineCount());
    }

    // Criterion "M" opens the price (light yellow); a row of another criterion locks it, in
    // the locked style, before it takes the focus.
    void priceLockFollowsTheRowBeforeItTakesTheFocus()
    {
        // Product 101, the liver, gets criterion "R" so that its price is locked; some other
        // product must still be under "M".
        const Variation v(m_day->db(),
                          QStringLiteral("UPDATE velko_cst.produto_mercado SET criterio_receita = 'R' WHERE id_produto = 101"),
                          QStringLiteral("UPDATE velko_cst.produto_mercado SET criterio_receita = NULL WHERE id_produto = 101"));
        auto w = m_day->openWindow();
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        grid::GridColumn* price = view->column(QStringLiteral("PRECO"));
        const int locked = test::rowOfProduct(products(), "1001");
        // rowOfProduct left the data set on the liver, now under "R".
        QCOMPARE(m_day->module().slaughter().AbateProduto.CRITERIO_RECEITA().asString(), QStringLiteral("R"));
        int open = -1;
        // The first record under "M" is the open row that is focused first.
        for (int r = 0; r < products().dataSet.recordCount() && open < 0; ++r)
            if (products().dataSet.value(r, m_day->module().slaughter().AbateProduto.CRITERIO_RECEITA().index()) == QStringLiteral("M"))
                open = r;
        QVERIFY(open >= 0);

        QList<bool> readOnlyWhenAnnounced;
        // Records whether the price is read-only at each announcement, proving the lock is set
        // before the focus moves: open first, then locked.
        connect(view, &GridView::rowAboutToReceiveFocus, this,
                [&](int) { readOnlyWhenAnnounced << price->isReadOnly(); });
        QVERIFY(view->focusSourceRow(open));
        QVERIFY(!price->isReadOnly());
        QCOMPARE(price->contentStyle().background, QColor(0xFF, 0xFF, 0x80));
        QVERIFY(view->focusSourceRow(locked));
        QVERIFY(price->isReadOnly());
        QCOMPARE(price->contentStyle().background, QColor(0x3A, 0x6E, 0xA5));
        QCOMPARE(readOnlyWhenAnnounced, (QList<bool>{false, true}));
        view->setFocusedColumn(price);
        // The locked cell refuses editing even with the price column focused.
        QVERIFY(!view->startEditing());
        // Disconnects the lambda, which captures locals by reference, so it cannot fire after the
        // slot returns.
        disconnect(view, nullptr, this, nullptr);
    }

    void closedDayOrOperatorLocksEveryPrice_data() { test::closedDayOrOperatorRows(); }

    void closedDayOrOperatorLocksEveryPrice()
    {
        QFETCH(bool, operador);
        // Each row locks exactly one of the two: the closed day when operador is false, the
        // operator when it is true.
        const test::LockedDay locked(*m_day, "abate", !operador, operador);
        const QString before = storedPrices();
        {
            // The window lives in an inner scope, so anything it writes on closing is in place
            // before the stored prices are compared.
            auto w = m_day->openWindow();
            auto* view = child<GridView>(*w, "GridCustoProdutos");
            w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(child(*w, "TabSheet_Aproveitamento"));
            // The editor does not open on tallow, and neither grid paints the price as editable.
            QVERIFY(!test::userOpensPriceEditor(view, test::rowOfProduct(products(), "1002")));
            QVERIFY(!test::pricePaintedEditable(view));
            QVERIFY(!test::pricePaintedEditable(child<GridView>(*w, "GridResultadoProjetado")));

            // Restoring is refused as well, with a read-only message.
            const QString refused = m_day->restorationError(*w);
            QVERIFY2(refused.contains(QLatin1String("somente leitura")), qPrintable(refused));
        }
        QCOMPARE(storedPrices(), before);
    }

    void typedPriceIsSaved_data() { test::autoRefreshRows(); }

    // Typed and left with Enter: only PRECO is written; with automatic recalculation the
    // product's result and the day's total follow, without it only the price is saved. The
    // check item sets the switch every window shares.
    void typedPriceIsSaved()
    {
        QFETCH(bool, autoRefresh);
        auto w = m_day->openWindow();
        // trigger toggles the check item, so it is triggered only when its state differs from the
        // row's.
        if (action(*w, "RecalcularAutomaticamente")->isChecked() != autoRefresh)
            action(*w, "RecalcularAutomaticamente")->trigger();
        QCOMPARE(m_day->module().autoRefresh(), autoRefresh);

        auto* view = child<GridView>(*w, "GridCustoProdutos");
        const int row = test::rowOfProduct(products(), "1002");
        const double totalBefore = storedTotalAproveitamento();
        const double resultBefore = products().RESULTADO_TOTAL().asFloat();
        // An md5 over the other columns of every price row catches any write besides PRECO.
        const QString othersBefore = scalar(QStringLiteral(
            "select md5(string_agg(p::text, '' order by id_abate_preco)) from (select id_abate_preco, preco_original,"
            " id_ordem_producao, sequencial_produto from velko_cst.abate_preco) p"));
        // The data set sits on 1002 here; for example, 8.10 + 3.25 gives 11.35, typed as "11.35".
        const double typed = m_day->module().slaughter().AbateProduto.PRECO().asFloat() + 3.25;

        QVERIFY(view->focusSourceRow(row));
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        typeIntoCell(view, QString::number(typed, 'f', 2));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        QVERIFY(m_day->day.messages.empty());

        QCOMPARE(scalar(QStringLiteral("select p.preco::float8 from velko_cst.abate_preco p join velko_ven.produto v"
                                       " on v.sequencial_produto = p.sequencial_produto where v.codigo_produto = '1002'"))
                     .toDouble(),
                 typed);
        QCOMPARE(scalar(QStringLiteral(
                     "select md5(string_agg(p::text, '' order by id_abate_preco)) from (select id_abate_preco, preco_original,"
                     " id_ordem_producao, sequencial_produto from velko_cst.abate_preco) p")),
                 othersBefore);
        // Puts the data set back on 1002 before its result is read.
        test::rowOfProduct(products(), "1002");
        const session::Result rows = m_day->serverRows(m_day->module().slaughter().AbateProduto);
        // With recalculation the product's result changes and the stored total equals the new sum;
        // without it, both stay as they were.
        if (autoRefresh) {
            QVERIFY(products().RESULTADO_TOTAL().asFloat() != resultBefore);
            QVERIFY(near(storedTotalAproveitamento(), sumOf(rows, QStringLiteral("RESULTADO_TOTAL"))));
            QVERIFY(storedTotalAproveitamento() != totalBefore);
        } else {
            QCOMPARE(products().RESULTADO_TOTAL().asFloat(), resultBefore);
            QCOMPARE(storedTotalAproveitamento(), totalBefore);
        }
        // Puts the prices back so the typed price does not carry into the following slots.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original"));
    }

    // A price the database refuses is reported with its message and stays in the grid marked
    // as not saved; a price typed on another row afterwards is saved.
    void refusedPriceIsReportedAndKeptVisible()
    {
        const Variation refusing = test::refusingLargePrices(m_day->db(), "abate_preco");
        auto w = m_day->openWindow();
        // Recalculation is off for this slot only; init turns it on again.
        m_day->module().setAutoRefresh(false);
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        const int refused = test::rowOfProduct(products(), "1001");
        const int price = m_day->module().slaughter().AbateProduto.PRECO().index();
        QVERIFY(view->focusSourceRow(refused));
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        typeIntoCell(view, QStringLiteral("1000000"));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        // The refusal comes as one error message that names the check constraint.
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Error);
        QVERIFY2(m_day->day.messages[0].text.contains(QLatin1String("preco_teto")), qPrintable(m_day->day.messages[0].text));
        // The refused value stays in the data set as its only pending change, marked on the price
        // cell alone.
        QCOMPARE(products().dataSet.changeCount(), 1);
        QCOMPARE(products().dataSet.value(refused, price).toDouble(), 1e6);
        QVERIFY(view->source()->isPendingValue(refused, price));
        QVERIFY(!view->source()->isPendingValue(refused, products().PESO().index()));

        const int other = test::rowOfProduct(products(), "1002");
        // setRecNo counts from 1 while rows count from 0.
        products().dataSet.setRecNo(other + 1);
        products().dataSet.edit();
        products().dataSet.setCurrentValue(price, 7.25);
        // post throws, yet tallow's 7.25 reaches the server while the liver's refused price stays
        // pending.
        QVERIFY_THROWS_EXCEPTION(data::DataError, products().dataSet.post());
        QCOMPARE(scalar(QStringLiteral("select p.preco::float8 from velko_cst.abate_preco p join velko_ven.produto v"
                                       " on v.sequencial_produto = p.sequencial_produto where v.codigo_produto = '1002'")),
                 QStringLiteral("7.25"));
        QVERIFY(!view->source()->isPendingValue(other, price));
        QVERIFY(view->source()->isPendingValue(refused, price));
        // The window is refreshed before the prices are put back.
        w->Atualizar();
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original"));
    }

    // Prices with more decimals than the grid shows, each clicked into edit and left with Enter
    // down the product column with automatic recalculation on: each editor shows its price in
    // full, in the locale's notation, and neither a price nor the day's total is written.
    void walkingThePriceColumnWritesNothing()
    {
        // Each price becomes its whole original plus 0.8592, for example 12.40 → 12 + 0.8592 =
        // 12.8592, so it carries more decimals than the grid shows; reload reads the new prices.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = round(preco_original, 0) + 0.8592"));
        m_day->reload();
        auto w = m_day->openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTabBar* tabs = outerTabs(*w)->tabBar();
        // A real mouse click on the tab shows the grid as a user would show it.
        test::clickWithMouse(tabs, tabs->tabRect(outerTabs(*w)->indexOf(child(*w, "TabSheet_Aproveitamento"))).center());
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        const QString before = storedPrices();
        const double totalBefore = storedTotalAproveitamento();
        const int price = m_day->module().slaughter().AbateProduto.PRECO().index();
        int walked = 0;
        for (int line = 0; line < view->model().lineCount(); ++line) {
            const int row = view->model().lineSourceRow(line);
            // Group lines, which have no source row, and locked prices are skipped.
            if (row < 0 || !view->canEdit(line, view->column(QStringLiteral("PRECO"))))
                continue;
            QLineEdit* editor = test::clickIntoCell(view, row, "PRECO");
            QVERIFY(editor);
            QCOMPARE(editor->text(), QLocale().toString(products().dataSet.value(row, price).toDouble(), 'f', 4));
            // This check holds only under a locale whose decimal separator is a comma.
            QVERIFY(editor->text().endsWith(QLatin1String(",8592")));
            QTest::keyClick(editor, Qt::Key_Return);
            ++walked;
        }
        // At least two rows must be walked, so the checks below cannot pass on an empty walk.
        QVERIFY(walked >= 2);
        QCOMPARE(storedPrices(), before);
        QCOMPARE(storedTotalAproveitamento(), totalBefore);
        QCOMPARE(products().dataSet.changeCount(), 0);
        QVERIFY(m_day->day.messages.empty());
        // The window is closed before the prices are put back and read again.
        w.reset();
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original"));
        m_day->reload();
    }

    // The restore saves once and reads once, and leaves what the walk posting row by row
    // leaves; a user filter is cleared first, so every product is restored.
    void restoreEqualsTheRowByRowWalk()
    {
        const QString changed = QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original + 1.5");
        m_day->db().exec(changed);
        auto w = m_day->openWindow();
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        data::ClientDataSet& p = products().dataSet;
        const int price = m_day->module().slaughter().AbateProduto.PRECO().index();
        const int original = m_day->module().slaughter().AbateProduto.PRECO_ORIGINAL().index();
        // The reference state: each row put back to its original price and posted on its own.
        for (int r = 0; r < p.recordCount(); ++r) {
            p.setRecNo(r + 1);
            p.edit();
            p.setCurrentValue(price, p.currentValue(original));
            p.post();
        }
        const QStringList walked = snapshot(p);
        const QString walkedPrices = storedPrices();
        const double walkedTotal = storedTotalAproveitamento();

        // The same change is made again and the window refreshed, so the restore starts where the
        // walk started.
        m_day->db().exec(changed);
        w->Atualizar();
        // The state must differ here, so the equality after the restore shows that the restore did
        // the work.
        QVERIFY(snapshot(p) != walked);
        // A user filter that leaves only 1001; the restore must clear it and restore every
        // product.
        view->model().setColumnFilter(view->column(QStringLiteral("CODIGO_PRODUTO")), {QStringLiteral("1001")});
        // The restore starts on the purchase tab and must end on the products tab.
        outerTabs(*w)->setCurrentWidget(child(*w, "TabSheet_Compra"));
        const ui::ScopedMessageHook yes([](ui::MessageType, ui::MessageButtons, const QString&) {
            return ui::MessageResult::Yes;
        });
        action(*w, "RestaurarPrecoMedioOriginal")->trigger();
        QVERIFY(!view->model().hasUserFilter());
        QCOMPARE(snapshot(p), walked);
        QCOMPARE(storedPrices(), walkedPrices);
        QCOMPARE(storedTotalAproveitamento(), walkedTotal);
        QCOMPARE(p.changeCount(), 0);
        QCOMPARE(view->focusedLine(), 1); // the first product, under its group row
        QCOMPARE(outerTabs(*w)->currentWidget()->objectName(), QStringLiteral("TabSheet_Aproveitamento"));
    }

    // The restore sends every product's save, and the reading of the results after them, at
    // once, each product saved on its own. All saved, the window shows the server's figures;
    // one product refused by the server, the others are restored, the refused one stays in the
    // grid with its restored price not saved, the message is shown and nothing is read again
    // (nor the day's total written); the connection lost, every product stays pending and
    // restoring again, on a new connection, saves them all.
    void restoreSavesEachProductOnItsOwn_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("all saved") << QString();
        QTest::newRow("a product in the middle refused") << QStringLiteral("preco_bloqueado");
        QTest::newRow("connection lost") << QStringLiteral("lost");
    }

    void restoreSavesEachProductOnItsOwn()
    {
        QFETCH(QString, failure);
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original + 1.5"));
        m_day->reload();
        auto w = m_day->openWindow();
        data::ClientDataSet& p = products().dataSet;
        const int price = products().PRECO().index();
        const int original = products().PRECO_ORIGINAL().index();
        // A product in the middle, so that some products are saved before it and some after it.
        const int middle = p.recordCount() / 2;
        const QString middleId = p.value(middle, p.fieldByName(QStringLiteral("ID_ABATE_PRECO")).index()).toString();
        // Only a reading of the results changes more than the prices.
        const QStringList derivedBefore = test::valuesBut(p, price);
        const double totalBefore = storedTotalAproveitamento();
        // The ids whose stored price still differs from the original, or "-" when none does,
        // because string_agg over no rows gives NULL.
        const QString notRestored = QStringLiteral(
            "select coalesce(string_agg(id_abate_preco::text, ' ' order by id_abate_preco), '-')"
            " from velko_cst.abate_preco where preco <> preco_original");
        const QString everyProduct = scalar(notRestored);
        std::unique_ptr<Variation> refusing;
        if (failure == QLatin1String("preco_bloqueado"))
            refusing = std::make_unique<Variation>(
                m_day->db(),
                QStringLiteral("ALTER TABLE velko_cst.abate_preco ADD CONSTRAINT preco_bloqueado CHECK (id_abate_preco <> %1) NOT VALID")
                    .arg(middleId),
                QStringLiteral("ALTER TABLE velko_cst.abate_preco DROP CONSTRAINT preco_bloqueado"));
        if (failure == QLatin1String("lost"))
            m_day->db().endSession(m_day->module().connection());

        // Runs the restore and returns the message shown, which is empty when none is shown.
        QString error = m_day->restorationError(*w);

        // In every case the data set shows the original prices afterwards.
        for (int r = 0; r < p.recordCount(); ++r)
            QCOMPARE(p.value(r, price), p.value(r, original));
        // Lost connection: nothing is stored, every row stays pending, and no values but the
        // prices have changed; restoring again must then save all of them.
        if (failure == QLatin1String("lost")) {
            QVERIFY2(error.startsWith(QStringLiteral("O banco de dados recusou a gravação; o valor digitado continua pendente")),
                     qPrintable(error));
            QCOMPARE(scalar(notRestored), everyProduct);
            QCOMPARE(p.changeCount(), p.recordCount());
            QCOMPARE(test::valuesBut(p, price), derivedBefore);
            error = m_day->restorationError(*w);
        }
        // Refused: only the middle product is left unrestored and pending, and nothing is read
        // again, so the stored total is unchanged.
        if (failure == QLatin1String("preco_bloqueado")) {
            QVERIFY2(error.contains(QLatin1String("preco_bloqueado")), qPrintable(error));
            QCOMPARE(scalar(notRestored), middleId);
            QCOMPARE(p.changeCount(), 1);
            QVERIFY(p.isPendingValue(middle, price));
            QCOMPARE(test::valuesBut(p, price), derivedBefore);
            QCOMPARE(storedTotalAproveitamento(), totalBefore);
        } else {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(scalar(notRestored), QStringLiteral("-"));
            QCOMPARE(p.changeCount(), 0);
            QVERIFY(test::valuesBut(p, price) != derivedBefore);
            // What the window shows is what the server gives: the products and the day.
            const QStringList shown = snapshot(p);
            const data::catalogue::AbateChain& slaughter = m_day->module().slaughter().Abate;
            const QStringList day = snapshot(slaughter.dataSet);
            QCOMPARE(slaughter.TOTAL_APROVEITAMENTO().asFloat(), storedTotalAproveitamento());
            // Reading both data sets again must not change what the window shows.
            m_day->module().reread(p);
            m_day->module().reread(slaughter.dataSet);
            QCOMPARE(snapshot(p), shown);
            QCOMPARE(snapshot(slaughter.dataSet), day);
        }
        // The window is closed before the constraint is dropped and the prices are put back.
        w.reset();
        refusing.reset();
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original"));
        m_day->reload();
    }

    void answeringNoRestoresNothing()
    {
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original + 2"));
        const QString before = storedPrices();
        auto w = m_day->openWindow();
        // Records each message and answers No to a Yes/No question, Ok to anything else.
        const ui::ScopedMessageHook no([this](ui::MessageType type, ui::MessageButtons buttons, const QString& text) {
            m_day->day.messages.push_back({type, text});
            return buttons == ui::MessageButtons::YesNo ? ui::MessageResult::No : ui::MessageResult::Ok;
        });
        action(*w, "RestaurarPrecoMedioOriginal")->trigger();
        // The confirmation is the only message, so nothing ran after No.
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Confirmation);
        QCOMPARE(m_day->day.messages[0].text, QStringLiteral("Deseja restaurar os preços médios originalmente calculados?"));
        QCOMPARE(storedPrices(), before);
        QCOMPARE(products().dataSet.changeCount(), 0);
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original"));
    }

    void restorationBandFollowsTheCurrentRow_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::newRow("never restored") << QString();
        QTest::newRow("restored") << QStringLiteral("GERENTE");
    }

    void restorationBandFollowsTheCurrentRow()
    {
        QFETCH(QString, usuario);
        // The user is written unquoted as NULL when empty, and quoted otherwise; the band shows
        // only when someone has restored.
        const Variation v(m_day->db(),
                          QStringLiteral("UPDATE velko_cst.abate_preco SET usuario_restauracao_preco = %1, preco_anterior = 1")
                              .arg(usuario.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + usuario + QLatin1Char('\'')),
                          QStringLiteral("UPDATE velko_cst.abate_preco SET usuario_restauracao_preco = NULL, preco_anterior = NULL"));
        auto w = m_day->openWindow();
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        QCOMPARE(view->band(QStringLiteral("Restauração Preço Médio"))->isVisible(), !usuario.isEmpty());
        // Its columns take no typing.
        for (const char* field : {"DATA_RESTAURACAO_PRECO", "USUARIO_RESTAURACAO_PRECO", "PRECO_ANTERIOR"}) {
            view->setFocusedColumn(view->column(QString::fromLatin1(field)));
            // None of the band's columns can be edited on the focused line.
            QVERIFY(!view->canEdit(view->focusedLine(), view->column(QString::fromLatin1(field))));
        }
    }

    void offalCriterionShapesTheProductTab_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("caption");
        QTest::newRow("A") << "A" << "Aproveitamentos";
        QTest::newRow("P") << "P" << "Produtos";
    }

    void offalCriterionShapesTheProductTab()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, caption);
        const Variation v(m_day->db(), QStringLiteral("UPDATE velko_cst.base_custo SET criterio_miudos = '%1'").arg(criterio),
                          QStringLiteral("UPDATE velko_cst.base_custo SET criterio_miudos = 'A'"));
        auto w = m_day->openWindow();
        const bool credited = criterio == QLatin1String("A");
        QCOMPARE(aproveitamentoCaption(*w), caption);
        auto* strip = child<results::SummaryStrip>(*w, "SummaryStrip");
        // Under "A" the raw-material column of the strip is blank and its values are hidden, along
        // with the grid's value per kilogram.
        QCOMPARE(strip->isColumnBlank(QStringLiteral("TOTAL_MP")), credited);
        QCOMPARE(strip->valueLabel(QStringLiteral("TOTAL_MP"))->isVisibleTo(strip), !credited);
        QCOMPARE(strip->valueLabel(QStringLiteral("TOTAL_MP_KG"))->isVisibleTo(strip), !credited);
        QCOMPARE(child<GridView>(*w, "GridCustoProdutos")->column(QStringLiteral("VALOR_MATERIA_PRIMA_KG"))->isVisible(),
                 !credited);

        // From the purchase tab the details ask for the product tab by its caption.
        action(*w, "DetalhesAproveitamento")->trigger();
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QCOMPARE(m_day->day.messages[0].type, ui::MessageType::Information);
        QCOMPARE(m_day->day.messages[0].text,
                 QStringLiteral("Selecione a aba \"%1\" e marque um item para exibir os detalhes.").arg(caption));
    }

    void detailsOpenForTheCurrentProductOnTheProductTab()
    {
        auto w = m_day->openWindow();
        const QString detail = QStringLiteral("F_AbateAproveitamentoDetalhe");
        outerTabs(*w)->setCurrentWidget(child(*w, "TabSheet_Aproveitamento"));
        // modalWindowShownBy returns the object name of the modal window that the action shows.
        QCOMPARE(modalWindowShownBy([&] { action(*w, "DetalhesAproveitamento")->trigger(); }), detail);
        auto* view = child<GridView>(*w, "GridResultadoProjetado");
        // Double-clicking a price in the projected result opens the same detail.
        QCOMPARE(modalWindowShownBy([&] { Q_EMIT view->cellDoubleClicked(0, view->column(QStringLiteral("PRECO"))); }),
                 detail);
        QVERIFY(m_day->day.messages.empty());
    }

    void condemnationTabFollowsTheParameter_data() { test::condemnationParameterRows(); }

    void condemnationTabFollowsTheParameter()
    {
        QFETCH(int, analise);
        QFETCH(bool, shown);
        const Variation v(m_day->db(), QStringLiteral("UPDATE velko_cst.parametros SET analise_condenacoes = %1").arg(analise),
                          QStringLiteral("UPDATE velko_cst.parametros SET analise_condenacoes = 1"));
        // reload makes the module read the changed parameter before the window opens.
        m_day->reload();
        auto w = m_day->openWindow();
        QCOMPARE(innerTabs(*w)->isTabVisible(innerTabs(*w)->indexOf(child(*w, "TabSheet_Condenacoes"))), shown);
    }

    // The main window's openers show F_Abate modally (cattle with the day in the caption) and
    // destroy it when it closes.
    void openersShowTheWindowModallyAndDestroyIt_data()
    {
        QTest::addColumn<bool>("bovinos");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cattle") << true << QStringLiteral("Resultado Abate - ") + QLocale().toString(kDia, QLocale::ShortFormat);
        QTest::newRow("pigs") << false << QStringLiteral("Resultado Abate");
    }

    void openersShowTheWindowModallyAndDestroyIt()
    {
        QFETCH(bool, bovinos);
        QFETCH(QString, caption);
        // Openers for the two menu labels are installed for this slot and cleared after it.
        m_day->menu->setResultWindowOpeners({results::openAbateBovinos, results::openAbateSuinos, {}, {}});
        QString shownCaption;
        QPointer<QWidget> shown;
        // The zero-delay timer runs inside the modal loop the click starts: it takes the modal
        // window, records its caption and closes it.
        QTimer::singleShot(0, this, [&] {
            shown = QApplication::activeModalWidget();
            if (shown) {
                shownCaption = shown->windowTitle();
                shown->close();
            }
        });
        if (bovinos)
            m_day->menu->Label38Click();
        else
            m_day->menu->Label44Click();
        m_day->menu->setResultWindowOpeners({});
        QCOMPARE(shownCaption, caption);
        // The QPointer is null only once the window has been deleted after closing.
        QVERIFY(shown.isNull());
        QVERIFY(m_day->day.messages.empty());
    }

    // "Atualizar", the large button at the menu bar's right end, reads the products again.
    void refreshButtonReadsTheProductsAgain()
    {
        auto w = m_day->openWindow();
        auto* bar = child<QMenuBar>(*w, "MainMenu");
        auto* button = child<QToolButton>(*w, "Atualizar");
        QCOMPARE(bar->cornerWidget(Qt::TopRightCorner), button);
        QVERIFY(button->isVisible());
        // The button sits in the right half of the menu bar.
        QVERIFY(button->geometry().left() > bar->width() / 2);
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original + 2"));
        test::rowOfProduct(products(), "1002");
        // The price shown before the click, which is now out of date with the server.
        const double stale = m_day->module().slaughter().AbateProduto.PRECO().asFloat();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_day->day.messages.empty());
        test::rowOfProduct(products(), "1002");
        QCOMPARE(m_day->module().slaughter().AbateProduto.PRECO().asFloat(),
                 scalar(QStringLiteral("select p.preco::float8 from velko_cst.abate_preco p join velko_ven.produto v"
                                       " on v.sequencial_produto = p.sequencial_produto where v.codigo_produto = '1002'"))
                     .toDouble());
        QVERIFY(m_day->module().slaughter().AbateProduto.PRECO().asFloat() != stale);
        // After the refresh the footers again match the server.
        checkSums(*child<GridView>(*w, "GridCustoProdutos"), m_day->module().slaughter().AbateProduto);
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original"));
    }

    void originalPriceColumnWidensTheRevenueBand()
    {
        auto w = m_day->openWindow();
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        QVERIFY(!view->column(QStringLiteral("PRECO_ORIGINAL"))->isVisible());
        // The original-price column widens the band from 245 to 283, by 38 pixels, and hiding it
        // gives the width back.
        QCOMPARE(view->band(QStringLiteral("Receita"))->width(), 245);
        action(*w, "PrecoMedioOriginal")->trigger();
        QVERIFY(view->column(QStringLiteral("PRECO_ORIGINAL"))->isVisible());
        QCOMPARE(view->band(QStringLiteral("Receita"))->width(), 283);
        // Showing the column also switches to the products tab.
        QCOMPARE(outerTabs(*w)->currentWidget()->objectName(), QStringLiteral("TabSheet_Aproveitamento"));
        action(*w, "PrecoMedioOriginal")->trigger();
        QCOMPARE(view->band(QStringLiteral("Receita"))->width(), 245);
    }

    // On "Aproveitamentos", headers dragged with the mouse: "Merc" onto the group-by box after
    // "Grupo" groups each group by market, the sums still the server's; "Peso" dropped on the
    // left half of "Caixas" stands before it; "Grupo" dragged back onto the headers ungroups.
    void productHeadersDragWithTheMouse()
    {
        auto w = m_day->openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTabBar* tabs = outerTabs(*w)->tabBar();
        test::clickWithMouse(tabs, tabs->tabRect(outerTabs(*w)->indexOf(child(*w, "TabSheet_Aproveitamento"))).center());
        auto* view = child<GridView>(*w, "GridCustoProdutos");
        QVERIFY(view->isVisible());
        const auto header = [view](const char* field) { return view->columnHeaderRect(view->column(QString::fromLatin1(field))); };
        const auto grouping = [view] {
            QStringList fields;
            for (const auto& g : view->model().grouping())
                fields << g.column->fieldName();
            return fields;
        };
        grid::GroupByBox* box = view->groupByBox();
        // Dropped 30 pixels past the first button of the box, the market becomes the second
        // grouping level.
        test::dragWithMouse(view->viewport(), header("ID_MERCADO").center(), box,
                            QPoint(box->buttonRect(0).right() + 30, box->height() / 2));
        QCOMPARE(grouping(), (QStringList{QStringLiteral("DESCRICAO_GRUPO"), QStringLiteral("ID_MERCADO")}));
        // A column that is grouped on is hidden from the headers.
        QVERIFY(!view->column(QStringLiteral("ID_MERCADO"))->isVisible());
        checkSums(*view, m_day->module().slaughter().AbateProduto);

        // Dropped on the left half of "Caixas", "Peso" lands just before it.
        test::dragWithMouse(view->viewport(), header("PESO").center(), view->viewport(), header("CAIXAS").topLeft() + QPoint(4, 4));
        QCOMPARE(header("PESO").right() + 1, header("CAIXAS").left());

        // Dropped just right of the centre of "Pecas", the group column returns after it and the
        // grouping keeps only the market.
        test::dragWithMouse(box, box->buttonRect(0).center(), view->viewport(), header("PECAS").center() + QPoint(4, 0));
        QCOMPARE(grouping(), QStringList{QStringLiteral("ID_MERCADO")});
        QCOMPARE(header("PECAS").right() + 1, header("DESCRICAO_GRUPO").left());
        QVERIFY(m_day->day.messages.empty());
    }
};

QTEST_MAIN(TestSlaughterResult)
#include "tst_slaughter_result.moc"
