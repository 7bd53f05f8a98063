#pragma once
// What a grid shows, without widgets: its columns over a row source with their grouping,
// sorting, user filter and sums (the model), the bands over the columns, the looks of the grid
// as a whole and whether it has a footer row. A grid view shows one, its own or one built and
// kept by a window's data class; an exporter writes one as a view shows it.

#include "ui/grid/ColumnLayout.h"
#include "ui/grid/GridModel.h"
#include "ui/grid/GridStyle.h"

#include <QList>
#include <QObject>

namespace custos::grid {

class GridBand;
class GridColumn;
class RowSource;

class GridContent : public QObject
{
    Q_OBJECT
public:
    explicit GridContent(QObject* parent = nullptr);
    ~GridContent() override;

    GridModel& model() { return *m_model; }
    const GridModel& model() const { return *m_model; }
    void setSource(RowSource* source);
    RowSource* source() const { return m_model->source(); }

    // Definition. A grid with bands shows a band header row.
    GridBand* addBand(const QString& caption, const QString& objectName = {});
    const QList<GridBand*>& bands() const { return m_bands; }
    GridBand* band(const QString& caption) const;
    GridColumn* addColumn(const QString& fieldName, const QString& caption = {}, GridBand* band = nullptr,
                          int width = 64, const QString& objectName = {});
    GridColumn* column(const QString& fieldName) const { return m_model->columnForField(fieldName); }

    void setFooterVisible(bool shown);
    bool isFooterVisible() const { return m_footerVisible; }

    // Looks of the grid as a whole (columns and bands carry their own).
    void setContentStyle(const GridStyle& style);
    void setHeaderStyle(const GridStyle& style);
    void setGroupRowStyle(const GridStyle& style);
    void setFooterStyle(const GridStyle& style);
    const GridStyle& contentStyle() const { return m_contentStyle; }
    const GridStyle& headerStyle() const { return m_headerStyle; }
    const GridStyle& groupRowStyle() const { return m_groupRowStyle; }
    const GridStyle& footerStyle() const { return m_footerStyle; }

    // The columns and bands laid out at their own widths, none filling a width.
    ColumnLayout naturalLayout() const;

Q_SIGNALS:
    // A band, a look or the footer changed.
    void layoutChanged();
    void sourceAboutToChange();
    void sourceChanged();

private:
    GridModel* m_model;
    QList<GridBand*> m_bands;
    bool m_footerVisible = false;
    GridStyle m_contentStyle;
    GridStyle m_headerStyle;
    GridStyle m_groupRowStyle;
    GridStyle m_footerStyle;
};

} // namespace custos::grid
