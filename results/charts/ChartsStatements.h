#pragma once
// The statements of the chart windows. See Statement.h.

#include "session/Statement.h"

namespace custos::results::charts::statements {

using session::BindType;
using session::Statement;

inline session::StatementList& list()
{
    static session::StatementList all;
    return all;
}

// The slaughter's figures of each day of a period: weight, revenue and result of its products.
inline const Statement Q_EvolucaoAbate{list(), "Q_EvolucaoAbate", QStringLiteral(R"sql(select trunc(x.data) data,
       sum(x.peso) peso,
       sum(x.preco_total) receita,
       sum(x.resultado_total) resultado
  from table(velko_cst.pkg_abate.ppl_aproveitamento(:id_unidade, :data_inicial, :data_final)) x
 group by trunc(x.data)
 order by 1)sql"),
    {{"id_unidade", BindType::Integer}, {"data_inicial", BindType::Date}, {"data_final", BindType::Date}}};

// Each production family's figures of each day of a period, as the day's summary counts them
// (only the products that generate a cost result).
inline const Statement Q_EvolucaoProducao{list(), "Q_EvolucaoProducao", QStringLiteral(R"sql(select p.id_familia,
       p.familia,
       trunc(p.data) data,
       sum(case when p.gerar_resultado_custo = 1 then p.peso else 0 end) peso,
       sum(case when p.gerar_resultado_custo = 1 then p.preco_total else 0 end) receita,
       sum(case when p.gerar_resultado_custo = 1 then p.resultado_total else 0 end) resultado
  from table(velko_cst.pkg_industrializado.ppl_resultado(:id_unidade, :data_inicial, :data_final)) p
 group by p.id_familia, p.familia, trunc(p.data)
 order by p.familia, p.id_familia, 3)sql"),
    {{"id_unidade", BindType::Integer}, {"data_inicial", BindType::Date}, {"data_final", BindType::Date}}};

// Each resale group's figures of each day of a period.
inline const Statement Q_EvolucaoRevenda{list(), "Q_EvolucaoRevenda", QStringLiteral(R"sql(select r.codigo_familia,
       r.codigo_grupo,
       r.grupo,
       trunc(r.data) data,
       sum(r.peso) peso,
       sum(r.preco_total) receita,
       sum(r.resultado_total) resultado
  from table(velko_cst.pkg_revenda.ppl_resultado(:id_unidade, :data_inicial, :data_final)) r
 group by r.codigo_familia, r.codigo_grupo, r.grupo, trunc(r.data)
 order by r.grupo, r.codigo_familia, r.codigo_grupo, 4)sql"),
    {{"id_unidade", BindType::Integer}, {"data_inicial", BindType::Date}, {"data_final", BindType::Date}}};

// The days of a period each process closed.
inline const Statement Q_DiasFechados{list(), "Q_DiasFechados", QStringLiteral(R"sql(select 'A' processo, trunc(data) data
  from velko_cst.abate
 where id_unidade = :id_unidade and data between :data_inicial and :data_final and data_fechamento is not null
union all
select 'I', trunc(data)
  from velko_cst.industrial
 where id_unidade = :id_unidade and data between :data_inicial and :data_final and data_fechamento is not null
union all
select 'R', trunc(data)
  from velko_cst.revenda
 where id_unidade = :id_unidade and data between :data_inicial and :data_final and data_fechamento is not null)sql"),
    {{"id_unidade", BindType::Integer}, {"data_inicial", BindType::Date}, {"data_final", BindType::Date}}};

} // namespace custos::results::charts::statements
