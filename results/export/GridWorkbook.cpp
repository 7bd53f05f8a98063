#include "results/export/GridWorkbook.h"

#include "results/export/Workbook.h"

#include "ui/grid/ExportView.h"

namespace custos::results {

QString workbookWrittenText(const QString& fileName)
{
    return QStringLiteral("Arquivo '") + fileName + QStringLiteral("' gerado com sucesso!");
}

void writeGridsToWorkbook(const QString& fileName, const std::vector<ExportedGrid>& grids)
{
    Workbook book(fileName);
    // Each grid's lines are made as they are written: the export holds none of them.
    for (const ExportedGrid& g : grids)
        book.addSheet(g.sheetName, grid::streamExportView(*g.grid));
    book.finish();
}

} // namespace custos::results
