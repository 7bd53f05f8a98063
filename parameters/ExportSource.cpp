/*
 * Builds the export description for a production family or for a resale family and group. Each
 * description holds the product list stem, the three "Valor Referência" items, the read-only
 * header edits, the product list's filter parameters, the unit, the day and the detail text. Both
 * builders fill the header day and the detail day with the same dayText format. Only the
 * production family asks the chooser to show table numbers. The production filter has one
 * parameter and the resale filter two.
 */
#include "parameters/ExportSource.h"

namespace custos::parameters {

namespace {

// The text forms of the result row's values in the header and the detail texts.
QString dayText(const QDate& day)
{
    // A fixed two-digit day and month and a four-digit year, whatever the user's locale, so the
    // same day always gives the same text.
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString idText(double id)
{
    // Uses 'g' with 15 significant digits, so a whole id prints with no decimals and no exponent:
    // 1234 gives "1234", not "1234.000000". Every whole number below 10^15 is printed in full.
    return QString::number(id, 'g', 15);
}

} // namespace

ExportSource exportSource(const ProductionFamily& family)
{
    ExportSource source;
    source.productList = QStringLiteral("ExportarTabelaPreco");
    source.figures = {QStringLiteral("Custo da Matéria-Prima"),
                      QStringLiteral("Custo do Produto Acabado (matéria-prima + MO + CI + embalagem)"),
                      QStringLiteral("Custo Total (produto acabado + impostos + despesas)")};
    source.header = {{QStringLiteral("Família"), QStringLiteral("Edit_Familia"), family.familia},
                     {QStringLiteral("Data"), QStringLiteral("Edit_Data"), dayText(family.data)}};
    source.filter = {{QStringLiteral("id_familia"), family.idFamilia}};
    source.idUnidade = family.idUnidade;
    source.data = family.data;
    // Left false by the resale builder, whose chooser shows descriptions alone.
    source.listsTableNumbers = true;
    source.detalhes = detailText(family);
    return source;
}

QString detailText(const ProductionFamily& family)
{
    return QStringLiteral("Data Base: ") + dayText(family.data) + QStringLiteral(" Familia: ") +
           idText(family.idFamilia);
}

ExportSource exportSource(const ResaleGroup& group)
{
    ExportSource source;
    source.productList = QStringLiteral("ExportarTabelaRevenda");
    source.figures = {QStringLiteral("Custo da Compra"), QStringLiteral("Custo da Revenda (compra + MO + CI + embalagem)"),
                      QStringLiteral("Custo Total (revenda + impostos + despesas)")};
    source.header = {{QStringLiteral("Família"), QStringLiteral("Edit_Familia"), group.familia},
                     {QStringLiteral("Data"), QStringLiteral("Edit_Data"), dayText(group.data)},
                     {QStringLiteral("Grupo"), QStringLiteral("Edit_Grupo"), group.grupo}};
    source.filter = {{QStringLiteral("codigo_familia"), group.codigoFamilia},
                     {QStringLiteral("codigo_grupo"), group.codigoGrupo}};
    source.idUnidade = group.idUnidade;
    source.data = group.data;
    source.detalhes = detailText(group);
    return source;
}

QString detailText(const ResaleGroup& group)
{
    return QStringLiteral("(Custo Revenda) - Data Base: ") + dayText(group.data) + QStringLiteral(" Familia: ") +
           idText(group.codigoFamilia) + QStringLiteral(" Grupo: ") + idText(group.codigoGrupo);
}

} // namespace custos::parameters
