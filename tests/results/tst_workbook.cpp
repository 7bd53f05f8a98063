// The workbook export read back with openpyxl: a grid over a dataset of the test database
// (bands with a fixed left band, grouping, group footers and the footer, number, date and text
// columns, the shared styles) written as a sheet and compared with the grid and the server's
// sums; the sheet order and empty datasets; a user filter and a collapsed group; failures that
// must leave an existing file intact and nothing behind; the save dialog step.

#include "../data/PriceFixture.h"
#include "tests/support/WorkbookReader.h"

#include "catalogue/DataModule_Custo.h"
#include "data/DataSource.h"
#include "ui/grid/DataSourceRows.h"
#include "results/export/ExportError.h"
#include "results/export/ExportToWorkbook.h"
#include "ui/grid/ExportView.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "ui/MessageBox.h"
#include "results/export/NumberFormats.h"
#include "ui/ErrorDisplay.h"
#include "data/SaveDialog.h"
#include "ui/SaveFileDialog.h"
#include "results/export/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace custos;
using namespace custos::grid;
using custos::results::ExportError;
using custos::test::PriceDataSets;
using custos::test::TestDatabase;

namespace {

const QColor kLightYellow(0xFF, 0xFF, 0xE1);

// A result grid over the price rows between two ids: "Produto" fixed at the left, grouped by
// GRUPO, weights and revenue summed per group, revenue in the footer.
struct PriceGrid
{
    // The two numbers bound the price ids the query reads; the defaults take every row the other
    // tests expect, while 100 to 200 gives a grid with no rows. Fields are declared, the view is
    // built and the source attached before the dataset is opened.
    PriceGrid(const TestDatabase& db, int from = 1, int to = 99) : sets(db)
    {
        sets.query.params().setNumber(QStringLiteral("de"), from).setNumber(QStringLiteral("ate"), to);
        // These display patterns are what the export translates into sheet formats, so "#,0.000"
        // is expected back as "#,##0.000" on the weights.
        sets.cds.declareField("PESO", data::FieldKind::Float).setDisplayFormat("#,0.000");
        sets.cds.declareField("PRECO", data::FieldKind::Float).setDisplayFormat("#,0.00");
        sets.cds.declareField("PRECO_TOTAL", data::FieldKind::Float).setDisplayFormat("#,0.00");
        // The percent pattern keeps the value as shown: the sheet holds 15.10 with " %" as a
        // quoted literal, not 0.151.
        sets.cds.declareField("VALOR_MOD", data::FieldKind::Float).setDisplayFormat("#,0.00 %");
        GridBand* produto = view.addBand("Produto");
        // Fixing this band, which holds two columns, is what makes the sheet freeze at C3: right
        // of columns A and B, below the two header rows.
        produto->setFixed(GridBand::Fixed::Left);
        GridBand* producao = view.addBand("Produção");
        GridBand* receita = view.addBand("Receita");
        // The Receita band header uses this style, so cell F1 is expected with fill 3A6EA5.
        receita->setHeaderStyle(SharedStyles::cxStyle7());
        // The widths given here are compared one by one with the widths the sheet reports for
        // columns A to H.
        view.addColumn("ID_PRECO", "Código", produto, 50);
        view.addColumn("OBS", "Obs", produto, 70);
        view.addColumn("GRUPO", "Grupo", producao, 90);
        view.addColumn("PESO", "Peso", producao, 80);
        view.addColumn("DATA", "Data", producao, 110);
        // The sheet shows this background on the Preço cells as fill FFFFE1.
        view.addColumn("PRECO", "Preço", receita, 75)->setContentStyle(GridStyle::withBackground(kLightYellow));
        // The test expects this content style on the Receita cells as fill 3A6EA5, white text,
        // Verdana at 8.25 points.
        view.addColumn("PRECO_TOTAL", "Receita", receita, 95)->setContentStyle(SharedStyles::cxStyle7());
        view.addColumn("VALOR_MOD", "Margem", receita, 85)->setContentStyle(SharedStyles::cxStyle8());
        view.setGroupRowStyle(SharedStyles::cxStyle2());
        view.setFooterStyle(SharedStyles::cxStyle4());
        view.setFooterVisible(true);
        // Group summaries on Peso and Receita give each group footer its sums in columns D and G.
        // The footer summary gives the last line its total in column G.
        view.model().addGroupSummary({view.column("PESO"), {}, "#,0.000", Qt::AlignRight, {}});
        view.model().addGroupSummary({view.column("PRECO_TOTAL"), {}, "#,0.00", Qt::AlignRight, {}});
        view.model().addFooterSummary({view.column("PRECO_TOTAL"), {}, "#,0.00", Qt::AlignRight, {}});
        // Grouping ascending by GRUPO gives the group rows in the order BOVINO, MIUDOS, SUINO.
        // Within each group the rows follow ID_PRECO.
        view.model().setGrouping({{view.column("GRUPO"), Qt::AscendingOrder}});
        view.model().setSorting({{"ID_PRECO", Qt::AscendingOrder}});
        view.resize(500, 300);
        view.setSource(&rows);
        sets.cds.open();
    }

