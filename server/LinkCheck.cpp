/*
 * Looks up the unit's link in ALL_DB_LINKS through Q_DatabaseLink and raises OperationError when
 * it is missing, so no statement is sent over a link that does not exist.
 */
#include "server/LinkCheck.h"

#include "session/DBXConnection.h"
#include "server/OperationError.h"
#include "server/ServerStatements.h"

namespace custos::server {

void requireDatabaseLink(session::DBXConnection& connection, const QString& dbLink, double unit)
{
    if (dbLink.isEmpty())
        return;
    // The name is upper-cased, so "lk" and "LK" both match a row stored as "LK".
    const session::Result found =
        connection.query(statements::Q_DatabaseLink, session::Params().setText(QStringLiteral("DB_LINK"), dbLink.toUpper()));
    if (found.value(0, 0).toInt() > 0)
        return;
    // The unit is printed with no decimals: 12.0 becomes "12".
    throw OperationError(QStringLiteral("A unidade %1 é processada pelo link de banco de dados \"%2\", que não existe neste "
                                        "banco de dados. Verifique o link (DBLINK) no cadastro da unidade.")
                             .arg(QString::number(unit, 'f', 0), dbLink));
}

} // namespace custos::server
