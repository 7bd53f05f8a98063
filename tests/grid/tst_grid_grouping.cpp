// Grouping, sums, display-order walk, user filter and header sorting of the grid, checked
// against figures computed here from the rows themselves; headers dragged with the mouse onto the
// group-by box, back from it and sideways.

#include "tests/grid/ProductRows.h"
#include "tests/support/UserInput.h"

#include "data/DisplayFormat.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "ui/grid/GroupByBox.h"

#include <QAbstractItemModelTester>
#include <QtTest>
#include <map>

using namespace custos::grid;
using namespace custos::test;

namespace {

// Holds the product rows in a MemoryRowSource and a GridView over them, with the group-by box and
// footer turned on. Each test then sets its own grouping, filter or sorting through view.model()
// and checks the result against figures computed from productRows().
struct Fixture
{
    MemoryRowSource source;
    GridView view;
    // Every addColumn call comes before the summaries, because view.column() can only find a field
    // that has already been added. setSource comes last, once every column and summary is
    // registered.
    Fixture()
    {
        custos::test::loadProducts(source);
        view.setGroupByBox(true);
        view.setFooterVisible(true);
        view.addColumn("GRUPO", "Grupo");
        view.addColumn("MERC", "Merc");
        view.addColumn("CODIGO", "Código");
        view.addColumn("PRODUTO", "Produto");
        view.addColumn("PESO", "Peso");
        view.addColumn("VALOR", "Valor");
        // The empty braces and the trailing empty list are passed as they stand. groupRowsAndSums
        // expects the VALOR summary text in every group footer at every level, while PESO is
        // limited to the levels listed in its last argument.
        view.model().addFooterSummary({view.column("VALOR"), {}, "#,0.00", Qt::AlignRight, {}});
        view.model().addFooterSummary({view.column("PESO"), {}, "#,0.000", Qt::AlignRight, {}});
        view.model().addGroupSummary({view.column("VALOR"), {}, "#,0.00", Qt::AlignRight, {}});
        // The weight is summed only in the market level's footers.
        view.model().addGroupSummary({view.column("PESO"), {}, "#,0.000", Qt::AlignRight, {"MERC"}});
        // Always makes group-footer lines appear in the line list, so the walk in groupRowsAndSums
        // meets a GroupFooter line it can check against the computed sums.
        view.model().setGroupFooterMode(GridModel::FooterMode::Always);
        view.resize(900, 500);
        view.setSource(&source);
    }
    // The drag and click tests read header rectangles and send real mouse events, so the view must
    // be shown and exposed first. QVERIFY returns from show() only, but the failure is still
    // recorded for the running test.
    void show()
    {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // Gives the point that the drag tests pass as a position on view.viewport().
    QPoint headerCentre(const QString& field) const { return view.columnHeaderRect(view.column(field)).center(); }
    // The captions of the headers shown, left to right.
    QStringList headers() const
    {
        QStringList out;
        // Reads the columns in the order of view.layout(), so a drag that moves a column changes
        // this list. The entries are field names such as "GRUPO", not the captions.
        for (const ColumnGeometry& g : view.layout().columns())
            out << g.column->fieldName();
        return out;
    }
    // Replaces the whole grouping, outermost level first, with every level ascending. An empty
    // list, as in the "flat" data row, clears the grouping.
    void groupBy(const QStringList& fields)
    {
        QList<GridModel::GroupSpec> grouping;
        for (const QString& f : fields)
            grouping.append({view.column(f), Qt::AscendingOrder});
        view.model().setGrouping(grouping);
    }
    // Reads the grouping back as field names in level order, so it can be compared directly with
    // the data rows' expected lists.
    QStringList groupFields() const
    {
        QStringList out;
        for (const auto& g : view.model().grouping())
            out << g.column->fieldName();
        return out;
    }
};

// Gives the key a product row takes for a grouping field: the group text for GRUPO, or the market
// number as text for any other field (a market of 2 gives "2"). So it fits only the GRUPO and MERC
// levels these tests use.
QString keyOf(const custos::test::ProductRow& p, const QString& field)
{
    return field == "GRUPO" ? p.group : QString::number(p.market);
}

// Uses the same "#,0.00" pattern and default QLocale as the VALOR summaries, so the expected
// strings match the model's footers whatever locale the test runs under.
QString money(double v)
{
    return custos::data::formatNumber(v, "#,0.00", QLocale());
}

} // namespace

// Each private slot runs as one test, and a slot ending in _data supplies the rows for the slot of
// the same name.
class TestGridGrouping : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modelPassesTheTester_data();
    void modelPassesTheTester();
    void groupRowsAndSums_data();
    void groupRowsAndSums();
    void collapsedGroupIsSkippedByTheWalk();
    void removingTheUserFilterRestoresEveryRow();
    void headerSortLeavesTheSourceOrder();
    void viewWithoutTheBoxCannotBeRegrouped();
    void headerDraggedSidewaysMovesTheColumn_data();
    void headerDraggedSidewaysMovesTheColumn();
    void headerDroppedElsewhereChangesNothing();
};

