/*
 * Repeats one layout of items for each record of a data source's dataset and keeps a page of cells
 * in step with the dataset's current record and the scroll bar. Data-source signals, the scroll
 * bar and the setters all lead to followCurrentRecord or rebuild. followCurrentRecord moves
 * m_first so that the current record lies on the page. rebuild clamps m_first, counts the shown
 * cells, syncs the scroll bar and marks the texts stale. The texts are read from the dataset only
 * when painting or cellText needs them, and while suspended followCurrentRecord and rebuild do
 * nothing, so the last texts stay shown.
 */
#include "ui/RecordPanel.h"

#include "data/DataSet.h"
#include "data/DataSource.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace custos::ui {

namespace {

constexpr int textPadding = 2;

} // namespace

RecordPanel::RecordPanel(Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation),
      m_scrollBar(new QScrollBar(orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical, this))
{
    m_scrollBar->setObjectName(QStringLiteral("scrollBar"));
    m_scrollBar->hide();
    setMouseTracking(true);
    // Only user moves arrive here, because rebuild sets the bar with its signals blocked; an
    // unchanged value is skipped to spare a rebuild.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_first)
            return;
        m_first = value;
        rebuild();
    });
}

void RecordPanel::setDataSource(data::DataSource* dataSource)
{
    // Drops every connection from the old source to this panel, so its signals stop reaching the
    // panel after the switch.
    if (m_dataSource)
        disconnect(m_dataSource, nullptr, this, nullptr);
    m_dataSource = dataSource;
    if (dataSource) {
        connect(dataSource, &data::DataSource::dataSetChanged, this, &RecordPanel::dataChanged);
        connect(dataSource, &data::DataSource::reset, this, &RecordPanel::dataChanged);
        connect(dataSource, &data::DataSource::rowsChanged, this, &RecordPanel::rebuild);
        connect(dataSource, &data::DataSource::stateChanged, this, &RecordPanel::rebuild);
        // scrolled only brings the current record onto the page, while dataSetChanged and reset
        // also restart the page at the top through dataChanged.
        connect(dataSource, &data::DataSource::scrolled, this, &RecordPanel::followCurrentRecord);
    }
    // Runs for a null source too: recordCount then returns 0 and the panel shows no cells.
    dataChanged();
}

void RecordPanel::addItem(const Item& item)
{
    m_items.push_back(item);
    rebuild();
}

void RecordPanel::setItemVisible(const QString& name, bool visible)
{
    // Every item with that name changes, not only the first.
    for (Item& item : m_items) {
        if (item.name == name)
            item.visible = visible;
    }
    rebuild();
}

void RecordPanel::setItemTop(const QString& name, int top)
{
    for (Item& item : m_items) {
        if (item.name == name)
            item.rect.moveTop(top);
    }
    // Only a repaint is needed: the top changes neither the page, the counts nor the texts.
    update();
}

bool RecordPanel::isItemVisible(const QString& name) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const Item& item) { return item.name == name && item.visible; });
}

void RecordPanel::setPageCount(int count)
{
    // Counts below 1 become 1, so a page always has at least one cell.
    m_pageCount = std::max(1, count);
    followCurrentRecord();
}

void RecordPanel::setCellExtent(int extent)
{
    m_cellExtent = std::max(1, extent);
    // The cell extent enters sizeHint, so the layout is told that the hint changed.
    updateGeometry();
    rebuild();
}

data::DataSet* RecordPanel::dataSet() const
{
    return m_dataSource ? m_dataSource->dataSet() : nullptr;
}

int RecordPanel::recordCount() const
{
    const data::DataSet* ds = dataSet();
    // A closed dataset counts as empty, so no later step reads its records.
    return ds && ds->isActive() ? ds->recordCount() : 0;
}

QString RecordPanel::cellText(int cell, const QString& itemName) const
{
    // Cells from m_shownCount on have no record and return empty, even though m_shown may still
    // hold old texts for them.
    if (cell < 0 || cell >= m_shownCount)
        return {};
    // Rereads the texts first when the page or the data changed since they were last read.
    updateTexts();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // The first item with that name decides; a hidden one gives an empty string.
        if (m_items[i].name == itemName)
            return m_items[i].visible ? m_shown[std::size_t(cell)][i].text : QString();
    }
    return {};
}

QStringList RecordPanel::missingFields() const
{
    QStringList missing;
    const data::DataSet* ds = dataSet();
    for (const Item& item : m_items) {
        // Fixed-text items (empty dataField) are never listed, and with no dataset every bound
        // field is listed.
        if (!item.dataField.isEmpty() && (!ds || !ds->findField(item.dataField)))
            missing.append(item.dataField);
    }
    return missing;
}

