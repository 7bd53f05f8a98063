/*
 * Shows the rows, group rows and group footers of a GridModel taken from a GridContent in a
 * scrollable widget, keeping a focused line and column, an optional multi-row selection and an
 * in-place cell editor that writes into a RowSource. When the model's lines change, nothing is
 * rebuilt at once: the lines are marked pending, the source's current row is announced as the
 * focused row, and a queued catchUp is scheduled; most queries call catchUp before reading lines,
 * and followLines later settles focus, selection and scrolling on the new lines. Horizontal
 * geometry comes from m_layout, computed in relayout and split into Left, Scroll and Right regions
 * that regionOrigin places. hitTest turns a point into a header, line, expander, footer or filter
 * area for the mouse handlers. Every focus move, sort or regroup first needs commitEditing to
 * succeed, and leaving a row posts its pending edit.
 */
#include "ui/grid/GridView.h"

#include "ui/ErrorDisplay.h"

#include "ui/grid/CellEditor.h"
#include "ui/grid/ExportView.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridCopy.h"
#include "ui/grid/GridFindBar.h"
#include "ui/grid/GridLayoutMemory.h"
#include "ui/grid/GridPainter.h"
#include "ui/grid/GroupByBox.h"
#include "ui/grid/RowSource.h"


#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <utility>

namespace custos::grid {

namespace {

// Each group level indents lines by this many pixels: indentWidth is levelCount times 16, and a
// group row's expander is the 16 px box at its level, e.g. at level 2 it spans indicatorWidth()+32
// to indicatorWidth()+48.
constexpr int levelIndent = 16;
// The rightmost 13 px of a column header open the filter menu, but only when the header is wider
// than 39 px (three times this width).
constexpr int filterButtonWidth = 13;

// Two nulls are equal and a null never equals a non-null; if both values convert to double they
// are compared as numbers, so a string "1.50" equals the double 1.5; otherwise QVariant equality
// decides.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB)
        return x == y;
    return a == b;
}

} // namespace

// Delegates with null content, so the view creates and parents its own GridContent.
GridView::GridView(QWidget* parent) : GridView(nullptr, parent)
{
}

// Only a GridContent created here is parented to the view; content passed in is used as given.
GridView::GridView(GridContent* content, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_content(content ? content : new GridContent(this)),
      m_model(&m_content->model()),
      m_groupBox(new GroupByBox(this))
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    m_groupBox->hide();
    // Layout changes and column changes relayout, line changes go through the pending-lines path,
    // and value changes only repaint because no geometry moves.
    connect(m_content, &GridContent::layoutChanged, this, &GridView::relayout);
    connect(m_content, &GridContent::sourceAboutToChange, this, &GridView::onSourceAboutToChange);
    connect(m_content, &GridContent::sourceChanged, this, &GridView::onSourceChanged);
    connect(m_model, &GridModel::columnsChanged, this, &GridView::relayout);
    connect(m_model, &GridModel::linesChanged, this, &GridView::onLinesChanged);
    // qOverload picks the parameterless update() slot among its overloads.
    connect(m_model, &GridModel::valuesChanged, viewport(), qOverload<>(&QWidget::update));
    // Connects to a source the content already has, since no sourceChanged signal will come for
    // it.
    onSourceChanged();
    // Ctrl+F finds a product, Ctrl+C copies rows for a spreadsheet; the user's layout is kept.
    new GridFindBar(this);
    new GridCopy(this);
    new GridLayoutMemory(this);
    // Content given with its rows: the focus starts on the source's current row.
    onLinesChanged();
}

GridView::~GridView() = default;

// Drops every connection from the outgoing source to this view, closes the editor without
// committing, and clears focus and selection, because row numbers of the old source mean nothing
// for the new one.
void GridView::onSourceAboutToChange()
{
    if (m_model->source())
        disconnect(m_model->source(), nullptr, this, nullptr);
    closeEditor();
    m_focusLine = -1;
    m_focusedRow = -1;
    m_selected.clear();
}

void GridView::onSourceChanged()
{
    // UniqueConnection keeps repeated calls (constructor and sourceChanged) from connecting the
    // same slot twice.
    if (m_model->source())
        connect(m_model->source(), &RowSource::currentRowChanged, this, &GridView::onSourceCurrentRowChanged,
                Qt::UniqueConnection);
}

// Options -----------------------------------------------------------------------------------

void GridView::setFillWidth(bool fill)
{
    // Fill mode changes column widths, so the layout is recomputed.
    m_fillWidth = fill;
    relayout();
}

void GridView::setRowIndicator(bool shown)
{
    // The indicator's width moves dataLeft, so every region shifts.
    m_rowIndicator = shown;
    relayout();
}

void GridView::setGroupByBox(bool shown)
{
    m_groupByBoxShown = shown;
    // The box's height becomes the viewport's top margin in relayout.
    m_groupBox->setVisible(shown);
    relayout();
}

void GridView::setEditable(bool editable)
{
    m_editable = editable;
    // Turning editing off discards an open editor without writing its value.
    if (!editable)
        cancelEditing();
}

void GridView::setPostImmediately(bool immediately)
{
    m_postImmediately = immediately;
}

void GridView::setEnterActsAsDown(bool enabled)
{
    m_enterActsAsDown = enabled;
}

void GridView::setTabMovesBetweenCells(bool enabled)
{
    m_tabMovesBetweenCells = enabled;
}

void GridView::setMultiSelect(bool enabled)
{
    m_multiSelect = enabled;
    // Switching the mode drops the selection; turning it on selects just the focused row, unless
    // lines are pending, in which case followLines selects it later.
    m_selected.clear();
    // Pending lines select the focused row when followed.
    if (enabled && !m_linesPending && focusedSourceRow() >= 0)
        m_selected.insert(focusedSourceRow());
    viewport()->update();
}

void GridView::setHeaderSorting(bool enabled)
{
    m_headerSorting = enabled;
}

void GridView::setUserFilter(bool enabled)
{
    m_userFilter = enabled;
}

