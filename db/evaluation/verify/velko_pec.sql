-- Verify custos_evaluation:velko_pec
SELECT 1 FROM velko_pec.genero WHERE false;
SELECT 1 FROM velko_pec.especie_gado WHERE false;
SELECT 1 FROM velko_pec.tipificacao_gado WHERE false;
SELECT 1 FROM velko_pec.classificacao_pesagem WHERE false;
SELECT 1 FROM velko_pec.propriedade_rural WHERE false;
SELECT 1 FROM velko_pec.ordem_compra_gado WHERE false;
SELECT 1 FROM velko_pec.acerto WHERE false;
SELECT 1 FROM velko_pec.pesagem_gado WHERE false;
SELECT 1 FROM velko_pec.recebimento_gado WHERE false;
SELECT 1 FROM velko_pec.item_recebimento_gado WHERE false;
SELECT 1 FROM velko_pec.lote_abate WHERE false;
SELECT 1 FROM velko_pec.lote_abate_curral WHERE false;
SELECT 1 FROM velko_pec.lote_abate_preco WHERE false;
SELECT 1 FROM velko_pec.pesagem_desossa WHERE false;
