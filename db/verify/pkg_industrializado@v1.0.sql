-- Verify custos:pkg_industrializado
SELECT 'pkg_industrializado.integra(numeric, timestamp, numeric, timestamp)'::regprocedure,
       'pkg_industrializado.ppl_materia_prima(numeric, timestamp, timestamp)'::regprocedure,
       'pkg_industrializado.fechar_custo(timestamp, numeric, numeric, numeric, numeric, numeric, numeric)'::regprocedure,
       'pkg_industrializado.desfazer_fechamento_custo(timestamp, numeric, numeric, numeric, numeric)'::regprocedure,
       'pkg_industrializado.restaurar_preco_medio(numeric, timestamp, timestamp)'::regprocedure,
       'pkg_industrializado.atualiza_custo_medio_mp(numeric, numeric, timestamp)'::regprocedure;
