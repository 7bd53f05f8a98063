-- Revert custos_evaluation:cross_schema_keys
BEGIN;

DO $$
DECLARE
    k record;
BEGIN
    FOR k IN SELECT c.conrelid::regclass tabela, c.conname
               FROM pg_constraint c
               JOIN pg_class t ON t.oid = c.conrelid
               JOIN pg_class r ON r.oid = c.confrelid
              WHERE c.contype = 'f' AND t.relnamespace <> r.relnamespace
                AND t.relnamespace::regnamespace::text IN ('velko_pcp', 'velko_pec', 'velko_ven', 'velko_mat', 'velko_fin') LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', k.tabela, k.conname);
    END LOOP;
END
$$;

COMMIT;