void TestGridGrouping::modelPassesTheTester_data()
{
    QTest::addColumn<QStringList>("grouping");
    QTest::addColumn<bool>("filtered");
    QTest::newRow("flat") << QStringList() << false;
    QTest::newRow("one level") << QStringList{"GRUPO"} << false;
    QTest::newRow("two levels, filtered") << QStringList{"GRUPO", "MERC"} << true;
}

void TestGridGrouping::modelPassesTheTester()
{
    QFETCH(QStringList, grouping);
    QFETCH(bool, filtered);
    Fixture f;
    // The tester is attached before any change, so it checks every signal the model emits during
    // the regrouping, filtering, sorting, source edit and filter clearing that follow. This test
    // has no comparisons of its own.
    QAbstractItemModelTester tester(&f.view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.groupBy(grouping);
    if (filtered)
        f.view.model().setColumnFilter(f.view.column("MERC"), {"1"});
    f.view.model().setSorting({{"CODIGO", Qt::DescendingOrder}});
    // Edits VALOR on source row 2 and posts it while the model is grouped, sorted and possibly
    // filtered, so the tester sees how the model reacts to a change in the source.
    f.source.setCurrentRow(2);
    f.source.setFieldValue(VALOR, 1.0);
    f.source.post();
    // Clearing the filter last lets the tester also watch the filtered-out rows come back.
    f.view.model().clearUserFilter();
}

void TestGridGrouping::groupRowsAndSums_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("action"); // "", "box": MERC dragged onto the box, "ungroup": GRUPO dragged back
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one level") << QStringList{"GRUPO"} << QString() << QStringList{"GRUPO"};
    QTest::newRow("two levels") << QStringList{"GRUPO", "MERC"} << QString() << QStringList{"GRUPO", "MERC"};
    QTest::newRow("regroup by the box") << QStringList{"GRUPO"} << "box" << QStringList{"MERC", "GRUPO"};
    QTest::newRow("ungroup") << QStringList{"GRUPO", "MERC"} << "ungroup" << QStringList{"MERC"};
}

