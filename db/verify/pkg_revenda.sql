-- Verify custos:pkg_revenda
SELECT 'pkg_revenda.integra(numeric, timestamp, numeric)'::regprocedure,
       'pkg_revenda.ppl_resultado(numeric, timestamp, timestamp)'::regprocedure;
