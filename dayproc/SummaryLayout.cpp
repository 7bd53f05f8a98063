/*
 * Integer width arithmetic for the summary layouts: splitting a width between two blocks,
 * spreading whole cells over a panel, and centring a block.
 */
#include "dayproc/SummaryLayout.h"

namespace custos::dayproc {

CattleBlockWidths cattleBlockWidths(int upperWidth, int captionWidth)
{
    // Any odd pixel goes to the second width. For example, 301 and 100 give 100 and 101.
    const int accumulated = (upperWidth - captionWidth) / 2;
    return {accumulated, upperWidth - captionWidth - accumulated};
}

std::optional<RepeatedCells> repeatedCells(int panelWidth)
{
    const int n = panelWidth / baseCellWidth;
    if (n <= 0)
        return std::nullopt;
    // The leftover width is shared among the n cells. For example, a panel 2.5 base widths wide
    // gives n = 2 and cells of 1.25 base widths.
    const int width = baseCellWidth + (panelWidth - baseCellWidth * n) / n;
    return RepeatedCells{panelWidth / width, width};
}

int centredMargin(int areaWidth, int blockWidth)
{
    return (areaWidth - blockWidth) / 2;
}

} // namespace custos::dayproc
