// The cost parameter set of a unit valid on a day (Q_Parametros -> DSP_Parametros ->
// CDS_Parametros -> DTS_Parametros): the set's row of VELKO_CST.BASE_CUSTO with the unit's
// fixed parameters and settings. An empty day reads the set valid on the server's current date.
#include "catalogue/Areas.h"

#include "catalogue/Builder.h"
#include "data/ClientDataSet.h"

namespace custos::data::catalogue {

// Builds the single chain named "Parametros" and hands it back inside Parameters, whose accessors
// below reach it through the member Parametros.
Parameters defineParameters(TDataModule_Custo& module)
{
    // A set matches when its DATA_INICIAL is on or before the day and its DATA_FINAL is on or
    // after it. A null DATA_FINAL is replaced by the day itself, so an open set matches every day
    // from its start on. Example: a set from day 1 with no end matches day 1 and day 40, and a set
    // from day 1 to day 10 does not match day 11. Sets whose ranges overlap on the day give one
    // row each. The unit and parameters joins are inner, so a unit without a VELKO_CST.PARAMETROS
    // row gives no row.
    const Chain c = addChain(module, "Parametros", "",
                             {{"data", BindType::Date}, {"id_unidade", BindType::Number}}, R"sql(
select *
  from (select b.id_base_custo,
               b.id_unidade,
               b.id_unidade_abate,
               b.periodo,
               b.dias_producao,
               b.mod_abate,
               b.cif_abate,
               b.mod_miudos,
               b.cif_miudos,
               b.mod_desossa,
               b.cif_desossa,
               b.frete,
               b.frete_exportacao,
               b.despesa_exportacao,
               b.administrativo,
               b.margem_seguranca,
               b.frete_compra,
               b.comissao_compra,
               b.aproveitamento_abate,
               b.aproveitamento_desossa,
               b.rastreabilidade,
               b.mod_tendal,
               b.cif_tendal,
               b.mod_subproduto,
               b.cif_subproduto,
               b.seguro_carga,
               b.processo_exportacao,
               b.data_inicial,
               b.data_final,
               b.mod_industrializado,
               b.cif_industrializado,
               b.preco_medio_inicial,
               b.preco_medio_final,
               b.mod_revenda,
               b.cif_revenda,
               b.criterio_mp,
               b.criterio_mod,
               b.criterio_cif,
               b.criterio_data_op,
               b.criterio_rateio,
               b.criterio_receita,
               b.criterio_miudos,
               b.criterio_apuracao_abate,
               b.validacao_acerto_pendente,
               b.modo_custo_indireto,
               b.dias_producao_abate,
               b.dias_producao_revenda,
               b.exibe_rendimento_abate,
               b.custo_embalagem,
               b.tipo_fechamento,
               p.id_produto_sebo,
               p.id_produto_osso,
               p.aproveitamento,
               p.aproveitamento_rateio,
               p.preco_medio_metodo,
               p.data_inicio_sistema,
               u.descricao descricao_unidade,
               u.tnsnames,
               u.dblink,
               u.u_abate_suino,
               u.u_abate_bovino,
               u.u_industrializado,
               u.u_revenda,
               p.analise_condenacoes,
               trunc(b.data_inicial, 'mm') data_inicial_mes
          from velko_cst.base_custo b,
               velko_cst.parametros p,
               velko_cst.unidade    u
         where nvl(:data, trunc(sysdate)) between b.data_inicial and
               nvl(b.data_final, nvl(:data, trunc(sysdate)))
           and b.id_unidade = :id_unidade
           and u.id_unidade = b.id_unidade
           and u.id_unidade = p.id_unidade) tmp
)sql");
    // Each name is the upper-case form of a select alias, and the accessors below find fields by
    // these same strings, so renaming an alias means renaming it in all three places. CRITERIO_MP,
    // CRITERIO_MOD and CRITERIO_CIF are numbers, while the other CRITERIO_ columns are
    // one-character text. DATA_INICIAL_MES holds DATA_INICIAL cut back to the first day of its
    // month.
    declareFields(c.dataSet, {
        {FieldKind::Float, 0, "", {"ID_BASE_CUSTO", "ID_UNIDADE", "ID_UNIDADE_ABATE"}},
        {FieldKind::Text, 7, "", {"PERIODO"}},
        {FieldKind::Float, 0, "", {"DIAS_PRODUCAO", "MOD_ABATE", "CIF_ABATE", "MOD_MIUDOS", "CIF_MIUDOS",
                                   "MOD_DESOSSA", "CIF_DESOSSA", "FRETE", "FRETE_EXPORTACAO",
                                   "DESPESA_EXPORTACAO", "ADMINISTRATIVO", "MARGEM_SEGURANCA", "FRETE_COMPRA",
                                   "COMISSAO_COMPRA", "APROVEITAMENTO_ABATE", "APROVEITAMENTO_DESOSSA",
                                   "RASTREABILIDADE", "MOD_TENDAL", "CIF_TENDAL", "MOD_SUBPRODUTO",
                                   "CIF_SUBPRODUTO", "SEGURO_CARGA", "PROCESSO_EXPORTACAO"}},
        {FieldKind::Timestamp, 0, "", {"DATA_INICIAL", "DATA_FINAL"}},
        {FieldKind::Float, 0, "", {"MOD_INDUSTRIALIZADO", "CIF_INDUSTRIALIZADO"}},
        {FieldKind::Timestamp, 0, "", {"PRECO_MEDIO_INICIAL", "PRECO_MEDIO_FINAL"}},
        {FieldKind::Float, 0, "", {"MOD_REVENDA", "CIF_REVENDA", "CRITERIO_MP", "CRITERIO_MOD", "CRITERIO_CIF"}},
        {FieldKind::Text, 1, "", {"CRITERIO_DATA_OP", "CRITERIO_RATEIO", "CRITERIO_RECEITA", "CRITERIO_MIUDOS"}},
        {FieldKind::Float, 0, "", {"CRITERIO_APURACAO_ABATE"}},
        {FieldKind::Int8, 0, "", {"VALIDACAO_ACERTO_PENDENTE"}},
        {FieldKind::Text, 2, "", {"MODO_CUSTO_INDIRETO"}},
        {FieldKind::Float, 0, "", {"DIAS_PRODUCAO_ABATE", "DIAS_PRODUCAO_REVENDA", "EXIBE_RENDIMENTO_ABATE"}},
        {FieldKind::Text, 2, "", {"CUSTO_EMBALAGEM"}},
        {FieldKind::Text, 1, "", {"TIPO_FECHAMENTO"}},
        {FieldKind::Float, 0, "", {"ID_PRODUTO_SEBO", "ID_PRODUTO_OSSO"}},
        {FieldKind::Text, 1, "", {"APROVEITAMENTO"}},
        {FieldKind::Text, 2, "", {"APROVEITAMENTO_RATEIO"}},
        {FieldKind::Float, 0, "", {"PRECO_MEDIO_METODO"}},
        {FieldKind::Timestamp, 0, "", {"DATA_INICIO_SISTEMA"}},
        {FieldKind::Text, 30, "", {"DESCRICAO_UNIDADE", "TNSNAMES", "DBLINK"}},
        {FieldKind::Int8, 0, "", {"U_ABATE_SUINO", "U_ABATE_BOVINO", "U_INDUSTRIALIZADO", "U_REVENDA",
                                  "ANALISE_CONDENACOES"}},
        {FieldKind::Timestamp, 0, "", {"DATA_INICIAL_MES"}},
    });
    // The braced value places the chain in Parameters, where the accessors read it as Parametros.
    return {c};
}

// Each accessor looks its field up by name on every call and returns the field object rather than
// a value. Callers therefore read it after the set has been opened for a day and a unit.
Field& Parameters::TIPO_FECHAMENTO() const { return Parametros.dataSet.fieldByName(QStringLiteral("TIPO_FECHAMENTO")); }
Field& Parameters::CRITERIO_MIUDOS() const { return Parametros.dataSet.fieldByName(QStringLiteral("CRITERIO_MIUDOS")); }
Field& Parameters::EXIBE_RENDIMENTO_ABATE() const { return Parametros.dataSet.fieldByName(QStringLiteral("EXIBE_RENDIMENTO_ABATE")); }
Field& Parameters::DESCRICAO_UNIDADE() const { return Parametros.dataSet.fieldByName(QStringLiteral("DESCRICAO_UNIDADE")); }
Field& Parameters::DBLINK() const { return Parametros.dataSet.fieldByName(QStringLiteral("DBLINK")); }
Field& Parameters::TNSNAMES() const { return Parametros.dataSet.fieldByName(QStringLiteral("TNSNAMES")); }
Field& Parameters::ID_BASE_CUSTO() const { return Parametros.dataSet.fieldByName(QStringLiteral("ID_BASE_CUSTO")); }
Field& Parameters::DATA_INICIAL_MES() const { return Parametros.dataSet.fieldByName(QStringLiteral("DATA_INICIAL_MES")); }
Field& Parameters::APROVEITAMENTO_RATEIO() const { return Parametros.dataSet.fieldByName(QStringLiteral("APROVEITAMENTO_RATEIO")); }
Field& Parameters::DATA_INICIO_SISTEMA() const { return Parametros.dataSet.fieldByName(QStringLiteral("DATA_INICIO_SISTEMA")); }
Field& Parameters::ANALISE_CONDENACOES() const { return Parametros.dataSet.fieldByName(QStringLiteral("ANALISE_CONDENACOES")); }

// These flags are declared as small integers. The U_ ones come from the VELKO_CST.UNIDADE row of
// the unit itself, so they are the same whatever day is bound.
Field& Parameters::U_ABATE_SUINO() const { return Parametros.dataSet.fieldByName(QStringLiteral("U_ABATE_SUINO")); }
Field& Parameters::U_ABATE_BOVINO() const { return Parametros.dataSet.fieldByName(QStringLiteral("U_ABATE_BOVINO")); }
Field& Parameters::U_INDUSTRIALIZADO() const { return Parametros.dataSet.fieldByName(QStringLiteral("U_INDUSTRIALIZADO")); }
Field& Parameters::U_REVENDA() const { return Parametros.dataSet.fieldByName(QStringLiteral("U_REVENDA")); }

} // namespace custos::data::catalogue
