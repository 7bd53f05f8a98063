#pragma once
// The rows of a sheet a user hands the program: the first worksheet of an .xlsx workbook, or a
// .csv file (";" or "," between fields, as the file's first line shows, UTF-8). Cells are
// doubles for numbers and texts otherwise; empty rows are left out. A file that cannot be read
// raises server::OperationError with the Portuguese reason.

#include <QString>
#include <QVariant>
#include <vector>

namespace custos::parameters {

struct SheetRow
{
    int line = 0; // the row's number in the sheet (the line of a .csv)
    std::vector<QVariant> cells;
};

// By the file's extension: .xlsx or .csv.
std::vector<SheetRow> readSheet(const QString& path);
std::vector<SheetRow> readXlsx(const QString& path);
std::vector<SheetRow> readCsv(const QString& path);

} // namespace custos::parameters
