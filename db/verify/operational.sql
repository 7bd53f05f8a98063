-- Verify custos:operational
\ir ../deploy/operational.sql
