-- Verify custos:pkg_industrializado_resultado
SELECT 'pkg_industrializado.ppl_resultado(numeric, timestamp, timestamp)'::regprocedure,
       'pkg_industrializado.ppl_resultado_rel(numeric, timestamp, timestamp)'::regprocedure;
SELECT id_industrial FROM pkg_industrializado.registro_guardado WHERE false;
