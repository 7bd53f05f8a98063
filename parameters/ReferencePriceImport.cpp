/*
 * Reads a user's sheet and checks its rows against a parameter set's reference prices before
 * anything is written. previewReferencePrices indexes the products by trimmed code and the set's
 * references rows by product id, where values[0] is the id and values[1] the price. It then judges
 * each sheet row as new, changed, unchanged or refused. ImportPreview counts those states, and
 * withReferencePrices applies the new and changed lines to a copy of the set.
 */
#include "parameters/ReferencePriceImport.h"

#include "server/OperationError.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>

namespace custos::parameters {

namespace {

// The references child table's description, used here only for its column count.
const ChildTable& references() { return childTable(ChildKind::References); }

QString codeOf(const QVariant& cell)
{
    if (cell.typeId() == QMetaType::Double) {
        const double n = cell.toDouble();
        // A whole number such as 1234.0 becomes "1234", so a code the sheet stored as a number
        // matches a product's text code; fractional numbers keep their decimals.
        return n == std::floor(n) ? QString::number(qint64(n)) : QString::number(n);
    }
    return cell.toString().trimmed();
}

std::optional<double> priceOf(const QVariant& cell)
{
    if (cell.typeId() == QMetaType::Double)
        return cell.toDouble();
    const QString text = cell.toString().trimmed();
    bool ok = false;
    // Text is read as Brazilian Portuguese first, so "1.234,56" gives 1234.56; text that locale
    // rejects is retried in the C locale.
    double price = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text, &ok);
    if (!ok)
        price = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(price) : std::nullopt;
}

} // namespace

std::vector<SheetRow> readSheet(const QString& path)
{
    // The suffix is lowercased, so ".XLSX" is read as well; any other suffix throws with the file
    // name.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return readXlsx(path);
    if (suffix == QLatin1String("csv"))
        return readCsv(path);
    throw server::OperationError(
        QStringLiteral("O arquivo %1 não é uma planilha .xlsx nem um arquivo .csv.").arg(QFileInfo(path).fileName()));
}

int ImportPreview::count(ImportState state) const
{
    return int(std::count_if(lines.begin(), lines.end(), [&](const ImportLine& l) { return l.state == state; }));
}

bool ImportPreview::canApply() const
{
    // For example, 0 refused, 0 new and 0 changed gives false: there is nothing to write.
    return count(ImportState::Refused) == 0 && count(ImportState::New) + count(ImportState::Changed) > 0;
}

QString ImportPreview::summary() const
{
    return QStringLiteral("%1 novo(s), %2 alterado(s), %3 sem alteração, %4 recusado(s)")
        .arg(count(ImportState::New))
        .arg(count(ImportState::Changed))
        .arg(count(ImportState::Unchanged))
        .arg(count(ImportState::Refused));
}

QString stateText(ImportState state)
{
    switch (state) {
    case ImportState::New:
        return QStringLiteral("Novo");
    case ImportState::Changed:
        return QStringLiteral("Alterado");
    case ImportState::Unchanged:
        return QStringLiteral("Sem alteração");
    case ImportState::Refused:
        // Refused falls out of the switch to the final return, as any other value would.
        break;
    }
    return QStringLiteral("Recusado");
}

ImportPreview previewReferencePrices(const std::vector<SheetRow>& rows, const ParameterSet& set,
                                     const std::vector<NameItem>& products)
{
    std::map<QString, const NameItem*> byCode;
    for (const NameItem& p : products)
        byCode[p.code.trimmed()] = &p;
    std::map<double, double> current;
    // Rows missing a product id or a price are left out, so their products count as having no
    // current price.
    for (const ChildRow& row : set.rows(ChildKind::References))
        if (!row.values[0].isNull() && !row.values[1].isNull())
            current[row.values[0].toDouble()] = row.values[1].toDouble();

    ImportPreview preview;
    // Holds the first line number seen for each product id.
    std::map<double, int> seen; // product -> line
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        // Missing cells in a short row become null.
        const QVariant codeCell = row.cells.empty() ? QVariant() : row.cells[0];
        const QVariant priceCell = row.cells.size() < 2 ? QVariant() : row.cells[1];
        ImportLine line;
        line.line = row.line;
        line.code = codeOf(codeCell);
        const auto product = byCode.find(line.code);
        line.price = priceCell.isNull() ? std::nullopt : priceOf(priceCell);
        // Only a first row with no price and an unknown code is taken as the header; a first row
        // with a known code is judged like any other row.
        if (i == 0 && !line.price && product == byCode.end())
            continue; // the header
        if (product != byCode.end()) {
            line.productId = product->second->id.toDouble();
            line.product = product->second->name;
            if (const auto now = current.find(line.productId); now != current.end())
                line.current = now->second;
        }
        // The reasons are checked in this order, and only the first that applies is kept.
        if (line.code.isEmpty())
            line.reason = QStringLiteral("Sem código de produto");
        else if (product == byCode.end())
            line.reason = QStringLiteral("Produto não cadastrado");
        else if (priceCell.isNull() || priceCell.toString().trimmed().isEmpty())
            line.reason = QStringLiteral("Sem preço");
        else if (!line.price || !std::isfinite(*line.price))
            line.reason = QStringLiteral("Preço não é um número: \"%1\"").arg(priceCell.toString());
        else if (*line.price < 0)
            line.reason = QStringLiteral("Preço negativo");
        else if (seen.contains(line.productId))
            line.reason = QStringLiteral("Produto repetido: já está na linha %1").arg(seen[line.productId]);
        if (!line.reason.isEmpty())
            line.state = ImportState::Refused;
        else if (!line.current)
            line.state = ImportState::New;
        else
            line.state = *line.current == *line.price ? ImportState::Unchanged : ImportState::Changed;
        // A known product is recorded even when its line is refused, so a later line for the same
        // product is refused as repeated.
        if (line.productId != 0 && !seen.contains(line.productId))
            seen[line.productId] = line.line;
        preview.lines.push_back(std::move(line));
    }
    return preview;
}

// withReferencePrices works on a copy, does not check canApply, and ignores unchanged and refused
// lines.
ParameterSet withReferencePrices(const ParameterSet& set, const ImportPreview& preview)
{
    ParameterSet changed = set;
    std::vector<ChildRow>& rows = changed.rows(ChildKind::References);
    for (const ImportLine& line : preview.lines) {
        if (line.state == ImportState::Changed) {
            // A changed price is written into every references row with that product id.
            for (ChildRow& row : rows)
                if (row.values[0].toDouble() == line.productId)
                    row.values[1] = *line.price;
        } else if (line.state == ImportState::New) {
            // The new row has an empty first member and one null value per references column; only
            // the id and price are filled.
            ChildRow row{QVariant(), std::vector<QVariant>(references().columns.size())};
            row.values[0] = line.productId;
            row.values[1] = *line.price;
            rows.push_back(std::move(row));
        }
    }
    return changed;
}

} // namespace custos::parameters
