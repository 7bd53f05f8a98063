// The conveniences every grid offers, typed as a user types them in pt_BR: Ctrl+F finds a
// product by code or name (accents and case aside), moving to and highlighting the matches,
// Escape closing the box; Ctrl+C copies the selected rows as tab-separated text with the
// captions and the numbers as shown, Ctrl+A first taking every row.

#include "tests/grid/ProductRows.h"

#include "ui/grid/GridColumn.h"
#include "ui/grid/GridFindBar.h"
#include "ui/grid/GridView.h"
#include "tests/support/UserInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace custos::grid;
using namespace custos::test;

namespace {

// Products grouped by "Grupo", ordered by code: CORTES 1012 Picanha, 1015 Alcatra, 1018
// Contrafilé, 1021 Coxão; MIÚDOS 3001 Fígado, 3004 Coração; OSSOS 4002 Sebo, 4005 Farinha.
struct ProductsFixture
{
    MemoryRowSource source;
    GridView view;

    explicit ProductsFixture(bool multiSelect = true)
    {
        loadProducts(source);
        view.addColumn("GRUPO", "Grupo", nullptr, 80);
        view.addColumn("CODIGO", "Código", nullptr, 60);
        view.addColumn("PRODUTO", "Produto", nullptr, 120);
        view.addColumn("PESO", "Peso", nullptr, 90);
        view.addColumn("VALOR", "Preço", nullptr, 90);
        view.setMultiSelect(multiSelect);
        view.setSource(&source);
        view.model().groupBy(view.column("GRUPO"));
        view.model().setSorting({{"CODIGO", Qt::AscendingOrder}});
        view.resize(600, 400);
        view.show();
        view.setFocus();
    }
    QString focusedProduct() const
    {
        const int row = view.focusedSourceRow();
        return row < 0 ? QString() : source.value(row, PRODUTO).toString();
    }
    GridFindBar* findBar() const { return view.findChild<GridFindBar*>("gridFindBar"); }
    QLineEdit* findText() const { return view.findChild<QLineEdit*>("gridFindText"); }
    QString findCount() const { return view.findChild<QLabel*>("gridFindCount")->text(); }
    void clickRow(const QString& product, Qt::KeyboardModifiers modifiers = {})
    {
        for (int row = 0; row < source.rowCount(); ++row)
            if (source.value(row, PRODUTO).toString() == product) {
                const QRect cell = view.cellRect(view.model().lineOfSourceRow(row), view.column("PRODUTO"));
                QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cell.center());
                return;
            }
        QFAIL("no such product");
    }
};

} // namespace

class TestGridFindCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typedTextMovesToTheFirstMatch_data();
    void typedTextMovesToTheFirstMatch();
    void enterWalksTheMatchesAndEscapeCloses();
    void matchingCellsArePaintedHighlighted();
    void copiedRowsLandInSpreadsheetCells_data();
    void copiedRowsLandInSpreadsheetCells();
    void copyInACellEditorCopiesItsText();
    void layoutIsReadBackWhenTheWindowIsCreatedAgain();
};

void TestGridFindCopy::typedTextMovesToTheFirstMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("count");
    QTest::newRow("name, without the accent") << "coracao" << "Coração" << "1 de 1";
    QTest::newRow("name, upper case with the accent") << "FÍG" << "Fígado" << "1 de 1";
    QTest::newRow("part of several names") << "ca" << "Alcatra" << "2 de 3";
    QTest::newRow("code") << "4005" << "Farinha" << "1 de 1";
    QTest::newRow("nothing matches") << "qz" << "Alcatra" << "Nenhum encontrado";
}

// Typed into the box Ctrl+F opened, the text moves the grid from the row the search started on
// (Alcatra) to the first match after it in display order, or leaves it when nothing matches.
void TestGridFindCopy::typedTextMovesToTheFirstMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, focused);
    QFETCH(QString, count);
    ProductsFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.clickRow("Picanha");
    f.clickRow("Alcatra");
    QTest::keyClick(&f.view, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(f.findBar()->isVisible());
    QVERIFY(f.findText()->hasFocus());
    QTest::keyClicks(f.findText(), typed);
    QCOMPARE(f.focusedProduct(), focused);
    QCOMPARE(f.findCount(), count);
}

