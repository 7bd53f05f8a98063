// The grid bound to the dataset layer (a data source over a client dataset read from the test
// database): grouped sums, price edits saved through the dataset's post, a post refused by the
// dataset's rule, and a read-only dataset that never enters edit mode; a price clicked into edit
// and left unchanged writes nothing, a typed one is saved as typed, one the column cannot hold is
// refused before it is sent, and one the server refused is put back with Escape.

#include "session/DatabaseError.h"
#include "tests/support/UserInput.h"
#include "../data/PriceFixture.h"

#include "data/DataError.h"
#include "data/DataSource.h"
#include "ui/grid/DataSourceRows.h"
#include "data/DisplayFormat.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "ui/MessageBox.h"

#include <QLineEdit>
#include <QtTest>

using namespace custos;
using namespace custos::grid;
using custos::test::PriceDataSets;
using custos::test::TestDatabase;

class TestGridDataset : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<PriceDataSets> m_sets;
    std::unique_ptr<data::DataSource> m_dts;
    std::unique_ptr<DataSourceRows> m_rows;
    std::unique_ptr<GridView> m_view;
    QStringList m_errors;

    data::ClientDataSet& cds() { return m_sets->cds; }
    QString storedPrice(int id) const
    {
        return m_db->scalar(QStringLiteral("select preco::float8 from velko_cst.tst_preco where id_preco = %1").arg(id));
    }
    QString storedPriceText(int id) const
    {
        return m_db->scalar(QStringLiteral("select preco::text from velko_cst.tst_preco where id_preco = %1").arg(id));
    }
    // Clicks the price of the product with this id, and again, as the user opens its editor.
    QLineEdit* openPriceEditor(int id)
    {
        const QPoint cell = m_view->cellRect(m_view->model().lineOfSourceRow(id - 1), m_view->column("PRECO")).center();
        custos::test::clickWithMouse(m_view->viewport(), cell);
        custos::test::clickWithMouse(m_view->viewport(), cell);
        return qobject_cast<QLineEdit*>(m_view->cellEditor());
    }
    // The module's way of saving: the rows refused stay pending and the user is told.
    void saveAsTheModuleDoes()
    {
        cds().setAfterPost(QStringLiteral("save"), [](data::DataSet& posted) {
            auto& dataSet = static_cast<data::ClientDataSet&>(posted);
            if (dataSet.applyUpdates() > 0)
                throw data::DataError(dataSet.updateErrors().join(u'\r'));
        });
    }
    // Focuses the product with this id and types a price into its cell, ending with Enter.
    void typePrice(int id, const QString& text)
    {
        QVERIFY(m_view->focusSourceRow(id - 1));
        m_view->setFocusedColumn(m_view->column("PRECO"));
        QVERIFY(m_view->startEditing(text));
        QTest::keyClick(m_view->cellEditor(), Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Kind::Unit);
    }

    void init()
    {
        custos::test::resetPriceTable(*m_db);
        m_sets = std::make_unique<PriceDataSets>(*m_db);
        m_sets->usePriceSaveMap();
        cds().declareField("PRECO", data::FieldKind::Float).setDisplayFormat("#,0.000");
        cds().declareField("PRECO_TOTAL", data::FieldKind::Float).setDisplayFormat("#,0.00");
        cds().setAfterPost(QStringLiteral("save"), [](data::DataSet& posted) { static_cast<data::ClientDataSet&>(posted).applyUpdates(); });
        m_dts = std::make_unique<data::DataSource>(&cds());
        m_rows = std::make_unique<DataSourceRows>(m_dts.get());
        m_view = std::make_unique<GridView>();
        m_view->addColumn("GRUPO", "Grupo");
        m_view->addColumn("ID_PRECO", "Id");
        m_view->addColumn("PRECO", "Preço", nullptr, 90);
        m_view->addColumn("PRECO_TOTAL", "Receita", nullptr, 90);
        m_view->model().addGroupSummary({m_view->column("PRECO"), {}, "#,0.000", Qt::AlignRight, {}});
        m_view->model().addFooterSummary({m_view->column("PRECO_TOTAL"), {}, "#,0.00", Qt::AlignRight, {}});
        m_view->model().setGrouping({{m_view->column("GRUPO"), Qt::AscendingOrder}});
        m_view->setEnterActsAsDown(true);
        m_view->setFooterVisible(true);
        m_errors.clear();
        connect(m_view.get(), &GridView::errorShown, this, [this](const QString& m) { m_errors << m; });
        m_view->resize(500, 300);
        m_view->setSource(m_rows.get());
        m_view->show();
        cds().open();
    }

    void cleanup()
    {
        m_view.reset();
        m_rows.reset();
        m_dts.reset();
        m_sets.reset();
    }

    void priceEditIsSavedAndSummed()
    {
        const QLocale locale;
        // BOVINO holds ids 1 and 2 (10.25 + 12.5).
        QCOMPARE(m_view->model().groupFooterText(0, m_view->column("PRECO")), data::formatNumber(22.75, "#,0.000", locale));
        typePrice(2, "20");
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(storedPrice(2), QString("20"));
        QVERIFY(cds().state() != data::DataSet::State::Edit);
        QCOMPARE(m_view->model().groupFooterText(0, m_view->column("PRECO")), data::formatNumber(30.25, "#,0.000", locale));
        // Enter moved down past BOVINO's footer onto the next group row; the dataset stays put.
        const int line = m_view->focusedLine();
        QCOMPARE(m_view->model().lineKind(line), LineRef::GroupRow);
        QCOMPARE(m_view->model().groupText(m_view->model().lineNode(line)), QString("Grupo : MIUDOS"));
        QCOMPARE(cds().recNo(), 2);
        // Down again reaches the group's row, which becomes the current record.
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QCOMPARE(cds().recNo(), 5);
    }

    void refusedPostKeepsTheEdit()
    {
        custos::ui::ScopedMessageHook answer([](auto, auto, const QString&) { return custos::ui::MessageResult::Ok; });
        cds().setBeforePost(QStringLiteral("price limit"), [](data::DataSet& d) {
            if (d.fieldByName("PRECO").asFloat() > 100)
                throw data::DataError("Preço acima do permitido.");
        });
        typePrice(1, "150");
        QCOMPARE(m_errors, QStringList{"Preço acima do permitido."});
        QCOMPARE(m_view->focusedSourceRow(), 0);
        QVERIFY(cds().state() == data::DataSet::State::Edit);
        QCOMPARE(cds().fieldByName("PRECO").asFloat(), 150.0);
        QCOMPARE(storedPrice(1), QString("10.25"));
    }

    // A dataset event of the post (the save rule) refused by the server: the grid shows the
    // sentence over the server's message and goes on.
    void saveRefusedByTheServerIsShown()
    {
        custos::ui::ScopedMessageHook answer([](auto, auto, const QString&) { return custos::ui::MessageResult::Ok; });
        cds().setAfterPost(QStringLiteral("refused save"), [](data::DataSet&) {
            custos::session::raiseDatabaseError(QStringLiteral("permission denied for table abate_preco"),
                                                QStringLiteral("42501"));
        });
        typePrice(1, "12");
        QCOMPARE(m_errors, QStringList{"Permissão negada para esta operação.\rpermission denied for table abate_preco"});
        cds().setAfterPost(QStringLiteral("save"), [](data::DataSet& posted) { static_cast<data::ClientDataSet&>(posted).applyUpdates(); });
        typePrice(2, "21"); // the grid goes on editing and saving
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(storedPrice(2), QString("21"));
    }

    void priceLeftUnchangedWritesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("nothing typed, Enter") << QString() << int(Qt::Key_Return);
        QTest::newRow("letters typed, Enter") << QStringLiteral("abc") << int(Qt::Key_Return);
        QTest::newRow("nothing typed, Down") << QString() << int(Qt::Key_Down);
    }

    // Clicked into edit, the price shows every decimal it holds, with the locale's comma; left
    // without a change it is not set, posted or written, though it has more decimals than the
    // field's edit pattern.
    void priceLeftUnchangedWritesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        m_db->exec(QStringLiteral("UPDATE velko_cst.tst_preco SET preco = 42.85925 WHERE id_preco = 1;"
                                  "UPDATE velko_cst.tst_preco SET preco = NULL WHERE id_preco = 2"));
        cds().refresh();
        int posts = 0;
        cds().setBeforePost(QStringLiteral("count"), [&posts](data::DataSet&) { ++posts; });
        for (const int id : {1, 2}) {
            QLineEdit* editor = openPriceEditor(id);
            QVERIFY(editor);
            if (id == 1)
                QCOMPARE(editor->text(), QStringLiteral("42,85925"));
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key(key));
            QVERIFY(!m_view->isEditing());
        }
        QCOMPARE(posts, 0);
        QCOMPARE(cds().changeCount(), 0);
        QVERIFY(cds().state() != data::DataSet::State::Edit);
        QCOMPARE(storedPriceText(1), QStringLiteral("42.85925"));
        QCOMPARE(storedPriceText(2), QString());
        QCOMPARE(m_errors, QStringList());
    }

    void typedPriceIsSavedAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("decimal comma") << QStringLiteral("42,86") << QStringLiteral("42.86000");
        QTest::newRow("decimal point") << QStringLiteral("42.86") << QStringLiteral("42.86000");
        QTest::newRow("as many decimals as the price had") << QStringLiteral("7,12345") << QStringLiteral("7.12345");
        QTest::newRow("the most the column holds") << QStringLiteral("999999999") << QStringLiteral("999999999.00000");
    }

    // Over the whole selected text, what the user types is what the table keeps.
    void typedPriceIsSavedAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        m_db->exec(QStringLiteral("UPDATE velko_cst.tst_preco SET preco = 6.27975 WHERE id_preco = 1"));
        cds().refresh();
        QLineEdit* editor = openPriceEditor(1);
        QVERIFY(editor);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(storedPriceText(1), stored);
    }

    // A price longer than the column holds is refused with the reason before anything is sent:
    // the editor keeps it, nothing is pending, and Escape leaves the stored price in the cell.
    void priceTheColumnCannotHoldIsRefusedBeforeSending()
    {
        custos::ui::ScopedMessageHook answer([](auto, auto, const QString&) { return custos::ui::MessageResult::Ok; });
        saveAsTheModuleDoes();
        const QString before = storedPriceText(1);
        QLineEdit* editor = openPriceEditor(1);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("12345678901234567890"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m_errors, QStringList{QStringLiteral("O valor digitado não cabe no campo PRECO, que guarda números de até "
                                                      "9 dígitos antes da vírgula.")});
        QVERIFY(m_view->isEditing());
        QCOMPARE(qobject_cast<QLineEdit*>(m_view->cellEditor())->text(), QStringLiteral("12345678901234567890"));
        QVERIFY(cds().state() != data::DataSet::State::Edit);
        QCOMPARE(cds().changeCount(), 0);
        QTest::keyClick(m_view->cellEditor(), Qt::Key_Escape);
        QVERIFY(!m_view->isEditing());
        QCOMPARE(m_view->model().cellText(0, m_view->column("PRECO")), data::formatNumber(10.25, "#,0.000", QLocale()));
        QCOMPARE(storedPriceText(1), before);
    }

    // A price the server refuses stays pending in the row; Escape on the grid puts the stored
    // one back and nothing is pending any more; the next Escape is left to the window.
    void escapePutsARefusedPriceBack()
    {
        custos::ui::ScopedMessageHook answer([](auto, auto, const QString&) { return custos::ui::MessageResult::Ok; });
        saveAsTheModuleDoes();
        const int price = cds().fieldByName(QStringLiteral("PRECO")).index();
        QLineEdit* editor = openPriceEditor(1);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("-5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(QLatin1String("ck_tst_preco_positivo")), qPrintable(m_errors[0]));
        QVERIFY(m_rows->isPendingValue(0, price));
        QVERIFY(m_view->focusSourceRow(0));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &escape);
        QVERIFY(escape.isAccepted());
        QVERIFY(!m_rows->isPendingValue(0, price));
        QCOMPARE(cds().changeCount(), 0);
        QCOMPARE(cds().value(0, price).toDouble(), 10.25);
        QCOMPARE(storedPriceText(1), QStringLiteral("10.25000"));
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &again);
        QVERIFY(!again.isAccepted());
    }

    void readOnlyDatasetIsNotEdited()
    {
        cds().setReadOnly(true);
        QVERIFY(m_view->focusSourceRow(0));
        m_view->setFocusedColumn(m_view->column("PRECO"));
        QVERIFY(!m_view->startEditing("1"));
        QVERIFY(!m_view->isEditing());
    }
};

QTEST_MAIN(TestGridDataset)
#include "tst_grid_dataset.moc"
