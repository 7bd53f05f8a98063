-- Revert custos_evaluation:velko_pcp
BEGIN;

DROP SCHEMA velko_pcp CASCADE;

COMMIT;
