/*
 * Turns a grid's content into an export description: the shown columns with captions, styles and
 * bands, plus every line of the unfiltered, fully expanded group tree and the footer. ExportMaker
 * builds the column part once in layout(), which must run before makeLines because makeLines reads
 * the shown columns it records. buildExportView collects all lines at once. streamExportView keeps
 * the maker alive in a callback that makes the lines on demand, so the content must outlive that
 * callback.
 */
#include "ui/grid/ExportView.h"

#include "ui/grid/GridBand.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"

#include <memory>

namespace custos::grid {

void ExportView::forEachLine(const LineVisitor& visit) const
{
    // A streamed view makes its lines on each call; a built one replays the stored list.
    if (streamLines) {
        streamLines(visit);
        return;
    }
    for (const ExportLine& line : lines)
        visit(line);
}

namespace {

// The export of one grid's content: the columns and bands as laid out, and the lines of every
// row the source holds (the user's filter narrows what the window shows, not what is exported),
// every group expanded, made one at a time.
class ExportMaker
{
public:
    // The layout and the group tree are held by value, so a streamed view does not depend on the
    // caller's layout.
    ExportMaker(const GridContent& content, ColumnLayout layout, bool numberTexts)
        : m_content(content), m_layout(std::move(layout)), m_model(content.model()), m_tree(m_model.unfilteredTree()),
          m_numberTexts(numberTexts)
    {
    }

    ExportView layout()
    {
        const RowSource* source = m_model.source();
        ExportView out;
        out.groupLevels = m_tree.levelCount();
        out.groupRowStyle = m_content.groupRowStyle();
        out.dataRows = int(m_tree.order().size());
        // Columns in display order: left-fixed, scrolling, right-fixed.
        for (Region region : {Region::Left, Region::Scroll, Region::Right})
            for (const ColumnGeometry& g : m_layout.columns())
                if (g.region == region)
                    m_shown.push_back(&g);
        // -2 matches no band index and not the -1 of a bandless column, so the first banded column
        // always opens a band.
        int lastBand = -2;
        for (const ColumnGeometry* g : m_shown) {
            const GridColumn* column = g->column;
            ExportColumn c;
            c.caption = column->headerText();
            c.fieldName = column->fieldName();
            c.width = g->width;
            c.alignment = m_model.contentAlignment(column);
            c.numeric = m_model.isNumeric(column);
            if (source && column->fieldIndex() >= 0 && !column->isLookup()) {
                c.kind = source->fieldKind(column->fieldIndex());
                if (c.numeric)
                    c.format = source->displayPattern(column->fieldIndex());
            }
            c.contentStyle = column->contentStyle().over(m_content.contentStyle());
            c.headerStyle = column->headerStyle().over(m_content.headerStyle());
            c.footerStyle = column->footerStyle().over(m_content.footerStyle());
            if (g->band >= 0) {
                // A new export band starts whenever the column's band differs from the previous
                // column's.
                if (g->band != lastBand) {
                    const GridBand* band = m_layout.bands()[std::size_t(g->band)].band;
                    out.bands.push_back(
                        {band->caption(), int(out.columns.size()), 0, band->headerStyle().over(m_content.headerStyle())});
                }
                ++out.bands.back().columnCount;
                c.band = int(out.bands.size()) - 1;
            }
            lastBand = g->band;
            // Only left-fixed columns are counted, as they lead the column order.
            if (g->region == Region::Left)
                ++out.fixedLeftColumns;
            // Per-column flags read in makeLines: whether a cell carries a typed value (numbers,
            // moments, check boxes) and whether the column is numeric.
            m_withValue.push_back(c.numeric || c.kind == FieldKind::DateTime || column->isCheckBox());
            m_numeric.push_back(c.numeric);
            out.columns.push_back(c);
        }
        return out;
    }

