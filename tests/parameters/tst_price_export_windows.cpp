// The two price table export windows on the real server, offscreen: the fixture day generated,
// a production family and a resale group published into the fixture's price tables.
#include "data/ClientDataSet.h"
#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "tests/support/FixtureDay.h"
#include "tests/support/PriceExportChoices.h"
#include "tests/support/PriceTableRows.h"
#include "parameters/TF_ExportaTabelaPrecos.h"
#include "parameters/TF_ExportaTabelaRevenda.h"
#include "tests/support/TestDatabase.h"

#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QtTest>

using namespace custos::parameters;
using custos::data::TDataModule_Custo;
using custos::test::kDia;
using custos::test::priceRows;
using custos::test::TestDatabase;
using custos::test::choose;
using custos::test::click;
using custos::test::combo;
using custos::test::confirm;
using custos::test::TabelaBase;
using custos::test::TabelaDeCusto;
using custos::ui::MessageResult;

namespace {

// The family's 30 and the group's 7 and 1 are the numbers written into the price rows' notes, as
// "Familia: 30" and "Familia: 7 Grupo: 1".
const ProductionFamily kCortes{1, kDia, 30, QStringLiteral("Cortes Bovinos")};
const ResaleGroup kLaticinios{1, kDia, 7, 1, QStringLiteral("Laticínios"), QStringLiteral("Queijos")};

// Whether an edit shows its whole text: the text and the edit's own 2 pixels on each side fit
// the contents the style leaves inside the frame.
bool showsWhole(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    // initFrom does not fill lineWidth, and the contents rectangle the style returns depends on
    // the frame width it is given.
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    // For example, a text 100 pixels wide needs a contents rectangle at least 104 pixels wide.
    return edit->fontMetrics().horizontalAdvance(edit->text()) + 4 <= contents.width();
}

// Whether a combo box shows its whole current text in the field the style gives it.
bool showsWhole(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The style is asked about every sub-control, so the edit field it returns leaves out the
    // arrow's space.
    option.subControls = QStyle::SC_All;
    option.currentText = combo->currentText();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return combo->fontMetrics().horizontalAdvance(combo->currentText()) <= field.width();
}

// The texts of a field's cells (a check box's values) in the order the grid shows them.
QString column(PriceTableExportForm& form, const char* field)
{
    // Walks only the rows the grid shows, in its current sort and filter, so the result matches
    // the screen (for example "3002 3001" when sorted descending). Check boxes give their value
    // ("1" or "0") because their cells have no text.
    QStringList texts;
    const custos::grid::GridColumn* c = form.grid()->column(QString::fromLatin1(field));
    const custos::grid::GridModel& model = form.grid()->model();
    model.forEachShownRow([&](int row) {
        texts << (c->isCheckBox() ? model.cellValue(row, c).toString() : model.cellText(row, c));
    });
    return texts.join(u' ');
}

} // namespace

// One connection and one data module serve every test, while init restores the price rows kept
// after the fixtures loaded, so that each test starts from the same prices whatever the previous
// test wrote.
class TestPriceExportWindows : public QObject
{
    Q_OBJECT
    TestDatabase m_db;
    std::unique_ptr<custos::session::DBXConnection> m_connection;
    std::unique_ptr<TDataModule_Custo> m_module;

