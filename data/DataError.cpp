/*
 * Keeps the message as a QString and as what() text.
 */
#include "data/DataError.h"

namespace custos::data {

DataError::DataError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

} // namespace custos::data
