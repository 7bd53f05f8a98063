/*
 * Shows a message in a QMessageBox with the application title, mapping the program's message types
 * and button sets to Qt's and the pressed button back. When a hook is installed, it receives every
 * message instead, and its answer is returned with no box. ScopedMessageHook installs a hook for
 * its lifetime and puts back the one it replaced, so nested scopes unwind in reverse order.
 */
#include "ui/MessageBox.h"

#include <QMessageBox>

namespace custos::ui {

namespace {

DetailedMessageHook& currentHook()
{
    static DetailedMessageHook hook;
    return hook;
}

QMessageBox::Icon iconOf(MessageType type)
{
    switch (type) {
    case MessageType::Information:
        return QMessageBox::Information;
    case MessageType::Warning:
        return QMessageBox::Warning;
    case MessageType::Error:
        return QMessageBox::Critical;
    case MessageType::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enumeration.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageResult resultOf(int button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    case QMessageBox::Cancel:
        return MessageResult::Cancel;
    default:
        break;
    }
    // Any other button code falls back to the negative answer of the set shown: Ok for Ok, No for
    // YesNo, Cancel for OkCancel.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
        return MessageResult::No;
    case MessageButtons::OkCancel:
        return MessageResult::Cancel;
    }
    return MessageResult::Cancel;
}

// The messages break lines with a carriage return (alone or before a line feed).
QString withLineBreaks(QString text)
{
    // The carriage return and line feed pair goes first; in the other order, each pair would turn
    // into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString applicationTitle()
{
    return QStringLiteral("Varnelle CUSTOS");
}

MessageResult showMessage(MessageType type, MessageButtons buttons, const QString& text, QWidget* parent)
{
    return showMessage(type, buttons, text, QString(), parent);
}

MessageResult showMessage(MessageType type, MessageButtons buttons, const QString& text, const QString& detail,
                          QWidget* parent)
{
    if (currentHook())
        return currentHook()(type, buttons, text, detail);
    QMessageBox box(iconOf(type), applicationTitle(), withLineBreaks(text),
                    buttonsOf(buttons), parent);
    // Plain text keeps characters such as < from being read as markup.
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box.setDetailedText(withLineBreaks(detail));
    // Escape answers No.
    if (buttons == MessageButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    return resultOf(box.exec(), buttons);
}

ScopedMessageHook::ScopedMessageHook(MessageHook hook)
    : ScopedMessageHook(DetailedMessageHook(
          [hook = std::move(hook)](MessageType type, MessageButtons buttons, const QString& text, const QString&) {
              return hook(type, buttons, text);
          }))
{
}

// The replaced hook is moved out before the new one goes in, so the destructor can restore it.
ScopedMessageHook::ScopedMessageHook(DetailedMessageHook hook) : m_previous(std::move(currentHook()))
{
    currentHook() = std::move(hook);
}

ScopedMessageHook::~ScopedMessageHook()
{
    currentHook() = std::move(m_previous);
}

} // namespace custos::ui
