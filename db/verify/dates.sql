-- Verify custos:dates
SELECT 1 / (oracompat.days_between('2024-01-02'::oracle.date, '2024-01-01'::oracle.date) = 1)::int;
SELECT 1 / count(*) FROM pg_operator WHERE oprnamespace = 'oracompat'::regnamespace AND oprname = '+';
SELECT 'oracompat.trunc(oracle.date)'::regprocedure;
