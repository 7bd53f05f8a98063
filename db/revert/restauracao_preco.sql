-- Revert custos:restauracao_preco
-- Each package's restaurar_preco_medio as the first release has it.
BEGIN;

-- Undoes the price capture a generation of the day made at the given moment: the slaughter
-- prices go back to what they were before it (later captures of the same prices are undone
-- with it), each restored price keeps who restored it, when, and the price it replaced.
CREATE OR REPLACE PROCEDURE pkg_abate.restaurar_preco_medio(p_id_unidade numeric, p_data timestamp, p_data_processamento timestamp)
LANGUAGE plpgsql AS $$
DECLARE
    v_dia date := p_data::date;
    v_momento timestamp := p_data_processamento::timestamp(0);
    per record;
    r record;
BEGIN
    PERFORM velko_cst.exige_acesso('desfazer a captura de preço');
    CALL pkg_base_custo.bloqueia(p_id_unidade, p_data);
    per := pkg_base_custo.periodo(p_id_unidade, p_data);
    CALL pkg_base_custo.recusa_fechado(p_id_unidade, per.data_inicial, per.data_final, true, false, false);

    DELETE FROM velko_cst.abate_preco_historico h
     WHERE h.id_unidade = p_id_unidade AND h.data_geracao_custo = v_dia AND h.data_historico = v_momento
       AND NOT EXISTS (SELECT 1 FROM velko_cst.abate_preco ap WHERE ap.id_abate_preco = h.id_abate_preco);
    IF NOT EXISTS (SELECT 1 FROM velko_cst.abate_preco_historico h
                    WHERE h.id_unidade = p_id_unidade AND h.data_geracao_custo = v_dia AND h.data_historico = v_momento
                      AND NOT EXISTS (SELECT 1 FROM velko_cst.abate_preco ap
                                       WHERE ap.id_abate_preco_historico = h.id_abate_preco_historico)) THEN
        RETURN;  -- nothing of the slaughter was captured at that moment (or it was already undone)
    END IF;

    DELETE FROM velko_cst.abate_preco_historico h
     USING velko_cst.abate_preco_historico d
     WHERE d.id_unidade = p_id_unidade AND d.data_geracao_custo = v_dia AND d.data_historico = v_momento
       AND h.id_abate_preco = d.id_abate_preco AND h.data_historico > v_momento;
    UPDATE velko_cst.abate_preco ap
       SET preco_anterior = ap.preco,
           preco = h.preco, preco_original = h.preco_original,
           preco_data_inicial = h.preco_data_inicial, preco_data_final = h.preco_data_final,
           id_abate_preco_historico = h.id_abate_preco_historico,
           usuario_restauracao_preco = left(session_user, 30),
           data_restauracao_preco = localtimestamp(0)
      FROM velko_cst.abate_preco_historico h
     WHERE h.id_unidade = p_id_unidade AND h.data_geracao_custo = v_dia AND h.data_historico = v_momento
       AND h.id_abate_preco = ap.id_abate_preco;

    FOR r IN SELECT DISTINCT a.id_abate, a.data
               FROM velko_cst.abate a
               JOIN velko_cst.abate_preco ap ON ap.id_abate = a.id_abate
               JOIN velko_cst.abate_preco_historico h ON h.id_abate_preco_historico = ap.id_abate_preco_historico
              WHERE h.id_unidade = p_id_unidade AND h.data_geracao_custo = v_dia AND h.data_historico = v_momento LOOP
        CALL pkg_abate.completa(r.id_abate, p_id_unidade, r.data::date);
    END LOOP;
    CALL pkg_base_custo.registra_log(p_id_unidade, p_data, session_user, localtimestamp(0),
        'Captura de preço médio do abate de ' || to_char(v_dia, 'DD/MM/YYYY') || ' feita em '
        || to_char(v_momento, 'DD/MM/YYYY HH24:MI:SS') || ' desfeita.');
END
$$;

CREATE OR REPLACE PROCEDURE pkg_industrializado.restaurar_preco_medio(p_id_unidade numeric, p_data timestamp,
                                                           p_data_processamento timestamp)
LANGUAGE plpgsql AS $$
DECLARE
    v_dia date := p_data::date;
    v_momento timestamp := p_data_processamento::timestamp(0);
    per record;
    r record;
BEGIN
    PERFORM velko_cst.exige_acesso('desfazer a captura de preço');
    CALL pkg_base_custo.bloqueia(p_id_unidade, p_data);
    per := pkg_base_custo.periodo(p_id_unidade, p_data);
    CALL pkg_base_custo.recusa_fechado(p_id_unidade, per.data_inicial, per.data_final, false, true, false);

    DELETE FROM velko_cst.ind_preco_historico h
     WHERE h.id_unidade = p_id_unidade AND h.data_geracao_custo = v_dia AND h.data_historico = v_momento
       AND NOT EXISTS (SELECT 1 FROM velko_cst.industrial_preco ip WHERE ip.id_industrial_preco = h.id_industrial_preco);
    IF NOT EXISTS (SELECT 1 FROM velko_cst.ind_preco_historico h
                    WHERE h.id_unidade = p_id_unidade AND h.data_geracao_custo = v_dia AND h.data_historico = v_momento
                      AND NOT EXISTS (SELECT 1 FROM velko_cst.industrial_preco ip
                                       WHERE ip.id_ind_preco_historico = h.id_ind_preco_historico)) THEN
        RETURN;  -- nothing of the production was captured at that moment (or it was already undone)
    END IF;

    DELETE FROM velko_cst.ind_preco_historico h
     USING velko_cst.ind_preco_historico d
     WHERE d.id_unidade = p_id_unidade AND d.data_geracao_custo = v_dia AND d.data_historico = v_momento
       AND h.id_industrial_preco = d.id_industrial_preco AND h.data_historico > v_momento;
    UPDATE velko_cst.industrial_preco ip
       SET preco_anterior = ip.preco,
           preco = h.preco, preco_original = h.preco_original,
           preco_data_inicial = h.preco_data_inicial, preco_data_final = h.preco_data_final,
           id_ind_preco_historico = h.id_ind_preco_historico,
           usuario_restauracao_preco = left(session_user, 30),
           data_restauracao_preco = localtimestamp(0)
      FROM velko_cst.ind_preco_historico h
     WHERE h.id_unidade = p_id_unidade AND h.data_geracao_custo = v_dia AND h.data_historico = v_momento
       AND h.id_industrial_preco = ip.id_industrial_preco;

    FOR r IN SELECT DISTINCT i.id_industrial, i.data
               FROM velko_cst.industrial i
               JOIN velko_cst.industrial_preco ip ON ip.id_industrial = i.id_industrial
               JOIN velko_cst.ind_preco_historico h ON h.id_ind_preco_historico = ip.id_ind_preco_historico
              WHERE h.id_unidade = p_id_unidade AND h.data_geracao_custo = v_dia AND h.data_historico = v_momento LOOP
        CALL pkg_industrializado.rateia_materia_prima(r.id_industrial, pkg_base_custo.base(p_id_unidade, r.data));
    END LOOP;
    CALL pkg_base_custo.registra_log(p_id_unidade, p_data, session_user, localtimestamp(0),
        'Captura de preço médio da produção de ' || to_char(v_dia, 'DD/MM/YYYY') || ' feita em '
        || to_char(v_momento, 'DD/MM/YYYY HH24:MI:SS') || ' desfeita.');
END
$$;

DROP PROCEDURE pkg_base_custo.restaura_preco_medio(text, numeric, timestamp, timestamp);

COMMIT;
