// A generation from the main window, over the link into the unit's processing database and
// back, against the same generation run locally: after the reload the main window's four tabs
// read the same figures. The dialog's log is painted while the blocks run.

#include "catalogue/DataModule_Custo.h"
#include "tests/support/DayOperationsFixture.h"
#include "ui/ErrorDisplayApplication.h"
#include "tests/support/FixtureDay.h"
#include "catalogue/Areas.h"
#include "tests/support/MenuDay.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace custos;
using namespace custos::test;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    // Incremented once per Paint event the filtered widget receives; read only after the run ends,
    // so it holds the total for the whole generation.
    int paints = 0;

protected:
    // Returning false lets every event, paints included, go on to the widget, so the counter only
    // observes and never suppresses drawing.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The datasets the four tabs show, row by row as displayed, without the keys the packages draw.
QStringList shownDay(const data::TDataModule_Custo& module)
{
    // Lines are compared by position between two runs, so the dataset order in the list below and
    // the record order within each dataset must match in both runs; each line is the dataset's
    // objectName, a colon, then field=value pairs.
    QStringList lines;
    const data::catalogue::Slaughter& slaughter = module.slaughter();
    const data::catalogue::Production& production = module.production();
    const data::catalogue::Resale& resale = module.resale();
    for (const data::ClientDataSet* shown :
         {&slaughter.Abate.dataSet, &slaughter.AbateAcumulado.dataSet, &slaughter.AbateProduto.dataSet,
          &slaughter.Abate_Produto_Nivel2.dataSet, &production.Industrializado.dataSet, &production.Resultado.dataSet,
          &production.ResultadoAcumulado.dataSet, &resale.Revenda.dataSet, &resale.ResumoRevenda.dataSet,
          &resale.ResumoRevendaAcumulado.dataSet}) {
        const data::DataSet& dataSet = *shown;
        for (int row = 0; row < dataSet.recordCount(); ++row) {
            QStringList values;
            for (int column = 0; column < dataSet.fieldCount(); ++column) {
                // Values come from displayText, so they are compared as formatted under the
                // default locale set in main, not as raw numbers.
                if (!dataSet.field(column).name().startsWith(QLatin1String("ID_")))
                    values << dataSet.field(column).name() + u'=' + dataSet.displayText(row, column);
            }
            lines << dataSet.objectName() + u':' + values.join(u' ');
        }
    }
    return lines;
}

struct WindowRun
{
    QStringList shown;
    QStringList log;
    int logPaints = 0;
};

// Each call builds its own database, so the local run and the linked run never see each other's
// rows; both fixtures always load locally, and onto the unit only when overTheLink.
WindowRun generateFromTheWindow(bool overTheLink)
{
    TestDatabase db;
    for (const char* fixture : {"custo_dia.sql", "catalogue_dia.sql"}) {
        db.loadFixture(QString::fromLatin1(fixture));
        if (overTheLink)
            db.loadFixtureOnUnit(QString::fromLatin1(fixture));
    }
    if (overTheLink)
        db.exec(QStringLiteral("UPDATE velko_cst.unidade SET dblink = 'UNIDADE2', tnsnames = 'CUSTOS_UN2' WHERE id_unidade = 1"));
    auto connection = db.connect();
    data::TDataModule_Custo module(*connection);
    dayproc::TF_Menu menu;
    menu.setModule(module);
    menu.resize(1280, 900);
    menu.show();
    // Loads kDia, so the generate button below acts on that day.
    MenuDay::selectDay(menu, kDia);

    WindowRun run;
    MessageAnswers answers;
    PaintCounter counter;
    QPlainTextEdit* log = nullptr;
    // Registered before the click on the menu's button, so the handler is in place when the modal
    // dialog opens; it counts the log viewport's paints and refreshes run.log on every text
    // change, so run.log ends as the last full log split into lines.
    whenModal(QStringLiteral("F_GerarCusto"), [&](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        log = dialog->findChild<QPlainTextEdit*>(QStringLiteral("cxLogOutput"));
        // A QPlainTextEdit draws its text in its viewport, so that is where the Paint events
        // arrive.
        log->viewport()->installEventFilter(&counter);
        QObject::connect(log, &QPlainTextEdit::textChanged, [&] { run.log = log->toPlainText().split(u'\n'); });
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cxButton1")), Qt::LeftButton);
    });
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("cxButton1")), Qt::LeftButton);
    // A message box raised by the generation is only printed; the comparisons in the test slot are
    // what fail.
    if (!answers.shown.empty())
        qWarning("%s", qPrintable(answers.shown.front().text));
    // Read after the dialog has run, so these are the datasets as reloaded by the generation.
    run.shown = shownDay(module);
    run.logPaints = counter.paints;
    return run;
}

} // namespace

class TestGenerationWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void overTheLinkReadsAsLocal()
    {
        const WindowRun local = generateFromTheWindow(false);
        const WindowRun linked = generateFromTheWindow(true);
        // Guards against both runs loading nothing, which would make the comparisons below pass
        // trivially.
        QVERIFY(local.shown.size() > 10);
        QCOMPARE(linked.shown.size(), local.shown.size());
        // Compared one line at a time so a failure names the first differing row rather than two
        // whole lists.
        for (int i = 0; i < local.shown.size(); ++i)
            QCOMPARE(linked.shown[i], local.shown[i]);
        QCOMPARE(linked.log.size(), 6);
        // Each line is painted as its step starts, not only when the run ends.
        QVERIFY2(linked.logPaints >= linked.log.size(), qPrintable(QString::number(linked.logPaints)));
        QVERIFY2(local.logPaints >= local.log.size(), qPrintable(QString::number(local.logPaints)));
    }
};

int main(int argc, char** argv)
{
    ui::ErrorDisplayApplication app(argc, argv);
    // Brazilian Portuguese formats both the displayed values and message texts such as dates
    // written 10/03/2024.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TestGenerationWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_generation_window.moc"
