-- Revert custos:dates
-- The operators go with their functions.
BEGIN;

DO $$
DECLARE
    r regprocedure;
BEGIN
    FOR r IN SELECT p.oid::regprocedure
               FROM pg_proc p
              WHERE p.pronamespace = 'oracompat'::regnamespace
                AND p.proname IN ('date_plus_days', 'date_minus_days', 'days_plus_date', 'days_between', 'trunc') LOOP
        EXECUTE format('DROP FUNCTION %s CASCADE', r);
    END LOOP;
END
$$;

COMMIT;
