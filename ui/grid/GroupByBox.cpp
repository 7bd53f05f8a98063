/*
 * Shows the view model's grouping levels as a row of buttons joined by short lines, each with the
 * column's header text and an arrow for its order, or a hint when nothing is grouped. A column
 * dropped here is hidden from the headers and grouped at the level the drop point picks. The three
 * mouse handlers share m_pressLevel, m_pressPos and m_dragging in press, move, release order: a
 * press first commits any open edit, a click on a button reverses that level's order, and a drag
 * moves the level within the box or hands its column to the view's header drop.
 */
#include "ui/grid/GroupByBox.h"

#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace custos::grid {

GroupByBox::GroupByBox(GridView* view) : QWidget(view), m_view(view)
{
    setObjectName(QStringLiteral("GroupByBox"));
    setAutoFillBackground(false);
}

QString GroupByBox::hintText()
{
    return QStringLiteral("Arraste o cabeçalho de uma coluna aqui para agrupar por essa coluna");
}

QSize GroupByBox::sizeHint() const
{
    return {200, m_view->rowHeight() + 14};
}

QRect GroupByBox::buttonRect(int level) const
{
    const QFontMetrics fm(font());
    // Each button is its text width plus 26 (6 before the text, 18 for the arrow), with a gap of
    // 10 for the joining line: two levels with texts 40 and 60 wide sit at x=6 (width 66) and x=82
    // (width 86).
    int x = 6;
    const auto& grouping = m_view->model().grouping();
    for (int i = 0; i < grouping.size(); ++i) {
        const int w = fm.horizontalAdvance(grouping[i].column->headerText()) + 26;
        const QRect r(x, 5, w, height() - 10);
        if (i == level)
            return r;
        x += w + 10;
    }
    // A level past the last gets a zero-width rect where the next button would start.
    return {x, 5, 0, height() - 10};
}

int GroupByBox::buttonAt(const QPoint& pos) const
{
    for (int i = 0; i < m_view->model().grouping().size(); ++i)
        if (buttonRect(i).contains(pos))
            return i;
    return -1;
}

int GroupByBox::levelAt(const QPoint& pos) const
{
    // The slot is the first button whose centre lies right of the point, so a drop on a button's
    // left half goes before it; with centres at 39 and 125, x=100 gives 1 and x=130 gives n.
    const int n = int(m_view->model().grouping().size());
    for (int i = 0; i < n; ++i)
        if (pos.x() < buttonRect(i).center().x())
            return i;
    return n;
}

void GroupByBox::dropColumn(GridColumn* column, const QPoint& pos)
{
    // A grouped column shows in its group rows, no longer among the headers.
    const int level = levelAt(pos);
    column->setVisible(false);
    m_view->model().groupBy(column, level);
}

void GroupByBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    const auto& grouping = m_view->model().grouping();
    // Nothing grouped: the hint fills the box instead of buttons.
    if (grouping.isEmpty()) {
        p.setPen(QColor(0xE8, 0xE8, 0xE8));
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, hintText());
        return;
    }
    for (int i = 0; i < grouping.size(); ++i) {
        const QRect r = buttonRect(i);
        if (i > 0) {
            p.setPen(QColor(0x20, 0x20, 0x20));
            const int y = r.center().y();
            // The joining line fills the 10-pixel gap left of each button after the first.
            p.drawLine(r.left() - 9, y, r.left() - 1, y);
        }
        p.fillRect(r, QColor(0xE6, 0xE6, 0xE6));
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(r.adjusted(6, 0, -18, 0), Qt::AlignLeft | Qt::AlignVCenter, grouping[i].column->headerText());
        const int cx = r.right() - 9, cy = r.center().y();
        QPolygon arrow;
        // Ascending draws the arrow pointing up (apex at cy-2), descending pointing down.
        if (grouping[i].order == Qt::AscendingOrder)
            arrow << QPoint(cx - 3, cy + 2) << QPoint(cx + 3, cy + 2) << QPoint(cx, cy - 2);
        else
            arrow << QPoint(cx - 3, cy - 2) << QPoint(cx + 3, cy - 2) << QPoint(cx, cy + 2);
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
        p.setBrush(Qt::NoBrush);
    }
}

void GroupByBox::mousePressEvent(QMouseEvent* event)
{
    // A regrouping rebuilds the lines: the value being edited goes into its row first.
    if (!m_view->commitEditing()) {
        // With the edit refused, no level is pressed, so the release that follows does nothing.
        m_pressLevel = -1;
        return;
    }
    m_pressLevel = event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : -1;
    m_pressPos = event->position().toPoint();
    m_dragging = false;
}

void GroupByBox::mouseMoveEvent(QMouseEvent* event)
{
    // Until the pointer travels the start-drag distance the gesture stays a click.
    if (m_pressLevel >= 0 && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
}

void GroupByBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int level = m_pressLevel;
    m_pressLevel = -1;
    if (level < 0 || level >= m_view->model().grouping().size())
        return;
    // Copied before the grouping changes, since both branches below rebuild the list the reference
    // would point into.
    const GridModel::GroupSpec spec = m_view->model().grouping()[level];
    const QPoint pos = event->position().toPoint();
    if (!m_dragging) {
        // A click reverses the level's order.
        QList<GridModel::GroupSpec> grouping = m_view->model().grouping();
        grouping[level].order = spec.order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_view->model().setGrouping(grouping);
    } else if (rect().contains(pos)) {
        // levelAt still counts the dragged button in its own slot, so a target right of it is one
        // less once that slot is vacated.
        m_view->model().groupBy(spec.column, levelAt(pos) > level ? levelAt(pos) - 1 : levelAt(pos));
    } else {
        // The box and the viewport are siblings: the drop point goes through the view.
        const QPoint inViewport = m_view->viewport()->mapFrom(m_view, mapTo(m_view, pos));
        // A drag released outside both the box and the viewport changes nothing.
        if (m_view->viewport()->rect().contains(inViewport))
            m_view->dropColumnOnHeader(spec.column, inViewport);
    }
    m_dragging = false;
    update();
}

} // namespace custos::grid
