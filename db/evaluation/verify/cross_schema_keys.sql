-- Verify custos_evaluation:cross_schema_keys
SELECT 1 / count(*) FROM pg_constraint WHERE contype = 'f' AND conrelid = 'velko_ven.produto'::regclass
   AND confrelid = 'velko_pcp.grupo'::regclass;