void GridView::setInactiveSelectionStyle(const GridStyle& style)
{
    // Styles take part in the row height through their fonts, so a relayout follows.
    m_inactiveSelectionStyle = style;
    relayout();
}

void GridView::setPendingValueStyle(const GridStyle& style)
{
    m_pendingValueStyle = style;
    relayout();
}

// Geometry ----------------------------------------------------------------------------------

int GridView::headerHeight() const
{
    // A band row (rowHeight+2) exists only when bands do, above the column header row
    // (rowHeight+4); with rowHeight 20 that is 46 px with bands and 24 px without.
    return (bands().isEmpty() ? 0 : m_rowHeight + 2) + m_rowHeight + 4;
}

int GridView::footerHeight() const
{
    // The footer row is 6 px taller than a line.
    return isFooterVisible() ? m_rowHeight + 6 : 0;
}

int GridView::indentWidth() const
{
    return m_model->levelCount() * levelIndent;
}

int GridView::dataLeft() const
{
    return indicatorWidth() + indentWidth();
}

QRect GridView::filterStripRect() const
{
    // The strip sits along the viewport's bottom only while the model has a user filter; otherwise
    // the empty rect makes every height subtraction zero.
    if (!m_model->hasUserFilter())
        return {};
    const int h = m_rowHeight + 6;
    return {0, viewport()->height() - h, viewport()->width(), h};
}

QRect GridView::filterClearRect() const
{
    const QRect strip = filterStripRect();
    if (strip.isEmpty())
        return {};
    // A 14 x 14 button, 4 px from the strip's left edge and centred vertically.
    return {strip.left() + 4, strip.top() + (strip.height() - 14) / 2, 14, 14};
}

int GridView::firstVisibleLine() const
{
    // Catches up first so the scroll value matches the current lines.
    catchUp();
    return verticalScrollBar()->value();
}

int GridView::visibleLineCount() const
{
    const int area = viewport()->height() - headerHeight() - footerHeight() - filterStripRect().height();
    // Rounds up so a partly shown last line counts: 50 px of area with rowHeight 20 gives 3 lines.
    return area <= 0 ? 0 : (area + m_rowHeight - 1) / m_rowHeight;
}

int GridView::lineAt(int y) const
{
    const int bottom = viewport()->height() - footerHeight() - filterStripRect().height();
    // Returns -1 over the headers, the footer, the filter strip or below the last line.
    if (y < headerHeight() || y >= bottom)
        return -1;
    const int line = firstVisibleLine() + (y - headerHeight()) / m_rowHeight;
    return line < m_model->lineCount() ? line : -1;
}

int GridView::regionOrigin(Region region) const
{
    const int left = dataLeft();
    // The Left region never scrolls; the Scroll region starts after it and moves left by the
    // horizontal scroll value.
    const int leftWidth = m_layout.regionWidth(Region::Left);
    switch (region) {
    case Region::Left: return left;
    case Region::Scroll: return left + leftWidth - horizontalScrollBar()->value();
    case Region::Right: {
        // The Right region sits against the viewport's right edge, but follows the scroll content
        // when that ends earlier, and never starts inside the Left region. With dataLeft 30, Left
        // width 100, Scroll width 200, Right width 80: a viewport 800 wide gives min(720, 330) =
        // 330; one 400 wide gives min(320, 330) = 320.
        const int atEdge = viewport()->width() - m_layout.regionWidth(Region::Right);
        const int afterContent = left + leftWidth + m_layout.regionWidth(Region::Scroll);
        return qMax(left + leftWidth, qMin(atEdge, afterContent));
    }
    }
    return left;
}

QRect GridView::regionRect(Region region) const
{
    const int h = viewport()->height();
    const int scrollStart = dataLeft() + m_layout.regionWidth(Region::Left);
    switch (region) {
    case Region::Left: return {dataLeft(), 0, m_layout.regionWidth(Region::Left), h};
    // The Scroll region only reaches the Right region's origin, so Right columns are drawn over
    // that space instead of sharing it.
    case Region::Scroll: return {scrollStart, 0, qMax(0, regionOrigin(Region::Right) - scrollStart), h};
    case Region::Right: return {regionOrigin(Region::Right), 0, m_layout.regionWidth(Region::Right), h};
    }
    return {};
}

QRect GridView::columnHeaderRect(const GridColumn* column) const
{
    // A column not in the layout gives a null rect, which callers treat as not shown.
    const int i = m_layout.indexOf(column);
    if (i < 0)
        return {};
    const ColumnGeometry& g = m_layout.columns()[std::size_t(i)];
    // Geometry x is relative to its region, so the region's origin is added.
    return {regionOrigin(g.region) + g.x, bands().isEmpty() ? 0 : m_rowHeight + 2, g.width, m_rowHeight + 4};
}

QRect GridView::bandHeaderRect(const GridBand* band) const
{
    for (const BandGeometry& b : m_layout.bands())
        if (b.band == band)
            return {regionOrigin(b.region) + b.x, 0, b.width, m_rowHeight + 2};
    return {};
}

QRect GridView::cellRect(int line, const GridColumn* column) const
{
    const QRect header = columnHeaderRect(column);
    // Lines scrolled out of view give a null rect, which hides the editor in placeEditor.
    if (header.isNull() || line < firstVisibleLine() || line >= firstVisibleLine() + visibleLineCount())
        return {};
    return {header.x(), headerHeight() + (line - firstVisibleLine()) * m_rowHeight, header.width(), m_rowHeight};
}

GridColumn* GridView::columnAtX(int x) const
{
    // A point in the indicator or indent area lies in no region and gives null.
    for (Region region : {Region::Left, Region::Right, Region::Scroll}) {
        const QRect r = regionRect(region);
        if (x < r.left() || x > r.right())
            continue;
        const int origin = regionOrigin(region);
        for (const ColumnGeometry& g : m_layout.columns())
            if (g.region == region && x >= origin + g.x && x < origin + g.x + g.width)
                return g.column;
        // A point inside a region's rect but past its columns matches nothing; no other region is
        // tried.
        return nullptr;
    }
    return nullptr;
}

