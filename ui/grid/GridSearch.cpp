/*
 * Implements row search for a grid. searchColumns chooses the product code and name columns when
 * the layout shows any, otherwise every shown column, ordered left, scroll, right. searchKey
 * normalizes both the typed text and each cell's text. matchingLines scans the model's display
 * lines and returns each data line where some chosen column's key contains the typed key.
 */
#include "ui/grid/GridSearch.h"

#include "ui/grid/ColumnLayout.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridModel.h"

namespace custos::grid {

namespace {

// The fields that name a row's product or material, by the datasets' names.
bool isProductField(const QString& field)
{
    // Field names are compared without regard to case.
    static const QStringList fields = {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
                                       QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("NOME_MATERIAL")};
    return fields.contains(field, Qt::CaseInsensitive);
}

} // namespace

QList<GridColumn*> searchColumns(const ColumnLayout& layout)
{
    QList<GridColumn*> shown, products;
    for (Region region : {Region::Left, Region::Scroll, Region::Right})
        for (const ColumnGeometry& g : layout.columns())
            if (g.region == region) {
                shown << g.column;
                if (isProductField(g.column->fieldName()))
                    products << g.column;
            }
    // Products are preferred only when at least one product column is shown.
    return products.isEmpty() ? shown : products;
}

QString searchKey(const QString& text)
{
    // Canonical decomposition splits accented letters into base letter plus non-spacing mark, and
    // dropping the marks turns "  Ação " into "acao".
    const QString decomposed = text.trimmed().normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            key += c.toLower();
    return key;
}

QList<int> matchingLines(const GridModel& model, const QList<GridColumn*>& columns, const QString& text)
{
    QList<int> lines;
    const QString key = searchKey(text);
    // A key that is empty after trimming matches no line rather than every line.
    if (key.isEmpty())
        return lines;
    for (int line = 0; line < model.lineCount(); ++line) {
        // Group rows and group footers are never returned.
        if (model.lineKind(line) != LineRef::Row)
            continue;
        const int row = model.lineSourceRow(line);
        // A line is listed once, at its first matching column; cell keys are recomputed for every
        // search.
        for (const GridColumn* column : columns)
            if (searchKey(model.cellText(row, column)).contains(key)) {
                lines << line;
                break;
            }
    }
    return lines;
}

} // namespace custos::grid
