-- Revert custos:roles
-- The roles go with the last cost database of the server: a role another database still uses
-- (its objects, privileges or user mappings) stays.
BEGIN;

DO $$
DECLARE
    r text;
BEGIN
    FOREACH r IN ARRAY ARRAY['velko_dblink', 'velko_pacote', 'velko_servico', 'velko_user'] LOOP
        BEGIN
            EXECUTE format('DROP ROLE IF EXISTS %I', r);
        EXCEPTION WHEN dependent_objects_still_exist THEN
            RAISE NOTICE 'role % is still used elsewhere on this server and stays', r;
        END;
    END LOOP;
END
$$;

COMMIT;
