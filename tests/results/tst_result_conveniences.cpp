// What the result windows offer an analyst beyond their menus, tried on F_Abate over the
// fixture day with the keys and clicks of a user in pt_BR: "Restaurar Preço" restores the
// selected product's original price and leaves every other price as it was (refused, as the
// restore of all prices is, on a closed day and for an operator); a typed price far from the
// original one asks first, at the share set under "Ferramentas" and remembered for the user;
// F5 is "Atualizar"; Ctrl+F and Ctrl+C in the product grid.

#include "ui/MessageBox.h"
#include "catalogue/Areas.h"
#include "results/common/PriceOutlier.h"
#include "tests/results/SlaughterDay.h"
#include "ui/UserSettings.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QtTest>

using namespace custos;
using custos::grid::GridView;
using custos::test::child;
using custos::test::SlaughterDay;
using custos::test::typeIntoCell;

namespace {

// The product grid of the window, on its tab, with the product of code clicked.
GridView* productClicked(results::TF_Abate& w, const data::catalogue::ProductChain& products, const char* code)
{
    // Clicks are sent only once the window is active; if it never becomes active, qFatal ends the
    // whole test run instead of failing one test.
    if (!QTest::qWaitForWindowActive(&w))
        qFatal("the window is not active");
    // The product grid sits on this tab, which is made current before a cell rectangle of the grid
    // is read and clicked.
    child<QTabWidget>(w, "PageControl1")->setCurrentWidget(child(w, "TabSheet_Aproveitamento"));
    auto* view = child<GridView>(w, "GridCustoProdutos");
    // The product's row in the grid's source; grouping and sorting can put it on another display
    // line, so lineOfSourceRow maps it before the rectangle is taken.
    const int row = test::rowOfProduct(products, code);
    // The click lands at the centre of the product's description cell, which works whatever column
    // order the grid has.
    const QRect cell = view->cellRect(view->model().lineOfSourceRow(row), view->column(QStringLiteral("DESCRICAO_PRODUTO")));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // The focused source row proves that the click selected the product; without it, later checks
    // would run against whichever product was current.
    if (view->focusedSourceRow() != row)
        qFatal("the click did not reach product %s", code);
    return view;
}

} // namespace

// Each test opens a result window of the fixture day, acts as the user would, checks the database
// and the module's datasets, and puts every price back to its original value before it ends.
class TestResultConveniences : public QObject
{
    Q_OBJECT

    std::unique_ptr<SlaughterDay> m_day;