void RecordPanel::setDisplaySuspended(bool suspended)
{
    // The texts are read before the flag is set, so what stays painted while suspended is the data
    // as it is now; resuming recomputes the page from the current record.
    updateTexts(); // what the panel keeps showing
    m_suspended = suspended;
    if (!suspended)
        followCurrentRecord();
}

QSize RecordPanel::sizeHint() const
{
    // across is the furthest item edge across the repeat direction. Example: a horizontal panel
    // with items whose bottoms are 19 and 39, pageCount 3 and cellExtent 100 hints 300 by 40.
    int across = 0;
    for (const Item& item : m_items)
        across = std::max(across, m_orientation == Orientation::Horizontal ? item.rect.bottom() + 1
                                                                           : item.rect.right() + 1);
    const int along = m_cellExtent * m_pageCount;
    return m_orientation == Orientation::Horizontal ? QSize(along, across) : QSize(across, along);
}

void RecordPanel::dataChanged()
{
    // A new or reset dataset starts the page at the first record before following the current one.
    m_first = 0;
    followCurrentRecord();
}

void RecordPanel::followCurrentRecord()
{
    if (m_suspended)
        return;
    const data::DataSet* ds = dataSet();
    const int count = recordCount();
    // recNo is 1-based and current is 0-based. Example: pageCount 5, m_first 0 and recNo 8 give
    // current 7, so m_first becomes 3 and records 3 to 7 are shown.
    const int current = count > 0 ? ds->recNo() - 1 : 0;
    if (current < m_first)
        m_first = current;
    else if (current >= m_first + m_pageCount)
        m_first = current - m_pageCount + 1;
    // Keeps the page full near the end: with 12 records and pageCount 5, m_first never exceeds 7.
    m_first = std::clamp(m_first, 0, std::max(0, count - m_pageCount));
    rebuild();
}

void RecordPanel::rebuild()
{
    if (m_suspended)
        return;
    const int count = recordCount();
    // Clamped again because the record count may have shrunk since m_first was set.
    m_first = std::clamp(m_first, 0, std::max(0, count - m_pageCount));
    // Fewer records than the page give fewer shown cells: 3 records on a 5-cell page show 3 cells.
    m_shownCount = std::clamp(count - m_first, 0, m_pageCount);
    // The texts are not read here; the next paint or cellText reads them once, however many
    // signals came before.
    m_textsStale = true;

    // Blocked so that setValue below does not emit valueChanged and re-enter rebuild through the
    // constructor's lambda.
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setRange(0, std::max(0, count - m_pageCount));
    m_scrollBar->setPageStep(m_pageCount);
    m_scrollBar->setValue(m_first);
    // The bar appears only when the records do not fit on one page; cellRect then reserves its
    // thickness.
    m_scrollBar->setVisible(count > m_pageCount);
    placeScrollBar();
    update();
}

void RecordPanel::updateTexts() const
{
    if (!m_textsStale)
        return;
    m_textsStale = false;
    const data::DataSet* ds = dataSet();
    const int count = recordCount();
    // Fields are looked up anew on each refresh, so changed columns are mapped again; with no
    // records every item maps to -1.
    m_columns.assign(m_items.size(), -1);
    if (count > 0) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].dataField.isEmpty())
                continue;
            // A bound item whose field is not found keeps -1 and shows an empty text.
            if (const data::Field* field = ds->findField(m_items[i].dataField))
                m_columns[i] = field->index();
        }
    }
    // m_shown only grows: rows past m_shownCount keep their last text and layout.
    m_shown.resize(std::max(m_shown.size(), std::size_t(m_shownCount)));
    for (std::size_t r = 0; r < std::size_t(m_shownCount); ++r) {
        std::vector<ShownText>& texts = m_shown[r];
        texts.resize(m_items.size());
        const int record = m_first + int(r);
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            // The record < count check covers a count that fell after rebuild last set
            // m_shownCount.
            if (m_columns[i] >= 0)
                texts[i].text = record < count ? ds->displayText(record, m_columns[i]) : QString();
            else
                texts[i].text = m_items[i].dataField.isEmpty() ? m_items[i].text : QString();
        }
    }
}

void RecordPanel::placeScrollBar()
{
    // The bar runs along the bottom edge of a horizontal panel and the right edge of a vertical
    // one, with its thickness taken from its own size hint.
    if (m_orientation == Orientation::Horizontal) {
        const int h = m_scrollBar->sizeHint().height();
        m_scrollBar->setGeometry(0, height() - h, width(), h);
    } else {
        const int w = m_scrollBar->sizeHint().width();
        m_scrollBar->setGeometry(width() - w, 0, w, height());
    }
}

