// The maintenance of the parameter sets on the real server, as an analyst, an administrator
// and an operator (custo_dia.sql: set 10 of unit 1, open from 01/03/2024, day 15/03/2024
// generated): a save writes every change of the set and its child rows at once and is audited;
// a refused save writes nothing; the next period copies every child row under new keys; a set a
// day used is not deleted; reference prices are read from .csv and from .xlsx workbooks written
// by another program, each line judged, and written all or nothing.
#include "session/DBXConnection.h"
#include "session/DatabaseError.h"
#include "tests/support/FixtureDay.h"
#include "server/OperationError.h"
#include "parameters/ParameterSetMaintenance.h"
#include "parameters/ReferencePriceImport.h"
#include "tests/support/TableRows.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace custos::parameters;
using custos::session::DatabaseError;
using custos::test::TestDatabase;

namespace {

// The set with its rows' keys left out (a copy has new keys).
ParameterSet withoutKeys(ParameterSet set)
{
    // Zeroing the id and the period dates and nulling each child row's key leaves only the values.
    // A copy under new keys, or rows that the cleanup SQL deleted and inserted again, then
    // compares equal to the original when its contents match.
    set.id = 0;
    set.start = set.end = QDate();
    for (auto& rows : set.children)
        for (ChildRow& row : rows)
            row.key = QVariant();
    return set;
}

} // namespace

// QtTest runs the slots in declaration order on one database, and later slots rely on what earlier
// ones leave. Set 11 is created by nextPeriodCopiesEveryRowUnderNewKeys and deleted by
// onlyAnUnusedSetIsDeleted. Each slot that writes puts set 10 back by SQL.
// aRefusedSaveWritesNothing closes the fixture day, so it comes last.
class TestParameterSetMaintenance : public QObject
{
    Q_OBJECT
    TestDatabase m_db;
    // Holds the .csv and .xlsx files that the data functions write; they last as long as the test
    // object.
    QTemporaryDir m_folder;
    // Set in initTestCase, so maintenance() must not be called before it runs.
    std::unique_ptr<custos::session::DBXConnection> m_analista;

    // A fresh maintenance object for each slot, so no slot sees another's loaded state.
    ParameterSetMaintenance maintenance() { return ParameterSetMaintenance(*m_analista, 1); }

    QString file(const QString& name, const QByteArray& contents)
    {
        // The QFile closes when the function returns, so the bytes are on disk before a data row
        // hands the path to readSheet.
        QFile f(m_folder.filePath(name));
        // qFatal stops the whole run, since a data row without its file could not be judged.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        f.write(contents);
        return f.fileName();
    }

