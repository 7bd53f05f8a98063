-- Verify custos:extensions
SELECT 1 / count(*) FROM pg_extension WHERE extname = 'orafce';
SELECT 1 / count(*) FROM pg_extension WHERE extname = 'postgres_fdw';
SELECT 1 / count(*) FROM pg_extension WHERE extname = 'dblink';
SELECT 1 / has_schema_privilege('velko_user', 'oracle', 'USAGE')::int;
