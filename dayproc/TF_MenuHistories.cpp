// The two links of "Outras Opções": the price capture undo and the generation and closing
// history, each over the day's rows, opened under the wait overlay only when there are rows.

#include "dayproc/TF_Menu.h"

#include "catalogue/DataModule_Custo.h"
#include "server/day/DayOperationRules.h"
#include "ui/ErrorDisplay.h"
#include "dayproc/NoticeBoxes.h"
#include "dayproc/TF_HistoricoCapturaPreco.h"
#include "dayproc/TF_LogCusto.h"
#include "ui/WaitOverlay.h"
#include "catalogue/Areas.h"

namespace custos::dayproc {

void TF_Menu::lblDesfazerCapturaPrecoClick()
{
    bool undone = false;
    ui::guarded(this, [&] {
        if (!priceCaptureUndoAllowed(module(), noticeBoxes(this)))
            return;
        ui::WaitOverlay overlay(this);
        TF_HistoricoCapturaPreco window(
            module().closingAndHistory().HistoricoCusto,
            [this](double unit, const QDate& generatedDay, const QDateTime& moment) {
                undoPriceCapture(module(), unit, generatedDay, moment);
            },
            this);
        if (!openPriceCaptures(module(), unit(), calendarDate(), noticeBoxes(this)))
            return;
        window.exec();
        undone = window.undone();
    });
    // The restored prices show at once: the day is read again.
    if (undone)
        ui::guarded(this, [this] { PlannerCalendar1DaySelect(calendarDate()); });
}

void TF_Menu::lblHistoricoGeracaoFechamentoClick()
{
    ui::guarded(this, [this] {
        ui::WaitOverlay overlay(this);
        TF_LogCusto window(module().closingAndHistory().LogCusto.source, this);
        if (!openDayLog(module(), unit(), calendarDate(), noticeBoxes(this)))
            return;
        window.exec();
    });
}

} // namespace custos::dayproc
