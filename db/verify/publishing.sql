-- Verify custos:publishing
SELECT 1 / count(*) FROM pg_constraint WHERE conname = 'item_preco_tabela' AND conrelid = 'velko_ven.item_preco'::regclass;
SELECT 1 / count(*) FROM pg_trigger WHERE tgname = 'publica' AND tgrelid = 'velko_ven.item_preco'::regclass;
