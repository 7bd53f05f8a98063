#pragma once
// The datasets of one unit's day in the cost data module, opened without any window: the
// parameter set valid on the day, the day's slaughter, by-product, production and resale
// datasets with those of the month to date, and the day's price capture and generation
// histories. The main window loads its day through these and shows what they opened; the
// command line reads the same values from them for the day operations.

#include "data/OpenTogether.h"
#include "session/Result.h"

#include <QDate>
#include <vector>

namespace custos::data {
class ClientDataSet;
class DataSet;
class TDataModule_Custo;
namespace catalogue {
struct Chain;
}
}

namespace custos::dayproc {

// The session's company (GetEmpresa) read again.
void openCompany(const data::TDataModule_Custo& module);

// The day's slaughter and production (CDS_Abate, CDS_Industrializado) read again with the
// parameters they have, as a closing or a reopening leaves them.
void reopenClosedProcesses(const data::TDataModule_Custo& module);

// CDS_Parametros for the unit and day.
void openParametros(data::TDataModule_Custo& module, double unit, const QDate& day);

// The rows of a unit's day read ahead of their showing: those of the datasets that depend on
// nothing but the unit and the day (the currency, the slaughter's products, the production and
// the resale), held until openDayDatasets takes them in; dropped unused, they change nothing.
struct DayRead
{
    double unit = 0;
    QDate day;
    std::vector<data::DataSet*> dataSets;
    std::vector<session::Result> rows;
    // The results of the statements sent alongside.
    std::vector<session::Result> alongside;
};

// CDS_Parametros opened for the unit and day (as openParametros opens it), with the day's first
// datasets read in the same round trip, after the statements alongside (queries the caller
// wants with the day): whether the day is shown at all follows from the parameter set, which
// the caller asks before it loads the day. A failure raises its error with the day's slaughter
// closed, as a load that fails leaves it.
DayRead openParametrosWithDay(data::TDataModule_Custo& module, double unit, const QDate& day,
                              const data::Ahead& alongside = {});

// The day's datasets in their order, starting with those read ahead. The slaughter (CDS_Abate and its month to date) opens only
// when the day has by-product rows, with the by-products apportioned by the parameter set's
// rule and credited when the offal criterion is "A", and its by-product total following their
// result (catalogue/ByProductTotal.h: never for an operator); the live weight (Q_Peso_Vivo) only when
// the day has a slaughter with second-level products. The process filter's family lists are
// cleared (the production's datasets were read with every family).
void openDayDatasets(data::TDataModule_Custo& module, DayRead read, bool operador);

// The datasets the result windows edit follow the day state and the user's access level: while
// a process of the day is closed they are read-only; for an operator the parameter set and the
// slaughter and production prices (with the purchases) are read-only whatever the day, while the
// resale prices follow the day alone.
void applyEditRights(data::TDataModule_Custo& module, bool operador);

// A history's client dataset opened with id_unidade and data_custo set: HistoricoCusto (price
// captures that can be undone) and LogCusto (generation and closing) of closingAndHistory().
data::ClientDataSet& openDayHistory(const data::catalogue::Chain& history, double unit, const QDate& day);

} // namespace custos::dayproc
