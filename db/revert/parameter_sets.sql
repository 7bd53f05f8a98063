-- Revert custos:parameter_sets
BEGIN;

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['base_custo', 'base_custo_mercado', 'produto_mercado', 'base_custo_grupo', 'base_custo_uf',
                             'base_custo_referencia', 'base_custo_linha'] LOOP
        EXECUTE format('DROP TRIGGER dia_fechado_i ON velko_cst.%1$I; DROP TRIGGER dia_fechado_u ON velko_cst.%1$I;'
                       ' DROP TRIGGER dia_fechado_d ON velko_cst.%1$I; DROP TRIGGER auditoria_i ON velko_cst.%1$I;'
                       ' DROP TRIGGER auditoria_u ON velko_cst.%1$I; DROP TRIGGER auditoria_d ON velko_cst.%1$I', t);
    END LOOP;
END
$$;
DROP FUNCTION velko_cst.audita_base_custo();
DROP TABLE velko_cst.base_custo_auditoria;
DROP FUNCTION velko_cst.recusa_conjunto_de_dia_fechado();
DROP VIEW velko_cst.dia_fechado_unidade;
ALTER TABLE velko_cst.base_custo DROP CONSTRAINT base_custo_sem_sobreposicao, DROP CONSTRAINT base_custo_periodo;
DROP TRIGGER periodo ON velko_cst.base_custo;
DROP FUNCTION velko_cst.confere_periodo();
DROP FUNCTION velko_cst.texto_periodo(timestamp, timestamp);
DROP SEQUENCE velko_cst.sq_base_custo;
DO $$
BEGIN
    DROP EXTENSION IF EXISTS btree_gist;
EXCEPTION WHEN dependent_objects_still_exist THEN
    RAISE NOTICE 'extension btree_gist is still used in this database and stays';
END
$$;

COMMIT;
