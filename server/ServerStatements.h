#pragma once
// The statements of the day operations that are not built from the run's values. See
// Statement.h.

#include "session/Statement.h"

namespace custos::server::statements {

inline session::StatementList& list()
{
    static session::StatementList all;
    return all;
}

// Whether the database knows a database link of that name.
inline const session::Statement Q_DatabaseLink{list(), "Q_DatabaseLink",
                                               QStringLiteral("SELECT COUNT(*) QTDE FROM ALL_DB_LINKS WHERE DB_LINK = :DB_LINK"),
                                               {{"DB_LINK", session::BindType::Text}}};

} // namespace custos::server::statements
