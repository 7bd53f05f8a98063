#pragma once
// The search box of a grid: Ctrl+F on the grid opens it over the grid's top right corner; as
// the user types a product code or name (GridSearch) the grid moves to the first matching row
// from where the search started and paints every matching cell in yellow. Enter or F3 moves to
// the next match, Shift+Enter or Shift+F3 to the previous one (both wrap); Escape closes the box
// and gives the focus back to the grid.

#include <QFrame>
#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace custos::grid {

class GridColumn;
class GridView;

class GridFindBar : public QFrame
{
    Q_OBJECT
public:
    explicit GridFindBar(GridView* view);

    void open();
    void close();
    // The display lines that match, in display order, and the one moved to (-1: none).
    const QList<int>& matchedLines() const { return m_lines; }
    int currentMatch() const { return m_current; }
    // Whether the cell shows the text searched (the painted highlight).
    bool isMatchedCell(int line, const GridColumn* column) const;
    // Moves to the next (or previous) match.
    void moveToMatch(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(bool move);
    void showCount();
    void place();

    GridView* m_view;
    QLineEdit* m_text;
    QLabel* m_count;
    QWidget* m_highlight;
    QList<GridColumn*> m_columns;
    QList<int> m_lines;
    int m_current = -1;
    int m_startLine = 0;
};

} // namespace custos::grid
