-- Revert custos:pkg_industrializado_resultado
-- The kept rows go, and ppl_resultado with them; the triggers go with descarta_resultado.
BEGIN;

DROP FUNCTION pkg_industrializado.descarta_resultado() CASCADE;
DROP FUNCTION pkg_industrializado.ppl_resultado_rel(numeric, timestamp, timestamp);
DROP FUNCTION pkg_industrializado.ppl_resultado(numeric, timestamp, timestamp);
DROP PROCEDURE pkg_industrializado.guarda_resultado(numeric, timestamp, timestamp, numeric[]);
DROP FUNCTION pkg_industrializado.chave_guarda(numeric);
DROP TABLE pkg_industrializado.resultado_guardado, pkg_industrializado.registro_guardado;

COMMIT;
