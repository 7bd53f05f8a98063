#pragma once
// What a price table export takes from its result window, without widgets: the product list
// it shows, the items of "Valor Referência", the header, the detail text written with every
// price. One for a production family (F_ExportaTabelaPrecos), one for a resale family and group
// (F_ExportaTabelaRevenda); the windows and the command line's publish share them.

#include "parameters/PriceList.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace custos::parameters {

// A read-only edit of the header.
struct HeaderField
{
    QString caption;
    QString objectName;
    QString text;
};

// What a window takes from its result window and shows or sends for it.
struct ExportSource
{
    QString productList;                             // stem of the product list chain
    QStringList figures;                             // the items of "Valor Referência"
    std::vector<HeaderField> header;
    std::vector<std::pair<QString, double>> filter;  // the product list's own parameters
    double idUnidade = 0;
    QDate data;
    bool listsTableNumbers = false; // the chooser shows "Número" beside the description
    QString detalhes;               // the detail text written with every price

    ProductListSource listSource() const { return {productList, idUnidade, data, filter}; }
};

// The result row of a production family: CDS_Resultado's ID_UNIDADE, DATA and ID_FAMILIA, and
// the family's name from DTS_Resultado_DT.
struct ProductionFamily
{
    double idUnidade = 0;
    QDate data;
    double idFamilia = 0;
    QString familia;
};

// The summary row of a resale group: CDS_ResumoRevenda's ID_UNIDADE, DATA, CODIGO_FAMILIA and
// CODIGO_GRUPO, and the names from DTS_ResultadoRevenda.
struct ResaleGroup
{
    double idUnidade = 0;
    QDate data;
    double codigoFamilia = 0;
    double codigoGrupo = 0;
    QString familia;
    QString grupo;
};

// What is listed and written for the family, or for the resale family and group.
ExportSource exportSource(const ProductionFamily& family);
ExportSource exportSource(const ResaleGroup& group);
// "Data Base: <day> Familia: <family id>", written with every price.
QString detailText(const ProductionFamily& family);
// "(Custo Revenda) - Data Base: <day> Familia: <family> Grupo: <group>".
QString detailText(const ResaleGroup& group);

} // namespace custos::parameters
