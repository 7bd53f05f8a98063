-- Deploy custos:publishing
-- What the price table export needs of the sales system's price items (VELKO_VEN.ITEM_PRECO):
-- one price per table and product, and the cost system's inserts taken as updates.
BEGIN;

-- One price of a product per table. An installation whose table holds a product twice has
-- them merged before the key is added: creating it fails naming the first pair found.
ALTER TABLE velko_ven.item_preco
    ADD CONSTRAINT item_preco_tabela UNIQUE (sequencial_tabela_preco, sequencial_produto);

-- The cost system's inserts (origem 'C'): a price the table already holds for the product, or
-- one another session inserts meanwhile, is updated instead, as the publication of a price the
-- list showed in the table does; the last one written stands and no one gets an error.
CREATE FUNCTION velko_ven.publica_item_preco() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog
AS $$
BEGIN
    IF pg_trigger_depth() > 1 THEN
        RETURN NEW; -- the insert below
    END IF;
    INSERT INTO velko_ven.item_preco VALUES (NEW.*)
        ON CONFLICT (sequencial_tabela_preco, sequencial_produto) DO UPDATE
           SET preco = excluded.preco, origem = excluded.origem, origem_usuario = excluded.origem_usuario,
               origem_data = excluded.origem_data, origem_observacoes = excluded.origem_observacoes;
    RETURN NULL;
END
$$;
CREATE TRIGGER publica BEFORE INSERT ON velko_ven.item_preco
    FOR EACH ROW WHEN (NEW.origem = 'C') EXECUTE FUNCTION velko_ven.publica_item_preco();

COMMIT;
