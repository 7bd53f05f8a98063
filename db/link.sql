-- The database link UNIDADE2 from the central database to a unit processing database.
-- psql variables: sock, port (the local server), target (database name).
--
-- A link is a foreign server named after it and, per remote schema, a schema named
-- link_schema (unidade2_velko_cst, ...) of views over the remote tables, which the statements
-- name (t@UNIDADE2 is unidade2_velko_cst.t). The remote tables themselves are foreign tables in
-- the schemas remoto_link_schema, which belong to velko_dblink with the views: only that role
-- has a user mapping on the server, and the users' sessions reach the remote tables only
-- through its views, with the refusals of the local tables (oracompat.expoe_esquema_link,
-- db/security.sql).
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

-- The remote schemas of the cost system; the cost schema takes the generation's writes, the
-- others are read only.
DO $$
DECLARE
    s text;
BEGIN
    FOREACH s IN ARRAY ARRAY['velko_cst', 'velko_pcp', 'velko_pec', 'velko_ven', 'velko_mat', 'velko_fin'] LOOP
        -- The central database is built from the same scripts as the unit's: a schema
        -- present here is present there.
        CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = s);
        CALL oracompat.expoe_esquema_link('unidade2', s, s = 'velko_cst');
    END LOOP;
END
$$;
