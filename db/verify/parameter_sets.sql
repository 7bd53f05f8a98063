-- Verify custos:parameter_sets
SELECT 1 / count(*) FROM pg_extension WHERE extname = 'btree_gist';
SELECT 1 / count(*) FROM pg_constraint WHERE conname = 'base_custo_sem_sobreposicao' AND contype = 'x';
SELECT 1 / count(*) FROM pg_constraint WHERE conname = 'base_custo_periodo' AND contype = 'c';
SELECT 1 / has_sequence_privilege('velko_user', 'velko_cst.sq_base_custo', 'USAGE')::int;
SELECT 1 / (count(*) = 42)::int FROM pg_trigger
 WHERE tgname ~ '^(dia_fechado|auditoria)_[iud]$'
   AND tgrelid::regclass::text IN ('velko_cst.base_custo', 'velko_cst.base_custo_mercado', 'velko_cst.produto_mercado',
                                   'velko_cst.base_custo_grupo', 'velko_cst.base_custo_uf',
                                   'velko_cst.base_custo_referencia', 'velko_cst.base_custo_linha');
SELECT 1 / count(*) FROM pg_trigger WHERE tgname = 'periodo' AND tgrelid = 'velko_cst.base_custo'::regclass;
SELECT 1 / (NOT has_table_privilege('velko_user', 'velko_cst.base_custo_auditoria', 'INSERT'))::int;
SELECT 1 / has_table_privilege('velko_user', 'velko_cst.base_custo_auditoria', 'SELECT')::int;
SELECT 1 / count(*) FROM pg_proc WHERE oid = 'velko_cst.audita_base_custo()'::regprocedure AND prosecdef
   AND proowner = 'velko_pacote'::regrole;
