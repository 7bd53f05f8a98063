// Every result window and product detail as each demo user works them: the administrator
// (GERENTE), the analyst (ANALISTA) and the operator (OPERADOR), each logged in with their own
// account, on the fixture's day and on days of the demo (open days, the two days the analyst
// edited prices, a closed day). The day is chosen in the main window's calendar and every window
// opened from the summary it belongs to, with the mouse: the slaughter result, each production
// family's result with each of its process tabs, each resale group's result; in each, "Atualizar"
// clicked, a product's detail opened with a double click (its chart drawn, a point on its day),
// the workbook exported through the menu "Exportar" > "Excel" and the preview of its pages
// opened through "Exportar" > "Imprimir...".
//
// The main window's "Evolução do Mês" and "Imprimir Resumo do Dia" as each user, the unregistered
// login (VISITANTE, whose session a client reaches without the login's check) included: the
// server refuses the month's figures to it with its own Portuguese sentence and no window opens.
//
// None of it sends a write to the database: every table's row versions are as they were (the
// session's scratch list aside). No message appears but the export's own. Each workbook opens in
// an independent reader, holds the sheets of the grids with rows in their order and no number
// written as text. Every user sees the same windows: the same tabs, columns and bands.

#include "tests/support/DemoDay.h"
#include "tests/support/FixtureDay.h"
#include "app/Login.h"
#include "catalogue/Areas.h"
#include "tests/support/MenuDay.h"
#include "ui/MessageBox.h"
#include "data/SaveDialog.h"
#include "ui/SaveFileDialog.h"
#include "tests/results/SlaughterDay.h"
#include "tests/support/TableRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WorkbookReader.h"

#include "results/export/ExportToWorkbook.h"
#include "ui/grid/ExportView.h"
#include "ui/grid/GridBand.h"
#include "ui/RecordPanel.h"
#include "results/ResultOpeners.h"
#include "results/TF_Abate.h"
#include "results/TF_IndustrializadoResultado.h"
#include "dayproc/TF_Menu.h"
#include "results/TF_RevendaResultado.h"
#include "results/charts/TF_EvolucaoMes.h"
#include "results/preview/TF_Visualizacao.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace custos;
using custos::grid::GridView;

namespace {

const QString kFixture = QStringLiteral("fixture");
const QString kDemo = QStringLiteral("demo");

// The demo's days tried: the last ten working days (the last two with the analyst's price
// edits captured again) and a closed day.
QList<QDate> demoDays()
{
    QList<QDate> days{QDate(2024, 2, 22)};
    for (QDate day(2024, 3, 4); day <= test::kDemoDay; day = day.addDays(1))
        if (day.dayOfWeek() < 6)
            days << day;
    return days;
}

// Runs inside on the modal window that action shows, then closes it; the window's object name,
// empty when none showed.
QString onModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inside)
{
    QWidget* const owner = QApplication::activeModalWidget();
    QString shown;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == owner)
            return;
        poll.stop();
        shown = modal->objectName();
        inside(modal);
        modal->close();
    });
    poll.start();
    action();
    return shown;
}

void clickTab(QTabBar* bar, int index)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The page shown, laid out as the user sees it.
void clickPage(QTabWidget* tabs, QWidget* page)
{
    clickTab(tabs->tabBar(), tabs->indexOf(page));
    QApplication::processEvents();
}

// The name of the record-repeating panel's row (0-based on its page) clicked.
void clickRowName(ui::RecordPanel* panel, int row)
{
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(40, row * panel->cellExtent() + panel->cellExtent() / 2));
}

// What a user sees of a window's layout: the tabs shown, the visible columns of each grid and
// its visible bands.
QString layoutOf(const QWidget* window)
{
    QStringList parts;
    for (const QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                parts << tabs->objectName() + u':' + tabs->tabText(i);
    for (const GridView* view : window->findChildren<GridView*>()) {
        QStringList shown;
        for (const grid::GridBand* band : view->bands())
            if (band->isVisible())
                shown << u'[' + band->caption() + u']';
        for (const grid::GridColumn* column : view->model().columns())
            if (column->isVisible())
                shown << column->fieldName();
        parts << view->objectName() + u':' + shown.join(u' ');
    }
    return parts.join(u'\n');
}

bool readsAsNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?[\d.,\s]*\d[\d.,\s]*$)"));
    return number.match(text).hasMatch();
}

