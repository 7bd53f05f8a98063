-- Verify custos:pkg_base_custo
SELECT 'pkg_base_custo.gera_log_custo(numeric, timestamp, numeric, text, text, timestamp)'::regprocedure,
       'pkg_base_custo.base(numeric, timestamp)'::regprocedure, 'pkg_base_custo.novo_id(numeric)'::regprocedure;
