-- Revert custos_evaluation:velko_ven
BEGIN;

DROP SCHEMA velko_ven CASCADE;

COMMIT;