    std::unique_ptr<PriceTableExportForm> industrialized()
    {
        auto form = std::make_unique<TF_ExportaTabelaPrecos>(*m_module, kCortes);
        form->show();
        return form;
    }
    std::unique_ptr<PriceTableExportForm> resale()
    {
        auto form = std::make_unique<TF_ExportaTabelaRevenda>(*m_module, kLaticinios);
        form->show();
        return form;
    }
    // Opens the resale window when the flag is true, otherwise the industrialized one; either is
    // shown before it is returned.
    std::unique_ptr<PriceTableExportForm> window(bool resaleWindow)
    {
        return resaleWindow ? resale() : industrialized();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The Brazilian locale makes the grids show prices with a comma and three decimals (for
        // example "62,658" for the stored 62.6575).
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db.loadFixture(QStringLiteral("custo_dia.sql"));
        m_db.loadFixture(QStringLiteral("tabela_precos.sql"));
        // The price rows are kept here, after both fixtures load and before the day is generated,
        // and this is the state that init restores.
        custos::test::keepPriceRows(m_db);
        m_connection = m_db.connect(QStringLiteral("ANALISTA"));
        custos::test::generateDay(*m_connection, QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
        // The data module is built only after the day has been generated.
        m_module = std::make_unique<TDataModule_Custo>(*m_connection);
    }
    void init()
    {
        custos::test::restorePriceRows(m_db);
    }

    void layout_data()
    {
        QTest::addColumn<bool>("resaleWindow");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("header");
        QTest::newRow("industrialized") << false << "F_ExportaTabelaPrecos" << "Cortes Bovinos 15/03/2024";
        QTest::newRow("resale") << true << "F_ExportaTabelaRevenda" << "Laticínios 15/03/2024 Queijos";
    }
    // The window as it opens: nothing chosen, nothing listed; the base columns and their title
    // only for kind "Tabela Base".
    void layout()
    {
        QFETCH(bool, resaleWindow);
        QFETCH(QString, objectName);
        QFETCH(QString, header);
        auto form = window(resaleWindow);
        QCOMPARE(form->objectName(), objectName);
        QCOMPARE(form->windowTitle(), QStringLiteral("Exporta Tabela de Preços"));
        QCOMPARE(form->size(), QSize(947, 503));
        QStringList texts;
        // Only the edits a window has are read: the industrialized one has no group edit, so its
        // header is joined from two texts instead of three.
        for (const char* name : {"Edit_Familia", "Edit_Data", "Edit_Grupo"}) {
            if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(name))) {
                QVERIFY(!edit->isEnabled());
                texts << edit->text();
            }
        }
        QCOMPARE(texts.join(u' '), header);
        QCOMPARE(combo(*form, "ComboBox_Tipo")->currentIndex(), -1);
        QCOMPARE(combo(*form, "ComboBox_Referencia")->currentIndex(), -1);
        QVERIFY(!form->productList().isActive());
        QWidget* panelBase = form->findChild<QWidget*>(QStringLiteral("Panel_TabelaBase"));
        QVERIFY(!panelBase->isVisible());
        QVERIFY(!form->grid()->column(QStringLiteral("STATUS_BASE"))->isVisible());
        // Choosing kind "Tabela Base" shows the base panel and its three columns and lists two
        // products.
        choose(*form, TabelaBase, 2, QStringLiteral("20"));
        QVERIFY(panelBase->isVisible());
        for (const char* field : {"PRECO_MEDIO", "PRECO_BASE", "STATUS_BASE"})
            QVERIFY(form->grid()->column(QString::fromLatin1(field))->isVisible());
        QCOMPARE(form->productList().recordCount(), 2);
        // Switching back to "Tabela de Custo" empties the list, hides the base panel and clears
        // the table choice.
        combo(*form, "ComboBox_Tipo")->setCurrentIndex(TabelaDeCusto);
        QVERIFY(!form->productList().isActive());
        QVERIFY(!panelBase->isVisible());
        QCOMPARE(combo(*form, "LookupComboBox_Tabela")->currentIndex(), -1);
    }

    // Nothing the user reads is cut off: the header's values, as long as the demo's longest
    // names, and each figure once chosen.
    void textsAreShownWhole_data()
    {
        QTest::addColumn<bool>("resaleWindow");
        QTest::newRow("industrialized") << false;
        QTest::newRow("resale") << true;
    }
    // Uses the longest family, group and names in the demo data, checks every line edit the window
    // has, and picks each reference figure in turn so each one's text is measured.
    void textsAreShownWhole()
    {
        QFETCH(bool, resaleWindow);
        std::unique_ptr<PriceTableExportForm> form;
        if (resaleWindow)
            form = std::make_unique<TF_ExportaTabelaRevenda>(
                *m_module, ResaleGroup{1, kDia, 7, 1, QStringLiteral("Condimentos e aditivos"), QStringLiteral("Azeites e conservas")});
        else
            form = std::make_unique<TF_ExportaTabelaPrecos>(
                *m_module, ProductionFamily{1, kDia, 30, QStringLiteral("Defumados e Cozidos")});
        form->show();
        for (const QLineEdit* edit : form->findChildren<QLineEdit*>())
            QVERIFY2(showsWhole(edit), qPrintable(edit->objectName() + u' ' + edit->text()));
        QComboBox* figures = combo(*form, "ComboBox_Referencia");
        for (int figure = 0; figure < figures->count(); ++figure) {
            custos::test::pick(figures, figure);
            QVERIFY2(showsWhole(figures), qPrintable(figures->currentText()));
        }
    }

