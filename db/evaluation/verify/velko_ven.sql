-- Verify custos_evaluation:velko_ven
SELECT 1 FROM velko_ven.entidade WHERE false;
SELECT 1 FROM velko_ven.produto WHERE false;
SELECT 1 FROM velko_ven.pedido WHERE false;
SELECT 1 FROM velko_ven.item_pedido WHERE false;
SELECT 1 FROM velko_ven.item_saida_produto WHERE false;
SELECT 1 FROM velko_ven.condicao_desconto WHERE false;
SELECT 1 FROM velko_ven.tipo_tabela WHERE false;
SELECT 1 FROM velko_ven.tabela_preco WHERE false;
SELECT 1 FROM velko_ven.item_preco WHERE false;
