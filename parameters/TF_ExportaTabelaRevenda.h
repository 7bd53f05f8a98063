#pragma once
// F_ExportaTabelaRevenda: publishing the costs of a resale family and group, opened from the
// resale result window for its current summary row (exportSource of ExportSource.h).

#include "parameters/PriceTableExportForm.h"

namespace custos::parameters {

class TF_ExportaTabelaRevenda : public PriceTableExportForm
{
    Q_OBJECT
public:
    TF_ExportaTabelaRevenda(data::TDataModule_Custo& module, const ResaleGroup& group, QWidget* parent = nullptr);
};

} // namespace custos::parameters
