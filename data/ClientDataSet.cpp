/*
 * Runs the provider's query to open and re-read the dataset, and sends the logged changes back
 * through the provider. Edits are first posted into the change log. Changes then go row by row
 * through applyUpdates, or, when exactly one row is pending, travel with the re-reads in a single
 * sendTogether batch. Rows the server refuses keep their message on the log entry, and
 * updateErrors collects those messages. Aggregates are stored by unique_ptr and marked stale by
 * storeChanged. bindExpressions rebinds them against each newly loaded store.
 */
#include "data/ClientDataSet.h"

#include "data/DataError.h"
#include "data/OpenTogether.h"
#include "session/DatabaseError.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "session/Result.h"
#include "session/DBXConnection.h"

#include <algorithm>

namespace custos::data {

ClientDataSet::ClientDataSet(QObject* parent)
    : DataSet(parent)
{
}

ClientDataSet::~ClientDataSet() = default;

DataSet::Fetch ClientDataSet::fetchStatement() const
{
    // A fetch needs both a provider and a query: the query builds the statement with this
    // dataset's parameters, and the provider is stamped on the fetch.
    if (!m_provider || !m_provider->query())
        throw DataError(QStringLiteral("%1: conjunto de dados sem provedor ou consulta.").arg(objectName()));
    Fetch fetch = m_provider->query()->statementWith(m_params);
    fetch.provider = m_provider;
    return fetch;
}

void ClientDataSet::open()
{
    openWith([this] {
        const Fetch fetch = fetchStatement();
        // sendTogether gives one result per fetch, so the single fetch's rows are the front
        // result.
        return std::move(sendTogether(*fetch.connection, {fetch}).front());
    });
}

void ClientDataSet::readyToRefresh()
{
    if (!isActive())
        throw DataError(QStringLiteral("%1: operação não permitida com o conjunto de dados fechado.").arg(objectName()));
    // Posting first turns an open edit into a logged change, so the pending check below counts it.
    if (state() == State::Edit)
        post();
    if (changeCount() > 0)
        throw DataError(QStringLiteral("%1: há alterações pendentes; é preciso gravá-las antes de reler os dados.")
                            .arg(objectName()));
}

void ClientDataSet::refresh()
{
    readyToRefresh();
    const Fetch fetch = fetchStatement();
    replaceRows(std::move(sendTogether(*fetch.connection, {fetch}).front()));
}

int ClientDataSet::applyUpdates()
{
    if (!isActive())
        return 0;
    if (!m_provider)
        throw DataError(QStringLiteral("%1: conjunto de dados sem provedor.").arg(objectName()));
    if (state() == State::Edit)
        post();
    int refused = 0;
    auto& pending = changes();
    for (auto it = pending.begin(); it != pending.end();) {
        try {
            // Each row goes to the provider with its values as first loaded and its current
            // values.
            m_provider->applyUpdate(*this, it->second.original, store().rowValues(it->first));
            // A saved row leaves the log; erase returns the following entry, so the iterator is
            // not advanced again.
            it = pending.erase(it);
            continue;
        } catch (const session::DatabaseError& error) {
            it->second.error = error.message();
        } catch (const DataError& error) {
            it->second.error = error.message();
        }
        // Only database and data errors are caught here; any other exception leaves this loop with
        // the remaining rows still pending.
        ++refused;
        ++it;
    }
    Q_EMIT pendingChanged();
    return refused;
}

int ClientDataSet::applyUpdatesAndRefresh(const std::vector<ClientDataSet*>& rereads)
{
    if (isActive() && state() == State::Edit)
        post();
    // This dataset's own change count is left out, because its changes are the ones about to be
    // sent.
    const bool otherPending = std::any_of(rereads.begin(), rereads.end(), [this](const ClientDataSet* dataSet) {
        return dataSet != this && dataSet->changeCount() > 0;
    });
    // The combined path needs exactly one pending row here, no pending rows in the other re-read
    // datasets, and a provider.
    if (isActive() && changeCount() == 1 && !otherPending && m_provider)
        return applySingleAndRefresh(rereads);
    const int refused = applyUpdates();
    // After any refusal nothing is re-read, so every dataset keeps the rows it holds.
    if (refused == 0 && !rereads.empty())
        refreshTogether(rereads);
    return refused;
}

int ClientDataSet::applySingleAndRefresh(const std::vector<ClientDataSet*>& rereads)
{
    // This dataset is skipped: its one pending change would make readyToRefresh throw, and its
    // rows are replaced from the batch below anyway.
    for (ClientDataSet* dataSet : rereads) {
        if (dataSet != this)
            dataSet->readyToRefresh();
    }
    auto& pending = changes();
    const auto change = pending.begin();
    // Keeps the change pending with the message and reports one refused row.
    const auto refuse = [&](const QString& message) {
        change->second.error = message;
        Q_EMIT pendingChanged();
        return 1;
    };
    std::optional<Provider::SingleRowUpdate> update;
    try {
        update = m_provider->singleRowUpdateFor(*this, change->second.original, store().rowValues(change->first));
    } catch (const DataError& error) {
        return refuse(error.message());
    }
    // An empty optional drops the change without sending anything for it, then re-reads
    // separately.
    if (!update) {
        pending.erase(change);
        Q_EMIT pendingChanged();
        if (!rereads.empty())
            refreshTogether(rereads);
        return 0;
    }
    if (!m_provider->query() || !m_provider->query()->connection())
        return refuse(QStringLiteral("%1: provedor sem consulta ligada a uma conexão.").arg(m_provider->objectName()));
    std::vector<Fetch> fetches;
    for (const ClientDataSet* dataSet : rereads)
        fetches.push_back(dataSet->fetchStatement());
    std::vector<session::Result> results;
    try {
        // The count and update statements run before the fetches, so the results come back as row
        // count, update, then one per re-read, which is why the re-reads start at index 2.
        results = sendTogether(*m_provider->query()->connection(), fetches,
                               {{update->count.text, update->count.params}, {update->update.text, update->update.params}});
    } catch (const session::DatabaseError& error) {
        return refuse(error.message());
    }
    // Any affected-row count other than one refuses the change; the provider builds the message
    // from the row count read just before the update.
    if (results[1].affectedRows() != 1)
        return refuse(m_provider->notFoundOnce(results[0].value(0, 0).toLongLong()));
    pending.erase(change);
    Q_EMIT pendingChanged();
    for (std::size_t i = 0; i < rereads.size(); ++i)
        rereads[i]->replaceRows(std::move(results[2 + i]));
    return 0;
}

QStringList ClientDataSet::updateErrors() const
{
    QStringList errors;
    for (const auto& [row, change] : changes()) {
        if (!change.error.isEmpty())
            errors << change.error;
    }
    return errors;
}

std::optional<session::ColumnInfo> ClientDataSet::savedColumn(int column) const
{
    return m_provider ? m_provider->savedColumn(field(column).name()) : std::nullopt;
}

Aggregate& ClientDataSet::addAggregate(const QString& name, const QString& expression, const QString& displayFormat)
{
    // findAggregate compares names case-insensitively, so "Total" and "TOTAL" collide.
    if (findAggregate(name))
        throw DataError(QStringLiteral("%1: agregado '%2' declarado duas vezes.").arg(objectName(), name));
    auto aggregate = std::make_unique<Aggregate>(name, expression, displayFormat);
    // A closed dataset binds its aggregates when rows are next loaded, through bindExpressions.
    if (isActive())
        aggregate->bind([this](const QString& field) { return fieldColumn(field); }, store());
    aggregate->attach(&store());
    m_aggregates.push_back(std::move(aggregate));
    // Aggregates are held by unique_ptr, so this reference survives later additions to the vector.
    return *m_aggregates.back();
}

Aggregate* ClientDataSet::findAggregate(const QString& name) const
{
    for (const auto& aggregate : m_aggregates) {
        if (aggregate->name().compare(name, Qt::CaseInsensitive) == 0)
            return aggregate.get();
    }
    return nullptr;
}

Aggregate& ClientDataSet::aggregateByName(const QString& name) const
{
    Aggregate* aggregate = findAggregate(name);
    if (!aggregate)
        throw DataError(QStringLiteral("%1: agregado '%2' não encontrado.").arg(objectName(), name));
    return *aggregate;
}

void ClientDataSet::storeChanged()
{
    // Any change of the rows marks every aggregate for recomputation at its next read.
    for (const auto& aggregate : m_aggregates)
        aggregate->invalidate();
}

void ClientDataSet::bindExpressions(const RecordStore& columns)
{
    // Binds against the store being loaded, before it replaces the dataset's rows, so an unknown
    // field fails the load.
    for (const auto& aggregate : m_aggregates)
        aggregate->bind([this](const QString& field) { return fieldColumn(field); }, columns);
}

} // namespace custos::data
