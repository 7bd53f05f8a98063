// "Exportar" > "Excel" of the slaughter and industrialized result windows on the demo's day
// (scale 1), each workbook read back with openpyxl: the sheets in their order; each sheet
// against the grid it comes from, line for line as the grid shows it, every group expanded,
// numbers as numbers in the workbook formats of the display patterns, dates as dates, the widths,
// the group footers and the footer equal to the server's sums; a user filter and a collapsed
// group leave the workbook as it was; a day without purchases and a day with every grid empty.

#include "tests/support/DemoDay.h"
#include "tests/support/MenuDay.h"
#include "ui/MessageBox.h"
#include "data/SaveDialog.h"
#include "ui/SaveFileDialog.h"
#include "tests/results/SlaughterDay.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WorkbookReader.h"

#include "data/ClientDataSet.h"
#include "session/DBXConnection.h"
#include "catalogue/Areas.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "session/Result.h"
#include "results/TF_Abate.h"
#include "results/TF_IndustrializadoResultado.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace custos;
using custos::grid::GridColumn;
using custos::grid::GridModel;
using custos::grid::GridView;
using custos::grid::LineRef;
using custos::test::kDemoDay;
using custos::test::near;
using custos::test::Variation;

namespace {

// The workbook format each display pattern of the windows' grids is written with.
const QHash<QString, QString> kWorkbookFormats{
    {"", "General"},
    {"#", "#"},
    {"#,0", "#,##0"},
    {"#,0.0", "#,##0.0"},
    {"#,0.00", "#,##0.00"},
    {"#,0.000", "#,##0.000"},
    {"#,0.000###", "#,##0.000###"},
    {"#0.000", "#0.000"},
    {"#,0.00 ", "#,##0.00\" \""},
    {"##0.0 %", "##0.0\" %\""},
    {"#,0.0 %", "#,##0.0\" %\""},
    {"#,0.00 %", "#,##0.00\" %\""},
    {"#,0.00   %   ", "#,##0.00\"   %   \""},
    {"#,0.000 %", "#,##0.000\" %\""},
    {"#,0.00 Kg", "#,##0.00\" Kg\""},
    {"#,0.000 /Kg", "#,##0.000\" /Kg\""},
};

// The same number, as far as the workbook keeps it (16 significant digits).
bool same(double a, double b)
{
    // The tolerance is relative to b, e.g. about 1.2e-12 for 1234.5678. When b is zero, only an
    // exact zero passes.
    return std::abs(a - b) <= 1e-15 * std::abs(b);
}

QStringList sheetNames(const QJsonArray& sheets)
{
    QStringList names;
    // Each sheet object of the reader's JSON carries its name under "name".
    for (const QJsonValue s : sheets)
        names << s.toObject().value("name").toString();
    return names;
}

// The columns a grid shows, in display order: left-fixed, scrolling, right-fixed.
std::vector<grid::ColumnGeometry> shownColumns(const GridView& view)
{
    std::vector<grid::ColumnGeometry> shown;
    // The columns are grouped by region, and within each region they keep their layout order,
    // which is the order the sheet writes them.
    for (grid::Region region : {grid::Region::Left, grid::Region::Scroll, grid::Region::Right})
        for (const grid::ColumnGeometry& g : view.layout().columns())
            if (g.region == region)
                shown.push_back(g);
    return shown;
}

// A zero-based column's letters: A to Z, then AA.
QString columnLetters(int column)
{
    QString letters;
    // This is bijective base 26. Column 25 gives n = 26, hence 'Z', then n = 0 ends the loop.
    // Column 26 gives n = 27, hence 'A', then n = 1 gives another 'A', so the result is "AA".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString summedField(const grid::GridSummary& summary)
{
    // A summary with no field of its own sums the field of its column.
    return summary.field.isEmpty() ? summary.column->fieldName() : summary.field;
}

} // namespace

// The window is exported through its "Excel" action, and the workbook is read back as JSON. Each
// sheet is then compared with its grid's model and with a fresh run of the grid's statement on the
// server.
class TestResultExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_db;
    // The connection and data module outlive every test, and the windows read from them.
    std::unique_ptr<session::DBXConnection> m_connection;
    std::unique_ptr<data::TDataModule_Custo> m_module;
    // The main window is shown with the day selected, as it is when an analyst opens a result.
    std::unique_ptr<dayproc::TF_Menu> m_menu;
    // One hook, installed for the whole run, records every message as its type number followed by
    // its text.
    std::unique_ptr<ui::ScopedMessageHook> m_messageHook;
    QStringList m_messages;
    // Every exported workbook is written into this temporary folder.
    QTemporaryDir m_folder;
    // Both counters add up across the sheets of one export, which shows that group footers and
    // dates were really compared.
    int m_groupFootersChecked = 0;
    int m_datesChecked = 0;