GridView::Hit GridView::hitTest(const QPoint& pos) const
{
    Hit hit;
    // Tested first because the filter strip lies over the bottom of the lines area.
    if (filterClearRect().contains(pos)) {
        hit.area = Hit::FilterClear;
        return hit;
    }
    if (pos.y() < headerHeight()) {
        const int bandHeight = bands().isEmpty() ? 0 : m_rowHeight + 2;
        if (pos.y() < bandHeight) {
            hit.area = Hit::BandHeader;
            return hit;
        }
        hit.column = columnAtX(pos.x());
        if (!hit.column)
            return hit;
        const QRect r = columnHeaderRect(hit.column);
        // The last 3 px of a header (right()-2 to right()) are the resize border, which wins over
        // the filter button.
        if (pos.x() >= r.right() - 2)
            hit.area = Hit::HeaderBorder;
        else if (m_userFilter && r.width() > 3 * filterButtonWidth && pos.x() >= r.right() - filterButtonWidth)
            hit.area = Hit::FilterButton;
        else
            hit.area = Hit::ColumnHeader;
        return hit;
    }
    hit.line = lineAt(pos.y());
    if (hit.line < 0) {
        // The footer lies directly above the filter strip, so both heights are taken off the
        // bottom.
        if (isFooterVisible() && pos.y() >= viewport()->height() - footerHeight() - filterStripRect().height())
            hit.area = Hit::Footer;
        return hit;
    }
    // On a group row only the box at its level is the expander; elsewhere it is a Line hit with no
    // column.
    if (m_model->lineKind(hit.line) == LineRef::GroupRow) {
        const int x = indicatorWidth() + m_model->lineLevel(hit.line) * levelIndent;
        hit.area = pos.x() >= x && pos.x() < x + levelIndent ? Hit::Expander : Hit::Line;
        return hit;
    }
    hit.area = Hit::Line;
    hit.column = columnAtX(pos.x());
    return hit;
}

// Heights are cached per family, pixel size and bold flag; relayout empties the cache when the
// widget font, from which style fonts are derived, changes.
int GridView::fontHeight(const GridStyle& style)
{
    for (const FontHeight& h : m_fontHeights)
        if (h.family == style.fontFamily && h.pixelSize == style.fontPixelSize && h.bold == style.bold)
            return h.height;
    const int height = QFontMetrics(style.font(m_heightsFont)).height();
    m_fontHeights.push_back({style.fontFamily, style.fontPixelSize, style.bold, height});
    return height;
}

void GridView::relayout()
{
    if (m_heightsFont != font()) {
        m_heightsFont = font();
        m_fontHeights.clear();
    }
    // The row height fits the tallest font among the default style, the row styles and each
    // column's content style, plus 4 px: a tallest font of 15 px gives 19.
    int height = fontHeight(GridStyle());
    const GridStyle* const rowStyles[] = {&contentStyle(), &groupRowStyle(), &footerStyle(), &m_inactiveSelectionStyle};
    for (const GridStyle* s : rowStyles)
        height = qMax(height, fontHeight(*s));
    for (const GridColumn* c : m_model->columns())
        height = qMax(height, fontHeight(c->contentStyle()));
    m_rowHeight = height + 4;

    const int boxHeight = m_groupByBoxShown ? m_groupBox->sizeHint().height() : 0;
    // The top margin reserves room for the group-by box; it is set only when it differs.
    if (viewportMargins() != QMargins(0, boxHeight, 0, 0))
        setViewportMargins(0, boxHeight, 0, 0);
    if (m_groupByBoxShown)
        m_groupBox->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), boxHeight);

    // Columns get the viewport's width less the indicator and indent.
    m_layout.compute(m_model->columns(), bands(), viewport()->width() - dataLeft(), m_fillWidth);
    // While lines are pending the line count is stale, so the scroll bars wait for followLines.
    if (!m_linesPending)
        updateScrollBars();
    placeEditor();
    viewport()->update();
    m_groupBox->update();
}

void GridView::updateScrollBars()
{
    // A page is one line less than fits, leaving out the partly shown line; with 100 lines and 11
    // visible the page is 10 and the maximum value 90, so the last page ends on the last line.
    const int page = qMax(1, visibleLineCount() - 1);
    verticalScrollBar()->setRange(0, qMax(0, m_model->lineCount() - page));
    verticalScrollBar()->setPageStep(page);
    // The horizontal range is how far the Scroll region's columns overflow the space between the
    // Left and Right regions.
    const int visibleWidth = viewport()->width() - dataLeft() - m_layout.regionWidth(Region::Left)
        - m_layout.regionWidth(Region::Right);
    horizontalScrollBar()->setRange(0, qMax(0, m_layout.regionWidth(Region::Scroll) - visibleWidth));
    horizontalScrollBar()->setPageStep(qMax(1, visibleWidth));
    horizontalScrollBar()->setSingleStep(20);
}

void GridView::onLinesChanged()
{
    // The editor's line may be gone, so it closes without committing. The source's current row is
    // announced at once; while the widget is hidden, showEvent queues the catch-up instead.
    closeEditor();
    m_linesPending = true;
    if (source())
        announcePendingRow(source()->currentRow());
    if (isVisible())
        queueCatchUp();
}

void GridView::queueCatchUp()
{
    // Many line changes in one event-loop turn queue a single catch-up.
    if (m_catchUpQueued)
        return;
    m_catchUpQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_catchUpQueued = false;
            catchUp();
        },
        Qt::QueuedConnection);
}

// While the lines are pending, the row the view will focus is the source's current row: it is
// announced now, so that what follows the focused row (a price lock) follows the data at once.
void GridView::announcePendingRow(int row)
{
    // Negative rows and the row already focused are skipped, so each row is announced once;
    // m_focusedRow is set between the two signals so followLines sees it as the previous row and
    // does not repeat them.
    if (row < 0 || row == m_focusedRow)
        return;
    Q_EMIT rowAboutToReceiveFocus(row);
    m_focusedRow = row;
    Q_EMIT focusedRowChanged(row);
}