    // Kind "Tabela de Custo": no base target; the chosen table is written (inserted once, then
    // updated) and the user told how many prices were updated and inserted, and the next use
    // shows "Atualizar" with the prices just written. Of two tables
    // with one description, the chosen one is written.
    void costTableInsertedThenUpdated_data()
    {
        QTest::addColumn<bool>("resaleWindow");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("prices");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("detalhes");
        QTest::addColumn<QString>("told"); // after the first confirmation
        QTest::newRow("industrialized, table 10") << false << "10" << "Atualizar Incluir" << "62,658 25,198"
                                                  << "120:62.6575 121:25.1975" << "Data Base: 15/03/2024 Familia: 30"
                                                  << "1 preço atualizado e 1 preço incluído.";
        QTest::newRow("industrialized, table 11 of the same description")
            << false << "11" << "Incluir Incluir" << "62,658 25,198" << "120:62.6575 121:25.1975"
            << "Data Base: 15/03/2024 Familia: 30" << "0 preços atualizados e 2 preços incluídos.";
        QTest::newRow("resale, table 10") << true << "10" << "Incluir Incluir" << "17,632 25,420"
                                          << "120:18 130:17.6324 131:25.42"
                                          << "(Custo Revenda) - Data Base: 15/03/2024 Familia: 7 Grupo: 1"
                                          << "0 preços atualizados e 2 preços incluídos.";
    }
    // Runs the window twice on the same table. The first round inserts or updates the prices, as
    // the data row says; by the second round every chosen row already exists, so all of them show
    // "Atualizar" and the message counts 2 updated and 0 inserted.
    void costTableInsertedThenUpdated()
    {
        QFETCH(bool, resaleWindow);
        QFETCH(QString, numero);
        QFETCH(QString, before);
        QFETCH(QString, prices);
        QFETCH(QString, written);
        QFETCH(QString, detalhes);
        QFETCH(QString, told);
        const int tabela = numero.toInt();
        // Counts cost-origin prices in every other table, which must stay 0 after each round to
        // show that only the chosen table was written.
        const QString untouched = QStringLiteral("select count(*) from velko_ven.item_preco where"
                                                 " sequencial_tabela_preco <> %1 and origem = 'C'").arg(tabela);
        for (int round = 0; round < 2; ++round) {
            auto form = window(resaleWindow);
            choose(*form, TabelaDeCusto, 2, numero);
            QCOMPARE(column(*form, "STATUS_BASE"), QStringLiteral("Nenhuma Nenhuma"));
            QVERIFY(!form->grid()->column(QStringLiteral("PRECO_BASE"))->isVisible());
            QCOMPARE(column(*form, "STATUS"), round == 0 ? before : QStringLiteral("Atualizar Atualizar"));
            if (round == 1)
                QCOMPARE(column(*form, "PRECO"), prices);
            QCOMPARE(column(*form, "VALOR_REFERENCIA"), prices);
            click(*form, "MarcarTodas");
            QCOMPARE(confirm(*form, MessageResult::Yes),
                     QStringLiteral("Deseja realizar a atualização da tabela de preço selecionada?\n") +
                         (round == 0 ? told : QStringLiteral("2 preços atualizados e 0 preços incluídos.")));
            QCOMPARE(form->result(), int(QDialog::Accepted));
            // Rows are listed as product:price. For example, table 10 starts as 120:18, so the
            // industrialized export updates 120 and inserts 121, while the resale export inserts
            // 130 and 131 and leaves 120:18 as it was.
            QCOMPARE(priceRows(m_db, tabela), written);
            QCOMPARE(m_db.scalar(untouched), QStringLiteral("0"));
        }
        // Both rounds wrote the same note, since the distinct notes aggregate to a single value.
        QCOMPARE(m_db.scalar(QStringLiteral("select string_agg(distinct origem_observacoes, '|') from velko_ven.item_preco"
                                            " where sequencial_tabela_preco = %1").arg(tabela)),
                 detalhes);
    }