    const data::catalogue::Slaughter& slaughter() const { return m_module->slaughter(); }
    const data::catalogue::Production& production() const { return m_module->production(); }

    // Of the day's families with or without other inputs, the one with the most products.
    double family(bool withInputs) const
    {
        // The query covers the day's industrial results of unit 1. It keeps families that have, or
        // lack, rows in industrial_insumo, and picks the one with the most products, the lowest id
        // winning a tie. It runs when the data rows are built.
        return m_db
            ->scalar(QStringLiteral("select p.id_familia from velko_cst.industrial_produto p, velko_cst.industrial i"
                                    " where i.id_industrial = p.id_industrial and i.id_unidade = 1 and i.data = '2024-03-15'"
                                    " and %1 exists (select 1 from velko_cst.industrial_insumo s"
                                    " where s.id_industrial = i.id_industrial and s.id_familia = p.id_familia)"
                                    " group by p.id_familia order by count(*) desc, p.id_familia limit 1")
                         .arg(withInputs ? QString() : QStringLiteral("not")))
            .toDouble();
    }

    // The slaughter result (family 0) or a family's industrialized result on the day.
    std::unique_ptr<QDialog> openWindow(double familia)
    {
        std::unique_ptr<QDialog> w;
        // Family 0 stands for the slaughter result.
        if (familia == 0) {
            w = std::make_unique<results::TF_Abate>(*m_module, kDemoDay, m_menu.get());
        } else {
            // The industrialized window is built after Resultado is placed on the family; an
            // unknown family ends the run.
            if (!production().Resultado.dataSet.locate(production().Resultado.ID_FAMILIA(), familia))
                qFatal("no family %g", familia);
            w = std::make_unique<results::TF_IndustrializadoResultado>(*m_module, kDemoDay, m_menu.get());
        }
        // shownForTest returns the window once it is shown.
        return test::shownForTest(std::move(w));
    }

    // "Exportar" > "Excel", the dialog answered with the file; the name the dialog proposed.
    QString exportWindow(QDialog& window, const QString& file)
    {
        QString proposed;
        // The save dialog is answered with the given file, and the name it proposed is recorded
        // for the caller.
        const ui::ScopedSaveDialogHook dialog([&](const data::TSaveDialog& d) {
            proposed = d.fileName();
            return file;
        });
        // The "Excel" action of the window's "Exportar" menu writes the workbook.
        window.findChild<QAction*>(QStringLiteral("Excel"))->trigger();
        return proposed;
    }

