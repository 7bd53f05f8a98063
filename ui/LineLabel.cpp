/*
 * Paints one line of plain text through the cached LaidOutLine; rich text, wrapped or multi-line
 * text, and labels with a buddy go to QLabel's own painting.
 */
#include "ui/LineLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace custos::ui {

bool LineLabel::isOneLineOfPlainText() const
{
    const QString& shown = text();
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
    // A buddy is excluded because QLabel then treats ampersands as mnemonics.
    return !rich && !wordWrap() && !buddy() && !shown.contains(u'\n');
}

void LineLabel::paintEvent(QPaintEvent* event)
{
    if (!isOneLineOfPlainText()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    if (text().isEmpty())
        return;
    // The text's rectangle as QLabel places it: inside the margin, the indent taken on the
    // aligned side.
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int indent = this->indent();
    // A negative indent means automatic: with a frame it is half an x width less the margin, so an
    // 8-pixel x and a margin of 0 give 4.
    if (indent < 0 && frameWidth())
        indent = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    // The text colour follows the enabled state, as QLabel's does.
    painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
    m_line.draw(painter, r, align, text(), font());
}

} // namespace custos::ui
