#pragma once
// One grid's lines painted on paper as the grid shows them: the band header row, the column
// caption row, then the lines asked for (group rows across the grid, indented by level; data
// rows; group footers and the footer with their sums), in the looks of the grid's styles over
// its own colours. Painted at the grid's own pixel widths from the painter's origin; the caller
// scales. A text wider than its cell is narrowed to fit it, never cut.

#include "ui/grid/ExportView.h"

#include <QFont>

class QPainter;

namespace custos::results {

class GridPrinter
{
public:
    explicit GridPrinter(const grid::ExportView& view);

    // The sum of the column widths.
    int width() const;
    // The band header row (when the grid has bands) and the column caption row.
    double headerHeight() const;
    double lineHeight() const { return m_lineHeight; }

    // The header rows, then lineCount lines from firstLine, each a line high.
    void paint(QPainter& painter, int firstLine, int lineCount) const;

    // The font every printed grid starts from.
    static QFont baseFont();

private:
    void paintHeader(QPainter& painter) const;
    void paintLine(QPainter& painter, const grid::ExportLine& line, double y) const;

    const grid::ExportView& m_view;
    std::vector<double> m_x; // left edge of each column, and the right edge of the last
    double m_lineHeight;
};

// text drawn in rect with alignment in the painter's font, narrowed to fit when wider.
void drawFittedText(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text);

} // namespace custos::results
