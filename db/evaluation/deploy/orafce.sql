-- Deploy custos_evaluation:orafce
-- The company's systems keep Oracle's dates (orafce's oracle.date).
BEGIN;

CREATE EXTENSION IF NOT EXISTS orafce;

COMMIT;