    // Members are built in this order: source takes sets.cds and rows takes source, so each is
    // built before the next uses it and torn down after it.
    PriceDataSets sets;
    data::DataSource source{&sets.cds};
    DataSourceRows rows{&source};
    GridView view;
};

// An empty object comes back unless the file has exactly one sheet, so a wrong sheet count shows
// up as failed comparisons.
QJsonObject onlySheet(const QString& fileName)
{
    const QJsonArray sheets = custos::test::readWorkbookSheets(fileName);
    return sheets.size() == 1 ? sheets[0].toObject() : QJsonObject();
}

// The names come in the order the sheets appear in the workbook.
QStringList sheetNames(const QString& fileName)
{
    QStringList names;
    for (const QJsonValue s : custos::test::readWorkbookSheets(fileName))
        names << s.toObject().value("name").toString();
    return names;
}

// Hidden entries are included because an export's temporary file starts with a dot, as in
// ".Outro.xlsx.parcial-…". Sorting by name makes lists comparable.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// An unreadable or missing file gives an empty array.
QByteArray contents(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A new folder holding an earlier file of the name ("anterior"); the file's path.
QString folderWithEarlierFile(const QString& folder, const QString& name)
{
    // The path is returned even if the file could not be opened; the later contents check then
    // fails.
    QDir().mkpath(folder);
    QFile f(folder + "/" + name);
    if (f.open(QIODevice::WriteOnly))
        f.write("anterior");
    return f.fileName();
}

// The messages shown while it lives, each as "<type> <text>".
struct ShownMessages
{
    QStringList texts;
    // Each message is answered Ok and recorded with its type as an integer, so the tests compare
    // against QString::number(int(type)).
    ui::ScopedMessageHook hook{[this](ui::MessageType type, ui::MessageButtons, const QString& text) {
        texts << QString::number(int(type)) + " " + text;
        return ui::MessageResult::Ok;
    }};
};

// Runs the body without the power to write where the folder's permissions forbid it: as
// another user when the tests run as root (who writes anywhere), as ourselves otherwise.
template <typename Body> void withoutRootPower(Body&& body)
{
    // The effective user is switched only when running as root. Since the real user stays root,
    // seteuid(0) can switch back afterwards.
    const bool root = geteuid() == 0;
    if (root)
        QCOMPARE(seteuid(65534), 0);
    body();
    if (root)
        QCOMPARE(seteuid(0), 0);
}

} // namespace

class TestWorkbook : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Rebuilt before and dropped after every test, so a filter or collapsed group from one test
    // never reaches the next.
    std::unique_ptr<PriceGrid> m_grid;
    // One folder serves every test, so files pile up across tests. The tests therefore use their
    // own subfolders or compare listings before and after.
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The condition is pasted into the SQL as written. The cast to float8 lets the sum compare as
    // a double with the sheet's value.
    double serverSum(const QString& where) const
    {
        return m_db->scalar("select sum(preco_total)::float8 from velko_cst.tst_preco where " + where).toDouble();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database and price table are set up once per run. Every test reads the same rows.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Kind::Unit);
        custos::test::resetPriceTable(*m_db);
        QVERIFY(m_dir.isValid());
    }

    void init() { m_grid = std::make_unique<PriceGrid>(*m_db); }
    void cleanup() { m_grid.reset(); }

    void sheetHoldsTheGridAsDisplayed();
    void numberFormatTranslation_data();
    void numberFormatTranslation();
    void sheetsFollowTheOrderGivenAndEmptyDatasetsWriteNone();
    void filterAndCollapsedGroupStillExportEveryRow();
    void aFolderChosenAsTheNameIsRefused();
    void aReadOnlyFolderKeepsItsFileAndGetsNothing();
    void aFailureMidwayLeavesTheExistingFileIntact();
    void aFinishedExportReplacesTheFileWithoutAsking();
    void anExportKilledMidwayIsCleanedByTheNext();
    void dialogCancelledWritesNothing();
    void dialogAddsTheExtensionAndReportsSuccess();
    void dialogShowsTheErrorAndWritesNothing();
};

