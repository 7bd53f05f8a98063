-- Deploy custos:security
-- What the users' sessions may do in a cost database, decided by the server alone.
--
-- Deployed after the schema and the packages. Every login reaches the cost objects only
-- through SET ROLE velko_user, so the privileges of velko_user are the same for everyone; what
-- a session may do on top of them depends on its login (session_user, which no statement of the
-- session can change) and that login's row in VELKO_CST.USUARIOS:
--
--   registered, level 'USR' (operator)   reads the results, edits the resale prices, has the
--                                        weighted-average raw material repriced (what the
--                                        windows let an operator do), nothing else
--   registered, any other level          everything the program does
--   not registered                       nothing but the login's own check: the session
--                                        settings and its own row of USUARIOS
--
-- Accounts the database trusts (members of velko_servico: the role that owns the package
-- routines running with their owner's rights, the account the database links log in with; and
-- the cluster's administrators) are not checked: a link's session runs what a checked session
-- of the central database sent.
--
-- Where it is enforced:
--   1. the package entry points call exige_acesso first;
--   2. every cost table, the sales price items and the scratch list refuse a write of a session
--      that may not make it (statement triggers "acesso", before anything is written), and so
--      do the foreign tables of a database link (db/install --units);
--   3. the rows of the cost tables are seen only by sessions that may read them (row security),
--      USUARIOS only its own row by each session;
--   4. a closed day's records, results and prices refuse every write but the closing and
--      reopening packages' (triggers "dia_fechado");
--   5. privileges: the registry, the kept production rows and the company's other systems are
--      read only for velko_user, save the sales prices the cost system publishes; only the
--      link routines may use dblink and the links' user mappings.
--
-- The registry itself is administered by the installation (as the cluster owner); no role of
-- the users writes it.
BEGIN;

------------------------------------------------------------------------------------------------
-- Who the session is
------------------------------------------------------------------------------------------------

-- The access level of the session's login, null when it is not registered. These functions
-- are plain queries the planner folds into the statements that call them (no SET clause, no
-- owner's rights): the row security of the cost tables asks them once per statement, and the
-- packages run many statements.
CREATE FUNCTION velko_cst.nivel_sessao() RETURNS text
    LANGUAGE sql STABLE
AS $$
    SELECT u.nivel_acesso::text FROM velko_cst.usuarios u WHERE u.username OPERATOR(pg_catalog.=) session_user
$$;

-- An account the database trusts: the session's login (session_user), or the rights a
-- statement runs with (current_user: inside a package routine that runs with its owner's).
CREATE FUNCTION velko_cst.confiavel(p_conta name) RETURNS boolean
    LANGUAGE sql STABLE
AS $$
    SELECT pg_catalog.pg_has_role(p_conta, 'velko_servico', 'MEMBER')
$$;

-- Refuses (SQLSTATE 42501) a session that may not do the operation the message names: one
-- whose login is not registered, or an operator's unless p_operador_pode.
CREATE FUNCTION velko_cst.exige_acesso(p_operacao text, p_operador_pode boolean DEFAULT false) RETURNS void
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog
AS $$
DECLARE
    nivel text;
BEGIN
    IF velko_cst.confiavel(session_user) THEN
        RETURN;
    END IF;
    nivel := velko_cst.nivel_sessao();
    IF nivel IS NULL THEN
        RAISE EXCEPTION 'O usuário % não está cadastrado no sistema de custo e não pode %.', session_user, p_operacao
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF nivel = 'USR' AND NOT p_operador_pode THEN
        RAISE EXCEPTION 'O usuário % é operador do sistema de custo e não pode %.', session_user, p_operacao
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END
$$;

-- The session may see the rows of the cost tables.
CREATE FUNCTION velko_cst.pode_ler() RETURNS boolean
    LANGUAGE sql STABLE
AS $$
    SELECT velko_cst.confiavel(current_user) OR velko_cst.confiavel(session_user) OR velko_cst.nivel_sessao() IS NOT NULL
$$;

------------------------------------------------------------------------------------------------
-- Privileges of the cost role
------------------------------------------------------------------------------------------------

DO $$
DECLARE
    s text;
BEGIN
    -- The cost system's own objects.
    FOREACH s IN ARRAY ARRAY['velko', 'velko_cst', 'pkg_velko', 'pkg_base_custo', 'pkg_consumo', 'pkg_abate',
                             'pkg_industrializado', 'pkg_revenda'] LOOP
        EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM velko_user', s);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO velko_user', s);
        EXECUTE format('GRANT USAGE ON ALL SEQUENCES IN SCHEMA %I TO velko_user', s);
        EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO velko_user', s);
    END LOOP;
    -- The company's other systems: read; the cost system writes only the prices it publishes.
    FOREACH s IN ARRAY ARRAY['velko_pcp', 'velko_pec', 'velko_ven', 'velko_mat', 'velko_fin'] LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO velko_user', s);
        EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM velko_user', s);
        EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO velko_user', s);
        EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO velko_user', s);
    END LOOP;
END
$$;
GRANT INSERT, UPDATE ON velko_ven.item_preco TO velko_user;
GRANT USAGE ON SEQUENCE velko_ven.sq_item_preco TO velko_user;

-- The registry: each session reads its own row (the login's check).
REVOKE INSERT, UPDATE, DELETE ON velko_cst.usuarios FROM velko_user;

-- The scratch list is reached only through its view, which shows a session its own rows.
REVOKE ALL ON velko.clausula_in_sessao FROM velko_user;

-- The kept production rows: read by everyone who reads the results, written only by the
-- package (pkg_industrializado.guarda_resultado and descarta_resultado below).
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON pkg_industrializado.registro_guardado,
    pkg_industrializado.resultado_guardado FROM velko_user;
GRANT SELECT, INSERT, DELETE, TRUNCATE ON pkg_industrializado.registro_guardado,
    pkg_industrializado.resultado_guardado TO velko_pacote;

-- The views read with the rights of the session, so that the rows it may not see stay hidden.
ALTER VIEW pkg_abate.totais SET (security_invoker = true);
ALTER VIEW pkg_industrializado.materia_prima_ordem SET (security_invoker = true);

------------------------------------------------------------------------------------------------
-- Package routines that run with the rights of velko_pacote
------------------------------------------------------------------------------------------------

-- The closing and the reopening write what no session may write on its own (the closing
-- columns, a closed day); the kept production rows are written only by the package, on a
-- read that keeps them or a change that drops them; an operator may have the raw material
-- repriced (pkg_industrializado). Each checks the session first. The result
-- functions, which check the session first too, read past the row security, as the planner
-- planned them before it (the rows of a result come in the order they always came).
DO $$
DECLARE
    r regprocedure;
BEGIN
    FOREACH r IN ARRAY ARRAY[
        'pkg_abate.ppl_aproveitamento(numeric, timestamp, timestamp)',
        'pkg_industrializado.ppl_resultado(numeric, timestamp, timestamp)',
        'pkg_industrializado.ppl_materia_prima(numeric, timestamp, timestamp)',
        'pkg_revenda.ppl_resultado(numeric, timestamp, timestamp)',
        'pkg_industrializado.fechar_custo(timestamp, numeric, numeric, numeric, numeric, numeric, numeric)',
        'pkg_industrializado.desfazer_fechamento_custo(timestamp, numeric, numeric, numeric, numeric)',
        'pkg_industrializado.atualiza_custo_medio_mp(numeric, numeric, timestamp)',
        'pkg_industrializado.guarda_resultado(numeric, timestamp, timestamp, numeric[])',
        'pkg_industrializado.descarta_resultado()']::regprocedure[] LOOP
        EXECUTE format('ALTER ROUTINE %s SECURITY DEFINER SET search_path = public, oracompat, oracle, pg_temp', r);
        EXECUTE format('ALTER ROUTINE %s OWNER TO velko_pacote', r);
    END LOOP;
END
$$;

------------------------------------------------------------------------------------------------
-- Writes: the session's access (2.)
------------------------------------------------------------------------------------------------

-- Before each statement on a guarded table: the operation the message names, and whether an
-- operator may make it.
CREATE FUNCTION velko_cst.recusa_sem_acesso() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog
AS $$
BEGIN
    -- A package routine that runs with its owner's rights checked the session itself.
    IF NOT velko_cst.confiavel(current_user) THEN
        PERFORM velko_cst.exige_acesso(TG_ARGV[0], TG_ARGV[1]::boolean);
    END IF;
    RETURN NULL;
END
$$;

-- Guards every table of p_esquema, named p_nome (and @p_link for the foreign tables of a
-- database link) in the messages. An operator edits the price of the resale prices (the other
-- columns, inserts and deletes are the generation's) and nothing else.
CREATE PROCEDURE velko_cst.guarda_tabelas(p_esquema text, p_nome text, p_link text)
    LANGUAGE plpgsql
    SET search_path = pg_catalog
AS $$
-- The checker takes the column list spliced into CREATE TRIGGER for text it cannot trust; it is
-- built of the table's own column names, each through quote_ident:
-- @plpgsql_check_options: security_warnings = false
DECLARE
    t record;
    tabela text;
    outras text;
BEGIN
    FOR t IN SELECT c.oid::regclass tabela, c.relname
               FROM pg_class c
              WHERE c.relnamespace = p_esquema::regnamespace AND c.relkind IN ('r', 'f') LOOP
        tabela := 'alterar ' || upper(p_nome || '.' || t.relname) || coalesce('@' || upper(p_link), '');
        IF t.relname = 'revenda_preco' THEN
            SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum)
              INTO outras
              FROM pg_attribute a
             WHERE a.attrelid = t.tabela AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'preco';
            EXECUTE format('CREATE TRIGGER acesso BEFORE INSERT OR UPDATE OR DELETE ON %s FOR EACH STATEMENT'
                           ' EXECUTE FUNCTION velko_cst.recusa_sem_acesso(%L, %L)', t.tabela, tabela, true);
            EXECUTE format('CREATE TRIGGER acesso_operador BEFORE INSERT OR DELETE OR UPDATE OF %s ON %s'
                           ' FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.recusa_sem_acesso(%L, %L)',
                           outras, t.tabela, tabela || ' além de PRECO', false);
        ELSE
            EXECUTE format('CREATE TRIGGER acesso BEFORE INSERT OR UPDATE OR DELETE ON %s FOR EACH STATEMENT'
                           ' EXECUTE FUNCTION velko_cst.recusa_sem_acesso(%L, %L)', t.tabela, tabela, false);
        END IF;
    END LOOP;
END
$$;
REVOKE ALL ON PROCEDURE velko_cst.guarda_tabelas(text, text, text) FROM PUBLIC, velko_user;

CALL velko_cst.guarda_tabelas('velko_cst', 'velko_cst', NULL);
CREATE TRIGGER acesso BEFORE INSERT OR UPDATE OR DELETE ON velko_ven.item_preco FOR EACH STATEMENT
    EXECUTE FUNCTION velko_cst.recusa_sem_acesso('alterar VELKO_VEN.ITEM_PRECO', 'false');
CREATE TRIGGER acesso BEFORE INSERT OR UPDATE OR DELETE ON velko.clausula_in_sessao FOR EACH STATEMENT
    EXECUTE FUNCTION velko_cst.recusa_sem_acesso('alterar VELKO.CLAUSULA_IN', 'true');

------------------------------------------------------------------------------------------------
-- Reads: row security (3.)
------------------------------------------------------------------------------------------------

DO $$
DECLARE
    t regclass;
BEGIN
    FOR t IN SELECT c.oid::regclass
               FROM pg_class c
              WHERE c.relkind = 'r'
                AND c.relnamespace::regnamespace::text IN ('velko_cst', 'pkg_base_custo', 'pkg_consumo', 'pkg_abate',
                                                            'pkg_industrializado', 'pkg_revenda') LOOP
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t);
        IF t = 'velko_cst.usuarios'::regclass THEN
            EXECUTE format('CREATE POLICY proprio ON %s TO velko_user, velko_dblink USING (username = session_user)', t);
        ELSE
            -- Asked once per statement (a subquery the planner runs first), not once per row.
            EXECUTE format('CREATE POLICY acesso ON %s TO velko_user USING ((SELECT velko_cst.pode_ler()))', t);
        END IF;
    END LOOP;
END
$$;

------------------------------------------------------------------------------------------------
-- Closed days (4.)
------------------------------------------------------------------------------------------------

-- After each statement on a day's table: refuses the statement when a row it wrote (or the row
-- it changed or deleted) belongs to a closed day of its process. The arguments: the process's
-- record table (abate, industrial, revenda) and how the rows find their record: 'registro' (the
-- rows are the records), 'id' (by the record's id), or 'dia' and the day's column (by unit and
-- day). A record is closed as it was before the statement: what closes it may still write it
-- (the program's saving of a record's closing columns), nothing writes it once closed, and no
-- record is inserted closed. The closing and the reopening packages write with the rights of
-- velko_pacote, and pass.
CREATE FUNCTION velko_cst.recusa_dia_fechado() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog
AS $$
DECLARE
    v_linhas text := CASE TG_OP WHEN 'INSERT' THEN 'SELECT * FROM novas'
                                WHEN 'DELETE' THEN 'SELECT * FROM antigas'
                                ELSE 'SELECT * FROM novas UNION ALL SELECT * FROM antigas' END;
    v_registros text;
    v_dia timestamp;
BEGIN
    IF pg_has_role(current_user, 'velko_pacote', 'MEMBER') THEN
        RETURN NULL;
    END IF;
    v_registros := CASE TG_ARGV[1]
        WHEN 'registro' THEN format('SELECT l.data, l.data_fechamento FROM %s l',
                                    CASE TG_OP WHEN 'INSERT' THEN 'novas' ELSE 'antigas' END)
        WHEN 'id' THEN format('SELECT r.data, r.data_fechamento FROM velko_cst.%1$I r'
                              ' WHERE r.%2$I IN (SELECT l.%2$I FROM (%3$s) l)', TG_ARGV[0], 'id_' || TG_ARGV[0], v_linhas)
        ELSE format('SELECT r.data, r.data_fechamento FROM velko_cst.%I r'
                    ' WHERE (r.id_unidade, r.data) IN (SELECT l.id_unidade, l.%I FROM (%s) l)', TG_ARGV[0], TG_ARGV[2], v_linhas)
    END;
    EXECUTE format('SELECT min(x.data) FROM (%s) x WHERE x.data_fechamento IS NOT NULL', v_registros) INTO v_dia;
    IF v_dia IS NOT NULL THEN
        RAISE EXCEPTION 'O custo % de % está fechado: só a reabertura do dia o altera.',
            CASE TG_ARGV[0] WHEN 'abate' THEN 'do abate' WHEN 'industrial' THEN 'da produção' ELSE 'da revenda' END,
            to_char(v_dia, 'DD/MM/YYYY') USING ERRCODE = 'VC001';
    END IF;
    RETURN NULL;
END
$$;

DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES
        ('abate', 'abate', 'registro', NULL), ('abate_materia_prima', 'abate', 'id', NULL),
        ('abate_produto', 'abate', 'id', NULL), ('abate_quartos', 'abate', 'id', NULL),
        ('abate_preco', 'abate', 'id', NULL), ('abate_preco_receita', 'abate', 'id', NULL),
        ('abate_preco_historico', 'abate', 'dia', 'data_geracao_custo'),
        ('industrial', 'industrial', 'registro', NULL), ('industrial_produto', 'industrial', 'id', NULL),
        ('industrial_mp', 'industrial', 'id', NULL), ('industrial_insumo', 'industrial', 'id', NULL),
        ('industrial_produto_elaboracao', 'industrial', 'id', NULL), ('industrial_preco', 'industrial', 'id', NULL),
        ('industrial_preco_mp', 'industrial', 'id', NULL), ('industrial_preco_receita', 'industrial', 'id', NULL),
        ('ind_preco_historico', 'industrial', 'dia', 'data_geracao_custo'),
        ('consumo', 'abate', 'dia', 'data'), ('consumo', 'industrial', 'dia', 'data'),
        ('revenda', 'revenda', 'registro', NULL), ('revenda_produto', 'revenda', 'id', NULL),
        ('revenda_preco', 'revenda', 'id', NULL)) v (tabela, registro, ligacao, coluna) LOOP
        EXECUTE format('CREATE TRIGGER %I AFTER INSERT ON velko_cst.%I REFERENCING NEW TABLE AS novas'
                       ' FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.recusa_dia_fechado(%L, %L, %L)',
                       'dia_fechado_' || t.registro || '_i', t.tabela, t.registro, t.ligacao, t.coluna);
        EXECUTE format('CREATE TRIGGER %I AFTER UPDATE ON velko_cst.%I REFERENCING NEW TABLE AS novas OLD TABLE AS antigas'
                       ' FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.recusa_dia_fechado(%L, %L, %L)',
                       'dia_fechado_' || t.registro || '_u', t.tabela, t.registro, t.ligacao, t.coluna);
        EXECUTE format('CREATE TRIGGER %I AFTER DELETE ON velko_cst.%I REFERENCING OLD TABLE AS antigas'
                       ' FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.recusa_dia_fechado(%L, %L, %L)',
                       'dia_fechado_' || t.registro || '_d', t.tabela, t.registro, t.ligacao, t.coluna);
    END LOOP;
END
$$;

------------------------------------------------------------------------------------------------
-- Database links (5.)
------------------------------------------------------------------------------------------------

-- dblink is for the link routines only (compat), which run with the rights of
-- velko_dblink; the users' roles cannot open a connection of their own.
DO $$
DECLARE
    r regprocedure;
BEGIN
    FOR r IN SELECT p.oid::regprocedure
               FROM pg_proc p
               JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e'
               JOIN pg_extension e ON e.oid = d.refobjid
              WHERE e.extname = 'dblink' LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', r);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO velko_dblink', r);
    END LOOP;
