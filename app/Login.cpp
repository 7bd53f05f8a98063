/*
 * Logs a user in on the connection given. The company text is checked before the connection is
 * touched. The connection is then reopened with the values given, and the role, the session
 * company and the user look-up run on it in that order. The result is the access level in the
 * user's first row; a refusal comes as one of the two exception types.
 */
#include "app/Login.h"

#include "app/AppStatements.h"
#include "session/DBXConnection.h"

namespace custos::app {

// what() is built from message(), so the text is the same whichever of the two the caller reads.
UnregisteredUserError::UnregisteredUserError() : std::runtime_error(message().toStdString()) {}

QString UnregisteredUserError::message()
{
    return QStringLiteral("Este usuário não tem permissão para acessar o sistema de custo.");
}

InvalidCompanyError::InvalidCompanyError(const QString& company)
    : std::runtime_error(QStringLiteral("Empresa inválida: \"%1\". Informe o número da empresa, de 1 a 99.")
                             .arg(company)
                             .toStdString())
{
}

std::optional<int> companyNumber(const QString& text)
{
    bool ok = false;
    // " 7 " gives 7, while "7a", "0" and "100" give nothing.
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 99)
        return std::nullopt;
    return number;
}

QString logIn(session::DBXConnection& connection, const LoginValues& values)
{
    if (!companyNumber(values.company))
        throw InvalidCompanyError(values.company);
    if (connection.isConnected())
        connection.close();
    connection.setParam(QStringLiteral("DATABASE"), values.database);
    connection.setParam(QStringLiteral("USER_NAME"), values.user.trimmed());
    connection.setParam(QStringLiteral("PASSWORD"), values.password);
    connection.setParam(QStringLiteral("DEFAULT COMPANY"), values.company);
    connection.open();
    connection.execute(statements::Q_SetRole);
    // The company is sent as the text given, not as the parsed number.
    connection.execute(statements::Q_ConectaEmpresa,
                       session::Params().setText(QStringLiteral("EMPRESA"),
                                                 connection.param(QStringLiteral("DEFAULT COMPANY"))));
    const session::Result user = connection.query(
        statements::Q_User,
        session::Params().setText(QStringLiteral("USERNAME"), connection.param(QStringLiteral("USER_NAME"))));
    if (user.rowCount() == 0)
        throw UnregisteredUserError();
    return user.value(0, user.indexOf(QStringLiteral("NIVEL_ACESSO"))).toString();
}

bool isOperator(const QString& nivelAcesso)
{
    return nivelAcesso == QLatin1String("USR");
}

} // namespace custos::app
