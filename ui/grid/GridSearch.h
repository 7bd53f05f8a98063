#pragma once
// Finding rows of a grid by what the user types: the product code or name as the grid shows
// them (the columns of the product's code and name when the grid shows them, otherwise every
// column shown), ignoring case and accents, in display order.

#include <QList>
#include <QString>

namespace custos::grid {

class ColumnLayout;
class GridColumn;
class GridModel;

// The columns searched, in display order.
QList<GridColumn*> searchColumns(const ColumnLayout& layout);
// The text as compared: lower case, accents removed, blanks at the ends trimmed.
QString searchKey(const QString& text);
// The display lines of data rows whose text in one of the columns holds text; none for an empty
// text.
QList<int> matchingLines(const GridModel& model, const QList<GridColumn*>& columns, const QString& text);

} // namespace custos::grid
