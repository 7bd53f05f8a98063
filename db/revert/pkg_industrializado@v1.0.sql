-- Revert custos:pkg_industrializado
BEGIN;

DROP SCHEMA pkg_industrializado CASCADE;

COMMIT;