    // The module's slaughter product chain; its current record is what the window shows for the
    // selected product.
    const data::catalogue::AbateProdutoChain& products() const { return m_day->module().slaughter().AbateProduto; }
    QString scalar(const QString& sql) const { return m_day->scalar(sql); }
    // Each product's stored price, by code.
    QString storedPrices(const QString& exceptCode = {}) const
    {
        // Pairs are joined in id_abate_preco order, so two calls give the same text whenever the
        // prices are unchanged, e.g. "1001:10.50 1003:8.00" with 1002 left out.
        return scalar(QStringLiteral("select string_agg(v.codigo_produto || ':' || p.preco::text, ' ' order by p.id_abate_preco)"
                                     " from velko_cst.abate_preco p join velko_ven.produto v"
                                     " on v.sequencial_produto = p.sequencial_produto where v.codigo_produto <> '%1'")
                          .arg(exceptCode));
    }
    // The price the window saves, read as float8 so it compares directly with a double.
    double storedPrice(const char* code) const
    {
        return scalar(QStringLiteral("select p.preco::float8 from velko_cst.abate_preco p join velko_ven.produto v"
                                     " on v.sequencial_produto = p.sequencial_produto where v.codigo_produto = '%1'")
                          .arg(QLatin1String(code)))
            .toDouble();
    }
    // The price as first calculated; it is what "Restaurar Preço" puts back.
    double originalPrice(const char* code) const
    {
        return scalar(QStringLiteral("select p.preco_original::float8 from velko_cst.abate_preco p join velko_ven.produto v"
                                     " on v.sequencial_produto = p.sequencial_produto where v.codigo_produto = '%1'")
                          .arg(QLatin1String(code)))
            .toDouble();
    }
    // Every stored price goes back to its original value, so the next test starts from the fixture
    // prices.
    void resetPrices() { m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original")); }

private Q_SLOTS:
    // One fixture day serves every test, and the settings are read for the user ANALISTA.
    void initTestCase()
    {
        m_day = std::make_unique<SlaughterDay>();
        ui::UserSettings::setUser(QStringLiteral("ANALISTA"));
    }

    // Before each test the recorded messages are cleared, auto refresh is switched on and the
    // user's stored share is removed. This makes the share start at its default of 50 %.
    void init()
    {
        m_day->day.messages.clear();
        m_day->module().setAutoRefresh(true);
        ui::UserSettings().remove(QStringLiteral("precos/variacaoMaxima"));
    }

    // The rows supply the autoRefresh column, so the restore is tried with automatic refresh both
    // on and off.
    void restoringOnePriceLeavesEveryOtherPrice_data() { test::autoRefreshRows(); }

    void restoringOnePriceLeavesEveryOtherPrice()
    {
        QFETCH(bool, autoRefresh);
        // Every price is moved 1.5 away from its original. A restore of one product then shows as
        // one changed price, while a restore of all prices would change every other price too.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original + 1.5"));
        // The module reads the raised prices before the window is opened.
        m_day->reload();
        auto w = m_day->openWindow();
        // The window is opened with auto refresh on, and the row's setting is applied only
        // afterwards.
        m_day->module().setAutoRefresh(autoRefresh);
        // The other products' prices are taken before the restore, to prove later that they did
        // not change.
        const QString others = storedPrices(QStringLiteral("1002"));
        GridView* view = productClicked(*w, products(), "1002");
        // Every message is recorded and answered Yes, which accepts the confirmation.
        const ui::ScopedMessageHook yes([this](ui::MessageType type, ui::MessageButtons, const QString& text) {
            m_day->day.messages.push_back({type, text});
            return ui::MessageResult::Yes;
        });
        child<QAction>(*w, "RestaurarPreco")->trigger();
        // Only the confirmation is shown; any later error or notice would add a second message.
        QCOMPARE(m_day->day.messages.size(), std::size_t(1));
        QVERIFY2(m_day->day.messages[0].text.startsWith(
                     QStringLiteral("Deseja restaurar o preço médio originalmente calculado do produto 1002 - ")),
                 qPrintable(m_day->day.messages[0].text));
        QCOMPARE(storedPrice("1002"), originalPrice("1002"));
        QCOMPARE(storedPrices(QStringLiteral("1002")), others);
        // The restore leaves no pending change in the client dataset.
        QCOMPARE(products().dataSet.changeCount(), 0);
        // The product stays selected, showing its restored price.
        QCOMPARE(view->focusedSourceRow(), test::rowOfProduct(products(), "1002"));
        // The chain's current record still belongs to 1002 and already holds its restored price.
        QCOMPARE(m_day->module().slaughter().AbateProduto.PRECO().asFloat(), originalPrice("1002"));
        resetPrices();
    }

    // The rows supply the operador column: false for a closed day, true for an operator.
    void restoringOnePriceIsRefusedWhereRestoringAllIs_data() { test::closedDayOrOperatorRows(); }

    void restoringOnePriceIsRefusedWhereRestoringAllIs()
    {
        QFETCH(bool, operador);
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = preco_original + 1.5"));
        const QString before = storedPrices();
        {
            // The lock is either a closed day or an operator session, never both. It holds only
            // inside this block, so the prices are checked after it is released.
            const test::LockedDay locked(*m_day, "abate", !operador, operador);
            auto w = m_day->openWindow();
            productClicked(*w, products(), "1002");
            const ui::ScopedMessageHook yes([this](ui::MessageType type, ui::MessageButtons, const QString& text) {
                m_day->day.messages.push_back({type, text});
                return ui::MessageResult::Yes;
            });
            child<QAction>(*w, "RestaurarPreco")->trigger();
            // The refusal comes as an error that names the data as read-only, the same error the
            // restore of all prices gives.
            QVERIFY(!m_day->day.messages.empty());
            QCOMPARE(m_day->day.messages.back().type, ui::MessageType::Error);
            QVERIFY2(m_day->day.messages.back().text.contains(QLatin1String("somente leitura")),
                     qPrintable(m_day->day.messages.back().text));
        }
        // The refused restore wrote nothing: every price still has its raised value.
        QCOMPARE(storedPrices(), before);
        resetPrices();
        // The prices were reset behind the module, so the module reads them again for the next
        // test.
        m_day->reload();
    }

    // factor scales the original price, and the share is 50 %. So 1.4 and 0.6 are accepted without
    // a question, while 1.6 and 0.4 ask. answerYes matters only when the question is asked.
    void outlierPriceAsksFirst_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::newRow("within the share") << 1.4 << false << false << true;
        QTest::newRow("below, within the share") << 0.6 << false << false << true;
        QTest::newRow("above the share, kept") << 1.6 << true << true << true;
        QTest::newRow("above the share, refused") << 1.6 << false << true << false;
        QTest::newRow("below the share, refused") << 0.4 << false << true << false;
    }