void RecordPanel::resizeEvent(QResizeEvent*)
{
    // Only the bar needs placing; cellRect reads the widget's size at paint time.
    placeScrollBar();
}

QRect RecordPanel::cellRect(int cell) const
{
    // The bar's thickness is taken off the cross extent, so cells are not drawn under it.
    const int reserved = m_scrollBar->isVisible() ? (m_orientation == Orientation::Horizontal
                                                         ? m_scrollBar->height()
                                                         : m_scrollBar->width())
                                                   : 0;
    if (m_orientation == Orientation::Horizontal)
        return QRect(cell * m_cellExtent, 0, m_cellExtent, height() - reserved);
    return QRect(0, cell * m_cellExtent, width() - reserved, m_cellExtent);
}

QRect RecordPanel::itemRect(const Item& item, const QRect& cell) const
{
    QRect r = item.rect.translated(cell.topLeft());
    // fillWidth keeps the item's left inset on both sides: a cell 100 wide with rect.left() 4
    // gives width 92.
    if (item.fillWidth)
        r.setWidth(cell.width() - 2 * item.rect.left());
    return r;
}

void RecordPanel::paintEvent(QPaintEvent*)
{
    updateTexts();
    QPainter painter(this);
    // The item fonts: plain or bold, underlined when clickable.
    QFont fonts[2][2];
    // Four font variants are built once per paint and indexed by each item's bold and clickable
    // flags.
    for (int bold = 0; bold < 2; ++bold) {
        for (int underline = 0; underline < 2; ++underline) {
            fonts[bold][underline] = font();
            fonts[bold][underline].setBold(bold);
            fonts[bold][underline].setUnderline(underline);
        }
    }
    for (int cell = 0; cell < m_shownCount; ++cell) {
        const QRect cr = cellRect(cell);
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const Item& item = m_items[i];
            if (!item.visible)
                continue;
            // Clipped to the cell so an item never spills into the neighbouring cell.
            const QRect r = itemRect(item, cr).intersected(cr);
            if (item.background.isValid())
                painter.fillRect(r, item.background);
            // m_shown has at least m_shownCount rows, filled by the updateTexts call at the top of
            // this method.
            ShownText& shown = m_shown[std::size_t(cell)][i];
            if (shown.text.isEmpty())
                continue;
            painter.setPen(item.color);
            // The line object is stored in m_shown, so the same one is reused on each paint of
            // this cell and item.
            shown.line.draw(painter, r.adjusted(textPadding, 0, -textPadding, 0), item.alignment, shown.text,
                            fonts[item.bold][item.clickable]);
        }
    }
}

std::pair<int, int> RecordPanel::hit(const QPoint& point) const
{
    // Hidden items are skipped and the first item whose rectangle holds the point wins; rectangles
    // are not clipped to the cell here.
    for (int cell = 0; cell < m_shownCount; ++cell) {
        const QRect cr = cellRect(cell);
        if (!cr.contains(point))
            continue;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].visible && itemRect(m_items[i], cr).contains(point))
                return {cell, int(i)};
        }
        // A point inside a cell but on no item still selects that cell's record.
        return {cell, -1};
    }
    return {-1, -1};
}

void RecordPanel::mousePressEvent(QMouseEvent* event)
{
    const auto [cell, item] = hit(event->position().toPoint());
    // Only a left press inside a shown cell has any effect.
    if (cell < 0 || event->button() != Qt::LeftButton)
        return;
    // setRecNo is 1-based: cell 0 with m_first 3 selects record 4.
    dataSet()->setRecNo(m_first + cell + 1);
    // The record is moved before itemClicked, so handlers find the clicked record current.
    if (item >= 0 && m_items[std::size_t(item)].clickable)
        Q_EMIT itemClicked(m_items[std::size_t(item)].name);
}

void RecordPanel::mouseMoveEvent(QMouseEvent* event)
{
    const auto [cell, item] = hit(event->position().toPoint());
    const bool overLink = cell >= 0 && item >= 0 && m_items[std::size_t(item)].clickable;
    setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RecordPanel::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollBar->isVisible())
        return;
    // A standard wheel notch is 120 units, so each notch moves one record and partial notches are
    // dropped; wheeling up moves towards the first record, and the bar's valueChanged carries the
    // move to the page.
    const int steps = event->angleDelta().y() / 120;
    m_scrollBar->setValue(m_scrollBar->value() - steps);
}

} // namespace custos::ui
