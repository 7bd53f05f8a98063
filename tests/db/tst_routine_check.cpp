// plpgsql_check over every PL/pgSQL routine the plan deploys (the packages, the session objects,
// the security and the link routines), with all its warnings: none may report anything. A
// warning the checker gives in error is switched off in the routine itself with the checker's
// in-comment option, beside the comment that explains it.
#include "tests/support/TestDatabase.h"

#include <QtTest>

using custos::test::TestDatabase;

class TestRoutineCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRoutineChecksClean()
    {
        TestDatabase db;
        db.exec(QStringLiteral("CREATE EXTENSION plpgsql_check"));
        // The routines create their scratch tables when they run; the checker reads what a
        // statement names as it finds it, so the session holds them first, as the routines
        // create them.
        const QString findings = db.scalar(QStringLiteral(R"SQL(
            DO $$
            DECLARE
                s text;
            BEGIN
                FOR s IN SELECT DISTINCT regexp_replace(m[1], '\s+ON COMMIT DROP', '')
                           FROM pg_proc p, regexp_matches(p.prosrc, '(CREATE TEMP TABLE IF NOT EXISTS [^;]*);', 'g') m LOOP
                    EXECUTE s;
                END LOOP;
            END
            $$;
            SELECT string_agg(format('%s line %s: %s %s', p.oid::regprocedure, c.lineno, c.level, c.message),
                              E'\n' ORDER BY p.oid::regprocedure::text, c.lineno)
              FROM pg_proc p
              JOIN pg_language l ON l.oid = p.prolang AND l.lanname = 'plpgsql'
              LEFT JOIN LATERAL (SELECT g.tgrelid, g.tgnewtable, g.tgoldtable
                                   FROM pg_trigger g
                                  WHERE g.tgfoid = p.oid
                                  ORDER BY g.tgnewtable IS NOT NULL DESC, g.tgoldtable IS NOT NULL DESC
                                  LIMIT 1) t ON true
             CROSS JOIN LATERAL plpgsql_check_function_tb(p.oid, coalesce(t.tgrelid, 0), newtable => t.tgnewtable,
                                                          oldtable => t.tgoldtable, all_warnings => true,
                                                          fatal_errors => false) c
             WHERE p.pronamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)
               AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid
                                                           AND d.deptype = 'e')
            )SQL"));
        QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("\n") + findings));
    }
};

QTEST_GUILESS_MAIN(TestRoutineCheck)
#include "tst_routine_check.moc"
