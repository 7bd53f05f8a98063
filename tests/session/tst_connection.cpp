// The connection against the real server: session set-up, type mapping, transactions, errors.
#include "session/DBXConnection.h"
#include "session/DatabaseError.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using custos::session::ConnectionLostError;
using custos::session::DatabaseError;
using custos::session::DatabaseErrorKind;
using custos::session::IntegrityError;
using custos::session::DBXConnection;
using custos::session::FieldKind;
using custos::session::Params;
using custos::test::TestDatabase;

namespace {

// Drives DBXConnection against a live test server and checks each outcome both through the
// connection and through m_db, which runs its own statements outside the connection under test.
// initTestCase creates the velko_cst tables once. Slots that change the single tipos row put it
// back at the end, because later slots expect the fixture values (nome Picanha, flag 1, pequeno
// 123, medio 12345678). company reads the session's company through the package function and shows
// that the connect-time set-up ran. terminate ends a session from the server side to produce a
// lost connection on demand.
double company(DBXConnection& c)
{
    auto r = c.query(QStringLiteral("select VELKO.PKG_VELKO.Get_Empresa EMPRESA from dual"));
    return r.value(0, 0).toDouble();
}

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // Ends the connection's session from the server side, as an administrator or a restart does.
    void terminate(DBXConnection& c) const
    {
        // Asks the session for its own backend process id, so the kill below ends exactly this
        // connection's session and no other.
        const QString pid = c.query(QStringLiteral("select pg_backend_pid() pid from dual")).value(0, 0).toString();
        // Sent through m_db, not c. The second argument makes the server wait up to 5000 ms for
        // the backend to exit, so the caller's next statement meets a session that is already gone
        // rather than racing its end.
        m_db->exec(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Kind::Unit picks the database these tests run against; every slot below connects to it.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Kind::Unit);
        // Builds the shared fixture once. tipos has one column per numeric width for the type
        // mapping, plus one known row that later slots change and restore. chaves has a primary
        // key that a duplicate insert breaks. adiada's unique key is checked only at commit, so
        // duplicates pass until then. The grants let the velko_user role reach all three tables
        // from the test logins.
        m_db->exec(QStringLiteral(
            "CREATE TABLE velko_cst.tipos (valor numeric(12,2), flag numeric(1), pequeno numeric(4),"
            " medio numeric(8), id numeric(10), dia oracle.date, nome varchar(30));"
            "INSERT INTO velko_cst.tipos VALUES (1234.57, 1, 123, 12345678, 1234567890, '2026-03-01 10:20:30', 'Picanha');"
            "GRANT SELECT, INSERT, UPDATE, DELETE ON velko_cst.tipos TO velko_user;"
            "CREATE TABLE velko_cst.chaves (id numeric(10) PRIMARY KEY);"
            "INSERT INTO velko_cst.chaves VALUES (1);"
            "CREATE TABLE velko_cst.adiada (id numeric(10), UNIQUE (id) DEFERRABLE INITIALLY DEFERRED);"
            "GRANT SELECT, INSERT, UPDATE, DELETE ON velko_cst.chaves, velko_cst.adiada TO velko_user;"));
    }

