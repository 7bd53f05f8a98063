/*
 * An editable table for the child rows of a parameter table, with one column per Column of the
 * ChildTable it is given. Each cell keeps its raw value under kValueRole and shows displayText of
 * it. setValue is the single path that writes cells, and it emits edited only when a value
 * changes. m_keys holds one key per row, and setRows, addRow, removeCurrentRow and rows keep it
 * the same length and order as the table rows. CellDelegate edits Code and Lookup columns with a
 * list and other columns with a line; input that fails beeps and leaves the value unchanged.
 */
#include "parameters/ChildRowsGrid.h"

#include "parameters/ParameterValueText.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace custos::parameters {

namespace {

// The role under which each cell stores its raw value, separate from the text it shows.
constexpr int kValueRole = Qt::UserRole;

// The item of a list of names that the text typed names: the one it spells out, or else the
// only one that holds it (a code, a part of a name); -1 when none or several do.
int nameTyped(const QComboBox& box)
{
    const QString typed = box.currentText().trimmed();
    // Empty text gives item 0, the blank entry, so clearing the text clears the value.
    if (typed.isEmpty())
        return 0;
    // MatchFixedString compares the whole text without regard to case.
    const int exact = box.findText(typed, Qt::MatchFixedString);
    if (exact >= 0)
        return exact;
    int found = -1;
    // Starts at 1 to skip the blank entry. For example, typing "12" with the names "Ana 12" and
    // "Bia 120" returns -1, since both contain it.
    for (int i = 1; i < box.count(); ++i) {
        if (!box.itemText(i).contains(typed, Qt::CaseInsensitive))
            continue;
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

// The editor of a cell: a list of meanings or names for codes and lookups, a line for the rest.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ChildRowsGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Column& c = column(index);
        if (c.kind != ValueKind::Code && c.kind != ValueKind::Lookup)
            return QStyledItemDelegate::createEditor(parent, option, index);
        // The blank first item has null data, so choosing it stores a null value. Code lists are
        // fixed. Lookup lists are editable and complete on any part of a name, and NoInsert stops
        // typed text from becoming a new item.
        auto* box = new QComboBox(parent);
        box->addItem(QString(), QVariant());
        if (c.kind == ValueKind::Code) {
            for (const CodeMeaning& m : c.codes)
                box->addItem(m.meaning, m.code);
        } else {
            for (const NameItem& item : m_grid->names(c.lookup))
                box->addItem(item.name, item.id);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->completer()->setFilterMode(Qt::MatchContains);
            box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        }
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // findData gives -1 for a value not in the list, and max turns that into the blank item. A
        // null value gives an empty line rather than displayText.
        const QVariant value = index.data(kValueRole);
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(std::max(0, box->findData(value)));
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(value.isNull() ? QString() : parameters::displayText(column(index), value));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // setModelData ignores the model and writes through setValue, so the shown text and
            // the edited signal stay in step. A failed choice or parse beeps and returns, keeping
            // the old value.
            const int chosen = box->isEditable() ? nameTyped(*box) : box->currentIndex();
            if (chosen < 0) {
                QApplication::beep();
                return;
            }
            m_grid->setValue(index.row(), index.column(), box->itemData(chosen));
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            bool ok = false;
            const QVariant value = parseValue(column(index), line->text(), &ok);
            if (!ok) {
                QApplication::beep();
                return;
            }
            m_grid->setValue(index.row(), index.column(), value);
        }
    }

private:
    // Grid column numbers index the table's columns directly.
    const Column& column(const QModelIndex& index) const { return m_grid->table().columns[std::size_t(index.column())]; }
    ChildRowsGrid* m_grid;
};

} // namespace

ChildRowsGrid::ChildRowsGrid(const ChildTable& table, QWidget* parent) : QTableWidget(parent), m_table(table)
{
    setObjectName(QStringLiteral("grd") + QString::fromLatin1(table.table));
    setColumnCount(int(table.columns.size()));
    QStringList labels;
    for (const Column& c : table.columns)
        labels << c.label;
    setHorizontalHeaderLabels(labels);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit without a double click.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->hide();
}

void ChildRowsGrid::setNames(Lookup lookup, std::vector<NameItem> names)
{
    // Only stores the list and does not redraw cells already shown, so it should be called before
    // setRows for their names to appear.
    m_names[lookup] = std::move(names);
}

const std::vector<NameItem>& ChildRowsGrid::names(Lookup lookup) const
{
    // A static empty list keeps the returned reference valid when no names were set for the
    // lookup.
    static const std::vector<NameItem> none;
    const auto found = m_names.find(lookup);
    return found == m_names.end() ? none : found->second;
}

void ChildRowsGrid::setValue(int row, int column, const QVariant& value)
{
    const Column& c = m_table.columns[std::size_t(column)];
    auto* cell = item(row, column);
    // A cell may have no item yet, e.g. right after insertRow, so one is made on first write.
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    // A new item holds a null QVariant, so writing null to it counts as no change; addRow
    // therefore emits edited itself.
    const bool changed = cell->data(kValueRole) != value;
    cell->setData(kValueRole, value);
    cell->setText(displayText(c, value, names(c.lookup)));
    // Number, Percent and Integer cells are right-aligned; other kinds keep the default.
    if (c.kind == ValueKind::Number || c.kind == ValueKind::Percent || c.kind == ValueKind::Integer)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (changed)
        Q_EMIT edited();
}

void ChildRowsGrid::setRows(const std::vector<ChildRow>& rows)
{
    // Blocking signals means loading rows never emits edited.
    const QSignalBlocker quiet(this);
    // Clearing to zero rows first drops the old items, so every cell is written fresh.
    setRowCount(0);
    m_keys.clear();
    setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        m_keys.push_back(rows[r].key);
        for (std::size_t c = 0; c < m_table.columns.size(); ++c)
            setValue(int(r), int(c), rows[r].values[c]);
    }
}

std::vector<ChildRow> ChildRowsGrid::rows() const
{
    std::vector<ChildRow> all;
    for (int r = 0; r < rowCount(); ++r) {
        ChildRow row{m_keys[std::size_t(r)], {}};
        for (int c = 0; c < columnCount(); ++c)
            row.values.push_back(item(r, c) ? item(r, c)->data(kValueRole) : QVariant());
        all.push_back(std::move(row));
    }
    return all;
}

void ChildRowsGrid::addRow()
{
    const int r = rowCount();
    insertRow(r);
    // The new row gets a default key, kept in step with the inserted table row.
    m_keys.emplace_back();
    for (int c = 0; c < columnCount(); ++c)
        setValue(r, c, QVariant());
    setCurrentCell(r, 0);
    Q_EMIT edited();
}

void ChildRowsGrid::removeCurrentRow()
{
    const int r = currentRow();
    // With no current row, currentRow is -1 and nothing is removed.
    if (r < 0)
        return;
    removeRow(r);
    m_keys.erase(m_keys.begin() + r);
    Q_EMIT edited();
}

void ChildRowsGrid::setReadOnly(bool readOnly)
{
    // Read-only turns off all edit triggers, and false restores the set the constructor uses.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

} // namespace custos::parameters
