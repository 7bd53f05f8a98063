-- Revert custos:pkg_revenda
BEGIN;

DROP SCHEMA pkg_revenda CASCADE;

COMMIT;
