#pragma once
// The production summary of the day and of the month to date for all families, or for the
// families whose production went through lines of one process type (1 "Desossa", 2
// "Embutidos", 3 "Industrializados", 4 "Quarteio", as the process-type box lists them), kept in
// the session's scratch lists 1 (the day) and 2 (the month to date) that CDS_Resultado and
// CDS_ResultadoAcumulado read.

#include <QDate>

namespace custos::data {
class TDataModule_Custo;
}

namespace custos::dayproc {

// type 0 (or less) is every family.
void filterProductionByProcessType(data::TDataModule_Custo& module, double unit, const QDate& day, int type);

// Whether the unit's slaughter shows its by-products on one line (the parameter set's
// NIVEL_DETALHE_ABATE 1) rather than in detail.
bool byProductsOnOneLine(data::TDataModule_Custo& module, double unit);

} // namespace custos::dayproc
