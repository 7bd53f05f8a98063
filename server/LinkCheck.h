#pragma once
// A unit processed in its own database over a link the central database does not have would
// fail at its first statement with the server's message about the link's tables; the
// operations ask first and refuse with OperationError naming the unit and the link, before
// anything is sent.

#include <QString>

namespace custos::session {
class DBXConnection;
}

namespace custos::server {

// Nothing when dbLink is empty (the unit is processed here) or names a link the database has.
void requireDatabaseLink(session::DBXConnection& connection, const QString& dbLink, double unit);

} // namespace custos::server