void TestGridFindCopy::enterWalksTheMatchesAndEscapeCloses()
{
    ProductsFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.clickRow("Picanha");
    QTest::keyClick(&f.view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(f.findText(), "ca");
    QStringList visited{f.focusedProduct()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(f.findText(), Qt::Key_Return);
        visited << f.focusedProduct();
    }
    QCOMPARE(visited, (QStringList{"Picanha", "Alcatra", "Coração", "Picanha"}));
    QTest::keyClick(f.findText(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(f.focusedProduct(), QString("Coração"));
    QCOMPARE(f.findCount(), QString("3 de 3"));
    QTest::keyClick(f.findText(), Qt::Key_Escape);
    QVERIFY(!f.findBar()->isVisible());
    QVERIFY(f.view.hasFocus());
    // The grid keeps its keys: Up moves on from the match.
    QTest::keyClick(&f.view, Qt::Key_Up);
    QCOMPARE(f.focusedProduct(), QString("Fígado"));
    // Opened again, the box holds the last search selected, and Escape on the grid closes it too.
    QTest::keyClick(&f.view, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(f.findText()->selectedText(), QString("ca"));
    f.view.setFocus();
    QTest::keyClick(&f.view, Qt::Key_Escape);
    QVERIFY(!f.findBar()->isVisible());
}

// The cells holding the text are painted over in yellow, the others are not.
void TestGridFindCopy::matchingCellsArePaintedHighlighted()
{
    ProductsFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.clickRow("Sebo");
    const QImage before = f.view.grab().toImage();
    QTest::keyClick(&f.view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(f.findText(), "coxao");
    QCOMPARE(f.focusedProduct(), QString("Coxão"));
    QTest::keyClick(f.findText(), Qt::Key_Escape); // the box closes: the grid paints alone
    const QImage focusedOnly = f.view.grab().toImage();
    QTest::keyClick(&f.view, Qt::Key_F, Qt::ControlModifier);
    const QImage highlighted = f.view.grab().toImage();
    const auto pixelAt = [&f](const QImage& image, const QString& product, const QString& field) {
        for (int row = 0; row < f.source.rowCount(); ++row)
            if (f.source.value(row, PRODUTO).toString() == product) {
                const QRect cell = f.view.cellRect(f.view.model().lineOfSourceRow(row), f.view.column(field));
                const QPoint p = f.view.viewport()->mapTo(&f.view, cell.topLeft() + QPoint(3, 3));
                return image.pixelColor(p);
            }
        return QColor();
    };
    const QColor matched = pixelAt(highlighted, "Coxão", "PRODUTO");
    QVERIFY2(matched.red() > 200 && matched.green() > 150 && matched.blue() < 150, qPrintable(matched.name()));
    QCOMPARE(pixelAt(highlighted, "Coxão", "PESO"), pixelAt(focusedOnly, "Coxão", "PESO"));
    QCOMPARE(pixelAt(highlighted, "Picanha", "PRODUTO"), pixelAt(before, "Picanha", "PRODUTO"));
}

void TestGridFindCopy::copiedRowsLandInSpreadsheetCells_data()
{
    QTest::addColumn<bool>("multiSelect");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QStringList>("lines");
    const QString header = "Grupo\tCódigo\tProduto\tPeso\tPreço";
    const QStringList everyRow{header,
                               "CORTES\t1012\tPicanha\t10,500\t600,25",
                               "CORTES\t1015\tAlcatra\t12,125\t450,50",
                               "CORTES\t1018\tContrafilé\t8,000\t320,00",
                               "CORTES\t1021\tCoxão\t9,750\t300,00",
                               "MIÚDOS\t3001\tFígado\t4,250\t40,10",
                               "MIÚDOS\t3004\tCoração\t2,000\t22,40",
                               "OSSOS\t4002\tSebo\t20,000\t80,00",
                               "OSSOS\t4005\tFarinha\t30,500\t70,15"};
    QTest::newRow("two rows clicked") << true << false
                                      << QStringList{header, everyRow[1], everyRow[7]};
    QTest::newRow("every row") << true << true << everyRow;
    QTest::newRow("one row of a single selection grid") << false << false << QStringList{header, everyRow[7]};
    QTest::newRow("every row of a single selection grid") << false << true << everyRow;
}

// Ctrl+C puts the selected rows in display order under the captions of the columns shown,
// numbers formatted as the grid shows them in pt_BR.
void TestGridFindCopy::copiedRowsLandInSpreadsheetCells()
{
    QFETCH(bool, multiSelect);
    QFETCH(bool, selectAll);
    QFETCH(QStringList, lines);
    ProductsFixture f(multiSelect);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QGuiApplication::clipboard()->clear();
    f.clickRow("Sebo");
    if (multiSelect)
        f.clickRow("Picanha", Qt::ControlModifier);
    if (selectAll)
        QTest::keyClick(&f.view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&f.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), lines.join('\n') + '\n');
    if (!multiSelect && selectAll) {
        // Moving on ends the mark: the next copy takes the focused row.
        QTest::keyClick(&f.view, Qt::Key_Down);
        QTest::keyClick(&f.view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().count('\n'), 2);
    }
}

// While a cell is edited, Ctrl+C is the editor's own.
void TestGridFindCopy::copyInACellEditorCopiesItsText()
{
    ProductsFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.clickRow("Sebo");
    QGuiApplication::clipboard()->setText("antes");
    QTest::keyClick(&f.view, Qt::Key_F2);
    QVERIFY(f.view.isEditing());
    auto* editor = qobject_cast<QLineEdit*>(f.view.cellEditor());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Sebo"));
}

// The order, widths and sorting the user leaves in a grid are there again when its window is
// created anew.
void TestGridFindCopy::layoutIsReadBackWhenTheWindowIsCreatedAgain()
{
    const auto inWindow = [](ProductsFixture& f, QWidget& window) {
        window.setObjectName("F_Produtos");
        f.view.setObjectName("GridProdutos");
        f.view.setParent(&window);
        window.resize(700, 450);
        f.view.setGeometry(0, 0, 650, 400);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    };
    int widened = 0;
    {
        QWidget window;
        ProductsFixture f;
        QVERIFY(inWindow(f, window));
        // Peso dragged before Código, Produto widened by its border, Preço clicked to sort.
        const QRect peso = f.view.columnHeaderRect(f.view.column("PESO"));
        const QRect codigo = f.view.columnHeaderRect(f.view.column("CODIGO"));
        dragWithMouse(f.view.viewport(), peso.center(), f.view.viewport(), QPoint(codigo.left() + 4, codigo.center().y()));
        const QRect produto = f.view.columnHeaderRect(f.view.column("PRODUTO"));
        dragWithMouse(f.view.viewport(), QPoint(produto.right() - 1, produto.center().y()), f.view.viewport(),
                      QPoint(produto.right() + 39, produto.center().y()));
        widened = f.view.column("PRODUTO")->width();
        QVERIFY(widened > 120);
        const QRect preco = f.view.columnHeaderRect(f.view.column("VALOR"));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(preco.left() + 10, preco.center().y()));
        QCOMPARE(f.view.model().sorting().size(), 1);
        window.close();
        f.view.setParent(nullptr);
    }
    QWidget window;
    ProductsFixture f;
    QVERIFY(inWindow(f, window));
    QStringList order;
    for (const GridColumn* c : f.view.model().columns())
        order << c->fieldName();
    QCOMPARE(order, (QStringList{"GRUPO", "PESO", "CODIGO", "PRODUTO", "VALOR"}));
    QCOMPARE(f.view.column("PRODUTO")->width(), widened);
    QCOMPARE(f.view.model().sorting().size(), 1);
    QCOMPARE(f.view.model().sorting()[0].field, QString("VALOR"));
    QCOMPARE(f.view.model().grouping().size(), 1);
    f.view.setParent(nullptr);
}

QTEST_MAIN(TestGridFindCopy)
#include "tst_grid_find_copy.moc"
