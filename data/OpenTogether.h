#pragma once
// Datasets of one action opened or read again together: their statements go out as one
// pipeline of the connection (one round trip for the group), their rows are taken in the order
// given. A failing statement raises its error and every dataset of the group keeps what it
// held (a closed one stays closed).

#include "data/DataSet.h"
#include "session/Binds.h"
#include "session/Result.h"

#include <QString>
#include <utility>
#include <vector>

namespace custos::data {

class ClientDataSet;

// The statements ahead (commands whose effect the datasets read), then the datasets'
// statements as fetched, sent together on connection;
// their results in that order. DataError, before anything is sent, for a statement of another
// connection.
using Ahead = std::vector<std::pair<QString, session::Params>>;
std::vector<session::Result> sendTogether(session::DBXConnection& connection, const std::vector<DataSet::Fetch>& fetches,
                                          const Ahead& ahead = {});

// Opens those of dataSets that are closed; each one's before-open handler runs first, in order.
void openTogether(const std::vector<DataSet*>& dataSets);

// Opens every one of dataSets with its parameters as they are now, as closing and opening each
// would, after the statements ahead, and gives those statements' results; an open one is
// closed only once every statement has answered.
std::vector<session::Result> reopenTogether(const std::vector<DataSet*>& dataSets, const Ahead& ahead = {});

// The two halves of reopenTogether, for rows taken in later than they are read (or never):
// fetchTogether runs each dataset's before-open handler and sends the statements ahead and the
// datasets' together, giving the results in that order without touching the datasets;
// reopenFrom closes a dataset and opens it with rows fetched so.
std::vector<session::Result> fetchTogether(const std::vector<DataSet*>& dataSets, const Ahead& ahead = {});
void reopenFrom(DataSet& dataSet, session::Result rows);

// Reads the open client datasets again (refresh): each posts its record being edited and
// refuses with DataError while changes are pending, before anything is sent.
void refreshTogether(const std::vector<ClientDataSet*>& dataSets);

} // namespace custos::data
