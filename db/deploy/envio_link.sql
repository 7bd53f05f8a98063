-- Deploy custos:envio_link
-- A generation over a database link reaches the rows it replaces and copies back by key, so that
-- each table costs one remote statement that reads or deletes only those rows: a delete chosen by
-- a local subquery (or reached through the link's views) reads, locks and deletes the whole
-- remote table row by row, and a copy chosen by a subquery on another remote table reads the
-- whole remote table.
BEGIN;

-- Deletes the rows of the cost table p_tabela of the link's database whose column p_coluna
-- holds one of p_chaves, as one statement run there. It writes the link's foreign table itself,
-- with the rights of velko_dblink; its statement trigger refuses a session that may not write
-- the table, as the link's views do.
CREATE FUNCTION oracompat.link_apaga(p_link text, p_tabela text, p_coluna text, p_chaves numeric[]) RETURNS void
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = pg_catalog
AS $$
DECLARE
    v_esquema text := 'remoto_' || oracompat.link_server(p_link) || '_velko_cst';
BEGIN
    IF NOT EXISTS (SELECT 1
                     FROM pg_class c
                     JOIN pg_attribute a ON a.attrelid = c.oid
                    WHERE c.relnamespace = to_regnamespace(v_esquema) AND c.relkind = 'f' AND c.relname = p_tabela
                      AND a.attname = p_coluna AND a.attnum > 0 AND NOT a.attisdropped) THEN
        RAISE EXCEPTION 'database link "%" reaches no column %.% of VELKO_CST', upper(p_link), upper(p_tabela), upper(p_coluna)
            USING ERRCODE = '42703';
    END IF;
    IF cardinality(p_chaves) > 0 THEN
        EXECUTE format('DELETE FROM %I.%I WHERE %I = ANY ($1)', v_esquema, p_tabela, p_coluna) USING p_chaves;
    END IF;
END
$$;
ALTER FUNCTION oracompat.link_apaga(text, text, text, numeric[]) OWNER TO velko_dblink;
REVOKE ALL ON FUNCTION oracompat.link_apaga(text, text, text, numeric[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION oracompat.link_apaga(text, text, text, numeric[]) TO velko_user;

CREATE SCHEMA pkg_link;
GRANT USAGE ON SCHEMA pkg_link TO velko_user;

-- The period a generation over a link replaces: the day, or its month when p_tipo_fechamento
-- is 'M' (first and last day as the blocks of the generation write them).
CREATE FUNCTION pkg_link.periodo(p_data timestamp, p_tipo_fechamento text, OUT inicio timestamp, OUT fim timestamp)
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN p_tipo_fechamento = 'M' THEN oracle.trunc(p_data::oracle.date, 'MM') ELSE p_data END,
           CASE WHEN p_tipo_fechamento = 'M' THEN oracle.last_day(p_data::oracle.date) ELSE p_data END
$$;

-- Clears in the link's database what a generation of the unit's day sends there next: the cost
-- bases of the unit starting on or after p_data_inicial (as the link's database has them) with
-- their markets, groups, references, states and lines, and the price captures of the period
-- (the day, or its month when p_tipo_fechamento is 'M') of the local slaughter, production and
-- resale records, with the remote production records of the period.
CREATE PROCEDURE pkg_link.limpa_envio(p_link text, p_id_unidade numeric, p_data timestamp, p_tipo_fechamento text,
                                      p_data_inicial timestamp)
LANGUAGE plpgsql AS $$
DECLARE
    per record;
    v_bases numeric[];
    v_registros numeric[];
    t text;
BEGIN
    PERFORM velko_cst.exige_acesso('enviar os parâmetros pelo link ' || upper(p_link));
    per := pkg_link.periodo(p_data, p_tipo_fechamento);
    EXECUTE format('SELECT array_agg(b.id_base_custo) FROM %I.base_custo b WHERE b.data_inicial >= $1 AND b.id_unidade = $2',
                   lower(p_link) || '_velko_cst')
       INTO v_bases USING p_data_inicial, p_id_unidade;
    FOREACH t IN ARRAY ARRAY['produto_mercado', 'base_custo_referencia', 'base_custo_mercado', 'base_custo_grupo',
                             'base_custo_uf', 'base_custo_linha', 'base_custo'] LOOP
        PERFORM oracompat.link_apaga(p_link, t, 'id_base_custo', v_bases);
    END LOOP;

    v_registros := ARRAY(SELECT a.id_abate FROM velko_cst.abate a
                          WHERE a.id_unidade = p_id_unidade AND a.data BETWEEN per.inicio AND per.fim);
    PERFORM oracompat.link_apaga(p_link, 'abate_preco', 'id_abate', v_registros);

    v_registros := ARRAY(SELECT i.id_industrial FROM velko_cst.industrial i
                          WHERE i.id_unidade = p_id_unidade AND i.data BETWEEN per.inicio AND per.fim);
    FOREACH t IN ARRAY ARRAY['industrial_preco', 'industrial_preco_mp', 'industrial_insumo', 'industrial_preco_receita'] LOOP
        PERFORM oracompat.link_apaga(p_link, t, 'id_industrial', v_registros);
    END LOOP;
    EXECUTE format('SELECT array_agg(i.id_industrial) FROM %I.industrial i WHERE i.id_unidade = $1 AND i.data BETWEEN $2 AND $3',
                   lower(p_link) || '_velko_cst')
       INTO v_registros USING p_id_unidade, per.inicio, per.fim;
    PERFORM oracompat.link_apaga(p_link, 'industrial', 'id_industrial', v_registros);

    v_registros := ARRAY(SELECT r.id_revenda FROM velko_cst.revenda r
                          WHERE r.id_unidade = p_id_unidade AND r.data BETWEEN per.inicio AND per.fim);
    PERFORM oracompat.link_apaga(p_link, 'revenda_preco', 'id_revenda', v_registros);
END
$$;

-- Copies into the local table p_tabela the link's rows of it that belong to the link's records
-- p_registro (abate, industrial, revenda) of the unit and period, found by their key p_chave.
-- It runs with the session's rights, as the copy-back around it does.
CREATE PROCEDURE pkg_link.copia(p_link text, p_tabela text, p_chave text, p_registro text, p_id_unidade numeric,
                                p_data timestamp, p_tipo_fechamento text)
LANGUAGE plpgsql AS $$
DECLARE
    v_remoto constant text := lower(p_link) || '_velko_cst';
    v_chaves numeric[];
    per record;
BEGIN
    PERFORM velko_cst.exige_acesso('copiar os resultados pelo link ' || upper(p_link));
    per := pkg_link.periodo(p_data, p_tipo_fechamento);
    EXECUTE format('SELECT array_agg(r.%I) FROM %I.%I r WHERE r.id_unidade = $1 AND r.data BETWEEN $2 AND $3',
                   lower(p_chave), v_remoto, lower(p_registro))
       INTO v_chaves USING p_id_unidade, per.inicio, per.fim;
    IF v_chaves IS NOT NULL THEN
        EXECUTE format('INSERT INTO velko_cst.%1$I SELECT * FROM %2$I.%1$I WHERE %3$I = ANY ($1)', lower(p_tabela), v_remoto,
                       lower(p_chave))
          USING v_chaves;
    END IF;
END
$$;

GRANT EXECUTE ON ALL ROUTINES IN SCHEMA pkg_link TO velko_user;

COMMIT;
