/*
 * Asks where to save the grids as an xlsx workbook, writes them with writeGridsToWorkbook and only
 * then shows the success message, so a failure thrown by the writer reaches the caller without any
 * message.
 */
#include "results/export/ExportToWorkbook.h"

#include "catalogue/DataModule_Custo.h"
#include "ui/MessageBox.h"
#include "data/SaveDialog.h"
#include "ui/SaveFileDialog.h"

namespace custos::results {

QString exportToWorkbook(data::TDataModule_Custo& module, QWidget* parent, const QString& proposedName,
                         const std::vector<ExportedGrid>& grids)
{
    // The module's one save dialog is also set up by SalvarPDF, so the extension, filter and name
    // are set again on each call.
    data::TSaveDialog& dialog = module.exportDialog();
    dialog.setDefaultExtension(QStringLiteral("xlsx"));
    dialog.setFilter(QStringLiteral("Arquivo do MS Excel|*.xlsx"));
    dialog.setFileName(proposedName);
    const QString fileName = ui::executeSaveDialog(dialog, parent);
    if (fileName.isEmpty())
        return {};

    writeGridsToWorkbook(fileName, grids);
    ui::showMessage(ui::MessageType::Information, ui::MessageButtons::Ok, workbookWrittenText(fileName), parent);
    return fileName;
}

} // namespace custos::results
