#pragma once
// Datasets of one action opened or read again together: their statements go out as one
// pipeline of the connection (one round trip for the group), their rows are taken in the order
// given. A failing statement raises its error and every dataset of the group keeps what it
// held (a closed one stays closed).

#include "session/Binds.h"
#include "session/Result.h"

#include <QString>
#include <utility>
#include <vector>

namespace custos::data {

class ClientDataSet;
class DataSet;

// Opens those of dataSets that are closed; each one's before-open handler runs first, in order.
void openTogether(const std::vector<DataSet*>& dataSets);

// Statements sent ahead of the datasets' in the same pipeline (commands whose effect the
// datasets read).
using Ahead = std::vector<std::pair<QString, session::Params>>;

// Opens every one of dataSets with its parameters as they are now, as closing and opening each
// would, after the statements ahead, and gives those statements' results; an open one is
// closed only once every statement has answered.
std::vector<session::Result> reopenTogether(const std::vector<DataSet*>& dataSets, const Ahead& ahead = {});

// Reads the open client datasets again (refresh): each posts its record being edited and
// refuses with DataError while changes are pending, before anything is sent.
void refreshTogether(const std::vector<ClientDataSet*>& dataSets);

} // namespace custos::data
