-- Verify custos:compat
SELECT 'oracompat.link_call(text, text)'::regprocedure, 'oracompat.link_finish(boolean)'::regprocedure,
       'oracompat.link_server(text)'::regprocedure;
SELECT 1 / count(*) FROM oracompat.link_rotina WHERE rotina = 'pkg_abate.integra';
SELECT db_link FROM public.all_db_links WHERE false;
