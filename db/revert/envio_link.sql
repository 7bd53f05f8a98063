-- Revert custos:envio_link
BEGIN;

DROP SCHEMA pkg_link CASCADE;
DROP FUNCTION oracompat.link_apaga(text, text, text, numeric[]);

COMMIT;
