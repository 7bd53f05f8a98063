-- Revert custos:pkg_abate
BEGIN;

DROP SCHEMA pkg_abate CASCADE;

COMMIT;
