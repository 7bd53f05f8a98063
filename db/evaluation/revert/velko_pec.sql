-- Revert custos_evaluation:velko_pec
BEGIN;

DROP SCHEMA velko_pec CASCADE;

COMMIT;
