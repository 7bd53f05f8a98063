-- Deploy custos:compat
-- Remote procedure calls over a database link.
--
-- A database link is a postgres_fdw foreign server named after the link (db/install --units). Its
-- tables are reached through imported foreign tables; its procedures are called here, through
-- one dblink connection per link and session, named custos_<link>. The calls of a session run
-- inside one remote transaction per link and local transaction: the first call of a local
-- transaction opens it, and the local commit commits it (the deferred trigger of
-- link_pendente), before the local transaction itself commits; a remote commit that fails
-- fails the local one. A local transaction that rolls back leaves it open: the session layer
-- calls link_finish(false) after a block that failed, and the next transaction's first call
-- rolls back whatever was left open before it begins anew. Without this, dblink would commit
-- every call on its own at once, and a local block could commit while its remote part does not.
--
-- Only the routines here use the links: they run with the rights of velko_dblink, which alone
-- has a user mapping on the links' servers and may call dblink (security).
BEGIN;

CREATE SCHEMA oracompat;

-- The foreign server of a link, or an error naming the link. Link names are plain identifiers
-- (letters, digits, underscore, dollar); anything else is refused before it reaches dblink.
CREATE FUNCTION oracompat.link_server(link text) RETURNS text
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog
AS $$
DECLARE
    server text := lower(link);
BEGIN
    IF link IS NULL OR link !~ '^[A-Za-z][A-Za-z0-9_$]*$' THEN
        RAISE EXCEPTION 'invalid database link name: "%"', link USING ERRCODE = '42602';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_foreign_server WHERE srvname = server) THEN
        RAISE EXCEPTION 'database link "%" does not exist', upper(link) USING ERRCODE = '42704';
    END IF;
    RETURN server;
END
$$;

-- The links whose remote transaction the current local transaction opened: one row per link,
-- seen only by the transaction that wrote it, and gone when it ends (the commit deletes it, a
-- rollback takes it away).
CREATE UNLOGGED TABLE oracompat.link_pendente (
    servidor text NOT NULL
);

-- At the local commit: commits the remote transaction of the row's link.
CREATE FUNCTION oracompat.link_confirma() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog, public, pg_temp
AS $$
DECLARE
    conn text := 'custos_' || NEW.servidor;
BEGIN
    DELETE FROM oracompat.link_pendente WHERE servidor = NEW.servidor;
    IF conn = ANY (coalesce(dblink_get_connections(), '{}'::text[])) THEN
        -- A remote transaction that failed is rolled back by its COMMIT, which then says so.
        IF dblink_exec(conn, 'COMMIT') <> 'COMMIT' THEN
            RAISE EXCEPTION 'the remote transaction of database link "%" failed and was rolled back',
                upper(NEW.servidor) USING ERRCODE = '40000';
        END IF;
    END IF;
    RETURN NULL;
END
$$;
CREATE CONSTRAINT TRIGGER confirma AFTER INSERT ON oracompat.link_pendente
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION oracompat.link_confirma();

-- Opens the dblink connection conn to the server; the remote session gets the national settings
-- of a session of the program.
CREATE FUNCTION oracompat.link_connect(conn text, server text) RETURNS void
    LANGUAGE plpgsql
    SET search_path = pg_catalog, public, pg_temp
AS $$
BEGIN
    -- The server name makes dblink use the server's options and the user mapping.
    PERFORM dblink_connect(conn, server);
    PERFORM dblink_exec(conn, 'CALL velko.set_nls_parameters()');
END
$$;

-- The procedures a session may have run over a database link, named as the session layer
-- calls them: the cost procedures a unit's generation and the undo of a price capture run in the
-- unit's database. Nothing else runs over a link.
CREATE TABLE oracompat.link_rotina (
    rotina text PRIMARY KEY
);
INSERT INTO oracompat.link_rotina (rotina) VALUES
    ('pkg_consumo.gera_consumo'), ('pkg_abate.integra'), ('pkg_industrializado.integra'), ('pkg_revenda.integra'),
    ('pkg_abate.restaurar_preco_medio'), ('pkg_industrializado.restaurar_preco_medio');

