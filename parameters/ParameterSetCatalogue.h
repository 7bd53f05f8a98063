#pragma once
// What a parameter set holds, as its maintenance shows and writes it: every column of
// VELKO_CST.BASE_CUSTO with its Portuguese label, its kind and the group an analyst looks for it
// in, and the six child tables with their columns. The statements of the maintenance are built
// from these lists (ParameterSetStatements.h), so a column is named here once.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

namespace custos::parameters {

enum class ValueKind
{
    Number,  // an amount (per kilogram, per head, days...), pt_BR with up to 6 decimals
    Percent, // a rate kept as a percentage (12.5 is 12,5 %)
    Integer, // a whole number
    Date,    // a day
    Text,    // free text of width characters
    Code,    // one of the codes of its list, chosen by meaning
    Lookup   // an id of another table, chosen by name (the lookup named)
};

// Where the names of a lookup column come from.
enum class Lookup { None, Market, Product, Family, Group, State, Line };

struct CodeMeaning
{
    QString code;
    QString meaning;
};

struct Column
{
    const char* name; // the database column
    QString label;
    ValueKind kind;
    int width = 0;                      // Text and Code: the column's width
    std::vector<CodeMeaning> codes = {}; // Code: the codes a user may choose
    Lookup lookup = Lookup::None;       // Lookup: the names it chooses from
    bool numericCode = false;           // Code: kept as a number
};

struct FieldGroup
{
    QString title;
    std::vector<Column> columns;
};

// The columns of BASE_CUSTO a user edits, grouped; the key, the unit and the period's two dates
// are not among them (the period is changed by closing it and starting the next).
const std::vector<FieldGroup>& setFieldGroups();
// Every edited column of BASE_CUSTO, in the groups' order.
std::vector<const Column*> setColumns();

enum class ChildKind { Markets, ProductMarkets, GroupMarkets, States, References, Lines };
inline constexpr std::size_t kChildKinds = 6;
inline constexpr std::array<ChildKind, kChildKinds> kAllChildKinds{ChildKind::Markets,    ChildKind::ProductMarkets,
                                                                   ChildKind::GroupMarkets, ChildKind::States,
                                                                   ChildKind::References, ChildKind::Lines};

struct ChildTable
{
    ChildKind kind;
    const char* table;    // in VELKO_CST
    const char* key;      // its key column
    const char* sequence; // in VELKO_CST, gives the keys
    QString title;        // the grid's caption
    std::vector<Column> columns; // besides the key and ID_BASE_CUSTO
};

const ChildTable& childTable(ChildKind kind);

// The states a set's ICMS credit may name, by their names.
const std::vector<CodeMeaning>& brazilianStates();

} // namespace custos::parameters
