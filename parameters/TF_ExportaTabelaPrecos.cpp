/*
 * Opens the shared price table export dialog for a production family, with the export source built
 * from that family.
 */
#include "parameters/TF_ExportaTabelaPrecos.h"

namespace custos::parameters {

TF_ExportaTabelaPrecos::TF_ExportaTabelaPrecos(data::TDataModule_Custo& module, const ProductionFamily& family,
                                               QWidget* parent)
    : PriceTableExportForm(module, exportSource(family), QStringLiteral("F_ExportaTabelaPrecos"), parent)
{
}

} // namespace custos::parameters
