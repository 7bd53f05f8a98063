#pragma once
// The grids of a result written into one workbook, one sheet each in the order given (a grid
// whose source is empty writes no sheet), every row of every group as the grid lays it out,
// without a window: what "Exportar" > "Excel" writes after its dialog, and what the command line
// writes. A failure is an ExportError thrown after the workbook's temporary file is removed,
// leaving any existing file of the name as it was.

#include <QString>
#include <vector>

namespace custos::grid {
class GridContent;
}

namespace custos::results {

struct ExportedGrid
{
    QString sheetName;
    const grid::GridContent* grid = nullptr;
};

void writeGridsToWorkbook(const QString& fileName, const std::vector<ExportedGrid>& grids);

// "Arquivo '<name>' gerado com sucesso!"
QString workbookWrittenText(const QString& fileName);

} // namespace custos::results
