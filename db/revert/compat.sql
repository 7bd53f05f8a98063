-- Revert custos:compat
BEGIN;

DROP VIEW public.all_db_links;
DROP SCHEMA oracompat CASCADE;

COMMIT;