void TestWorkbook::sheetHoldsTheGridAsDisplayed()
{
    const ExportView view = m_grid->view.exportView();
    const QString file = path("grade.xlsx");
    // Each pair names a sheet and the view written into it.
    results::writeWorkbook(file, {{"Resultado-Projetado", &view}});
    const QJsonObject sheet = onlySheet(file);
    QCOMPARE(sheet.value("name").toString(), QString("Resultado-Projetado"));
    auto cell = [&](int row, int column) { return custos::test::sheetCell(sheet, row, column); };

    // Header rows: the bands merged over their columns, the captions; frozen with the fixed band.
    QCOMPARE(sheet.value("merged").toArray(), (QJsonArray{"A1:B1", "C1:E1", "F1:H1"}));
    QCOMPARE(cell(0, 0).value("v").toString(), QString("Produto"));
    QCOMPARE(cell(0, 2).value("v").toString(), QString("Produção"));
    QCOMPARE(cell(0, 5).value("fill").toString(), QString("3A6EA5"));
    QStringList captions;
    for (int c = 0; c < 8; ++c)
        captions << cell(1, c).value("v").toString();
    QCOMPARE(captions, (QStringList{"Código", "Obs", "Grupo", "Peso", "Data", "Preço", "Receita", "Margem"}));
    QCOMPARE(sheet.value("freeze").toString(), QString("C3"));
    const QJsonObject widths = sheet.value("widths").toObject();
    for (int c = 0; c < 8; ++c)
        QCOMPARE(widths.value(QString(QChar('A' + c))).toInt(), view.columns[std::size_t(c)].width);

    // Every line of the view, in order: values as values, sums as the server's.
    const QLocale locale;
    // The current group's value, taken from its group row's text after " : " (e.g. "Grupo :
    // BOVINO" gives BOVINO), feeds the server sum checked at that group's footer.
    QString group;
    QStringList groups;
    int dataRows = 0;
    for (std::size_t i = 0; i < view.lines.size(); ++i) {
        const ExportLine& line = view.lines[i];
        const int row = int(i) + 2;
        switch (line.kind) {
        case ExportLine::GroupRow:
            QCOMPARE(cell(row, 0).value("v").toString(), line.groupText);
            group = line.groupText.section(" : ", 1);
            groups << line.groupText;
            break;
        case ExportLine::Row: {
            ++dataRows;
            const RowSource& source = m_grid->rows;
            for (std::size_t c = 0; c < view.columns.size(); ++c) {
                const ExportColumn& column = view.columns[c];
                const QJsonObject got = cell(row, int(c));
                // The expected value is read from the grid's row source by field name, so the
                // sheet is checked against the data rather than against display text.
                const QVariant value = source.value(line.sourceRow, source.fieldIndex(column.fieldName));
                if (value.isNull())
                    QVERIFY2(got.value("v").isNull(), qPrintable(column.fieldName));
                else if (column.numeric)
                    QCOMPARE(got.value("v").toDouble(), value.toDouble());
                else if (column.kind == FieldKind::DateTime) {
                    // Dates come back as ISO text and are compared by date and by time.
                    const QDateTime written = QDateTime::fromString(got.value("v").toString(), Qt::ISODate);
                    QCOMPARE(written.date(), value.toDateTime().date());
                    QCOMPARE(written.time(), value.toDateTime().time());
                }
                else
                    QCOMPARE(got.value("v").toString(), value.toString());
            }
            break;
        }
        case ExportLine::GroupFooter:
            // This relies on a group footer coming after its own group row, so group still holds
            // that group's value.
            QCOMPARE(cell(row, 6).value("v").toDouble(), serverSum("grupo = '" + group + "'"));
            QCOMPARE(cell(row, 6).value("f").toString(), QString("#,##0.00"));
            QCOMPARE(cell(row, 3).value("f").toString(), QString("#,##0.000"));
            break;
        case ExportLine::Footer:
            // The footer must be the view's last line.
            QCOMPARE(int(i), int(view.lines.size()) - 1);
            QCOMPARE(cell(row, 6).value("v").toDouble(), serverSum("true"));
            break;
        }
    }
    QCOMPARE(groups, (QStringList{"Grupo : BOVINO", "Grupo : MIUDOS", "Grupo : SUINO"}));
    QCOMPARE(dataRows, 5);

    // The first data row (product 1) in its formats and looks.
    const QJsonObject weight = cell(3, 3), date = cell(3, 4), price = cell(3, 5), revenue = cell(3, 6), margin = cell(3, 7);
    QCOMPARE(weight.value("f").toString(), QString("#,##0.000"));
    QCOMPARE(weight.value("t").toString(), QString("n"));
    QCOMPARE(date.value("t").toString(), QString("d"));
    QCOMPARE(date.value("v").toString(), QString("2026-03-02T00:00:00"));
    QCOMPARE(price.value("fill").toString(), QString("FFFFE1"));
    QCOMPARE(revenue.value("fill").toString(), QString("3A6EA5"));
    QCOMPARE(revenue.value("color").toString(), QString("FFFFFF"));
    QCOMPARE(revenue.value("font").toString(), QString("Verdana"));
    QCOMPARE(revenue.value("size").toDouble(), 8.25); // 11 pixels, whatever the locale
    QCOMPARE(revenue.value("v").toDouble(), 1030.13);
    // A percentage stays the number shown, the sign a literal.
    QCOMPARE(margin.value("v").toDouble(), 15.10);
    QCOMPARE(margin.value("f").toString(), QString("#,##0.00\" %\""));
    QCOMPARE(margin.value("fill").toString(), QString("DEDEBC"));

    // Lines made as they are written give the same workbook as lines held.
    const QString streamed = path("grade-fluxo.xlsx");
    // A streamed view makes its lines while they are written, so it holds none beforehand. The
    // workbook it gives must equal the one from held lines.
    const ExportView streamedView = streamExportView(m_grid->view);
    QVERIFY(streamedView.lines.empty());
    results::writeWorkbook(streamed, {{"Resultado-Projetado", &streamedView}});
    QCOMPARE(custos::test::readWorkbookSheets(streamed), custos::test::readWorkbookSheets(file));
}

