-- Revert custos:pkg_base_custo
BEGIN;

DROP SCHEMA pkg_base_custo CASCADE;

COMMIT;
