/*
 * Builds the industrialized product detail as a RevenueRecordsDetail over a RevenueRecordsData.
 * The data is given the day, the production result dataset keyed by its production-order field,
 * the industrial average-price statement bound to id_industrial, the consumption statement and a
 * six-decimal format. The constructor lays out the lines in display order: opening lines, the cost
 * elements, then the closing lines. Showing the form only asks the base to list the orders and the
 * packaging.
 */
#include "results/TF_IndustrializadoResultadoDetalhe.h"

#include "catalogue/DataModule_Custo.h"
#include "results/ResultsStatements.h"
#include "results/common/RevenueRecordsData.h"
#include "catalogue/Areas.h"

namespace custos::results {

namespace {

const ProductDetailLayout kLayout{"F_IndustrializadoResultadoDetalhe", "Detalhes do Resultado",
                                  QColor(0x00, 0x00, 0xFF), 212, false};

} // namespace

TF_IndustrializadoResultadoDetalhe::TF_IndustrializadoResultadoDetalhe(data::TDataModule_Custo& module,
                                                                       const QDate& day, QWidget* parent)
    : RevenueRecordsDetail(kLayout,
                           new RevenueRecordsData(module, day, module.production().Resultado_DT,
                                                  module.production().Resultado_DT.P_ID_ORDEM_PRODUCAO(),
                                                  statements::Q_PrecoMedioIndustrializado,
                                                  {"id_industrial", &module.production().Industrializado.ID_INDUSTRIAL()},
                                                  statements::Q_ConsumoIndustrializado, "#,0.000000"),
                           parent)
{
    // The inputs line is built apart from the list because its parameter column shows the fixed
    // text "Requisições" instead of a parameter field.
    DetailLine insumos = detailLine("Insumos", "Outros Insumos", "VALOR_INSUMO", "VALOR_INSUMO_KG");
    insumos.parameterText = QStringLiteral("Requisições");
    // Lines appear in the order they are added, so the opening lines come before the cost elements
    // and the closing lines come last.
    addLines(openingLines());
    addLines({
        detailLine("MateriaPrima", "Matéria-Prima", "VALOR_MATERIA_PRIMA", "VALOR_MATERIA_PRIMA_KG", "P_CRITERIO_RATEIO"),
        detailLine("MOD", "Mão de Obra (M.O.)", "VALOR_MOD", "VALOR_MOD_KG", "P_MOD_INDUSTRIALIZADO"),
        detailLine("CIF", "Custos Indiretos (C.I.)", "VALOR_CIF", "VALOR_CIF_KG", "P_CIF_INDUSTRIALIZADO"),
        insumos,
        packagingLine(QStringLiteral("Ficha Técnica")),
    });
    addLines(closingLines("", "Resultado Líquido"));
}

void TF_IndustrializadoResultadoDetalhe::FormShow()
{
    // All loading is left to the base; this form adds nothing of its own when shown.
    showOrdersAndPackaging();
}

} // namespace custos::results
