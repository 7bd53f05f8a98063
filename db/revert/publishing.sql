-- Revert custos:publishing
BEGIN;

DROP TRIGGER publica ON velko_ven.item_preco;
DROP FUNCTION velko_ven.publica_item_preco();
ALTER TABLE velko_ven.item_preco DROP CONSTRAINT item_preco_tabela;

COMMIT;
