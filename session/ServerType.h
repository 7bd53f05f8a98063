#pragma once
// The server type a bind is sent as, for the connection and for whatever plans a statement the
// way the connection sends it.

#include "session/Binds.h"

#include <QString>

namespace custos::session {

// numeric, int8, text, oracle.date, and unknown for Null (the server infers it from the
// statement).
QString serverType(BindType type);

} // namespace custos::session
