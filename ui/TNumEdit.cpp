/*
 * A right-aligned line edit for numbers with a fixed count of decimals. kindOf sorts the key
 * presses, refuses filters them and the type helpers apply them, keeping the text to a sign,
 * digits and one locale decimal separator. With focus the raw text is edited; without it,
 * paintEvent draws the value reformatted, with group separators when enabled. Value reads the text
 * back from its digits and first separator, and focus-out holds the focus while the value is
 * outside a set range.
 */
#include "ui/TNumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOptionFrame>
#include <cmath>

namespace custos::ui {

namespace {

const QChar kMinus = QLatin1Char('-');

// QLineEdit keeps this much room between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
}

QChar TNumEdit::decimalSeparator() const
{
    return locale().decimalPoint().at(0);
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read before the decimals change, then written again with the new count.
    const double value = Value();
    m_decimals = qMax(0, decimals);
    setText(fixedText(value));
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

double TNumEdit::Value() const
{
    const QString text = this->text();
    const QChar separator = decimalSeparator();
    QString number = QStringLiteral("0");
    bool separatorSeen = false;
    // Other characters, such as group separators, are skipped. Example with a comma separator:
    // "-1.234,56" builds "01234.56" and returns -1234.56.
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            number += c;
        } else if (c == separator && !separatorSeen) {
            number += QLatin1Char('.');
            separatorSeen = true;
        }
    }
    double value = number.toDouble();
    // The sign applies only when a digit or the separator was found.
    if (number != QLatin1String("0") && text.startsWith(kMinus))
        value = -value;
    return value == 0 ? 0.0 : value; // "-0" reads as a plain 0
}

