-- Deploy custos:parameter_sets
-- The rules of the dated parameter sets, kept by the server whatever client writes them:
--
--   1. a set's period runs from data_inicial to data_final (empty: open), the end not before
--      the start, and the periods of one unit never overlap (the readers take the set whose
--      period holds the day);
--   2. a closed day reads its sets as they were when it was closed: no change may alter what a
--      closed day of the unit reads (a set whose period holds it, that period, the set's child
--      rows), so that the day's results stay reproducible until it is reopened;
--   3. every change of a set or of its child rows is kept in BASE_CUSTO_AUDITORIA: the table,
--      the row's key, the login, the moment, the old and the new values.
--
-- Who may write the sets at all (not operators, not unregistered logins) is the statement check
-- of security ("acesso"). The accounts the database trusts (security) pass rules 1 (the
-- alignment below) and 2: a database link's session repeats in a unit's processing database
-- the sets of the central database, which kept the rules when they were written; its copies
-- are not audited either, the central database's audit holds the change.
BEGIN;

CREATE EXTENSION IF NOT EXISTS btree_gist;

-- Keys of the sets the program creates (the child tables have theirs).
CREATE SEQUENCE velko_cst.sq_base_custo;
DO $$
BEGIN
    PERFORM setval('velko_cst.sq_base_custo', coalesce(max(id_base_custo), 1)::bigint, max(id_base_custo) IS NOT NULL)
       FROM velko_cst.base_custo;
END
$$;
GRANT USAGE ON SEQUENCE velko_cst.sq_base_custo TO velko_user;

------------------------------------------------------------------------------------------------
-- 1. Periods
------------------------------------------------------------------------------------------------

-- A period as the messages show it.
CREATE FUNCTION velko_cst.texto_periodo(p_inicio timestamp, p_fim timestamp) RETURNS text
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE WHEN p_fim IS NULL THEN 'a partir de ' || pg_catalog.to_char(p_inicio, 'DD/MM/YYYY')
                ELSE 'de ' || pg_catalog.to_char(p_inicio, 'DD/MM/YYYY') || ' a ' || pg_catalog.to_char(p_fim, 'DD/MM/YYYY') END
$$;

-- Before a set is written: its period, with a message that names it, ahead of the constraints
-- below (which hold whatever else happens). A link's session instead ends the earlier open set
-- of its copy the day before the new one starts, as the central database's set ends.
CREATE FUNCTION velko_cst.confere_periodo() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog
AS $$
DECLARE
    outro record;
BEGIN
    IF NEW.data_final IS NOT NULL AND NEW.data_final::timestamp < NEW.data_inicial::timestamp THEN
        RAISE EXCEPTION 'O período do conjunto de parâmetros % termina em % antes de começar em %.',
            NEW.id_base_custo, to_char(NEW.data_final, 'DD/MM/YYYY'), to_char(NEW.data_inicial, 'DD/MM/YYYY')
            USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'INSERT' AND velko_cst.confiavel(session_user)
       AND NOT (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user) THEN
        UPDATE velko_cst.base_custo b
           SET data_final = CAST(NEW.data_inicial::timestamp - interval '1 day' AS oracle.date)
         WHERE b.id_unidade = NEW.id_unidade AND b.id_base_custo <> NEW.id_base_custo
           AND b.data_inicial::timestamp < NEW.data_inicial::timestamp
           AND (b.data_final IS NULL OR b.data_final::timestamp >= NEW.data_inicial::timestamp);
    END IF;
    SELECT b.id_base_custo, b.data_inicial, b.data_final
      INTO outro
      FROM velko_cst.base_custo b
     WHERE b.id_unidade = NEW.id_unidade AND b.id_base_custo <> NEW.id_base_custo
       AND daterange(b.data_inicial::date, b.data_final::date, '[]')
           && daterange(NEW.data_inicial::date, NEW.data_final::date, '[]')
     ORDER BY b.data_inicial
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'O período % do conjunto de parâmetros % se sobrepõe ao do conjunto % (%) da unidade %.',
            velko_cst.texto_periodo(NEW.data_inicial, NEW.data_final), NEW.id_base_custo, outro.id_base_custo,
            velko_cst.texto_periodo(outro.data_inicial, outro.data_final), NEW.id_unidade
            USING ERRCODE = 'exclusion_violation';
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER periodo BEFORE INSERT OR UPDATE OF id_unidade, data_inicial, data_final ON velko_cst.base_custo
    FOR EACH ROW EXECUTE FUNCTION velko_cst.confere_periodo();

ALTER TABLE velko_cst.base_custo
    ADD CONSTRAINT base_custo_periodo CHECK (data_final IS NULL OR data_final::timestamp >= data_inicial::timestamp),
    ADD CONSTRAINT base_custo_sem_sobreposicao EXCLUDE USING gist (
        id_unidade WITH =, daterange(data_inicial::date, data_final::date, '[]') WITH &&);

------------------------------------------------------------------------------------------------
-- 2. Closed days
------------------------------------------------------------------------------------------------

