/*
 * Builds on GridStyle, where each unset field means "inherit". over fills a style's gaps from a
 * base style, and font applies the set parts to a base QFont. The shared styles are built from the
 * colours helper, some also setting a font family, pixel size or bold.
 */
#include "ui/grid/GridStyle.h"

namespace custos::grid {

bool GridStyle::isEmpty() const
{
    return !background && !textColor && fontFamily.isEmpty() && fontPixelSize == 0 && !bold;
}

GridStyle GridStyle::over(const GridStyle& base) const
{
    GridStyle s = *this;
    if (!s.background)
        s.background = base.background;
    if (!s.textColor)
        s.textColor = base.textColor;
    if (s.fontFamily.isEmpty())
        s.fontFamily = base.fontFamily;
    if (s.fontPixelSize == 0)
        s.fontPixelSize = base.fontPixelSize;
    // bold is optional, so an explicit false survives over a base that says true.
    if (!s.bold)
        s.bold = base.bold;
    return s;
}

QFont GridStyle::font(const QFont& base) const
{
    QFont f = base;
    // The family list keeps DejaVu Sans as a fallback when the named family is missing.
    if (!fontFamily.isEmpty())
        f.setFamilies({fontFamily, QStringLiteral("DejaVu Sans")});
    if (fontPixelSize > 0)
        f.setPixelSize(fontPixelSize);
    if (bold)
        f.setBold(*bold);
    return f;
}

GridStyle GridStyle::withBackground(const QColor& background)
{
    GridStyle s;
    s.background = background;
    return s;
}

GridStyle GridStyle::colours(const QColor& background, const QColor& text, bool bold)
{
    GridStyle s;
    s.background = background;
    s.textColor = text;
    // A false bold is left unset, so the style inherits the base's weight rather than forcing a
    // normal one.
    if (bold)
        s.bold = true;
    return s;
}

namespace SharedStyles {

namespace {

GridStyle verdana(const QColor& background, const QColor& text)
{
    GridStyle s = GridStyle::colours(background, text);
    s.fontFamily = QStringLiteral("Verdana");
    s.fontPixelSize = 11;
    // Explicitly not bold, so these styles override a bold base.
    s.bold = false;
    return s;
}

} // namespace

GridStyle cxStyle2() { return verdana(Qt::white, Qt::black); }
GridStyle cxStyle4() { return verdana(Qt::white, Qt::black); }
GridStyle cxStyle6() { return verdana(QColor(0x80, 0x80, 0x80), QColor(0xD4, 0xD0, 0xC8)); }
GridStyle cxStyle7() { return verdana(QColor(0x3A, 0x6E, 0xA5), Qt::white); }
GridStyle cxStyle8()
{
    GridStyle s = verdana(QColor(0xDE, 0xDE, 0xBC), Qt::black);
    s.textColor.reset(); // the grid's own text colour
    return s;
}
GridStyle cxStyle20()
{
    // Tahoma at 13 px and bold, over its own background and black text.
    GridStyle s = GridStyle::colours(QColor(0xD4, 0xD0, 0xC8), Qt::black, true);
    s.fontFamily = QStringLiteral("Tahoma");
    s.fontPixelSize = 13;
    return s;
}

} // namespace SharedStyles

} // namespace custos::grid
