/*
 * Runs the session layer's shared routines on the caller's connection, each with its statement
 * from SessionStatements.h and binds built fresh for every call.
 */
#include "session/SharedRoutines.h"

#include "session/DBXConnection.h"
#include "session/SessionStatements.h"

#include <stdexcept>

namespace custos::session {

int GetEmpresaSessao(DBXConnection& connection)
{
    const Result result =
        connection.query(statements::GetEmpresaSessao);
    // The company is read from the first row, its column found by name.
    return result.value(0, result.indexOf(QStringLiteral("EMPRESA"))).toInt();
}

std::pair<QString, Params> limpaClausulaIn(int chave)
{
    // Only builds the text and binds, so a caller can add them to a Pipeline; LimpaClausulaIn
    // below runs the same pair alone.
    return {statements::LimpaClausulaIn, Params().setInteger(QStringLiteral("Chave"), chave)};
}

void LimpaClausulaIn(DBXConnection& connection, int chave)
{
    const auto [text, params] = limpaClausulaIn(chave);
    connection.execute(text, params);
}

void InsereClausulaIn(DBXConnection& connection, int chave, const QVariant& value)
{
    const Statement* statement = nullptr;
    BindType type = BindType::Null;
    // A null QVariant maps to UnknownType and so reaches the default branch, throwing before
    // anything is sent.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
        statement = &statements::InsereClausulaInNumero;
        type = BindType::Integer;
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        // Integers and floating values share the NUMERO statement but are bound as Integer and
        // Number respectively.
        statement = &statements::InsereClausulaInNumero;
        type = BindType::Number;
        break;
    case QMetaType::QDate:
        statement = &statements::InsereClausulaInData;
        type = BindType::Date;
        break;
    case QMetaType::QDateTime:
        statement = &statements::InsereClausulaInData;
        type = BindType::DateTime;
        break;
    case QMetaType::QString:
        statement = &statements::InsereClausulaInCaracter;
        type = BindType::Text;
        break;
    default:
        throw std::invalid_argument("Tipo de dado inválido!");
    }
    connection.execute(*statement,
                       Params().setInteger(QStringLiteral("CHAVE"), chave).set(QStringLiteral("DADOS"), type, value));
}

} // namespace custos::session
