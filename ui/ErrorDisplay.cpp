/*
 * Turns an exception into user text (a database error's own text, otherwise what() read as UTF-8)
 * and shows it in an error box over the parent or the active window.
 */
#include "ui/ErrorDisplay.h"

#include "session/DatabaseError.h"
#include "ui/MessageBox.h"

#include <QApplication>

namespace custos::ui {

QString errorText(const std::exception& error)
{
    const auto* database = dynamic_cast<const session::DatabaseError*>(&error);
    return database ? database->userText() : QString::fromUtf8(error.what());
}

void showError(const std::exception& error, QWidget* parent)
{
    showMessage(MessageType::Error, MessageButtons::Ok, errorText(error),
                parent ? parent : QApplication::activeWindow());
}

} // namespace custos::ui
