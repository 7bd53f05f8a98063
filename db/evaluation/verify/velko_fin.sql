-- Verify custos_evaluation:velko_fin
SELECT 1 FROM velko_fin.indice WHERE false;
SELECT 1 FROM velko_fin.indice_valor WHERE false;
SELECT 1 FROM velko_fin.cidade WHERE false;
SELECT 1 FROM velko_fin.cep WHERE false;
SELECT 1 FROM velko_fin.cliente WHERE false;
SELECT 'velko_fin.valor_indice(numeric, timestamp)'::regprocedure;
