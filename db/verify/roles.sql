-- Verify custos:roles
SELECT 1 / count(*) FROM pg_roles WHERE rolname = 'velko_user' AND NOT rolcanlogin;
SELECT 1 / count(*) FROM pg_roles WHERE rolname = 'velko_servico' AND NOT rolcanlogin;
SELECT 1 / count(*) FROM pg_roles WHERE rolname = 'velko_pacote' AND NOT rolcanlogin AND rolbypassrls;
SELECT 1 / count(*) FROM pg_roles WHERE rolname = 'velko_dblink' AND NOT rolcanlogin;
SELECT 1 / pg_has_role('velko_pacote', 'velko_servico', 'MEMBER')::int;