// Prefers the line of the source's current row, then the old focus line clamped to the new count
// (focus 40 with 25 lines gives 24), else -1.
void GridView::followLines()
{
    m_linesPending = false;
    relayout();
    const int previousRow = m_focusedRow;
    int line = -1;
    if (source() && source()->currentRow() >= 0)
        line = m_model->lineOfSourceRow(source()->currentRow());
    if (line < 0 && m_focusLine >= 0)
        line = qMin(m_focusLine, m_model->lineCount() - 1);
    m_focusLine = line;
    // The focus signals fire only when the row differs from the one already announced.
    const int row = focusedSourceRow();
    if (row >= 0 && row != previousRow)
        Q_EMIT rowAboutToReceiveFocus(row);
    // The focus column falls back to the first focusable one when it is gone, cannot take focus or
    // is no longer laid out.
    if (!m_focusColumn || !m_focusColumn->canFocus() || m_layout.indexOf(m_focusColumn) < 0) {
        const QList<GridColumn*> focusable = focusableColumns();
        m_focusColumn = focusable.isEmpty() ? nullptr : focusable.first();
    }
    if (m_multiSelect && m_selected.isEmpty() && row >= 0)
        m_selected.insert(row);
    // std::exchange reads and clears the flag that onSourceCurrentRowChanged sets while lines are
    // pending.
    if (std::exchange(m_scrollToFocus, false))
        ensureLineVisible(m_focusLine);
    viewport()->update();
    // The row is recorded only after the view is updated, just before focusedRowChanged.
    m_focusedRow = row;
    if (row >= 0 && row != previousRow)
        Q_EMIT focusedRowChanged(row);
}

void GridView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Lines that changed while hidden are caught up once the widget shows.
    if (m_linesPending)
        queueCatchUp();
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The deltas are not needed: geometry is read from the scroll bars, so the editor is only placed
// again and the viewport repainted.
void GridView::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    GridPainter(*this, p).paint();
}

void GridView::ensureLineVisible(int line)
{
    if (line < 0)
        return;
    const int page = qMax(1, visibleLineCount() - 1);
    if (line < firstVisibleLine())
        verticalScrollBar()->setValue(line);
    else if (line >= firstVisibleLine() + page)
        verticalScrollBar()->setValue(line - page + 1);
}

void GridView::ensureColumnVisible(const GridColumn* column)
{
    const int i = m_layout.indexOf(column);
    if (i < 0)
        return;
    const ColumnGeometry& g = m_layout.columns()[std::size_t(i)];
    // Columns in the Left and Right regions never scroll.
    if (g.region != Region::Scroll)
        return;
    const int visibleWidth = regionRect(Region::Scroll).width();
    QScrollBar* bar = horizontalScrollBar();
    if (g.x < bar->value())
        bar->setValue(g.x);
    else if (g.x + g.width > bar->value() + visibleWidth)
        bar->setValue(qMin(g.x, g.x + g.width - visibleWidth));
}

// Focus and selection -------------------------------------------------------------------------

bool GridView::hasFocusState() const
{
    // The editor's focus counts as the grid's, so the focused look stays while editing.
    return hasFocus() || (m_editor && m_editor->hasFocus());
}

int GridView::focusedSourceRow() const
{
    catchUp();
    // Group rows and group footers give -1 from lineSourceRow.
    return m_focusLine >= 0 && m_focusLine < m_model->lineCount() ? m_model->lineSourceRow(m_focusLine) : -1;
}

QList<GridColumn*> GridView::focusableColumns() const
{
    QList<GridColumn*> out;
    // Left, then Scroll, then Right, each in layout order: the order Tab and the arrow keys
    // follow.
    for (Region region : {Region::Left, Region::Scroll, Region::Right})
        for (const ColumnGeometry& g : m_layout.columns())
            if (g.region == region && g.column->canFocus())
                out << g.column;
    return out;
}

void GridView::setFocusedColumn(GridColumn* column)
{
    // The focus column changes only after a successful commit; a failed one keeps the editor on
    // its column.
    if (column == m_focusColumn || !column || !column->canFocus())
        return;
    if (!commitEditing())
        return;
    m_focusColumn = column;
    ensureColumnVisible(column);
    viewport()->update();
}

void GridView::showError(const std::exception& error)
{
    // The text goes out by signal before the error is shown.
    Q_EMIT errorShown(custos::ui::errorText(error));
    custos::ui::showError(error, this);
}

