-- Revert custos:pkg_consumo
BEGIN;

DROP SCHEMA pkg_consumo CASCADE;

COMMIT;
