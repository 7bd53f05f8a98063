-- Verify custos:security
-- The refusals are in place: the session checks, a table's write and closed-day triggers, row
-- security, and the routines that run with the rights of velko_pacote (a reworked package
-- routine must keep them).
SELECT 'velko_cst.exige_acesso(text, boolean)'::regprocedure, 'velko_cst.pode_ler()'::regprocedure,
       'oracompat.expoe_esquema_link(text, text, boolean)'::regprocedure;
SELECT 1 / count(*) FROM pg_trigger WHERE tgname = 'acesso' AND tgrelid = 'velko_cst.abate_preco'::regclass;
SELECT 1 / count(*) FROM pg_trigger WHERE tgname = 'dia_fechado_abate_u' AND tgrelid = 'velko_cst.abate_preco'::regclass;
SELECT 1 / (SELECT relrowsecurity FROM pg_class WHERE oid = 'velko_cst.abate'::regclass)::int;
SELECT 1 / (count(*) = 9)::int
  FROM pg_proc
 WHERE prosecdef AND proowner = 'velko_pacote'::regrole
   AND oid IN ('pkg_abate.ppl_aproveitamento(numeric, timestamp, timestamp)'::regprocedure,
               'pkg_industrializado.ppl_resultado(numeric, timestamp, timestamp)'::regprocedure,
               'pkg_industrializado.ppl_materia_prima(numeric, timestamp, timestamp)'::regprocedure,
               'pkg_revenda.ppl_resultado(numeric, timestamp, timestamp)'::regprocedure,
               'pkg_industrializado.fechar_custo(timestamp, numeric, numeric, numeric, numeric, numeric, numeric)'::regprocedure,
               'pkg_industrializado.desfazer_fechamento_custo(timestamp, numeric, numeric, numeric, numeric)'::regprocedure,
               'pkg_industrializado.atualiza_custo_medio_mp(numeric, numeric, timestamp)'::regprocedure,
               'pkg_industrializado.guarda_resultado(numeric, timestamp, timestamp, numeric[])'::regprocedure,
               'pkg_industrializado.descarta_resultado()'::regprocedure);
SELECT 1 / (NOT has_table_privilege('velko_user', 'velko_cst.usuarios', 'INSERT'))::int;
