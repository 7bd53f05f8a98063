/*
 * Opens the shared price table export dialog for a resale group, with the export source built from
 * that group.
 */
#include "parameters/TF_ExportaTabelaRevenda.h"

namespace custos::parameters {

TF_ExportaTabelaRevenda::TF_ExportaTabelaRevenda(data::TDataModule_Custo& module, const ResaleGroup& group,
                                                 QWidget* parent)
    : PriceTableExportForm(module, exportSource(group), QStringLiteral("F_ExportaTabelaRevenda"), parent)
{
}

} // namespace custos::parameters
