#pragma once
// A client dataset (prefix CDS_): the in-memory copy of its provider's query that windows
// read, edit and total. Opening runs the query with its parameters (the dataset's own
// parameters taking the place of the query's of the same name) and fetches every row. Posted
// rows stay in the change log until applyUpdates() sends them through the provider; rows the
// database refuses stay pending with its message, the others are saved. A re-read (refresh)
// with pending changes is refused; closing drops them.

#include "data/Aggregate.h"
#include "session/Binds.h"
#include "data/DataSet.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace custos::data {

class Provider;

class ClientDataSet : public DataSet
{
    Q_OBJECT
public:
    explicit ClientDataSet(QObject* parent = nullptr);
    ~ClientDataSet() override;

    void setProvider(Provider* provider) { m_provider = provider; }
    Provider* provider() const { return m_provider; }

    session::Params& params() { return m_params; }
    const session::Params& params() const { return m_params; }

    void open() override;
    Fetch fetchStatement() const override;
    // Runs the query again with the same parameters and replaces the rows, keeping the record
    // number where it can. Raises DataError while changes are pending.
    void refresh();

    // Sends every pending change (posting the record being edited first), all in one round
    // trip: one UPDATE per row, each applied on its own, writing nothing unless it finds
    // exactly one row. Returns the number of rows refused; they stay pending with their
    // messages in updateErrors(), the others are saved.
    int applyUpdates();
    // Sends the pending changes as applyUpdates does and, in the same round trip, reads each of
    // rereads again as refresh does, after the saves and seeing them; returns the number of
    // rows refused, and then every dataset keeps what it held. One pending row alone is applied
    // with the re-reads or not at all (a failing re-read leaves it pending with the message).
    // A re-read dataset with changes of its own pending is refused as refresh refuses it, after
    // the save.
    int applyUpdatesAndRefresh(const std::vector<ClientDataSet*>& rereads);
    QStringList updateErrors() const;

    // The provider's column of its table for a field a save writes.
    std::optional<session::ColumnInfo> savedColumn(int column) const override;

    // Raises DataError for an expression that does not parse, or (when the dataset is open)
    // names an unknown field; an unknown field of an aggregate added before opening makes the
    // opening fail.
    Aggregate& addAggregate(const QString& name, const QString& expression, const QString& displayFormat = QString());
    Aggregate* findAggregate(const QString& name) const; // case-insensitive
    Aggregate& aggregateByName(const QString& name) const;
    int aggregateCount() const { return int(m_aggregates.size()); }
    Aggregate& aggregate(int index) const { return *m_aggregates[std::size_t(index)]; } // in the order added

protected:
    friend void refreshTogether(const std::vector<ClientDataSet*>& dataSets);
    // Posts the record being edited; raises DataError when the dataset is closed or changes
    // are pending (a re-read would drop them).
    void readyToRefresh();
    void storeChanged() override;
    void bindExpressions(const RecordStore& columns) override;

private:
    // Sends the pending changes of an open dataset with rereads read again after them.
    int applyPending(const std::vector<ClientDataSet*>& rereads);

    Provider* m_provider = nullptr;
    session::Params m_params;
    std::vector<std::unique_ptr<Aggregate>> m_aggregates;
};

} // namespace custos::data
