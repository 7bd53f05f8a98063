#pragma once
// The views of the result windows over the grids their data classes keep: a view filling its
// page, the inactive selection in the shared style; a negative price, or one far from the row's
// original price (PriceOutlier), typed into it goes into the row only when the user confirms it; with a price lock, the lock follows the row about to take
// the focus.

class QWidget;

namespace custos::grid {
class GridContent;
class GridView;
}

namespace custos::results {

class PriceLock;

grid::GridView* newView(QWidget* page, grid::GridContent& grid, PriceLock* lock = nullptr);

} // namespace custos::results
