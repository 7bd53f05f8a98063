-- Revert custos:velko
BEGIN;

DROP SCHEMA pkg_velko CASCADE;
DROP SCHEMA velko CASCADE;

COMMIT;
