#pragma once
// The reference prices of a set read from a sheet (product code in the first column, price in
// the second; a first row whose price is not a number is its header): each line new, changed,
// unchanged or refused with its reason, compared with the set's BASE_CUSTO_REFERENCIA. Nothing
// is written unless no line is refused; then the set's new and changed prices are saved in one
// transaction, with the maintenance's rules.

#include "parameters/ParameterSetMaintenance.h"
#include "parameters/SheetReader.h"

#include <optional>

namespace custos::parameters {

enum class ImportState { New, Changed, Unchanged, Refused };

struct ImportLine
{
    int line = 0;
    QString code;
    QString product; // the product's name, when the code is known
    std::optional<double> price;
    std::optional<double> current; // the set's price now
    ImportState state = ImportState::Refused;
    QString reason; // why it is refused
    double productId = 0;
};

struct ImportPreview
{
    std::vector<ImportLine> lines;

    int count(ImportState state) const;
    // No line refused and something to write.
    bool canApply() const;
    // "3 novos, 1 alterado, 10 sem alteração, 2 recusados"
    QString summary() const;
};

QString stateText(ImportState state);

// The lines of rows against the set's reference prices and the products (by code).
ImportPreview previewReferencePrices(const std::vector<SheetRow>& rows, const ParameterSet& set,
                                     const std::vector<NameItem>& products);
// The set with the preview's new and changed prices.
ParameterSet withReferencePrices(const ParameterSet& set, const ImportPreview& preview);

} // namespace custos::parameters