void TestGridGrouping::groupRowsAndSums()
{
    QFETCH(QStringList, start);
    QFETCH(QString, action);
    QFETCH(QStringList, expected);
    Fixture f;
    // GRUPO is hidden before the grouping is set. In the "ungroup" case, dragging its button back
    // out of the box must show it again.
    f.view.column("GRUPO")->setVisible(false);
    f.groupBy(start);
    f.show();
    GroupByBox* box = f.view.groupByBox();
    if (action == "box") {
        // Dropped at the far left of the box: the new first level, its column no longer shown.
        dragWithMouse(f.view.viewport(), f.headerCentre("MERC"), box, QPoint(2, box->height() / 2));
        QVERIFY(!f.view.column("MERC")->isVisible());
    } else if (action == "ungroup") {
        // The first level's button dragged onto the product's header, left half: shown before it.
        const QRect header = f.view.columnHeaderRect(f.view.column("PRODUTO"));
        // The drop point is 10 px left of the PRODUTO header's centre, in its left half, so GRUPO
        // lands just before PRODUTO.
        dragWithMouse(box, box->buttonRect(0).center(), f.view.viewport(), header.center() - QPoint(10, 0));
        QVERIFY(f.view.column("GRUPO")->isVisible());
        QCOMPARE(f.headers().indexOf("GRUPO") + 1, f.headers().indexOf("PRODUTO"));
    }
    QCOMPARE(f.groupFields(), expected);

    // Independent figures: per group path, its rows' value sum, weight sum and row count.
    struct Sums { double value = 0, weight = 0; int rows = 0; };
    // Keyed by every prefix of a row's group path. With {"GRUPO", "MERC"}, a CORTES row of market
    // 2 adds to both ["CORTES"] and ["CORTES", "2"], so an outer group's sums include all of its
    // inner groups.
    std::map<QStringList, Sums> expectedSums;
    double total = 0;
    for (const auto& p : productRows()) {
        QStringList path;
        for (const QString& field : expected) {
            path << keyOf(p, field);
            Sums& s = expectedSums[path];
            s.value += p.value;
            s.weight += p.weight;
            ++s.rows;
        }
        total += p.value;
    }

    const GridModel& model = f.view.model();
    const GroupTree& tree = model.tree();
    // path holds the keys of the group chain currently open. previousPath is the last innermost
    // group seen, kept for the order check. seenRows counts the data rows met under each path.
    QStringList previousPath;
    std::map<QStringList, int> seenRows;
    QStringList path;
    int groupRows = 0;
    for (int i = 0; i < model.lineCount(); ++i) {
        const int node = model.lineNode(i);
        switch (model.lineKind(i)) {
        case LineRef::GroupRow: {
            const int level = model.lineLevel(i);
            GridColumn* column = model.levelColumn(level);
            // The key is the model's own cell text for the first source row of the group's range,
            // so it is compared as displayed, such as "2" for a market.
            const QString key = model.cellText(tree.sourceRow(tree.node(node).begin), column);
            // Cuts the path back to the group's level before adding the new key. Going from
            // ["CORTES", "2"] to the level-0 group MIÚDOS gives ["MIÚDOS"].
            path = path.mid(0, level);
            path << key;
            QVERIFY2(expectedSums.count(path), qPrintable(path.join('/')));
            QCOMPARE(model.groupText(node), column->headerText() + " : " + key);
            // Order is checked only among innermost groups that share the same parent prefix.
            // localeAwareCompare places accented keys such as MIÚDOS by locale rules.
            if (level == int(expected.size()) - 1) {
                // Groups of a level come in ascending order of their key.
                if (!previousPath.isEmpty() && previousPath.mid(0, level) == path.mid(0, level))
                    QVERIFY(QString::localeAwareCompare(previousPath.last(), key) < 0);
                previousPath = path;
            }
            ++groupRows;
            break;
        }
        case LineRef::Row: {
            const int row = model.lineSourceRow(i);
            QStringList rowPath;
            for (const QString& field : expected)
                rowPath << keyOf(productRows()[std::size_t(row)], field);
            // Each data row must belong to the group path opened most recently before it.
            QCOMPARE(rowPath, path);
            ++seenRows[path];
            break;
        }
        case LineRef::GroupFooter: {
            const int level = tree.node(node).level;
            // A footer can come after deeper groups that left extra keys in path, so the path is
            // cut to the footer's own level, level + 1 keys, to find its sums.
            const QStringList footerPath = path.mid(0, level + 1);
            const Sums& s = expectedSums.at(footerPath);
            QCOMPARE(model.groupFooterText(node, f.view.column("VALOR")), money(s.value));
            // The PESO footer text is expected only where the level is grouped by MERC, and is
            // empty elsewhere, matching the level list given to the PESO group summary.
            const bool marketLevel = expected[level] == "MERC";
            QCOMPARE(model.groupFooterText(node, f.view.column("PESO")),
                     marketLevel ? custos::data::formatNumber(s.weight, "#,0.000", QLocale()) : QString());
            // The node's begin..end range spans its rows, so its width must equal the
            // independently counted rows.
            QCOMPARE(tree.node(node).end - tree.node(node).begin, s.rows);
            break;
        }
        }
    }
    // Every path in expectedSums stands for exactly one group row, so equal counts mean no group
    // is missing and none is extra.
    QCOMPARE(groupRows, int(expectedSums.size()));
    // Data rows are counted only under full-length paths, so only those entries are compared.
    for (const auto& [p, s] : expectedSums)
        if (p.size() == expected.size())
            QCOMPARE(seenRows[p], s.rows);
    QCOMPARE(model.footerText(f.view.column("VALOR")), money(total));
}