    // The share is 50 % of the original price; a refused price stays in the editor, unsaved.
    void outlierPriceAsksFirst()
    {
        QFETCH(double, factor);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        auto w = m_day->openWindow();
        GridView* view = productClicked(*w, products(), "1002");
        const double before = storedPrice("1002");
        // The price is rounded to cents so the typed text and the saved value agree, e.g. 12.345 ×
        // 1.4 = 17.283, then 1728.3 rounds to 1728, giving 17.28.
        const double typed = std::round(originalPrice("1002") * factor * 100) / 100;
        QStringList questions;
        const ui::ScopedMessageHook answer([&](ui::MessageType, ui::MessageButtons buttons, const QString& text) {
            questions << text;
            // Only a Yes/No question can be answered Yes; any other message gets No.
            return buttons == ui::MessageButtons::YesNo && answerYes ? ui::MessageResult::Yes : ui::MessageResult::No;
        });
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        // The price is typed with the default locale's decimal separator, as the user would type
        // it.
        typeIntoCell(view, QLocale().toString(typed, 'f', 2));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY2(questions[0].contains(QStringLiteral("difere do preço original")) && questions[0].contains(QStringLiteral("50 %")),
                     qPrintable(questions[0]));
        // An accepted price is saved exactly as typed, and a refused one leaves the stored price
        // as it was before.
        QCOMPARE(storedPrice("1002"), saved ? typed : before);
        QCOMPARE(view->isEditing(), !saved);
        // Escape abandons the refused edit, so the window closes with no open editor.
        if (view->isEditing())
            QTest::keyClick(view->cellEditor(), Qt::Key_Escape);
        resetPrices();
    }

