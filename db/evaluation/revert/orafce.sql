-- Revert custos_evaluation:orafce
-- The cost system, still installed, keeps it.
BEGIN;

DO $$
BEGIN
    DROP EXTENSION IF EXISTS orafce;
EXCEPTION WHEN dependent_objects_still_exist THEN
    RAISE NOTICE 'extension orafce is still used in this database and stays';
END
$$;

COMMIT;
