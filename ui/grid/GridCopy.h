#pragma once
// Copying a grid's rows for a spreadsheet: Ctrl+C on the grid puts the selected rows (the
// focused row in a grid without multi-row selection) on the clipboard as GridClipboard writes
// them. Ctrl+A selects every row shown (the grid's own selection, or, in a grid without
// multi-row selection, a mark that the next copy takes every row shown, until the focus moves).

#include <QObject>

namespace custos::grid {

class GridView;

class GridCopy : public QObject
{
    Q_OBJECT
public:
    explicit GridCopy(GridView* view);

    // The text Ctrl+C puts on the clipboard now.
    QString copiedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridView* m_view;
    bool m_allMarked = false;
};

} // namespace custos::grid
