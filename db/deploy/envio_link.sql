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

-- The keys of the unit's records p_registro (abate, industrial, revenda) of the period a
-- generation replaces, the day or its month when p_tipo_fechamento is 'M', in the schema
-- p_esquema: velko_cst, or the cost schema of a link (<link>_velko_cst); null when there are none.
CREATE FUNCTION pkg_link.registros(p_esquema text, p_registro text, p_id_unidade numeric, p_data timestamp,
                                   p_tipo_fechamento text) RETURNS numeric[]
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_mensal constant boolean := p_tipo_fechamento IS NOT DISTINCT FROM 'M';
    v_inicio constant timestamp := CASE WHEN v_mensal THEN oracle.trunc(p_data::oracle.date, 'MM') ELSE p_data END;
    v_fim constant timestamp := CASE WHEN v_mensal THEN oracle.last_day(p_data::oracle.date) ELSE p_data END;
    v_chaves numeric[];
BEGIN
    EXECUTE format('SELECT array_agg(r.%1$I) FROM %2$I.%3$I r WHERE r.id_unidade = $1 AND r.data BETWEEN $2 AND $3',
                   'id_' || lower(p_registro), lower(p_esquema), lower(p_registro))
       INTO v_chaves USING p_id_unidade, v_inicio, v_fim;
    RETURN v_chaves;
END
$$;

-- Clears in the link's database what a generation of the unit's day sends there next: the cost
-- bases of the unit starting on or after p_data_inicial (as the link's database has them) with
-- their markets, groups, references, states and lines, and the price captures of the period
-- of the local slaughter, production and resale records, with the remote production records of
-- the period.
CREATE PROCEDURE pkg_link.limpa_envio(p_link text, p_id_unidade numeric, p_data timestamp, p_tipo_fechamento text,
                                      p_data_inicial timestamp)
LANGUAGE plpgsql AS $$
DECLARE
    v_remoto constant text := lower(p_link) || '_velko_cst';
    v_bases numeric[];
    v_industriais numeric[];
    t text;
BEGIN
    PERFORM velko_cst.exige_acesso('enviar os parâmetros pelo link ' || upper(p_link));
    EXECUTE format('SELECT array_agg(b.id_base_custo) FROM %I.base_custo b WHERE b.data_inicial >= $1 AND b.id_unidade = $2',
                   v_remoto)
       INTO v_bases USING p_data_inicial, p_id_unidade;
    FOREACH t IN ARRAY ARRAY['produto_mercado', 'base_custo_referencia', 'base_custo_mercado', 'base_custo_grupo',
                             'base_custo_uf', 'base_custo_linha', 'base_custo'] LOOP
        PERFORM oracompat.link_apaga(p_link, t, 'id_base_custo', v_bases);
    END LOOP;

    PERFORM oracompat.link_apaga(p_link, 'abate_preco', 'id_abate',
                                 pkg_link.registros('velko_cst', 'abate', p_id_unidade, p_data, p_tipo_fechamento));
    v_industriais := pkg_link.registros('velko_cst', 'industrial', p_id_unidade, p_data, p_tipo_fechamento);
    FOREACH t IN ARRAY ARRAY['industrial_preco', 'industrial_preco_mp', 'industrial_insumo', 'industrial_preco_receita'] LOOP
        PERFORM oracompat.link_apaga(p_link, t, 'id_industrial', v_industriais);
    END LOOP;
    PERFORM oracompat.link_apaga(p_link, 'industrial', 'id_industrial',
                                 pkg_link.registros(v_remoto, 'industrial', p_id_unidade, p_data, p_tipo_fechamento));
    PERFORM oracompat.link_apaga(p_link, 'revenda_preco', 'id_revenda',
                                 pkg_link.registros('velko_cst', 'revenda', p_id_unidade, p_data, p_tipo_fechamento));
END
$$;

-- Copies into the local table p_tabela the link's rows of it that belong to the link's records
-- p_registro (abate, industrial, revenda) of the unit and period, found by the record's key.
-- It runs with the session's rights, as the copy-back around it does.
CREATE PROCEDURE pkg_link.copia(p_link text, p_tabela text, p_registro text, p_id_unidade numeric, p_data timestamp,
                                p_tipo_fechamento text)
LANGUAGE plpgsql AS $$
DECLARE
    v_remoto constant text := lower(p_link) || '_velko_cst';
    v_chaves numeric[];
BEGIN
    PERFORM velko_cst.exige_acesso('copiar os resultados pelo link ' || upper(p_link));
    v_chaves := pkg_link.registros(v_remoto, p_registro, p_id_unidade, p_data, p_tipo_fechamento);
    IF v_chaves IS NOT NULL THEN
        EXECUTE format('INSERT INTO velko_cst.%1$I SELECT * FROM %2$I.%1$I WHERE %3$I = ANY ($1)', lower(p_tabela), v_remoto,
                       'id_' || lower(p_registro))
          USING v_chaves;
    END IF;
END
$$;

GRANT EXECUTE ON ALL ROUTINES IN SCHEMA pkg_link TO velko_user;

COMMIT;