    // Kind "Tabela Base": the average price into the chosen table; the cost figure into its own
    // base, or nowhere when it has none.
    void baseTable_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("statusBase");
        QTest::addColumn<QString>("table30");
        QTest::addColumn<QString>("table20");
        QTest::newRow("table without a base") << "30" << "Nenhuma Nenhuma" << "Incluir Incluir" << "120:60 121:30"
                                              << "120:25";
        QTest::newRow("table based on another") << "20" << "Incluir Incluir" << "Atualizar Incluir"
                                                << "120:62.6575 121:25.1975" << "120:60 121:30";
    }
    // Table 10 is not a target in either row, so it keeps 120:18. Choosing 30, which has no base,
    // writes the average prices into 30 and leaves 20 at 120:25. Choosing 20 writes the averages
    // into 20 and the cost figures into 30.
    void baseTable()
    {
        QFETCH(QString, numero);
        QFETCH(QString, status);
        QFETCH(QString, statusBase);
        QFETCH(QString, table30);
        QFETCH(QString, table20);
        auto form = industrialized();
        choose(*form, TabelaBase, 2, numero);
        QCOMPARE(column(*form, "STATUS"), status);
        QCOMPARE(column(*form, "STATUS_BASE"), statusBase);
        click(*form, "MarcarTodas");
        confirm(*form, MessageResult::Yes);
        QCOMPARE(priceRows(m_db, 30), table30);
        QCOMPARE(priceRows(m_db, 20), table20);
        QCOMPARE(priceRows(m_db, 10), QStringLiteral("120:18"));
    }

    // The selection buttons act on every row shown; the confirmation lifts the user's filter,
    // writes in the order shown and never writes an unticked row.
    void selectionFilterAndOrder()
    {
        auto form = industrialized();
        choose(*form, TabelaDeCusto, 0, QStringLiteral("11"));
        custos::grid::GridModel& model = form->grid()->model();
        // Sorts descending by product code, so product 3002 is the first row shown.
        model.setSorting({{QStringLiteral("CODIGO_PRODUTO"), Qt::DescendingOrder}});
        QCOMPARE(column(*form, "CODIGO_PRODUTO"), QStringLiteral("3002 3001"));
        click(*form, "MarcarTodas");
        QCOMPARE(column(*form, "CHECKBOX"), QStringLiteral("1 1"));
        click(*form, "DesmarcarTodas");
        QCOMPARE(column(*form, "CHECKBOX"), QStringLiteral("0 0"));
        // Ticking row 0 alone and inverting twice checks that Inverter flips each shown row: "0
        // 1", then back to "1 0".
        QVERIFY(form->grid()->toggleCheckBox(0, form->grid()->column(QStringLiteral("CHECKBOX"))));
        click(*form, "Inverter");
        QCOMPARE(column(*form, "CHECKBOX"), QStringLiteral("0 1"));
        click(*form, "Inverter");
        QCOMPARE(column(*form, "CHECKBOX"), QStringLiteral("1 0"));
        click(*form, "MarcarTodas");
        // With every row ticked, the filter leaves only 3001 on screen.
        model.setColumnFilter(form->grid()->column(QStringLiteral("CODIGO_PRODUTO")), {QStringLiteral("3001")});
        QCOMPARE(column(*form, "CODIGO_PRODUTO"), QStringLiteral("3001"));
        confirm(*form, MessageResult::Yes);
        QVERIFY(!model.hasUserFilter());
        // Both ticked rows are written despite the filter, in the order shown: 3002 (row 121)
        // before 3001 (row 120).
        QCOMPARE(priceRows(m_db, 11), QStringLiteral("121:23.96 120:47.92"));

        auto again = industrialized();
        choose(*again, TabelaDeCusto, 1, QStringLiteral("11"));
        // With reference figure 1, only row 1 (product 3001, row 120) is ticked, and that untick
        // is toggled off here: row 121 gets the new price while row 120 keeps 47.92.
        QVERIFY(again->grid()->toggleCheckBox(1, again->grid()->column(QStringLiteral("CHECKBOX"))));
        confirm(*again, MessageResult::Yes);
        QCOMPARE(priceRows(m_db, 11), QStringLiteral("121:24.4975 120:47.92"));
    }

    // A price missing from the table: 0 in the industrialized window, empty in the resale one.
    void missingPrice_data()
    {
        QTest::addColumn<bool>("resaleWindow");
        QTest::addColumn<QString>("prices");
        QTest::newRow("industrialized") << false << "0,000 0,000";
        QTest::newRow("resale") << true << " ";
    }
    // Table 11 with reference figure 0 has no price for either product.
    void missingPrice()
    {
        QFETCH(bool, resaleWindow);
        QFETCH(QString, prices);
        auto form = window(resaleWindow);
        choose(*form, TabelaDeCusto, 0, QStringLiteral("11"));
        QCOMPARE(column(*form, "PRECO"), prices);
    }

    // A refused write: the database's message naming the product, nothing written, the window
    // left open. No writes nothing and closes with OK, as Yes with nothing ticked does, saying
    // so; the second button closes without writing.
    void refusedNoAndCancel()
    {
        // The trigger rejects any insert or update of product 121 in item_preco. Only the trigger
        // is dropped afterwards; the function stays in the database.
        m_db.exec(QStringLiteral(
            "CREATE FUNCTION velko_ven.recusa_121() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            " IF NEW.sequencial_produto = 121 THEN RAISE EXCEPTION 'Produto 121 bloqueado'; END IF;"
            " RETURN NEW; END $$;"
            "CREATE TRIGGER recusa_121 BEFORE INSERT OR UPDATE ON velko_ven.item_preco"
            " FOR EACH ROW EXECUTE FUNCTION velko_ven.recusa_121()"));
        {
            auto form = industrialized();
            choose(*form, TabelaDeCusto, 2, QStringLiteral("10"));
            click(*form, "MarcarTodas");
            const QString shown = confirm(*form, MessageResult::Yes);
            // The message names the product being written when the database refused the row, and
            // repeats the database's own text.
            QVERIFY2(shown.contains(QStringLiteral("produto 3002 - Alcatra")), qPrintable(shown));
            QVERIFY2(shown.contains(QStringLiteral("Produto 121 bloqueado")), qPrintable(shown));
            QVERIFY(form->isVisible());
        }
        // Table 10 still holds only its original price, so the refused write left nothing behind.
        m_db.exec(QStringLiteral("DROP TRIGGER recusa_121 ON velko_ven.item_preco"));
        QCOMPARE(priceRows(m_db, 10), QStringLiteral("120:18"));
        {
            auto form = industrialized();
            choose(*form, TabelaDeCusto, 2, QStringLiteral("10"));
            click(*form, "MarcarTodas");
            // No closes the window as accepted, shows only the question and writes nothing.
            QCOMPARE(confirm(*form, MessageResult::No), publicationQuestion());
            QCOMPARE(form->result(), int(QDialog::Accepted));
        }
        {
            auto form = industrialized();
            choose(*form, TabelaDeCusto, 2, QStringLiteral("10"));
            // With nothing ticked, Yes writes nothing and adds a line saying so.
            QCOMPARE(confirm(*form, MessageResult::Yes), publicationQuestion() + QStringLiteral("\nNenhum preço foi gravado."));
        }
        {
            auto form = industrialized();
            choose(*form, TabelaDeCusto, 2, QStringLiteral("10"));
            click(*form, "MarcarTodas");
            // The cancel button closes the window as rejected, without any question and without
            // writing, even though every row was ticked.
            click(*form, "btnCancelar");
            QCOMPARE(form->result(), int(QDialog::Rejected));
        }
        QCOMPARE(priceRows(m_db, 10), QStringLiteral("120:18"));
    }
};

QTEST_MAIN(TestPriceExportWindows)
#include "tst_price_export_windows.moc"
