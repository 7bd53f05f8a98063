-- Verify custos:pkg_consumo
SELECT 'pkg_consumo.gera_consumo(numeric, timestamp)'::regprocedure;
