// custos-batch run as a process against the test database: generate, close and reopen leave the
// rows the main window leaves for the same steps (locally and over the link); every refusal and
// usage error exits with its status and message and changes nothing; of two units the second
// runs after the first was refused; history and undo-capture work on the day's captures; the
// password reaches no output; export writes the workbook the result window writes, publish the
// price rows the price table export window writes, print the pages the result window prints. No command needs a display or a platform
// plugin: every run names a platform Qt does not have, and the program links no widget library.

#include "catalogue/Areas.h"
#include "tools/batch/BatchHelp.h"
#include "tools/batch/BatchOptions.h"
#include "tests/support/DayOperationsFixture.h"
#include "results/export/ExportToWorkbook.h"
#include "tests/support/FixtureDay.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridView.h"
#include "tests/support/MenuDay.h"
#include "tests/support/PriceExportChoices.h"
#include "tests/support/PriceTableRows.h"
#include "ui/SaveFileDialog.h"
#include "tests/support/TableRows.h"
#include "results/TF_Abate.h"
#include "parameters/TF_ExportaTabelaPrecos.h"
#include "parameters/TF_ExportaTabelaRevenda.h"
#include "results/TF_IndustrializadoResultado.h"
#include "dayproc/TF_Menu.h"
#include "tests/support/WorkbookReader.h"
#include "tests/support/PdfReader.h"
#include "results/ProductionResult.h"
#include "results/SlaughterResult.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace custos;
using namespace custos::test;

