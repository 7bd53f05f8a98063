// "Parâmetros de Custo" on the demo's unit 1 (its open set chosen, its fields), the history of
// that set, and the preview of a sheet of reference prices for it: one price kept, one changed,
// one product new to the set, and the lines a sheet typed by hand gets wrong.

#include "tools/screenshots/DemoSession.h"
#include "tools/screenshots/Shot.h"

#include "session/DBXConnection.h"
#include "parameters/ParameterSetMaintenance.h"
#include "parameters/ReferencePriceImport.h"
#include "parameters/TF_HistoricoParametros.h"
#include "parameters/TF_ImportaPrecosReferencia.h"
#include "parameters/TF_ParametrosCusto.h"

#include <QLocale>
#include <algorithm>

namespace custos::screenshots {

namespace {

using namespace custos::parameters;

// Every shot in this group works on unit 1 over the demo module's connection.
ParameterSetMaintenance maintenance() { return ParameterSetMaintenance(demo().module->connection(), 1); }

std::unique_ptr<QWidget> window()
{
    return std::make_unique<TF_ParametrosCusto>(demo().module->connection(), 1, false);
}

std::unique_ptr<QWidget> history()
{
    const ParameterSetMaintenance m = maintenance();
    // The first set listed is the one shown. Its start date goes into the window's caption in the
    // locale's short date format.
    const SetSummary open = m.sets().front();
    return std::make_unique<TF_HistoricoParametros>(m.history(open.id), QStringLiteral("a partir de %1")
                                                                             .arg(QLocale().toString(open.start, QLocale::ShortFormat)));
}

std::unique_ptr<QWidget> importPreview()
{
    const ParameterSetMaintenance m = maintenance();
    const ParameterSet set = m.load(m.sets().front().id);
    const std::vector<NameItem> products = m.names(Lookup::Product);
    const std::vector<ChildRow>& references = set.rows(ChildKind::References);
    // Maps a product id to its code, and gives an empty string for an id that is not in the
    // product list.
    const auto codeOf = [&](const QVariant& id) {
        for (const NameItem& p : products)
            if (p.id == id)
                return p.code;
        return QString();
    };
    // Keeps the code of the last listed product that has no reference row in the set, giving the
    // sheet a product new to the set. It stays empty if every product already has one.
    QString newCode;
    for (const NameItem& p : products)
        if (std::none_of(references.begin(), references.end(), [&](const ChildRow& r) { return r.values[0] == p.id; }))
            newCode = p.code;
    // The sheet rows are, in order: a header, the first reference price unchanged, the second
    // raised by 5%, the new product, an unknown code, a price written as text, and a second line
    // for the second reference's product with a different price. This needs at least three
    // reference rows in the set.
    std::vector<SheetRow> rows{{1, {QStringLiteral("Código"), QStringLiteral("Preço")}},
                               {2, {codeOf(references[0].values[0]), references[0].values[1]}},
                               {3, {codeOf(references[1].values[0]), references[1].values[1].toDouble() * 1.05}},
                               {4, {newCode, 18.9}},
                               {5, {QStringLiteral("99999"), 12.0}},
                               {6, {codeOf(references[2].values[0]), QStringLiteral("R$ 14")}},
                               {7, {codeOf(references[1].values[0]), 30.0}}};
    // The preview is computed from the sheet rows, the loaded set and the product list, and the
    // window only displays its result.
    return std::make_unique<TF_ImportaPrecosReferencia>(previewReferencePrices(rows, set, products));
}

} // namespace

std::vector<Shot> parameterSetShots()
{
    return {{QStringLiteral("F_ParametrosCusto.png"), QSize(1180, 700), window},
            {QStringLiteral("F_HistoricoParametros.png"), QSize(900, 460), history},
            {QStringLiteral("F_ImportaPrecosReferencia.png"), QSize(900, 360), importPreview}};
}

} // namespace custos::screenshots
