-- Deploy custos:operational
-- What the cost system reads of the company's other systems: their tables must be there
-- before anything of the cost system is (the packages and the security name them). Nothing is
-- created: a database for evaluation gets them from db/evaluation. Run by db/install before it
-- deploys, and as this change's verification.
DO $$
DECLARE
    faltam text;
BEGIN
    SELECT string_agg(t, ', ' ORDER BY t) INTO faltam
      FROM unnest(ARRAY[
               'velko_fin.cep',
               'velko_fin.cidade',
               'velko_fin.cliente',
               'velko_fin.indice',
               'velko_fin.indice_valor',
               'velko_mat.familia',
               'velko_mat.grupo',
               'velko_mat.item_nota_entrada',
               'velko_mat.material',
               'velko_mat.nota_entrada',
               'velko_mat.nota_saida',
               'velko_pcp.familia',
               'velko_pcp.ficha_tecnica',
               'velko_pcp.grupo',
               'velko_pcp.linha_producao',
               'velko_pcp.lote_entrada',
               'velko_pcp.motivo_condenacao',
               'velko_pcp.movimento_condenacao',
               'velko_pcp.ordem_producao',
               'velko_pcp.parametro_lote',
               'velko_pcp.processo',
               'velko_pcp.producao',
               'velko_pcp.produto_quarto',
               'velko_pcp.requisicao',
               'velko_pcp.tabela_pcp',
               'velko_pec.acerto',
               'velko_pec.classificacao_pesagem',
               'velko_pec.especie_gado',
               'velko_pec.genero',
               'velko_pec.item_recebimento_gado',
               'velko_pec.lote_abate',
               'velko_pec.lote_abate_curral',
               'velko_pec.lote_abate_preco',
               'velko_pec.ordem_compra_gado',
               'velko_pec.pesagem_desossa',
               'velko_pec.pesagem_gado',
               'velko_pec.propriedade_rural',
               'velko_pec.recebimento_gado',
               'velko_pec.tipificacao_gado',
               'velko_ven.condicao_desconto',
               'velko_ven.entidade',
               'velko_ven.item_pedido',
               'velko_ven.item_preco',
               'velko_ven.item_saida_produto',
               'velko_ven.pedido',
               'velko_ven.produto',
               'velko_ven.tabela_preco',
               'velko_ven.tipo_tabela']) t
     WHERE to_regclass(t) IS NULL;
    IF to_regprocedure('velko_fin.valor_indice(numeric, timestamp)') IS NULL THEN
        faltam := concat_ws(', ', faltam, 'velko_fin.valor_indice(numeric, timestamp)');
    END IF;
    IF faltam IS NOT NULL THEN
        RAISE EXCEPTION 'the company''s systems lack what the cost system reads: %', faltam
            USING HINT = 'install their schemas first, or build a database for evaluation (db/install --evaluation)';
    END IF;
END
$$;
