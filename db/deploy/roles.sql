-- Deploy custos:roles
-- Roles of the server (shared by every database of it): created when missing, so that each
-- cost database of a server deploys this change.
--
-- velko_user holds the privileges on the cost objects. Login roles carry upper-case names, as
-- the users type them, and reach the cost objects only through SET ROLE velko_user: they do
-- not inherit its privileges. What a session may do through velko_user depends on its login's
-- row in VELKO_CST.USUARIOS (security); db/install user add creates a login with its row.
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
-- The accounts the database links log in with, VELKO_LINK_<link> (members of velko_user and
-- velko_servico), are made on a unit's server by db/install --units, with a password it
-- generates and keeps only in the link's user mapping.
--
-- The settings of the cost database's sessions (the client checked every second, Portuguese
-- messages) belong to the database, and db/install sets them.
BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velko_user') THEN
        CREATE ROLE velko_user NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velko_servico') THEN
        CREATE ROLE velko_servico NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velko_pacote') THEN
        CREATE ROLE velko_pacote NOLOGIN INHERIT;
    END IF;
    ALTER ROLE velko_pacote BYPASSRLS;
    GRANT velko_user TO velko_pacote;
    GRANT velko_servico TO velko_pacote;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velko_dblink') THEN
        CREATE ROLE velko_dblink NOLOGIN NOINHERIT;
    END IF;
END
$$;

COMMIT;
