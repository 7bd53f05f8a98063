/*
 * A find box floating at the grid's top-right corner. Typing searches the layout's search columns
 * for matching lines, moves the focus to a match and shows a count, while a transparent child of
 * the viewport paints the matching cells. One event filter on the grid, its viewport and the text
 * field opens the box on the find key, closes it on Escape, steps between matches and keeps the
 * box placed on resize. Changes to the model's lines or values rerun the search while the box is
 * shown, keeping the current match when it still matches.
 */
#include "ui/grid/GridFindBar.h"

#include "ui/grid/GridModel.h"
#include "ui/grid/GridSearch.h"
#include "ui/grid/GridView.h"
#include "ui/grid/RowSource.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace custos::grid {

namespace {

const QColor highlightColour(0xFF, 0xE0, 0x40, 150);

// Paints the matching cells over the viewport; it takes no input.
class MatchHighlight : public QWidget
{
public:
    // A child of the viewport, sized by place to the viewport's whole rect; mouse events pass
    // through it to the grid.
    MatchHighlight(GridFindBar* bar, GridView* view) : QWidget(view->viewport()), m_bar(bar), m_view(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Only lines inside the visible window are painted, and each matched cell is filled over
        // the rectangle cellRect gives.
        const int first = m_view->firstVisibleLine(), last = first + m_view->visibleLineCount();
        for (int line : m_bar->matchedLines()) {
            if (line < first || line >= last)
                continue;
            for (const ColumnGeometry& g : m_view->layout().columns())
                if (m_bar->isMatchedCell(line, g.column))
                    painter.fillRect(m_view->cellRect(line, g.column), highlightColour);
        }
    }

private:
    GridFindBar* m_bar;
    GridView* m_view;
};

} // namespace

GridFindBar::GridFindBar(GridView* view) : QFrame(view), m_view(view)
{
    setObjectName(QStringLiteral("gridFindBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* caption = new QLabel(QStringLiteral("Localizar:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("gridFindText"));
    m_text->setPlaceholderText(QStringLiteral("código ou nome do produto"));
    m_text->setClearButtonEnabled(true);
    m_text->setMinimumWidth(180);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("gridFindCount"));
    layout->addWidget(caption);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_count);
    m_highlight = new MatchHighlight(this, view);
    // The box and the overlay both start hidden; open shows them.
    m_highlight->hide();
    hide();

    // Only text the user types (textEdited, not setText) searches with move, so typing jumps to a
    // match.
    connect(m_text, &QLineEdit::textEdited, this, [this] { search(true); });
    // New rows, another grouping or order: the matches are found again where they now stand.
    connect(&view->model(), &GridModel::linesChanged, this, [this] {
        if (isVisible())
            search(false);
    });
    connect(&view->model(), &GridModel::valuesChanged, this, [this] {
        if (isVisible())
            search(false);
    });
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    m_text->installEventFilter(this);
}

void GridFindBar::open()
{
    m_startLine = qMax(0, m_view->focusedLine());
    place();
    show();
    raise();
    m_highlight->show();
    m_text->setFocus();
    m_text->selectAll();
    // Opening reruns the search on the kept text without moving the focus to a match.
    search(false);
}

void GridFindBar::close()
{
    hide();
    m_highlight->hide();
    m_view->setFocus();
}

void GridFindBar::place()
{
    const QSize size = sizeHint().boundedTo(m_view->size());
    const QPoint topRight = m_view->viewport()->geometry().topRight();
    // Places the box 4 pixels in from the viewport's right edge and 2 below its top, no larger
    // than the view.
    setGeometry(topRight.x() - size.width() - 4, topRight.y() + 2, size.width(), size.height());
    m_highlight->setGeometry(m_view->viewport()->rect());
}

bool GridFindBar::isMatchedCell(int line, const GridColumn* column) const
{
    // Only the columns taken by the last search count, so a column changed since then is not
    // highlighted until the next search.
    if (!m_columns.contains(const_cast<GridColumn*>(column)))
        return false;
    const GridModel& model = m_view->model();
    // A cell matches when its displayed text, passed through searchKey, contains the search text
    // passed through the same function.
    return searchKey(model.cellText(model.lineSourceRow(line), column)).contains(searchKey(m_text->text()));
}

void GridFindBar::search(bool move)
{
    m_columns = searchColumns(m_view->layout());
    // The line of the current match before this search, or -1, so that a rerun can stay on it.
    const int before = m_current >= 0 && m_current < m_lines.size() ? m_lines[m_current] : -1;
    m_lines = matchingLines(m_view->model(), m_columns, m_text->text());
    m_current = -1;
    if (!m_lines.isEmpty()) {
        // Typing moves to the first match from where the search started; anything else keeps
        // the match moved to, when it still matches.
        const int from = move ? m_startLine : before;
        m_current = 0;
        for (int i = 0; i < m_lines.size(); ++i)
            if (m_lines[i] >= from) {
                m_current = i;
                break;
            }
        // Only a typed search moves the focus; reruns caused by model changes leave the grid where
        // it is.
        if (move)
            m_view->focusLine(m_lines[m_current]);
    }
    showCount();
    m_highlight->update();
}

void GridFindBar::moveToMatch(int step)
{
    if (m_lines.isEmpty())
        return;
    // Adding the size before the modulo keeps a backward step non-negative: with 4 matches, (0 - 1
    // + 4) % 4 = 3, the last.
    m_current = (m_current + step + int(m_lines.size())) % int(m_lines.size());
    m_view->focusLine(m_lines[m_current]);
    showCount();
    m_highlight->update();
}

void GridFindBar::showCount()
{
    // A blank search shows no count; otherwise the count is 1-based, the current index plus one
    // over the number of matches.
    if (m_text->text().trimmed().isEmpty())
        m_count->clear();
    else if (m_lines.isEmpty())
        m_count->setText(QStringLiteral("Nenhum encontrado"));
    else
        m_count->setText(QStringLiteral("%1 de %2").arg(m_current + 1).arg(m_lines.size()));
}

bool GridFindBar::eventFilter(QObject* watched, QEvent* event)
{
    // A resize of the grid, its viewport or the text field repositions the box and the overlay
    // while the box is shown; the event still goes on.
    if (event->type() == QEvent::Resize && isVisible())
        place();
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The find key on the grid opens the box, or opens it again, restarting from the focused line.
    if (watched == m_view && key->matches(QKeySequence::Find)) {
        open();
        return true;
    }
    // Escape on the grid closes an open box, unless it undoes the row being edited.
    if (watched == m_view && key->key() == Qt::Key_Escape && isVisible()
        && !(m_view->source() && m_view->source()->isEditing())) {
        close();
        return true;
    }
    if (watched != m_text)
        return QFrame::eventFilter(watched, event);
    // Shift steps backward only with Return, Enter or F3; the arrow keys ignore it.
    const bool back = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F3:
        moveToMatch(back ? -1 : 1);
        return true;
    case Qt::Key_Down:
        moveToMatch(1);
        return true;
    case Qt::Key_Up:
        moveToMatch(-1);
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

} // namespace custos::grid