-- The closed days of the units: a day whose slaughter, production or resale carries a closing.
CREATE VIEW velko_cst.dia_fechado_unidade AS
SELECT a.id_unidade, a.data::date dia FROM velko_cst.abate a WHERE a.data_fechamento IS NOT NULL
UNION
SELECT i.id_unidade, i.data::date FROM velko_cst.industrial i WHERE i.data_fechamento IS NOT NULL
UNION
SELECT r.id_unidade, r.data::date FROM velko_cst.revenda r WHERE r.data_fechamento IS NOT NULL;
ALTER VIEW velko_cst.dia_fechado_unidade SET (security_invoker = true);
GRANT SELECT ON velko_cst.dia_fechado_unidade TO velko_user;

-- After each statement on a set or its child rows: refuses it when it changed what a closed day
-- reads. For a set: a closed day that the old or the new period holds, when anything but the
-- period changed; a closed day that only one of the two periods holds, when only the period
-- changed (a period that ends the day before a later closed day changes nothing it reads). For
-- a child row: a closed day the period of its set holds. TG_ARGV[0] is 'conjunto' for the sets,
-- 'filha' for the child tables.
CREATE FUNCTION velko_cst.recusa_conjunto_de_dia_fechado() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog
AS $$
DECLARE
    v_novas text := CASE WHEN TG_OP = 'DELETE' THEN '(SELECT * FROM antigas WHERE false)' ELSE 'novas' END;
    v_antigas text := CASE WHEN TG_OP = 'INSERT' THEN '(SELECT * FROM novas WHERE false)' ELSE 'antigas' END;
    v_conjunto numeric;
    v_dia date;
BEGIN
    IF velko_cst.confiavel(session_user) OR velko_cst.confiavel(current_user) THEN
        RETURN NULL;
    END IF;
    IF TG_ARGV[0] = 'conjunto' THEN
        EXECUTE format($q$
            WITH par AS (
                SELECT coalesce(n.id_base_custo, o.id_base_custo) id_base_custo,
                       o.id_unidade ou, o.data_inicial::date oi, coalesce(o.data_final::date, 'infinity') of,
                       n.id_unidade nu, n.data_inicial::date ni, coalesce(n.data_final::date, 'infinity') nf,
                       (to_jsonb(o) - 'data_inicial' - 'data_final') IS DISTINCT FROM
                       (to_jsonb(n) - 'data_inicial' - 'data_final') conteudo
                  FROM %s o FULL JOIN %s n ON n.id_base_custo = o.id_base_custo),
            dia AS (
                SELECT p.id_base_custo, f.dia, p.conteudo,
                       coalesce(f.id_unidade = p.ou AND f.dia BETWEEN p.oi AND p.of, false) antes,
                       coalesce(f.id_unidade = p.nu AND f.dia BETWEEN p.ni AND p.nf, false) depois
                  FROM par p
                  JOIN velko_cst.dia_fechado_unidade f ON f.id_unidade IN (p.ou, p.nu))
            SELECT d.id_base_custo, d.dia FROM dia d
             WHERE d.antes <> d.depois OR (d.conteudo AND (d.antes OR d.depois))
             ORDER BY d.dia LIMIT 1 $q$, v_antigas, v_novas)
        INTO v_conjunto, v_dia;
    ELSE
        EXECUTE format($q$
            SELECT b.id_base_custo, f.dia
              FROM (SELECT l.id_base_custo FROM %s l UNION SELECT l.id_base_custo FROM %s l) l
              JOIN velko_cst.base_custo b ON b.id_base_custo = l.id_base_custo
              JOIN velko_cst.dia_fechado_unidade f
                ON f.id_unidade = b.id_unidade
               AND f.dia BETWEEN b.data_inicial::date AND coalesce(b.data_final::date, 'infinity')
             ORDER BY f.dia LIMIT 1 $q$, v_antigas, v_novas)
        INTO v_conjunto, v_dia;
    END IF;
    IF v_dia IS NOT NULL THEN
        RAISE EXCEPTION 'O conjunto de parâmetros % vale para o dia %, que está fechado: só a reabertura do dia permite alterá-lo.',
            v_conjunto, to_char(v_dia, 'DD/MM/YYYY') USING ERRCODE = 'VC001';
    END IF;
    RETURN NULL;
END
$$;

------------------------------------------------------------------------------------------------
-- 3. Audit
------------------------------------------------------------------------------------------------

