-- Revert custos:security
-- Takes away the server's refusals and the privileges they came with: the database is left as
-- the packages left it, the routines running with the rights of their caller. The views of the
-- database links go with the functions they call (db/install --units makes them again).
BEGIN;

DROP PROCEDURE oracompat.expoe_esquema_link(text, text, boolean);

-- The link routines and dblink back to the installation's account and to everyone.
DO $$
DECLARE
    r regprocedure;
BEGIN
    FOREACH r IN ARRAY ARRAY['oracompat.link_server(text)', 'oracompat.link_connect(text, text)',
                             'oracompat.link_call(text, text)', 'oracompat.link_finish(boolean)',
                             'oracompat.link_confirma()']::regprocedure[] LOOP
        EXECUTE format('ALTER ROUTINE %s SECURITY INVOKER', r);
        EXECUTE format('ALTER ROUTINE %s OWNER TO CURRENT_USER', r);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO PUBLIC', r);
    END LOOP;
    FOR r IN SELECT p.oid::regprocedure
               FROM pg_proc p
               JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e'
               JOIN pg_extension e ON e.oid = d.refobjid
              WHERE e.extname = 'dblink' LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM velko_dblink', r);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO PUBLIC', r);
    END LOOP;
END
$$;
REVOKE EXECUTE ON FUNCTION oracompat.link_call(text, text), oracompat.link_finish(boolean) FROM velko_user;
ALTER TABLE oracompat.link_pendente OWNER TO CURRENT_USER;
REVOKE ALL ON oracompat.link_rotina FROM velko_dblink;
REVOKE ALL ON SCHEMA oracompat FROM velko_user, velko_dblink;
REVOKE ALL ON velko_cst.usuarios FROM velko_dblink;
REVOKE ALL ON SCHEMA velko_cst FROM velko_dblink;

-- Closed days, writes and reads: the triggers and policies go with their functions.
DROP FUNCTION velko_cst.recusa_dia_fechado() CASCADE;
DROP FUNCTION velko_cst.recusa_sem_acesso() CASCADE;
DROP PROCEDURE velko_cst.guarda_tabelas(text, text, text);
DROP POLICY proprio ON velko_cst.usuarios;
DROP FUNCTION velko_cst.pode_ler() CASCADE;
DO $$
DECLARE
    t regclass;
BEGIN
    FOR t IN SELECT c.oid::regclass FROM pg_class c WHERE c.relkind = 'r' AND c.relrowsecurity LOOP
        EXECUTE format('ALTER TABLE %s DISABLE ROW LEVEL SECURITY', t);
    END LOOP;
END
$$;

-- The package routines that ran with the rights of velko_pacote.
DO $$
DECLARE
    r regprocedure;
BEGIN
    FOR r IN SELECT p.oid::regprocedure FROM pg_proc p WHERE p.proowner = 'velko_pacote'::regrole LOOP
        EXECUTE format('ALTER ROUTINE %s SECURITY INVOKER RESET ALL', r);
        EXECUTE format('ALTER ROUTINE %s OWNER TO CURRENT_USER', r);
    END LOOP;
END
$$;
ALTER VIEW pkg_abate.totais RESET (security_invoker);
ALTER VIEW pkg_industrializado.materia_prima_ordem RESET (security_invoker);
REVOKE ALL ON pkg_industrializado.registro_guardado, pkg_industrializado.resultado_guardado FROM velko_pacote;

-- Privileges of the cost role: what the packages grant themselves, and nothing on the tables.
DO $$
DECLARE
    s text;
BEGIN
    FOREACH s IN ARRAY ARRAY['velko', 'velko_cst', 'pkg_velko', 'pkg_base_custo', 'pkg_consumo', 'pkg_abate',
                             'pkg_industrializado', 'pkg_revenda', 'velko_pcp', 'velko_pec', 'velko_ven',
                             'velko_mat', 'velko_fin'] LOOP
        EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM velko_user', s);
        EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM velko_user', s);
    END LOOP;
    FOREACH s IN ARRAY ARRAY['velko_pcp', 'velko_pec', 'velko_ven', 'velko_mat', 'velko_fin'] LOOP
        EXECUTE format('REVOKE ALL ON ALL ROUTINES IN SCHEMA %I FROM velko_user', s);
        EXECUTE format('REVOKE ALL ON SCHEMA %I FROM velko_user', s);
    END LOOP;
END
$$;
GRANT SELECT ON ALL TABLES IN SCHEMA pkg_abate, pkg_industrializado TO velko_user;
GRANT USAGE ON SEQUENCE pkg_base_custo.sq_custo TO velko_user;

DROP FUNCTION velko_cst.exige_acesso(text, boolean);
DROP FUNCTION velko_cst.confiavel(name);
DROP FUNCTION velko_cst.nivel_sessao();

COMMIT;
