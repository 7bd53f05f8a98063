-- Revert custos:pkg_industrializado
-- The routines as the first release has them, with the rights security gave them.
BEGIN;

CREATE OR REPLACE PROCEDURE pkg_industrializado.atualiza_precos(p_id_industrial numeric, p_id_unidade numeric, p_dia date,
                                                     b velko_cst.base_custo, p_preco_inicial timestamp,
                                                     p_preco_final timestamp, p_captura boolean, p_momento timestamp)
LANGUAGE plpgsql AS $$
DECLARE
    v_inicio_receita date;
    v_receita_inicial timestamp;
    v_receita_final timestamp;
    v_sem_produto numeric[];
BEGIN
    UPDATE velko_cst.industrial_produto p
       SET id_industrial_preco = ip.id_industrial_preco
      FROM velko_cst.industrial_preco ip
     WHERE p.id_industrial = p_id_industrial AND ip.id_industrial = p_id_industrial
       AND ip.sequencial_produto = p.sequencial_produto
       AND ip.id_mercado IS NOT DISTINCT FROM p.id_mercado
       AND ip.id_contrato IS NOT DISTINCT FROM p.id_contrato
       AND ip.id_ordem_producao IS NOT DISTINCT FROM p.id_ordem_producao
       AND ip.id_processo IS NOT DISTINCT FROM p.id_processo;
    -- Price rows no product refers to any more go, with their history. The keys are gathered
    -- first and every delete goes by index: the planner cannot know a new record's row count
    -- until the table is analysed again, and a plan made for one row would scan a whole table
    -- once per price row.
    v_sem_produto := ARRAY(SELECT ip.id_industrial_preco FROM velko_cst.industrial_preco ip
                            WHERE ip.id_industrial = p_id_industrial
                              AND NOT EXISTS (SELECT 1 FROM velko_cst.industrial_produto p
                                               WHERE p.id_industrial = p_id_industrial
                                                 AND p.id_industrial_preco = ip.id_industrial_preco));
    DELETE FROM velko_cst.ind_preco_historico h WHERE h.id_industrial_preco = ANY (v_sem_produto);
    DELETE FROM velko_cst.industrial_preco ip WHERE ip.id_industrial_preco = ANY (v_sem_produto);

    CREATE TEMP TABLE IF NOT EXISTS tmp_preco_industrial (
        id_ordem_producao numeric, id_processo numeric, sequencial_produto numeric, id_mercado numeric,
        id_contrato numeric, id_preco numeric, preco numeric) ON COMMIT DROP;
    DELETE FROM tmp_preco_industrial;
    INSERT INTO tmp_preco_industrial
    SELECT p.id_ordem_producao, p.id_processo, p.sequencial_produto, p.id_mercado, p.id_contrato, p.id_industrial_preco,
           coalesce(CASE WHEN p.id_contrato IS NOT NULL
                         THEN pkg_base_custo.preco_contrato(p.id_contrato, p.sequencial_produto) END,
                    pm.preco,
                    (SELECT ip.preco FROM velko_cst.industrial_preco ip
                       JOIN velko_cst.industrial i ON i.id_industrial = ip.id_industrial
                      WHERE i.id_unidade = p_id_unidade AND i.data < p_dia
                        AND ip.sequencial_produto = p.sequencial_produto
                      ORDER BY i.data DESC LIMIT 1),
                    ref.preco_unitario, 0)
      FROM velko_cst.industrial_produto p
      LEFT JOIN pkg_base_custo.precos_medios(p_id_unidade, p_preco_inicial, p_preco_final) pm
             ON pm.sequencial_produto = p.sequencial_produto
      LEFT JOIN velko_cst.base_custo_referencia ref
             ON ref.id_base_custo = b.id_base_custo AND ref.id_produto = p.sequencial_produto
     WHERE p.id_industrial = p_id_industrial AND (p.id_industrial_preco IS NULL OR p_captura);

    IF p_captura THEN
        DELETE FROM velko_cst.ind_preco_historico h
         WHERE h.id_ind_preco_historico = ANY (ARRAY(SELECT ip.id_ind_preco_historico FROM velko_cst.industrial_preco ip
                                                      WHERE ip.id_industrial = p_id_industrial));
        INSERT INTO velko_cst.ind_preco_historico
               (id_ind_preco_historico, id_unidade, data_historico, data_geracao_custo, usuario_historico,
                id_industrial_preco, preco, preco_original, preco_data_inicial, preco_data_final)
        SELECT pkg_base_custo.novo_id(p_id_unidade), p_id_unidade, p_momento, p_dia, left(session_user, 30),
               ip.id_industrial_preco, ip.preco, ip.preco_original, ip.preco_data_inicial, ip.preco_data_final
          FROM velko_cst.industrial_preco ip
         WHERE ip.id_industrial = p_id_industrial;
        UPDATE velko_cst.industrial_preco ip
           SET preco = t.preco, preco_original = t.preco,
               preco_data_inicial = p_preco_inicial, preco_data_final = p_preco_final,
               id_ind_preco_historico = NULL, usuario_restauracao_preco = NULL,
               data_restauracao_preco = NULL, preco_anterior = NULL
          FROM tmp_preco_industrial t
         WHERE t.id_preco = ip.id_industrial_preco;
    END IF;

    INSERT INTO velko_cst.industrial_preco
           (id_industrial_preco, id_industrial, sequencial_produto, id_mercado, id_contrato, id_ordem_producao,
            id_processo, preco, preco_original, preco_data_inicial, preco_data_final)
    SELECT pkg_base_custo.novo_id(p_id_unidade), p_id_industrial, t.sequencial_produto, t.id_mercado, t.id_contrato,
           t.id_ordem_producao, t.id_processo, t.preco, t.preco, p_preco_inicial, p_preco_final
      FROM tmp_preco_industrial t
     WHERE t.id_preco IS NULL;
    UPDATE velko_cst.industrial_produto p
       SET id_industrial_preco = ip.id_industrial_preco
      FROM velko_cst.industrial_preco ip
     WHERE p.id_industrial = p_id_industrial AND p.id_industrial_preco IS NULL AND ip.id_industrial = p_id_industrial
       AND ip.sequencial_produto = p.sequencial_produto
       AND ip.id_mercado IS NOT DISTINCT FROM p.id_mercado
       AND ip.id_contrato IS NOT DISTINCT FROM p.id_contrato
       AND ip.id_ordem_producao IS NOT DISTINCT FROM p.id_ordem_producao
       AND ip.id_processo IS NOT DISTINCT FROM p.id_processo;

    -- Service charged per kilogram, refreshed into the service value.
    UPDATE velko_cst.industrial_preco ip
       SET valor_servico = round(ip.valor_servico_kg * p.peso, 2)
      FROM velko_cst.industrial_produto p
     WHERE p.id_industrial_preco = ip.id_industrial_preco AND ip.id_industrial = p_id_industrial
       AND ip.valor_servico_kg IS NOT NULL;

    CALL pkg_industrializado.rateia_materia_prima(p_id_industrial, b);

    SELECT p.data_inicio_receita INTO v_inicio_receita FROM velko_cst.parametros p WHERE p.id_unidade = p_id_unidade;
    DELETE FROM velko_cst.industrial_preco_receita WHERE id_industrial = p_id_industrial;
    SELECT min(ip.preco_data_inicial), max(ip.preco_data_final) INTO v_receita_inicial, v_receita_final
      FROM velko_cst.industrial_preco ip WHERE ip.id_industrial = p_id_industrial;
    IF p_dia >= coalesce(v_inicio_receita, p_dia) THEN
        INSERT INTO velko_cst.industrial_preco_receita
               (id_industrial, sequencial_produto, codigo_cliente, numero_pedido, data_faturamento,
                quantidade, valor_bruto, valor_liquido, desconto_contratual)
        SELECT p_id_industrial, r.sequencial_produto, r.codigo_cliente, r.numero_pedido, r.data_faturamento,
               r.quantidade, r.valor_bruto, r.valor_liquido, r.desconto_contratual
          FROM (SELECT DISTINCT ip.sequencial_produto, ip.preco_data_inicial, ip.preco_data_final
                  FROM velko_cst.industrial_preco ip
                 WHERE ip.id_industrial = p_id_industrial AND ip.id_contrato IS NULL) x
          JOIN pkg_base_custo.receita(p_id_unidade, NULL, v_receita_inicial, v_receita_final) r
            ON r.sequencial_produto = x.sequencial_produto
           AND r.data_faturamento BETWEEN x.preco_data_inicial AND x.preco_data_final;
    END IF;
