#pragma once
// The pages of a result as "Imprimir..." and custos-batch print lay them out: the result's
// title, day and grids (ResultData::printed), the session's unit and user, printed now.

#include "results/print/PrintDocument.h"

namespace custos::data {
class TDataModule_Custo;
}

namespace custos::results {

class ResultData;

PrintHeading printHeading(data::TDataModule_Custo& module, const QString& title, const QDate& day);
PrintDocument resultDocument(data::TDataModule_Custo& module, const ResultData& result);

} // namespace custos::results
