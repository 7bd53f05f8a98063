/*
 * Builds tab-separated clipboard text from an export view: a line of the column captions, then one
 * line per requested source row. The cell texts are taken from the view's data lines in a single
 * pass, and the rows are then written in the order they were asked for.
 */
#include "ui/grid/GridClipboard.h"

#include "ui/grid/ExportView.h"

#include <QHash>

namespace custos::grid {

namespace {

// A tab or line break would split a cell or a row when pasted, so each becomes a blank.
QString cellText(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

} // namespace

QString clipboardText(const ExportView& view, const QList<int>& sourceRows)
{
    QStringList captions;
    for (const ExportColumn& column : view.columns)
        captions << cellText(column.caption);
    // Seeding the hash marks which source rows are wanted; a row listed twice holds one entry and
    // is written twice below.
    QHash<int, QString> rowTexts;
    for (int row : sourceRows)
        rowTexts.insert(row, QString());
    view.forEachLine([&rowTexts](const ExportLine& line) {
        if (line.kind != ExportLine::Row || !rowTexts.contains(line.sourceRow))
            return;
        QStringList cells;
        for (const ExportCell& cell : line.cells)
            cells << cellText(cell.text);
        rowTexts[line.sourceRow] = cells.join(QLatin1Char('\t'));
    });
    QString out = captions.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row : sourceRows)
        out += rowTexts.value(row) + QLatin1Char('\n');
    return out;
}

} // namespace custos::grid