    // "Ferramentas" > "Variação Máxima do Preço..." takes the share typed in percent; a window
    // opened afterwards asks at that share.
    void outlierShareIsRememberedForTheUser()
    {
        {
            auto w = m_day->openWindow();
            // trigger() blocks inside the modal dialog, so the dialog is answered from a zero
            // timer that runs once the dialog's event loop is running.
            QTimer::singleShot(0, [] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QCOMPARE(dialog->objectName(), QStringLiteral("F_VariacaoMaximaPreco"));
                auto* spin = dialog->findChild<QDoubleSpinBox*>();
                // The spin box starts at the default 50, since init removed any stored share.
                QCOMPARE(spin->value(), 50.0);
                spin->selectAll();
                // 20 is typed in percent and ends up stored as the fraction 0.2.
                QTest::keyClicks(spin, QStringLiteral("20"));
                QTest::keyClick(spin, Qt::Key_Return);
            });
            child<QAction>(*w, "VariacaoMaximaPreco")->trigger();
        }
        // outlierShare returns the share as a fraction of the original price.
        QCOMPARE(results::outlierShare(), 0.2);
        auto w = m_day->openWindow();
        GridView* view = productClicked(*w, products(), "1002");
        QStringList questions;
        const ui::ScopedMessageHook yes([&](ui::MessageType, ui::MessageButtons, const QString& text) {
            questions << text;
            return ui::MessageResult::Yes;
        });
        view->setFocusedColumn(view->column(QStringLiteral("PRECO")));
        // The typed price is 130 % of the original, 30 % above it. That is inside the default 50 %
        // but outside the remembered 20 %, so only the remembered share can cause the question.
        typeIntoCell(view, QLocale().toString(std::round(originalPrice("1002") * 130) / 100, 'f', 2));
        QTest::keyClick(view->cellEditor(), Qt::Key_Return);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains(QStringLiteral("20 %")), qPrintable(questions[0]));
        // Another user keeps the share of 50 %.
        ui::UserSettings::setUser(QStringLiteral("GERENTE"));
        QCOMPARE(results::outlierShare(), 0.5);
        ui::UserSettings::setUser(QStringLiteral("ANALISTA"));
        resetPrices();
    }

    // F5 reads the window's datasets again, as "Atualizar" does.
    void f5Refreshes()
    {
        auto w = m_day->openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The price is changed in the database behind the open window, so the window's datasets
        // keep the old value until they are read again.
        m_day->db().exec(QStringLiteral("UPDATE velko_cst.abate_preco SET preco = 123.45 WHERE sequencial_produto ="
                                        " (select sequencial_produto from velko_ven.produto where codigo_produto = '1002')"));
        productClicked(*w, products(), "1002");
        // The dataset does not yet show the new price, so the later check can only pass through
        // the refresh.
        QVERIFY(m_day->module().slaughter().AbateProduto.PRECO().asFloat() != 123.45);
        QTest::keyClick(w.get(), Qt::Key_F5);
        // The product is looked up again after the refresh, before the current record's price is
        // read.
        test::rowOfProduct(products(), "1002");
        // QCOMPARE compares doubles fuzzily, so the float8 read back matches 123.45.
        QCOMPARE(m_day->module().slaughter().AbateProduto.PRECO().asFloat(), 123.45);
        resetPrices();
    }

    // Ctrl+F finds a product by its name in the product grid, Ctrl+C copies its row with the
    // captions, the price as the grid shows it.
    void findAndCopyInTheProductGrid()
    {
        auto w = m_day->openWindow();
        // The grid starts on 1001, so finding 1002 has to move the focus.
        GridView* view = productClicked(*w, products(), "1001");
        const int row = test::rowOfProduct(products(), "1002");
        // The name is read from the chain's current record right after 1002 is looked up; the
        // copied row later shows that it is 1002's name.
        const QString name = m_day->module().slaughter().AbateProduto.DESCRICAO_PRODUTO().asString();
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        auto* text = child<QLineEdit>(*view, "gridFindText");
        QVERIFY(text->hasFocus());
        // The name is typed in lower case, so the search has to ignore case.
        QTest::keyClicks(text, name.toLower());
        QCOMPARE(view->focusedSourceRow(), row);
        // Escape closes the find box and gives the focus back to the grid, where Ctrl+C acts.
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        // The copied text ends with a newline, so splitting yields the captions, the focused row
        // and an empty string.
        QCOMPARE(lines.size(), 3); // the captions, the row, the end of the last line
        QVERIFY2(lines[0].startsWith(QStringLiteral("Código\tProduto\t")), qPrintable(lines[0]));
        const QStringList cells = lines[1].split(QLatin1Char('\t'));
        QCOMPARE(cells[0], QStringLiteral("1002"));
        QCOMPARE(cells[1], name);
        // The price column is found by its caption rather than by position; it cannot be at index
        // 0, which holds "Código".
        const int price = int(lines[0].split(QLatin1Char('\t')).indexOf(QStringLiteral("Preço")));
        QVERIFY(price > 0);
        // The copied price is the grid's display text, so in pt_BR it has a decimal comma.
        QCOMPARE(cells[price], view->model().cellText(row, view->column(QStringLiteral("PRECO"))));
        QVERIFY2(cells[price].contains(QLatin1Char(',')), qPrintable(cells[price]));
    }
};

// QTEST_MAIN builds the application and runs every private slot in declaration order.
QTEST_MAIN(TestResultConveniences)
#include "tst_result_conveniences.moc"
