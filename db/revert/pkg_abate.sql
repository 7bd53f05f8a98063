-- Revert custos:pkg_abate
-- pkg_abate.completa as the first release has it.
BEGIN;

CREATE OR REPLACE PROCEDURE pkg_abate.completa(p_id_abate numeric, p_id_unidade numeric, p_dia date)
LANGUAGE plpgsql AS $$
DECLARE
    b velko_cst.base_custo := pkg_base_custo.base(p_id_unidade, p_dia);
    v_inicio_receita date;
    v_receita_inicial timestamp;
    v_receita_final timestamp;
BEGIN
    UPDATE velko_cst.abate a
       SET total_aproveitamento = coalesce((SELECT sum(x.resultado_total)
                                              FROM pkg_abate.ppl_aproveitamento(p_id_unidade, p_dia, p_dia) x), 0)
     WHERE a.id_abate = p_id_abate;

    -- Carcass cost of each species: its raw-material cost less its share (by weight) of what
    -- the products take: their result when credited to the slaughter (criterion 'A'), their
    -- raw-material share otherwise. The quarters split it by standard weight share and by
    -- their reference prices.
    DELETE FROM velko_cst.abate_quartos WHERE id_abate = p_id_abate;
    INSERT INTO velko_cst.abate_quartos (id_abate, id_genero, sequencial_produto, peso, valor, custo_kg)
    SELECT p_id_abate, q.id_genero, q.sequencial_produto, round(q.peso, 3), round(q.valor, 2),
           CASE WHEN q.peso > 0 THEN round(q.valor / q.peso, 4) ELSE 0 END
      FROM (SELECT e.id_genero, pq.sequencial_produto, e.peso * pq.percentual_peso / 100 peso,
                   (e.custo - c.valor * e.peso / e.peso_total)
                     * (pq.percentual_peso * coalesce(ref.preco_unitario, 1))
                     / sum(pq.percentual_peso * coalesce(ref.preco_unitario, 1)) OVER (PARTITION BY e.id_genero) valor
              FROM (SELECT eg.id_genero, sum(am.peso) peso, sum(sum(am.peso)) OVER () peso_total,
                           sum(am.valor_compra - am.credito_icms - am.credito_pis_cofins - am.outros_creditos
                               + coalesce(am.comissao, 0) + coalesce(am.frete, 0))
                           + round(coalesce(b.mod_abate, 0) * sum(am.peso), 2)
                           + round(coalesce(b.cif_abate, 0) * sum(am.peso), 2) custo
                      FROM velko_cst.abate_materia_prima am
                      JOIN velko_pec.especie_gado eg ON eg.id_especie_gado = am.id_genero
                     WHERE am.id_abate = p_id_abate
                     GROUP BY eg.id_genero) e
              CROSS JOIN (SELECT CASE WHEN b.criterio_miudos = 'A' THEN coalesce(sum(x.resultado_total), 0)
                                      ELSE coalesce(sum(x.valor_materia_prima), 0) END valor
                            FROM pkg_abate.ppl_aproveitamento(p_id_unidade, p_dia, p_dia) x) c
              JOIN velko_pcp.produto_quarto pq ON pq.id_genero = e.id_genero
              LEFT JOIN velko_cst.base_custo_referencia ref
                     ON ref.id_base_custo = b.id_base_custo AND ref.id_produto = pq.sequencial_produto) q;

    DELETE FROM velko_cst.abate_preco_receita WHERE id_abate = p_id_abate;
    SELECT p.data_inicio_receita INTO v_inicio_receita FROM velko_cst.parametros p WHERE p.id_unidade = p_id_unidade;
    SELECT min(ap.preco_data_inicial), max(ap.preco_data_final) INTO v_receita_inicial, v_receita_final
      FROM velko_cst.abate_preco ap WHERE ap.id_abate = p_id_abate;
    IF p_dia >= coalesce(v_inicio_receita, p_dia) THEN
        INSERT INTO velko_cst.abate_preco_receita
               (id_abate, sequencial_produto, codigo_cliente, numero_pedido, data_faturamento,
                quantidade, valor_bruto, valor_liquido, desconto_contratual)
        SELECT p_id_abate, r.sequencial_produto, r.codigo_cliente, r.numero_pedido, r.data_faturamento,
               r.quantidade, r.valor_bruto, r.valor_liquido, r.desconto_contratual
          FROM (SELECT DISTINCT ap.sequencial_produto, ap.preco_data_inicial, ap.preco_data_final
                  FROM velko_cst.abate_preco ap
                 WHERE ap.id_abate = p_id_abate AND ap.id_contrato IS NULL) x
          JOIN pkg_base_custo.receita(p_id_unidade, NULL, v_receita_inicial, v_receita_final) r
            ON r.sequencial_produto = x.sequencial_produto
           AND r.data_faturamento BETWEEN x.preco_data_inicial AND x.preco_data_final;
    END IF;
END
$$;

COMMIT;