void TestWorkbook::numberFormatTranslation_data()
{
    // Each row pairs a grid display pattern with the sheet format it must turn into. ",0" grouping
    // becomes "#,##0", and text around the digits becomes quoted literals.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("format");
    QTest::newRow("grouped two decimals") << "#,0.00" << "#,##0.00";
    QTest::newRow("percent literal") << "#,0.00 %" << "#,##0.00\" %\"";
    QTest::newRow("optional decimals") << "#,0.000###" << "#,##0.000###";
    QTest::newRow("integer") << "0" << "0";
    QTest::newRow("no required digit") << "#" << "#";
    QTest::newRow("prefix and suffix") << "R$ #,0.00 Kg" << "\"R$ \"#,##0.00\" Kg\"";
    // A double quote inside the pattern is written as an escaped quote (\"), then the remaining
    // text as a quoted literal.
    QTest::newRow("quote in a literal") << "0\"x" << "0\\\"\"x\"";
    // An empty pattern maps to the sheet's General format.
    QTest::newRow("general") << "" << "General";
}

void TestWorkbook::numberFormatTranslation()
{
    QFETCH(QString, pattern);
    QFETCH(QString, format);
    QCOMPARE(results::workbookNumberFormat(pattern), format);
}

void TestWorkbook::sheetsFollowTheOrderGivenAndEmptyDatasetsWriteNone()
{
    // Ids 100 to 200 select no price rows, so this grid exports nothing.
    PriceGrid empty(*m_db, 100, 200);
    QCOMPARE(empty.rows.rowCount(), 0);
    const ExportView none = empty.view.exportView(), full = m_grid->view.exportView();
    const QString file = path("ordem.xlsx");
    results::writeWorkbook(file, {{"Matéria-Prima", &none}, {"Custo-Produtos", &full}, {"Resultado-Projetado", &full}});
    // Datasets with no rows get no sheet; the rest keep the order given.
    QCOMPARE(sheetNames(file), (QStringList{"Custo-Produtos", "Resultado-Projetado"}));

    // When every dataset is empty, the workbook still gets one blank sheet, named Planilha1.
    results::writeWorkbook(file, {{"Matéria-Prima", &none}, {"Custo-Produtos", &none}});
    const QJsonObject sheet = onlySheet(file);
    QCOMPARE(sheet.value("name").toString(), QString("Planilha1"));
    QVERIFY(custos::test::sheetCell(sheet, 0, 0).isEmpty());
}

