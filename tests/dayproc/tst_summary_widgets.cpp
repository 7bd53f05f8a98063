// The pieces of the day summaries: the record-repeating panel (pages, following the current
// record, scrolling, clicks, suspended display) and the data-bound label over a query on the
// real server; the calendar's names, today line and day clicks; the width rules; the day state.

#include "ui/DBLabel.h"
#include "session/DBXConnection.h"
#include "server/day/DayState.h"
#include "dayproc/PlannerCalendar.h"
#include "data/Query.h"
#include "ui/RecordPanel.h"
#include "dayproc/SummaryLayout.h"
#include "tests/support/TestDatabase.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace custos;
using dayproc::DayState;
using dayproc::ProcessState;
using ui::RecordPanel;

// Registers ProcessState with the meta-type system so that it can serve as a column type in
// dayStateRules_data.
Q_DECLARE_METATYPE(ProcessState)

class TestSummaryWidgets : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_db;
    // Declared after m_db, so it is destroyed first, while the test database it was opened on
    // still exists.
    std::unique_ptr<session::DBXConnection> m_connection;

    // Seven records N = 1..7 with a formatted value V = N * 1000.5.
    std::unique_ptr<data::Query> sevenRecords()
    {
        // The query runs on the real server through the shared connection, so each test that calls
        // this gets a fresh, open result of seven rows.
        auto q = std::make_unique<data::Query>(m_connection.get());
        QStringList lines;
        for (int n = 1; n <= 7; ++n)
            lines.append(QStringLiteral("%1SELECT %2 N, %2 * 1000.5 V FROM DUAL").arg(n > 1 ? "UNION ALL " : "").arg(n));
        q->setSql(lines);
        // V is declared with a display format, so its cell text is formatted rather than raw.
        // Under the pt_BR default locale set in main, 3 * 1000.5 = 3001.5 shows as "3.001,50".
        q->declareField(QStringLiteral("V"), data::FieldKind::Float).setDisplayFormat(QStringLiteral("#,0.00"));
        q->open();
        return q;
    }

    static RecordPanel* panel(data::DataSource& source, QWidget& parent)
    {
        // Row geometry: N occupies x 0 to 49 and can be clicked, while V occupies x 60 to 159 and
        // cannot. Cells are 20 high and three fit on a page, so the 200 by 60 panel shows three
        // records at y 0, 20 and 40.
        auto* p = new RecordPanel(RecordPanel::Orientation::Vertical, &parent);
        RecordPanel::Item n;
        n.name = n.dataField = QStringLiteral("N");
        n.rect = QRect(0, 0, 50, 20);
        n.clickable = true;
        p->addItem(n);
        RecordPanel::Item v = n;
        v.name = v.dataField = QStringLiteral("V");
        v.rect = QRect(60, 0, 100, 20);
        v.clickable = false;
        p->addItem(v);
        p->setCellExtent(20);
        p->setPageCount(3);
        p->setDataSource(&source);
        p->setGeometry(0, 0, 200, 60);
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<test::TestDatabase>();
        m_connection = m_db->connect();
    }

    void panelPagesFollowTheCurrentRecordAndScroll()
    {
        const auto q = sevenRecords();
        data::DataSource source(q.get());
        QWidget parent;
        RecordPanel* p = panel(source, parent);
        QCOMPARE(p->recordCount(), 7);
        QCOMPARE(p->shownRecordCount(), 3);
        QCOMPARE(p->cellText(0, QStringLiteral("N")), QStringLiteral("1"));
        QCOMPARE(p->cellText(2, QStringLiteral("V")), QStringLiteral("3.001,50"));
        auto* bar = p->findChild<QScrollBar*>();
        QVERIFY(!bar->isHidden());

        // Making record 6 (counted from 1) current scrolls the page so that it becomes the last
        // row shown. Rows 0 to 2 then hold records 4 to 6, and firstRecord, counted from 0, is 3.
        q->setRecNo(6);
        QCOMPARE(p->firstRecord(), 3);
        QCOMPARE(p->cellText(2, QStringLiteral("N")), QStringLiteral("6"));

        // At the scroll bar's end the page holds the last three records, 5 to 7, so firstRecord is
        // 4 and three rows are still shown.
        bar->setValue(bar->maximum());
        QCOMPARE(p->firstRecord(), 4);
        QCOMPARE(p->shownRecordCount(), 3);
        QCOMPARE(p->cellText(2, QStringLiteral("N")), QStringLiteral("7"));

        // A click makes the record current; only a clickable item is reported.
        QSignalSpy clicked(p, &RecordPanel::itemClicked);
        // The point (10, 30) lies in row 1 (y 20 to 39) inside item N, so record 6 becomes current
        // and the click is reported with the item's name.
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(10, 30));
        QCOMPARE(q->recNo(), 6);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("N"));
        // The point (100, 50) lies in row 2 inside V. Record 7 becomes current, but V is not
        // clickable, so the spy's count stays at 1.
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(q->recNo(), 7);
        QCOMPARE(clicked.count(), 1);

        p->setItemVisible(QStringLiteral("V"), false);
        QVERIFY(p->cellText(0, QStringLiteral("V")).isEmpty());
        QVERIFY(!p->cellText(0, QStringLiteral("N")).isEmpty());
    }

    void suspendedDisplayKeepsItsTextsUntilResumed()
    {
        const auto q = sevenRecords();
        data::DataSource source(q.get());
        QWidget parent;
        RecordPanel* p = panel(source, parent);
        ui::DBLabel label(&source, QStringLiteral("V"));
        const QString first = label.text();
        QVERIFY(!first.isEmpty());

        // While display is suspended, the panel and the label keep the texts they last showed,
        // even after the query closes.
        p->setDisplaySuspended(true);
        label.setDisplaySuspended(true);
        q->close();
        QCOMPARE(label.text(), first);
        QCOMPARE(p->cellText(0, QStringLiteral("N")), QStringLiteral("1"));

        // Resuming with the query closed empties both displays and hides the scroll bar. Reopening
        // the query then restores the first record's texts.
        p->setDisplaySuspended(false);
        label.setDisplaySuspended(false);
        QVERIFY(label.text().isEmpty());
        QCOMPARE(p->shownRecordCount(), 0);
        QVERIFY(p->findChild<QScrollBar*>()->isHidden());

        q->open();
        QCOMPARE(label.text(), first);
        QCOMPARE(p->shownRecordCount(), 3);
        QVERIFY(label.isFieldFound());
        // A field name that the query lacks leaves the label empty and marks the field as not
        // found.
        label.setDataField(QStringLiteral("NADA"));
        QVERIFY(!label.isFieldFound());
        QVERIFY(label.text().isEmpty());
    }

    void calendarNamesAndToday()
    {
        QCOMPARE(dayproc::PlannerCalendar::dayNames().join(u' '), QStringLiteral("seg ter qua qui sex sáb dom"));
        QCOMPARE(dayproc::PlannerCalendar::monthNames().join(u' '),
                 QStringLiteral("jan fev mar abr mai jun jul ago set out nov dez"));
        // 16 March 2024 is a Saturday and 2 December 2024 a Monday. The day is always written with
        // two digits, as "02" shows.
        QCOMPARE(dayproc::PlannerCalendar::todayText(QDate(2024, 3, 16)), QStringLiteral("Hoje sáb 16/mar/2024"));
        QCOMPARE(dayproc::PlannerCalendar::todayText(QDate(2024, 12, 2)), QStringLiteral("Hoje seg 02/dez/2024"));
    }

    // A larger font makes every line taller: the size asked for holds the title, the day names,
    // six weeks and the "Hoje" line in that font, and the days are laid out inside it.
    void calendarGrowsWithItsFont()
    {
        dayproc::PlannerCalendar calendar;
        QFont large = calendar.font();
        large.setPixelSize(30);
        calendar.setFont(large);
        calendar.resize(calendar.sizeHint());
        calendar.showMonth(QDate(2024, 3, 1));
        const int line = QFontMetrics(large).height();
        // Nine lines: the title, the day names, six weeks and the "Hoje" line.
        QVERIFY(calendar.sizeHint().height() >= 9 * line);
        const QRect lastDay = calendar.dayRect(QDate(2024, 3, 31));
        QVERIFY(lastDay.height() >= line);
        QVERIFY(calendar.height() - lastDay.bottom() > line); // room for the "Hoje" line below
    }

    void calendarReportsEveryDayClicked()
    {
        dayproc::PlannerCalendar calendar;
        calendar.resize(calendar.sizeHint());
        calendar.setDate(QDate(2024, 3, 15));
        QSignalSpy selected(&calendar, &dayproc::PlannerCalendar::daySelected);
        // Clicking the same day twice gives two signals, so a click is reported even when the date
        // does not change.
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.dayRect(QDate(2024, 3, 1)).center());
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.dayRect(QDate(2024, 3, 1)).center());
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0).at(0).toDate(), QDate(2024, 3, 1));
        // 1 March 2024 is a Friday: the fifth column of the first week.
        QCOMPARE(calendar.dayRect(QDate(2024, 3, 1)).x() - calendar.dayRect(QDate(2024, 3, 4)).x(),
                 4 * calendar.dayRect(QDate(2024, 3, 4)).width());
        // Moving to the next month changes only the month shown. The selected date stays 1 March,
        // no signal is sent, and the March days have no rectangle in April.
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.nextMonthRect().center());
        QCOMPARE(calendar.shownMonth(), QDate(2024, 4, 1));
        QCOMPARE(calendar.date(), QDate(2024, 3, 1));
        QCOMPARE(selected.count(), 2);
        QVERIFY(calendar.dayRect(QDate(2024, 3, 1)).isEmpty());
    }

    void repeatedCellsShareTheSpareWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("cell");
        // These rows fit cells of at least 100 pixels that share any spare width. For example, 350
        // gives three cells of 350 / 3 = 116 (rounded down), 199 gives one cell of 199, and 99
        // gives none, so no value is returned.
        QTest::newRow("exact") << 300 << 3 << 100;
        QTest::newRow("spare shared") << 350 << 3 << 116;
        QTest::newRow("one wide cell") << 199 << 1 << 199;
        QTest::newRow("narrower than a cell") << 99 << 0 << 0;
        QTest::newRow("nothing") << 0 << 0 << 0;
    }

    void repeatedCellsShareTheSpareWidth()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(int, cell);
        const auto cells = dayproc::repeatedCells(width);
        QCOMPARE(cells.has_value(), count > 0);
        if (cells) {
            QCOMPARE(cells->count, count);
            QCOMPARE(cells->width, cell);
        }
        // The expected widths add up to 1000 - 111 = 889, split as 444 and 445, with the odd pixel
        // going to the day block.
        const dayproc::CattleBlockWidths blocks = dayproc::cattleBlockWidths(1000, 111);
        QCOMPARE(blocks.accumulated, 444);
        QCOMPARE(blocks.day, 445);
    }

    void dayStateRules_data()
    {
        QTest::addColumn<ProcessState>("slaughter");
        QTest::addColumn<ProcessState>("production");
        QTest::addColumn<ProcessState>("resale");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("generation");
        using S = ProcessState;
        // In these rows, a day counts as closed once any present process is closed, even if others
        // are still open. Closing is offered while any process is open. Generation is refused when
        // production is closed or when every present process is closed.
        QTest::newRow("nothing") << S::Absent << S::Absent << S::Absent << false << false << false << true;
        QTest::newRow("all open") << S::Open << S::Open << S::Open << false << true << true << true;
        QTest::newRow("production closed, resale open") << S::Absent << S::Closed << S::Open << true << true << true << false;
        QTest::newRow("all present closed") << S::Closed << S::Absent << S::Closed << true << true << false << false;
        QTest::newRow("only resale closed") << S::Open << S::Open << S::Closed << true << true << true << true;
    }

    void dayStateRules()
    {
        QFETCH(ProcessState, slaughter);
        QFETCH(ProcessState, production);
        QFETCH(ProcessState, resale);
        const DayState day{slaughter, production, resale};
        QTEST(day.isClosed(), "closed");
        QTEST(day.hasProcess(), "present");
        QTEST(day.closesOnAction(), "closes");
        QTEST(day.allowsGeneration(), "generation");
        // Undoing a price capture is allowed exactly when the day is not closed, in every row.
        QCOMPARE(day.allowsPriceCaptureUndo(), !day.isClosed());
    }
};

int main(int argc, char** argv)
{
    // Widgets need a QApplication. The Brazilian Portuguese default locale is what the expected
    // number texts, such as "3.001,50", assume.
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TestSummaryWidgets test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_summary_widgets.moc"