-- One row per row of a set or of its child rows that a statement inserted (operacao 'I'),
-- changed ('A') or deleted ('E'), with the login and the moment of the transaction.
CREATE TABLE velko_cst.base_custo_auditoria (
    id_base_custo_auditoria bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    id_base_custo           numeric(10) NOT NULL,
    tabela                  varchar(30) NOT NULL,
    id_registro             numeric(10) NOT NULL,
    operacao                varchar(1) NOT NULL CHECK (operacao IN ('I', 'A', 'E')),
    usuario                 varchar(63) NOT NULL,
    momento                 timestamp NOT NULL,
    valores_antigos         jsonb,
    valores_novos           jsonb
);
CREATE INDEX base_custo_auditoria_base ON velko_cst.base_custo_auditoria (id_base_custo, momento);
ALTER TABLE velko_cst.base_custo_auditoria ENABLE ROW LEVEL SECURITY;
CREATE POLICY acesso ON velko_cst.base_custo_auditoria TO velko_user USING ((SELECT velko_cst.pode_ler()));
REVOKE ALL ON velko_cst.base_custo_auditoria FROM velko_user;
GRANT SELECT ON velko_cst.base_custo_auditoria TO velko_user;
GRANT INSERT ON velko_cst.base_custo_auditoria TO velko_pacote;

-- After each statement on a set or its child rows (TG_ARGV[0]: the table's key column): its
-- rows, old and new, paired by key; a row a statement left as it was is not recorded.
CREATE FUNCTION velko_cst.audita_base_custo() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = pg_catalog
AS $$
DECLARE
    v_novas text := CASE WHEN TG_OP = 'DELETE' THEN '(SELECT * FROM antigas WHERE false)' ELSE 'novas' END;
    v_antigas text := CASE WHEN TG_OP = 'INSERT' THEN '(SELECT * FROM novas WHERE false)' ELSE 'antigas' END;
BEGIN
    IF velko_cst.confiavel(session_user) AND NOT (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user) THEN
        RETURN NULL;
    END IF;
    EXECUTE format($q$
        INSERT INTO velko_cst.base_custo_auditoria (id_base_custo, tabela, id_registro, operacao, usuario, momento,
                                                    valores_antigos, valores_novos)
        SELECT coalesce(n.j ->> 'id_base_custo', o.j ->> 'id_base_custo')::numeric, %L,
               coalesce(n.j ->> %L, o.j ->> %L)::numeric,
               CASE WHEN o.j IS NULL THEN 'I' WHEN n.j IS NULL THEN 'E' ELSE 'A' END,
               session_user, localtimestamp, o.j, n.j
          FROM (SELECT to_jsonb(x) j FROM %s x) o
          FULL JOIN (SELECT to_jsonb(x) j FROM %s x) n ON n.j -> %L = o.j -> %L
         WHERE o.j IS DISTINCT FROM n.j $q$,
        upper(TG_TABLE_NAME), TG_ARGV[0], TG_ARGV[0], v_antigas, v_novas, TG_ARGV[0], TG_ARGV[0]);
    RETURN NULL;
END
$$;
ALTER FUNCTION velko_cst.audita_base_custo() OWNER TO velko_pacote;
REVOKE ALL ON FUNCTION velko_cst.audita_base_custo() FROM PUBLIC;

------------------------------------------------------------------------------------------------
-- The triggers of rules 2 and 3 on the sets and their child tables
------------------------------------------------------------------------------------------------

DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES
        ('base_custo', 'id_base_custo', 'conjunto'), ('base_custo_mercado', 'id_base_custo_mercado', 'filha'),
        ('produto_mercado', 'id_produto_mercado', 'filha'), ('base_custo_grupo', 'id_base_custo_grupo', 'filha'),
        ('base_custo_uf', 'id_base_custo_uf', 'filha'), ('base_custo_referencia', 'id_base_custo_referencia', 'filha'),
        ('base_custo_linha', 'id_base_custo_linha', 'filha')) v (tabela, chave, tipo) LOOP
        EXECUTE format('CREATE TRIGGER dia_fechado_i AFTER INSERT ON velko_cst.%I REFERENCING NEW TABLE AS novas'
                       ' FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.recusa_conjunto_de_dia_fechado(%L)', t.tabela, t.tipo);
        EXECUTE format('CREATE TRIGGER dia_fechado_u AFTER UPDATE ON velko_cst.%I REFERENCING NEW TABLE AS novas'
                       ' OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.recusa_conjunto_de_dia_fechado(%L)',
                       t.tabela, t.tipo);
        EXECUTE format('CREATE TRIGGER dia_fechado_d AFTER DELETE ON velko_cst.%I REFERENCING OLD TABLE AS antigas'
                       ' FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.recusa_conjunto_de_dia_fechado(%L)', t.tabela, t.tipo);
        EXECUTE format('CREATE TRIGGER auditoria_i AFTER INSERT ON velko_cst.%I REFERENCING NEW TABLE AS novas'
                       ' FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.audita_base_custo(%L)', t.tabela, t.chave);
        EXECUTE format('CREATE TRIGGER auditoria_u AFTER UPDATE ON velko_cst.%I REFERENCING NEW TABLE AS novas'
                       ' OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.audita_base_custo(%L)',
                       t.tabela, t.chave);
        EXECUTE format('CREATE TRIGGER auditoria_d AFTER DELETE ON velko_cst.%I REFERENCING OLD TABLE AS antigas'
                       ' FOR EACH STATEMENT EXECUTE FUNCTION velko_cst.audita_base_custo(%L)', t.tabela, t.chave);
    END LOOP;
END
$$;

COMMIT;
