#pragma once
// The pages of a result on paper, without widgets: each grid as the window shows it (band
// headers, column captions, group rows, data rows, group footers and the footer, in the grid's
// texts, formats and colours), one grid after the other, each starting on a new page, its column
// captions repeated on every page. A grid wider than the page is scaled down as a whole to the
// page's width, never cut; a text wider than its cell is narrowed to fit it. Every page carries
// the heading (window, sheet, unit, day) and the foot ("Página N de M", who printed it and when).
//
// A document may hold pictures in place of grids (a window's panels as shown), each on a page of
// its own, scaled down to fit the page.
//
// Pages are painted in pixels of 96 per inch, from the top left corner of the page's printable
// area; the preview, the printer and the PDF file paint the same pages.

#include "results/export/GridWorkbook.h"

#include "ui/grid/ExportView.h"

#include <QDate>
#include <QDateTime>
#include <QPageLayout>
#include <QPicture>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace custos::results {

struct PrintHeading
{
    QString window;    // the title of what is printed ("Resultado do Abate")
    QString unit;      // the unit's number
    QDate day;
    QString printedBy; // the user
    QDateTime printedAt;
};

struct PrintedPicture
{
    QString sheetName;
    QPicture picture;
};

class PrintDocument
{
public:
    // The grids' content is read once, here; the document keeps its own copy.
    PrintDocument(PrintHeading heading, const std::vector<ExportedGrid>& grids);
    PrintDocument(PrintHeading heading, const std::vector<PrintedPicture>& pictures);

    // A4 in landscape with margins of 10 mm, the pages' default.
    static QPageLayout defaultLayout();
    const QPageLayout& layout() const { return m_layout; }
    // The pages laid out again for another paper, orientation or margins.
    void setLayout(const QPageLayout& layout);

    const PrintHeading& heading() const { return m_heading; }
    int pageCount() const { return int(m_pages.size()); }
    // The printable area in pixels of 96 per inch.
    QSizeF printableSize() const;
    // The scale a grid or picture is printed at: 1, or less when it is wider (a picture: or
    // taller) than the page.
    double gridScale(int grid) const;

    // Page (from 0) painted on painter, whose unit is one pixel of 96 per inch and whose origin
    // is the printable area's top left corner.
    void paintPage(QPainter& painter, int page) const;

    static constexpr double pixelsPerInch = 96.0;

private:
    struct Sheet
    {
        QString name;
        grid::ExportView view;
        int width = 0;    // sum of the column widths
        double scale = 1;
        std::optional<QPicture> picture;
    };
    struct Page
    {
        int sheet = 0;
        int firstLine = 0;
        int lineCount = 0;
    };

    void paginate();
    double headingHeight() const;
    double footHeight() const;
    void paintHeading(QPainter& painter, const Sheet& sheet) const;
    void paintFoot(QPainter& painter, int page) const;
    void paintGrid(QPainter& painter, const Sheet& sheet, const Page& page) const;

    PrintHeading m_heading;
    QPageLayout m_layout;
    std::vector<Sheet> m_sheets;
    std::vector<Page> m_pages;
};

} // namespace custos::results