-- Runs stmt on the database of the link, inside the remote transaction of the current local
-- transaction. stmt is a call of one of the procedures of link_rotina with literal arguments,
-- as the session layer writes it (format('CALL pkg.proc(%L, ...)', ...)); nothing else is
-- sent. The remote session is the link's account, which the remote database trusts: the
-- session of a login that may not run those procedures (an operator, a login the cost system
-- does not know) is refused here.
CREATE FUNCTION oracompat.link_call(link text, stmt text) RETURNS void
    LANGUAGE plpgsql
    SET search_path = pg_catalog, public, pg_temp
AS $$
DECLARE
    server text := oracompat.link_server(link);
    conn text := 'custos_' || server;
    -- a literal without backslashes (an E'' string could hide a quote), or NULL
    arg constant text := $r$(NULL|'([^'\\]|'')*')$r$;
    v_rotina text := substring(stmt FROM '^CALL ([a-z_][a-z0-9_$]*\.[a-z_][a-z0-9_$]*)\(');
BEGIN
    PERFORM velko_cst.exige_acesso('executar procedimentos do custo pelo link ' || upper(link));
    IF v_rotina IS NULL OR NOT EXISTS (SELECT 1 FROM oracompat.link_rotina r WHERE r.rotina = v_rotina)
       OR stmt !~ ('^CALL [^(]+\((' || arg || '(, ' || arg || ')*)?\)$') THEN
        RAISE EXCEPTION 'only the cost procedures are run over database link "%"', upper(link)
            USING ERRCODE = '42501';
    END IF;
    IF NOT conn = ANY (coalesce(dblink_get_connections(), '{}'::text[])) THEN
        PERFORM oracompat.link_connect(conn, server);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM oracompat.link_pendente WHERE servidor = server) THEN
        -- What an earlier, rolled-back transaction left open goes first. A connection lost since
        -- (nothing of this transaction was sent yet) is opened again.
        BEGIN
            PERFORM dblink_exec(conn, 'ROLLBACK');
            PERFORM dblink_exec(conn, 'BEGIN');
        EXCEPTION WHEN OTHERS THEN
            PERFORM dblink_disconnect(conn);
            PERFORM oracompat.link_connect(conn, server);
            PERFORM dblink_exec(conn, 'BEGIN');
        END;
        INSERT INTO oracompat.link_pendente (servidor) VALUES (server);
    END IF;
    PERFORM dblink_exec(conn, stmt);
END
$$;

-- Commits (do_commit) or rolls back the remote transaction of every link of this session.
-- After a commit fails, the remaining links are rolled back and the error is raised; a
-- connection that cannot even roll back is dropped, so the next call connects afresh.
CREATE FUNCTION oracompat.link_finish(do_commit boolean) RETURNS void
    LANGUAGE plpgsql
    SET search_path = pg_catalog, public, pg_temp
AS $$
DECLARE
    conn text;
    failure text;
BEGIN
    FOREACH conn IN ARRAY coalesce(dblink_get_connections(), '{}'::text[]) LOOP
        CONTINUE WHEN conn NOT LIKE 'custos\_%';
        IF do_commit AND failure IS NULL THEN
            BEGIN
                PERFORM dblink_exec(conn, 'COMMIT');
                CONTINUE;
            EXCEPTION WHEN OTHERS THEN
                failure := SQLERRM;
            END;
        END IF;
        -- A rollback that fails means the connection is gone.
        IF dblink_exec(conn, 'ROLLBACK', false) = 'ERROR' THEN
            PERFORM dblink_disconnect(conn);
        END IF;
    END LOOP;
    IF failure IS NOT NULL THEN
        RAISE EXCEPTION '%', failure;
    END IF;
END
$$;

-- The database links the session can name, as the dictionary view ALL_DB_LINKS lists them
-- (names only: the servers' options and user mappings stay hidden).
CREATE VIEW public.all_db_links AS
    SELECT upper(s.srvname)::varchar(128) AS db_link FROM pg_catalog.pg_foreign_server s;
GRANT SELECT ON public.all_db_links TO velko_user;

COMMIT;
