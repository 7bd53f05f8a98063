/*
 * Shows the day operations' notices as message boxes over a parent window. Each notice's type and
 * buttons are mapped onto the message box's own, and the returned callback tells whether the user
 * accepted.
 */
#include "dayproc/NoticeBoxes.h"

#include "ui/MessageBox.h"

namespace custos::dayproc {

namespace {

ui::MessageType typeOf(NoticeType type)
{
    switch (type) {
    case NoticeType::Information:
        return ui::MessageType::Information;
    case NoticeType::Error:
        return ui::MessageType::Error;
    case NoticeType::Confirmation:
        break;
    }
    // Confirmation, and any value outside the listed ones, falls through to a confirmation box.
    return ui::MessageType::Confirmation;
}

ui::MessageButtons buttonsOf(NoticeButtons buttons)
{
    switch (buttons) {
    case NoticeButtons::Ok:
        return ui::MessageButtons::Ok;
    case NoticeButtons::OkCancel:
        return ui::MessageButtons::OkCancel;
    case NoticeButtons::YesNo:
        break;
    }
    // YesNo, and any value outside the listed ones, gives Yes/No buttons.
    return ui::MessageButtons::YesNo;
}

} // namespace

Notify noticeBoxes(QWidget* parent)
{
    return [parent](const Notice& notice) {
        const ui::MessageResult answer =
            ui::showMessage(typeOf(notice.type), buttonsOf(notice.buttons), notice.text, notice.detail, parent);
        // Only Yes or Ok counts as acceptance; any other answer gives false.
        return answer == ui::MessageResult::Yes || answer == ui::MessageResult::Ok;
    };
}

} // namespace custos::dayproc