// Returns true when there is no source or no row being edited, and false, with the error shown,
// when posting throws.
bool GridView::postPendingRow()
{
    RowSource* s = source();
    if (!s || !s->isEditing())
        return true;
    try {
        s->post();
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
    return true;
}

// Steps run in order: commit the editor, post the old row's edit if the row changes, announce the
// row, move the source's current row, then take the line; any failure returns false and leaves the
// focus where it was.
bool GridView::focusLine(int line)
{
    catchUp();
    // Group footers only show sums; they never take the focus.
    if (line < 0 || line >= m_model->lineCount() || m_model->lineKind(line) == LineRef::GroupFooter)
        return false;
    // A line already focused returns true without committing the editor.
    if (line == m_focusLine)
        return true;
    if (!commitEditing())
        return false;
    // A group row gives -1, which differs from the current row, so its pending edit is posted too.
    const int row = m_model->lineSourceRow(line);
    RowSource* s = source();
    // Leaving a row (for another row or a group row) posts its pending edit.
    if (s && row != s->currentRow() && !postPendingRow())
        return false;
    if (s && row >= 0) {
        Q_EMIT rowAboutToReceiveFocus(row);
        if (row != s->currentRow()) {
            // The flag makes onSourceCurrentRowChanged ignore the echo of this setCurrentRow.
            m_followingSource = true;
            try {
                s->setCurrentRow(row);
            } catch (const std::exception& e) {
                m_followingSource = false;
                showError(e);
                return false;
            }
            m_followingSource = false;
        }
    }
    m_focusLine = line;
    m_focusedRow = row;
    // The first focus takes the first focusable column.
    if (!m_focusColumn) {
        const QList<GridColumn*> focusable = focusableColumns();
        m_focusColumn = focusable.isEmpty() ? nullptr : focusable.first();
    }
    ensureLineVisible(line);
    viewport()->update();
    if (row >= 0)
        Q_EMIT focusedRowChanged(row);
    return true;
}

bool GridView::focusSourceRow(int sourceRow)
{
    catchUp();
    return focusLine(m_model->lineOfSourceRow(sourceRow));
}

// Leading group rows and footers are skipped; under multi-select the row becomes the only
// selection and the selection anchor.
bool GridView::focusFirstRow()
{
    catchUp();
    for (int i = 0; i < m_model->lineCount(); ++i)
        if (m_model->lineKind(i) == LineRef::Row) {
            const bool ok = focusLine(i);
            if (ok && m_multiSelect) {
                m_selected = {focusedSourceRow()};
                m_anchorLine = i;
            }
            return ok;
        }
    return false;
}

// The source moved its current row itself. While lines are pending the row is announced, selected
// and marked for scrolling in followLines; otherwise the view moves to the row's line, closing the
// editor without committing.
void GridView::onSourceCurrentRowChanged(int row)
{
    if (m_followingSource)
        return;
    if (m_linesPending) {
        if (row >= 0 && row != m_focusedRow && m_multiSelect)
            m_selected = {row};
        announcePendingRow(row);
        m_scrollToFocus = true;
        return;
    }
    const int line = m_model->lineOfSourceRow(row);
    // A row with no line, or one already focused, leaves the view as it is.
    if (line < 0 || line == m_focusLine)
        return;
    closeEditor();
    Q_EMIT rowAboutToReceiveFocus(row);
    m_focusLine = line;
    m_focusedRow = row;
    if (m_multiSelect)
        m_selected = {row};
    ensureLineVisible(line);
    viewport()->update();
    Q_EMIT focusedRowChanged(row);
}

// Without multi-select the focused row alone is the selection; with it, rows are listed in shown
// order, and selected rows not shown are left out.
QList<int> GridView::selectedSourceRows() const
{
    catchUp();
    QList<int> rows;
    if (!m_multiSelect) {
        if (focusedSourceRow() >= 0)
            rows << focusedSourceRow();
        return rows;
    }
    m_model->forEachShownRow([&](int r) {
        if (m_selected.contains(r))
            rows << r;
    });
    return rows;
}

bool GridView::isSourceRowSelected(int sourceRow) const
{
    catchUp();
    if (sourceRow < 0)
        return false;
    return m_multiSelect ? m_selected.contains(sourceRow) : sourceRow == focusedSourceRow();
}

void GridView::selectForFocus(Qt::KeyboardModifiers modifiers)
{
    if (!m_multiSelect)
        return;
    const int row = focusedSourceRow();
    if (modifiers & Qt::ShiftModifier && m_anchorLine >= 0) {
        if (!(modifiers & Qt::ControlModifier))
            m_selected.clear();
        const int from = qMin(m_anchorLine, m_focusLine), to = qMax(m_anchorLine, m_focusLine);
        for (int i = from; i <= to; ++i)
            if (m_model->lineSourceRow(i) >= 0)
                m_selected.insert(m_model->lineSourceRow(i));
    } else if (modifiers & Qt::ControlModifier) {
        if (row >= 0 && !m_selected.remove(row))
            m_selected.insert(row);
        m_anchorLine = m_focusLine;
    } else {
        m_selected.clear();
        if (row >= 0)
            m_selected.insert(row);
        m_anchorLine = m_focusLine;
    }
    viewport()->update();
}

// The target is clamped into the lines, then steps over group footers in the move's direction:
// focus 5 moving +1 with a footer at 6 and a row at 7 lands on 7.
void GridView::moveFocusBy(int lines, Qt::KeyboardModifiers modifiers)
{
    if (m_model->lineCount() == 0)
        return;
    const int step = lines < 0 ? -1 : 1;
    int target = std::clamp(m_focusLine + lines, 0, m_model->lineCount() - 1);
    while (target >= 0 && target < m_model->lineCount() && m_model->lineKind(target) == LineRef::GroupFooter)
        target += step;
    // No line to move to: the row stays, and a pending edit of it is posted as a move would.
    if (target < 0 || target >= m_model->lineCount() || target == m_focusLine) {
        // The post's result is not used here; a failure has already been shown.
        postPendingRow();
        viewport()->update();
        return;
    }
    if (focusLine(target))
        selectForFocus(modifiers);
}

void GridView::moveColumnFocus(int step)
{
    const QList<GridColumn*> columns = focusableColumns();
    if (columns.isEmpty())
        return;
    // With no focus column indexOf gives -1, so a step of either sign clamps to the first column.
    const int i = int(columns.indexOf(m_focusColumn));
    // The clamp lets Home and End pass the whole column count to reach the first or last column.
    setFocusedColumn(columns[std::clamp(i + step, 0, int(columns.size()) - 1)]);
}

// Past the last column it moves to the first column of the next line, and back past the first to
// the last column of the line before; at the grid's edge the focus stays but true is still
// returned, so Tab is taken.
bool GridView::moveToNextCell(bool forward)
{
    const QList<GridColumn*> columns = focusableColumns();
    if (columns.isEmpty() || !commitEditing())
        return false;
    const int i = int(columns.indexOf(m_focusColumn)) + (forward ? 1 : -1);
    if (i >= 0 && i < columns.size()) {
        setFocusedColumn(columns[i]);
        return true;
    }
    const int before = m_focusLine;
    moveFocusBy(forward ? 1 : -1, Qt::NoModifier);
    // The column wraps only when the line really moved.
    if (m_focusLine != before)
        setFocusedColumn(forward ? columns.first() : columns.last());
    return true;
}

// Editing -------------------------------------------------------------------------------------

bool GridView::canEdit(int line, const GridColumn* column) const
{
    // Check boxes (toggled instead), lookups, columns without a field and columns not laid out
    // never get an editor.
    catchUp();
    const RowSource* s = source();
    return m_editable && s && column && line >= 0 && line < m_model->lineCount()
        && m_model->lineKind(line) == LineRef::Row && !s->isReadOnly() && !column->isReadOnly()
        && column->canFocus() && !column->isCheckBox() && !column->isLookup() && column->fieldIndex() >= 0
        && m_layout.indexOf(column) >= 0;
}

// An open editor returns true, so a repeated F2 does nothing. The starting value is read before
// typed text is applied, so the typed key always counts as a change.
bool GridView::startEditing(const QString& typed)
{
    if (m_editor)
        return true;
    catchUp();
    if (!canEdit(m_focusLine, m_focusColumn))
        return false;
    ensureColumnVisible(m_focusColumn);
    ensureLineVisible(m_focusLine);
    m_editColumn = m_focusColumn;
    // The editor is a child of the viewport and placed over the cell; the event filter gives its
    // keys and focus loss to this view.
    m_editor = CellEditor::create(*source(), focusedSourceRow(), m_focusColumn->fieldIndex(), viewport());
    m_editor->setObjectName(QStringLiteral("cellEditor"));
    m_editor->installEventFilter(this);
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
    m_editorStart = CellEditor::value(m_editor);
    if (!typed.isEmpty())
        CellEditor::type(m_editor, typed);
    viewport()->update();
    return true;
}

void GridView::placeEditor()
{
    if (!m_editor || !m_editColumn)
        return;
    const QRect r = cellRect(m_focusLine, m_editColumn);
    // When the line scrolls out the editor is hidden, not closed, and shown again when the line
    // returns.
    m_editor->setVisible(!r.isNull());
    if (!r.isNull())
        m_editor->setGeometry(r.adjusted(0, 0, -1, -1));
}

// A call made while a commit runs returns false. The value is written only when it differs from
// both the editor's start and the row's stored value; m_valueCheck may veto it, keeping the editor
// open and focused; with m_postImmediately the row is posted at once. An exception keeps the
// editor open and returns false.
bool GridView::commitEditing()
{
    if (!m_editor)
        return true;
    if (m_committing)
        return false;
    m_committing = true;
    RowSource* s = source();
    const int field = m_editColumn ? m_editColumn->fieldIndex() : -1;
    const int row = focusedSourceRow();
    bool ok = true;
    if (s && field >= 0 && row >= 0) {
        const QVariant value = CellEditor::value(m_editor);
        // What the editor shows of the row's value is no change of it.
        const bool changed = !sameValue(value, m_editorStart) && !sameValue(value, s->value(row, field));
        try {
            if (changed && m_valueCheck && !m_valueCheck(*m_editColumn, value)) {
                m_committing = false;
                m_editor->setFocus();
                return false;
            }
            if (changed)
                s->setFieldValue(field, value);
            if (m_postImmediately && s->isEditing())
                s->post();
        } catch (const std::exception& e) {
            ok = false;
            showError(e);
            if (m_editor)
                m_editor->setFocus();
        }
    }
    m_committing = false;
    if (ok)
        closeEditor();
    return ok;
}

void GridView::cancelEditing()
{
    closeEditor();
}

// The pointers are cleared before hiding so anything reached during hide sees no editor;
// deleteLater is used because this can run inside the editor's own key handling. Focus returns to
// the grid only if the editor had it.
void GridView::closeEditor()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    m_editor = nullptr;
    m_editColumn = nullptr;
    editor->removeEventFilter(this);
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    editor->deleteLater();
    if (hadFocus)
        setFocus();
    viewport()->update();
}

