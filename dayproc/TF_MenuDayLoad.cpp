// The day load: the parameter set of the day and its check, then, under the wait overlay, the
// day's datasets in their order, and the steps that always run, also after a failure.

#include "dayproc/TF_Menu.h"

#include "data/ClientDataSet.h"
#include "ui/DBLabel.h"
#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "server/day/DayDatasets.h"
#include "server/day/DayOperationRules.h"
#include "server/day/MonthMarks.h"
#include "server/day/ProductionFilter.h"
#include "dayproc/NoticeBoxes.h"
#include "dayproc/PlannerCalendar.h"
#include "session/Result.h"
#include "data/Query.h"
#include "ui/RecordPanel.h"
#include "dayproc/TabAbateBovinos.h"
#include "dayproc/TabAbateSuinos.h"
#include "dayproc/TabProducao.h"
#include "ui/WaitOverlay.h"
#include "catalogue/Areas.h"
#include "catalogue/ByProductTotal.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <exception>
#include <optional>

namespace custos::dayproc {

namespace {

// Uses the default QLocale short format, so the date in the tab titles follows the system locale.
QString shortDate(const QDate& day)
{
    return QLocale().toString(day, QLocale::ShortFormat);
}

// Runs each step, also after a step failed; the first failure is raised at the end.
class AlwaysSteps
{
public:
    template <class Step>
    void run(Step&& step)
    {
        try {
            step();
        } catch (...) {
            // catch (...) also catches exceptions not derived from std::exception, so no kind of
            // failure stops the steps that follow.
            noteFailure(std::current_exception());
        }
    }
    void noteFailure(std::exception_ptr failure)
    {
        // Later failures are dropped, so the error reported is the one from the earliest step.
        if (!m_failure)
            m_failure = std::move(failure);
    }
    void raiseFirstFailure() const
    {
        // Rethrows the stored exception object with its own type, so the caller's handlers see it
        // as if the step had thrown it.
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    std::exception_ptr m_failure;
};

} // namespace

// Waiting records whether an enclosing operation, such as the generation, already shows the
// overlay; in that case waitOverlay creates none and this call never removes the enclosing one. If
// reading the parameter set throws, read stays empty, so the day check and the dataset load are
// skipped. The always-steps still run, the first failure is then rethrown, and dayWorked is never
// reached, so the day is not remembered as the last day worked.
bool TF_Menu::PlannerCalendar1DaySelect(const QDate& day)
{
    Waiting = ui::WaitOverlay::isShowing(this);
    std::optional<ui::WaitOverlay> overlay;
    const auto waitOverlay = [&] {
        if (!Waiting)
            overlay.emplace(this);
    };
    AlwaysSteps always;
    bool loaded = false;
    // The parameter set goes out with the day's first datasets and the month's marks (for the
    // calendar once the day is loaded); whether the day is shown follows from the parameter set.
    std::optional<DayRead> read;
    try {
        waitOverlay();
        read.emplace(openParametrosWithDay(module(), unit(), day,
                                           {monthMarksStatement(unit(), m_PlannerCalendar1->shownMonth())}));
    } catch (...) {
        always.noteFailure(std::current_exception());
    }
    session::Result marks;
    if (read) {
        // The overlay comes down before the day check, which may show a message box.
        overlay.reset();
        // The month marks are the only statement sent alongside, so front() is their result; it is
        // kept for dayWorked at the end.
        marks = std::move(read->alongside.front());
        if (!dayShowsInformation(module(), day, noticeBoxes(this)))
            return false;
        // Panel209's visibility, taken from the freshly read parameter set, has to be settled
        // before AjustaLayout measures that panel.
        showDailyClosingPanels();
        AjustaLayout();
        try {
            // A new overlay for the dataset load, since the one from the parameter read was
            // removed at the check.
            waitOverlay();
            loadDayDatasets(std::move(*read));
            loaded = true;
        } catch (...) {
            always.noteFailure(std::current_exception());
        }
    }
    // loadDayDatasets suspends the slaughter display before opening; this step clears the
    // suspension even after a failure, so the labels do not stay frozen.
    always.run([this] { setSlaughterDisplaySuspended(false); });
    always.run([this] { AtualizaBotoes(); });
    // A day loaded has read every family with the family lists cleared, which is the filter
    // without a process type.
    always.run([this, loaded] {
        // After a failed load, the filter is applied again whatever is chosen in it.
        if (!loaded || processTypeFiltered())
            FiltraTipoProcesso();
    });
    overlay.reset();
    always.run([this] { selectFirstProcessTab(); });
    // Lets the tab switch lay out, so the AjustaLayout that follows measures the widths now shown.
    always.run([] { QApplication::processEvents(); });
    always.run([this] { AjustaLayout(); });
    always.raiseFirstFailure();
    // Reached only when no step failed.
    dayWorked(day, marks);
    return true;
}

// The datasets are opened by DayDatasets; the window shows what they hold.
void TF_Menu::loadDayDatasets(DayRead read)
{
    data::TDataModule_Custo& m = module();
    // The day and the unit are copied out before read is moved into openDayDatasets.
    const QDate day = read.day;
    const double unit = read.unit;
    setSlaughterDisplaySuspended(true);
    openDayDatasets(m, std::move(read), user_operador);

    const data::catalogue::AbateProdutoChain& produto = m.slaughter().AbateProduto;
    // With no by-product rows, Panel306, the column and the title keep their previous state.
    if (!produto.dataSet.isEmpty()) {
        if (!data::byProductsCredited(produto)) {
            m_abateBovinos->Panel306()->show();
            showByProductDetailLevel(unit);
        } else {
            m_abateBovinos->Panel306()->hide();
        }
        showAproveitamentoColumn();
        m_abateBovinos->Panel241()->setText(QStringLiteral("Análise de Resultado do Abate de Bovinos do dia ") +
                                            shortDate(day));
    }
    // When Peso_Vivo is not open, pnlPesoVivo keeps whatever visibility it had.
    if (m.slaughter().Peso_Vivo.query.isActive())
        m_pnlPesoVivo->setVisible(m.parameters().EXIBE_RENDIMENTO_ABATE().asFloat() != 0);
    m_producao->Panel5()->setText(QStringLiteral("Análise de Resultado da Produção do dia ") + shortDate(day));
}

void TF_Menu::setSlaughterDisplaySuspended(bool suspended)
{
    const data::DataSet* slaughter[] = {&module().slaughter().Abate.dataSet,
                                        &module().slaughter().AbateAcumulado.dataSet};
    const auto bound = [&](const data::DataSource* source) {
        // Matches by dataset pointer and skips widgets without a source; every DBLabel and
        // RecordPanel below the window is checked.
        return source && (source->dataSet() == slaughter[0] || source->dataSet() == slaughter[1]);
    };
    for (ui::DBLabel* label : findChildren<ui::DBLabel*>()) {
        if (bound(label->dataSource()))
            label->setDisplaySuspended(suspended);
    }
    for (ui::RecordPanel* panel : findChildren<ui::RecordPanel*>()) {
        if (bound(panel->dataSource()))
            panel->setDisplaySuspended(suspended);
    }
}

void TF_Menu::showDailyClosingPanels()
{
    // Any value other than "M" counts as daily closing.
    const bool daily = module().parameters().TIPO_FECHAMENTO().asString() != QLatin1String("M");
    m_abateBovinos->Panel209()->setVisible(daily);
    m_producao->Panel339()->setVisible(daily);
}

void TF_Menu::showByProductDetailLevel(double unit)
{
    QWidget* oneLine = m_abateBovinos->Panel230();
    QWidget* detailed = m_abateBovinos->Panel232();
    // An empty level-2 set hides both forms of the by-product block.
    if (module().slaughter().Abate_Produto_Nivel2.dataSet.isEmpty()) {
        oneLine->hide();
        detailed->hide();
        return;
    }
    const bool single = byProductsOnOneLine(module(), unit);
    oneLine->setVisible(single);
    detailed->setVisible(!single);
}

void TF_Menu::showAproveitamentoColumn()
{
    m_abateBovinos->setAproveitamentoVisible(module().parameters().CRITERIO_MIUDOS().asString() == QLatin1String("A"));
}

void TF_Menu::selectFirstProcessTab()
{
    // Cattle comes before pigs; when neither tab is visible, production is made current.
    for (QWidget* tab : {static_cast<QWidget*>(m_abateBovinos), static_cast<QWidget*>(m_abateSuinos)}) {
        const int index = m_PageControl_Menu->indexOf(tab);
        if (m_PageControl_Menu->isTabVisible(index)) {
            m_PageControl_Menu->setCurrentIndex(index);
            return;
        }
    }
    m_PageControl_Menu->setCurrentWidget(m_producao);
}

} // namespace custos::dayproc
