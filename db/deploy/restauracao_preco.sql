-- Deploy custos:restauracao_preco
-- The undoing of a price capture, written once for the slaughter and the production: each
-- package's restaurar_preco_medio names its process and calls it.
BEGIN;

-- Undoes the price capture a generation of the day made at the given moment, for the process
-- 'abate' or 'industrial': its prices go back to what they were before it (later captures of
-- the same prices are undone with it), each restored price keeps who restored it, when, and
-- the price it replaced; the process's costs are worked out again from the restored prices.
CREATE PROCEDURE pkg_base_custo.restaura_preco_medio(p_processo text, p_id_unidade numeric, p_data timestamp,
                                                     p_data_processamento timestamp)
LANGUAGE plpgsql AS $$
DECLARE
    v_dia date := p_data::date;
    v_momento timestamp := p_data_processamento::timestamp(0);
    -- The process's record, price and price-history tables and their keys.
    v_registro text;       -- abate / industrial
    v_id_registro text;    -- id_abate / id_industrial
    v_preco text;          -- abate_preco / industrial_preco
    v_id_preco text;       -- id_abate_preco / id_industrial_preco
    v_historico text;      -- abate_preco_historico / ind_preco_historico
    v_id_historico text;   -- id_abate_preco_historico / id_ind_preco_historico
    v_nome text;           -- the process as the history names it
    v_capturado text;      -- the history rows of the capture undone
    v_pendente boolean;
    v_id numeric;                      -- a record whose prices were restored
    v_data velko_cst.abate.data%TYPE;  -- and its day
    per record;
BEGIN
    IF p_processo = 'abate' THEN
        v_registro := 'abate'; v_id_registro := 'id_abate';
        v_preco := 'abate_preco'; v_id_preco := 'id_abate_preco';
        v_historico := 'abate_preco_historico'; v_id_historico := 'id_abate_preco_historico';
        v_nome := 'do abate';
    ELSIF p_processo = 'industrial' THEN
        v_registro := 'industrial'; v_id_registro := 'id_industrial';
        v_preco := 'industrial_preco'; v_id_preco := 'id_industrial_preco';
        v_historico := 'ind_preco_historico'; v_id_historico := 'id_ind_preco_historico';
        v_nome := 'da produção';
    ELSE
        RAISE EXCEPTION 'Processo de captura de preço desconhecido: %.', p_processo USING ERRCODE = 'VC001';
    END IF;

    PERFORM velko_cst.exige_acesso('desfazer a captura de preço');
    CALL pkg_base_custo.bloqueia(p_id_unidade, p_data);
    per := pkg_base_custo.periodo(p_id_unidade, p_data);
    CALL pkg_base_custo.recusa_fechado(p_id_unidade, per.data_inicial, per.data_final,
                                       p_processo = 'abate', p_processo = 'industrial', false);

    v_capturado := 'h.id_unidade = $1 AND h.data_geracao_custo = $2 AND h.data_historico = $3';
    EXECUTE format('DELETE FROM velko_cst.%1$I h WHERE %3$s'
                   '   AND NOT EXISTS (SELECT 1 FROM velko_cst.%2$I p WHERE p.%4$I = h.%4$I)',
                   v_historico, v_preco, v_capturado, v_id_preco)
        USING p_id_unidade, v_dia, v_momento;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM velko_cst.%1$I h WHERE %3$s'
                   '   AND NOT EXISTS (SELECT 1 FROM velko_cst.%2$I p WHERE p.%4$I = h.%4$I))',
                   v_historico, v_preco, v_capturado, v_id_historico)
        INTO v_pendente USING p_id_unidade, v_dia, v_momento;
    IF NOT v_pendente THEN
        RETURN;  -- nothing of the process was captured at that moment (or it was already undone)
    END IF;

    EXECUTE format('DELETE FROM velko_cst.%1$I x USING velko_cst.%1$I h WHERE %2$s'
                   '   AND x.%3$I = h.%3$I AND x.data_historico > $3',
                   v_historico, v_capturado, v_id_preco)
        USING p_id_unidade, v_dia, v_momento;
    EXECUTE format('UPDATE velko_cst.%1$I p'
                   '   SET preco_anterior = p.preco,'
                   '       preco = h.preco, preco_original = h.preco_original,'
                   '       preco_data_inicial = h.preco_data_inicial, preco_data_final = h.preco_data_final,'
                   '       %4$I = h.%4$I,'
                   '       usuario_restauracao_preco = left(session_user, 30),'
                   '       data_restauracao_preco = localtimestamp(0)'
                   '  FROM velko_cst.%2$I h'
                   ' WHERE %3$s AND h.%5$I = p.%5$I',
                   v_preco, v_historico, v_capturado, v_id_historico, v_id_preco)
        USING p_id_unidade, v_dia, v_momento;

    FOR v_id, v_data IN EXECUTE format('SELECT DISTINCT g.%4$I id, g.data'
                            '  FROM velko_cst.%1$I g'
                            '  JOIN velko_cst.%2$I p ON p.%4$I = g.%4$I'
                            '  JOIN velko_cst.%3$I h ON h.%5$I = p.%5$I'
                            ' WHERE %6$s',
                            v_registro, v_preco, v_historico, v_id_registro, v_id_historico, v_capturado)
             USING p_id_unidade, v_dia, v_momento LOOP
        IF p_processo = 'abate' THEN
            CALL pkg_abate.completa(v_id, p_id_unidade, v_data::date);
        ELSE
            CALL pkg_industrializado.rateia_materia_prima(v_id, pkg_base_custo.base(p_id_unidade, v_data));
        END IF;
    END LOOP;
    CALL pkg_base_custo.registra_log(p_id_unidade, p_data, session_user, localtimestamp(0),
        'Captura de preço médio ' || v_nome || ' de ' || to_char(v_dia, 'DD/MM/YYYY') || ' feita em '
        || to_char(v_momento, 'DD/MM/YYYY HH24:MI:SS') || ' desfeita.');
END
$$;
GRANT EXECUTE ON PROCEDURE pkg_base_custo.restaura_preco_medio(text, numeric, timestamp, timestamp) TO velko_user;

-- Undoes the price capture a generation of the day made at the given moment in the slaughter.
CREATE OR REPLACE PROCEDURE pkg_abate.restaurar_preco_medio(p_id_unidade numeric, p_data timestamp,
                                                            p_data_processamento timestamp)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_base_custo.restaura_preco_medio('abate', p_id_unidade, p_data, p_data_processamento);
END
$$;

-- Undoes the price capture a generation of the day made at the given moment in the production.
CREATE OR REPLACE PROCEDURE pkg_industrializado.restaurar_preco_medio(p_id_unidade numeric, p_data timestamp,
                                                                      p_data_processamento timestamp)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_base_custo.restaura_preco_medio('industrial', p_id_unidade, p_data, p_data_processamento);
END
$$;

COMMIT;