namespace {

// What one run of the program leaves behind: its exit status and both output streams, decoded as
// UTF-8. The status keeps -1 unless the process ended normally, so a crash never matches any
// expected status.
struct BatchResult
{
    int status = -1;
    QString out;
    QString err;
};

// custos-batch with the configuration file given.
BatchResult runBatchWith(const QString& iniPath, const QStringList& arguments, const QString& password = QStringLiteral("custos"))
{
    // Starts the binary whose path the CUSTOS_BATCH macro gives. It always puts "--ini" and the
    // file before the caller's arguments. The password travels only in the CUSTOS_PASSWORD
    // environment variable and never in the argument list, so any appearance of it on an output
    // stream must come from the program itself.
    QProcess process;
    // Starts from the caller's environment so that the search path and library settings carry
    // over, then overrides only what the runs must fix.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUSTOS_PASSWORD"), password);
    // The demo's locale, as the main window's tests set it.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    // A scheduled job has no display; a platform plugin it tried to load would not be found.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nenhuma"));
    // Removing both display variables means that even on a desktop session no display can be
    // reached. With the platform name above, which Qt does not have, any attempt to open a window
    // would fail rather than pass unnoticed.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CUSTOS_BATCH), QStringList{QStringLiteral("--ini"), iniPath} + arguments);
    // Closing standard input right away means a command that tried to read an answer from it would
    // see end of input at once instead of waiting out the timeout.
    process.closeWriteChannel();
    // The timeout is 300000 ms, five minutes. A run that hangs aborts the whole test binary
    // through qFatal rather than failing a single case.
    if (!process.waitForFinished(300000))
        qFatal("custos-batch did not finish");
    // The exit code counts only for a normal exit; a crash maps to -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// A velko.ini of these lines in the folder.
QString writeIni(const QTemporaryDir& folder, const QString& lines)
{
    // The file lives inside the caller's temporary folder, so the folder must outlive the run that
    // reads it. Its destructor deletes the file.
    QFile ini(folder.filePath(QStringLiteral("velko.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        qFatal("cannot write velko.ini");
    ini.write(lines.toUtf8());
    // Returns the path the file was opened with, which is the folder's path joined to velko.ini.
    return ini.fileName();
}

// custos-batch with a velko.ini of its own naming the database's service and company 1.
BatchResult runBatch(const TestDatabase& db, const QStringList& arguments,
                     const QString& password = QStringLiteral("custos"))
{
    // The folder is destroyed only when this function returns. runBatchWith has waited for the
    // process by then, so the configuration exists for the whole run.
    QTemporaryDir folder;
    // The section and keys are the ones configurationRefused probes one by one: the service of the
    // test database as SERVER NAME, and company 1 as DEFAULT COMPANY.
    return runBatchWith(writeIni(folder, QStringLiteral("[Conexao]\nSERVER NAME=%1\nDEFAULT COMPANY=1\n").arg(db.serviceName())),
                        arguments, password);
}

// The fixture day, generated twice here so that a capture can be undone; over the link the
// unit's database holds the fixture too and unit 1 is processed there, not yet generated.
std::unique_ptr<TestDatabase> fixtureDatabase(bool overTheLink)
{
    // Each call builds a separate database, so a test that changes data, such as undoing a
    // capture, leaves the shared one untouched.
    auto db = std::make_unique<TestDatabase>();
    // The cost fixture is loaded before the catalogue fixture, and over the link each is loaded
    // into the unit's database as well.
    for (const char* fixture : {"custo_dia.sql", "catalogue_dia.sql"}) {
        db->loadFixture(QString::fromLatin1(fixture));
        if (overTheLink)
            db->loadFixtureOnUnit(QString::fromLatin1(fixture));
    }
    // Over the link, unit 1's row is given a database link and a service name. Per the comment
    // above, its day is then processed in the unit's database and is left ungenerated here.
    if (overTheLink)
        db->exec(QStringLiteral("UPDATE velko_cst.unidade SET dblink = 'UNIDADE2', tnsnames = 'CUSTOS_UN2' WHERE id_unidade = 1"));
    else {
        // Locally, the day is generated at 08:00 and again at 09:30 on 16 March.
        // historyAndUndoCapture expects only the 09:30 capture, by GERENTE, to be listed as one
        // that can be undone.
        const auto connection = db->connect();
        generateDay(*connection, QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
        generateDay(*connection, QDateTime(QDate(2024, 3, 16), QTime(9, 30)));
    }
    return db;
}

// The tables whose rows make up "the day". Their order fixes the order of the lines dayRows
// returns, which sameRowsAsTheWindow compares line by line.
const QStringList dayTables{"consumo", "abate", "abate_materia_prima", "abate_produto", "abate_quartos",
                            "abate_preco", "abate_preco_receita", "abate_preco_historico", "industrial",
                            "industrial_produto", "industrial_mp", "industrial_insumo", "industrial_preco",
                            "industrial_preco_mp", "industrial_preco_receita", "industrial_produto_elaboracao",
                            "ind_preco_historico", "revenda", "revenda_produto", "revenda_preco", "log_custo"};

// The rows of the day's tables, without the moments the clock gives (the processing moment,
// the capture's and the history's moments, the closing date).
QString dayRows(const TestDatabase& db)
{
    // The third argument is an SQL condition on column_name that selects the columns left out.
    // Processing moments, history moments and closing dates would differ between two runs even
    // when every other value is equal.
    return tableRows(db, dayTables,
                     QStringLiteral("column_name in ('data_processamento', 'data_historico', 'data_fechamento')"));
}

// Clears the closing date and the closing user on slaughter, production and resale days alike.
// refusals runs it after every row, so a closing set up by one row cannot refuse the next.
const QString reopenAll = QStringLiteral(
    "UPDATE velko_cst.abate SET data_fechamento = NULL, usuario_fechamento = NULL;"
    "UPDATE velko_cst.industrial SET data_fechamento = NULL, usuario_fechamento = NULL;"
    "UPDATE velko_cst.revenda SET data_fechamento = NULL, usuario_fechamento = NULL");

// Adds `days` resale days for the unit, all closed on 30 April, with ids counting up from 900001.
// Example: laterClosedResale(1, 14) adds 16/03 through 29/03 (date 2024-03-15 plus g for g from 1
// to 14), all later than the processed day 15/03.
QString laterClosedResale(int unit, int days)
{
    return QStringLiteral("INSERT INTO velko_cst.revenda (id_revenda, id_unidade, data, data_fechamento)"
                          " SELECT 900000 + g, %1, date '2024-03-15' + g, date '2024-04-30' FROM generate_series(1, %2) g")
        .arg(unit)
        .arg(days);
}
// Covers every id laterClosedResale can produce for up to 99 days, so one statement removes
// whichever rows a test added.
const QString removeResaleDays = QStringLiteral("DELETE FROM velko_cst.revenda WHERE id_revenda BETWEEN 900001 AND 900099");

// The main window over a connection of its own, the user's, shown with the fixture day selected.
struct WindowDay
{
    // Opens a connection as the given user and builds the data module over it. Members are
    // initialised in declaration order (connection, module, menu) and destroyed in reverse, so the
    // menu goes first and the connection last.
    explicit WindowDay(const TestDatabase& db, const QString& user = QStringLiteral("GERENTE"))
        : connection(db.connect(user)), module(*connection)
    {
        menu.setModule(module);
        // Marks the window as run by an operator only for the user named OPERADOR, the same user
        // the batch refuses for changing commands.
        menu.user_operador = user == QLatin1String("OPERADOR");
        menu.resize(1280, 900);
        menu.show();
        // The menu is shown at a fixed size before the day is chosen, so the selection acts on a
        // visible window.
        MenuDay::selectDay(menu, kDia);
    }
    std::unique_ptr<session::DBXConnection> connection;
    data::TDataModule_Custo module;
    dayproc::TF_Menu menu;
};

// Every row of the sales price tables but the moment of its writing.
QString publishedRows(const TestDatabase& db)
{
    // Each price row becomes its JSON form minus the origem_data key, and the rows are joined with
    // "|" in sequencial_item_preco order. Two runs compare equal when every row matches except in
    // that column.
    return db.scalar(QStringLiteral("select string_agg((to_jsonb(t) - 'origem_data')::text, '|' order by"
                                    " sequencial_item_preco) from velko_ven.item_preco t"));
}

// The processed day. The option parser is given 2024-03-16 as today in helpExamplesAreCommands,
// one day later.
const QStringList onTheDay{QStringLiteral("--day"), QStringLiteral("2024-03-15")};

} // namespace

// Most tests share the database made in initTestCase and undo their own changes before checking.
// Tests that need data no other test may see build their own through fixtureDatabase.
class TestBatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The shared database is the local fixture, already generated twice. keepPriceRows is
        // paired with the restorePriceRows calls that start each publish case.
        m_db = fixtureDatabase(false);
        keepPriceRows(*m_db);
    }

    // Generate, close and reopen from the main window in one database and from the command line
    // in another: the day's rows end the same.
    void sameRowsAsTheWindow_data()
    {
        QTest::addColumn<bool>("overTheLink");
        QTest::newRow("local") << false;
        QTest::newRow("over the link") << true;
    }
    void sameRowsAsTheWindow()
    {
        QFETCH(bool, overTheLink);
        // The window and the batch each get a fresh database built the same way, so their end
        // states can be compared from the same start.
        const auto windowDb = fixtureDatabase(overTheLink);
        {
            // The inner scope destroys the window, its module and its connection before the batch
            // runs against the other database.
            WindowDay window(*windowDb);
            dayproc::TF_Menu& menu = window.menu;
            MessageAnswers answers;
            // When the generation dialog opens modally, its cxButton1 is clicked, which confirms
            // the generation as a user would.
            whenModal(QStringLiteral("F_GerarCusto"), [](QWidget* dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cxButton1")), Qt::LeftButton);
            });
            auto* generate = menu.findChild<QPushButton*>(QStringLiteral("cxButton1"));
            auto* closeOrReopen = menu.findChild<QPushButton*>(QStringLiteral("cxButton3"));
            // The menu's cxButton3 toggles: the first click closes the day and the second reopens
            // it. The expected messages show a question and a completion text for each.
            QTest::mouseClick(generate, Qt::LeftButton);
            // Taken right after generation. The check below requires the rows after closing and
            // reopening to differ from these, so the end state the batch must reproduce is not
            // simply the generated one.
            const QString closedRows = dayRows(*windowDb);
            QTest::mouseClick(closeOrReopen, Qt::LeftButton);
            QTest::mouseClick(closeOrReopen, Qt::LeftButton);
            QCOMPARE(answers.texts(), (QStringList{QStringLiteral("Deseja realizar o fechamento do custo ?"),
                                                   QStringLiteral("Processo de fechamento concluído!"),
                                                   QStringLiteral("Deseja DESFAZER o fechamento do custo ?"),
                                                   QStringLiteral("Processo de reabertura concluído!")}));
            QVERIFY(closedRows != dayRows(*windowDb));
        }
        const auto batchDb = fixtureDatabase(overTheLink);
        // generate is given no --yes. Only close and reopen, below, ask a question that the batch
        // needs --yes to answer.
        const BatchResult generated = runBatch(*batchDb, QStringList{QStringLiteral("--user"), QStringLiteral("GERENTE"),
                                                                     QStringLiteral("generate")} + onTheDay);
        QVERIFY2(generated.status == 0, qPrintable(generated.err));
        QVERIFY2(generated.out.contains(QStringLiteral("Gerando informações de custo\n")), qPrintable(generated.out));
        // The per-unit line must be the last line of standard output, after the progress text
        // above.
        QVERIFY2(generated.out.endsWith(QStringLiteral("Unidade 1, dia 2024-03-15: custo gerado\n")), qPrintable(generated.out));
        // close and then reopen, in that order, each with --yes. Without it, the close would stop
        // at its question with status 1, as the "question without --yes" row shows.
        for (const char* command : {"close", "reopen"}) {
            const BatchResult run = runBatch(*batchDb, QStringList{QStringLiteral("--user"), QStringLiteral("GERENTE"),
                                                                   QString::fromLatin1(command)} +
                                                           onTheDay + QStringList{QStringLiteral("--yes")});
            QCOMPARE(run.status, 0);
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        }
        // Comparing line by line means a failure shows the first differing row instead of one
        // large dump.
        const QStringList windowRows = dayRows(*windowDb).split(u'\n'), batchRows = dayRows(*batchDb).split(u'\n');
        for (int t = 0; t < windowRows.size(); ++t)
            QCOMPARE(batchRows[t], windowRows[t]);
    }

    // Refusals and usage errors: the status, the message on its stream, the database untouched.
    void refusals_data()
    {
        QTest::addColumn<QString>("variation");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // senha is the same password runBatch passes by default. Only the wrong-password row uses
        // another.
        const QString gerente = QStringLiteral("GERENTE"), senha = QStringLiteral("custos");
        const QStringList generate = QStringList{QStringLiteral("generate")} + onTheDay;
        // The variation closes the slaughter day, so generate is refused with status 1. The
        // message goes to standard output and the error stream is not checked.
        QTest::newRow("closed day") << QStringLiteral("UPDATE velko_cst.abate SET data_fechamento = date '2024-03-16'")
                                    << gerente << senha << generate << 1
                                    << QStringLiteral("O dia já foi fechado. Para reprocessar você deverá reabrir o dia.\n")
                                    << QString();
        // Thirteen dates from 29/03 down to 17/03, newest first. With the 14 later days below,
        // 16/03 is not listed and "mais..." stands for it.
        QString thirteen;
        for (int i = 0; i < 13; ++i)
            thirteen += QDate(2024, 3, 29).addDays(-i).toString(QStringLiteral("dd/MM/yyyy")) + u'\n';
        QTest::newRow("later closings") << laterClosedResale(1, 14) << gerente << senha << generate << 1 << QString()
                                        << QStringLiteral("Existem fechamentos posteriores a esta data.\nPara reabrir essa data "
                                                          "você deverá desfazer o fechamento das seguintes datas:\n") +
                                               thirteen + QStringLiteral("mais...\n");
        // close with no --yes: the question appears on standard output, the explanation on the
        // error stream, and the status is 1.
        QTest::newRow("question without --yes")
            << QString() << gerente << senha << (QStringList{QStringLiteral("close")} + onTheDay) << 1
            << QStringLiteral("Deseja realizar o fechamento do custo ?\n")
            << QStringLiteral("Pergunta sem resposta: use --yes para prosseguir. Nada foi feito.\n");
        QTest::newRow("operator generates") << QString() << QStringLiteral("OPERADOR") << senha << generate << 1 << QString()
                                            << QStringLiteral("O usuário OPERADOR é operador: pode executar somente history, export, print e parameters list.\n");
        QTest::newRow("unregistered user") << QString() << QStringLiteral("VISITANTE") << senha << generate << 1 << QString()
                                           << QStringLiteral("Este usuário não tem permissão para acessar o sistema de custo.\n");
        // Status 3 for a login failure. Only the user's name is required on the error stream;
        // refusals then checks that the password appears on neither stream.
        QTest::newRow("wrong password") << QString() << gerente << QStringLiteral("Segredo-42") << generate << 3 << QString()
                                        << QStringLiteral("GERENTE");
        // Usage errors all exit with status 2, while refusals over valid arguments exit with 1.
        QTest::newRow("unknown command") << QString() << gerente << senha << QStringList{QStringLiteral("gerar")} << 2
                                         << QString() << QStringLiteral("Comando desconhecido: \"gerar\".\n");
        // --yes is an option that generate does not take, so the parser rejects it by name.
        QTest::newRow("unknown option") << QString() << gerente << senha << (generate + QStringList{QStringLiteral("--yes")})
                                        << 2 << QString() << QStringLiteral("Opção desconhecida para generate: --yes.\n");
        // 30 February does not exist. The expected text has no trailing newline, so whatever
        // follows the quoted day is not pinned.
        QTest::newRow("day not a date") << QString() << gerente << senha
                                        << QStringList{QStringLiteral("generate"), QStringLiteral("--day"), QStringLiteral("2024-02-30")}
                                        << 2 << QString() << QStringLiteral("Dia inválido: \"2024-02-30\".");
        const QStringList exportDay = QStringList{QStringLiteral("export")} + onTheDay;
        const QStringList out{QStringLiteral("--out"), QStringLiteral("abate.xlsx")};
        QTest::newRow("export without --out") << QString() << gerente << senha
                                              << (exportDay + QStringList{QStringLiteral("--slaughter")}) << 2 << QString()
                                              << QStringLiteral("Falta a opção --out para export.\n");
        QTest::newRow("export of both results")
            << QString() << gerente << senha
            << (exportDay + QStringList{QStringLiteral("--slaughter"), QStringLiteral("--family"), QStringLiteral("40")} + out)
            << 2 << QString() << QStringLiteral("Use --slaughter ou --family ID (um dos dois) para export.\n");
        QTest::newRow("unregistered user prints")
            << QString() << QStringLiteral("VISITANTE") << senha
            << (QStringList{QStringLiteral("print"), QStringLiteral("--slaughter"), QStringLiteral("--out"),
                            QStringLiteral("abate.pdf")} + onTheDay)
            << 1 << QString() << QStringLiteral("Este usuário não tem permissão para acessar o sistema de custo.\n");
        QTest::newRow("print without --out")
            << QString() << gerente << senha
            << (QStringList{QStringLiteral("print"), QStringLiteral("--family"), QStringLiteral("40")} + onTheDay) << 2
            << QString() << QStringLiteral("Falta a opção --out para print.\n");
        QTest::newRow("publish from both sources")
            << QString() << gerente << senha
            << (QStringList{QStringLiteral("publish")} + onTheDay +
                QStringList{"--family", "30", "--resale-family", "7", "--group", "1", "--kind", "cost", "--figure", "2",
                            "--table", "10", "--all"})
            << 2 << QString() << QStringLiteral("Use --family ID ou --resale-family F --group G (um dos dois) para publish.\n");
        // An id with no production result is a refusal of the data rather than a usage error,
        // hence status 1.
        QTest::newRow("export of a family without result")
            << QString() << gerente << senha << (exportDay + QStringList{QStringLiteral("--family"), QStringLiteral("999")} + out)
            << 1 << QString() << QStringLiteral("A família 999 não tem resultado de produção neste dia.\n");
    }
    void refusals()
    {
        QFETCH(QString, variation);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, arguments);
        // The variation is applied before the snapshot, so "before" already holds it and only the
        // program's own changes count.
        if (!variation.isEmpty())
            m_db->exec(variation);
        const QString before = dayRows(*m_db);
        const BatchResult run = runBatch(*m_db, QStringList{QStringLiteral("--user"), user} + arguments, password);
        const QString after = dayRows(*m_db);
        // The cleanup runs before any check, because a failing QTEST or QVERIFY returns from the
        // function and would otherwise leave a closed day or resale rows behind for the next row.
        m_db->exec(reopenAll + u';' + removeResaleDays);
        QTEST(run.status, "status");
        QFETCH(QString, out);
        QFETCH(QString, err);
        // An empty expected text is contained in any output, so an empty out or err column leaves
        // that stream unchecked.
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QVERIFY(after == before);
        // The leak check runs only for a password other than the default, which among the rows is
        // the wrong-password case.
        if (password != QLatin1String("custos"))
            QVERIFY(!run.out.contains(password) && !run.err.contains(password));
    }

    // export opens the slaughter result as its window does: a day total that has fallen behind
    // its products' result (a price saved without recalculating) follows it for a user who may
    // change the slaughter prices; an operator exports it as it stands, and nothing is written.
    void exportWritesOnlyWhatTheUserMayChange_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("written");
        QTest::newRow("analyst") << QStringLiteral("ANALISTA") << true;
        QTest::newRow("operator") << QStringLiteral("OPERADOR") << false;
    }
    void exportWritesOnlyWhatTheUserMayChange()
    {
        QFETCH(QString, user);
        QFETCH(bool, written);
        // The total is read as text through scalar, both to restore it below and to compare it
        // with the value after the run.
        const QString total = QStringLiteral("select total_aproveitamento from velko_cst.abate");
        const QString kept = m_db->scalar(total);
        // The day total is set 5 below its computed value, and the snapshot that follows records
        // that lagging state.
        m_db->exec(QStringLiteral("UPDATE velko_cst.abate SET total_aproveitamento = total_aproveitamento - 5"));
        const QString behind = dayRows(*m_db);
        QTemporaryDir folder;
        const BatchResult run =
            runBatch(*m_db, QStringList{QStringLiteral("--user"), user, QStringLiteral("export")} + onTheDay +
                                QStringList{QStringLiteral("--slaughter"), QStringLiteral("--out"),
                                            folder.filePath(QStringLiteral("abate.xlsx"))});
        const QString after = dayRows(*m_db), totalAfter = m_db->scalar(total);
        // The total is restored before the checks so a failure cannot leave the shared day behind
        // its products' result.
        m_db->exec(QStringLiteral("UPDATE velko_cst.abate SET total_aproveitamento = %1").arg(kept));
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(after != behind, written);
        // An analyst's run brings the total back to the kept value. An operator's leaves it 5
        // lower, written with four decimals; for example, a kept value of 120.5000 would be
        // expected as 115.5000.
        QCOMPARE(totalAfter, written ? kept : QString::number(kept.toDouble() - 5, 'f', 4));
    }

    // Every example of the help is a command the program takes as it stands.
    void helpExamplesAreCommands_data()
    {
        QTest::addColumn<QString>("help");
        QTest::newRow("general") << batch::generalHelp();
        // Each command's help text is checked on its own row, named after the command.
        for (const batch::Command c : {batch::Command::Generate, batch::Command::Close, batch::Command::Reopen,
                                       batch::Command::History, batch::Command::UndoCapture, batch::Command::Export,
                                       batch::Command::Publish, batch::Command::Parameters})
            QTest::newRow(qPrintable(batch::commandName(c))) << batch::commandHelp(c);
    }
    void helpExamplesAreCommands()
    {
        QFETCH(QString, help);
        // The examples begin at the first line that starts with "Exemplo", which must not be the
        // help's first line.
        const qsizetype examples = help.indexOf(QStringLiteral("\nExemplo"));
        QVERIFY(examples > 0);
        // After the heading, a command per line; a line ending in "\" goes on in the next.
        QStringList commands = help.mid(help.indexOf(u'\n', examples + 1) + 1)
                                   .replace(QStringLiteral("\\\n"), QStringLiteral(" "))
                                   .split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!commands.isEmpty());
        for (const QString& command : commands) {
            // Words as a shell splits them: blanks outside single quotes.
            QStringList words;
            QString word;
            bool quoted = false;
            // A space is appended so the last word is flushed too. A quote only toggles quoting
            // and is dropped, so "--out 'abate do dia.xlsx'" gives the words "--out" and "abate do
            // dia.xlsx".
            for (const QChar ch : QString(command.trimmed() + u' ')) {
                if (ch == u'\'')
                    quoted = !quoted;
                else if (ch == u' ' && !quoted) {
                    if (!word.isEmpty())
                        words << std::exchange(word, QString());
                } else
                    word += ch;
            }
            // An example may set the password inline in front of the program name. That assignment
            // is not an argument, so it is dropped.
            if (!words.isEmpty() && words.first().startsWith(QStringLiteral("CUSTOS_PASSWORD=")))
                words.removeFirst();
            // The program's name must be the first word and is removed, leaving only what the
            // parser receives.
            QVERIFY2(!words.isEmpty() && words.takeFirst() == QStringLiteral("custos-batch"), qPrintable(command));
            try {
                // A usage error is turned into a failure that names the example and the parser's
                // message, so a broken example points straight at itself.
                QVERIFY2(batch::parseBatchOptions(words, QDate(2024, 3, 16)).command.has_value(), qPrintable(command));
            } catch (const batch::UsageError& e) {
                QFAIL(qPrintable(command + QStringLiteral(": ") + e.message()));
            }
        }
    }

