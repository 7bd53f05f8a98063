#pragma once
// Rows of a grid as a spreadsheet takes them when pasted: a line of the column captions, then a
// line per row, the cells separated by tabs and written as the grid shows them (numbers in the
// user's locale, with its separators), so each lands in its own cell.

#include <QList>
#include <QString>

namespace custos::grid {

struct ExportView;

// The rows of view (source rows, in the order given) with the captions over them. A tab or line
// break inside a text becomes a blank.
QString clipboardText(const ExportView& view, const QList<int>& sourceRows);

} // namespace custos::grid
