/*
 * Reduces each of the day's three processes (slaughter, production, resale) to Absent, Open or
 * Closed from its dataset and closing-date field, and answers the day operations' questions from
 * those states. DayState::of reads the module as currently loaded, so its answers follow whichever
 * day the module last opened.
 */
#include "server/day/DayState.h"

#include "catalogue/DataModule_Custo.h"
#include "data/DataSet.h"
#include "catalogue/Areas.h"

namespace custos::dayproc {

ProcessState processState(const data::Field& closingDate)
{
    const data::DataSet& dataSet = closingDate.dataSet();
    // An inactive or empty dataset means the process is not on the day; the closing date decides
    // only when a row exists.
    if (!dataSet.isActive() || dataSet.isEmpty())
        return ProcessState::Absent;
    return closingDate.isNull() ? ProcessState::Open : ProcessState::Closed;
}

DayState DayState::of(const data::TDataModule_Custo& module)
{
    return DayState{processState(module.slaughter().Abate.DATA_FECHAMENTO()),
                    processState(module.production().Industrializado.DATA_FECHAMENTO()),
                    processState(module.resale().Revenda.DATA_FECHAMENTO())};
}

bool DayState::isClosed() const
{
    // One closed process is enough for the day to count as closed.
    return slaughter == ProcessState::Closed || production == ProcessState::Closed || resale == ProcessState::Closed;
}

bool DayState::hasProcess() const
{
    return slaughter != ProcessState::Absent || production != ProcessState::Absent || resale != ProcessState::Absent;
}

bool DayState::closesOnAction() const
{
    // True when any present process is still open, even if another one is closed.
    return slaughter == ProcessState::Open || production == ProcessState::Open || resale == ProcessState::Open;
}

bool DayState::allowsGeneration() const
{
    // Resale is left out, so a closed resale does not stop a generation.
    return slaughter != ProcessState::Closed && production != ProcessState::Closed;
}

bool DayState::allowsPriceCaptureUndo() const
{
    return !isClosed();
}

} // namespace custos::dayproc
