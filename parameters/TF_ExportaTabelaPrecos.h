#pragma once
// F_ExportaTabelaPrecos: publishing the costs of a production family's products, opened from
// the industrialized result window for its current result row (exportSource of ExportSource.h).

#include "parameters/PriceTableExportForm.h"

namespace custos::parameters {

class TF_ExportaTabelaPrecos : public PriceTableExportForm
{
    Q_OBJECT
public:
    TF_ExportaTabelaPrecos(data::TDataModule_Custo& module, const ProductionFamily& family, QWidget* parent = nullptr);
};

} // namespace custos::parameters
