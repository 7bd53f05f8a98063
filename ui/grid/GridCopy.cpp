/*
 * Attaches to a grid view as its child and event filter, turning the select-all and copy key
 * sequences into clipboard text built by clipboardText from the view's export view. A select-all
 * mark set here lasts until the focused row changes, which clears it.
 */
#include "ui/grid/GridCopy.h"

#include "ui/grid/ExportView.h"
#include "ui/grid/GridClipboard.h"
#include "ui/grid/GridModel.h"
#include "ui/grid/GridView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace custos::grid {

GridCopy::GridCopy(GridView* view) : QObject(view), m_view(view)
{
    view->installEventFilter(this);
    connect(view, &GridView::focusedRowChanged, this, [this] { m_allMarked = false; });
}

QString GridCopy::copiedText() const
{
    QList<int> rows;
    // With the mark set, every row the model shows is copied in the order it reports them;
    // otherwise the view's selected source rows are copied.
    if (m_allMarked)
        m_view->model().forEachShownRow([&rows](int row) { rows << row; });
    else
        rows = m_view->selectedSourceRows();
    if (rows.isEmpty())
        return {};
    return clipboardText(m_view->exportView(), rows);
}

bool GridCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::SelectAll)) {
        // A grid with multi-row selection selects every row itself.
        m_allMarked = !m_view->isMultiSelect();
        // Returning false lets the grid still handle select-all itself, so a multi-select grid
        // selects every row.
        return false;
    }
    if (key->matches(QKeySequence::Copy)) {
        const QString text = copiedText();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        // The copy key is consumed even when nothing was copied, so the grid never receives it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace custos::grid
