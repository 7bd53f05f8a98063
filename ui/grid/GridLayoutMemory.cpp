/*
 * Saves and restores a grid's column order, widths and bands, its grouping and its sorting in the
 * user's settings, under a key built from the window's and the grid's object names. The object
 * filters its view's events: the first Show with a usable key restores, and each Hide after a
 * restore saves. restoreWithin lets a window restore every grid it contains before those grids are
 * shown, and m_restored keeps any grid from being restored twice. Each list is stored as strings
 * whose parts are joined by '|'.
 */
#include "ui/grid/GridLayoutMemory.h"

#include "ui/UserSettings.h"
#include "ui/grid/GridBand.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"

#include <QEvent>

namespace custos::grid {

namespace {

QString orderText(Qt::SortOrder order)
{
    return order == Qt::DescendingOrder ? QStringLiteral("D") : QStringLiteral("A");
}

Qt::SortOrder orderOf(const QString& text)
{
    // Only "D" reads back as descending, so a missing or unknown order part comes back ascending.
    return text == QLatin1String("D") ? Qt::DescendingOrder : Qt::AscendingOrder;
}

} // namespace

GridLayoutMemory::GridLayoutMemory(GridView* view) : QObject(view), m_view(view)
{
    view->installEventFilter(this);
}

QString GridLayoutMemory::key() const
{
    // The key is empty when either name is empty or the view is its own window, and an empty key
    // turns both save and restore into no-ops.
    const QString window = m_view->window()->objectName(), grid = m_view->objectName();
    if (window.isEmpty() || grid.isEmpty() || m_view->window() == m_view)
        return {};
    return QStringLiteral("grades/%1/%2").arg(window, grid);
}

void GridLayoutMemory::save() const
{
    const QString k = key();
    if (k.isEmpty())
        return;
    const GridModel& model = m_view->model();
    QStringList columns, groups, sorting;
    // Each column is stored as "field|width|band caption", with an empty caption for a column with
    // no band; restore drops any entry that does not split into exactly three parts.
    for (const GridColumn* c : model.columns())
        columns << QStringList{c->fieldName(), QString::number(c->width()), c->band() ? c->band()->caption() : QString()}
                       .join(QLatin1Char('|'));
    for (const GridModel::GroupSpec& g : model.grouping())
        groups << g.column->fieldName() + QLatin1Char('|') + orderText(g.order);
    for (const GridModel::SortField& s : model.sorting())
        sorting << s.field + QLatin1Char('|') + orderText(s.order);
    ui::UserSettings settings;
    settings.setValue(k + QStringLiteral("/colunas"), columns);
    settings.setValue(k + QStringLiteral("/grupos"), groups);
    settings.setValue(k + QStringLiteral("/ordem"), sorting);
}

void GridLayoutMemory::restore()
{
    const QString k = key();
    const ui::UserSettings settings;
    // Nothing is touched until a column list was saved once, so a grid never saved keeps its own
    // layout, grouping and sorting.
    if (k.isEmpty() || !settings.value(k + QStringLiteral("/colunas")).isValid())
        return;
    GridModel& model = m_view->model();
    int at = 0;
    // at counts only the columns found, so saved columns the grid no longer has are skipped and
    // columns absent from the list end up after the restored ones.
    for (const QString& entry : settings.value(k + QStringLiteral("/colunas")).toStringList()) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        GridColumn* column = parts.size() == 3 ? m_view->column(parts[0]) : nullptr;
        if (!column)
            continue;
        // The saved band is applied only if it exists, differs from the current one and the column
        // may move.
        if (GridBand* band = m_view->band(parts[2]); band && band != column->band() && column->isMovable())
            column->setBand(band);
        if (!column->band() || column->band()->width() == 0)
            column->setWidth(parts[1].toInt());
        model.moveColumn(column, at++);
    }
    QList<GridModel::GroupSpec> grouping;
    for (const QString& entry : settings.value(k + QStringLiteral("/grupos")).toStringList())
        if (GridColumn* column = m_view->column(entry.section(QLatin1Char('|'), 0, 0)))
            grouping.append({column, orderOf(entry.section(QLatin1Char('|'), 1))});
    // This replaces the grouping even when the saved list is empty or none of its columns still
    // exist.
    model.setGrouping(grouping);
    QList<GridModel::SortField> sorting;
    for (const QString& entry : settings.value(k + QStringLiteral("/ordem")).toStringList())
        sorting.append({entry.section(QLatin1Char('|'), 0, 0), orderOf(entry.section(QLatin1Char('|'), 1))});
    model.setSorting(sorting);
}

void GridLayoutMemory::restoreWithin(const QWidget* window)
{
    for (GridLayoutMemory* memory : window->findChildren<GridLayoutMemory*>())
        if (!memory->m_restored && !memory->key().isEmpty()) {
            memory->m_restored = true;
            memory->restore();
        }
}

bool GridLayoutMemory::eventFilter(QObject* watched, QEvent* event)
{
    // A restore happens once per grid; saving waits until a restore has happened, so a grid never
    // restored does not overwrite what is stored.
    if (watched == m_view && event->type() == QEvent::Show && !m_restored && !key().isEmpty()) {
        m_restored = true;
        restore();
    } else if (watched == m_view && event->type() == QEvent::Hide && m_restored) {
        save();
    }
    // Events are never consumed here.
    return QObject::eventFilter(watched, event);
}

} // namespace custos::grid
