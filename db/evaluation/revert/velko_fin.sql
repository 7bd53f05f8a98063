-- Revert custos_evaluation:velko_fin
BEGIN;

DROP SCHEMA velko_fin CASCADE;

COMMIT;