END
$$;
REVOKE ALL ON SCHEMA oracompat FROM PUBLIC;
GRANT USAGE ON SCHEMA oracompat TO velko_user, velko_dblink;
GRANT USAGE ON SCHEMA velko_cst TO velko_dblink;
GRANT SELECT ON velko_cst.usuarios TO velko_dblink; -- the session's own row (exige_acesso)
DO $$
DECLARE
    r regprocedure;
BEGIN
    FOREACH r IN ARRAY ARRAY['oracompat.link_server(text)', 'oracompat.link_connect(text, text)',
                             'oracompat.link_call(text, text)', 'oracompat.link_finish(boolean)',
                             'oracompat.link_confirma()']::regprocedure[] LOOP
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', r);
        EXECUTE format('ALTER ROUTINE %s OWNER TO velko_dblink', r);
    END LOOP;
END
$$;
ALTER TABLE oracompat.link_pendente OWNER TO velko_dblink;
REVOKE ALL ON oracompat.link_rotina FROM PUBLIC;
GRANT SELECT ON oracompat.link_rotina TO velko_dblink;
-- What the session layer calls, with the rights of velko_dblink.
ALTER FUNCTION oracompat.link_call(text, text) SECURITY DEFINER;
ALTER FUNCTION oracompat.link_finish(boolean) SECURITY DEFINER;
ALTER FUNCTION oracompat.link_confirma() SECURITY DEFINER;
GRANT EXECUTE ON FUNCTION oracompat.link_call(text, text), oracompat.link_finish(boolean) TO velko_user;