void TestGridGrouping::collapsedGroupIsSkippedByTheWalk()
{
    Fixture f;
    f.groupBy({"GRUPO"});
    int cortes = -1;
    for (int i = 0; i < f.view.model().lineCount(); ++i)
        if (f.view.model().lineKind(i) == LineRef::GroupRow && f.view.model().groupText(f.view.model().lineNode(i)).endsWith("CORTES"))
            cortes = f.view.model().lineNode(i);
    QVERIFY(cortes >= 0);
    f.view.model().setExpanded(cortes, false);

    QList<int> walked;
    // forEachShownRow skips the rows of the collapsed group, and with no sorting set it yields
    // source indices in display order.
    f.view.model().forEachShownRow([&](int row) { walked << row; });
    QList<int> expected;
    // Shown groups in order: MIÚDOS, OSSOS; rows in source order within them (no sorting set).
    for (const QString& g : {QString("MIÚDOS"), QString("OSSOS")})
        for (int r = 0; r < int(productRows().size()); ++r)
            if (productRows()[std::size_t(r)].group == g)
                expected << r;
    QCOMPARE(walked, expected);

    // The sums still count the collapsed group's rows; expanding shows them again.
    double total = 0;
    for (const auto& p : productRows())
        total += p.value;
    QCOMPARE(f.view.model().footerText(f.view.column("VALOR")), money(total));
    // expandAll on the view reopens CORTES, so the walk yields every product row again.
    f.view.expandAll();
    walked.clear();
    f.view.model().forEachShownRow([&](int row) { walked << row; });
    QCOMPARE(walked.size(), int(productRows().size()));
}

void TestGridGrouping::removingTheUserFilterRestoresEveryRow()
{
    Fixture f;
    f.groupBy({"GRUPO"});
    f.view.model().setColumnFilter(f.view.column("MERC"), {"2"});
    // The two column filters combine: a row must pass both. The expected set is market 2 and not
    // MIÚDOS, which among the three groups means CORTES or OSSOS.
    f.view.model().setColumnFilter(f.view.column("GRUPO"), {"CORTES", "OSSOS"});
    QList<int> walked;
    f.view.model().forEachShownRow([&](int row) { walked << row; });
    QList<int> expected;
    for (int r = 0; r < int(productRows().size()); ++r) {
        const auto& p = productRows()[std::size_t(r)];
        if (p.market == 2 && p.group != "MIÚDOS")
            expected << r;
    }
    // Grouping changes the walk order away from source order, so both lists are compared in
    // ascending row index.
    std::sort(walked.begin(), walked.end());
    QCOMPARE(walked, expected);
    // The filter strip has height only while a user filter is set, and its clear button is found
    // through filterClearRect().
    QVERIFY(f.view.filterStripRect().height() > 0);
    // The filter never touched the source.
    QCOMPARE(f.source.rowCount(), int(productRows().size()));

    // The strip's clear button removes it.
    const QPoint clear = f.view.filterClearRect().center();
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, clear);
    QVERIFY(!f.view.model().hasUserFilter());
    walked.clear();
    f.view.model().forEachShownRow([&](int row) { walked << row; });
    QCOMPARE(walked.size(), int(productRows().size()));
}

void TestGridGrouping::headerSortLeavesTheSourceOrder()
{
    Fixture f;
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // The same point is clicked twice: the first click sorts ascending and the second reverses the
    // order.
    const QPoint header = f.view.columnHeaderRect(f.view.column("CODIGO")).center() - QPoint(10, 0);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, header);
    QCOMPARE(f.view.model().sortOrder(f.view.column("CODIGO")), Qt::AscendingOrder);
    QList<int> codes;
    f.view.model().forEachShownRow([&](int row) { codes << f.source.value(row, CODIGO).toInt(); });
    QVERIFY(std::is_sorted(codes.begin(), codes.end()));
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, header);
    QCOMPARE(f.view.model().sortOrder(f.view.column("CODIGO")), Qt::DescendingOrder);
    codes.clear();
    f.view.model().forEachShownRow([&](int row) { codes << f.source.value(row, CODIGO).toInt(); });
    // Checking is_sorted on the reverse iterators confirms that the codes run in descending order.
    QVERIFY(std::is_sorted(codes.rbegin(), codes.rend()));
    // The source keeps its own order.
    for (int r = 0; r < f.source.rowCount(); ++r)
        QCOMPARE(f.source.value(r, CODIGO).toInt(), productRows()[std::size_t(r)].code);
}