    // A workbook written by openpyxl: code and price per row, as Python values.
    QString workbook(const QString& name, const QString& rows)
    {
        // The rows text is pasted into the script as a Python literal, so each tuple becomes one
        // sheet row and an empty tuple an empty row.
        const QString path = m_folder.filePath(name);
        // create_sheet at index 0 pushes the default sheet to worksheets[1]; move_sheet(ws, -1)
        // moves it back to first place. The saved workbook thus has the data sheet first, followed
        // by a sheet "Outra" holding unrelated text.
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QStringLiteral("import openpyxl, sys\n"
                                                           "wb = openpyxl.Workbook()\n"
                                                           "wb.create_sheet('Outra', 0)['A1'] = 'não é esta'\n"
                                                           "ws = wb.worksheets[1]\n"
                                                           "wb.move_sheet(ws, -1)\n"
                                                           "for r in %1: ws.append(r)\n"
                                                           "wb.save(sys.argv[1])\n")
                                                .arg(rows),
                      path});
        // A failed start also makes waitForFinished return false, so a missing interpreter or
        // openpyxl aborts with Python's stderr rather than leaving a path to no file.
        if (!python.waitForFinished() || python.exitCode() != 0)
            qFatal("openpyxl: %s", python.readAllStandardError().constData());
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture is loaded once for the whole class; the slots restore what they change
        // instead of reloading.
        m_db.loadFixture(QStringLiteral("custo_dia.sql"));
        // With the sequence at 10 the next set created gets id 11, which
        // nextPeriodCopiesEveryRowUnderNewKeys expects. Emptying the audit table leaves
        // history(10) with only the entries of this run.
        m_db.exec(QStringLiteral("SELECT setval('velko_cst.sq_base_custo', 10); TRUNCATE velko_cst.base_custo_auditoria"));
        // Generating the fixture day now puts set 10 in use, which the refused delete and the
        // closed-day refusals count on.
        custos::test::generateDay(*m_db.connect(), QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
        m_analista = m_db.connect(QStringLiteral("ANALISTA"));
    }

    void saveWritesEveryChangeAtOnceAndIsAudited()
    {
        ParameterSetMaintenance m = maintenance();
        const ParameterSet before = m.load(10);
        QCOMPARE(before.fields.at("CRITERIO_RECEITA"), QVariant(QStringLiteral("M")));
        QCOMPARE(before.fields.at("VALIDACAO_ACERTO_PENDENTE"), QVariant(QStringLiteral("0")));
        QCOMPARE(before.rows(ChildKind::References).size(), std::size_t(3));
        // Edits of every kind go into one save: plain fields, a changed market row, a whole child
        // list cleared, and a new reference row without a key.
        ParameterSet edited = before;
        edited.fields["FRETE"] = 0.3;
        edited.fields["CRITERIO_RECEITA"] = QStringLiteral("R");
        edited.fields["VALIDACAO_ACERTO_PENDENTE"] = QStringLiteral("2");
        edited.fields["PRECO_MEDIO_INICIAL"] = QDate(2024, 2, 1);
        edited.rows(ChildKind::Markets)[0].values[1] = 18.0; // ICMS of the first market
        edited.rows(ChildKind::States).clear();
        edited.rows(ChildKind::References).push_back({QVariant(), {101.0, 8.75}});
        m.save(before, edited);

        ParameterSet after = m.load(10);
        // The server gave the new reference row a key; clearing it lets the whole set be compared
        // with what was sent.
        QVERIFY(!after.rows(ChildKind::References).back().key.isNull());
        after.rows(ChildKind::References).back().key = QVariant();
        QCOMPARE(after, edited);

        const std::vector<HistoryEntry> history = m.history(10);
        QStringList lines;
        for (const HistoryEntry& e : history)
            lines << QStringLiteral("%1 %2 %3: %4").arg(e.user, e.operation, e.table, e.changes.join(QStringLiteral("; ")));
        // The audit shows captions, display values with decimal commas and the meanings of coded
        // values such as M and 0, not raw column values. There is one entry per table touched.
        QCOMPARE(lines, (QStringList{
                            "ANALISTA Inclusão Preços de referência: Produto: 1001 - Fígado bovino; Preço unitário: 8,75",
                            "ANALISTA Exclusão Crédito de ICMS por estado: Estado: São Paulo; Aproveitamento do crédito: 50 %",
                            "ANALISTA Alteração Mercados: ICMS: 12 % → 18 %",
                            "ANALISTA Alteração Conjunto: Frete (/kg): 0,1 → 0,3; Critério de receita: Preço Médio → Tabela Referência;"
                            " Preço médio desde:  → 01/02/2024; Ordens de compra não processadas: Não são verificadas → Avisam no fechamento",
                        }));
        QCOMPARE(m.sets().front().changedBy, QStringLiteral("ANALISTA"));
        // Set 10 is put back by SQL so later slots load it as the fixture had it. The São Paulo
        // row comes back under a new key, hence withoutKeys in the check below.
        m_db.exec(QStringLiteral("DELETE FROM velko_cst.base_custo_referencia WHERE id_produto = 101;"
                                 "UPDATE velko_cst.base_custo SET frete = 0.10, criterio_receita = 'M', validacao_acerto_pendente = 0,"
                                 " preco_medio_inicial = NULL;"
                                 "UPDATE velko_cst.base_custo_mercado SET icms = 12 WHERE id_mercado = 1;"
                                 "INSERT INTO velko_cst.base_custo_uf (id_base_custo, uf, aproveitamento_credito) VALUES (10, 'SP', 50)"));
        QCOMPARE(withoutKeys(m.load(10)), withoutKeys(before));
    }

    void nextPeriodCopiesEveryRowUnderNewKeys()
    {
        ParameterSetMaintenance m = maintenance();
        const ParameterSet open = m.load(10);
        // A start that is not after the open set's start is refused.
        QVERIFY_THROWS_EXCEPTION(custos::server::OperationError, m.startNextPeriod(open, QDate(2024, 3, 1)));
        const double next = m.startNextPeriod(open, QDate(2024, 4, 1));
        // 11 follows the sequence value of 10 set in initTestCase.
        QCOMPARE(next, 11.0);
        const ParameterSet ended = m.load(10), copy = m.load(next);
        // Starting 01/04/2024 closes set 10 on the day before, 31/03/2024, and the copy stays
        // open.
        QCOMPARE(ended.end, QDate(2024, 3, 31));
        QCOMPARE(copy.start, QDate(2024, 4, 1));
        QVERIFY(!copy.end.isValid());
        QCOMPARE(copy.fields.at("PERIODO"), QVariant(QStringLiteral("04/2024")));
        ParameterSet expected = withoutKeys(ended);
        expected.fields["PERIODO"] = QStringLiteral("04/2024");
        QCOMPARE(withoutKeys(copy), expected);
        // Compares row by row at the same index, so the copy's rows must come back in the
        // original's order.
        for (ChildKind kind : kAllChildKinds)
            for (std::size_t i = 0; i < copy.rows(kind).size(); ++i)
                QVERIFY(copy.rows(kind)[i].key != ended.rows(kind)[i].key);
        // A set already closed cannot start another period.
        QVERIFY_THROWS_EXCEPTION(custos::server::OperationError, m.startNextPeriod(ended, QDate(2024, 5, 1)));
    }

    void onlyAnUnusedSetIsDeleted()
    {
        ParameterSetMaintenance m = maintenance();
        try {
            // Set 10 was used by the day generated in initTestCase, so the delete must throw.
            m.remove(m.load(10));
            QFAIL("a set a day used was deleted");
        } catch (const custos::server::OperationError& e) {
            QCOMPARE(e.message(), QStringLiteral("O conjunto de parâmetros 10 foi usado por 1 dia(s), o primeiro em 15/03/2024,"
                                                 " e não pode ser excluído."));
        }
        // Set 11, left by the previous slot, has no day, so it goes together with its reference
        // rows.
        m.remove(m.load(11));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from velko_cst.base_custo_referencia where id_base_custo = 11")),
                 QStringLiteral("0"));
        QCOMPARE(m.sets().size(), std::size_t(1));
        // Reopens set 10, which startNextPeriod closed on 31/03/2024, so later slots find it open.
        m_db.exec(QStringLiteral("UPDATE velko_cst.base_custo SET data_final = NULL WHERE id_base_custo = 10"));
    }

    void referencePrices_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("csv, pt_BR") << file(QStringLiteral("precos.csv"),
                                           "C\xc3\xb3" "digo;Pre\xc3\xa7o\n2001;20,00\n2002;11,5\n\n1001;\"8,75\"\n9999;3\n1002;abc\n2002;12\n5001;-1\n;4\n");
        // The same lines as the .csv; codes are given both as text and as numbers, and the blank
        // row is the empty tuple.
        QTest::newRow("xlsx of openpyxl")
            << workbook(QStringLiteral("precos.xlsx"), QStringLiteral("[('Código', 'Preço'), ('2001', 20), ('2002', 11.5), (),"
                                                                      " (1001, 8.75), ('9999', 3), ('1002', 'abc'), ('2002', 12),"
                                                                      " ('5001', -1), (None, 4)]"));
    }
    void referencePrices()
    {
        QFETCH(QString, path);
        ParameterSetMaintenance m = maintenance();
        const ParameterSet set = m.load(10);
        // Each line is judged against set 10's current reference prices and the product lookup, so
        // repeats, unknown codes, bad numbers and negatives are refused with a reason.
        const ImportPreview preview = previewReferencePrices(readSheet(path), set, m.names(Lookup::Product));
        QStringList lines;
        for (const ImportLine& l : preview.lines)
            lines << QStringLiteral("%1 %2 %3 %4").arg(l.line).arg(l.code, stateText(l.state), l.reason).trimmed();
        QCOMPARE(lines, (QStringList{"2 2001 Sem alteração", "3 2002 Alterado", "5 1001 Novo",
                                     "6 9999 Recusado Produto não cadastrado", "7 1002 Recusado Preço não é um número: \"abc\"",
                                     "8 2002 Recusado Produto repetido: já está na linha 3", "9 5001 Recusado Preço negativo",
                                     "10  Recusado Sem código de produto"}));
        // Any refused line blocks the whole import.
        QVERIFY(!preview.canApply());

        // Without the refused lines it is written, in one go.
        ImportPreview accepted = preview;
        std::erase_if(accepted.lines, [](const ImportLine& l) { return l.state == ImportState::Refused; });
        QVERIFY(accepted.canApply());
        m.save(set, withReferencePrices(set, accepted));
        // The table holds product ids, not the sheet's codes. The three rows the set had plus the
        // one new row give four.
        QCOMPARE(m_db.scalar(QStringLiteral("select string_agg(id_produto || '=' || preco_unitario::numeric(10,2), ' '"
                                            " order by id_produto) from velko_cst.base_custo_referencia where id_base_custo = 10")),
                 QStringLiteral("101=8.75 110=20.00 111=11.50 140=12.00"));
        // Restores set 10's references so the next data row is judged against the same prices.
        m_db.exec(QStringLiteral("DELETE FROM velko_cst.base_custo_referencia WHERE id_base_custo = 10 AND id_produto = 101;"
                                 "UPDATE velko_cst.base_custo_referencia SET preco_unitario = 10 WHERE id_produto = 111"));
    }

    void unreadableSheetsAreRefusedPlainly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // A .xlsx name with text contents is refused as not a workbook; an .ods name is refused by
        // its kind alone.
        QTest::newRow("not a workbook") << file(QStringLiteral("falsa.xlsx"), "texto") << QStringLiteral(
            "Não foi possível ler a planilha falsa.xlsx: o arquivo não é uma pasta de trabalho .xlsx.");
        QTest::newRow("another kind") << file(QStringLiteral("precos.ods"), "x")
                                      << QStringLiteral("O arquivo precos.ods não é uma planilha .xlsx nem um arquivo .csv.");
    }
    void unreadableSheetsAreRefusedPlainly()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        try {
            readSheet(path);
            QFAIL("read");
        } catch (const custos::server::OperationError& e) {
            QCOMPARE(e.message(), message);
        }
    }

    // The generation reads a set the maintenance started as it reads the set it copied: the day
    // generated again under the copy leaves the same rows.
    void generationReadsTheCopyAsTheOriginal()
    {
        // The day's product, price and consumption tables whose rows the copy must reproduce.
        const QStringList tables{"abate_produto", "abate_quartos", "abate_preco", "industrial_produto", "industrial_preco",
                                 "industrial_preco_mp", "revenda_produto", "revenda_preco", "consumo"};
        // Processing timestamps and columns starting with "id_" differ on every generation, so
        // they are left out. The escaped underscore matches a literal "_" rather than any
        // character.
        const QString moments = QStringLiteral("column_name in ('data_processamento', 'data_historico', 'data_fechamento')"
                                               " or column_name like 'id\\_%' escape '\\'");
        const QString before = custos::test::tableRows(m_db, tables, moments);
        // Makes sure prices are in the dump, so an empty comparison cannot pass.
        QVERIFY(before.contains(QStringLiteral("\"preco\"")));
        ParameterSetMaintenance m = maintenance();
        // The copy starts on the fixture day, so the generation below reads the copy instead of
        // set 10.
        const double copy = m.startNextPeriod(m.load(10), custos::test::kDia);
        custos::test::generateDay(*m_db.connect(), QDateTime(QDate(2024, 3, 16), QTime(10, 0)));
        QCOMPARE(custos::test::tableRows(m_db, tables, moments), before);
        // Children are deleted before the set row, then set 10 is reopened, leaving the database
        // as before this slot.
        m_db.exec(QStringLiteral("DELETE FROM velko_cst.base_custo_referencia WHERE id_base_custo = %1;"
                                 "DELETE FROM velko_cst.base_custo_mercado WHERE id_base_custo = %1;"
                                 "DELETE FROM velko_cst.produto_mercado WHERE id_base_custo = %1;"
                                 "DELETE FROM velko_cst.base_custo_grupo WHERE id_base_custo = %1;"
                                 "DELETE FROM velko_cst.base_custo_uf WHERE id_base_custo = %1;"
                                 "DELETE FROM velko_cst.base_custo_linha WHERE id_base_custo = %1;"
                                 "DELETE FROM velko_cst.base_custo WHERE id_base_custo = %1;"
                                 "UPDATE velko_cst.base_custo SET data_final = NULL WHERE id_base_custo = 10")
                      .arg(copy));
    }

    // Once the day is closed the server refuses the save whole; the set is as it was.
    void aRefusedSaveWritesNothing_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("state");
        QTest::newRow("analyst, closed day") << QStringLiteral("ANALISTA") << QStringLiteral("VC001");
        QTest::newRow("administrator, closed day") << QStringLiteral("GERENTE") << QStringLiteral("VC001");
        // 42501 is PostgreSQL's insufficient privilege state: the operator is refused by
        // permissions rather than by the closed day.
        QTest::newRow("operator") << QStringLiteral("OPERADOR") << QStringLiteral("42501");
    }
    void aRefusedSaveWritesNothing()
    {
        QFETCH(QString, login);
        QFETCH(QString, state);
        // Closes the generated day before loading, so the save below meets the closed-day check.
        custos::test::closeFixtureDay(m_db);
        auto connection = m_db.connect(login);
        ParameterSetMaintenance m(*connection, 1);
        const ParameterSet before = m.load(10);
        ParameterSet edited = before;
        edited.rows(ChildKind::References).push_back({QVariant(), {101.0, 9.0}}); // allowed alone before the day closed
        edited.fields["FRETE"] = 0.5;
        try {
            m.save(before, edited);
            QFAIL("saved");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.sqlState(), state);
            // The closed-day refusal names the day, 15/03/2024.
            if (state == QLatin1String("VC001"))
                QVERIFY2(e.message().contains(QStringLiteral("15/03/2024")), qPrintable(e.message()));
        }
        // Neither the new reference row nor the freight change was written.
        QCOMPARE(m.load(10), before);
    }
};

// No widgets are used, so the test runs under a core application without a display.
QTEST_GUILESS_MAIN(TestParameterSetMaintenance)
#include "tst_parameter_set_maintenance.moc"