    void companySetAtConnect_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<double>("expected");
        // The third connect argument decides the company: a whole number is taken as is, while
        // text that is not a number, or no text at all, leaves the company at 0.
        QTest::newRow("whole number") << QStringLiteral("7") << 7.0;
        QTest::newRow("not a number") << QStringLiteral("abc") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
    }
    void companySetAtConnect()
    {
        QFETCH(QString, parameter);
        QFETCH(double, expected);
        // Each row opens a fresh connection, so the company comes only from this row's parameter.
        auto c = m_db->connect(QStringLiteral("GERENTE"), QStringLiteral("custos"), parameter);
        QCOMPARE(company(*c), expected);
    }

    void companySurvivesRollback()
    {
        auto c = m_db->connect(QStringLiteral("ANALISTA"), QStringLiteral("custos"), QStringLiteral("3"));
        {
            // The company was set at connect time, outside any transaction, so rolling this one
            // back must undo the UPDATE and still leave the company at 3.
            DBXConnection::Transaction t(*c);
            c->execute(QStringLiteral("UPDATE velko_cst.tipos SET flag = 0"));
            t.rollback();
        }
        QCOMPARE(company(*c), 3.0);
        // Read through m_db: flag is still 1, so the rollback really discarded the update.
        QCOMPARE(m_db->scalar(QStringLiteral("select flag from velko_cst.tipos")), QStringLiteral("1"));
    }

    void reconnectRunsSetUpAgain()
    {
        auto c = m_db->connect(QStringLiteral("GERENTE"), QStringLiteral("custos"), QStringLiteral("2"));
        // open() on the already open connection connects anew and runs the set-up with the new
        // value, so the company reads 5 rather than the 2 given at connect.
        c->setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("5"));
        c->open();
        QCOMPARE(company(*c), 5.0);
        // The role is set again: the cost objects are reachable on the new connection.
        QCOMPARE(c->query(QStringLiteral("select nome from velko_cst.tipos")).value(0, 0).toString(),
                 QStringLiteral("Picanha"));
        c->execute(QStringLiteral("SET ROLE VELKO_USER IDENTIFIED BY RKT390426057W5NUV8390BY905832"));
    }

    void typeMapping_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QVariant>("value");
        // The kind follows the declared precision: numeric(1) is Int8, numeric(4) Int16 and
        // numeric(8) Int32. numeric(10) can hold 9999999999, beyond the 32-bit range, so it comes
        // as Float, as does any column with decimals.
        QTest::newRow("two decimals") << "VALOR" << FieldKind::Float << QVariant(1234.57);
        QTest::newRow("one-digit flag") << "FLAG" << FieldKind::Int8 << QVariant(1);
        QTest::newRow("four digits") << "PEQUENO" << FieldKind::Int16 << QVariant(123);
        QTest::newRow("eight digits") << "MEDIO" << FieldKind::Int32 << QVariant(12345678);
        QTest::newRow("wide id") << "ID" << FieldKind::Float << QVariant(1234567890.0);
        // The oracle.date column comes back as a Timestamp held in UTC, so the expected QDateTime
        // is built with Qt::UTC for QCOMPARE to match.
        QTest::newRow("date") << "DIA" << FieldKind::Timestamp
                              << QVariant(QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30), Qt::UTC));
        QTest::newRow("text") << "NOME" << FieldKind::Text << QVariant(QStringLiteral("Picanha"));
    }
    void typeMapping()
    {
        QFETCH(QString, column);
        QFETCH(FieldKind, kind);
        QFETCH(QVariant, value);
        // Each row opens a new default connection and reads the single fixture row, then checks
        // one column of it.
        auto c = m_db->connect();
        auto r = c->query(QStringLiteral("select valor, flag, pequeno, medio, id, dia, nome from velko_cst.tipos"));
        // The query names the columns in lower case but the result names them upper-cased, so
        // indexOf finds them by the rows' upper-case spelling.
        const int i = r.indexOf(column);
        QVERIFY(i >= 0);
        QCOMPARE(r.column(i).name, column);
        QCOMPARE(r.column(i).kind, kind);
        QCOMPARE(r.value(0, i), value);
        // Only the text column checks width, which carries the 30 of varchar(30).
        if (column == QLatin1String("NOME"))
            QCOMPARE(r.column(i).width, 30);
    }

    void quotedAliasKeepsItsCase()
    {
        auto c = m_db->connect();
        // The quoted alias keeps its mixed case; the unquoted one is folded to upper case.
        auto r = c->query(QStringLiteral("select nome \"Nome\", valor total from velko_cst.tipos"));
        QCOMPARE(r.column(0).name, QStringLiteral("Nome"));
        QCOMPARE(r.column(1).name, QStringLiteral("TOTAL"));
    }

    void bindsByName()
    {
        auto c = m_db->connect();
        Params p;
        // Bind names match whatever their case: v fills both :V and :v, NOME fills :nome, and one
        // value serves every place a name appears.
        p.setNumber(QStringLiteral("v"), 1234.57).setText(QStringLiteral("NOME"), QStringLiteral("Picanha"));
        auto r = c->query(QStringLiteral("select count(*) n from velko_cst.tipos where valor = :V and nome = :nome and :v > 0"), p);
        QCOMPARE(r.value(0, 0).toDouble(), 1.0);
        // An empty text binds as NULL.
        Params empty;
        // The string is empty but not null, which shows the NULL rule covers empty as well as null
        // text.
        empty.setText(QStringLiteral("x"), QString(QLatin1String("")));
        QVERIFY(c->query(QStringLiteral("select :x v from dual"), empty).isNull(0, 0));
        // So does a day that is not a valid date.
        Params noDay;
        noDay.setDate(QStringLiteral("d"), QDate());
        QVERIFY(c->query(QStringLiteral("select :d v from dual"), noDay).isNull(0, 0));
    }

    void clausulaInIsPrivateToTheSession()
    {
        // Two connections to the same database, so each has its own server session.
        auto a = m_db->connect();
        auto b = m_db->connect();
        // The DELETE below is written without FROM, Oracle style, and the connection has to
        // translate it.
        a->execute(QStringLiteral("INSERT INTO VELKO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"),
                   Params().setInteger(QStringLiteral("CHAVE"), 1).setNumber(QStringLiteral("DADOS"), 42));
        const QString count = QStringLiteral("select count(*) n from velko.clausula_in where chave = 1");
        QCOMPARE(a->query(count).value(0, 0).toDouble(), 1.0);
        // b counts none of the rows a inserted into VELKO.CLAUSULA_IN.
        QCOMPARE(b->query(count).value(0, 0).toDouble(), 0.0);
        // b's DELETE finds nothing of a's to remove, so a still counts one row afterwards.
        b->execute(QStringLiteral("DELETE VELKO.CLAUSULA_IN WHERE CHAVE = :Chave"), Params().setInteger(QStringLiteral("Chave"), 1));
        QCOMPARE(a->query(count).value(0, 0).toDouble(), 1.0);
    }

    void failedStatementKeepsTheTransaction()
    {
        auto c = m_db->connect();
        {
            DBXConnection::Transaction t(*c);
            c->execute(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Alcatra'"));
            // flag is numeric(1), so 10 overflows and the UPDATE fails. The transaction stays
            // usable, and the commit keeps the earlier rename.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, c->execute(QStringLiteral("UPDATE velko_cst.tipos SET flag = 10")));
            t.commit();
        }
        // Read through m_db, the committed name is visible.
        QCOMPARE(m_db->scalar(QStringLiteral("select nome from velko_cst.tipos")), QStringLiteral("Alcatra"));
        {
            DBXConnection::Transaction t(*c);
            c->execute(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Cupim'"));
        } // not committed: rolled back
        QCOMPARE(m_db->scalar(QStringLiteral("select nome from velko_cst.tipos")), QStringLiteral("Alcatra"));
        // Restores the fixture row for the slots that follow.
        m_db->exec(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Picanha'"));
    }

    // A connection that cannot be made: the server's (or libpq's) reason, the code of its case
    // and the sentence the user reads above it.
    void connectionFailuresAreTypedAndExplained_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<QString>("summary");
        QTest::newRow("wrong password") << "GERENTE" << "errada" << "" << "password authentication failed for user \"GERENTE\""
                                        << "28P01" << "Usuário ou senha inválidos.";
        QTest::newRow("unknown service") << "GERENTE" << "custos" << "NAO_EXISTE" << "definition of service \"NAO_EXISTE\" not found"
                                         << "08001" << "O serviço de banco de dados informado não está configurado neste computador.";
        QTest::newRow("server not reachable") << "GERENTE" << "custos" << "unreachable" << ""
                                              << "08001" << "Não foi possível conectar ao servidor de banco de dados.";
    }
    void connectionFailuresAreTypedAndExplained()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, service);
        QFETCH(QString, message);
        QFETCH(QString, sqlState);
        QFETCH(QString, summary);
        // A bare connection configured by hand, so each row controls service, user and password.
        DBXConnection c;
        // An empty service means the test database's own service, and unreachable means
        // TestDatabase's unreachableServiceName. Any other name is passed through as given.
        c.setParam(QStringLiteral("DATABASE"), service.isEmpty() ? m_db->serviceName()
                                               : service == QLatin1String("unreachable") ? m_db->unreachableServiceName()
                                                                                          : service);
        c.setParam(QStringLiteral("USER_NAME"), user);
        c.setParam(QStringLiteral("PASSWORD"), password);
        try {
            c.open();
            QFAIL("connected");
        } catch (const DatabaseError& e) {
            // For the unreachable row no exact message is expected, only a non-empty one.
            if (!message.isEmpty())
                QCOMPARE(e.message(), message);
            QVERIFY(!e.message().isEmpty());
            QCOMPARE(e.sqlState(), sqlState);
            QCOMPARE(e.summary(), summary);
            // userText is the summary, a carriage return, then the underlying message; for the
            // wrong password, the summary sentence followed by the authentication failure text.
            QCOMPARE(e.userText(), summary + u'\r' + e.message());
        }
        // A failed open leaves the object disconnected but reusable: restoring the service and
        // password and opening again succeeds.
        QVERIFY(!c.isConnected());
        c.setParam(QStringLiteral("DATABASE"), m_db->serviceName());
        c.setParam(QStringLiteral("PASSWORD"), QStringLiteral("custos"));
        c.open();
        QVERIFY(c.isConnected());
    }

    // Errors raised by the server come as the type of their kind.
    void serverErrorsAreTypedByKind()
    {
        auto c = m_db->connect();
        // A second row with id 1 breaks the primary key of chaves, which arrives as
        // IntegrityError.
        QVERIFY_THROWS_EXCEPTION(IntegrityError,
                                 c->execute(QStringLiteral("INSERT INTO velko_cst.chaves (id) VALUES (1)")));
        try {
            c->execute(QStringLiteral("UPDATE velko_cst.tipos SET flag = 10"));
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            // A numeric overflow is not one of the typed kinds, so it arrives as a plain
            // DatabaseError of kind Other.
            QCOMPARE(e.kind(), DatabaseErrorKind::Other);
            QCOMPARE(e.userText(), e.message()); // a refused statement shows the database's message
        }
        try {
            // The unclosed quote fails before the statement can run. The user text then begins
            // with the sentence for a statement that could not be prepared, and the server's own
            // words follow in message.
            c->query(QStringLiteral("select 'sem fim from dual"));
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.userText().startsWith(QStringLiteral("A instrução do programa não pôde ser preparada")),
                     qPrintable(e.userText()));
            QVERIFY(e.message().contains(QLatin1String("unterminated string")));
        }
        // The default login's company is 1; reading it back shows none of the three errors broke
        // the session.
        QCOMPARE(company(*c), 1.0); // the connection goes on
    }

    // The server ends the session (an administrator, a restart): the statement that meets the
    // loss reports it, the next one reconnects with the same login and the session set-up.
    void lostConnectionIsReopenedByTheNextStatement()
    {
        auto c = m_db->connect(QStringLiteral("ANALISTA"), QStringLiteral("custos"), QStringLiteral("3"));
        // Ends the session from outside; c only learns of it from the next statement it sends.
        terminate(*c);
        try {
            c->query(QStringLiteral("select 1 um from dual"));
            QFAIL("no error");
        } catch (const ConnectionLostError& e) {
            QCOMPARE(e.summary(), QStringLiteral("A conexão com o banco de dados foi perdida. A próxima operação reconectará."));
            QVERIFY(!e.message().isEmpty());
        }
        // This statement reconnects. The company 3 given at connect is back, and the role set-up
        // lets the new session read velko_cst.tipos again.
        QCOMPARE(company(*c), 3.0);
        QCOMPARE(c->query(QStringLiteral("select nome from velko_cst.tipos")).value(0, 0).toString(),
                 QStringLiteral("Picanha"));
    }

    // A loss inside an explicit transaction: nothing of the transaction runs outside it, and
    // once it is let go the next statement reconnects.
    void lostTransactionRefusesItsStatementsUntilLetGo()
    {
        auto c = m_db->connect();
        {
            DBXConnection::Transaction t(*c);
            // The rename exists only in the open transaction when the session is killed, so it
            // dies with the session.
            c->execute(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Maminha'"));
            terminate(*c);
            QVERIFY_THROWS_EXCEPTION(ConnectionLostError, c->execute(QStringLiteral("UPDATE velko_cst.tipos SET flag = 0")));
            // A second try fails the same way: while t exists no statement reconnects, and the
            // commit fails too.
            QVERIFY_THROWS_EXCEPTION(ConnectionLostError, c->execute(QStringLiteral("UPDATE velko_cst.tipos SET flag = 0")));
            QVERIFY_THROWS_EXCEPTION(ConnectionLostError, t.commit());
        }
        // With t gone the query reconnects and reads Picanha, since the rename was lost with the
        // session; m_db confirms flag is untouched.
        QCOMPARE(c->query(QStringLiteral("select nome, flag from velko_cst.tipos")).value(0, 0).toString(),
                 QStringLiteral("Picanha"));
        QCOMPARE(m_db->scalar(QStringLiteral("select flag from velko_cst.tipos")), QStringLiteral("1"));
    }

    // A reconnect that fails says so and leaves the connection ready for the next try.
    void failedReconnectCanBeRetried()
    {
        auto c = m_db->connect();
        terminate(*c);
        // The first statement after the kill reports the loss.
        QVERIFY_THROWS_EXCEPTION(ConnectionLostError, c->query(QStringLiteral("select 1 um from dual")));
        // Pointing the parameters at an unreachable service makes the reconnect itself fail.
        c->setParam(QStringLiteral("DATABASE"), m_db->unreachableServiceName());
        try {
            c->query(QStringLiteral("select 1 um from dual"));
            QFAIL("reconnected");
        } catch (const ConnectionLostError& e) {
            // A failed reconnect is still a ConnectionLostError, with a summary asking the user to
            // try again.
            QCOMPARE(e.summary(), QStringLiteral("Não foi possível reconectar ao banco de dados. Tente novamente."));
        }
        // With the service restored, the next query reconnects and answers.
        c->setParam(QStringLiteral("DATABASE"), m_db->serviceName());
        QCOMPARE(c->query(QStringLiteral("select 1 um from dual")).value(0, 0).toDouble(), 1.0);
    }

    void closedOnPurposeDoesNotReconnect()
    {
        auto c = m_db->connect();
        // close() is a deliberate end. The next statement raises a loss with the no-connection
        // text instead of reconnecting, and the object stays disconnected.
        c->close();
        try {
            c->query(QStringLiteral("select 1 um from dual"));
            QFAIL("reconnected");
        } catch (const ConnectionLostError& e) {
            QCOMPARE(e.userText(), QStringLiteral("Não há conexão com o banco de dados."));
        }
        QVERIFY(!c->isConnected());
    }

    // A block's procedure created under the statement savepoint goes with the savepoint when the
    // call fails; the same block then runs again after the caller commits.
    void blockRunsAgainAfterFailingInsideATransaction()
    {
        auto c = m_db->connect();
        // A BEGIN...END block runs through a procedure the connection creates on the server. The
        // flag bind decides what its UPDATE writes.
        const QString block = QStringLiteral("BEGIN UPDATE velko_cst.tipos SET flag = :flag; END;");
        {
            DBXConnection::Transaction t(*c);
            // flag 10 overflows numeric(1). The failure goes back to the statement savepoint,
            // taking the just-created procedure with it, while the transaction itself goes on to
            // commit.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, c->execute(block, Params().setNumber(QStringLiteral("flag"), 10)));
            t.commit();
        }
        // Outside the transaction the same block has to create its procedure again rather than
        // call the vanished one; flag becomes 2.
        c->execute(block, Params().setNumber(QStringLiteral("flag"), 2));
        QCOMPARE(m_db->scalar(QStringLiteral("select flag from velko_cst.tipos")), QStringLiteral("2"));
        // Puts flag back to the fixture value.
        m_db->exec(QStringLiteral("UPDATE velko_cst.tipos SET flag = 1"));
    }

    // A COMMIT refused by a deferred constraint rolls back the procedures created in the
    // transaction; the same block then runs.
    void blockRunsAgainAfterARefusedCommit()
    {
        auto c = m_db->connect();
        const QString block = QStringLiteral("BEGIN INSERT INTO velko_cst.adiada (id) VALUES (:id); END;");
        {
            DBXConnection::Transaction t(*c);
            // Both inserts of id 1 succeed, because adiada's uniqueness is checked only at commit.
            c->execute(block, Params().setNumber(QStringLiteral("id"), 1));
            c->execute(block, Params().setNumber(QStringLiteral("id"), 1));
            // The commit fails on the deferred check, and the whole transaction rolls back,
            // procedure creation included.
            QVERIFY_THROWS_EXCEPTION(IntegrityError, t.commit());
        }
        c->execute(block, Params().setNumber(QStringLiteral("id"), 2));
        // string_agg lists every id in adiada. Seeing only 2 shows the two ids of 1 are gone and
        // the block ran again.
        QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(id::text, ',') from velko_cst.adiada")), QStringLiteral("2"));
    }

    // A procedure the server no longer has is created again.
    void blockRecreatesAProcedureTheServerLost()
    {
        auto c = m_db->connect();
        const QString block = QStringLiteral("BEGIN UPDATE velko_cst.tipos SET pequeno = :n; END;");
        c->execute(block, Params().setNumber(QStringLiteral("n"), 5));
        // The block's procedure lives in the session's temporary schema, whose name
        // pg_my_temp_schema supplies.
        const QString schema = c->query(QStringLiteral("select n.nspname from pg_catalog.pg_namespace n where n.oid = pg_my_temp_schema()"))
                                   .value(0, 0).toString();
        // Drops every procedure in that schema through m_db, without c taking part.
        m_db->exec(QStringLiteral("DO $$ DECLARE p regprocedure; BEGIN FOR p IN SELECT oid::regprocedure FROM pg_proc"
                                  " WHERE pronamespace = '%1'::regnamespace LOOP EXECUTE 'DROP PROCEDURE ' || p; END LOOP; END $$")
                       .arg(schema));
        // The call finds its procedure missing, creates it again and runs, setting pequeno to 6.
        c->execute(block, Params().setNumber(QStringLiteral("n"), 6));
        QCOMPARE(m_db->scalar(QStringLiteral("select pequeno from velko_cst.tipos")), QStringLiteral("6"));
        m_db->exec(QStringLiteral("UPDATE velko_cst.tipos SET pequeno = 123"));
    }

    // A transaction that fails whole: after a failing statement nothing more runs in it, and
    // rolling it back leaves nothing of it; the next transaction fails statement by statement.
    void transactionFailingWholeRunsNothingAfterTheFailure()
    {
        auto c = m_db->connect();
        {
            // FailureScope::Transaction: one failing statement spoils the rest of the transaction.
            DBXConnection::Transaction t(*c, DBXConnection::FailureScope::Transaction);
            c->execute(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Alcatra'"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, c->execute(QStringLiteral("UPDATE velko_cst.tipos SET flag = 10")));
            // Even a valid rename now fails, since the transaction is already in error.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, c->execute(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Cupim'")));
        }
        // Leaving the scope rolls back, so the first rename is gone as well.
        QCOMPARE(m_db->scalar(QStringLiteral("select nome from velko_cst.tipos")), QStringLiteral("Picanha"));
        {
            // A default Transaction fails statement by statement again: after the overflow the
            // rename still runs and commits.
            DBXConnection::Transaction t(*c);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, c->execute(QStringLiteral("UPDATE velko_cst.tipos SET flag = 10")));
            c->execute(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Cupim'"));
            t.commit();
        }
        QCOMPARE(m_db->scalar(QStringLiteral("select nome from velko_cst.tipos")), QStringLiteral("Cupim"));
        m_db->exec(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Picanha'"));
    }

    // Statements sent together are answered in order, in one round trip: a read after a save
    // sees the save, a block runs in its place, and the set-up at connect (itself sent
    // together) holds.
    void pipelineAnswersInOrder()
    {
        // Company 4 from connect, read before the pipeline so that the block's change shows later.
        auto c = m_db->connect(QStringLiteral("GERENTE"), QStringLiteral("custos"), QStringLiteral("4"));
        QCOMPARE(company(*c), 4.0);
        // roundTrips counts exchanges with the server; the difference isolates the pipeline's own.
        const long tripsBefore = c->roundTrips();
        DBXConnection::Pipeline p(*c);
        // Five statements in order: a read before the save, the save, a block setting the company
        // to 9, a read filtered by a date-time bind, and a company read.
        p.add(QStringLiteral("select nome from velko_cst.tipos"))
            .add(QStringLiteral("UPDATE velko_cst.tipos SET nome = :nome"), Params().setText(QStringLiteral("nome"), QStringLiteral("Cupim")))
            .add(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:empresa); END;"), Params().setNumber(QStringLiteral("empresa"), 9))
            .add(QStringLiteral("select nome, dia from velko_cst.tipos where dia = :dia"),
                 Params().setDateTime(QStringLiteral("dia"), QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30), Qt::UTC)))
            .add(QStringLiteral("select VELKO.PKG_VELKO.Get_Empresa EMPRESA from dual"));
        const auto results = p.run();
        // All five went in a single exchange.
        QCOMPARE(c->roundTrips() - tripsBefore, 1L);
        QCOMPARE(int(results.size()), 5);
        // Index 0 ran before the UPDATE and sees the old name. Index 3 runs after it and sees
        // Cupim, and index 4 reads 9, so the block ran in its place.
        QCOMPARE(results[0].value(0, 0).toString(), QStringLiteral("Picanha"));
        QCOMPARE(results[1].affectedRows(), 1LL);
        QCOMPARE(results[3].value(0, 0).toString(), QStringLiteral("Cupim"));
        QCOMPARE(results[4].value(0, 0).toDouble(), 9.0);
        // run empties the pipeline, so its size is 0 afterwards.
        QCOMPARE(p.size(), 0);
        m_db->exec(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Picanha'"));
    }

    // The first failing statement of a pipeline is the one reported; nothing of the pipeline is
    // applied, and the connection goes on.
    void pipelineFailureAppliesNothing_data()
    {
        QTest::addColumn<int>("failingAt");
        // The failing UPDATE sits first, between the two saves, or last; the loop below fills the
        // other positions.
        QTest::newRow("first") << 0;
        QTest::newRow("between two saves") << 2;
        QTest::newRow("last") << 4;
    }
    void pipelineFailureAppliesNothing()
    {
        QFETCH(int, failingAt);
        auto c = m_db->connect();
        const QString save = QStringLiteral("UPDATE velko_cst.tipos SET nome = :nome");
        DBXConnection::Pipeline p(*c);
        // For failingAt 2 the order is read, save Cupim1, overflow, save Cupim3, read. For 0 and 4
        // the overflow takes the place of the read at that end.
        for (int i = 0; i < 5; ++i) {
            if (i == failingAt)
                p.add(QStringLiteral("UPDATE velko_cst.tipos SET flag = 10"));
            else if (i % 2)
                p.add(save, Params().setText(QStringLiteral("nome"), QStringLiteral("Cupim%1").arg(i)));
            else
                p.add(QStringLiteral("select nome from velko_cst.tipos"));
        }
        try {
            // Even with the overflow last, the two saves sent before it are undone along with it.
            p.run();
            QFAIL("the pipeline did not fail");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.sqlState(), QStringLiteral("22003")); // the failing statement's own error
        }
        // m_db still reads Picanha, and c still answers flag 1, so the connection is usable after
        // the failure.
        QCOMPARE(m_db->scalar(QStringLiteral("select nome from velko_cst.tipos")), QStringLiteral("Picanha"));
        QCOMPARE(c->query(QStringLiteral("select flag from velko_cst.tipos")).value(0, 0).toInt(), 1);
        // A fresh pipeline on the same connection works: the read after the save sees Cupim.
        const auto again = DBXConnection::Pipeline(*c).add(save, Params().setText(QStringLiteral("nome"), QStringLiteral("Cupim"))).add(
            QStringLiteral("select nome from velko_cst.tipos")).run();
        QCOMPARE(again[1].value(0, 0).toString(), QStringLiteral("Cupim"));
        m_db->exec(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Picanha'"));
    }

    // Inside an explicit transaction the statements keep its failure scope: one failing
    // statement takes only itself, the transaction goes on.
    void pipelineInsideATransactionKeepsItsScope()
    {
        auto c = m_db->connect();
        {
            DBXConnection::Transaction t(*c);
            DBXConnection::Pipeline p(*c);
            // Inside t the overflow fails only itself; the rename before it stays, and the commit
            // keeps it.
            p.add(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Alcatra'")).add(QStringLiteral("UPDATE velko_cst.tipos SET flag = 10"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, p.run());
            t.commit();
        }
        QCOMPARE(m_db->scalar(QStringLiteral("select nome from velko_cst.tipos")), QStringLiteral("Alcatra"));
        m_db->exec(QStringLiteral("UPDATE velko_cst.tipos SET nome = 'Picanha'"));
    }

    // A pipeline that meets a connection the server ended raises the loss; the next statement
    // reconnects with the set-up.
    void pipelineMeetingALostConnection()
    {
        auto c = m_db->connect(QStringLiteral("ANALISTA"), QStringLiteral("custos"), QStringLiteral("3"));
        terminate(*c);
        // Built after the kill, so its run is what discovers the loss.
        DBXConnection::Pipeline p(*c);
        p.add(QStringLiteral("select 1 x from dual")).add(QStringLiteral("select 2 x from dual"));
        QVERIFY_THROWS_EXCEPTION(ConnectionLostError, p.run());
        // The failed run leaves c disconnected; company then reconnects and brings back the
        // company 3 from connect.
        QVERIFY(!c->isConnected());
        QCOMPARE(company(*c), 3.0);
    }

    // A prepared statement runs with each run's binds, through a rolled-back transaction and a
    // connection the server ended (planned again on the new one).
    void preparedStatementRunsWithNewBinds()
    {
        auto c = m_db->connect();
        // Prepared once; each execute binds its own values and returns the affected row count.
        DBXConnection::Prepared update(*c, QStringLiteral("UPDATE velko_cst.tipos SET medio = :medio WHERE id = :id"));
        const auto run = [&](double medio) {
            return update.execute(Params().setNumber(QStringLiteral("medio"), medio).setNumber(QStringLiteral("id"), 1234567890));
        };
        QCOMPARE(run(1), 1LL);
        {
            DBXConnection::Transaction t(*c);
            // run(2) happens inside a transaction that ends without commit, so it is rolled back
            // and medio stays 1.
            run(2);
        }
        QCOMPARE(m_db->scalar(QStringLiteral("select medio from velko_cst.tipos")), QStringLiteral("1"));
        terminate(*c);
        // The first run after the kill reports the loss. The next one reconnects, prepares the
        // statement again on the new session and applies 4.
        QVERIFY_THROWS_EXCEPTION(ConnectionLostError, run(3));
        QCOMPARE(run(4), 1LL);
        QCOMPARE(m_db->scalar(QStringLiteral("select medio from velko_cst.tipos")), QStringLiteral("4"));
        // Restores medio for the other slots.
        m_db->exec(QStringLiteral("UPDATE velko_cst.tipos SET medio = 12345678"));
    }

    void missingTableRaisesAndTheConnectionGoesOn()
    {
        auto c = m_db->connect();
        try {
            c->query(QStringLiteral("select * from velko_cst.nao_existe"));
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            // The server's message and state 42P01 come through unchanged, and the next query
            // still answers.
            QCOMPARE(e.message(), QStringLiteral("relation \"velko_cst.nao_existe\" does not exist"));
            QCOMPARE(e.sqlState(), QStringLiteral("42P01"));
        }
        QCOMPARE(c->query(QStringLiteral("select 1 um from dual")).value(0, 0).toDouble(), 1.0);
    }
};

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
