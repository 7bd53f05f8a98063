#pragma once
// Datasets of one action opened or read again together: their statements go out as one
// pipeline of the connection (one round trip for the group), their rows are taken in the order
// given. A failing statement raises its error and every dataset of the group keeps what it
// held (a closed one stays closed).

#include <vector>

namespace custos::data {

class ClientDataSet;
class DataSet;

// Opens those of dataSets that are closed; each one's before-open handler runs first, in order.
void openTogether(const std::vector<DataSet*>& dataSets);

// Reads the open client datasets again (refresh): each posts its record being edited and
// refuses with DataError while changes are pending, before anything is sent.
void refreshTogether(const std::vector<ClientDataSet*>& dataSets);

} // namespace custos::data
