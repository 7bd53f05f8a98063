#pragma once
// The maintenance of a unit's dated parameter sets, without widgets: the window
// (TF_ParametrosCusto) and the command line use it alike. A set is read whole (its columns and
// its six child tables), edited in memory and saved all or nothing: when the server refuses any
// part of a save (a closed day, an overlap, a user who may not change sets) nothing of it is
// written and the caller still holds its edits. The rules themselves are the server's
// (db/deploy/parameter_sets.sql); what is checked here first is what needs no server: that the
// operation makes sense (an open set to close, a day after its start, a set no day used).

#include "parameters/ParameterSetCatalogue.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <vector>

namespace custos::session {
class DBXConnection;
}

namespace custos::parameters {

// One line of the unit's list of sets.
struct SetSummary
{
    double id = 0;
    QDate start;
    QDate end; // null: the set is open
    QString period;
    QString changedBy; // the last change the audit holds; empty when none
    QDateTime changedAt;
};

struct ChildRow
{
    QVariant key;                 // null for a row not saved yet
    std::vector<QVariant> values; // in the order of its table's columns; a null QVariant is empty
    bool operator==(const ChildRow&) const = default;
};

// A set as read: values by column name (a null QVariant is an empty value). Numbers, percents,
// integers and ids of lookups are doubles (a state is its text), dates QDate, texts and codes
// QString.
struct ParameterSet
{
    double id = 0;
    double unit = 0;
    QDate start;
    QDate end;
    std::map<QString, QVariant> fields;
    std::array<std::vector<ChildRow>, kChildKinds> children;

    std::vector<ChildRow>& rows(ChildKind kind) { return children[std::size_t(kind)]; }
    const std::vector<ChildRow>& rows(ChildKind kind) const { return children[std::size_t(kind)]; }
    bool operator==(const ParameterSet&) const = default;
};

// One name a lookup column chooses from.
struct NameItem
{
    QVariant id;
    QString name;
    QString code; // products: their code
};

// One change the audit holds of a set.
struct HistoryEntry
{
    QDateTime moment;
    QString user;
    QString table;     // the table's name as the user reads it
    QString operation; // "Inclusão", "Alteração", "Exclusão"
    QStringList changes; // "Frete (/kg): 0,21 → 0,3", one per column that changed
};

class ParameterSetMaintenance
{
public:
    ParameterSetMaintenance(session::DBXConnection& connection, double unit);

    double unit() const { return m_unit; }
    std::vector<SetSummary> sets() const;
    ParameterSet load(double id) const;

    // Writes what edited changed from original, in one transaction.
    void save(const ParameterSet& original, const ParameterSet& edited);
    // Ends the open set the day before day and starts on day a copy of it with every child
    // row (keys from the sequences); returns the new set's key.
    double startNextPeriod(const ParameterSet& open, const QDate& day);
    // Deletes a set that no day of the unit used, with its child rows.
    void remove(const ParameterSet& set);

    std::vector<HistoryEntry> history(double id) const;
    std::vector<NameItem> names(Lookup lookup) const;

private:
    session::DBXConnection& m_connection;
    double m_unit;
};

} // namespace custos::parameters
