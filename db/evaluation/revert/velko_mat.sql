-- Revert custos_evaluation:velko_mat
BEGIN;

DROP SCHEMA velko_mat CASCADE;

COMMIT;