    // The sum over the server's rows of a statement whose grouping fields equal those of a
    // source row, down to a level (-1: every row).
    static double serverSum(const session::Result& rows, const QString& field, const GridModel& model, int sourceRow,
                            int level)
    {
        // The server's statement has to expose the summed field. Without it the sum would have no
        // source, so the run ends.
        const int summed = rows.indexOf(field);
        if (summed < 0)
            qFatal("the statement has no %s", qPrintable(field));
        std::vector<std::pair<int, QString>> keys;
        // A level of -1 builds no keys, so every server row counts. Level 1 keeps only the rows
        // whose two grouping fields equal those of the source row.
        for (int l = 0; l <= level; ++l) {
            const GridColumn* column = model.levelColumn(l);
            const int at = rows.indexOf(column->fieldName());
            if (at < 0)
                qFatal("the statement has no %s", qPrintable(column->fieldName()));
            // The keys are the source row's values of the grouping columns. They are compared as
            // text with the server's values.
            keys.emplace_back(at, model.source()->value(sourceRow, column->fieldIndex()).toString());
        }
        double total = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            bool inGroup = true;
            for (const auto& [at, key] : keys)
                inGroup = inGroup && rows.value(r, at).toString() == key;
            if (inGroup)
                total += rows.value(r, summed).toDouble();
        }
        return total;
    }

    static void checkFormat(const QJsonObject& cell, const QString& pattern, const QString& where)
    {
        // A pattern missing from the table fails with the pattern named, so the table can be
        // extended.
        QVERIFY2(kWorkbookFormats.contains(pattern), qPrintable(where + ": no workbook format for \"" + pattern + '"'));
        QVERIFY2(cell.value("f").toString() == kWorkbookFormats.value(pattern),
                 qPrintable(where + ": " + cell.value("f").toString()));
    }

    // The sheet against the grid as the window shows it (every group expanded, no filter) and
    // against the server's rows for the grid's statement.
    void compareSheetWithGrid(const QJsonObject& sheet, const GridView& view, const session::Result& server)
    {
        const GridModel& model = view.model();
        const grid::RowSource& source = *model.source();
        QVERIFY(!model.hasUserFilter());
        auto cell = [&](int row, int column) { return test::sheetCell(sheet, row, column); };
        const std::vector<grid::ColumnGeometry> columns = shownColumns(view);
        // When the grid has bands, their captions take a first header row, and the column captions
        // move to the second.
        const int headerRows = view.layout().bands().empty() ? 1 : 2;

        // The band captions over their first columns, the column captions, the widths.
        int lastBand = -1;
        // A band's caption sits over the first of its consecutive columns. Columns outside any
        // band have band < 0 and are skipped.
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].band >= 0 && columns[c].band != lastBand) {
                lastBand = columns[c].band;
                QCOMPARE(cell(0, int(c)).value("v").toString(),
                         view.layout().bands()[std::size_t(lastBand)].band->caption());
            }
        const QJsonObject widths = sheet.value("widths").toObject();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const GridColumn* column = columns[c].column;
            QCOMPARE(cell(headerRows - 1, int(c)).value("v").toString(), column->headerText());
            // Column widths are keyed by column letters and must equal the grid's pixel widths.
            QCOMPARE(widths.value(columnLetters(int(c))).toInt(), columns[c].width);
        }
        // The cell one past the last shown column is empty, so the sheet holds no hidden or extra
        // columns.
        QCOMPARE(cell(headerRows - 1, int(columns.size())).value("v").toString(), QString());
        // Frozen below the captions and right of the fixed band.
        const auto fixed = std::count_if(columns.begin(), columns.end(),
                                         [](const grid::ColumnGeometry& g) { return g.region == grid::Region::Left; });
        // Panes are frozen at the first scrolling column below the captions. For example, two
        // fixed columns under bands give "C3".
        QCOMPARE(sheet.value("freeze").toString(), columnLetters(int(fixed)) + QString::number(headerRows + 1));

        int row = headerRows;
        int dataRows = 0, groupFooters = 0;
        // Each display line of the model becomes one sheet row, starting right below the captions.
        for (int line = 0; line < model.lineCount(); ++line, ++row) {
            const QString where = QStringLiteral("%1 row %2").arg(sheet.value("name").toString()).arg(row + 1);
            switch (model.lineKind(line)) {
            case LineRef::GroupRow:
                // Every group has to be expanded, since the workbook holds every line whether or
                // not the user collapsed it.
                QVERIFY(model.isExpanded(model.lineNode(line)));
                QCOMPARE(cell(row, 0).value("v").toString(), model.groupText(model.lineNode(line)));
                break;
            case LineRef::Row: {
                ++dataRows;
                const int sourceRow = model.lineSourceRow(line);
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const GridColumn* column = columns[c].column;
                    const QJsonObject got = cell(row, int(c));
                    const QString at = where + ' ' + column->fieldName();
                    const QVariant value = model.cellValue(sourceRow, column);
                    const QString text = model.cellText(sourceRow, column);
                    // Only non-null numbers are written as numbers with a workbook format. A null
                    // numeric value falls through to the empty-text check.
                    if (model.isNumeric(column) && !value.isNull()) {
                        QVERIFY2(got.value("t") == "n", qPrintable(at));
                        QVERIFY2(same(got.value("v").toDouble(), value.toDouble()), qPrintable(at));
                        checkFormat(got, source.displayPattern(column->fieldIndex()), at);
                    } else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
                        ++m_datesChecked;
                        QVERIFY2(got.value("t") == "d", qPrintable(at));
                        // The reader gives dates as ISO text; a QDate value compares as midnight
                        // of that day.
                        QCOMPARE(QDateTime::fromString(got.value("v").toString(), Qt::ISODate), value.toDateTime());
                    } else if (text.isEmpty()) {
                        // A cell whose display text is empty is written as no value at all.
                        QVERIFY2(got.value("v").isNull(), qPrintable(at));
                    } else {
                        QVERIFY2(got.value("t") == "s", qPrintable(at));
                        QCOMPARE(got.value("v").toString(), text);
                    }
                }
                break;
            }
            case LineRef::GroupFooter: {
                ++groupFooters;
                const int node = model.lineNode(line);
                // The group's first source row supplies the grouping values that the server rows
                // are matched against.
                const int first = model.tree().sourceRow(model.tree().node(node).begin);
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const grid::GridSummary* summary = model.groupSummary(node, columns[c].column);
                    const QJsonObject got = cell(row, int(c));
                    if (!summary) {
                        QVERIFY2(got.value("v").isNull(), qPrintable(where));
                        continue;
                    }
                    const QString at = where + ' ' + summedField(*summary);
                    // Each group footer has to equal the server's sum over the rows of its group,
                    // down to the footer's own level.
                    QVERIFY2(near(got.value("v").toDouble(),
                                  serverSum(server, summedField(*summary), model, first, model.lineLevel(line))),
                             qPrintable(at));
                    checkFormat(got, summary->format, at);
                }
                break;
            }
            }
        }
        // The number of data rows matches the statement, so the grid neither drops nor repeats
        // rows in the sheet.
        QCOMPARE(dataRows, server.rowCount());
        m_groupFootersChecked += groupFooters;

        // A footer row is written only when the grid shows a footer with summaries. Its sums cover
        // every server row.
        const bool footer = view.isFooterVisible() && model.hasFooterSummaries();
        if (footer) {
            const QString where = sheet.value("name").toString() + " footer";
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const grid::GridSummary* summary = model.footerSummary(columns[c].column);
                const QJsonObject got = cell(row, int(c));
                if (!summary) {
                    QVERIFY2(got.value("v").isNull(), qPrintable(where));
                    continue;
                }
                QVERIFY2(near(got.value("v").toDouble(), serverSum(server, summedField(*summary), model, 0, -1)),
                         qPrintable(where + ' ' + summedField(*summary)));
                checkFormat(got, summary->format, where);
            }
            ++row;
        }
        // The sheet has exactly the caption rows, one row per display line and the footer, and
        // nothing after them.
        QCOMPARE(sheet.value("rows").toArray().size(), qsizetype(row));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Display texts, and so the expected cell texts and formats, follow pt_BR.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QVERIFY(m_folder.isValid());
        m_db = std::make_unique<test::TestDatabase>();
        // The demo day is loaded at scale 1 into a fresh test database.
        test::loadDemoDay(*m_db, 1);
        m_connection = m_db->connect();
        m_module = std::make_unique<data::TDataModule_Custo>(*m_connection);
        m_messageHook = std::make_unique<ui::ScopedMessageHook>([this](ui::MessageType type, ui::MessageButtons, const QString& text) {
            m_messages << QString::number(int(type)) + ' ' + text;
            // Ok answers any message, so no test waits on a modal box.
            return ui::MessageResult::Ok;
        });
        m_menu = std::make_unique<dayproc::TF_Menu>();
        m_menu->setModule(*m_module);
        m_menu->resize(1280, 900);
        m_menu->show();
        // Selecting the day has to raise no message, or every export test would start from a
        // broken day.
        test::MenuDay::selectDay(*m_menu, kDemoDay);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    }

    // Each test checks only the messages it caused.
    void init() { m_messages.clear(); }

    void exportHoldsEveryGridAsShown_data()
    {
        QTest::addColumn<double>("familia");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QStringList>("grids");
        // dataSets[s] is the dataset whose statement feeds grids[s]. Two grids can share a
        // dataset, as the projected result and the product cost do.
        QTest::addColumn<QList<data::ClientDataSet*>>("dataSets");
        // Restored prices show the restoration band, with its date and time.
        QTest::newRow("slaughter, prices restored") << 0.0 << QStringList{"Matéria-Prima", "Custo-Produtos", "Resultado-Projetado"}
                                   << QStringList{"GridCompra", "GridCustoProdutos", "GridResultadoProjetado"}
                                   << QList{&slaughter().Compra.dataSet, &slaughter().AbateProduto.dataSet,
                                            &slaughter().AbateProduto.dataSet};
        // This family has other inputs, so its workbook gains the "Insumos" sheet.
        QTest::newRow("industrialized, every grid filled")
            << family(true) << QStringList{"Matéria-Prima", "Insumos", "Resultado-Projetado", "Custo-Produtos"}
            << QStringList{"GridMateriaPrima", "GridInsumos", "GridResultadoProjetado", "GridCustoProdutos"}
            << QList{&production().MateriaPrima_DT.dataSet, &production().Insumos.dataSet,
                     &production().Resultado_DT.dataSet, &production().Resultado_DT.dataSet};
        // No other inputs: no sheet for them.
        QTest::newRow("industrialized, the most products")
            << family(false) << QStringList{"Matéria-Prima", "Resultado-Projetado", "Custo-Produtos"}
            << QStringList{"GridMateriaPrima", "GridResultadoProjetado", "GridCustoProdutos"}
            << QList{&production().MateriaPrima_DT.dataSet, &production().Resultado_DT.dataSet,
                     &production().Resultado_DT.dataSet};
    }

    void exportHoldsEveryGridAsShown()
    {
        QFETCH(double, familia);
        QFETCH(QStringList, sheets);
        QFETCH(QStringList, grids);
        QFETCH(QList<data::ClientDataSet*>, dataSets);
        // The template fills the restoration user, the timestamp and the previous price for every
        // slaughter price of the day.
        const QString restored = QStringLiteral(
            "UPDATE velko_cst.abate_preco SET usuario_restauracao_preco = %1, data_restauracao_preco = %2,"
            " preco_anterior = %3 WHERE id_abate IN (SELECT id_abate FROM velko_cst.abate WHERE data = '2024-03-15')");
        std::unique_ptr<Variation> restoration;
        // Only the slaughter export gets restoration data. The Variation is given the SQL that
        // fills the fields and the SQL that clears them to NULL.
        if (familia == 0)
            restoration = std::make_unique<Variation>(
                *m_db, restored.arg("'GERENTE'", "timestamp '2024-03-15 17:42:31'", "preco + 1"),
                restored.arg("NULL", "NULL", "NULL"));
        auto w = openWindow(familia);
        // The slaughter window shows the restoration band. For a family, an "Insumos" sheet is
        // expected exactly when its dataset has rows.
        if (familia == 0)
            QVERIFY(w->findChild<GridView*>("GridCustoProdutos")->band("Restauração Preço Médio")->isVisible());
        else
            QCOMPARE(production().Insumos.dataSet.isEmpty(), !sheets.contains("Insumos"));
        const QString file = m_folder.filePath(QStringLiteral("resultado %1.xlsx").arg(familia));
        // The proposed name is "Resultado do Abate" for the slaughter result, or "Resultado "
        // followed by the family's name.
        QCOMPARE(exportWindow(*w, file),
                 familia == 0
                     ? QStringLiteral("Resultado do Abate")
                     : QStringLiteral("Resultado ") + production().Resultado_DT.FAMILIA().asString());
        // The export shows exactly one message, its success notice naming the file.
        QCOMPARE(m_messages, QStringList{QString::number(int(ui::MessageType::Information)) + " Arquivo '" + file
                                         + "' gerado com sucesso!"});
        const QJsonArray workbook = test::readWorkbookSheets(file);
        QCOMPARE(sheetNames(workbook), sheets);
        // The counters are reset so they reflect this export only.
        m_groupFootersChecked = 0;
        m_datesChecked = 0;
        for (qsizetype s = 0; s < sheets.size(); ++s) {
            const auto* view = w->findChild<GridView*>(grids[s]);
            // An empty grid would make the comparison pass vacuously.
            QVERIFY(view->model().source()->rowCount() > 0);
            // The server rows come from running the dataset provider's statement again, not from
            // the grid.
            compareSheetWithGrid(workbook[s].toObject(), *view, dataSets[s]->provider()->query()->execute());
            // A failure inside the helper returns only from the helper, so the loop stops at the
            // first failing sheet.
            if (QTest::currentTestFailed())
                return;
        }
        // Group footers were compared at least once. Dates appear only in the slaughter workbook,
        // where the restoration band shows them.
        QVERIFY(m_groupFootersChecked > 0);
        QCOMPARE(m_datesChecked > 0, familia == 0);
    }

    void filterAndCollapsedGroupLeaveTheWorkbookAsItWas_data()
    {
        QTest::addColumn<double>("familia");
        QTest::addColumn<QStringList>("grids");
        QTest::newRow("slaughter") << 0.0 << QStringList{"GridCompra", "GridCustoProdutos", "GridResultadoProjetado"};
        QTest::newRow("industrialized") << family(false)
                                        << QStringList{"GridMateriaPrima", "GridResultadoProjetado", "GridCustoProdutos"};
    }

    // Each grid filtered by the user to the first text of its first grouping column, with its
    // first group collapsed: the workbook holds every row of every group as before, and the
    // window keeps the filter and the collapsed group.
    void filterAndCollapsedGroupLeaveTheWorkbookAsItWas()
    {
        QFETCH(double, familia);
        QFETCH(QStringList, grids);
        auto w = openWindow(familia);
        const QString before = m_folder.filePath(QStringLiteral("antes.xlsx"));
        exportWindow(*w, before);
        // hidden counts the source rows that the filter and the collapsed group take out of view.
        int hidden = 0;
        for (const QString& name : grids) {
            GridModel& model = w->findChild<GridView*>(name)->model();
            GridColumn* grouped = model.levelColumn(0);
            // Each grid is filtered to the first distinct text of its first grouping column, and
            // its first group node is collapsed.
            model.setColumnFilter(grouped, {model.distinctTexts(grouped).first()});
            model.setExpanded(0, false);
            int shown = 0;
            model.forEachShownRow([&](int) { ++shown; });
            hidden += model.source()->rowCount() - shown;
        }
        // At least one row has to be hidden, or the two workbooks would match trivially.
        QVERIFY(hidden > 0);

        const QString after = m_folder.filePath(QStringLiteral("depois.xlsx"));
        exportWindow(*w, after);
        // The workbooks are compared as read back, cell for cell.
        QCOMPARE(test::readWorkbookSheets(after), test::readWorkbookSheets(before));
        for (const QString& name : grids) {
            const GridModel& model = w->findChild<GridView*>(name)->model();
            QVERIFY(model.hasUserFilter());
            QVERIFY(!model.isExpanded(0));
        }
        // Two exports give two success messages and nothing else.
        QCOMPARE(m_messages.size(), 2);
    }

    void emptyGridsWriteNoSheet_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("sheets");
        QTest::newRow("no purchases") << QStringList{"abate_materia_prima"}
                                      << QStringList{"Custo-Produtos", "Resultado-Projetado"};
        // With every grid empty, the workbook still has one sheet, named "Planilha1".
        QTest::newRow("nothing") << QStringList{"abate_materia_prima", "abate_produto"} << QStringList{"Planilha1"};
    }

    // The rows of some tables of the day's slaughter gone after the main window loaded the day
    // (a day without purchases has no slaughter row for the main window to open): no sheet for
    // an empty grid, one empty sheet when every grid is empty, the success message all the same.
    void emptyGridsWriteNoSheet()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, sheets);
        // The day loaded again once the rows are back, for the tests that follow.
        const std::unique_ptr<dayproc::TF_Menu, void (*)(dayproc::TF_Menu*)> reload(
            m_menu.get(), [](dayproc::TF_Menu* menu) { test::MenuDay::selectDay(*menu, kDemoDay); });
        std::vector<std::unique_ptr<Variation>> variations;
        // The day's rows of unit 1 are copied into a tst_ table and then deleted. The second
        // statement inserts them back and drops the copy.
        for (const QString& table : removed)
            variations.push_back(std::make_unique<Variation>(
                *m_db,
                QStringLiteral("CREATE TABLE velko_cst.tst_%1 AS SELECT * FROM velko_cst.%1 WHERE id_abate IN"
                               " (SELECT id_abate FROM velko_cst.abate WHERE id_unidade = 1 AND data = '2024-03-15');"
                               " DELETE FROM velko_cst.%1 WHERE id_abate IN (SELECT id_abate FROM velko_cst.tst_%1)")
                    .arg(table),
                QStringLiteral("INSERT INTO velko_cst.%1 SELECT * FROM velko_cst.tst_%1; DROP TABLE velko_cst.tst_%1").arg(table)));
        // The slaughter window is opened only after the rows are gone, while the main window still
        // holds the day it loaded earlier.
        auto w = openWindow(0);
        const QString file = m_folder.filePath(QStringLiteral("vazio.xlsx"));
        exportWindow(*w, file);
        QCOMPARE(m_messages, QStringList{QString::number(int(ui::MessageType::Information)) + " Arquivo '" + file
                                         + "' gerado com sucesso!"});
        const QJsonArray workbook = test::readWorkbookSheets(file);
        QCOMPARE(sheetNames(workbook), sheets);
        // The lone sheet of an all-empty workbook has no rows.
        if (sheets.size() == 1)
            QVERIFY(workbook[0].toObject().value("rows").toArray().isEmpty());
    }
};

// QTEST_MAIN builds the application and runs the slots in declaration order, so the day reload in
// emptyGridsWriteNoSheet affects no earlier test.
QTEST_MAIN(TestResultExport)
#include "tst_result_export.moc"
