// What the main window offers an analyst beyond the day's operations: F5 loads the calendar's
// day again, Ctrl+1 to Ctrl+4 select the four tabs, the calendar marks the month's generated and
// closed days (MonthMarks), and the last day worked is remembered for the user: offered at
// start-up as a link under "Outras Opções" and by Ctrl+U, either selecting it in the calendar
// (the calendar itself still starts on today, with no day loaded).

#include "dayproc/TF_Menu.h"

#include "dayproc/ClickLabel.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/ErrorDisplay.h"
#include "server/day/MonthMarks.h"
#include "dayproc/PlannerCalendar.h"
#include "data/Query.h"
#include "session/Result.h"
#include "ui/UserSettings.h"
#include "catalogue/Areas.h"

#include <QGroupBox>
#include <QLayout>
#include <QShortcut>
#include <QTabWidget>

namespace custos::dayproc {

namespace {

const QString lastDayKey = QStringLiteral("dia/ultimoTrabalhado");

} // namespace

void TF_Menu::installConveniences()
{
    auto* Panel104 = findChild<QGroupBox*>(QStringLiteral("Panel104"));
    m_lblUltimoDiaTrabalhado = new ClickLabel(QStringLiteral("lblUltimoDiaTrabalhado"), QString(), Panel104);
    m_lblUltimoDiaTrabalhado->hide();
    Panel104->layout()->addWidget(m_lblUltimoDiaTrabalhado);
    connect(m_lblUltimoDiaTrabalhado, &ClickLabel::clicked, this, ui::guardedSlot(this, &TF_Menu::selectLastDayWorked));

    const auto shortcut = [this](const QKeySequence& keys, const QString& name, auto action) {
        auto* s = new QShortcut(keys, this);
        s->setObjectName(name);
        connect(s, &QShortcut::activated, this, ui::guardedSlot(this, action));
    };
    shortcut(QKeySequence(Qt::Key_F5), QStringLiteral("AtualizarDia"), &TF_Menu::reloadDay);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_U), QStringLiteral("UltimoDiaTrabalhado"), &TF_Menu::selectLastDayWorked);
    for (int tab = 0; tab < 4; ++tab) {
        auto* s = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + tab)), this);
        s->setObjectName(QStringLiteral("Aba%1").arg(tab + 1));
        connect(s, &QShortcut::activated, this, [this, tab] {
            if (m_PageControl_Menu->isTabVisible(tab))
                m_PageControl_Menu->setCurrentIndex(tab);
        });
    }
    connect(m_PlannerCalendar1, &PlannerCalendar::monthShown, this, ui::guardedSlot(this, &TF_Menu::refreshCalendarMarks));
}

void TF_Menu::reloadDay()
{
    PlannerCalendar1DaySelect(calendarDate());
}

QDate TF_Menu::lastDayWorked() const
{
    return ui::UserSettings().value(lastDayKey).toDate();
}

void TF_Menu::offerLastDayWorked()
{
    const QDate day = lastDayWorked();
    m_lblUltimoDiaTrabalhado->setVisible(day.isValid());
    m_lblUltimoDiaTrabalhado->setText(QStringLiteral("Último dia trabalhado: ") + day.toString(QStringLiteral("dd/MM/yyyy")));
}

void TF_Menu::selectLastDayWorked()
{
    const QDate day = lastDayWorked();
    if (!day.isValid())
        return;
    m_PlannerCalendar1->setDate(day);
    PlannerCalendar1DaySelect(day);
}

void TF_Menu::dayWorked(const QDate& day, const session::Result& marks)
{
    ui::UserSettings().setValue(lastDayKey, day);
    m_PlannerCalendar1->setMarks(monthMarksFrom(marks));
}

void TF_Menu::refreshCalendarMarks()
{
    if (!m_module || !module().slaughter().GetEmpresa.isActive())
        return;
    m_PlannerCalendar1->setMarks(readMonthMarks(connection(), unit(), m_PlannerCalendar1->shownMonth()));
}

} // namespace custos::dayproc
