/*
 * Turns a set of grids or pictures into pages and paints any one of them. Both constructors fill
 * the sheets and call paginate, which, like setLayout, rebuilds the page list from the current
 * layout; each page names its sheet and its range of grid lines. paintPage draws the heading at
 * the top, the sheet's grid or picture under it at the sheet's scale, and the foot at the bottom
 * of the printable area, each between save and restore so transforms and pens do not carry over.
 */
#include "results/print/PrintDocument.h"

#include "results/print/GridPrinter.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPageSize>
#include <algorithm>
#include <cmath>

namespace custos::results {

namespace {

// Space under the heading and above the foot; the rules are drawn in the middle of it.
constexpr double headingGap = 8;

QFont titleFont()
{
    QFont font = GridPrinter::baseFont();
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

QFont noteFont()
{
    QFont font = GridPrinter::baseFont();
    font.setPixelSize(10);
    return font;
}

double lineOf(const QFont& font)
{
    return QFontMetricsF(font).height() + 2;
}

} // namespace

PrintDocument::PrintDocument(PrintHeading heading, const std::vector<ExportedGrid>& grids)
    : m_heading(std::move(heading)), m_layout(defaultLayout())
{
    for (const ExportedGrid& g : grids) {
        Sheet sheet;
        sheet.name = g.sheetName;
        sheet.view = grid::buildExportView(*g.grid);
        sheet.width = GridPrinter(sheet.view).width();
        m_sheets.push_back(std::move(sheet));
    }
    paginate();
}

PrintDocument::PrintDocument(PrintHeading heading, const std::vector<PrintedPicture>& pictures)
    : m_heading(std::move(heading)), m_layout(defaultLayout())
{
    for (const PrintedPicture& p : pictures) {
        Sheet sheet;
        sheet.name = p.sheetName;
        sheet.picture = p.picture;
        m_sheets.push_back(std::move(sheet));
    }
    paginate();
}

QPageLayout PrintDocument::defaultLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void PrintDocument::setLayout(const QPageLayout& layout)
{
    m_layout = layout;
    paginate();
}

QSizeF PrintDocument::printableSize() const
{
    const QRectF inches = m_layout.paintRect(QPageLayout::Inch);
    // paintRect is the area inside the margins; its inches times 96 give page pixels. A4 landscape
    // with 10 mm margins is 277 by 190 mm, about 10.91 by 7.48 inches, so roughly 1047 by 718
    // pixels.
    return inches.size() * pixelsPerInch;
}

double PrintDocument::gridScale(int grid) const
{
    return m_sheets[std::size_t(grid)].scale;
}

double PrintDocument::headingHeight() const
{
    return lineOf(titleFont()) + lineOf(GridPrinter::baseFont()) + headingGap;
}

double PrintDocument::footHeight() const
{
    return lineOf(noteFont()) + headingGap;
}

// Each grid from a new page; as many lines on a page as fit under the grid's header rows at
// the grid's scale. A grid without lines still prints its header on a page of its own. A
// picture takes a page, scaled to fit it.
void PrintDocument::paginate()
{
    m_pages.clear();
    const QSizeF area = printableSize();
    const double gridHeight = area.height() - headingHeight() - footHeight();
    for (std::size_t s = 0; s < m_sheets.size(); ++s) {
        Sheet& sheet = m_sheets[s];
        if (sheet.picture) {
            const QRect bounds = sheet.picture->boundingRect();
            // The smaller of the width and height ratios, never above 1, so a picture is shrunk
            // but not enlarged; its extent is measured from the origin to its right and bottom
            // edges, and max with 1 keeps an empty picture from dividing by zero.
            sheet.scale = std::min({1.0, area.width() / std::max(1, bounds.right() + 1),
                                    gridHeight / std::max(1, bounds.bottom() + 1)});
            m_pages.push_back({int(s), 0, 0});
            continue;
        }
        const GridPrinter printer(sheet.view);
        // Only a grid wider than the page is shrunk: 1500 pixels on a 1047-pixel page give about
        // 0.698.
        sheet.scale = sheet.width > area.width() ? area.width() / sheet.width : 1.0;
        // Dividing the free height by the scale gives it in the grid's own pixels, from which the
        // header rows are taken before counting lines: 600 free pixels at scale 1, headers of 40
        // and lines of 20 leave 28 lines a page.
        const double rows = (gridHeight / sheet.scale - printer.headerHeight()) / printer.lineHeight();
        const int perPage = std::max(1, int(std::floor(rows)));
        const int lines = int(sheet.view.lines.size());
        int first = 0;
        // A do-while so a grid with no lines still gets one page with a count of 0, its header
        // alone.
        do {
            const int count = std::min(perPage, lines - first);
            m_pages.push_back({int(s), first, count});
            first += count;
        } while (first < lines);
    }
}

void PrintDocument::paintPage(QPainter& painter, int page) const
{
    const Page& p = m_pages[std::size_t(page)];
    const Sheet& sheet = m_sheets[std::size_t(p.sheet)];
    painter.save();
    paintHeading(painter, sheet);
    // The grid or picture starts right under the heading and is scaled there; the foot is painted
    // after restore, unscaled.
    painter.translate(0, headingHeight());
    painter.scale(sheet.scale, sheet.scale);
    if (sheet.picture)
        QPicture(*sheet.picture).play(&painter); // shared, not copied: playing is not const
    else
        GridPrinter(sheet.view).paint(painter, p.firstLine, p.lineCount);
    painter.restore();
    painter.save();
    paintFoot(painter, page);
    painter.restore();
}

// The window's title at the left and the sheet at the right; under them the unit and the day;
// a rule under both.
void PrintDocument::paintHeading(QPainter& painter, const Sheet& sheet) const
{
    const double width = printableSize().width();
    const double title = lineOf(titleFont());
    painter.setPen(Qt::black);
    painter.setFont(titleFont());
    painter.drawText(QRectF(0, 0, width, title), Qt::AlignLeft | Qt::AlignVCenter, m_heading.window);
    painter.setFont(GridPrinter::baseFont());
    painter.drawText(QRectF(0, 0, width, title), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Planilha: ") + sheet.name);
    const double line = lineOf(GridPrinter::baseFont());
    painter.drawText(QRectF(0, title, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Unidade: %1    Dia: %2")
                         .arg(m_heading.unit, QLocale().toString(m_heading.day, QStringLiteral("dd/MM/yyyy"))));
    painter.setPen(QPen(grid::DefaultColours::headerLine, 0));
    painter.drawLine(QPointF(0, title + line + headingGap / 2), QPointF(width, title + line + headingGap / 2));
}

// "Impresso por USER em dd/MM/yyyy HH:mm" at the left, "Página N de M" at the right.
void PrintDocument::paintFoot(QPainter& painter, int page) const
{
    const QSizeF area = printableSize();
    const double line = lineOf(noteFont());
    const QRectF rect(0, area.height() - line, area.width(), line);
    painter.setPen(QPen(grid::DefaultColours::headerLine, 0));
    painter.drawLine(QPointF(0, rect.top() - headingGap / 2), QPointF(area.width(), rect.top() - headingGap / 2));
    painter.setPen(Qt::black);
    painter.setFont(noteFont());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Impresso por %1 em %2")
                         .arg(m_heading.printedBy,
                              QLocale().toString(m_heading.printedAt, QStringLiteral("dd/MM/yyyy HH:mm"))));
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Página %1 de %2").arg(page + 1).arg(pageCount()));
}

} // namespace custos::results
