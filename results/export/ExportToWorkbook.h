#pragma once
// "Exportar" > "Excel" of a result window: asks for the file in the data module's ExportDialog
// ("Salvar em...", "Arquivo do MS Excel|*.xlsx", default extension "xlsx", the window's
// proposed name), writes the grids into one workbook (GridWorkbook.h) and shows
// "Arquivo '<name>' gerado com sucesso!". A cancelled dialog writes nothing.
//
// Called from the window's menu handler inside ui::guarded: a failure is thrown (ExportError)
// after the workbook's temporary file is removed, leaving any existing file of the name as it was.

#include "results/export/GridWorkbook.h"

#include <QString>
#include <vector>

class QWidget;

namespace custos::data {
class TDataModule_Custo;
}

namespace custos::results {

// The file written; empty when the user cancelled.
QString exportToWorkbook(data::TDataModule_Custo& module, QWidget* parent, const QString& proposedName,
                         const std::vector<ExportedGrid>& grids);

} // namespace custos::results