// What is wrong with the workbook written from grids: its sheets are those of the grids with
// rows, in their order, each with numbers, and no cell of a column of numbers holds a number
// written as text.
QStringList workbookProblems(const QString& file, const std::vector<results::ExportedGrid>& grids)
{
    QJsonArray sheets;
    try {
        sheets = test::readWorkbookSheets(file);
    } catch (const std::exception& error) {
        // The reader's last line says why it refused the file.
        return {QString::fromUtf8(error.what()).trimmed().split(u'\n').last()};
    }
    QStringList problems, expected, written;
    std::vector<grid::ExportView> views;
    for (const results::ExportedGrid& g : grids) {
        grid::ExportView view = grid::buildExportView(*g.grid);
        if (view.hasDataRows()) {
            expected << g.sheetName;
            views.push_back(std::move(view));
        }
    }
    for (const QJsonValue sheet : sheets)
        written << sheet.toObject().value(QStringLiteral("name")).toString();
    if (written != expected)
        return {QStringLiteral("sheets %1, expected %2").arg(written.join(u','), expected.join(u','))};
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const QJsonObject sheet = sheets[s].toObject();
        const std::vector<grid::ExportColumn>& columns = views[std::size_t(s)].columns;
        const int rows = int(sheet.value(QStringLiteral("rows")).toArray().size());
        int numbers = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < int(columns.size()); ++c) {
                const QJsonObject cell = test::sheetCell(sheet, r, c);
                const QString kind = cell.value(QStringLiteral("t")).toString();
                numbers += kind == QLatin1String("n");
                if (columns[std::size_t(c)].numeric && kind == QLatin1String("s") &&
                    readsAsNumber(cell.value(QStringLiteral("v")).toString()))
                    problems << QStringLiteral("%1 %2%3: number as text \"%4\"")
                                    .arg(expected[s], columns[std::size_t(c)].fieldName)
                                    .arg(r + 1)
                                    .arg(cell.value(QStringLiteral("v")).toString());
            }
        }
        if (numbers == 0)
            problems << expected[s] + QStringLiteral(": no number");
    }
    return problems;
}

} // namespace

