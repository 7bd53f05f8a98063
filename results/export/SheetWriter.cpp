/*
 * Turns a grid's export view into cells of one worksheet through a short-lived Writer. The Writer
 * first resolves each column's formats and widths, then writes the band row and the header row,
 * freezes them, and walks the view's lines in order. m_row is the shared cursor: each write puts
 * its cells on m_row and then moves it down one. Formats come from the workbook-wide CellFormats,
 * so equal looks on different sheets share one format; sum formats are also cached per column by
 * pattern.
 */
#include "results/export/SheetWriter.h"

#include "results/export/CellFormats.h"
#include "results/export/ExportError.h"
#include "results/export/NumberFormats.h"

#include <QHash>
#include <QDateTime>
#include <QLocale>
#include <xlsxwriter.h>

namespace custos::results {

namespace {

using grid::ExportCell;
using grid::ExportColumn;
using grid::ExportLine;
using grid::ExportView;
using grid::FieldKind;

// Maps a library status to an ExportError whose message suits a user. The two size limits get
// their own message, and any other error is reported as a write failure that points at disk space.
void check(lxw_error error)
{
    switch (error) {
    case LXW_NO_ERROR:
        return;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        throw ExportError(QStringLiteral("A grade tem mais linhas ou colunas do que cabem numa planilha."));
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        throw ExportError(QStringLiteral("Um texto da grade é longo demais para uma célula da planilha."));
    default:
        throw ExportError(QStringLiteral("Não foi possível gravar a planilha: verifique o espaço livre no disco."));
    }
}

lxw_datetime toWorkbookDate(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // The milliseconds become a fraction of the seconds: 12:30:05.250 is written as second 5.25.
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

bool hasTime(const QDateTime& value)
{
    // Only a time of exactly 00:00:00.000 counts as a date alone; a single millisecond past
    // midnight is enough to pick the date-and-time format.
    return value.time() != QTime(0, 0);
}

// The formats of one column, looked up once per sheet.
struct ColumnFormats
{
    lxw_format* header = nullptr;
    lxw_format* data = nullptr;
    // Null for columns that are not DateTime.
    lxw_format* dateTime = nullptr; // date columns: a value with a time of day
    lxw_format* footerBlank = nullptr; // footer cells without a sum
    // True when the footer style has a background; only then are footer cells without a sum
    // written as filled blanks.
    bool footerFilled = false;
    // Filled lazily by writeSums, with at most one format per pattern in each column.
    QHash<QString, lxw_format*> sums; // by summary pattern
};

class Writer
{
public:
    Writer(lxw_worksheet* sheet, CellFormats& formats, const ExportView& view)
        : m_sheet(sheet), m_formats(formats), m_view(view)
    {
    }

    void write()
    {
        prepareColumns();
        if (!m_view.bands.empty())
            writeBandHeaders();
        writeColumnHeaders();
        // Comes after the header rows so that m_row counts them: one row without bands, two with
        // them. The fixed left columns freeze at the same time.
        worksheet_freeze_panes(m_sheet, lxw_row_t(m_row), lxw_col_t(m_view.fixedLeftColumns));
        m_view.forEachLine([this](const ExportLine& line) {
            switch (line.kind) {
            case ExportLine::GroupRow: writeGroupRow(line); break;
            case ExportLine::Row: writeDataRow(line); break;
            case ExportLine::GroupFooter:
            case ExportLine::Footer: writeSums(line); break;
            }
            // Every line takes one sheet row, whatever its kind.
            ++m_row;
        });
    }

private:
    void prepareColumns()
    {
        // The default locale's short date pattern is used for every date column of the sheet.
        const QLocale locale;
        m_columns.resize(m_view.columns.size());
        for (std::size_t c = 0; c < m_view.columns.size(); ++c) {
            const ExportColumn& column = m_view.columns[c];
            ColumnFormats& f = m_columns[c];
            f.header = m_formats.format({column.headerStyle, {}, Qt::AlignLeft, 0, true});
            QString number;
            // A numeric column takes its number pattern even when its kind is DateTime. A text
            // column keeps an empty pattern, which leaves the cell with its own.
            if (column.numeric)
                number = workbookNumberFormat(column.format);
            else if (column.kind == FieldKind::DateTime)
                number = workbookDateFormat(locale, false);
            f.data = m_formats.format({column.contentStyle, number, column.alignment, 0, false});
            if (column.kind == FieldKind::DateTime)
                f.dateTime = m_formats.format({column.contentStyle, workbookDateFormat(locale, true), column.alignment, 0, false});
            f.footerBlank = m_formats.format({column.footerStyle, {}, Qt::AlignRight, 0, false});
            f.footerFilled = column.footerStyle.background.has_value();
            // Widths are in pixels, and a negative width is written as 0.
            check(worksheet_set_column_pixels(m_sheet, lxw_col_t(c), lxw_col_t(c), uint32_t(std::max(column.width, 0)), nullptr));
        }
    }

    void writeBandHeaders()
    {
        for (const grid::ExportBand& band : m_view.bands) {
            lxw_format* f = m_formats.format({band.headerStyle, {}, Qt::AlignHCenter, 0, true});
            // The UTF-8 bytes are held in a named variable so they outlive the library call that
            // reads the pointer.
            const QByteArray caption = band.caption.toUtf8();
            const auto first = lxw_col_t(band.firstColumn);
            // For example, firstColumn 2 with columnCount 3 merges columns 2 to 4 into one caption
            // cell; a band of one column is written as a plain cell.
            if (band.columnCount > 1)
                check(worksheet_merge_range(m_sheet, lxw_row_t(m_row), first, lxw_row_t(m_row),
                                            lxw_col_t(band.firstColumn + band.columnCount - 1), caption.constData(), f));
            else
                check(worksheet_write_string(m_sheet, lxw_row_t(m_row), first, caption.constData(), f));
        }
        // All the bands share a single row, so the cursor moves once after the loop.
        ++m_row;
    }

    void writeColumnHeaders()
    {
        for (std::size_t c = 0; c < m_view.columns.size(); ++c)
            check(worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(c),
                                         m_view.columns[c].caption.toUtf8().constData(), m_columns[c].header));
        ++m_row;
    }

    void writeGroupRow(const ExportLine& line)
    {
        const auto row = lxw_row_t(m_row);
        // The group's level becomes the indent, so nested groups step to the right. Each level
        // gets its own look, and so its own format.
        lxw_format* f = m_formats.format({m_view.groupRowStyle, {}, Qt::AlignLeft, line.level, false});
        check(worksheet_write_string(m_sheet, row, 0, line.groupText.toUtf8().constData(), f));
        // A filled group row reads as a band across the sheet, as in the grid.
        if (m_view.groupRowStyle.background)
            for (std::size_t c = 1; c < m_view.columns.size(); ++c)
                check(worksheet_write_blank(m_sheet, row, lxw_col_t(c), f));
    }

    void writeDataRow(const ExportLine& line)
    {
        const auto row = lxw_row_t(m_row);
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            const ExportCell& cell = line.cells[c];
            const ExportColumn& column = m_view.columns[c];
            const ColumnFormats& f = m_columns[c];
            const auto col = lxw_col_t(c);
            // The order of the cases decides how a cell is written. A non-null numeric value is
            // written as a number and a non-null DateTime as a date. Anything else falls back to
            // its shown text. When there is no text, the cell is written blank only if the column
            // has a fill, so the fill stays unbroken. Otherwise the cell is never written.
            if (column.numeric && !cell.value.isNull()) {
                check(worksheet_write_number(m_sheet, row, col, cell.value.toDouble(), f.data));
            } else if (column.kind == FieldKind::DateTime && !cell.value.isNull()) {
                const QDateTime value = cell.value.toDateTime();
                lxw_datetime date = toWorkbookDate(value);
                check(worksheet_write_datetime(m_sheet, row, col, &date, hasTime(value) ? f.dateTime : f.data));
            } else if (!cell.text.isEmpty()) {
                check(worksheet_write_string(m_sheet, row, col, cell.text.toUtf8().constData(), f.data));
            } else if (column.contentStyle.background) {
                check(worksheet_write_blank(m_sheet, row, col, f.data));
            }
        }
    }

