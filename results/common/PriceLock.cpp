/*
 * Switches a grid's price column between editable (light yellow) and read-only (shared cxStyle7)
 * for one row at a time. The row's criterion is read from the grid's row source and compared with
 * the configured criterion. The grid is held through a QPointer, so every call does nothing once
 * the grid is gone.
 */
#include "results/common/PriceLock.h"

#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"
#include "ui/grid/RowSource.h"

namespace custos::results {

PriceLock::PriceLock(grid::GridContent* grid, const QString& priceField, const QString& criterionField,
                     const QString& criterion, Match match)
    : QObject(grid), m_grid(grid), m_priceField(priceField), m_criterionField(criterionField),
      m_criterion(criterion), m_match(match)
{
    // The editable style changes only the colours; it takes its font from the shared style so
    // locked and editable prices look alike otherwise.
    const grid::GridStyle shared = grid::SharedStyles::cxStyle7();
    m_editableStyle = grid::GridStyle::colours(QColor(0xFF, 0xFF, 0x80), Qt::black);
    m_editableStyle.fontFamily = shared.fontFamily;
    m_editableStyle.fontPixelSize = shared.fontPixelSize;
}

void PriceLock::apply(int sourceRow)
{
    const grid::RowSource* source = m_grid ? m_grid->source() : nullptr;
    if (!source || sourceRow < 0 || sourceRow >= source->rowCount())
        return;
    // When there is no criterion field, or the source lacks it, the criterion is empty, which
    // matches only an empty configured criterion.
    const int field = m_criterionField.isEmpty() ? -1 : source->fieldIndex(m_criterionField);
    applyCriterion(field < 0 ? QString() : source->value(sourceRow, field).toString());
}

void PriceLock::applyCurrentRow()
{
    if (const grid::RowSource* source = m_grid ? m_grid->source() : nullptr)
        apply(source->currentRow());
}

void PriceLock::applyCriterion(const QString& criterion)
{
    grid::GridColumn* column = m_grid ? m_grid->column(m_priceField) : nullptr;
    if (!column)
        return;
    const grid::RowSource* source = m_grid->source();
    const bool writable = source && !source->isReadOnly();
    // With Unlocks and "M", a row "M" gives true == true and is editable. With Locks and "CMP", a
    // row "CMP" gives true == false and is locked, while any other row gives false == false and is
    // editable. A read-only source locks every row.
    m_editable = writable && (criterion == m_criterion) == (m_match == Match::Unlocks);
    column->setReadOnly(!m_editable);
    column->setContentStyle(m_editable ? m_editableStyle : grid::SharedStyles::cxStyle7());
}

} // namespace custos::results
