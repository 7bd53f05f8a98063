#pragma once
// The grid of one child table of a parameter set: a row per child row, a column per column of
// the table. Numbers are typed in the user's locale; codes are chosen by meaning and products,
// markets, families, groups, states and lines by name, never typed as ids. An empty cell is an
// empty value.

#include "parameters/ParameterSetMaintenance.h"

#include <QTableWidget>
#include <map>

namespace custos::parameters {

class ChildRowsGrid : public QTableWidget
{
    Q_OBJECT
public:
    ChildRowsGrid(const ChildTable& table, QWidget* parent = nullptr);

    const ChildTable& table() const { return m_table; }
    // The names of the lookup columns; set before the rows.
    void setNames(Lookup lookup, std::vector<NameItem> names);
    const std::vector<NameItem>& names(Lookup lookup) const;

    void setRows(const std::vector<ChildRow>& rows);
    std::vector<ChildRow> rows() const;
    void addRow();
    void removeCurrentRow();
    void setReadOnly(bool readOnly);

    // A cell's value as the user set it.
    void setValue(int row, int column, const QVariant& value);

Q_SIGNALS:
    void edited();

private:
    const ChildTable& m_table;
    std::map<Lookup, std::vector<NameItem>> m_names;
    std::vector<QVariant> m_keys; // per row; null for a row not saved yet
};

} // namespace custos::parameters
