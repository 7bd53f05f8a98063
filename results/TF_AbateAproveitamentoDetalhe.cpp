/*
 * Builds the slaughter product detail on the shared revenue-records dialog. The data object reads
 * the AbateProduto chain and its production-order field, runs Q_PrecoMedio with id_abate bound to
 * Abate.ID_ABATE, runs Q_Consumo for consumption and formats values as "#,0.000". The constructor
 * assembles opening, cost and closing lines, and FormShow switches the raw-material line between
 * figures and text by the by-product criterion.
 */
#include "results/TF_AbateAproveitamentoDetalhe.h"

#include "catalogue/ByProductTotal.h"
#include "catalogue/DataModule_Custo.h"
#include "data/DataSet.h"
#include "results/ResultsStatements.h"
#include "results/common/RevenueRecordsData.h"
#include "catalogue/Areas.h"

namespace custos::results {

namespace {

// Object name, caption and colour of the dialog, then two more layout values passed as they stand.
const ProductDetailLayout kLayout{"F_AbateAproveitamentoDetalhe", "Detalhes do Produto", QColor(0xFF, 0x80, 0x00),
                                  215, false};

} // namespace

TF_AbateAproveitamentoDetalhe::TF_AbateAproveitamentoDetalhe(data::TDataModule_Custo& module, const QDate& day,
                                                             QWidget* parent)
    : RevenueRecordsDetail(kLayout,
                           new RevenueRecordsData(module, day, module.slaughter().AbateProduto,
                                                  module.slaughter().AbateProduto.ID_ORDEM_PRODUCAO(),
                                                  statements::Q_PrecoMedio,
                                                  {"id_abate", &module.slaughter().Abate.ID_ABATE()},
                                                  statements::Q_Consumo, "#,0.000"),
                           parent),
      m_produto(module.slaughter().AbateProduto)
{
    // Raw material has no parameter of its own; under criterion "A" the column reads "N/A".
    DetailLine materiaPrima = detailLine("MateriaPrima", "Matéria-Prima", "VALOR_MATERIA_PRIMA", "VALOR_MATERIA_PRIMA_KG");
    // This text fills the parameter column of the raw-material line, since that line names no
    // parameter field.
    materiaPrima.parameterText = QStringLiteral("N/A");
    // Lines appear in the order added: opening lines, the four cost lines, then closing lines.
    addLines(openingLines());
    addLines({
        materiaPrima,
        detailLine("MOD", "Mão de Obra Direta (MOD)", "VALOR_MOD", "VALOR_MOD_KG", "P_MOD_MIUDOS"),
        detailLine("CIF", "Custo Indireto Fabricação (CIF)", "VALOR_CIF", "VALOR_CIF_KG", "P_CIF_MIUDOS"),
        packagingLine(QStringLiteral("Ficha Técnica")),
    });
    addLines(closingLines("Resultado Líquido", ""));
}

void TF_AbateAproveitamentoDetalhe::FormShow()
{
    showOrdersAndPackaging();

    // One flag drives both visibility settings below, so only one form of the raw-material line is
    // shown.
    const bool credited = data::byProductsCredited(m_produto);
    // Under credited by-products the total and per-kilogram figures are hidden and the "Texto"
    // part shows instead; otherwise the reverse.
    for (const char* part : {"Total", "Kg"})
        sheet()->part(QStringLiteral("MateriaPrima"), part)->setVisible(!credited);
    sheet()->part(QStringLiteral("MateriaPrima"), "Texto")->setVisible(credited);
}

} // namespace custos::results
