-- Verify custos:restauracao_preco
SELECT 'pkg_base_custo.restaura_preco_medio(text, numeric, timestamp, timestamp)'::regprocedure,
       'pkg_abate.restaurar_preco_medio(numeric, timestamp, timestamp)'::regprocedure,
       'pkg_industrializado.restaurar_preco_medio(numeric, timestamp, timestamp)'::regprocedure;
