/*
 * Keeps the QString message alongside the std::string that std::runtime_error holds.
 */
#include "server/OperationError.h"

namespace custos::server {

OperationError::OperationError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace custos::server
