// The statements of the closing and reopening of days (the open earlier and the closed later
// days, the unprocessed production and purchase orders, the closing and reopening blocks) and
// the two history datasets: the undoable price captures and the generation and closing log.
//
// The history datasets carry the save rule of the resale record and its table name, but their
// rows come from other tables and the selection mark of the price captures is a constant of the
// query: their providers write no column, so a save writes nothing and the mark stays on the
// client.
#include "catalogue/Areas.h"

#include "catalogue/Builder.h"
#include "data/ClientDataSet.h"
#include "data/Provider.h"
#include "data/Query.h"

namespace custos::data::catalogue {

ClosingAndHistory defineClosingAndHistory(TDataModule_Custo& module)
{
    // Lists the dates after :DATA on which the unit has a closed slaughter, industrial or resale
    // record. UNION merges the three lists and drops duplicates, so a day closed in two tables
    // appears once, and the newest date comes first.
    Query& diasFechados = addQuery(module, "Q_DiasFechados",
             {{"ID_UNIDADE", BindType::Number}, {"DATA", BindType::Date}}, R"sql(
SELECT DATA
  FROM (SELECT A.DATA
          FROM VELKO_CST.ABATE A
         WHERE A.ID_UNIDADE = :ID_UNIDADE
           AND A.DATA > :DATA
           AND A.DATA_FECHAMENTO IS NOT NULL
        UNION
        SELECT D.DATA
          FROM VELKO_CST.INDUSTRIAL D
          WHERE D.ID_UNIDADE = :ID_UNIDADE
            AND D.DATA > :DATA
            AND D.DATA_FECHAMENTO IS NOT NULL
        UNION
        SELECT R.DATA
          FROM VELKO_CST.REVENDA R
          WHERE R.ID_UNIDADE = :ID_UNIDADE
            AND R.DATA > :DATA
            AND R.DATA_FECHAMENTO IS NOT NULL
        )
ORDER BY DATA   DESC
)sql");
    // Mirrors Q_DiasFechados: it lists the dates before :DATA on which any of the three records is
    // still open (no DATA_FECHAMENTO), oldest first.
    Query& diasAbertos = addQuery(module, "Q_DiasAbertos",
             {{"ID_UNIDADE", BindType::Number}, {"DATA", BindType::Date}}, R"sql(
SELECT DATA
  FROM (SELECT A.DATA
          FROM VELKO_CST.ABATE A
         WHERE A.ID_UNIDADE = :ID_UNIDADE
           AND A.DATA < :DATA
           AND A.DATA_FECHAMENTO IS NULL
        UNION
        SELECT D.DATA
          FROM VELKO_CST.INDUSTRIAL D
          WHERE D.ID_UNIDADE = :ID_UNIDADE
            AND D.DATA < :DATA
            AND D.DATA_FECHAMENTO IS NULL
        UNION
        SELECT R.DATA
          FROM VELKO_CST.REVENDA R
          WHERE R.ID_UNIDADE = :ID_UNIDADE
            AND R.DATA < :DATA
            AND R.DATA_FECHAMENTO IS NULL
        )
ORDER BY DATA
)sql");
    // Lists the unit's production orders that have situation 'C' and a closing date and that fall
    // inside the cost base's validity period. The order's date must match P_DATA by the base's
    // criterion: 'E' compares the closing date, 'P' the programming date. The order must also have
    // a boning weighing or an entry lot of origin 'P' with yield 1, and the base's closing type
    // must be 'D'. MINUS then removes every order already returned by the three package functions
    // for that day, so only orders not yet processed remain.
    Query& validaOP = addQuery(module, "Q_ValidaOP",
             {{"P_ID_UNIDADE", BindType::Integer}, {"P_DATA", BindType::Date}}, R"sql(
SELECT OP.ID_TABELA_PCP ID_ORDEM_PRODUCAO
  FROM VELKO_PCP.TABELA_PCP       OP,
       VELKO_CST.BASE_CUSTO       A,
       VELKO_CST.LINHA_INDUSTRIAL LI
 WHERE A.ID_UNIDADE = :P_ID_UNIDADE
   AND A.ID_UNIDADE = OP.CODIGO_EMPRESA
   AND OP.ID_LINHA_PRODUCAO = LI.ID_LINHA
   AND OP.SITUACAO = 'C'
   AND OP.DATA_FECHAMENTO IS NOT NULL
   AND :P_DATA BETWEEN A.DATA_INICIAL AND NVL(A.DATA_FINAL, TRUNC(SYSDATE))
   AND ((A.CRITERIO_DATA_OP = 'E' AND :P_DATA = OP.DATA_ENCERRAMENTO) OR
       (A.CRITERIO_DATA_OP = 'P' AND :P_DATA = OP.DATA_PROGRAMACAO))
   AND (EXISTS
        (SELECT 1
           FROM VELKO_PEC.PESAGEM_DESOSSA P, 
                VELKO_PCP.ORDEM_PRODUCAO O
          WHERE P.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO
            AND O.ID_TABELA_PCP = OP.ID_TABELA_PCP) OR EXISTS
        (SELECT 1
           FROM VELKO_PCP.LOTE_ENTRADA L, 
                VELKO_PCP.PARAMETRO_LOTE PL
          WHERE L.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE
            AND PL.ORIGEM = 'P'
            AND PL.RENDIMENTO = 1
            AND L.ID_TABELA_PCP = OP.ID_TABELA_PCP))
  AND A.TIPO_FECHAMENTO = 'D'
  
MINUS

SELECT DISTINCT X.ID_ORDEM_PRODUCAO
  FROM (SELECT DISTINCT R.ID_ORDEM_PRODUCAO
          FROM TABLE(VELKO_CST.PKG_INDUSTRIALIZADO.PPL_RESULTADO(:P_ID_UNIDADE,
                                                                 :P_DATA,
                                                                 :P_DATA)) R
        UNION ALL
        
        SELECT DISTINCT R.ID_ORDEM_PRODUCAO
          FROM TABLE(VELKO_CST.PKG_ABATE.PPL_APROVEITAMENTO(:P_ID_UNIDADE,
                                                            :P_DATA,
                                                            :P_DATA)) R
        UNION ALL
        
        SELECT DISTINCT R.ID_ORDEM_PRODUCAO
          FROM TABLE(VELKO_CST.PKG_INDUSTRIALIZADO.ppl_materia_prima (:P_ID_UNIDADE,
                                                            :P_DATA,
                                                            :P_DATA)) R
         WHERE R.ID_ORDEM_PRODUCAO IS NOT NULL) X
 ORDER BY ID_ORDEM_PRODUCAO
)sql");
    // Lists the cattle purchase orders slaughtered on P_DATA for the unit's slaughter unit. With
    // criterion 1 an order needs a settlement that is not cancelled and is closed; with criterion
    // 2 it needs a slaughter lot. MINUS removes the orders already recorded as raw material of
    // that day's slaughter, so only orders not yet processed remain. Only the first line break is
    // removed, so the first line keeps its leading spaces.
    Query& validaAcertos = addQuery(module, "Q_ValidaAcertos",
             {{"P_ID_UNIDADE", BindType::Integer}, {"P_DATA", BindType::Date}}, R"sql(
                                                    SELECT ID_ORDEM_COMPRA_GADO
  FROM (SELECT DISTINCT OC.ID_ORDEM_COMPRA_GADO
          FROM VELKO_PEC.ORDEM_COMPRA_GADO OC,
               VELKO_PEC.ACERTO            A,
               VELKO_CST.BASE_CUSTO        B
         WHERE OC.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
           AND OC.CODIGO_EMPRESA = B.ID_UNIDADE_ABATE
           AND B.ID_UNIDADE = :P_ID_UNIDADE
           AND OC.DATA_ABATE = :P_DATA
           AND A.CANCELADO = 0
           AND A.ENCERRADO = 1
           AND B.CRITERIO_APURACAO_ABATE = 1 /* Apura acertos fechados e faturados */
        UNION ALL
        SELECT DISTINCT OC.ID_ORDEM_COMPRA_GADO
          FROM VELKO_PEC.ORDEM_COMPRA_GADO OC,
               VELKO_PEC.LOTE_ABATE        L,
               VELKO_CST.BASE_CUSTO        B
         WHERE OC.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
           AND OC.CODIGO_EMPRESA = B.ID_UNIDADE_ABATE
           AND B.ID_UNIDADE = :P_ID_UNIDADE
           AND OC.DATA_ABATE = :P_DATA
           AND B.CRITERIO_APURACAO_ABATE = 2 /* Apura acertos independente de fechados */
         ORDER BY ID_ORDEM_COMPRA_GADO)

MINUS

SELECT ID_ORDEM_COMPRA ID_ORDEM_COMPRA_GADO
  FROM (SELECT DISTINCT AM.ID_ORDEM_COMPRA
          FROM VELKO_CST.ABATE_MATERIA_PRIMA AM, VELKO_CST.ABATE A
         WHERE A.ID_ABATE = AM.ID_ABATE
           AND A.DATA = :P_DATA
           AND A.ID_UNIDADE = :P_ID_UNIDADE
         ORDER BY AM.ID_ORDEM_COMPRA)
)sql");
    // Calls the closing procedure with the day, the unit, the ids of the three day records and the
    // by-product kilograms and result. The COMMIT inside the block commits the session's work as
    // soon as the block runs.
    Query& fecharCusto = addQuery(module, "Q_FecharCusto",
             {{"p_data", BindType::Date}, {"p_id_unidade", BindType::Number}, {"p_id_abate", BindType::Number}, {"p_id_industrial", BindType::Number}, {"p_id_revenda", BindType::Number}, {"p_aproveitamento_kg", BindType::Number}, {"p_resultado_geral", BindType::Number}}, R"sql(
begin
  velko_cst.pkg_industrializado.fechar_custo(:p_data,
                                             :p_id_unidade,
                                             :p_id_abate,
                                             :p_id_industrial,
                                             :p_id_revenda,
                                             :p_aproveitamento_kg,
                                             :p_resultado_geral);
  
  COMMIT;
end;
)sql");
    // Undoes a closing with the same day, unit and record ids as Q_FecharCusto but without the
    // by-product values, and it also commits inside the block.
    Query& desfazerFechamento = addQuery(module, "Q_DesfazerFechamento",
             {{"p_data", BindType::Date}, {"p_id_unidade", BindType::Number}, {"p_id_abate", BindType::Number}, {"p_id_industrial", BindType::Number}, {"p_id_revenda", BindType::Number}}, R"sql(
begin
  velko_cst.pkg_industrializado.desfazer_fechamento_custo(:p_data,
                                                          :p_id_unidade,
                                                          :p_id_abate,
                                                          :p_id_industrial,
                                                          :p_id_revenda);
  COMMIT;
end;
)sql");

    // Lists the price history captures of the unit for one cost generation date, from both the
    // slaughter and the industrial history tables. A capture is listed only when no current price
    // row refers to it. UNION ALL keeps both branches, the outer DISTINCT then drops identical
    // rows, the constant 0 fills SELECIONADO, and the newest capture comes first.
    const Chain historico = addChain(module, "HistoricoCusto", "VELKO_CST.REVENDA",
                                     {{"ID_UNIDADE", BindType::Number}, {"DATA_CUSTO", BindType::Date}}, R"sql(
select distinct 0 selecionado,
       tmp.*
  from (select a.data_historico,
               a.usuario_historico,
               a.id_unidade,
               a.data_geracao_custo
          from velko_cst.abate_preco_historico a
         where a.id_unidade = :id_unidade
           and a.data_geracao_custo = :data_custo
           and not exists (select 1
                  from velko_cst.abate_preco ap
                 where ap.id_abate_preco_historico =
                       a.id_abate_preco_historico)

        union all
        select i.data_historico,
               i.usuario_historico,
               i.id_unidade,
               i.data_geracao_custo
          from velko_cst.ind_preco_historico i
         where i.id_unidade = :id_unidade
           and i.data_geracao_custo = :data_custo
           and not exists
         (select 1
                  from velko_cst.industrial_preco p
                 where p.id_ind_preco_historico = i.id_ind_preco_historico)) tmp order by tmp.data_historico desc
)sql");
    // SELECIONADO is declared as a Float so that it matches the numeric constant the query
    // returns.
    declareFields(historico.dataSet, {
        {FieldKind::Float, 0, "", {"SELECIONADO"}},
        {FieldKind::Timestamp, 0, "", {"DATA_HISTORICO"}},
        {FieldKind::Text, 30, "", {"USUARIO_HISTORICO"}},
        {FieldKind::Float, 0, "", {"ID_UNIDADE"}},
        {FieldKind::Timestamp, 0, "", {"DATA_GERACAO_CUSTO"}},
    });
    // Every flag is cleared and no identifying field is set, so this provider neither finds nor
    // writes a row.
    historico.provider.setDefaultFlags({});

    // TRUNC drops the time of day from DATA_CUSTO, so a log entry written at any hour of the
    // requested day matches. Entries are listed newest first.
    const Chain log = addChain(module, "LogCusto", "VELKO_CST.REVENDA",
                               {{"ID_UNIDADE", BindType::Number}, {"DATA_CUSTO", BindType::Date}}, R"sql(
SELECT L.*
  FROM VELKO_CST.LOG_CUSTO L
 WHERE L.ID_UNIDADE = :ID_UNIDADE
   AND TRUNC(L.DATA_CUSTO) = :DATA_CUSTO
ORDER BY L.DATA_HISTORICO DESC   
)sql");
    // HISTORICO is declared 2024 characters wide; the other text field holds 30.
    declareFields(log.dataSet, {
        {FieldKind::Float, 0, "", {"ID_LOG_CUSTO"}},
        {FieldKind::Timestamp, 0, "", {"DATA_CUSTO", "DATA_HISTORICO"}},
        {FieldKind::Float, 0, "", {"ID_UNIDADE"}},
        {FieldKind::Text, 30, "", {"USUARIO"}},
        {FieldKind::Text, 2024, "", {"HISTORICO"}},
    });
    // ID_LOG_CUSTO identifies a row, and no column is writable.
    saveMap(log.provider, "ID_LOG_CUSTO", {});
    // Making the dataset read-only keeps windows from editing log rows on the client.
    log.dataSet.setReadOnly(true);
    // The braces fill ClosingAndHistory's members in declaration order, so this list must follow
    // the order of the struct.
    return {diasFechados, diasAbertos, validaOP, validaAcertos, fecharCusto, desfazerFechamento, historico, log};
}

// Each accessor looks its field up by name on every call instead of keeping a reference to it.
Field& HistoricoCustoChain::SELECIONADO() const { return dataSet.fieldByName(QStringLiteral("SELECIONADO")); }
Field& HistoricoCustoChain::ID_UNIDADE() const { return dataSet.fieldByName(QStringLiteral("ID_UNIDADE")); }
Field& HistoricoCustoChain::DATA_GERACAO_CUSTO() const { return dataSet.fieldByName(QStringLiteral("DATA_GERACAO_CUSTO")); }
Field& HistoricoCustoChain::DATA_HISTORICO() const { return dataSet.fieldByName(QStringLiteral("DATA_HISTORICO")); }
Field& HistoricoCustoChain::USUARIO_HISTORICO() const { return dataSet.fieldByName(QStringLiteral("USUARIO_HISTORICO")); }

// The log chain exposes three of the five fields declared for it.
Field& LogCustoChain::DATA_HISTORICO() const { return dataSet.fieldByName(QStringLiteral("DATA_HISTORICO")); }
Field& LogCustoChain::USUARIO() const { return dataSet.fieldByName(QStringLiteral("USUARIO")); }
Field& LogCustoChain::HISTORICO() const { return dataSet.fieldByName(QStringLiteral("HISTORICO")); }

} // namespace custos::data::catalogue