END
$$;

CREATE OR REPLACE PROCEDURE pkg_industrializado.fechar_custo(p_data timestamp, p_id_unidade numeric, p_id_abate numeric,
                                                  p_id_industrial numeric, p_id_revenda numeric,
                                                  p_aproveitamento_kg numeric, p_resultado_geral numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, oracompat, oracle, pg_temp AS $$
DECLARE
    v_unidade numeric;
    v_abertos text;
    v_aviso text;
    v_anterior date;
BEGIN
    PERFORM velko_cst.exige_acesso('fechar o custo');
    SELECT min(x.id_unidade), string_agg(x.processo, ', ' ORDER BY x.processo) FILTER (WHERE x.data_fechamento IS NULL)
      INTO v_unidade, v_abertos
      FROM pkg_industrializado.processos_do_dia(p_data, p_id_unidade, p_id_abate, p_id_industrial, p_id_revenda) x;
    IF v_unidade IS NULL THEN
        RAISE EXCEPTION 'Não há abate, produção ou revenda de % para fechar.', to_char(p_data, 'DD/MM/YYYY')
            USING ERRCODE = 'VC001';
    END IF;
    IF v_abertos IS NULL THEN
        RAISE EXCEPTION 'O custo de % já está fechado.', to_char(p_data, 'DD/MM/YYYY') USING ERRCODE = 'VC001';
    END IF;
    CALL pkg_base_custo.bloqueia(v_unidade, p_data);
    -- Read again under the day's lock: a session that closed the day meanwhile has committed.
    SELECT string_agg(x.processo, ', ' ORDER BY x.processo) FILTER (WHERE x.data_fechamento IS NULL)
      INTO v_abertos
      FROM pkg_industrializado.processos_do_dia(p_data, p_id_unidade, p_id_abate, p_id_industrial, p_id_revenda) x;
    IF v_abertos IS NULL THEN
        RAISE EXCEPTION 'O custo de % já está fechado.', to_char(p_data, 'DD/MM/YYYY') USING ERRCODE = 'VC001';
    END IF;

    SELECT i.msg_advertencia INTO v_aviso FROM velko_cst.industrial i
     WHERE i.id_industrial = p_id_industrial AND i.data_fechamento IS NULL;
    IF v_aviso IS NOT NULL THEN
        RAISE EXCEPTION 'Não é possível processar fechamento: %', v_aviso USING ERRCODE = 'VC001';
    END IF;
    SELECT max(d) INTO v_anterior FROM (
        SELECT a.data::date d FROM velko_cst.abate a
         WHERE a.id_unidade = v_unidade AND a.data < p_data::date AND a.data_fechamento IS NULL
        UNION ALL
        SELECT i.data FROM velko_cst.industrial i
         WHERE i.id_unidade = v_unidade AND i.data < p_data::date AND i.data_fechamento IS NULL
        UNION ALL
        SELECT r.data FROM velko_cst.revenda r
         WHERE r.id_unidade = v_unidade AND r.data < p_data::date AND r.data_fechamento IS NULL) x;
    IF v_anterior IS NOT NULL THEN
        RAISE EXCEPTION 'Existem datas anteriores sem fechamento: feche primeiro o dia %.', to_char(v_anterior, 'DD/MM/YYYY')
            USING ERRCODE = 'VC001';
    END IF;

    UPDATE velko_cst.abate
       SET data_fechamento = localtimestamp(0), usuario_fechamento = left(session_user, 30),
           total_aproveitamento = coalesce(p_resultado_geral, total_aproveitamento)
     WHERE id_abate = p_id_abate AND data_fechamento IS NULL;
    UPDATE velko_cst.industrial
       SET data_fechamento = localtimestamp(0), usuario_fechamento = left(session_user, 30)
     WHERE id_industrial = p_id_industrial AND data_fechamento IS NULL;
    UPDATE velko_cst.revenda
       SET data_fechamento = localtimestamp(0), usuario_fechamento = left(session_user, 30)
     WHERE id_revenda = p_id_revenda AND data_fechamento IS NULL;

    CALL pkg_base_custo.registra_log(v_unidade, p_data, session_user, localtimestamp(0),
        'Fechamento do custo de ' || to_char(p_data, 'DD/MM/YYYY') || ': ' || v_abertos
        || CASE WHEN p_id_abate IS NOT NULL
                THEN '; resultado dos aproveitamentos ' || pkg_industrializado.numero_brasileiro(coalesce(p_resultado_geral, 0), 2)
                     || ' (' || pkg_industrializado.numero_brasileiro(coalesce(p_aproveitamento_kg, 0), 4) || ' por kg)'
                ELSE '' END || '.');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_industrializado.desfazer_fechamento_custo(p_data timestamp, p_id_unidade numeric, p_id_abate numeric,
                                                               p_id_industrial numeric, p_id_revenda numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, oracompat, oracle, pg_temp AS $$
DECLARE
    v_unidade numeric;
    v_fechados text;
    v_posterior date;
BEGIN
    PERFORM velko_cst.exige_acesso('reabrir o custo');
    SELECT min(x.id_unidade), string_agg(x.processo, ', ' ORDER BY x.processo) FILTER (WHERE x.data_fechamento IS NOT NULL)
      INTO v_unidade, v_fechados
      FROM pkg_industrializado.processos_do_dia(p_data, p_id_unidade, p_id_abate, p_id_industrial, p_id_revenda) x;
    IF v_unidade IS NULL THEN
        RAISE EXCEPTION 'Não há abate, produção ou revenda de % para reabrir.', to_char(p_data, 'DD/MM/YYYY')
            USING ERRCODE = 'VC001';
    END IF;
    IF v_fechados IS NULL THEN
        RAISE EXCEPTION 'O custo de % não está fechado.', to_char(p_data, 'DD/MM/YYYY') USING ERRCODE = 'VC001';
    END IF;
    CALL pkg_base_custo.bloqueia(v_unidade, p_data);
    -- Read again under the day's lock: a session that reopened the day meanwhile has committed.
    SELECT string_agg(x.processo, ', ' ORDER BY x.processo) FILTER (WHERE x.data_fechamento IS NOT NULL)
      INTO v_fechados
      FROM pkg_industrializado.processos_do_dia(p_data, p_id_unidade, p_id_abate, p_id_industrial, p_id_revenda) x;
    IF v_fechados IS NULL THEN
        RAISE EXCEPTION 'O custo de % não está fechado.', to_char(p_data, 'DD/MM/YYYY') USING ERRCODE = 'VC001';
    END IF;

    SELECT min(d) INTO v_posterior FROM (
        SELECT a.data::date d FROM velko_cst.abate a
         WHERE a.id_unidade = v_unidade AND a.data > p_data::date AND a.data_fechamento IS NOT NULL
        UNION ALL
        SELECT i.data FROM velko_cst.industrial i
         WHERE i.id_unidade = v_unidade AND i.data > p_data::date AND i.data_fechamento IS NOT NULL
        UNION ALL
        SELECT r.data FROM velko_cst.revenda r
         WHERE r.id_unidade = v_unidade AND r.data > p_data::date AND r.data_fechamento IS NOT NULL) x;
    IF v_posterior IS NOT NULL THEN
        RAISE EXCEPTION 'Existem fechamentos posteriores a esta data: reabra primeiro o dia %.', to_char(v_posterior, 'DD/MM/YYYY')
            USING ERRCODE = 'VC001';
    END IF;

    UPDATE velko_cst.abate SET data_fechamento = NULL, usuario_fechamento = NULL
     WHERE id_abate = p_id_abate AND data_fechamento IS NOT NULL;
    UPDATE velko_cst.industrial SET data_fechamento = NULL, usuario_fechamento = NULL
     WHERE id_industrial = p_id_industrial AND data_fechamento IS NOT NULL;
    UPDATE velko_cst.revenda SET data_fechamento = NULL, usuario_fechamento = NULL
     WHERE id_revenda = p_id_revenda AND data_fechamento IS NOT NULL;

    CALL pkg_base_custo.registra_log(v_unidade, p_data, session_user, localtimestamp(0),
        'Reabertura do custo de ' || to_char(p_data, 'DD/MM/YYYY') || ': ' || v_fechados || '.');
END
$$;

COMMIT;