    // Calls visit with each line in turn; the line passed is reused for the next.
    void makeLines(const ExportView::LineVisitor& visit) const
    {
        // One line object is refilled for every line, so its cells keep their allocation; a
        // visitor must copy what it keeps.
        ExportLine line;
        // Lines come with every group expanded, whatever the grid shows collapsed.
        for (int l : m_model.allExpandedLines(m_tree)) {
            line.cells.clear();
            line.groupText.clear();
            line.sourceRow = -1;
            switch (LineRef::kind(l)) {
            case LineRef::GroupRow:
                line.kind = ExportLine::GroupRow;
                line.level = m_tree.node(LineRef::node(l)).level;
                line.groupText = m_model.groupText(m_tree, LineRef::node(l));
                break;
            case LineRef::Row:
                line.kind = ExportLine::Row;
                line.level = m_tree.levelCount();
                line.sourceRow = m_tree.sourceRow(LineRef::position(l));
                for (std::size_t i = 0; i < m_shown.size(); ++i) {
                    const GridColumn* column = m_shown[i]->column;
                    ExportCell cell;
                    if (m_withValue[i])
                        cell.value = m_model.cellValue(line.sourceRow, column);
                    // Text is filled when asked for, when there is no value, or for non-numeric
                    // columns: a streamed export (numberTexts false) leaves a numeric cell that
                    // has a value without text.
                    if (m_numberTexts || cell.value.isNull() || !m_numeric[i])
                        cell.text = m_model.cellText(line.sourceRow, column);
                    line.cells.push_back(std::move(cell));
                }
                break;
            // Each shown column gets a footer cell, empty where it has no group summary.
            case LineRef::GroupFooter: {
                const int node = LineRef::node(l);
                line.kind = ExportLine::GroupFooter;
                line.level = m_tree.node(node).level;
                for (const ColumnGeometry* g : m_shown)
                    line.cells.push_back(sumCell(m_model.groupSummary(m_tree, node, g->column),
                                                 m_model.groupFooterText(m_tree, node, g->column),
                                                 m_model.groupFooterValue(m_tree, node, g->column)));
                break;
            }
            }
            visit(line);
        }
        // The total footer follows every other line and comes only with a visible footer that
        // holds summaries.
        if (m_content.isFooterVisible() && m_model.hasFooterSummaries()) {
            line.cells.clear();
            line.groupText.clear();
            line.kind = ExportLine::Footer;
            line.level = 0;
            line.sourceRow = -1;
            for (const ColumnGeometry* g : m_shown)
                line.cells.push_back(sumCell(m_model.footerSummary(g->column), m_model.footerText(m_tree, g->column),
                                             m_model.footerValue(m_tree, g->column)));
            visit(line);
        }
    }

private:
    // Without a summary the cell stays empty, even if text or a value was computed.
    static ExportCell sumCell(const GridSummary* s, const QString& text, std::optional<double> value)
    {
        ExportCell cell;
        if (s) {
            cell.text = text;
            if (value)
                cell.value = *value;
            cell.format = s->format;
        }
        return cell;
    }

    const GridContent& m_content;
    const ColumnLayout m_layout;
    const GridModel& m_model;
    const GroupTree m_tree;
    const bool m_numberTexts;
    std::vector<const ColumnGeometry*> m_shown;
    std::vector<bool> m_withValue;
    std::vector<bool> m_numeric;
};

} // namespace

ExportView buildExportView(const GridContent& content, const ColumnLayout& layout)
{
    // A built view writes text into every cell, numbers included.
    ExportMaker maker(content, layout, true);
    ExportView out = maker.layout();
    maker.makeLines([&](const ExportLine& line) { out.lines.push_back(line); });
    return out;
}

ExportView streamExportView(const GridContent& content, const ColumnLayout& layout)
{
    // Shared so that the callback owns the maker, which then lives as long as any copy of the
    // view.
    auto maker = std::make_shared<ExportMaker>(content, layout, false);
    ExportView out = maker->layout();
    out.streamLines = [maker](const ExportView::LineVisitor& visit) { maker->makeLines(visit); };
    return out;
}

ExportView buildExportView(const GridContent& content)
{
    // Without a layout, the content's natural layout is used.
    return buildExportView(content, content.naturalLayout());
}

ExportView streamExportView(const GridContent& content)
{
    return streamExportView(content, content.naturalLayout());
}

} // namespace custos::grid
