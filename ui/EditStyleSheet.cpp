/*
 * Builds a style sheet from an EditStyle. Disabled edits lose their border and show over white
 * with the style's text colour and weight. Focused edits take the focus colour, or the tooltip
 * base colour when none is set.
 */
#include "ui/EditStyleSheet.h"

#include <QToolTip>
#include <QWidget>

namespace custos::ui {

void applyEditStyle(QWidget* edit, const EditStyle& style)
{
    const QColor focused = style.focusedBackground.isValid()
                               ? style.focusedBackground
                               : QToolTip::palette().color(QPalette::ToolTipBase);
    edit->setStyleSheet(
        QStringLiteral("*:disabled { border: none; background: white; color: %1; font-weight: %2; }"
                       " *:focus { background: %3; }")
            .arg(style.disabledText.name(),
                 style.disabledBold ? QStringLiteral("bold") : QStringLiteral("normal"), focused.name()));
}

} // namespace custos::ui