// The line is focused first (committing and posting as any move does), then the opposite value is
// written and posted at once.
bool GridView::toggleCheckBox(int line, GridColumn* column)
{
    catchUp();
    RowSource* s = source();
    if (!s || !column || !column->isCheckBox() || !m_editable || s->isReadOnly() || column->isReadOnly()
        || m_model->lineKind(line) != LineRef::Row)
        return false;
    if (!focusLine(line))
        return false;
    const int row = focusedSourceRow();
    // checkedValue and uncheckedValue are chosen by how the column reads the stored value.
    const bool checked = column->isChecked(s->value(row, column->fieldIndex()));
    try {
        s->setFieldValue(column->fieldIndex(), checked ? column->uncheckedValue() : column->checkedValue());
        s->post();
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
    viewport()->update();
    Q_EMIT checkBoxToggled(row, column);
    return true;
}

// Keys reaching the editor: Escape discards, Enter commits, Tab moves between cells when enabled,
// and Up or Down commit then move a line; other keys stay with the editor.
bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            cancelEditing();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter always commits; it moves down only when Enter acts as Down.
            if (commitEditing() && m_enterActsAsDown)
                moveFocusBy(1, Qt::NoModifier);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (m_tabMovesBetweenCells) {
                moveToNextCell(key->key() == Qt::Key_Tab);
                return true;
            }
            // With cell moves off, Tab goes on to the editor and the normal focus chain.
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (commitEditing())
                moveFocusBy(key->key() == Qt::Key_Down ? 1 : -1, Qt::NoModifier);
            return true;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // Focus gone elsewhere than the grid: the value goes into the row.
        QTimer::singleShot(0, this, [this] {
            if (m_editor && !m_editor->hasFocus() && !hasFocus() && QApplication::activeModalWidget() == nullptr)
                commitEditing();
        });
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Keyboard and mouse --------------------------------------------------------------------------

bool GridView::viewportEvent(QEvent* event)
{
    // Painted, clicked or hovered: the view shows its current lines.
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ToolTip:
        catchUp();
        break;
    default:
        break;
    }
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const Hit hit = hitTest(help->pos());
    // A tooltip shows only on row cells whose text is wider than the cell less 6 px.
    if (hit.area == Hit::Line && hit.column && m_model->lineKind(hit.line) == LineRef::Row) {
        const QString text = m_model->cellText(m_model->lineSourceRow(hit.line), hit.column);
        const QRect cell = cellRect(hit.line, hit.column);
        // Measured in bold, the widest look a row takes (the focused row's), inside the margins.
        QFont font = hit.column->contentStyle().font(viewport()->font());
        font.setBold(true);
        if (QFontMetrics(font).horizontalAdvance(text) > cell.width() - 6) {
            QToolTip::showText(help->globalPos(), text, viewport(), cell);
            return true;
        }
    }
    // Any other point hides a shown tooltip.
    QToolTip::hideText();
    event->ignore();
    return true;
}

