-- The database link UNIDADE2 from the central database to a unit processing database.
-- psql variables: sock, port (the local server), target (database name).
--
-- A link is a foreign server named after it and, per remote schema, a schema named
-- link_schema (unidade2_velko_cst, ...) of views over the remote tables, which the statements
-- name (t@UNIDADE2 is unidade2_velko_cst.t). The remote tables themselves are foreign tables in
-- the schemas remoto_link_schema, which belong to velko_dblink with the views: only that role
-- has a user mapping on the server, and the users' sessions reach the remote tables only
-- through its views, with the refusals of the local tables (db/security.sql).
--
-- Rows go to the unit's database in batches and come back in large fetches; with remote
-- estimates a statement that picks remote rows by local ones (the generation's deletes of the
-- day's prices) asks the unit's database for those rows only instead of locking and reading
-- the whole remote table.
CREATE SERVER unidade2 FOREIGN DATA WRAPPER postgres_fdw
    OPTIONS (host :'sock', port :'port', dbname :'target', batch_size '1000', fetch_size '1000',
             use_remote_estimate 'true');
CREATE USER MAPPING FOR velko_dblink SERVER unidade2
    OPTIONS (user 'VELKO_LINK', password 'velko_link');
GRANT USAGE ON FOREIGN SERVER unidade2 TO velko_dblink;

-- The remote schemas of the cost system, each with its views; the cost schema's views take the
-- generation's writes (the user registry stays out of reach), the others are read only.
DO $$
DECLARE
    s text;
    t record;
BEGIN
    FOREACH s IN ARRAY ARRAY['velko_cst', 'velko_pcp', 'velko_pec', 'velko_ven', 'velko_mat', 'velko_fin'] LOOP
        -- The central database is built from the same scripts as the unit's: a schema
        -- present here is present there.
        CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = s);
        EXECUTE format('CREATE SCHEMA %I AUTHORIZATION velko_dblink', 'remoto_unidade2_' || s);
        EXECUTE format('CREATE SCHEMA %I AUTHORIZATION velko_dblink', 'unidade2_' || s);
        SET LOCAL ROLE velko_dblink;
        EXECUTE format('IMPORT FOREIGN SCHEMA %I EXCEPT (usuarios) FROM SERVER unidade2 INTO %I',
                       s, 'remoto_unidade2_' || s);
        FOR t IN SELECT c.relname FROM pg_class c
                  WHERE c.relnamespace = ('remoto_unidade2_' || s)::regnamespace ORDER BY 1 LOOP
            -- Row security for the remote rows: the session sees them when it may see the local
            -- ones (a filter that costs the remote deletes of whole tables their single statement).
            EXECUTE format('CREATE VIEW %I.%I AS SELECT * FROM %I.%I WHERE velko_cst.pode_ler()',
                           'unidade2_' || s, t.relname, 'remoto_unidade2_' || s, t.relname);
            EXECUTE format('GRANT %s ON %I.%I TO velko_user',
                           CASE WHEN s = 'velko_cst' THEN 'SELECT, INSERT, UPDATE, DELETE' ELSE 'SELECT' END,
                           'unidade2_' || s, t.relname);
        END LOOP;
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO velko_user', 'unidade2_' || s);
        RESET ROLE;
    END LOOP;
END
$$;
-- The users' writes into the unit's cost tables are refused as into the local ones.
CALL velko_cst.guarda_tabelas('remoto_unidade2_velko_cst', 'velko_cst', 'UNIDADE2');
