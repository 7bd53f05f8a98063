/*
 * Sets a bind parameter by name and converts the value to the type the parameter already declares.
 * When the parameter is undeclared or declared Null, the type is inferred from the value's own
 * QVariant type.
 */
#include "server/day/DayParameters.h"

#include "session/Binds.h"

namespace custos::dayproc {

using session::BindType;

namespace {

BindType typeOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return BindType::Date;
    case QMetaType::QDateTime:
        return BindType::DateTime;
    case QMetaType::QString:
        return BindType::Text;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return BindType::Integer;
    default:
        // Every other type, doubles and bools included, binds as a number.
        return BindType::Number;
    }
}

QVariant asType(const QVariant& value, BindType type)
{
    // A null value stays null, whatever the type.
    if (value.isNull())
        return {};
    switch (type) {
    case BindType::Number:
        return value.toDouble();
    case BindType::Integer:
        return value.toLongLong();
    case BindType::Text:
        return value.toString();
    case BindType::Date:
        // A date-time bound as a date loses its time of day.
        return value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().date()) : QVariant(value.toDate());
    case BindType::DateTime:
        return value.toDateTime();
    case BindType::Null:
        break;
    }
    return value;
}

} // namespace

void setParameter(session::Params& params, const QString& name, const QVariant& value)
{
    const session::BindValue* declared = params.find(name);
    // A declared type wins: an integer value set on a parameter declared Number is sent as a
    // double, so 5 becomes 5.0.
    const BindType type = declared && declared->type != BindType::Null ? declared->type : typeOfValue(value);
    params.set(name, type, asType(value, type));
}

} // namespace custos::dayproc
