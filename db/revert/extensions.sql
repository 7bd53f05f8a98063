-- Revert custos:extensions
-- An extension that something else of the database still uses (orafce's types in the company's
-- own tables) stays.
BEGIN;

REVOKE USAGE ON SCHEMA oracle FROM velko_user;
DO $$
DECLARE
    e text;
BEGIN
    FOREACH e IN ARRAY ARRAY['dblink', 'postgres_fdw', 'orafce'] LOOP
        BEGIN
            EXECUTE format('DROP EXTENSION IF EXISTS %I', e);
        EXCEPTION WHEN dependent_objects_still_exist THEN
            RAISE NOTICE 'extension % is still used in this database and stays', e;
        END;
    END LOOP;
END
$$;

COMMIT;
