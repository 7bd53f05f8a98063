/*
 * Paints one grid's header rows and a range of its lines with a QPainter, in the grid's own pixel
 * units from the painter's origin. The constructor turns the column widths into edge positions
 * once; paint then draws the header rows at the top and each requested line one line height below
 * the last. Every cell goes through the same three steps: the style's fill, pen and font over a
 * default colour, the text fitted into the cell, then a thin frame. The view is held by reference,
 * so it must outlive the printer.
 */
#include "results/print/GridPrinter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace custos::results {

namespace {

using grid::DefaultColours::footer;
using grid::DefaultColours::gridLine;
using grid::DefaultColours::groupRow;
using grid::DefaultColours::header;
using grid::DefaultColours::headerLine;
using grid::ExportLine;
using grid::GridStyle;

constexpr double padding = 2;
constexpr double indentPerLevel = 16;

// The fill, pen and font of a style over the grid's own look.
void applyLook(QPainter& painter, const GridStyle& style, const QColor& background, const QRectF& rect)
{
    // A style's own background or text colour wins; without one, the caller's default for that
    // kind of cell is used (header, footer, group row, white for data), and black for text.
    painter.fillRect(rect, style.background.value_or(background));
    painter.setPen(style.textColor.value_or(Qt::black));
    painter.setFont(style.font(GridPrinter::baseFont()));
}

void drawFrame(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    // A pen of width 0 is cosmetic: one device pixel at any painter scale, so frames stay thin
    // when a wide grid is scaled down; NoBrush keeps the rectangle from covering the text.
    painter.setPen(QPen(colour, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

} // namespace

void drawFittedText(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text)
{
    if (text.isEmpty())
        return;
    const QRectF inner = rect.adjusted(padding, 0, -padding, 0);
    const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(text);
    if (textWidth <= inner.width() || inner.width() <= 0) {
        painter.drawText(inner, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
        return;
    }
    // Only the horizontal axis is squeezed: a 150-pixel text in a 100-pixel inner width gets about
    // 0.667, is laid out 150 wide from the inner left edge and comes out 100 wide, so it fills the
    // cell and is always left-aligned.
    const double narrowing = inner.width() / textWidth;
    painter.save();
    painter.translate(inner.left(), inner.top());
    painter.scale(narrowing, 1);
    painter.drawText(QRectF(0, 0, textWidth, inner.height()), int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                     text);
    painter.restore();
}

QFont GridPrinter::baseFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

GridPrinter::GridPrinter(const grid::ExportView& view)
    : m_view(view), m_lineHeight(QFontMetricsF(baseFont()).height() + 4)
{
    // m_x gets one entry more than there are columns: widths 80, 120, 60 give edges 0, 80, 200,
    // 260, so cell c spans m_x[c] to m_x[c+1] and m_x.back() is the total width.
    double x = 0;
    for (const grid::ExportColumn& column : view.columns) {
        m_x.push_back(x);
        x += column.width;
    }
    m_x.push_back(x);
}

int GridPrinter::width() const
{
    return int(m_x.back());
}

double GridPrinter::headerHeight() const
{
    return (m_view.bands.empty() ? 0 : m_lineHeight) + m_lineHeight;
}

void GridPrinter::paint(QPainter& painter, int firstLine, int lineCount) const
{
    paintHeader(painter);
    double y = headerHeight();
    for (int l = firstLine; l < firstLine + lineCount; ++l, y += m_lineHeight)
        paintLine(painter, m_view.lines[std::size_t(l)], y);
}

void GridPrinter::paintHeader(QPainter& painter) const
{
    double y = 0;
    if (!m_view.bands.empty()) {
        for (const grid::ExportBand& band : m_view.bands) {
            const QRectF rect(m_x[std::size_t(band.firstColumn)], y,
                              m_x[std::size_t(band.firstColumn + band.columnCount)] - m_x[std::size_t(band.firstColumn)],
                              m_lineHeight);
            applyLook(painter, band.headerStyle, header, rect);
            drawFittedText(painter, rect, Qt::AlignHCenter, band.caption);
            drawFrame(painter, rect, headerLine);
        }
        y += m_lineHeight;
    }
    for (std::size_t c = 0; c < m_view.columns.size(); ++c) {
        const QRectF rect(m_x[c], y, m_x[c + 1] - m_x[c], m_lineHeight);
        applyLook(painter, m_view.columns[c].headerStyle, header, rect);
        drawFittedText(painter, rect, Qt::AlignLeft, m_view.columns[c].caption);
        drawFrame(painter, rect, headerLine);
    }
}

void GridPrinter::paintLine(QPainter& painter, const ExportLine& line, double y) const
{
    if (line.kind == ExportLine::GroupRow) {
        const QRectF rect(0, y, m_x.back(), m_lineHeight);
        applyLook(painter, m_view.groupRowStyle, groupRow, rect);
        drawFittedText(painter, rect.adjusted(line.level * indentPerLevel, 0, 0, 0), Qt::AlignLeft, line.groupText);
        drawFrame(painter, rect, gridLine);
        return;
    }
    // Any line that is neither a group row nor a data row (group footers and the footer) carries
    // sums, drawn in the footer look and aligned right.
    const bool sums = line.kind != ExportLine::Row;
    // Cells beyond the view's columns are skipped, and a line with fewer cells leaves the rest of
    // its row blank.
    for (std::size_t c = 0; c < line.cells.size() && c < m_view.columns.size(); ++c) {
        const grid::ExportColumn& column = m_view.columns[c];
        const QRectF rect(m_x[c], y, m_x[c + 1] - m_x[c], m_lineHeight);
        if (sums)
            applyLook(painter, column.footerStyle, footer, rect);
        else
            applyLook(painter, column.contentStyle, Qt::white, rect);
        drawFittedText(painter, rect, sums ? Qt::AlignRight : column.alignment & Qt::AlignHorizontal_Mask,
                       line.cells[c].text);
        drawFrame(painter, rect, gridLine);
    }
}

} // namespace custos::results