void TestWorkbook::filterAndCollapsedGroupStillExportEveryRow()
{
    GridModel& model = m_grid->view.model();
    // After this filter only SUINO is left, so it is group 0 for the collapse below.
    model.setColumnFilter(m_grid->view.column("GRUPO"), {"SUINO"});
    model.setExpanded(0, false);
    int shown = 0;
    model.forEachShownRow([&](int) { ++shown; });
    QCOMPARE(shown, 0); // the only group left is collapsed

    // The export ignores both the filter and the collapse: all three groups and all five rows come
    // out.
    const ExportView view = m_grid->view.exportView();
    const QString file = path("filtro.xlsx");
    results::writeWorkbook(file, {{"Custo-Produtos", &view}});
    const QJsonObject sheet = onlySheet(file);
    QStringList codes, groups;
    double footer = 0;
    const QJsonArray rows = sheet.value("rows").toArray();
    // Starting at 2 skips the headers. A numeric first cell is a data row's code and a text one a
    // group row. Footer keeps the last row's column G, which is the footer total.
    for (qsizetype r = 2; r < rows.size(); ++r) {
        const QJsonObject first = custos::test::sheetCell(sheet, int(r), 0);
        if (first.value("t") == "n")
            codes << QString::number(first.value("v").toInt());
        else if (first.value("t") == "s")
            groups << first.value("v").toString();
        footer = custos::test::sheetCell(sheet, int(r), 6).value("v").toDouble();
    }
    QCOMPARE(groups, (QStringList{"Grupo : BOVINO", "Grupo : MIUDOS", "Grupo : SUINO"}));
    // Codes follow group order and then id, so product 5 comes between 2 and 3.
    QCOMPARE(codes, (QStringList{"1", "2", "5", "3", "4"}));
    QCOMPARE(footer, serverSum("true"));
}

void TestWorkbook::aFolderChosenAsTheNameIsRefused()
{
    const QString folder = path("pasta.xlsx");
    QVERIFY(QDir().mkpath(folder));
    const QStringList before = entries(m_dir.path());
    // Opening the workbook on a path that is a folder throws at once. Nothing is created beside
    // the folder or inside it.
    QVERIFY_THROWS_EXCEPTION(ExportError, results::Workbook book(folder));
    QCOMPARE(entries(m_dir.path()), before);
    QVERIFY(entries(folder).isEmpty());
}

