-- Roles of the cluster (shared by every database of it). Idempotent.
--
-- velko_user holds the privileges on the cost objects. Login roles carry upper-case names, as
-- the users type them, and reach the cost objects only through SET ROLE velko_user: they do
-- not inherit its privileges. What a session may do through velko_user depends on its login's
-- row in VELKO_CST.USUARIOS (db/security.sql); the demo logins GERENTE, ANALISTA and OPERADOR
-- are registered there, VISITANTE is not.
--
-- Roles no one logs in as:
--   velko_pacote   owns the package routines that run with their owner's rights (the closing,
--                  the reopening, the kept production rows, the repricing an operator may run,
--                  the result functions): it writes what the users' sessions may not, and reads
--                  past the row security of the cost tables, which the routines check at entry
--   velko_dblink   owns the routines and views that use the database links; the links' user
--                  mappings are its alone
--   velko_servico  marks the accounts the database trusts as it trusts the packages: the
--                  package owner and the account the links log in with, whose sessions run
--                  only what a checked session of the central database sent
-- "VELKO_LINK" is the account the database links log in with.
--
-- Every session checks whether its client is still there every second while a statement
-- runs: a program that died in the middle of a generation has its work rolled back instead of
-- committed behind its back.
DO $$
DECLARE
    login text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velko_user') THEN
        CREATE ROLE velko_user NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velko_servico') THEN
        CREATE ROLE velko_servico NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'VELKO_LINK') THEN
        CREATE ROLE "VELKO_LINK" LOGIN INHERIT PASSWORD 'velko_link';
    END IF;
    GRANT velko_user TO "VELKO_LINK";
    GRANT velko_servico TO "VELKO_LINK";
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velko_pacote') THEN
        CREATE ROLE velko_pacote NOLOGIN INHERIT;
    END IF;
    ALTER ROLE velko_pacote BYPASSRLS;
    GRANT velko_user TO velko_pacote;
    GRANT velko_servico TO velko_pacote;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velko_dblink') THEN
        CREATE ROLE velko_dblink NOLOGIN NOINHERIT;
    END IF;
    FOREACH login IN ARRAY ARRAY['GERENTE', 'ANALISTA', 'OPERADOR', 'VISITANTE'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = login) THEN
            EXECUTE format('CREATE ROLE %I LOGIN NOINHERIT PASSWORD %L', login, 'custos');
        END IF;
        EXECUTE format('GRANT velko_user TO %I', login);
    END LOOP;
END
$$;
ALTER ROLE ALL SET client_connection_check_interval = '1s';