-- Makes a remote schema of a link's server reachable as the statements name it: its tables
-- become foreign tables of velko_dblink in remoto_<server>_<schema>, seen by the sessions
-- through views in <server>_<schema>, which show the remote rows to the sessions that may see
-- the local ones and take the sessions' writes when p_escrita (the cost schema's, refused as
-- the local tables' are), and are read only otherwise. The user registry stays out of reach.
-- Run by the installation, as the cluster owner, after the server and its user mapping.
CREATE PROCEDURE oracompat.expoe_esquema_link(p_servidor text, p_esquema text, p_escrita boolean)
    LANGUAGE plpgsql
    SET search_path = pg_catalog
AS $$
DECLARE
    remoto text := 'remoto_' || p_servidor || '_' || p_esquema;
    visto text := p_servidor || '_' || p_esquema;
    t record;
BEGIN
    EXECUTE format('CREATE SCHEMA %I AUTHORIZATION velko_dblink', remoto);
    EXECUTE format('CREATE SCHEMA %I AUTHORIZATION velko_dblink', visto);
    SET LOCAL ROLE velko_dblink;
    EXECUTE format('IMPORT FOREIGN SCHEMA %I EXCEPT (usuarios) FROM SERVER %I INTO %I', p_esquema, p_servidor, remoto);
    FOR t IN SELECT c.relname FROM pg_class c WHERE c.relnamespace = remoto::regnamespace ORDER BY 1 LOOP
        -- The filter costs the remote deletes of whole tables their single statement.
        EXECUTE format('CREATE VIEW %I.%I AS SELECT * FROM %I.%I WHERE velko_cst.pode_ler()',
                       visto, t.relname, remoto, t.relname);
        EXECUTE format('GRANT %s ON %I.%I TO velko_user',
                       CASE WHEN p_escrita THEN 'SELECT, INSERT, UPDATE, DELETE' ELSE 'SELECT' END, visto, t.relname);
    END LOOP;
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO velko_user', visto);
    RESET ROLE;
    IF p_escrita THEN
        CALL velko_cst.guarda_tabelas(remoto, p_esquema, p_servidor);
    END IF;
END
$$;
REVOKE ALL ON PROCEDURE oracompat.expoe_esquema_link(text, text, boolean) FROM PUBLIC;

COMMIT;