void TestWorkbook::aReadOnlyFolderKeepsItsFileAndGetsNothing()
{
    const QString folder = path("somente-leitura");
    const QString file = folderWithEarlierFile(folder, "Resultado do Abate.xlsx");
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    // The parent stays searchable by others, so a switched user can reach the folder. The folder
    // itself gets no write bit for anyone.
    QVERIFY(QFile::setPermissions(m_dir.path(), readable | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(folder, readable));
    const ExportView view = m_grid->view.exportView();
    QString message;
    withoutRootPower([&] {
        try {
            results::writeWorkbook(file, {{"Custo-Produtos", &view}});
        } catch (const ExportError& e) {
            message = QString::fromUtf8(e.what());
        }
    });
    // Write permission comes back before any check, so a failing check cannot leave the temporary
    // folder undeletable.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(message.startsWith("Não é possível gravar na pasta"), qPrintable(message));
    QCOMPARE(contents(file), QByteArray("anterior"));
    QCOMPARE(entries(folder), QStringList{"Resultado do Abate.xlsx"});
}

void TestWorkbook::aFailureMidwayLeavesTheExistingFileIntact()
{
    const QString folder = path("falha");
    const QString file = folderWithEarlierFile(folder, "Resultado.xlsx");
    const ExportView view = m_grid->view.exportView();
    {
        results::Workbook book(file);
        book.addSheet("Custo-Produtos", view);
        // While writing, the new workbook lives in a second file beside the existing one, which is
        // untouched until the end.
        QCOMPARE(entries(folder).size(), 2); // the file and the workbook being written
        // A sheet name with '/' is refused. Leaving the scope then drops the unfinished workbook,
        // taking its temporary file with it.
        QVERIFY_THROWS_EXCEPTION(ExportError, book.addSheet("Custo/Produtos", view));
    }
    QCOMPARE(contents(file), QByteArray("anterior"));
    QCOMPARE(entries(folder), QStringList{"Resultado.xlsx"});
}

// An export killed before its file is in place leaves its temporary file; the next export into
// the folder removes it, but neither the file another export is writing nor the user's own.
void TestWorkbook::anExportKilledMidwayIsCleanedByTheNext()
{
    const QString folder = path("interrompida");
    const QString file = folderWithEarlierFile(folder, "Resultado.xlsx");
    // A user file whose name merely looks partial must survive the cleanup because it is not an
    // export's temporary file.
    QFile own(folder + "/.notas.parcial-123456.txt");
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();
    const ExportView view = m_grid->view.exportView();
    // The child writes one sheet and kills itself with SIGKILL, so no destructor or cleanup runs
    // and its temporary file stays.
    const pid_t child = fork();
    if (child == 0) {
        results::Workbook book(file);
        book.addSheet("Custo-Produtos", view);
        std::raise(SIGKILL);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    // The earlier file, the user's notes and the killed export's temporary file.
    QCOMPARE(entries(folder).size(), 3); // the killed export's file is there

    // Kept open across the next export, so its temporary file belongs to a live export and must be
    // left alone.
    results::Workbook other(folder + "/Outro.xlsx");
    results::writeWorkbook(file, {{"Custo-Produtos", &view}});
    const QStringList left = entries(folder);
    // The killed export's file is gone, leaving the notes, the new Resultado.xlsx and Outro's
    // temporary file.
    QCOMPARE(left.size(), 3);
    QVERIFY(left.contains(".notas.parcial-123456.txt"));
    QVERIFY(left.contains("Resultado.xlsx"));
    QCOMPARE(left.filter(QRegularExpression("^\\.Outro\\.xlsx\\.parcial-")).size(), 1);
    QCOMPARE(sheetNames(file), QStringList{"Custo-Produtos"});
}

void TestWorkbook::aFinishedExportReplacesTheFileWithoutAsking()
{
    const QString folder = path("substitui");
    const QString file = folderWithEarlierFile(folder, "Resultado.xlsx");
    // Group read on the old file must carry over to the replacement.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(file, permissions));
    const ExportView view = m_grid->view.exportView();
    results::writeWorkbook(file, {{"Custo-Produtos", &view}});
    QCOMPARE(sheetNames(file), QStringList{"Custo-Produtos"});
    // The User bits describe the current user's access rather than the file's mode, so they are
    // masked out before comparing.
    QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permissions);
    QCOMPARE(entries(folder), QStringList{"Resultado.xlsx"});
}

void TestWorkbook::dialogCancelledWritesNothing()
{
    data::TDataModule_Custo module(*m_grid->sets.connection);
    const QStringList before = entries(m_dir.path());
    // The hook stands in for the save dialog; an empty answer means the user cancelled.
    ui::ScopedSaveDialogHook dialog([](const data::TSaveDialog&) { return QString(); });
    ShownMessages shown;
    // On cancel the export returns an empty name, shows no message and writes no file.
    QCOMPARE(results::exportToWorkbook(module, nullptr, "Resultado do Abate", {{"Custo-Produtos", &m_grid->view.content()}}), QString());
    QVERIFY(shown.texts.isEmpty());
    QCOMPARE(entries(m_dir.path()), before);
}

void TestWorkbook::dialogAddsTheExtensionAndReportsSuccess()
{
    data::TDataModule_Custo module(*m_grid->sets.connection);
    const QString folder = path("dialogo");
    QVERIFY(QDir().mkpath(folder));
    QStringList settings;
    ui::ScopedSaveDialogHook dialog([&](const data::TSaveDialog& d) {
        settings << d.title() << d.filter() << d.defaultExtension() << d.fileName();
        // The answer has no extension; the export must add .xlsx.
        return folder + "/Resultado BOVINO";
    });
    ShownMessages shown;
    PriceGrid empty(*m_db, 100, 200);
    const QString file = folder + "/Resultado BOVINO.xlsx";
    QCOMPARE(results::exportToWorkbook(module, nullptr, "Resultado BOVINO",
                                       {{"Matéria-Prima", &empty.view.content()}, {"Insumos", &m_grid->view.content()}, {"Custo-Produtos", &m_grid->view.content()}}),
             file);
    // The dialog gets its title, filter and extension, with the suggested name as the default file
    // name.
    QCOMPARE(settings, (QStringList{"Salvar em...", "Arquivo do MS Excel|*.xlsx", "xlsx", "Resultado BOVINO"}));
    QCOMPARE(shown.texts, QStringList{QString::number(int(ui::MessageType::Information)) + " Arquivo '" + file + "' gerado com sucesso!"});
    // The empty Matéria-Prima dataset gets no sheet.
    QCOMPARE(sheetNames(file), (QStringList{"Insumos", "Custo-Produtos"}));
    QCOMPARE(entries(folder), QStringList{"Resultado BOVINO.xlsx"});
    // The finished file ends up readable by others.
    QVERIFY(QFile::permissions(file) & QFile::ReadOther);
}

void TestWorkbook::dialogShowsTheErrorAndWritesNothing()
{
    data::TDataModule_Custo module(*m_grid->sets.connection);
    const QString folder = path("erro");
    // A folder carrying the file's name makes the export fail after the dialog.
    QVERIFY(QDir().mkpath(folder + "/Resultado do Abate.xlsx"));
    ui::ScopedSaveDialogHook dialog([&](const data::TSaveDialog&) { return folder + "/Resultado do Abate.xlsx"; });
    ShownMessages shown;
    // guarded returns false when the body throws, and shows the error through the message hook.
    QVERIFY(!ui::guarded(nullptr, [&] { results::exportToWorkbook(module, nullptr, "Resultado do Abate", {{"Custo-Produtos", &m_grid->view.content()}}); }));
    QCOMPARE(shown.texts.size(), 1);
    // The message has the error type, then the chosen path in quotes, then the reason.
    QVERIFY2(shown.texts[0].startsWith(QString::number(int(ui::MessageType::Error)) + " '" + folder + "/Resultado do Abate.xlsx' é uma pasta"),
             qPrintable(shown.texts[0]));
    QCOMPARE(entries(folder), QStringList{"Resultado do Abate.xlsx"});
}

QTEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