    // A configuration file that cannot be one, or lacks a key the command needs, is a usage
    // error naming the file or the key; nothing is asked or sent.
    void configurationRefused_data()
    {
        QTest::addColumn<QString>("lines"); // empty: the path is an endless device
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        const QStringList history = QStringList{QStringLiteral("history")} + onTheDay;
        // /dev/zero never ends. The program must refuse it as not a regular file instead of
        // reading it.
        QTest::newRow("endless device") << QString() << history << QStringLiteral("\"/dev/zero\": não é um arquivo comum.");
        // A single newline is not empty, so a real file is written, but one without any key.
        QTest::newRow("empty file") << QStringLiteral("\n") << history
                                    << QStringLiteral("Falta a chave \"SERVER NAME\" no arquivo de configuração");
        QTest::newRow("company not a number")
            << QStringLiteral("SERVER NAME=CUSTOS\nDEFAULT COMPANY=abc\n") << history
            << QStringLiteral("A chave \"DEFAULT COMPANY\" do arquivo de configuração");
        QTest::newRow("no company for the default unit")
            << QStringLiteral("SERVER NAME=CUSTOS\n") << history
            << QStringLiteral("Falta a chave \"DEFAULT COMPANY\" no arquivo de configuração");
    }
    void configurationRefused()
    {
        QFETCH(QString, lines);
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        // An empty lines column stands for the endless device; any other value is written to a
        // velko.ini of its own.
        const QString ini = lines.isEmpty() ? QStringLiteral("/dev/zero") : writeIni(folder, lines);
        const BatchResult run = runBatchWith(ini, QStringList{QStringLiteral("--user"), QStringLiteral("GERENTE")} + arguments);
        // Every configuration problem is a usage error, status 2, and nothing reaches standard
        // output: no question and no progress.
        QCOMPARE(run.status, 2);
        QFETCH(QString, err);
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    // export writes the workbook the window's "Exportar" > "Excel" writes for the same day and
    // user, read back sheet by sheet by an independent reader; an operator may export (and sees
    // the prices locked in both).
    void exportWritesTheWindowsWorkbook_data()
    {
        QTest::addColumn<QStringList>("result");
        QTest::newRow("slaughter") << QStringList{QStringLiteral("--slaughter")};
        QTest::newRow("family") << QStringList{QStringLiteral("--family"), QStringLiteral("40")};
    }
    void exportWritesTheWindowsWorkbook()
    {
        QFETCH(QStringList, result);
        QTemporaryDir folder;
        const QString windowFile = folder.filePath(QStringLiteral("janela.xlsx"));
        // A name with spaces, so the output path is exercised with blanks in it.
        const QString batchFile = folder.filePath(QStringLiteral("linha de comando.xlsx"));
        {
            WindowDay day(*m_db, QStringLiteral("OPERADOR"));
            MessageAnswers answers;
            // For this scope, the window's save dialog answers with windowFile instead of asking.
            const ui::ScopedSaveDialogHook dialog([&](const data::TSaveDialog&) { return windowFile; });
            std::unique_ptr<QDialog> window;
            // One word means --slaughter. Otherwise the second word is the family id.
            if (result.size() == 1) {
                window = std::make_unique<results::TF_Abate>(day.module, kDia, &day.menu);
            } else {
                // The production result is positioned on the family's row, with the id as a
                // double, before the window opens, so the window shows that family.
                QVERIFY(day.module.production().Resultado.dataSet.locate(day.module.production().Resultado.ID_FAMILIA(), result[1].toDouble()));
                window = std::make_unique<results::TF_IndustrializadoResultado>(day.module, kDia, &day.menu);
            }
            window->show();
            // Triggers the window's Excel action. The only message expected afterwards is the text
            // that reports the workbook as written.
            window->findChild<QAction*>(QStringLiteral("Excel"))->trigger();
            QCOMPARE(answers.texts(), QStringList{results::workbookWrittenText(windowFile)});
        }
        const BatchResult run = runBatch(*m_db, QStringList{QStringLiteral("--user"), QStringLiteral("OPERADOR"),
                                                            QStringLiteral("export")} +
                                                    onTheDay + result + QStringList{QStringLiteral("--out"), batchFile});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The batch reports its own file with the same text the window shows.
        QVERIFY2(run.out.contains(results::workbookWrittenText(batchFile) + u'\n'), qPrintable(run.out));
        const QJsonArray windowSheets = readWorkbookSheets(windowFile), batchSheets = readWorkbookSheets(batchFile);
        // A non-empty workbook is required so the sheet-by-sheet comparison cannot pass on two
        // empty files.
        QVERIFY(!windowSheets.isEmpty());
        QCOMPARE(batchSheets.size(), windowSheets.size());
        for (qsizetype sheet = 0; sheet < windowSheets.size(); ++sheet)
            QCOMPARE(QJsonDocument(batchSheets[sheet].toObject()).toJson(), QJsonDocument(windowSheets[sheet].toObject()).toJson());
    }

    // print writes the pages of the result the window prints, read back by pdftotext: each grid
    // on its own pages, every line as the grid shows it with its group and footer totals, the
    // heading with the user, in a run with no display and a platform that does not exist.
    void printWritesTheResultsPages_data()
    {
        // Prints the same two results that export writes: the slaughter day and family 40.
        exportWritesTheWindowsWorkbook_data();
    }
    void printWritesTheResultsPages()
    {
        QFETCH(QStringList, result);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("resultado do dia.pdf"));
        const BatchResult run = runBatch(*m_db, QStringList{QStringLiteral("--user"), QStringLiteral("OPERADOR"),
                                                            QStringLiteral("print")} +
                                                    onTheDay + result + QStringList{QStringLiteral("--out"), file});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // print reports the written file with the same text the export uses.
        QVERIFY2(run.out.contains(results::workbookWrittenText(file) + u'\n'), qPrintable(run.out));

        // The expected content is built from the result data classes over a connection as
        // OPERADOR, the same user the printed heading names.
        WindowDay day(*m_db, QStringLiteral("OPERADOR"));
        std::unique_ptr<results::ResultData> data;
        if (result.size() == 1) {
            data = std::make_unique<results::SlaughterResult>(day.module, kDia);
        } else {
            QVERIFY(day.module.production().Resultado.dataSet.locate(day.module.production().Resultado.ID_FAMILIA(), result[1].toDouble()));
            data = std::make_unique<results::ProductionResult>(day.module, kDia);
        }
        data->open();
        const results::PrintedResult printed = data->printed();
        const QStringList pages = pdfPages(file);
        QVERIFY(!pages.isEmpty());
        // Every page must carry the result's title, the printing user and the day heading.
        for (const QString& page : pages)
            QVERIFY(page.contains(printed.title) && page.contains(QStringLiteral("Impresso por OPERADOR")) &&
                    page.contains(QStringLiteral("Dia: 15/03/2024")));
        int rows = 0;
        for (const results::ExportedGrid& g : printed.grids) {
            const QString sheet = QStringLiteral("Planilha: ") + g.sheetName;
            // A grid's pages are the ones with its sheet-name line. Each grid must have at least
            // one, and every line of its export view must appear in them, as missingLine reports.
            const QStringList itsPages = pages.filter(sheet);
            QVERIFY2(!itsPages.isEmpty(), qPrintable(sheet));
            const grid::ExportView view = grid::buildExportView(*g.grid);
            QCOMPARE(missingLine(itsPages.join(u'\n'), view), QString());
            rows += view.dataRows;
        }
        // The data rows are summed over the grids, so the test fails if every grid came out empty.
        QVERIFY(rows > 0);
    }

