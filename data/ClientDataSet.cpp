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
        return std::move(sendTogether(*fetch.connection, {fetch}).front());
    });
}

void ClientDataSet::readyToRefresh()
{
    if (!isActive())
        throw DataError(QStringLiteral("%1: operação não permitida com o conjunto de dados fechado.").arg(objectName()));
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
    return applyPending({});
}

int ClientDataSet::applyUpdatesAndRefresh(const std::vector<ClientDataSet*>& rereads)
{
    if (isActive() && state() == State::Edit)
        post();
    const bool otherPending = std::any_of(rereads.begin(), rereads.end(), [this](const ClientDataSet* dataSet) {
        return dataSet != this && dataSet->changeCount() > 0;
    });
    if (!isActive() || changeCount() == 0 || otherPending) {
        const int refused = applyUpdates();
        if (refused == 0 && !rereads.empty())
            refreshTogether(rereads);
        return refused;
    }
    return applyPending(rereads);
}

int ClientDataSet::applyPending(const std::vector<ClientDataSet*>& rereads)
{
    if (!m_provider)
        throw DataError(QStringLiteral("%1: conjunto de dados sem provedor.").arg(objectName()));
    if (state() == State::Edit)
        post();
    for (ClientDataSet* dataSet : rereads) {
        if (dataSet != this)
            dataSet->readyToRefresh();
    }
    auto& pending = changes();
    int refused = 0;
    const auto refuse = [&refused](Change& change, const QString& message) {
        change.error = message;
        ++refused;
    };
    // The rows to write, each with its UPDATE; a row whose writable columns are as read has
    // nothing to write and is saved as it stands.
    std::vector<std::pair<int, Provider::SingleRowUpdate>> saves;
    for (auto it = pending.begin(); it != pending.end();) {
        std::optional<Provider::SingleRowUpdate> update;
        try {
            update = m_provider->singleRowUpdateFor(*this, it->second.original, store().rowValues(it->first));
        } catch (const DataError& error) {
            refuse(it->second, error.message());
            ++it;
            continue;
        }
        if (!update) {
            it = pending.erase(it);
            continue;
        }
        saves.emplace_back(it->first, std::move(*update));
        ++it;
    }
    session::DBXConnection* connection = m_provider->query() ? m_provider->query()->connection() : nullptr;
    if (saves.empty() || !connection) {
        for (const auto& save : saves)
            refuse(pending.at(save.first),
                   QStringLiteral("%1: provedor sem consulta ligada a uma conexão.").arg(m_provider->objectName()));
        Q_EMIT pendingChanged();
        if (refused == 0 && !rereads.empty())
            refreshTogether(rereads);
        return refused;
    }
    std::vector<Fetch> fetches;
    if (refused == 0) {
        for (const ClientDataSet* dataSet : rereads) {
            fetches.push_back(dataSet->fetchStatement());
            if (fetches.back().connection != connection)
                throw DataError(QStringLiteral("Conjuntos de dados de conexões diferentes não podem ser lidos juntos."));
        }
    }
    // Each row is a unit of its own, so that a row the server refuses takes no other with it;
    // the re-reads go after them all and see them. One row alone is read again with it, all or
    // nothing: a re-read that fails leaves the row pending and every dataset as it was.
    const bool readWithTheRow = saves.size() == 1;
    session::DBXConnection::Units units(*connection);
    for (const auto& [row, update] : saves) {
        units.add(update.count.text, update.count.params).add(update.update.text, update.update.params);
        if (!readWithTheRow)
            units.endUnit();
    }
    for (const Fetch& fetch : fetches)
        units.add(fetch.text, fetch.params);
    std::vector<session::DBXConnection::UnitOutcome> outcomes;
    try {
        outcomes = units.run();
    } catch (const session::DatabaseError& error) {
        for (const auto& save : saves)
            refuse(pending.at(save.first), error.message());
        Q_EMIT pendingChanged();
        return refused;
    }
    for (std::size_t i = 0; i < saves.size(); ++i) {
        const session::DBXConnection::UnitOutcome& outcome = outcomes[i];
        Change& change = pending.at(saves[i].first);
        if (outcome.error)
            refuse(change, outcome.error->message());
        else if (outcome.results[1].affectedRows() != 1)
            refuse(change, m_provider->notFoundOnce(outcome.results[0].value(0, 0).toLongLong()));
        else
            pending.erase(saves[i].first);
    }
    Q_EMIT pendingChanged();
    if (refused > 0 || fetches.empty())
        return refused;
    session::DBXConnection::UnitOutcome& read = outcomes.back();
    if (read.error)
        session::raiseDatabaseError(read.error->message(), read.error->sqlState(), read.error->summary());
    const std::size_t first = read.results.size() - rereads.size();
    for (std::size_t i = 0; i < rereads.size(); ++i)
        rereads[i]->replaceRows(std::move(read.results[first + i]));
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
    if (findAggregate(name))
        throw DataError(QStringLiteral("%1: agregado '%2' declarado duas vezes.").arg(objectName(), name));
    auto aggregate = std::make_unique<Aggregate>(name, expression, displayFormat);
    if (isActive())
        aggregate->bind([this](const QString& field) { return fieldColumn(field); }, store());
    aggregate->attach(&store());
    m_aggregates.push_back(std::move(aggregate));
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
    for (const auto& aggregate : m_aggregates)
        aggregate->invalidate();
}

void ClientDataSet::bindExpressions(const RecordStore& columns)
{
    for (const auto& aggregate : m_aggregates)
        aggregate->bind([this](const QString& field) { return fieldColumn(field); }, columns);
}

} // namespace custos::data
