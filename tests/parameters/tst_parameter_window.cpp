// "Parâmetros de Custo" on the real server, driven by a user's keys and clicks in pt_BR as the
// analyst, the administrator and the operator (custo_dia.sql: set 10 of unit 1, open from
// 01/03/2024, its day 15/03/2024 generated): fields and child rows edited and saved after the
// question; a refused save shows the server's message and keeps the edits on screen; the set's
// history; the import preview of reference prices; the next period; the operator changes
// nothing.
#include "tests/support/DayOperationsFixture.h"
#include "parameters/ChildRowsGrid.h"
#include "session/DBXConnection.h"
#include "tests/support/FixtureDay.h"
#include "parameters/OpenSheetDialog.h"
#include "parameters/TF_ParametrosCusto.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using custos::parameters::TF_ParametrosCusto;
using custos::test::MessageAnswers;
using custos::test::TestDatabase;
using custos::test::whenModal;

namespace {

// Looks up a descendant widget of type T by object name and aborts the whole run with qFatal when
// none exists, so no caller ever has to handle a null widget.
template <typename T>
T* child(QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

// The click gives the edit focus, and Ctrl+A selects what it already holds, so the typed keys
// replace the old value instead of being appended to it (for example "0,1" becomes "0,35", not
// "0,10,35").
void typeInto(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// Clicks the centre of each tab whose title matches, as a user would; an unknown title clicks
// nothing and fails nothing, so a later lookup of that tab's widgets is what catches it.
void showTab(QWidget& window, const QString& title)
{
    auto* tabs = child<QTabWidget>(window, QStringLiteral("pgcParametros"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
}

// A click on a cell of a grid and the keys typed into it (editing starts with the first key),
// then Enter.
void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(grid, Qt::Key_F2);
    // The open editor is taken as the viewport's focus widget, falling back to the grid's own
    // focus widget.
    QWidget* editor = grid->viewport()->focusWidget() ? grid->viewport()->focusWidget() : grid->focusWidget();
    // A failure here returns only from this helper: the test is marked failed, but the calling
    // slot keeps running.
    QVERIFY(editor);
    // Only a line-edit editor receives the text; any other editor, such as a combo box, is left as
    // it opened and nothing is typed.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
}

// Gives each row as its cells joined by '|', with an empty text for a cell that has no item (for
// example "2001 - Traseiro bovino|20"), so tests can compare whole rows or pick columns out with
// QString::section.
QStringList rowTexts(QTableWidget* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows;
}

// Records a failure naming the button, and skips the click, when the button is hidden or disabled,
// because a user could not press it either.
void click(QWidget& window, const QString& button)
{
    auto* b = child<QPushButton>(window, button);
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(button));
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// The slots share one database and run in the order they are declared, and each one builds on the
// state the earlier ones leave: the freight of 0,35 saved in the first test is expected by the
// next-period, refused-save and operator tests, and the reference row it adds makes four rows in
// the copied set.
class TestParameterWindow : public QObject
{
    Q_OBJECT
    TestDatabase m_db;
    // Holds the CSV files that the import test writes; the folder and its files are removed when
    // the test object is destroyed.
    QTemporaryDir m_folder;

    // Reads set 10's freight as the server stores it, with six decimals (for example "0.100000"
    // while the screen shows "0,1"), so the tests can tell a real save apart from an edit that is
    // still only on screen.
    QString frete() const { return m_db.scalar(QStringLiteral("select frete::text from velko_cst.base_custo where id_base_custo = 10")); }

    // The QFile is closed and flushed when it goes out of scope, so the returned path names a
    // complete file by the time the window reads it.
    QString csv(const QString& name, const QByteArray& contents) const
    {
        QFile f(m_folder.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write");
        f.write(contents);
        return f.fileName();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.loadFixture(QStringLiteral("custo_dia.sql"));
        // setval makes the next set created take id 11, which theNextPeriodStartsOnTheDayTyped
        // queries directly. Emptying the audit table leaves the history holding only the two
        // entries that the first test produces.
        m_db.exec(QStringLiteral("SELECT setval('velko_cst.sq_base_custo', 10); TRUNCATE velko_cst.base_custo_auditoria"));
        custos::test::generateDay(*m_db.connect(), QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
    }

    // The analyst edits one field of the set, its revenue criterion and a new reference row, then
    // saves twice: first answering No to the question, then going through with it.
    void editsAreSavedAfterTheQuestion()
    {
        auto connection = m_db.connect(QStringLiteral("ANALISTA"));
        TF_ParametrosCusto window(*connection, 1, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(rowTexts(child<QTableWidget>(window, QStringLiteral("grdConjuntos"))).value(0).section(u'|', 0, 2),
                 QStringLiteral("01/03/2024|em aberto|03/2024"));
        auto* freteEdit = child<QLineEdit>(window, QStringLiteral("edtFRETE"));
        QCOMPARE(freteEdit->text(), QStringLiteral("0,1"));
        // Save stays disabled until something is edited.
        QVERIFY(!child<QPushButton>(window, QStringLiteral("btnGravar"))->isEnabled());
        typeInto(freteEdit, QStringLiteral("0,35"));
        auto* receita = child<QComboBox>(window, QStringLiteral("cbxCRITERIO_RECEITA"));
        QCOMPARE(receita->currentText(), QStringLiteral("Preço Médio"));
        // One Down key moves the criterion from "Preço Médio" to the next item, "Tabela
        // Referência".
        QTest::keyClick(receita, Qt::Key_Down);
        QCOMPARE(receita->currentText(), QStringLiteral("Tabela Referência"));

        showTab(window, QStringLiteral("Preços de referência"));
        auto* references = child<QTableWidget>(window, QStringLiteral("grdBASE_CUSTO_REFERENCIA"));
        QCOMPARE(rowTexts(references), (QStringList{"2001 - Traseiro bovino|20", "2002 - Dianteiro bovino|10",
                                                     "5001 - Carne industrial bovina|12"}));
        // The inclusion appends a fourth row at index 3. Its product cell opens a combo box
        // editor, where the typed "1001 -" and Enter choose the product.
        click(window, QStringLiteral("btnIncluirBASE_CUSTO_REFERENCIA"));
        const QRect product = references->visualRect(references->model()->index(3, 0));
        QTest::mouseClick(references->viewport(), Qt::LeftButton, {}, product.center());
        QTest::keyClick(references, Qt::Key_F2);
        auto* chooser = references->viewport()->findChild<QComboBox*>();
        QVERIFY(chooser);
        QTest::keyClicks(chooser->lineEdit(), QStringLiteral("1001 -"));
        QTest::keyClick(chooser->lineEdit(), Qt::Key_Return);
        typeIntoCell(references, 3, 1, QStringLiteral("8,75"));
        QCOMPARE(rowTexts(references).value(3), QStringLiteral("1001 - Fígado bovino|8,75"));

        // The first question is answered No, so the first click on Gravar writes nothing. The
        // second click's question, the second message shown, is answered by MessageAnswers once
        // its queue is empty, and the save then goes through.
        MessageAnswers answers;
        answers.answers.push_back(custos::ui::MessageResult::No);
        click(window, QStringLiteral("btnGravar"));
        QCOMPARE(frete(), QStringLiteral("0.100000"));
        click(window, QStringLiteral("btnGravar"));
        QCOMPARE(answers.shown.size(), std::size_t(2));
        QCOMPARE(answers.shown[1].text, QStringLiteral("Deseja gravar as alterações do conjunto de parâmetros a partir de 01/03/2024?"));
        QCOMPARE(frete(), QStringLiteral("0.350000"));
        // Joins the stored criterion code with the new reference row's price in one text. The
        // expected "R 8.750000" shows that the criterion and the row typed as 8,75 (product 1001,
        // id_produto 101 here) were both written.
        QCOMPARE(m_db.scalar(QStringLiteral("select criterio_receita || ' ' || (select preco_unitario from velko_cst.base_custo_referencia"
                                            " where id_produto = 101) from velko_cst.base_custo")),
                 QStringLiteral("R 8.750000"));
        // The fourth cell of the set's row names the user who last changed it.
        QCOMPARE(rowTexts(child<QTableWidget>(window, QStringLiteral("grdConjuntos"))).value(0).section(u'|', 3, 3),
                 QStringLiteral("ANALISTA"));
        QVERIFY(!child<QPushButton>(window, QStringLiteral("btnGravar"))->isEnabled());

        QStringList rows;
        // The handler is registered before the click because the history dialog runs modally and
        // would block this code. It reads the grid and closes the dialog with B_Sair.
        whenModal(QStringLiteral("F_HistoricoParametros"), [&](QWidget* history) {
            rows = rowTexts(history->findChild<QTableWidget*>(QStringLiteral("grdHistorico")));
            QTest::mouseClick(history->findChild<QToolButton*>(QStringLiteral("B_Sair")), Qt::LeftButton);
        });
        click(window, QStringLiteral("btnHistorico"));
        QCOMPARE(rows.size(), 2);
        // section(u'|', 1) drops each row's first cell. Each history entry lists every changed
        // field, one per line, as "before → after".
        QCOMPARE(rows[0].section(u'|', 1), QStringLiteral("ANALISTA|Preços de referência|Inclusão|Produto: 1001 - Fígado bovino\n"
                                                          "Preço unitário: 8,75"));
        QCOMPARE(rows[1].section(u'|', 1), QStringLiteral("ANALISTA|Conjunto|Alteração|Frete (/kg): 0,1 → 0,35\n"
                                                          "Critério de receita: Preço Médio → Tabela Referência"));
    }

    // The manager imports two files: one with a refused line, which cannot be written and is
    // cancelled, and one fully accepted, which is written.
    void importShowsEveryLineAndWritesAllOrNothing()
    {
        auto connection = m_db.connect(QStringLiteral("GERENTE"));
        TF_ParametrosCusto window(*connection, 1, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MessageAnswers answers;
        {
            custos::parameters::ScopedSheetFileHook file(
                [&] { return csv(QStringLiteral("recusa.csv"), "2001;21\n2002;1,5\n9999;3\n"); });
            QStringList rows;
            // Starts out true so that the check after the dialog closes proves the dialog disabled
            // Gravar, rather than it simply never having been set.
            bool offered = true;
            whenModal(QStringLiteral("F_ImportaPrecosReferencia"), [&](QWidget* preview) {
                rows = rowTexts(preview->findChild<QTableWidget*>(QStringLiteral("grdPrevia")));
                offered = preview->findChild<QPushButton*>(QStringLiteral("btnGravar"))->isEnabled();
                QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btnCancelar")), Qt::LeftButton);
            });
            click(window, QStringLiteral("btnImportarPrecos"));
            // Each preview row holds the line number, the code, the product, the old and new
            // prices and the outcome. 9999 has no product, so it is refused with a reason, and one
            // refusal disables writing the whole file.
            QCOMPARE(rows, (QStringList{"1|2001|2001 - Traseiro bovino|20,00|21,00|Alterado|",
                                        "2|2002|2002 - Dianteiro bovino|10,00|1,50|Alterado|",
                                        "3|9999|||3,00|Recusado|Produto não cadastrado"}));
            QVERIFY(!offered);
        }
        // Cancelling the preview raises no message.
        QVERIFY(answers.shown.empty());
        // id_produto 110 holds product 2001's price, which is still the 20 shown as the old price
        // in the preview.
        QCOMPARE(m_db.scalar(QStringLiteral("select preco_unitario from velko_cst.base_custo_referencia where id_produto = 110")),
                 QStringLiteral("20.000000"));
        // The header line "Código;Preço" is neither counted nor refused: the summary counts only
        // the single 2001 line, as changed.
        custos::parameters::ScopedSheetFileHook file([&] { return csv(QStringLiteral("aceita.csv"), "Código;Preço\n2001;21\n"); });
        QString summary;
        whenModal(QStringLiteral("F_ImportaPrecosReferencia"), [&](QWidget* preview) {
            summary = preview->findChild<QLabel*>(QStringLiteral("lblResumo"))->text();
            QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btnGravar")), Qt::LeftButton);
        });
        click(window, QStringLiteral("btnImportarPrecos"));
        QCOMPARE(summary, QStringLiteral("0 novo(s), 1 alterado(s), 0 sem alteração, 0 recusado(s)"));
        QCOMPARE(answers.shown.size(), std::size_t(1));
        QCOMPARE(m_db.scalar(QStringLiteral("select preco_unitario from velko_cst.base_custo_referencia where id_produto = 110")),
                 QStringLiteral("21.000000"));
    }

    // A start equal to the set's own start is refused. A later day closes the set on the day
    // before and opens set 11 as a copy, which is then deleted so that set 10 is open again for
    // the tests that follow.
    void theNextPeriodStartsOnTheDayTyped()
    {
        auto connection = m_db.connect(QStringLiteral("ANALISTA"));
        TF_ParametrosCusto window(*connection, 1, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MessageAnswers answers;
        typeInto(child<QLineEdit>(window, QStringLiteral("edtNovoPeriodo")), QStringLiteral("1/3/2024"));
        click(window, QStringLiteral("btnEncerrarPeriodo"));
        QCOMPARE(answers.shown.at(0).text, QStringLiteral("O novo período deve começar depois de 01/03/2024, o início do conjunto 10."));
        // Cleared so that at(0) below is the question raised by the second attempt.
        answers.shown.clear();
        typeInto(child<QLineEdit>(window, QStringLiteral("edtNovoPeriodo")), QStringLiteral("01/04/2024"));
        click(window, QStringLiteral("btnEncerrarPeriodo"));
        // The end date is the day before the typed start: 01/04/2024 closes the set on 31/03/2024.
        QCOMPARE(answers.shown.at(0).text,
                 QStringLiteral("Deseja encerrar o conjunto de parâmetros a partir de 01/03/2024 em 31/03/2024 e iniciar em 01/04/2024"
                                " um novo conjunto com uma cópia de todos os seus parâmetros?"));
        // The regular expression strips each row's last two cells, leaving its start, end and
        // period.
        QCOMPARE(rowTexts(child<QTableWidget>(window, QStringLiteral("grdConjuntos"))).replaceInStrings(QRegularExpression("\\|[^|]*\\|[^|]*$"), QString()),
                 (QStringList{"01/04/2024|em aberto|04/2024", "01/03/2024|31/03/2024|03/2024"}));
        // The copy carries the freight saved by the first test.
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("edtFRETE"))->text(), QStringLiteral("0,35"));
        // Four reference rows: the fixture's three plus the one added in the first test.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from velko_cst.base_custo_referencia where id_base_custo = 11")),
                 QStringLiteral("4"));
        // The new set, unused, may go; the period before it stays as it ended.
        click(window, QStringLiteral("btnExcluir"));
        QCOMPARE(child<QTableWidget>(window, QStringLiteral("grdConjuntos"))->rowCount(), 1);
        // Only the new set is deleted, and set 10 keeps its end date, so the end date is cleared
        // directly in the database for the later tests.
        m_db.exec(QStringLiteral("UPDATE velko_cst.base_custo SET data_final = NULL WHERE id_base_custo = 10"));
    }

    // Once its day is closed the server refuses the set's change: the message names the day, the
    // edits stay on screen and in the buttons.
    void aRefusedSaveKeepsTheEdits()
    {
        // With the day closed, the save's question is followed by an error message.
        custos::test::closeFixtureDay(m_db);
        auto connection = m_db.connect(QStringLiteral("ANALISTA"));
        TF_ParametrosCusto window(*connection, 1, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* freteEdit = child<QLineEdit>(window, QStringLiteral("edtFRETE"));
        typeInto(freteEdit, QStringLiteral("0,5"));
        MessageAnswers answers;
        click(window, QStringLiteral("btnGravar"));
        QCOMPARE(answers.shown.size(), std::size_t(2));
        QCOMPARE(answers.shown[1].type, custos::ui::MessageType::Error);
        QVERIFY2(answers.shown[1].text.contains(QStringLiteral("vale para o dia 15/03/2024, que está fechado")),
                 qPrintable(answers.shown[1].text));
        // After the error the edit keeps the typed value and Gravar stays enabled, so the user can
        // try again, while the database keeps the 0,35 saved by the first test.
        QCOMPARE(freteEdit->text(), QStringLiteral("0,5"));
        QVERIFY(child<QPushButton>(window, QStringLiteral("btnGravar"))->isEnabled());
        QCOMPARE(frete(), QStringLiteral("0.350000"));
    }

    void theOperatorChangesNothing()
    {
        auto connection = m_db.connect(QStringLiteral("OPERADOR"));
        // Opened by the operator with the last argument true. Typing into the freight leaves it
        // unchanged, every write button is hidden, and F2 opens no line-edit editor in the states
        // grid, while the history remains available.
        TF_ParametrosCusto window(*connection, 1, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* freteEdit = child<QLineEdit>(window, QStringLiteral("edtFRETE"));
        QTest::mouseClick(freteEdit, Qt::LeftButton);
        QTest::keyClicks(freteEdit, QStringLiteral("9"));
        QCOMPARE(freteEdit->text(), QStringLiteral("0,35"));
        QVERIFY(!child<QComboBox>(window, QStringLiteral("cbxCRITERIO_RECEITA"))->isEnabled());
        for (const char* write : {"btnGravar", "btnDescartar", "btnEncerrarPeriodo", "btnExcluir", "btnImportarPrecos",
                                  "btnIncluirBASE_CUSTO_UF"})
            QVERIFY2(!child<QPushButton>(window, QString::fromLatin1(write))->isVisible(), write);
        showTab(window, QStringLiteral("Crédito de ICMS por estado"));
        auto* states = child<QTableWidget>(window, QStringLiteral("grdBASE_CUSTO_UF"));
        QTest::mouseClick(states->viewport(), Qt::LeftButton, {}, states->visualRect(states->model()->index(0, 1)).center());
        QTest::keyClick(states, Qt::Key_F2);
        QVERIFY(!states->viewport()->findChild<QLineEdit*>());
        QVERIFY(child<QPushButton>(window, QStringLiteral("btnHistorico"))->isVisible());
    }
};

QTEST_MAIN(TestParameterWindow)
#include "tst_parameter_window.moc"