bool GridView::focusNextPrevChild(bool next)
{
    // Tab and Backtab stay inside the grid while it has lines.
    if (m_tabMovesBetweenCells && m_model->lineCount() > 0) {
        moveToNextCell(next);
        return true;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    catchUp();
    // On a group row, Left, Right, Enter, Space, Plus and Minus expand or collapse its node.
    const bool onGroupRow = m_focusLine >= 0 && m_model->lineKind(m_focusLine) == LineRef::GroupRow;
    const int node = onGroupRow ? m_model->lineNode(m_focusLine) : -1;
    const auto mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Up: moveFocusBy(-1, mods); return;
    case Qt::Key_Down: moveFocusBy(1, mods); return;
    // Page keys move one line less than fits, as the scroll bar's page does.
    case Qt::Key_PageUp: moveFocusBy(-qMax(1, visibleLineCount() - 1), mods); return;
    case Qt::Key_PageDown: moveFocusBy(qMax(1, visibleLineCount() - 1), mods); return;
    case Qt::Key_Home:
        if (mods & Qt::ControlModifier)
            moveFocusBy(-m_model->lineCount(), mods & ~Qt::ControlModifier);
        else
            moveColumnFocus(-int(m_layout.columns().size()));
        return;
    case Qt::Key_End:
        if (mods & Qt::ControlModifier)
            moveFocusBy(m_model->lineCount(), mods & ~Qt::ControlModifier);
        else
            moveColumnFocus(int(m_layout.columns().size()));
        return;
    case Qt::Key_Left:
        if (onGroupRow)
            m_model->setExpanded(node, false);
        else
            moveColumnFocus(-1);
        return;
    case Qt::Key_Right:
        if (onGroupRow)
            m_model->setExpanded(node, true);
        else
            moveColumnFocus(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_enterActsAsDown)
            moveFocusBy(1, Qt::NoModifier);
        else if (onGroupRow)
            m_model->setExpanded(node, !m_model->isExpanded(node));
        else
            startEditing();
        return;
    case Qt::Key_F2:
        startEditing();
        return;
    case Qt::Key_Escape:
        // The row's edit is undone first, then its values posted but not saved; with neither,
        // the key is the window's (a dialog closes).
        if (source() && source()->isEditing())
            source()->cancel();
        else if (!source() || focusedSourceRow() < 0 || !source()->revertRow()) {
            // Ignored keys go up to the parent widget.
            event->ignore();
            return;
        }
        viewport()->update();
        return;
    case Qt::Key_Space:
        // Space on a check-box column toggles it; Ctrl+Space under multi-select toggles the row's
        // selection; otherwise it starts editing with a space typed.
        if (onGroupRow)
            m_model->setExpanded(node, !m_model->isExpanded(node));
        else if (m_focusColumn && m_focusColumn->isCheckBox())
            toggleCheckBox(m_focusLine, m_focusColumn);
        else if (m_multiSelect && (mods & Qt::ControlModifier))
            selectForFocus(Qt::ControlModifier);
        else
            startEditing(event->text());
        return;
    case Qt::Key_A:
        if (m_multiSelect && (mods & Qt::ControlModifier)) {
            // Ctrl+A selects every shown row.
            m_model->forEachShownRow([this](int r) { m_selected.insert(r); });
            viewport()->update();
            return;
        }
        break;
    default:
        break;
    }
    if (onGroupRow && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        m_model->setExpanded(node, event->key() == Qt::Key_Plus);
        return;
    }
    // A printable key without Ctrl or Alt starts editing with that text.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        startEditing(event->text());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// A band of width 300 holding columns of 100 and 200 sets them to 100 and 200 and the band to 0; a
// press starts a resize only through this.
void GridView::startResize(GridColumn* column)
{
    // A band of fixed width hands its current widths to its columns, so one can be resized alone.
    if (GridBand* band = column->band(); band && band->width() > 0) {
        for (const ColumnGeometry& g : m_layout.columns())
            if (g.column->band() == band)
                g.column->setWidth(g.width);
        band->setWidth(0);
    }
    m_resizing = true;
    // The starting width is kept so mouseMoveEvent adds the drag distance to it.
    m_resizeStartWidth = column->width();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons neither focus the grid nor commit.
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    const QPoint pos = event->position().toPoint();
    const Hit hit = hitTest(pos);
    m_pressPos = pos;
    m_pressColumn = nullptr;
    m_dragging = false;
    // What the press may start (a sort, a drag that regroups, a resize) rebuilds the lines: the
    // value being edited goes into its row first. A press on a line does that itself.
    if (hit.area != Hit::Line && !commitEditing())
        return;
    switch (hit.area) {
    case Hit::FilterClear:
        clearUserFilter();
        return;
    case Hit::HeaderBorder:
        m_pressColumn = hit.column;
        startResize(hit.column);
        return;
    case Hit::FilterButton:
        showFilterMenu(hit.column);
        return;
    case Hit::ColumnHeader:
        m_pressColumn = hit.column;
        return;
    case Hit::Expander: {
        const int node = m_model->lineNode(hit.line);
        m_model->setExpanded(node, !m_model->isExpanded(node));
        return;
    }
    case Hit::Line: {
        // Read before focusing so a second click on the focused cell opens the editor.
        const bool sameCell = hit.line == m_focusLine && hit.column == m_focusColumn;
        if (!commitEditing() || !focusLine(hit.line))
            return;
        selectForFocus(event->modifiers());
        if (!hit.column)
            return;
        if (hit.column->isCheckBox()) {
            const QRect cell = cellRect(hit.line, hit.column);
            // Only a 17 x 17 box centred in the cell toggles the check box.
            if (QRect(cell.center().x() - 8, cell.center().y() - 8, 17, 17).contains(pos))
                toggleCheckBox(hit.line, hit.column);
            return;
        }
        if (hit.column->canFocus()) {
            setFocusedColumn(hit.column);
            if (sameCell && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
                startEditing();
        }
        return;
    }
    default:
        return;
    }
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Width is the start width plus the horizontal drag: 120 dragged 30 px left gives 90.
    if (m_resizing && m_pressColumn) {
        m_pressColumn->setWidth(m_resizeStartWidth + pos.x() - m_pressPos.x());
        return;
    }
    if (m_pressColumn && (event->buttons() & Qt::LeftButton)) {
        // A header press becomes a drag only after the platform's drag distance.
        if (!m_dragging && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            viewport()->setCursor(Qt::ClosedHandCursor);
        }
        return;
    }
    const Hit hit = hitTest(pos);
    // Hovering the resize border shows the split cursor.
    viewport()->setCursor(hit.area == Hit::HeaderBorder ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    GridColumn* column = m_pressColumn;
    const bool wasResizing = m_resizing, wasDragging = m_dragging;
    m_pressColumn = nullptr;
    m_resizing = m_dragging = false;
    viewport()->unsetCursor();
    // A resize ends on release; a header press that never dragged sorts the column when header
    // sorting is on.
    if (!column || wasResizing)
        return;
    if (wasDragging) {
        // The box and the viewport are siblings: the drop point goes through the view.
        const QPoint inBox = m_groupBox->mapFrom(this, viewport()->mapTo(this, pos));
        if (m_groupByBoxShown && m_groupBox->rect().contains(inBox))
            m_groupBox->dropColumn(column, inBox);
        else if (viewport()->rect().contains(pos) && pos.y() < headerHeight())
            dropColumnOnHeader(column, pos);
        return;
    }
    if (m_headerSorting)
        sortByHeader(column, event->modifiers());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Hit hit = hitTest(event->position().toPoint());
    if (hit.area != Hit::Line)
        return;
    if (m_model->lineKind(hit.line) == LineRef::GroupRow) {
        const int node = m_model->lineNode(hit.line);
        m_model->setExpanded(node, !m_model->isExpanded(node));
    } else if (m_model->lineKind(hit.line) == LineRef::Row && hit.column && !isEditing()) {
        Q_EMIT cellDoubleClicked(m_model->lineSourceRow(hit.line), hit.column);
    }
}

void GridView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repaints so the focus look follows the change.
    viewport()->update();
}

void GridView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void GridView::dropColumnOnHeader(GridColumn* column, const QPoint& viewportPos)
{
    // A grouped column can leave its group this way only while the box is shown.
    const bool grouped = m_model->groupLevel(column) >= 0;
    if (grouped && !m_groupByBoxShown)
        return;
    // The place is taken from the headers as the user saw them, before ungrouping moves them.
    GridColumn* target = columnAtX(viewportPos.x());
    const bool after = target && viewportPos.x() >= columnHeaderRect(target).center().x();
    if (grouped) {
        m_model->ungroup(column);
        column->setVisible(true);
    }
    if (!target || target == column || !column->isMovable())
        return;
    if (column->band() != target->band())
        column->setBand(target->band());
    // Dropped on the target's right half it goes after the target, otherwise before it.
    const QList<GridColumn*>& columns = m_model->columns();
    // With columns A, B, C, D and A dropped on C's right half: C's index is 2, A comes before it
    // so 1, and after adds 1, passing 2 to moveColumn.
    int to = int(columns.indexOf(target));
    if (columns.indexOf(column) < to)
        --to;
    m_model->moveColumn(column, after ? to + 1 : to);
}

void GridView::sortByHeader(GridColumn* column, Qt::KeyboardModifiers modifiers)
{
    // Field names are matched case-insensitively. A plain click sorts by this column alone,
    // ascending unless it was already the sole ascending key, then descending; Shift adds the
    // column or flips its order; Ctrl removes it.
    QList<GridModel::SortField> sorting = m_model->sorting();
    int at = -1;
    for (int i = 0; i < sorting.size(); ++i)
        if (sorting[i].field.compare(column->fieldName(), Qt::CaseInsensitive) == 0)
            at = i;
    if (modifiers & Qt::ControlModifier) {
        if (at >= 0)
            sorting.removeAt(at);
    } else if (modifiers & Qt::ShiftModifier) {
        if (at >= 0)
            sorting[at].order = sorting[at].order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        else
            sorting.append({column->fieldName(), Qt::AscendingOrder});
    } else {
        const bool soleAscending = sorting.size() == 1 && at == 0 && sorting[0].order == Qt::AscendingOrder;
        sorting = {{column->fieldName(), soleAscending ? Qt::DescendingOrder : Qt::AscendingOrder}};
    }
    m_model->setSorting(sorting);
}

void GridView::showFilterMenu(GridColumn* column)
{
    // The first entry clears the filter; up to 1000 distinct texts follow, checked when in the
    // current filter, with the empty text given its own label.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("filterMenu"));
    const QStringList current = m_model->columnFilter(column);
    QAction* all = menu.addAction(QStringLiteral("(Todos)"));
    menu.addSeparator();
    QStringList texts = m_model->distinctTexts(column);
    constexpr int maxEntries = 1000;
    if (texts.size() > maxEntries)
        texts = texts.mid(0, maxEntries);
    for (const QString& t : texts) {
        QAction* a = menu.addAction(t.isEmpty() ? QStringLiteral("(Vazios)") : t);
        a->setData(t);
        a->setCheckable(true);
        a->setChecked(current.contains(t));
    }
    const QRect header = columnHeaderRect(column);
    QAction* chosen = menu.exec(viewport()->mapToGlobal(header.bottomLeft()));
    if (!chosen)
        return;
    // Choosing an entry makes it the column's only filter value; the first entry sets an empty
    // filter.
    m_model->setColumnFilter(column, chosen == all ? QStringList() : QStringList{chosen->data().toString()});
}

ExportView GridView::exportView() const
{
    // Built from the content and the current column layout.
    return buildExportView(*m_content, m_layout);
}

// Forwards the view's content and layout to the streaming overload.
ExportView streamExportView(const GridView& view)
{
    return streamExportView(view.content(), view.layout());
}

} // namespace custos::grid
