-- Verify custos_evaluation:orafce
SELECT 1 / count(*) FROM pg_extension WHERE extname = 'orafce';