void TestGridGrouping::viewWithoutTheBoxCannotBeRegrouped()
{
    Fixture f;
    f.view.setGroupByBox(false);
    f.groupBy({"GRUPO"});
    const QRect header = f.view.columnHeaderRect(f.view.column("PRODUTO"));
    // With the box turned off, dropColumnOnHeader is called directly rather than by mouse, and the
    // grouping must stay GRUPO.
    f.view.dropColumnOnHeader(f.view.column("GRUPO"), header.center());
    QCOMPARE(f.groupFields(), QStringList{"GRUPO"});
    QVERIFY(!f.view.groupByBox()->isVisible());
}

void TestGridGrouping::headerDraggedSidewaysMovesTheColumn_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("to the right, after") << "CODIGO" << "PESO" << true
                                         << QStringList{"GRUPO", "MERC", "PRODUTO", "PESO", "CODIGO", "VALOR"};
    QTest::newRow("to the right, before") << "CODIGO" << "PESO" << false
                                          << QStringList{"GRUPO", "MERC", "PRODUTO", "CODIGO", "PESO", "VALOR"};
    QTest::newRow("to the left, before") << "VALOR" << "MERC" << false
                                         << QStringList{"GRUPO", "VALOR", "MERC", "CODIGO", "PRODUTO", "PESO"};
    QTest::newRow("to the first place") << "PESO" << "GRUPO" << false
                                        << QStringList{"PESO", "GRUPO", "MERC", "CODIGO", "PRODUTO", "VALOR"};
    QTest::newRow("to the last place") << "GRUPO" << "VALOR" << true
                                       << QStringList{"MERC", "CODIGO", "PRODUTO", "PESO", "VALOR", "GRUPO"};
}

// A header dragged onto another moves its column beside it, on the side of the half it was
// dropped on; the drag sorts nothing.
void TestGridGrouping::headerDraggedSidewaysMovesTheColumn()
{
    QFETCH(QString, dragged);
    QFETCH(QString, onto);
    QFETCH(bool, rightHalf);
    QFETCH(QStringList, expected);
    Fixture f;
    f.show();
    const QRect target = f.view.columnHeaderRect(f.view.column(onto));
    // The drop point lies 20 px inside the right edge or 5 px inside the left edge of the target
    // header. For a header spanning x 100 to 189, that is x 169 or x 105.
    const QPoint drop(rightHalf ? target.right() - 20 : target.left() + 5, target.center().y());
    dragWithMouse(f.view.viewport(), f.headerCentre(dragged), f.view.viewport(), drop);
    QCOMPARE(f.headers(), expected);
    // A press and release that end a drag must count as neither a sort click nor a drop on the
    // box.
    QVERIFY(f.view.model().sorting().isEmpty());
    QVERIFY(f.view.model().grouping().isEmpty());
}

// Released over the rows, below the view or back on its own header, a dragged header moves,
// groups and sorts nothing; a grouping button dropped back on the box keeps its level.
void TestGridGrouping::headerDroppedElsewhereChangesNothing()
{
    Fixture f;
    f.groupBy({"GRUPO"});
    f.show();
    const QStringList before = f.headers();
    QWidget* viewport = f.view.viewport();
    const QRect rows = f.view.cellRect(2, f.view.column("PRODUTO"));
    dragWithMouse(viewport, f.headerCentre("CODIGO"), viewport, rows.center());
    dragWithMouse(viewport, f.headerCentre("CODIGO"), viewport, QPoint(f.headerCentre("CODIGO").x(), viewport->height() + 40));
    // This third drag moves 30 px within CODIGO's own header, from 20 px left of its centre to 10
    // px right of it.
    dragWithMouse(viewport, f.headerCentre("CODIGO") - QPoint(20, 0), viewport, f.headerCentre("CODIGO") + QPoint(10, 0));
    QCOMPARE(f.headers(), before);
    QCOMPARE(f.groupFields(), QStringList{"GRUPO"});
    QVERIFY(f.view.model().sorting().isEmpty());
    GroupByBox* box = f.view.groupByBox();
    // The level button is moved 30 px within the box itself, which must keep both its level and
    // its ascending order.
    dragWithMouse(box, box->buttonRect(0).center(), box, box->buttonRect(0).center() + QPoint(30, 0));
    QCOMPARE(f.groupFields(), QStringList{"GRUPO"});
    QCOMPARE(f.view.model().grouping()[0].order, Qt::AscendingOrder);
    QCOMPARE(f.headers(), before);
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGridGrouping)
#include "tst_grid_grouping.moc"
