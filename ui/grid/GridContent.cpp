/*
 * Holds a grid's content apart from any widget: a model made here holds the columns and the
 * source. Bands are parented to this object and their changes are relayed as layoutChanged. The
 * grid-wide looks and the footer flag emit layoutChanged each time they are set.
 */
#include "ui/grid/GridContent.h"

#include "ui/grid/GridBand.h"
#include "ui/grid/GridColumn.h"

namespace custos::grid {

GridContent::GridContent(QObject* parent) : QObject(parent), m_model(new GridModel(this))
{
}

GridContent::~GridContent() = default;

void GridContent::setSource(RowSource* source)
{
    // Listeners get sourceAboutToChange before the model switches and sourceChanged after it, so
    // they can drop state tied to the old source first.
    Q_EMIT sourceAboutToChange();
    m_model->setSource(source);
    Q_EMIT sourceChanged();
}

GridBand* GridContent::addBand(const QString& caption, const QString& objectName)
{
    auto* band = new GridBand(caption, this);
    band->setObjectName(objectName);
    m_bands.append(band);
    connect(band, &GridBand::changed, this, &GridContent::layoutChanged);
    Q_EMIT layoutChanged();
    return band;
}

GridBand* GridContent::band(const QString& caption) const
{
    for (GridBand* b : m_bands)
        if (b->caption() == caption)
            return b;
    return nullptr;
}

GridColumn* GridContent::addColumn(const QString& fieldName, const QString& caption, GridBand* band, int width,
                                   const QString& objectName)
{
    // The model creates the column; the width and band are applied afterwards, so a width under 8
    // becomes 8.
    GridColumn* column = m_model->addColumn(fieldName, caption, objectName);
    column->setWidth(width);
    column->setBand(band);
    return column;
}

void GridContent::setFooterVisible(bool shown)
{
    m_footerVisible = shown;
    Q_EMIT layoutChanged();
}

void GridContent::setContentStyle(const GridStyle& style)
{
    m_contentStyle = style;
    Q_EMIT layoutChanged();
}

void GridContent::setHeaderStyle(const GridStyle& style)
{
    m_headerStyle = style;
    Q_EMIT layoutChanged();
}

void GridContent::setGroupRowStyle(const GridStyle& style)
{
    m_groupRowStyle = style;
    Q_EMIT layoutChanged();
}

void GridContent::setFooterStyle(const GridStyle& style)
{
    m_footerStyle = style;
    Q_EMIT layoutChanged();
}

ColumnLayout GridContent::naturalLayout() const
{
    ColumnLayout layout;
    // Computed afresh on each call from the current columns and bands, so later changes show only
    // in a later call.
    layout.compute(m_model->columns(), m_bands, 0, false);
    return layout;
}

} // namespace custos::grid
