-- Revert custos:velko_cst
BEGIN;

DROP SCHEMA velko_cst CASCADE;

COMMIT;
