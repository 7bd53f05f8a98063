-- Revert custos:compat
BEGIN;

DROP SCHEMA oracompat CASCADE;

COMMIT;
