-- Verify custos:envio_link
SELECT 'oracompat.link_apaga(text, text, text, numeric[])'::regprocedure,
       'pkg_link.registros(text, text, numeric, timestamp, text)'::regprocedure,
       'pkg_link.limpa_envio(text, numeric, timestamp, text, timestamp)'::regprocedure,
       'pkg_link.copia(text, text, text, numeric, timestamp, text)'::regprocedure;
SELECT 1 / (SELECT count(*)::int FROM pg_proc
             WHERE oid = 'oracompat.link_apaga(text, text, text, numeric[])'::regprocedure
               AND prosecdef AND proowner = 'velko_dblink'::regrole);
