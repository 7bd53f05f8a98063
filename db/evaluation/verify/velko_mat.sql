-- Verify custos_evaluation:velko_mat
SELECT 1 FROM velko_mat.familia WHERE false;
SELECT 1 FROM velko_mat.grupo WHERE false;
SELECT 1 FROM velko_mat.material WHERE false;
SELECT 1 FROM velko_mat.nota_entrada WHERE false;
SELECT 1 FROM velko_mat.item_nota_entrada WHERE false;
SELECT 1 FROM velko_mat.nota_saida WHERE false;
