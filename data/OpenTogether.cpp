/*
 * Sends the fetch statements of several datasets over one connection as a single pipeline and
 * hands each result back to its dataset. Every entry point builds DataSet::Fetch entries in
 * dataset order, preparing each dataset before taking its statement. sendTogether returns results
 * in that same order, after the results of any statements sent ahead. Each dataset is then opened,
 * reopened or given new rows from the result at its position.
 */
#include "data/OpenTogether.h"

#include "data/ClientDataSet.h"
#include "data/Provider.h"
#include "session/DBXConnection.h"
#include "data/DataError.h"

#include <algorithm>
#include <optional>

namespace custos::data {

namespace {

// sendTogether on the first dataset's connection; nothing is sent without a dataset.
std::vector<session::Result> sendTogether(const std::vector<DataSet::Fetch>& fetches, const Ahead& ahead = {})
{
    // With no fetches nothing is sent, not even ahead statements; otherwise the first fetch's
    // connection carries them all.
    if (fetches.empty())
        return {};
    return sendTogether(*fetches.front().connection, fetches, ahead);
}

} // namespace

std::vector<session::Result> sendTogether(session::DBXConnection& connection, const std::vector<DataSet::Fetch>& fetches,
                                          const Ahead& ahead)
{
    // Results come back in the order statements are added: ahead ones, then fetches, then
    // column-type requests.
    session::DBXConnection::Pipeline pipeline(connection);
    for (const auto& [text, params] : ahead)
        pipeline.add(text, params);
    for (const DataSet::Fetch& fetch : fetches) {
        // Every fetch must use the same connection; the check raises before the pipeline runs.
        if (fetch.connection != &connection)
            throw DataError(QStringLiteral("Conjuntos de dados de conexões diferentes não podem ser lidos juntos."));
        pipeline.add(fetch.text, fetch.params);
    }
    // The types of the columns the datasets save go along the first time (inside an explicit
    // transaction the statements go one by one, so they are left to the first value typed).
    std::vector<const Provider*> asking;
    for (const DataSet::Fetch& fetch : fetches) {
        // Each provider is asked at most once, even when several datasets share it.
        if (!fetch.provider || connection.inTransaction()
            || std::find(asking.begin(), asking.end(), fetch.provider) != asking.end())
            continue;
        if (const std::optional<Provider::Statement> columns = fetch.provider->savedColumnsStatement()) {
            pipeline.add(columns->text, columns->params);
            asking.push_back(fetch.provider);
        }
    }
    std::vector<session::Result> results = pipeline.run();
    // The column-type results sit at the tail: 2 ahead, 3 fetches and 1 provider give 6 results,
    // so read is 5, results[5] goes to the provider and 5 are returned.
    const std::size_t read = results.size() - asking.size();
    for (std::size_t i = 0; i < asking.size(); ++i)
        asking[i]->noteSavedColumns(results[read + i]);
    results.resize(read);
    return results;
}

// Datasets already active are left untouched; since nothing goes ahead, results[i] belongs to
// opening[i].
void openTogether(const std::vector<DataSet*>& dataSets)
{
    std::vector<DataSet*> opening;
    for (DataSet* dataSet : dataSets) {
        if (!dataSet->isActive())
            opening.push_back(dataSet);
    }
    std::vector<DataSet::Fetch> fetches;
    for (DataSet* dataSet : opening) {
        dataSet->beforeOpening();
        fetches.push_back(dataSet->fetchStatement());
    }
    std::vector<session::Result> results = sendTogether(fetches);
    for (std::size_t i = 0; i < opening.size(); ++i)
        opening[i]->openFrom(std::move(results[i]));
}

std::vector<session::Result> fetchTogether(const std::vector<DataSet*>& dataSets, const Ahead& ahead)
{
    std::vector<DataSet::Fetch> fetches;
    for (DataSet* dataSet : dataSets) {
        dataSet->beforeOpening();
        fetches.push_back(dataSet->fetchStatement());
    }
    return sendTogether(fetches, ahead);
}

void reopenFrom(DataSet& dataSet, session::Result rows)
{
    dataSet.close();
    dataSet.openFrom(std::move(rows));
}

std::vector<session::Result> reopenTogether(const std::vector<DataSet*>& dataSets, const Ahead& ahead)
{
    std::vector<session::Result> results = fetchTogether(dataSets, ahead);
    for (std::size_t i = 0; i < dataSets.size(); ++i)
        reopenFrom(*dataSets[i], std::move(results[ahead.size() + i]));
    results.resize(dataSets.empty() ? 0 : ahead.size());
    return results;
}

void refreshTogether(const std::vector<ClientDataSet*>& dataSets)
{
    std::vector<DataSet::Fetch> fetches;
    for (ClientDataSet* dataSet : dataSets) {
        // Each dataset is readied before its statement is taken; its rows are then replaced rather
        // than closed and reopened.
        dataSet->readyToRefresh();
        fetches.push_back(dataSet->fetchStatement());
    }
    std::vector<session::Result> results = sendTogether(fetches);
    for (std::size_t i = 0; i < dataSets.size(); ++i)
        dataSets[i]->replaceRows(std::move(results[i]));
}

} // namespace custos::data
