// The price table export lists of the cost data module: the target tables of a kind, the
// products of a production family or of a resale family and group with their calculated cost and
// their prices in the chosen tables, and the two statements that write a price.
#include "catalogue/Areas.h"

#include "catalogue/Builder.h"
#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/Query.h"

namespace custos::data::catalogue {

namespace {

// The fields of a product list; the mark CHECKBOX is changed only in the window, never saved.
void declareProductList(ClientDataSet& dataSet)
{
    // The production and resale lists both go through this one declaration, so their selects must
    // keep the same column aliases. STATUS and STATUS_BASE are nine characters wide, the length of
    // 'Atualizar', the longest status the selects produce.
    declareFields(dataSet, {
        {FieldKind::Float, 0, "", {"CHECKBOX", "ID_UNIDADE"}},
        {FieldKind::Timestamp, 0, "", {"DATA"}},
        {FieldKind::Float, 0, "", {"SEQUENCIAL_PRODUTO"}},
        {FieldKind::Text, 10, "", {"CODIGO_PRODUTO"}},
        {FieldKind::Text, 60, "", {"DESCRICAO_PRODUTO"}},
        {FieldKind::Float, 0, "#,0.000", {"VALOR_REFERENCIA"}},
        {FieldKind::Text, 9, "", {"STATUS"}},
        {FieldKind::Float, 0, "", {"SEQUENCIAL_ITEM_PRECO"}},
        {FieldKind::Float, 0, "#,0.000", {"PRECO_MEDIO"}},
        {FieldKind::Float, 0, "", {"SEQUENCIAL_ITEM_PRECO_BASE"}},
        {FieldKind::Text, 9, "", {"STATUS_BASE"}},
        {FieldKind::Float, 0, "#,0.000", {"PRECO", "PRECO_BASE"}},
    });
}

} // namespace

// Defines the table list, the two product lists and the two write statements, and returns all
// five.
PriceTables definePriceTables(TDataModule_Custo& module)
{
    // With :tipo 0 the list holds the cost tables, each as its own SEQUENCIAL_TABELA_CUSTO with -1
    // as its base. With :tipo 1 it holds the non-cost tables that some other table names as its
    // base: the table itself becomes SEQUENCIAL_TABELA_PRECO_BASE, and its own base, or -1 when it
    // has none, becomes SEQUENCIAL_TABELA_CUSTO. Any other :tipo returns no rows. Example: with
    // :tipo 1, table 5 with no base and table 9 based on 5 give a row for 5 with cost -1 and base
    // 5. The -1 is what the product lists treat as "no table".
    const Chain tabelas = addChain(module, "TabelaCusto", "", {{"tipo", BindType::Number}}, R"sql(
select decode(:tipo,0,t.sequencial_tabela_preco,nvl(t.sequencial_tabela_base,-1)) sequencial_tabela_custo,
       decode(:tipo,0,-1,t.sequencial_tabela_preco) sequencial_tabela_preco_base,
       TO_NUMBER(t.numero_tabela) numero,
       t.descricao
  from velko_ven.tabela_preco t, 
       velko_ven.tipo_tabela tp
 where tp.id_tipo_tabela = t.id_tipo_tabela
   and ((:tipo = 0 and tp.tabela_custo = 1)
        OR
        (:tipo = 1 and exists (select * from velko_ven.tabela_preco f where f.sequencial_tabela_base = t.sequencial_tabela_preco) and tp.tabela_custo = 0)
       )
      
)sql");
    declareFields(tabelas.dataSet, {
        {FieldKind::Float, 0, "", {"SEQUENCIAL_TABELA_CUSTO", "SEQUENCIAL_TABELA_PRECO_BASE", "NUMERO"}},
        {FieldKind::Text, 0, "", {"DESCRICAO"}},
    });
    // The list is only read from: the set refuses edits and its source does not enter edit mode by
    // itself.
    tabelas.dataSet.setReadOnly(true);
    tabelas.source.setAutoEdit(false);

    // :referencia picks the cost shown as VALOR_REFERENCIA: 0 for raw material per kg, 1 for
    // industrial cost per kg, 2 for total cost per kg, and null for any other value. t and tb are
    // the items of the chosen table and of its base table, outer-joined by product. A product
    // missing from a table therefore still appears, with PRECO 0 and STATUS 'Incluir', and a table
    // id of -1 gives 'Nenhuma'. A product with two items in one table gives two rows. The result
    // function covers the single day :data.
    const Chain producao = addChain(module, "ExportarTabelaPreco", "",
                                    {{"referencia", BindType::Number}, {"id_tabela_preco", BindType::Number},
                                     {"id_tabela_base", BindType::Number}, {"id_unidade", BindType::Number},
                                     {"id_familia", BindType::Number}, {"data", BindType::Date}}, R"sql(
select   
     0 checkbox,  
      w.id_unidade,                 
      w.data,                         
      w.sequencial_produto,         
      w.codigo_produto,             
      w.descricao_produto,   
      decode( :referencia, 0 , w.valor_materia_prima_kg, 1, w.custo_industrial_kg, 2, w.custo_total_kg) valor_referencia,          
      nvl(t.preco,0) preco,
      t.sequencial_item_preco,
      decode(:id_tabela_preco,-1, 'Nenhuma', decode(t.sequencial_tabela_preco,NULL,'Incluir','Atualizar')) status,
      w.preco preco_medio,       
      nvl(tb.preco, 0) preco_base,
      tb.sequencial_item_preco sequencial_item_preco_base,
      decode(:id_tabela_base,-1, 'Nenhuma', decode(tb.sequencial_tabela_preco,NULL,'Incluir','Atualizar')) status_base
  from table(velko_cst.pkg_industrializado.ppl_resultado(:id_unidade,:data,:data)) w,
       (select * from velko_ven.item_preco t where t.sequencial_tabela_preco = :id_tabela_preco) t,
       (select * from velko_ven.item_preco t where t.sequencial_tabela_preco = :id_tabela_base) tb
  where w.id_familia = :id_familia
    and t.sequencial_produto(+) = w.sequencial_produto
    and tb.sequencial_produto(+) = w.sequencial_produto
)sql");
    declareProductList(producao.dataSet);

    // Same shape as the production list, with these differences. Costs come from the resale
    // package (0 purchase, 1 resale, 2 total per kg). Products are chosen by family and group
    // codes. PRECO and PRECO_BASE stay null, not 0, when the product has no item in that table.
    const Chain revenda = addChain(module, "ExportarTabelaRevenda", "",
                                   {{"referencia", BindType::Number}, {"id_tabela_preco", BindType::Number},
                                    {"id_tabela_base", BindType::Number}, {"id_unidade", BindType::Number},
                                    {"codigo_familia", BindType::Number}, {"codigo_grupo", BindType::Number},
                                    {"data", BindType::Date}}, R"sql(
select   
     0 checkbox,  
      w.id_unidade,                 
      w.data,                         
      w.sequencial_produto,         
      w.codigo_produto,             
      w.descricao_produto,   
      decode( :referencia, 0 , w.custo_compra_kg, 1, w.custo_revenda_kg, 2, w.custo_total_kg) valor_referencia,          
      t.preco,
      t.sequencial_item_preco,
      decode(:id_tabela_preco,-1, 'Nenhuma', decode(t.sequencial_tabela_preco,NULL,'Incluir','Atualizar')) status,
      w.preco preco_medio,       
      tb.preco preco_base,
      tb.sequencial_item_preco sequencial_item_preco_base,
      decode(:id_tabela_base,-1, 'Nenhuma', decode(tb.sequencial_tabela_preco,NULL,'Incluir','Atualizar')) status_base
  from table(velko_cst.pkg_revenda.ppl_resultado(:id_unidade,:data,:data)) w,
       (select * from velko_ven.item_preco t where t.sequencial_tabela_preco = :id_tabela_preco) t,
       (select * from velko_ven.item_preco t where t.sequencial_tabela_preco = :id_tabela_base) tb
  where w.codigo_familia = :codigo_familia
    and w.codigo_grupo   = :codigo_grupo
    and t.sequencial_produto(+) = w.sequencial_produto
    and tb.sequencial_produto(+) = w.sequencial_produto
)sql");
    declareProductList(revenda.dataSet);

    // Rewrites one existing item found by SEQUENCIAL_ITEM_PRECO, which the lists carry only for
    // products whose status is 'Atualizar'; a null id matches no row and changes nothing. The item
    // is marked with origin 'C', the database user and the server time, and :detalhes goes into
    // its observations.
    Query& update = addQuery(module, "Upd_TabelaCusto",
             {{"valor_unitario", BindType::Number}, {"detalhes", BindType::Text},
              {"sequencial_item_preco", BindType::Number}}, R"sql(
update velko_ven.item_preco ip
   set ip.preco = :valor_unitario,
       ip.origem = 'C',
       ip.origem_usuario = USER,
       ip.origem_data = SYSDATE,
       ip.origem_observacoes = :detalhes
 where ip.sequencial_item_preco = :sequencial_item_preco 
)sql");
    // Adds an item for a product not yet in the table, the 'Incluir' case. The id comes from the
    // sequence and the price from :preco (named :valor_unitario in the update). The remaining
    // columns take fixed values, including the same origin marks the update writes.
    Query& insert = addQuery(module, "Ins_TabelaCusto",
             {{"sequencial_produto", BindType::Number}, {"sequencial_tabela_preco", BindType::Number},
              {"preco", BindType::Number}, {"detalhes", BindType::Text}}, R"sql(
insert into velko_ven.item_preco
  (sequencial_item_preco,
   sequencial_produto,
   sequencial_tabela_preco,
   preco,
   sequencial_condicao_pagamento,
   permite_desconto,
   calculo_automatico,
   comissao,
   desconto,
   alterado,
   venda_liberada,
   permite_alterar_preco,
   alterado2,
   preco_custo,
   vencimento_custo,
   percentual_margem,
   origem,
   origem_usuario,
   origem_data,
   origem_observacoes)
values
  (velko_ven.sq_item_preco.nextval,
   :sequencial_produto,
   :sequencial_tabela_preco,
   :preco,
   null, /*sequencial_condicao_pagamento*/
   1, /*permite_desconto*/
   1, /*calculo_automatico*/
   0, /*comissao*/
   0, /*desconto*/
   1, /*alterado*/
   1, /*venda_liberada*/
   0, /*permite_alterar_preco*/
   1, /*alterado2*/
   0, /*preco_custo*/
   null, /*vencimento_custo*/
   0, /*percentual_margem*/
   'C', /*origem*/
   USER, /*origem_usuario*/
   SYSDATE, /*origem_data*/
   :detalhes)
)sql");
    // The five parts go into PriceTables by position: table list, production list, resale list,
    // update, insert.
    return {tabelas, producao, revenda, update, insert};
}

// Each accessor looks its field up by name on every call; the names are the aliases of the
// TabelaCusto select.
Field& TabelaCustoChain::NUMERO() const { return dataSet.fieldByName(QStringLiteral("NUMERO")); }
Field& TabelaCustoChain::DESCRICAO() const { return dataSet.fieldByName(QStringLiteral("DESCRICAO")); }
Field& TabelaCustoChain::SEQUENCIAL_TABELA_CUSTO() const { return dataSet.fieldByName(QStringLiteral("SEQUENCIAL_TABELA_CUSTO")); }
Field& TabelaCustoChain::SEQUENCIAL_TABELA_PRECO_BASE() const { return dataSet.fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO_BASE")); }

// ProductListChain serves both lists, so every name here must exist in both selects; CHECKBOX
// starts at 0 on every row.
Field& ProductListChain::CHECKBOX() const { return dataSet.fieldByName(QStringLiteral("CHECKBOX")); }
Field& ProductListChain::SEQUENCIAL_PRODUTO() const { return dataSet.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")); }
Field& ProductListChain::CODIGO_PRODUTO() const { return dataSet.fieldByName(QStringLiteral("CODIGO_PRODUTO")); }
Field& ProductListChain::DESCRICAO_PRODUTO() const { return dataSet.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")); }
Field& ProductListChain::STATUS() const { return dataSet.fieldByName(QStringLiteral("STATUS")); }
Field& ProductListChain::SEQUENCIAL_ITEM_PRECO() const { return dataSet.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PRECO")); }
Field& ProductListChain::VALOR_REFERENCIA() const { return dataSet.fieldByName(QStringLiteral("VALOR_REFERENCIA")); }
Field& ProductListChain::STATUS_BASE() const { return dataSet.fieldByName(QStringLiteral("STATUS_BASE")); }
Field& ProductListChain::SEQUENCIAL_ITEM_PRECO_BASE() const { return dataSet.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PRECO_BASE")); }
Field& ProductListChain::PRECO_MEDIO() const { return dataSet.fieldByName(QStringLiteral("PRECO_MEDIO")); }

} // namespace custos::data::catalogue