class TestWindowsByRole : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_fixture;
    std::unique_ptr<test::TestDatabase> m_demo;
    QHash<QString, QString> m_layouts; // per database and day, as the first user saw them

    // The tour's findings.
    QStringList m_problems;
    QStringList m_messages;
    QStringList m_written; // the file of each export
    QDate m_day;           // the day visited

    void note(const QString& where, const QString& problem) { m_problems << where + QStringLiteral(": ") + problem; }

    // The item of the menu "Exportar" of the window's menu bar chosen with the mouse; false when
    // the menu did not open.
    bool chooseExport(QWidget* window, const QString& where, const char* item)
    {
        auto* bar = window->findChild<QMenuBar*>(QStringLiteral("MainMenu"));
        auto* action = window->findChild<QAction*>(QString::fromLatin1(item));
        QMenu* exportar = window->findChild<QMenu*>(QStringLiteral("MenuExportar"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(exportar->menuAction()).center());
        if (!exportar->isVisible()) {
            note(where, QStringLiteral("the menu \"Exportar\" did not open"));
            return false;
        }
        QTest::mouseClick(exportar, Qt::LeftButton, {}, exportar->actionGeometry(action).center());
        return true;
    }

    // "Exportar" > "Imprimir..." opens the preview of the window's pages, closed again.
    void previewPages(QWidget* window, const QString& where)
    {
        if (!chooseExport(window, where, "Imprimir"))
            return;
        auto* preview = window->findChild<results::TF_Visualizacao*>();
        if (!preview)
            return note(where, QStringLiteral("no preview"));
        if (preview->document().pageCount() == 0)
            note(where, QStringLiteral("a preview without pages"));
        preview->close();
        delete preview;
    }

    // "Exportar" > "Excel" chosen in the window's menu bar; the workbook checked.
    void exportWorkbook(QWidget* window, const QString& where, const std::vector<results::ExportedGrid>& grids)
    {
        const qsizetype before = m_written.size();
        if (!chooseExport(window, where, "Excel"))
            return;
        if (m_written.size() != before + 1)
            return note(where, QStringLiteral("no workbook written"));
        for (const QString& problem : workbookProblems(m_written.last(), grids))
            note(where, problem);
    }

    // "Atualizar" clicked.
    void refresh(QWidget* window)
    {
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("Atualizar")), Qt::LeftButton);
    }

    // A double click on the first product the view shows opens its detail, whose chart has the
    // product's price and cost on its day; closed again.
    void openDetail(GridView* view, const QString& where)
    {
        const grid::GridModel& model = view->model();
        int line = view->firstVisibleLine();
        while (line < model.lineCount() && model.lineKind(line) != grid::LineRef::Row)
            ++line;
        if (line == model.lineCount())
            return;
        const QRect cell = view->cellRect(line, view->column(QStringLiteral("DESCRICAO_PRODUTO")));
        const auto chartOnTheDay = [&](QWidget* detail) {
            const auto* chart = detail->findChild<QChartView*>(QStringLiteral("ChartPrecoCusto"));
            const auto lines = chart ? chart->chart()->series() : QList<QAbstractSeries*>();
            const auto* price = lines.isEmpty() ? nullptr : qobject_cast<QLineSeries*>(lines.first());
            if (!price || price->count() == 0 ||
                QDateTime::fromMSecsSinceEpoch(qint64(price->points().last().x())).date() != m_day)
                note(where, QStringLiteral("the detail's chart has no point on the day"));
        };
        if (onModal([&] { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center()); }, chartOnTheDay)
                .isEmpty())
            note(where, QStringLiteral("no detail opened"));
    }

    void visitSlaughter(QWidget* window, QStringList& layouts)
    {
        auto* abate = qobject_cast<results::TF_Abate*>(window);
        layouts << layoutOf(abate);
        refresh(abate);
        layouts << layoutOf(abate);
        clickPage(test::child<QTabWidget>(*abate, "PageControl1"), test::child(*abate, "TabSheet_Aproveitamento"));
        clickPage(test::child<QTabWidget>(*abate, "PageControl2"), test::child(*abate, "TabSheet_CustoProdutos"));
        openDetail(test::child<GridView>(*abate, "GridCustoProdutos"), abate->objectName());
        exportWorkbook(abate, abate->objectName(), abate->exportedGrids());
        previewPages(abate, abate->objectName());
    }

    void visitProduction(QWidget* window, QStringList& layouts)
    {
        auto* family = qobject_cast<results::TF_IndustrializadoResultado*>(window);
        const QString where = family->windowTitle();
        layouts << layoutOf(family);
        auto* processes = test::child<QTabBar>(*family, "TabControlProcessos");
        for (int tab = 1; tab < processes->count(); ++tab) {
            clickTab(processes, tab);
            layouts << layoutOf(family);
        }
        refresh(family);
        clickPage(test::child<QTabWidget>(*family, "PageControl1"), test::child(*family, "TabSheet_CustoProdutos"));
        openDetail(test::child<GridView>(*family, "GridCustoProdutos"), where);
        exportWorkbook(family, where, family->exportedGrids());
        previewPages(family, where);
    }

    void visitResale(QWidget* window, QStringList& layouts)
    {
        layouts << layoutOf(window);
        refresh(window);
        openDetail(test::child<GridView>(*window, "GridResultado"), window->objectName());
        previewPages(window, window->objectName());
    }

    // Each row of the summary panel opens its window, visited by visit.
    void visitEachRow(dayproc::TF_Menu& menu, const char* tab, const char* panelName, const QString& windowName,
                      void (TestWindowsByRole::*visit)(QWidget*, QStringList&), QStringList& layouts)
    {
        clickPage(test::child<QTabWidget>(menu, "PageControl_Menu"), test::child(menu, tab));
        auto* panel = test::child<ui::RecordPanel>(menu, panelName);
        if (panel->shownRecordCount() != panel->recordCount())
            return note(QString::fromLatin1(panelName), QStringLiteral("not every row on the page"));
        for (int row = 0; row < panel->shownRecordCount(); ++row) {
            const QString shown = onModal([&] { clickRowName(panel, row); }, [&](QWidget* w) { (this->*visit)(w, layouts); });
            if (shown != windowName)
                note(QString::fromLatin1(panelName), QStringLiteral("row %1 opened \"%2\"").arg(row).arg(shown));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fixture = std::make_unique<test::TestDatabase>();
        m_fixture->loadFixture(QStringLiteral("custo_dia.sql"));
        m_fixture->loadFixture(QStringLiteral("catalogue_dia.sql"));
        const auto connection = m_fixture->connect();
        test::generateDay(*connection, QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
        test::generateDay(*connection, QDateTime(QDate(2024, 3, 16), QTime(9, 30)));
        m_demo = std::make_unique<test::TestDatabase>();
        test::loadDemoWithClosings(*m_demo);
    }

    void everyWindowAsEveryUser_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("user");
        const auto rows = [](const QString& database, const QDate& day) {
            for (const char* user : {"GERENTE", "ANALISTA", "OPERADOR"})
                QTest::addRow("%s %s %s", qPrintable(database), qPrintable(day.toString(Qt::ISODate)), user)
                    << database << day << QString::fromLatin1(user);
        };
        rows(kFixture, test::kDia);
        for (const QDate& day : demoDays())
            rows(kDemo, day);
    }
    void everyWindowAsEveryUser()
    {
        QFETCH(QString, database);
        QFETCH(QDate, day);
        QFETCH(QString, user);
        const test::TestDatabase& db = database == kFixture ? *m_fixture : *m_demo;
        m_problems.clear();
        m_messages.clear();
        m_written.clear();
        m_day = day;
        QTemporaryDir folder;
        const ui::ScopedMessageHook messages([this](ui::MessageType, ui::MessageButtons, const QString& text) {
            m_messages << text;
            return ui::MessageResult::Ok;
        });
        const ui::ScopedSaveDialogHook saveDialog([&](const data::TSaveDialog&) {
            m_written << folder.filePath(QStringLiteral("%1.xlsx").arg(m_written.size() + 1));
            return m_written.last();
        });

        session::DBXConnection connection;
        const QString level = app::logIn(connection, {db.serviceName(), user, QStringLiteral("custos"), QStringLiteral("1")});
        data::TDataModule_Custo module(connection);
        const QString before = test::rowVersions(db);
        QStringList layouts;
        {
            dayproc::TF_Menu menu;
            menu.setModule(module);
            menu.user_operador = app::isOperator(level);
            menu.setResultWindowOpeners({results::openAbateBovinos, results::openAbateSuinos,
                                         results::openIndustrializadoResultado, results::openRevendaResultado});
            menu.resize(1280, 900);
            menu.show();
            test::MenuDay::selectDay(menu, day);
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));

            if (!module.slaughter().Abate.dataSet.isEmpty()) {
                clickPage(test::child<QTabWidget>(menu, "PageControl_Menu"), test::child(menu, "TabSheet_AbateBovinos"));
                const QString shown = onModal([&] { QTest::mouseClick(test::child(menu, "Label38"), Qt::LeftButton); },
                                              [&](QWidget* w) { visitSlaughter(w, layouts); });
                QCOMPARE(shown, QStringLiteral("F_Abate"));
            }
            visitEachRow(menu, "TabSheet_Producao", "DBCtrlGrid1", QStringLiteral("F_IndustrializadoResultado"),
                         &TestWindowsByRole::visitProduction, layouts);
            visitEachRow(menu, "TabSheet_Revenda", "DBCtrlGrid2", QStringLiteral("F_RevendaResultado"),
                         &TestWindowsByRole::visitResale, layouts);
        }
        const QString after = test::rowVersions(db);

        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u'\n')));
        QStringList unexpected = m_messages;
        for (const QString& file : std::as_const(m_written))
            unexpected.removeOne(results::workbookWrittenText(file));
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
        QStringList written = after.split(u'\n');
        for (const QString& table : before.split(u'\n'))
            written.removeOne(table);
        QVERIFY2(written.isEmpty(), qPrintable(QStringLiteral("written: ") + written.join(u' ')));
        QVERIFY(!layouts.isEmpty());

        const QString key = database + day.toString(Qt::ISODate);
        if (!m_layouts.contains(key))
            m_layouts.insert(key, layouts.join(QStringLiteral("\n--\n")));
        QCOMPARE(layouts.join(QStringLiteral("\n--\n")), m_layouts.value(key));
    }

    // The month's charts and the day's summaries on paper, from the main window on the demo's
    // day. A registered user gets the month's series and the summary's pages; the unregistered
    // login the server's refusal of the results, in Portuguese, and no chart window, and, its day
    // showing no summary, a message saying there is none to print rather than nothing at all.
    void monthAndSummaryByUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal");
        for (const char* user : {"GERENTE", "ANALISTA", "OPERADOR"})
            QTest::newRow(user) << QString::fromLatin1(user) << QString();
        QTest::newRow("VISITANTE")
            << "VISITANTE"
            << "O usuário VISITANTE não está cadastrado no sistema de custo e não pode consultar os resultados do custo.";
    }
    void monthAndSummaryByUser()
    {
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        QStringList messages;
        const ui::ScopedMessageHook hook([&](ui::MessageType, ui::MessageButtons, const QString& text) {
            messages << text;
            return ui::MessageResult::Ok;
        });
        const auto connection = m_demo->connect(user);
        data::TDataModule_Custo module(*connection);
        dayproc::TF_Menu menu;
        menu.setModule(module);
        menu.resize(1280, 900);
        menu.show();
        test::MenuDay::selectDay(menu, test::kDemoDay);
        messages.clear();

        QTest::mouseClick(test::child(menu, "lblEvolucaoMes"), Qt::LeftButton, {}, QPoint(3, 3));
        auto* month = menu.findChild<results::TF_EvolucaoMes*>();
        if (refusal.isEmpty()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
            QVERIFY(month && !month->data().series().empty());
            month->close();
        } else {
            QVERIFY(!month);
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(refusal), qPrintable(messages[0]));
            messages.clear();
        }

        QTest::mouseClick(test::child(menu, "lblImprimirResumo"), Qt::LeftButton, {}, QPoint(3, 3));
        auto* preview = menu.findChild<results::TF_Visualizacao*>();
        if (refusal.isEmpty()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
            QVERIFY(preview && preview->document().pageCount() > 0);
            preview->close();
        } else {
            QVERIFY(!preview);
            QCOMPARE(messages, QStringList{QStringLiteral("Não há resumo do dia para imprimir.")});
        }
    }
};

QTEST_MAIN(TestWindowsByRole)
#include "tst_windows_by_role.moc"
