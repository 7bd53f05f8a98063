-- Verify custos:pkg_abate
SELECT 'pkg_abate.integra(numeric, timestamp, numeric, timestamp)'::regprocedure,
       'pkg_abate.ppl_aproveitamento(numeric, timestamp, timestamp)'::regprocedure,
       'pkg_abate.restaurar_preco_medio(numeric, timestamp, timestamp)'::regprocedure;
