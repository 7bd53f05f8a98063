-- Verify custos_evaluation:velko_pcp
SELECT 1 FROM velko_pcp.familia WHERE false;
SELECT 1 FROM velko_pcp.grupo WHERE false;
SELECT 1 FROM velko_pcp.linha_producao WHERE false;
SELECT 1 FROM velko_pcp.processo WHERE false;
SELECT 1 FROM velko_pcp.tabela_pcp WHERE false;
SELECT 1 FROM velko_pcp.ordem_producao WHERE false;
SELECT 1 FROM velko_pcp.parametro_lote WHERE false;
SELECT 1 FROM velko_pcp.lote_entrada WHERE false;
SELECT 1 FROM velko_pcp.motivo_condenacao WHERE false;
SELECT 1 FROM velko_pcp.movimento_condenacao WHERE false;
SELECT 1 FROM velko_pcp.producao WHERE false;
SELECT 1 FROM velko_pcp.requisicao WHERE false;
SELECT 1 FROM velko_pcp.ficha_tecnica WHERE false;
SELECT 1 FROM velko_pcp.produto_quarto WHERE false;
