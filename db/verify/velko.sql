-- Verify custos:velko
SELECT chave, numero, data, caracter FROM velko.clausula_in WHERE false;
SELECT 'velko.set_nls_parameters()'::regprocedure, 'pkg_velko.set_empresa(numeric)'::regprocedure,
       'pkg_velko.set_empresa(text)'::regprocedure, 'pkg_velko.get_empresa()'::regprocedure;
