#pragma once
// Each grid's layout remembered for the user (UserSettings): the columns' order, widths and
// bands, the grouping and the sorting the user left, saved when the grid is hidden (its window
// closes) and put back when it is first shown again, or, for every grid of a window, when the
// window is first shown (restoreWithin), before the window reads and arranges its data: grids on
// pages not shown yet then take the user's layout first and the window's own arrangement after.
// A grid is known by its window's and its own object names; a grid without both is not
// remembered. A column's width is kept only where its band does not impose one.

#include <QObject>
#include <QString>

class QWidget;

namespace custos::grid {

class GridView;

class GridLayoutMemory : public QObject
{
    Q_OBJECT
public:
    explicit GridLayoutMemory(GridView* view);

    void save() const;
    void restore();

    // Puts back the layout of every grid of window not put back yet.
    static void restoreWithin(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString key() const;

    GridView* m_view;
    bool m_restored = false;
};

} // namespace custos::grid
