#pragma once
// The look of a cell, a header or a footer: background, text colour and font. Whatever a style
// leaves unset is taken from the grid's own defaults, so styles combine (a column's content style
// over the view's defaults).

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace custos::grid {

struct GridStyle
{
    std::optional<QColor> background;
    std::optional<QColor> textColor;
    QString fontFamily;      // empty: inherited
    int fontPixelSize = 0;   // 0: inherited
    std::optional<bool> bold;

    bool isEmpty() const;
    // This style with the unset parts taken from base.
    GridStyle over(const GridStyle& base) const;
    // The font this style describes, starting from base.
    QFont font(const QFont& base) const;

    static GridStyle withBackground(const QColor& background);
    static GridStyle colours(const QColor& background, const QColor& text, bool bold = false);

    bool operator==(const GridStyle&) const = default;
};

// The grid's own colours where no style sets one (screen and paper alike).
namespace DefaultColours {
inline const QColor header(0xE6, 0xE6, 0xE6);
inline const QColor groupRow(0xEF, 0xEF, 0xEF);
inline const QColor footer(0xEC, 0xEC, 0xEC);
inline const QColor gridLine(0xD0, 0xD0, 0xD0);
inline const QColor headerLine(0x99, 0x99, 0x99);
} // namespace DefaultColours

// The grid styles the result windows share.
namespace SharedStyles {
GridStyle cxStyle2();  // group rows
GridStyle cxStyle4();  // footers
GridStyle cxStyle6();  // read-only columns, some band headers
GridStyle cxStyle7();  // revenue columns and bands; also the locked price
GridStyle cxStyle8();  // industrial-cost columns
GridStyle cxStyle20(); // selected rows of a grid that does not have the focus
} // namespace SharedStyles

} // namespace custos::grid
