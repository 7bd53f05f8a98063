// What the main window offers an analyst beyond the day's operations, on the fixture day with
// the keys and clicks of a user: the calendar marks generated and closed days, with a legend and
// a tool tip of who generated and closed the day and when; F5 loads the day again; Ctrl+1 to
// Ctrl+4 choose the tabs; the last day worked, remembered for the user, is offered after the
// window is created again, as a link and by Ctrl+U, while the calendar starts on today; the
// window opens at the size and place the user left it.

#include "catalogue/Areas.h"
#include "tests/support/MenuDay.h"
#include "dayproc/PlannerCalendar.h"
#include "ui/UserSettings.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

using namespace custos;
using custos::dayproc::PlannerCalendar;
using custos::test::MenuDay;
using custos::test::Variation;

namespace {

const QDate kDia(2024, 3, 15);

// The day selected in the calendar, the window active again once the wait overlay has gone.
bool daySelected(dayproc::TF_Menu& menu, const QDate& day)
{
    MenuDay::selectDay(menu, day);
    menu.activateWindow();
    return QTest::qWaitForWindowActive(&menu);
}

PlannerCalendar* calendar(const dayproc::TF_Menu& menu)
{
    return menu.findChild<PlannerCalendar*>(QStringLiteral("PlannerCalendar1"));
}

QColor markColour(PlannerCalendar& c, const QDate& day)
{
    return c.grab().toImage().pixelColor(c.markRect(day).center());
}

} // namespace

class TestMenuConveniences : public QObject
{
    Q_OBJECT

    std::unique_ptr<MenuDay> m_day;

    QString scalar(const QString& sql) const { return m_day->day.scalar(sql); }
    const test::TestDatabase& db() const { return *m_day->day.db; }

private Q_SLOTS:
    void initTestCase()
    {
        m_day = std::make_unique<MenuDay>();
        ui::UserSettings::setUser(QStringLiteral("ANALISTA"));
    }

    void init()
    {
        ui::UserSettings().remove(QStringLiteral("dia/ultimoTrabalhado"));
        ui::UserSettings().remove(QStringLiteral("janelas"));
    }