    void writeSums(const ExportLine& line)
    {
        const auto row = lxw_row_t(m_row);
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            const ExportCell& cell = line.cells[c];
            ColumnFormats& f = m_columns[c];
            const auto col = lxw_col_t(c);
            // A footer cell with no sum stays unwritten unless the footer is filled.
            if (cell.value.isNull()) {
                if (f.footerFilled)
                    check(worksheet_write_blank(m_sheet, row, col, f.footerBlank));
                continue;
            }
            // Looking up a pattern that is not yet cached inserts a null pointer, so the next line
            // builds the format once. After that, every later footer in this column with the same
            // pattern reuses it.
            lxw_format*& sum = f.sums[cell.format];
            if (!sum)
                sum = m_formats.format({m_view.columns[c].footerStyle, workbookNumberFormat(cell.format), Qt::AlignRight, 0, false});
            check(worksheet_write_number(m_sheet, row, col, cell.value.toDouble(), sum));
        }
    }

    lxw_worksheet* m_sheet;
    CellFormats& m_formats;
    const ExportView& m_view;
    std::vector<ColumnFormats> m_columns;
    // The row the next write goes to; it starts at 0 for each sheet.
    int m_row = 0;
};

} // namespace

void writeSheet(lxw_worksheet* sheet, CellFormats& formats, const ExportView& view)
{
    // One Writer per sheet, so the column formats and the row cursor never carry over between
    // sheets.
    Writer(sheet, formats, view).write();
}

} // namespace custos::results
