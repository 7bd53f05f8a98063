/*
 * Builds the resale product detail over a ResaleDetailData. The public constructor creates the
 * data and delegates to a private one, which gives the same pointer both to ProductDetail and to
 * the typed member m_data. The lines list the product, its quantities, document and supplier, then
 * the revenue and the merchandise with its signed acquisition components. These lead to the
 * purchase cost, labour, indirect costs, packaging and the closing lines. The data is opened only
 * in FormShow, which also shows gross values and the price panel.
 */
#include "results/TF_RevendaResultadoDetalhe.h"

#include "results/ResaleDetailData.h"

namespace custos::results {

namespace {

const ProductDetailLayout kLayout{"F_RevendaResultadoDetalhe", "Detalhes do Resultado", QColor(0x00, 0x00, 0xFF),
                                  212, true};

// An acquisition line: a component of "Custo da Compra" with its sign.
DetailLine acquisition(const char* name, const char* caption, const char* total, const char* perKg, const char* sign)
{
    // The sign text goes in the parameter column, and the line is marked as a component so it is
    // shown under "Custo da Compra".
    DetailLine l = detailLine(name, caption, total, perKg);
    l.parameterText = QString::fromLatin1(sign);
    l.component = true;
    return l;
}

} // namespace

// Delegation lets one ResaleDetailData pointer reach both the base class and m_data without
// creating it twice.
TF_RevendaResultadoDetalhe::TF_RevendaResultadoDetalhe(data::TDataModule_Custo& module, QWidget* parent)
    : TF_RevendaResultadoDetalhe(new ResaleDetailData(module), parent)
{
}

TF_RevendaResultadoDetalhe::TF_RevendaResultadoDetalhe(ResaleDetailData* data, QWidget* parent)
    : ProductDetail(kLayout, data, parent), m_data(data)
{

    // The supplier line shows the code as its total and the supplier's name in the second total
    // column.
    DetailLine fornecedor = detailLine("Fornecedor", "Fornecedor", "CODIGO_FORNECEDOR");
    fornecedor.total2 = QStringLiteral("NOME_FORNECEDOR");
    DetailLine mercadoria = detailLine("Mercadoria", "Valor da Mercadoria", "VALOR_MERCADORIA", "VALOR_MERCADORIA_KG");
    // The merchandise is a component like the acquisition lines but has no sign text, as it is the
    // base the others add to or subtract from.
    mercadoria.component = true;
    addLines({
        productLine(),
        detailLine("Caixas", "Caixas", "CAIXAS"),
        detailLine("Peso", "Peso", "PESO"),
        detailLine("Documento", "Documento", "DOCUMENTO"),
        fornecedor,
        revenueLine(""),
        mercadoria,
        acquisition("FreteDespesas", "Frete e Despesas Acessórias", "VALOR_FRETE_DESPESAS", "VALOR_FRETE_DESPESAS_KG", "(+)"),
        acquisition("IPI", "Valor IPI", "VALOR_IPI", "VALOR_IPI_KG", "(+)"),
        acquisition("ICMSST", "Valor ICMS ST", "VALOR_ICMS_ST", "VALOR_ICMS_ST_KG", "(+)"),
        acquisition("CreditoICMS", "Crédito ICMS", "CREDITO_ICMS", "CREDITO_ICMS_KG", "(-)"),
        acquisition("CreditoICMSST", "Crédito ICMS ST", "CREDITO_ICMS_ST", "CREDITO_ICMS_ST_KG", "(-)"),
        acquisition("CreditoIPI", "Crédito IPI", "CREDITO_IPI", "CREDITO_IPI_KG", "(-)"),
        acquisition("CreditoPisCofins", "Crédito PIS/COFINS", "CREDITO_PIS_COFINS", "CREDITO_PIS_COFINS_KG", "(-)"),
        acquisition("Acrescimo", "Outras Despesas", "VALOR_ACRESCIMO", "VALOR_ACRESCIMO_KG", "(+)"),
        detailLine("CustoCompra", "Custo da Compra", "CUSTO_COMPRA", "CUSTO_COMPRA_KG"),
        detailLine("MOD", "Mão de Obra (M.O.)", "VALOR_MOD", "VALOR_MOD_KG", "P_MOD_REVENDA"),
        detailLine("CIF", "Custos Indiretos (C.I.)", "VALOR_CIF", "VALOR_CIF_KG", "P_CIF_REVENDA"),
        packagingLine(QString()),
    });
    addLines(closingLines("", "Resultado Líquido"));
}

void TF_RevendaResultadoDetalhe::FormShow()
{
    // The data is opened only here, when the form is shown, not when it is constructed.
    m_data->open();
    showGrossValue(true);
    scrollToTop();
    // Resale has no revenue criterion: the average price always explains the revenue.
    setPricePanelShown(true);
}

} // namespace custos::results