void TNumEdit::setValue(double value)
{
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::formatted(double value, bool separators) const
{
    QLocale format = locale();
    format.setNumberOptions(separators ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    // A negative number that shows as zero is written without its sign.
    if (std::abs(value) < 0.5 * std::pow(10.0, -m_decimals))
        value = 0.0;
    return format.toString(value, 'f', m_decimals);
}

QString TNumEdit::fixedText(double value) const
{
    return formatted(value, false);
}

QString TNumEdit::shownText() const
{
    // While focused the raw text is shown, so editing is not disturbed.
    return hasFocus() ? text() : formatted(Value(), m_showSeparator);
}

bool TNumEdit::wholeTextSelected() const
{
    return hasSelectedText() && selectedText().size() == text().size();
}

bool TNumEdit::outOfRange() const
{
    // Both bounds at 0 means no range check.
    if (m_minValue == 0 && m_maxValue == 0)
        return false;
    const double value = Value();
    return value > m_maxValue || value < m_minValue;
}

TNumEdit::KeyKind TNumEdit::kindOf(const QKeyEvent* event) const
{
    const int key = event->key();
    // Ctrl or Meta with C, V or X goes to the clipboard handling; other letter shortcuts are
    // refused, and anything else is left to QLineEdit.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        if (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X)
            return KeyKind::Clipboard;
        return key >= Qt::Key_A && key <= Qt::Key_Z ? KeyKind::Refused : KeyKind::NotACharacter;
    }
    switch (key) {
    case Qt::Key_Backspace:
        return KeyKind::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return KeyKind::NotACharacter;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return KeyKind::NotACharacter;
    const QChar c = text.at(0);
    if (isAsciiDigit(c))
        return KeyKind::Digit;
    // Comma, dot and the locale separator all count as a separator; typeSeparator inserts only the
    // locale one.
    if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == decimalSeparator())
        return KeyKind::Separator;
    if (c == kMinus)
        return KeyKind::Minus;
    return KeyKind::Refused;
}

bool TNumEdit::refuses(KeyKind kind) const
{
    if (kind == KeyKind::Refused)
        return true;
    // Nothing may be typed in front of the minus sign.
    if (kind != KeyKind::Minus && cursorPosition() == 0 && text().startsWith(kMinus) && !hasSelectedText())
        return true;
    // A separator is refused when the field has no decimals.
    return kind == KeyKind::Separator && m_decimals == 0;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const KeyKind kind = kindOf(event);
    // Read-only fields and non-character keys keep QLineEdit's own handling, such as navigation
    // and delete.
    if (kind == KeyKind::NotACharacter || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Refused keys beep and are swallowed without reaching QLineEdit.
    bool accepted = !refuses(kind);
    if (accepted) {
        switch (kind) {
        case KeyKind::Minus:
            // With the whole text selected, minus replaces it; otherwise it toggles the sign
            // wherever the caret is.
            if (wholeTextSelected())
                insert(QString(kMinus));
            else
                accepted = toggleSign();
            break;
        case KeyKind::Separator:
            typeSeparator();
            break;
        case KeyKind::Digit:
            accepted = typeDigit(event->text().at(0));
            break;
        // Clipboard and Backspace keys land here and go to QLineEdit unchanged.
        default:
            QLineEdit::keyPressEvent(event);
            return;
        }
    }
    if (!accepted)
        QApplication::beep();
    // The event is accepted even after a beep, so it does not pass on to the parent.
    event->accept();
}

bool TNumEdit::toggleSign()
{
    const QString text = this->text();
    const int caret = cursorPosition();
    if (text.startsWith(kMinus)) {
        setText(text.mid(1));
        // The caret moves back one place to stay before the same character.
        setCursorPosition(qMax(0, caret - 1));
        return true;
    }
    if (Value() == 0)
        return true; // zero stays unsigned
    // QLineEdit's maxLength defaults to 32767.
    if (text.size() >= maxLength())
        return false; // the sign would not fit
    setText(kMinus + text);
    setCursorPosition(caret + 1);
    return true;
}

void TNumEdit::typeSeparator()
{
    const QChar separator = decimalSeparator();
    const int existing = text().indexOf(separator);
    // A second separator only moves the caret just past the existing one, unless the whole text is
    // selected and about to be replaced.
    if (existing >= 0 && !wholeTextSelected()) {
        deselect();
        setCursorPosition(existing + 1);
        return;
    }
    if (hasSelectedText())
        del();
    const QString text = this->text();
    const int caret = cursorPosition();
    // When more than m_decimals characters follow the caret, the tail is cut. Example with 2
    // decimals and a comma: "12345" with the caret after "12" becomes "1234", then "12,34".
    if (text.size() - caret > m_decimals) {
        setText(text.left(caret + m_decimals));
        setCursorPosition(caret);
    }
    insert(QString(separator));
}

bool TNumEdit::typeDigit(QChar digit)
{
    const QString text = this->text();
    const int separator = text.indexOf(decimalSeparator());
    const int caret = cursorPosition();
    // decimalsFull means the digits after the separator already reach m_decimals.
    const bool decimalsFull = separator >= 0 && text.size() - separator - 1 >= m_decimals;
    // With no selection and the caret in a full decimal part, a digit at the very end is refused;
    // elsewhere the last digit is dropped to make room. Example with 2 decimals: "1,25" with the
    // caret after "1,2" becomes "1,27" when 7 is typed.
    if (decimalsFull && caret > separator && !hasSelectedText()) {
        if (caret >= text.size())
            return false;
        // The new digit takes the place of the last one.
        setText(text.chopped(1));
        setCursorPosition(caret);
    }
    insert(QString(digit));
    return true;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Focus shows the fixed text without group separators and selects it, so typing overwrites it.
    setText(fixedText(Value()));
    selectAll();
    // A mouse click would place the caret and lose the selection, so mouseReleaseEvent selects
    // everything once more.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Only these reasons run the range check; switching windows or opening a popup leaves the
    // field unchecked.
    const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
                         reason == Qt::OtherFocusReason;
    if (leaving && isVisible() && isEnabled() && outOfRange()) {
        // A connected OnOutOfRange handler takes the place of the beep.
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
            Q_EMIT OnOutOfRange();
        else
            QApplication::beep();
        selectAll();
        // Returning before QLineEdit's handler and taking the focus back keeps the user in the
        // field until the value fits.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    m_selectOnRelease = false;
    QLineEdit::focusOutEvent(event);
    update();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // With focus, QLineEdit paints the editable text and the caret.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    // Without focus, the style draws the frame and the formatted text is drawn by hand, so it can
    // differ from text().
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    area.adjust(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        area.adjust(0, 0, -1, 0); // the last character stands 1 pixel inside the margin
    else if (horizontal & Qt::AlignHCenter)
        area = QRect(rect().left(), area.top(), rect().width(), area.height()); // centred between the edges
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setFont(font());
    // shownText gives the formatted value, with group separators when m_showSeparator is set.
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), shownText());
}

} // namespace custos::ui
