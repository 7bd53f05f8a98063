#pragma once
// The price lock of a result grid: for the row about to take the focus in a view of the grid
// (the view's window connects it), the grid's price column becomes editable and light yellow
// when the row's criterion is the editable one ("M"), and read-only in the shared locked style
// otherwise. Focusing is always allowed. A lock by exclusion works the other way round: the
// named criterion ("CMP") is the one that locks. A lock without a criterion field and with an
// empty criterion leaves every row's price to the rights alone. Without widgets: the grid's
// look is what an export writes, with or without a window.
//
// Light yellow means editable: a price the user may not change (its dataset read-only, the
// day closed or the user an operator) is locked whatever its criterion.

#include "ui/grid/GridStyle.h"

#include <QObject>
#include <QPointer>

namespace custos::grid {
class GridContent;
}

namespace custos::results {

class PriceLock : public QObject
{
    Q_OBJECT
public:
    enum class Match { Unlocks, Locks };
    PriceLock(grid::GridContent* grid, const QString& priceField, const QString& criterionField,
              const QString& criterion = QStringLiteral("M"), Match match = Match::Unlocks);

    // The look of an editable price (light yellow on the shared price font by default).
    void setEditableStyle(const grid::GridStyle& style) { m_editableStyle = style; }

    // Locks or unlocks the price column for a source row of the grid (nothing without one).
    void apply(int sourceRow);
    // Locks or unlocks it for the source's current row, the row a view of the grid focuses.
    void applyCurrentRow();
    // Locks or unlocks it for a criterion.
    void applyCriterion(const QString& criterion);
    bool isEditable() const { return m_editable; }

private:
    QPointer<grid::GridContent> m_grid;
    QString m_priceField;
    QString m_criterionField;
    QString m_criterion;
    Match m_match;
    grid::GridStyle m_editableStyle;
    bool m_editable = false;
};

} // namespace custos::results