    // The program needs Qt's core and its plain types of looks (colours, fonts), no widget library.
    void linksNoWidgetLibrary()
    {
        QProcess readelf;
        // readelf --dynamic lists the libraries the binary needs at load time.
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral(CUSTOS_BATCH)});
        QVERIFY(readelf.waitForFinished(60000) && readelf.exitCode() == 0);
        const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
        // The Core check shows the listing was actually read; without it, an empty output would
        // pass the Widgets check.
        QVERIFY2(needed.contains(QLatin1String("libQt6Core")), qPrintable(needed));
        QVERIFY2(!needed.contains(QLatin1String("libQt6Widgets")), qPrintable(needed));
    }

    // publish makes the choices of the price table export window: the same rows written (the
    // detail text and the user included), after the window's question, only with --yes, and the
    // same count of prices updated and inserted told.
    void publishWritesTheWindowsRows_data()
    {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("figure");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("products"); // empty: every product
        const QStringList cortes{QStringLiteral("--family"), QStringLiteral("30")};
        // The table kind is stored as an int of the enum and converted back with PriceTableKind in
        // the test.
        QTest::newRow("family into a cost table, every product") << cortes << int(TabelaDeCusto) << 2 << "10" << QStringList();
        QTest::newRow("family into a base table, one product") << cortes << int(TabelaBase) << 0 << "20" << QStringList{"3002"};
        // Products named out of the list's order must still select the same rows the window's
        // checkboxes select.
        QTest::newRow("family, products named out of the list's order")
            << cortes << int(TabelaDeCusto) << 0 << "10" << QStringList{"3002", "3001"};
        QTest::newRow("resale group into a cost table")
            << QStringList{QStringLiteral("--resale-family"), QStringLiteral("7"), QStringLiteral("--group"), QStringLiteral("1")}
            << int(TabelaDeCusto) << 1 << "10" << QStringList();
    }
    void publishWritesTheWindowsRows()
    {
        QFETCH(QStringList, source);
        QFETCH(int, kind);
        QFETCH(int, figure);
        QFETCH(QString, table);
        QFETCH(QStringList, products);
        // Both the window and the batch start from the price rows kept in initTestCase, so their
        // results can be compared row for row.
        restorePriceRows(*m_db);
        const QString before = publishedRows(*m_db);
        QString told; // the window's question and its count of the prices written
        {
            const auto connection = m_db->connect();
            data::TDataModule_Custo module(*connection);
            std::unique_ptr<parameters::PriceTableExportForm> form;
            if (source[0] == QLatin1String("--family"))
                form = std::make_unique<parameters::TF_ExportaTabelaPrecos>(
                    module, parameters::ProductionFamily{1, kDia, source[1].toDouble(), QString()});
            else
                form = std::make_unique<parameters::TF_ExportaTabelaRevenda>(
                    module, parameters::ResaleGroup{1, kDia, source[1].toDouble(), source[3].toDouble(), {}, {}});
            form->show();
            choose(*form, PriceTableKind(kind), figure, table);
            // With no products named, the window's "mark all" button stands for the batch's --all.
            if (products.isEmpty())
                click(*form, "MarcarTodas");
            // The list of the form's source is the one whose rows carry the checkboxes. Each row
            // whose product code is named gets its box toggled, and toggleCheckBox must report
            // success.
            const data::catalogue::ProductListChain& list = source[0] == QLatin1String("--family")
                                                                  ? module.priceTables().ExportarTabelaPreco
                                                                  : module.priceTables().ExportarTabelaRevenda;
            for (int row = 0; row < list.dataSet.recordCount(); ++row)
                if (products.contains(list.dataSet.value(row, list.CODIGO_PRODUTO().index()).toString()))
                    QVERIFY(form->grid()->toggleCheckBox(row, form->grid()->column(QStringLiteral("CHECKBOX"))));
            // The question is answered with Yes. The returned text starts with the question line,
            // and the lines after it hold the counts of prices updated and inserted.
            told = confirm(*form, ui::MessageResult::Yes);
            QVERIFY2(told.startsWith(parameters::publicationQuestion() + u'\n'), qPrintable(told));
        }
        const QString windowRows = publishedRows(*m_db);
        // The window must have written something, or the batch's comparison would prove nothing.
        QVERIFY(windowRows != before);

        restorePriceRows(*m_db);
        // The window's kind becomes --kind cost or --kind base. Named products are joined with
        // commas, so {"3002","3001"} gives "--products 3002,3001"; with none named, --all is used.
        const QStringList arguments =
            QStringList{QStringLiteral("--user"), QStringLiteral("GERENTE"), QStringLiteral("publish")} + onTheDay + source +
            QStringList{QStringLiteral("--kind"), kind == TabelaDeCusto ? QStringLiteral("cost") : QStringLiteral("base"),
                        QStringLiteral("--figure"), QString::number(figure), QStringLiteral("--table"), table} +
            (products.isEmpty() ? QStringList{QStringLiteral("--all")} : QStringList{QStringLiteral("--products"), products.join(u',')});
        // Without --yes the run stops at the window's question with status 1, and the price rows
        // stay as they were.
        const BatchResult asked = runBatch(*m_db, arguments);
        QCOMPARE(asked.status, 1);
        QVERIFY2(asked.out.contains(parameters::publicationQuestion() + u'\n'), qPrintable(asked.out));
        QCOMPARE(publishedRows(*m_db), before);
        const BatchResult published = runBatch(*m_db, arguments + QStringList{QStringLiteral("--yes")});
        QVERIFY2(published.status == 0, qPrintable(published.err));
        QCOMPARE(publishedRows(*m_db), windowRows);
        // section(u'\n', 1) keeps everything after the question line. The batch must print the
        // same counts, preceded by "Tabela de preço" and the table number.
        QVERIFY2(published.out.contains(QStringLiteral("Tabela de preço %1: ").arg(table) + told.section(u'\n', 1) + u'\n'),
                 qPrintable(published.out));
    }

    // A table or product the choices cannot name, and an operator publishing: refused with the
    // reason, nothing written.
    void publishRefusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("err");
        // The shared prefix ends at --table. Each row supplies the table number and then either
        // --all or --products.
        const QStringList cost{QStringLiteral("--family"), QStringLiteral("30"), QStringLiteral("--kind"), QStringLiteral("cost"),
                               QStringLiteral("--figure"), QStringLiteral("2"), QStringLiteral("--table")};
        QTest::newRow("unknown table") << "GERENTE" << (cost + QStringList{"99", "--all"})
                                       << "A tabela de preço 99 não está entre as tabelas do tipo Tabela de Custo.\n";
        // Table 20 is the one the base-table row publishes into, so asked for as a cost table it
        // is refused like an unknown one.
        QTest::newRow("table of the other kind") << "GERENTE" << (cost + QStringList{"20", "--all"})
                                                 << "A tabela de preço 20 não está entre as tabelas do tipo Tabela de Custo.\n";
        QTest::newRow("unknown product") << "GERENTE" << (cost + QStringList{"10", "--products", "3002,9999"})
                                         << "O produto 9999 não está na lista desta exportação para a tabela de preço 10.\n";
        QTest::newRow("operator") << "OPERADOR" << (cost + QStringList{"10", "--all"})
                                  << "O usuário OPERADOR é operador: pode executar somente history, export, print e parameters list.\n";
    }
    void publishRefusals()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, choices);
        // --yes is always given, so the refusal comes from the choices or the user and not from
        // the unanswered question.
        restorePriceRows(*m_db);
        const QString before = publishedRows(*m_db);
        const BatchResult run = runBatch(*m_db, QStringList{QStringLiteral("--user"), user, QStringLiteral("publish")} + onTheDay +
                                                    choices + QStringList{QStringLiteral("--yes")});
        QCOMPARE(run.status, 1);
        // QTEST compares the whole error stream exactly, not just a part of it.
        QTEST(run.err, "err");
        QCOMPARE(publishedRows(*m_db), before);
    }

    // Logged into a database that a unit declares as its own processing database: refused as the
    // main window's start-up refuses it, nothing done.
    void unitProcessingDatabaseRefused()
    {
        // The unit's own service name is saved so it can be restored after the variation.
        const QString tnsnames = m_db->scalar(QStringLiteral("select tnsnames from velko_cst.unidade where id_unidade = 1"));
        const QString before = dayRows(*m_db);
        BatchResult run;
        {
            // The first statement makes unit 1 declare the very service the test logs into as its
            // processing database. The second restores the saved name, and the scope ends before
            // any check.
            const Variation v(*m_db,
                              QStringLiteral("UPDATE velko_cst.unidade SET tnsnames = '%1' WHERE id_unidade = 1").arg(m_db->serviceName()),
                              QStringLiteral("UPDATE velko_cst.unidade SET tnsnames = '%1' WHERE id_unidade = 1").arg(tnsnames));
            run = runBatch(*m_db, QStringList{QStringLiteral("--user"), QStringLiteral("GERENTE"), QStringLiteral("generate")} + onTheDay);
        }
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("Acesso ao banco de dados não permitido. Conecte-se no banco de dados liberado para "
                                         "processamento do custo.\n"));
        QCOMPARE(dayRows(*m_db), before);
    }

    // The first unit refused (a later day of its closed), the second generated: the status is
    // the first's.
    void secondUnitRunsAfterTheFirstRefused()
    {
        // Unit 2 gets one closed resale day, 16/03, later than the processed day, so generating
        // 15/03 for it is refused.
        m_db->exec(laterClosedResale(2, 1));
        const QString logs = m_db->scalar(QStringLiteral("select count(*) from velko_cst.log_custo where id_unidade = 1"));
        // Unit 2 is named before unit 1, and the output is expected in that order, with unit 1's
        // line last.
        const BatchResult run = runBatch(*m_db, QStringList{QStringLiteral("--user"), QStringLiteral("ANALISTA"), QStringLiteral("--unit"),
                                                            QStringLiteral("2"), QStringLiteral("--unit"), QStringLiteral("1"),
                                                            QStringLiteral("generate")} +
                                                    onTheDay);
        // The added resale day is removed before the checks, so a failure does not leave unit 2
        // blocked.
        m_db->exec(removeResaleDays);
        // The status is the refused unit's 1, even though unit 1 was generated after it.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.out.contains(QStringLiteral("Unidade 2, dia 2024-03-15: recusado, nada foi feito\n")), qPrintable(run.out));
        QVERIFY2(run.out.endsWith(QStringLiteral("Unidade 1, dia 2024-03-15: custo gerado\n")), qPrintable(run.out));
        // Exactly one new log row for unit 1 shows its generation ran once.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from velko_cst.log_custo where id_unidade = 1")).toInt(),
                 logs.toInt() + 1);
    }

    // history lists the capture that can be undone; undo-capture asks, then undoes it with
    // --yes, which the history then shows; a second undo finds nothing to undo.
    void historyAndUndoCapture()
    {
        // A fresh local fixture, since undoing the capture changes the day. Of its two
        // generations, only the 09:30 one is expected in the list of captures that can be undone.
        const auto db = fixtureDatabase(false);
        const QStringList operador{QStringLiteral("--user"), QStringLiteral("OPERADOR")};
        const BatchResult before = runBatch(*db, operador + QStringList{QStringLiteral("history")} + onTheDay);
        QCOMPARE(before.status, 0);
        QVERIFY2(before.out.contains(QStringLiteral("Capturas de preço que podem ser desfeitas:\nData Processamento\tUsuário\n"
                                                    "2024-03-16 09:30:00\tGERENTE\nUnidade")),
                 qPrintable(before.out));
        // The capture is named by the moment the history printed for it.
        const QStringList undo = QStringList{QStringLiteral("--user"), QStringLiteral("GERENTE"), QStringLiteral("undo-capture")} +
                                 onTheDay + QStringList{QStringLiteral("--capture"), QStringLiteral("2024-03-16 09:30:00")};
        // Without --yes the question is printed and the run ends with status 1.
        const BatchResult asked = runBatch(*db, undo);
        QCOMPARE(asked.status, 1);
        QVERIFY(asked.out.contains(QStringLiteral("Confirma desfazer captura do preço?\n")));
        const BatchResult undone = runBatch(*db, undo + QStringList{QStringLiteral("--yes")});
        QCOMPARE(undone.status, 0);
        const BatchResult after = runBatch(*db, operador + QStringList{QStringLiteral("history")} + onTheDay);
        QVERIFY2(after.out.contains(QStringLiteral("feita em 16/03/2024 09:30:00 desfeita.\n")), qPrintable(after.out));
        QVERIFY(!after.out.contains(QStringLiteral("Capturas de preço que podem ser desfeitas")));
        // Once the 09:30 capture is undone, the same command finds nothing to undo and ends with
        // status 1.
        const BatchResult gone = runBatch(*db, undo + QStringList{QStringLiteral("--yes")});
        QCOMPARE(gone.status, 1);
        QVERIFY(gone.out.contains(QStringLiteral("Não existe histório para desfazer captura de preço.\n")));
    }

    // parameters list shows the unit's sets to everyone; import-reference shows each line,
    // writes nothing while a line is refused or without --yes, and is refused to the operator.
    void parametersListAndImport()
    {
        const auto db = fixtureDatabase(false);
        QTemporaryDir folder;
        // Each call rewrites the same precos.csv and returns its path, so each run reads only the
        // newest sheet.
        const auto sheet = [&](const QByteArray& contents) {
            QFile f(folder.filePath(QStringLiteral("precos.csv")));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write the sheet");
            f.write(contents);
            return f.fileName();
        };
        const auto as = [](const char* user) { return QStringList{QStringLiteral("--user"), QString::fromLatin1(user)}; };
        const QStringList import{QStringLiteral("parameters"), QStringLiteral("import-reference"), QStringLiteral("--set"),
                                 QStringLiteral("10")};
        // The reference price that the sheet's code 2001 changes, going by the checks below: 20
        // before a successful import and 21.5 after.
        const auto price = [&] {
            return db->scalar(QStringLiteral("select preco_unitario from velko_cst.base_custo_referencia where id_produto = 110"));
        };

        const BatchResult list = runBatch(*db, as("OPERADOR") + QStringList{QStringLiteral("parameters"), QStringLiteral("list")});
        QCOMPARE(list.status, 0);
        // Set 10 must be listed for an operator too, since list is among the commands operators
        // may run.
        QVERIFY2(list.out.contains(QStringLiteral("\n10\t2024-03-01\tem aberto\t03/2024\t")), qPrintable(list.out));
        QVERIFY(list.out.endsWith(QStringLiteral("Unidade 1: conjuntos de parâmetros listados\n")));

        const QString good = sheet("C\xc3\xb3" "digo;Pre\xc3\xa7o\n2001;21,5\n");
        // An operator is refused the import even with --yes.
        const BatchResult operador = runBatch(*db, as("OPERADOR") + import + QStringList{good, QStringLiteral("--yes")});
        QCOMPARE(operador.status, 1);
        QVERIFY2(operador.err.contains(QStringLiteral("é operador")), qPrintable(operador.err));
        // Without --yes each line is shown with its old and new price, the status is 1 and the
        // price stays 20.
        const BatchResult asked = runBatch(*db, as("ANALISTA") + import + QStringList{good});
        QCOMPARE(asked.status, 1);
        QVERIFY2(asked.out.contains(QStringLiteral("linha 2\t2001\t20.00\t21.50\tAlterado\n")), qPrintable(asked.out));
        QCOMPARE(price(), QStringLiteral("20.000000"));

        // With no header, the product 9999 sits on the file's second line, so it is reported as
        // "linha 2". Lines are counted from the top of the file.
        const QString refused = sheet("2001;21,5\n9999;1\n");
        // One refused line stops the whole import, even with --yes: status 1 and no price changed,
        // including the valid 2001 line.
        const BatchResult partly = runBatch(*db, as("ANALISTA") + import + QStringList{refused, QStringLiteral("--yes")});
        QCOMPARE(partly.status, 1);
        QVERIFY2(partly.out.contains(QStringLiteral("linha 2\t9999\t-\t1.00\tRecusado: Produto não cadastrado\n")),
                 qPrintable(partly.out));
        QVERIFY(partly.err.contains(QStringLiteral("Há linhas recusadas: nenhum preço foi importado.")));
        QCOMPARE(price(), QStringLiteral("20.000000"));

        // A sheet with only valid lines and --yes imports them and ends with status 0.
        const BatchResult done = runBatch(*db, as("ANALISTA") + import + QStringList{sheet("2001;21,5\n"), QStringLiteral("--yes")});
        QCOMPARE(done.status, 0);
        QVERIFY(done.out.endsWith(QStringLiteral("Unidade 1: preços de referência importados\n")));
        QCOMPARE(price(), QStringLiteral("21.500000"));
    }

private:
    // The database shared by the tests that do not build their own, created once in initTestCase.
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