    // The fixture's day is generated and open; the day before only has a generation recorded;
    // closing the day's slaughter marks it closed. The legend names both marks.
    void calendarMarksGeneratedAndClosedDays()
    {
        const Variation generatedBefore(
            db(),
            QStringLiteral("INSERT INTO velko_cst.log_custo (id_log_custo, data_custo, data_historico, id_unidade, usuario,"
                           " historico) VALUES (-1, '2024-03-14', '2024-03-14 18:05:00', 1, 'GERENTE',"
                           " 'Geração do custo de 14/03/2024 mantendo os preços médios gravados.')"),
            QStringLiteral("DELETE FROM velko_cst.log_custo WHERE id_log_custo = -1"));
        auto menu = m_day->openMenu();
        PlannerCalendar* c = calendar(*menu);
        MenuDay::selectDay(*menu, kDia);
        QVERIFY(c->marks().value(kDia).generated);
        QVERIFY(!c->marks().value(kDia).closed);
        QVERIFY(c->marks().value(kDia.addDays(-1)).generated);
        QVERIFY(!c->marks().contains(kDia.addDays(-2)));
        QCOMPARE(markColour(*c, kDia), PlannerCalendar::generatedColour());
        QCOMPARE(markColour(*c, kDia.addDays(-1)), PlannerCalendar::generatedColour());
        QVERIFY(markColour(*c, kDia.addDays(-2)) != PlannerCalendar::generatedColour());
        const QImage legend = c->grab(c->legendRect()).toImage();
        bool generatedSwatch = false, closedSwatch = false;
        for (int x = 0; x < legend.width(); ++x) {
            generatedSwatch |= legend.pixelColor(x, legend.height() / 2) == PlannerCalendar::generatedColour();
            closedSwatch |= legend.pixelColor(x, legend.height() / 2) == PlannerCalendar::closedColour();
        }
        QVERIFY(generatedSwatch && closedSwatch);

        const Variation closed(db(),
                               QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = '2024-03-16 08:30:00',"
                                              " usuario_fechamento = 'GERENTE' WHERE data = '2024-03-15'"),
                               QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = NULL, usuario_fechamento = NULL"
                                              " WHERE data = '2024-03-15'"));
        MenuDay::selectDay(*menu, kDia);
        QVERIFY(c->marks().value(kDia).closed);
        QCOMPARE(markColour(*c, kDia), PlannerCalendar::closedColour());

        // The tool tip over the day: the last generation and the closing.
        const QString generation = scalar(QStringLiteral(
            "select usuario || ' em ' || to_char(data_historico, 'DD/MM/YYYY HH24:MI') from velko_cst.log_custo"
            " where id_unidade = 1 and data_custo = '2024-03-15' and historico like 'Geração do custo%'"
            " order by data_historico desc limit 1"));
        QVERIFY(!generation.isEmpty());
        QHelpEvent help(QEvent::ToolTip, c->dayRect(kDia).center(), c->mapToGlobal(c->dayRect(kDia).center()));
        QApplication::sendEvent(c, &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Gerado por %1\nFechado por GERENTE em 16/03/2024 08:30").arg(generation));
        QHelpEvent before(QEvent::ToolTip, c->dayRect(kDia.addDays(-1)).center(),
                          c->mapToGlobal(c->dayRect(kDia.addDays(-1)).center()));
        QApplication::sendEvent(c, &before);
        QCOMPARE(QToolTip::text(), QStringLiteral("Gerado por GERENTE em 14/03/2024 18:05"));
        QToolTip::hideText();
    }

    // The marks follow the month the arrows show.
    void marksFollowTheMonthShown()
    {
        auto menu = m_day->openMenu();
        PlannerCalendar* c = calendar(*menu);
        MenuDay::selectDay(*menu, kDia);
        QVERIFY(c->marks().contains(kDia));
        QTest::mouseClick(c, Qt::LeftButton, {}, c->nextMonthRect().center());
        QCOMPARE(c->shownMonth(), QDate(2024, 4, 1));
        QVERIFY(!c->marks().contains(kDia));
        QTest::mouseClick(c, Qt::LeftButton, {}, c->previousMonthRect().center());
        QVERIFY(c->marks().contains(kDia));
    }

    void ctrlNumberChoosesTheTab_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("tab");
        QTest::newRow("Ctrl+3") << int(Qt::Key_3) << "Produção";
        QTest::newRow("Ctrl+4") << int(Qt::Key_4) << "Mercadorias Revenda";
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << "Abate Bovinos";
    }

    void ctrlNumberChoosesTheTab()
    {
        QFETCH(int, key);
        QFETCH(QString, tab);
        auto menu = m_day->openMenu();
        QVERIFY(daySelected(*menu, kDia));
        auto* tabs = menu->findChild<QTabWidget*>(QStringLiteral("PageControl_Menu"));
        tabs->setCurrentIndex(tab == QStringLiteral("Produção") ? 0 : 2);
        QTest::keyClick(menu.get(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), tab);
    }

    // F5 loads the calendar's day again: a closing made elsewhere shows.
    void f5LoadsTheDayAgain()
    {
        auto menu = m_day->openMenu();
        QVERIFY(daySelected(*menu, kDia));
        auto* button = menu->findChild<QPushButton*>(QStringLiteral("cxButton3"));
        QCOMPARE(button->text(), QStringLiteral("&Fechar"));
        const Variation closed(db(),
                               QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = '2024-03-16' WHERE data = '2024-03-15'"),
                               QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = NULL WHERE data = '2024-03-15'"));
        QTest::keyClick(menu.get(), Qt::Key_F5);
        QCOMPARE(button->text(), QStringLiteral("&Reabrir"));
        QCOMPARE(menu->calendarDate(), kDia);
    }

    void lastDayWorkedIsOfferedAfterARestart_data()
    {
        QTest::addColumn<bool>("byLink");
        QTest::newRow("the link") << true;
        QTest::newRow("Ctrl+U") << false;
    }

    // A day loaded is remembered; a window created afterwards starts on today with no day
    // loaded and offers the day, which the link or Ctrl+U select and load.
    void lastDayWorkedIsOfferedAfterARestart()
    {
        QFETCH(bool, byLink);
        {
            auto menu = m_day->openMenu();
            QVERIFY(!menu->findChild<QLabel*>(QStringLiteral("lblUltimoDiaTrabalhado"))->isVisible());
            MenuDay::selectDay(*menu, kDia);
        }
        m_day->module().slaughter().Abate.dataSet.close();
        auto menu = m_day->openMenu();
        QVERIFY(QTest::qWaitForWindowActive(menu.get()));
        QCOMPARE(menu->calendarDate(), QDate::currentDate());
        QVERIFY(!m_day->module().slaughter().Abate.dataSet.isActive());
        auto* link = menu->findChild<QLabel*>(QStringLiteral("lblUltimoDiaTrabalhado"));
        QVERIFY(link->isVisible());
        QCOMPARE(link->text(), QStringLiteral("Último dia trabalhado: 15/03/2024"));
        if (byLink)
            QTest::mouseClick(link, Qt::LeftButton);
        else
            QTest::keyClick(menu.get(), Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(menu->calendarDate(), kDia);
        QCOMPARE(calendar(*menu)->shownMonth(), QDate(2024, 3, 1));
        QVERIFY(m_day->module().slaughter().Abate.dataSet.isActive());
        QVERIFY(!m_day->module().slaughter().Abate.dataSet.isEmpty());
    }

    void mainWindowOpensAsTheUserLeftIt_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("at a size of the user's") << false;
        QTest::newRow("maximised") << true;
    }

    // The program shows the main window maximised; a user who left it at a size and place of
    // their own finds it there after a restart.
    void mainWindowOpensAsTheUserLeftIt()
    {
        QFETCH(bool, maximised);
        const QRect left(33, 41, 700, 520);
        {
            auto menu = m_day->openMenu();
            QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
            menu->setGeometry(left); // the user drags the window and its edges
            if (maximised)
                menu->showMaximized();
            QVERIFY(menu->close());
        }
        dayproc::TF_Menu menu;
        menu.setModule(*m_day->day.module);
        menu.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.isMaximized(), maximised);
        if (!maximised)
            QCOMPARE(menu.geometry(), left);
    }
};

QTEST_MAIN(TestMenuConveniences)
#include "tst_menu_conveniences.moc"
