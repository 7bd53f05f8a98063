/*
 * Runs one batch command for one unit at a time. runUnit logs in with the account and the unit as
 * the session company, then checks the operator's rights and the database. It loads the company
 * row and hands control to runCommand, which loads the day before calling one handler per command.
 * Handlers talk to the user through notifier(), which prints notices and answers questions Yes
 * only under --yes, and through printError. A handler returns Refused when a rule or an answer
 * stops it, and Done when the work is done. runUnit maps exceptions to Refused or Failed and
 * always ends with one summary line for the unit.
 */
#include "tools/batch/BatchRun.h"

#include "data/ClientDataSet.h"
#include "server/CostGeneration.h"
#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "session/DatabaseError.h"
#include "server/day/DayDatasets.h"
#include "server/day/DayOperationValues.h"
#include "parameters/ExportSource.h"
#include "results/export/GridWorkbook.h"
#include "app/Login.h"
#include "server/OperationError.h"
#include "parameters/PriceList.h"
#include "parameters/PricePublisher.h"
#include "data/Query.h"
#include "results/ProductionResult.h"
#include "results/SlaughterResult.h"
#include "results/print/PagePrinting.h"
#include "results/print/ResultPrint.h"
#include "catalogue/Areas.h"

#include <memory>


namespace custos::batch {

namespace {

// Shared by the printed date-time cells and by undo-capture's match of --capture against
// DATA_HISTORICO as text, so both sides must use this same format.
const QString momentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The commands that change something; an operator may only look (history, the parameter
// sets' list), export and print.
bool changesSomething(const BatchOptions& options)
{
    // Dereferences the command without a check, so it must be set before a unit runs.
    const Command command = *options.command;
    // Parameters counts as a change only with the import action: "parameters list" stays allowed
    // to an operator.
    return command != Command::History && command != Command::Export && command != Command::Print &&
           !(command == Command::Parameters && options.parametersAction == ParametersAction::List);
}

QString doneText(const BatchOptions& options)
{
    // The text of a Done status for each command; parameters tells listing from importing by its
    // action.
    switch (*options.command) {
    case Command::Generate:
        return QStringLiteral("custo gerado");
    case Command::Close:
        return QStringLiteral("dia fechado");
    case Command::Reopen:
        return QStringLiteral("dia reaberto");
    case Command::History:
        return QStringLiteral("histórico listado");
    case Command::UndoCapture:
        return QStringLiteral("captura de preço desfeita");
    case Command::Export:
        return QStringLiteral("planilha gravada");
    case Command::Print:
        return QStringLiteral("PDF gravado");
    case Command::Publish:
        return QStringLiteral("preços exportados");
    case Command::Parameters:
        return options.parametersAction == ParametersAction::List ? QStringLiteral("conjuntos de parâmetros listados")
                                                                  : QStringLiteral("preços de referência importados");
    }
    // Reached only for a value outside the enum, since every case above returns.
    return QStringLiteral("concluído");
}

QString statusText(Status status, const BatchOptions& options)
{
    switch (status) {
    case Status::Done:
        return doneText(options);
    case Status::Refused:
        return QStringLiteral("recusado, nada foi feito");
    case Status::Usage:
    // Usage and Failed both fall through to the same "falhou".
    case Status::Failed:
        break;
    }
    return QStringLiteral("falhou");
}

// A message's line breaks (carriage returns) as the terminal's.
QString forTerminal(QString text)
{
    // Each CR becomes an LF, so "a\r\nb\r" gives "a\n\nb\n", and the loop below trims that to
    // "a\n\nb" because Qt::endl adds the one final break.
    text.replace(u'\r', u'\n');
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString number(double value)
{
    // Unit, family and table numbers are doubles printed without decimals: 12.0 prints "12" and
    // 12.6 rounds to "13".
    return QString::number(value, 'f', 0);
}

QString cell(const data::Field& field, int row)
{
    // Reads the given row straight from the field's data set, so the data set's current record is
    // neither used nor moved.
    const QVariant value = field.dataSet().value(row, field.index());
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(momentFormat);
    return value.toString();
}

} // namespace

BatchRun::BatchRun(const BatchOptions& options, Account account, QTextStream& out, QTextStream& err)
    : m_options(options), m_account(std::move(account)), m_out(out), m_err(err)
{
}

void BatchRun::printError(const QString& text)
{
    // Flushing the normal output first keeps a message on the error output after everything
    // already printed.
    m_out.flush();
    m_err << forTerminal(text) << Qt::endl;
}

dayproc::Notify BatchRun::notifier()
{
    // The function captures this, so it must not be called after the BatchRun is gone.
    return [this](const dayproc::Notice& notice) {
        // An OK-only notice is information: errors go to the error output, the rest to the output,
        // and it always counts as accepted.
        if (notice.buttons == dayproc::NoticeButtons::Ok) {
            if (notice.type == dayproc::NoticeType::Error)
                printError(notice.text);
            else
                m_out << forTerminal(notice.text) << Qt::endl;
            return true;
        }
        // A question is printed first; without --yes it gets the error line and false, and each
        // caller then returns Refused.
        m_out << forTerminal(notice.text) << Qt::endl;
        if (m_options.yes) {
            m_out << QStringLiteral("--yes: sim") << Qt::endl;
            return true;
        }
        printError(QStringLiteral("Pergunta sem resposta: use --yes para prosseguir. Nada foi feito."));
        return false;
    };
}

Status BatchRun::runUnit(const QString& company)
{
    const Command command = *m_options.command;
    Status status = Status::Failed;
    try {
        // The connection and the data module live only inside this try, so each unit gets its own
        // login and is disconnected before the next.
        session::DBXConnection connection;
        data::TDataModule_Custo module(connection);
        const QString level =
            app::logIn(connection, {m_account.database, m_account.user, m_account.password, company});
        const bool operador = app::isOperator(level);
        // The operator check comes before the database check, so an operator asking for a change
        // is refused without any further query.
        if (operador && changesSomething(m_options)) {
            printError(QStringLiteral("O usuário %1 é operador: pode executar somente history, export, print e parameters list.")
                           .arg(connection.param(QStringLiteral("USER_NAME"))));
            status = Status::Refused;
        } else if (!dayproc::databaseAllowed(module, notifier())) {
            status = Status::Refused;
        } else {
            // GetEmpresa is reopened under this login, and the unit number handed on comes from
            // its codigoEmpresa rather than from the company string.
            data::Query& getEmpresa = module.slaughter().GetEmpresa;
            getEmpresa.close();
            getEmpresa.open();
            status = runCommand(module, module.slaughter().codigoEmpresa(), operador);
        }
    } catch (const app::UnregisteredUserError&) {
        printError(app::UnregisteredUserError::message());
        status = Status::Refused;
    } catch (const server::OperationError& error) {
        printError(error.message());
        status = Status::Refused;
    } catch (const session::DatabaseError& error) {
        printError(error.userText());
        status = error.kind() == session::DatabaseErrorKind::PackageRefusal ? Status::Refused : Status::Failed;
    } catch (const std::exception& error) {
        printError(QString::fromUtf8(error.what()));
        status = Status::Failed;
    }
    // The summary is printed whatever the status; parameters has no day, so its line leaves the
    // day out.
    if (command == Command::Parameters)
        m_out << QStringLiteral("Unidade %1: %2").arg(company, statusText(status, m_options)) << Qt::endl;
    else
        m_out << QStringLiteral("Unidade %1, dia %2: %3")
                     .arg(company, m_options.day.toString(Qt::ISODate), statusText(status, m_options))
              << Qt::endl;
    return status;
}

Status BatchRun::runCommand(data::TDataModule_Custo& module, double unit, bool operador)
{
    // Parameters works on the unit's sets alone and skips every step of loading the day.
    if (*m_options.command == Command::Parameters)
        return parameterSets(module.connection(), unit);
    // Order matters: the day is read, then checked by dayShowsInformation, and only after that are
    // its datasets opened and the edit rights applied.
    dayproc::DayRead read = dayproc::openParametrosWithDay(module, unit, m_options.day);
    if (!dayproc::dayShowsInformation(module, m_options.day, notifier()))
        return Status::Refused;
    dayproc::openDayDatasets(module, std::move(read), operador);
    dayproc::applyEditRights(module, operador);
    switch (*m_options.command) {
    case Command::Generate:
        return generate(module, unit);
    case Command::Close:
    case Command::Reopen:
        return closeOrReopen(module, unit);
    case Command::History:
        return history(module, unit);
    case Command::UndoCapture:
        return undoCapture(module, unit);
    case Command::Export:
        return exportResult(module);
    case Command::Print:
        return printResult(module);
    case Command::Publish:
        return publish(module, unit);
    case Command::Parameters:
        break;
    }
    // Only Parameters can reach this point, and it has already returned above.
    return Status::Usage;
}

Status BatchRun::generate(data::TDataModule_Custo& module, double unit)
{
    if (!dayproc::generationAllowed(module, unit, m_options.day, notifier()))
        return Status::Refused;
    // capturePrices is true unless --no-price-capture was given.
    const server::GenerationInput input = dayproc::generationInput(module, unit, m_options.day, dayproc::processingMoment(),
                                                                   m_options.capturePrices);
    // Each progress line is printed as soon as the generation reports it.
    server::CostGeneration(module.connection()).run(input, [this](const QString& line) { m_out << line << Qt::endl; });
    return Status::Done;
}

Status BatchRun::closeOrReopen(data::TDataModule_Custo& module, double unit)
{
    const dayproc::ClosingPath wanted =
        m_options.command == Command::Close ? dayproc::ClosingPath::Close : dayproc::ClosingPath::Reopen;
    // Any outcome other than Done, such as a question left unanswered, is reported as Refused.
    return dayproc::closeOrReopenDay(module, unit, m_options.day, notifier(), wanted) == dayproc::Outcome::Done
               ? Status::Done
               : Status::Refused;
}

Status BatchRun::history(data::TDataModule_Custo& module, double unit)
{
    // The log is printed only when openDayLog accepts the day, but the capture list below is
    // printed either way.
    if (dayproc::openDayLog(module, unit, m_options.day, notifier())) {
        const data::catalogue::LogCustoChain& log = module.closingAndHistory().LogCusto;
        m_out << QStringLiteral("Data\tUsuário\tHistórico") << Qt::endl;
        for (int row = 0; row < log.dataSet.recordCount(); ++row)
            m_out << cell(log.DATA_HISTORICO(), row) << u'\t' << cell(log.USUARIO(), row) << u'\t'
                  << forTerminal(cell(log.HISTORICO(), row)) << Qt::endl;
    }
    const data::catalogue::HistoricoCustoChain& history = module.closingAndHistory().HistoricoCusto;
    // These are the captures that undo-capture can match, printed in the same format --capture is
    // compared with.
    const data::DataSet& captures = dayproc::openDayHistory(history, unit, m_options.day);
    if (!captures.isEmpty()) {
        m_out << QStringLiteral("Capturas de preço que podem ser desfeitas:") << Qt::endl;
        m_out << QStringLiteral("Data Processamento\tUsuário") << Qt::endl;
        for (int row = 0; row < captures.recordCount(); ++row)
            m_out << cell(history.DATA_HISTORICO(), row) << u'\t' << cell(history.USUARIO_HISTORICO(), row) << Qt::endl;
    }
    return Status::Done;
}

Status BatchRun::undoCapture(data::TDataModule_Custo& module, double unit)
{
    const dayproc::Notify notify = notifier();
    // The short-circuit opens the captures only after the undo has been allowed.
    if (!dayproc::priceCaptureUndoAllowed(module, notify) || !dayproc::openPriceCaptures(module, unit, m_options.day, notify))
        return Status::Refused;
    const data::catalogue::HistoricoCustoChain& captures = module.closingAndHistory().HistoricoCusto;
    const QString wanted = m_options.capture.toString(momentFormat);
    int found = -1;
    // The loop stops at the first row whose DATA_HISTORICO prints exactly as the --capture text,
    // to the second.
    for (int row = 0; row < captures.dataSet.recordCount() && found < 0; ++row) {
        if (cell(captures.DATA_HISTORICO(), row) == wanted)
            found = row;
    }
    if (found < 0) {
        printError(QStringLiteral("Não existe captura de preço de %1 a desfazer neste dia.").arg(wanted));
        return Status::Refused;
    }
    // An OK/Cancel question that, like the others, passes only under --yes.
    if (!notify({dayproc::NoticeType::Confirmation, dayproc::NoticeButtons::OkCancel, dayproc::priceCaptureUndoQuestion(), {}}))
        return Status::Refused;
    // Values are read from the matched row by index, independent of the data set's current record.
    const auto value = [&](const data::Field& field) { return captures.dataSet.value(found, field.index()); };
    try {
        dayproc::undoPriceCapture(module, value(captures.ID_UNIDADE()).toDouble(),
                                  value(captures.DATA_GERACAO_CUSTO()).toDateTime().date(),
                                  value(captures.DATA_HISTORICO()).toDateTime());
    } catch (const session::DatabaseError& error) {
        printError(dayproc::priceCaptureUndoFailure(error.userText()));
        return Status::Failed;
    }
    return Status::Done;
}

// CDS_Resultado on the family's row, as the main window positions it for the family's windows;
// false, after the message, when the day has no result of the family.
bool BatchRun::locateFamily(data::TDataModule_Custo& module)
{
    const data::catalogue::ResultadoChain& resultado = module.production().Resultado;
    // Expects --family to be set. An inactive data set and a missing family row both end in the
    // message and false.
    if (resultado.dataSet.isActive() && resultado.dataSet.locate(resultado.ID_FAMILIA(), *m_options.family))
        return true;
    printError(QStringLiteral("A família %1 não tem resultado de produção neste dia.").arg(number(*m_options.family)));
    return false;
}

// The result's data opened over the day as the main window leaves it for the result window,
// as the window's show opens it; none, after the message, when the day has no such result.
std::unique_ptr<results::ResultData> BatchRun::openResult(data::TDataModule_Custo& module)
{
    std::unique_ptr<results::ResultData> result;
    // --slaughter needs the day's slaughter data loaded; otherwise the production family must be
    // located first.
    if (m_options.slaughter) {
        if (!dayproc::slaughterLoaded(module, notifier()))
            return nullptr;
        result = std::make_unique<results::SlaughterResult>(module, m_options.day);
    } else {
        if (!locateFamily(module))
            return nullptr;
        result = std::make_unique<results::ProductionResult>(module, m_options.day);
    }
    // Callers always receive opened data, or null after a message has been printed.
    result->open();
    return result;
}

// The result's grids written as the window's export writes them.
Status BatchRun::exportResult(data::TDataModule_Custo& module)
{
    const std::unique_ptr<results::ResultData> result = openResult(module);
    if (!result)
        return Status::Refused;
    // Writes to --out; a failed write comes back as an exception that runUnit turns into a status.
    results::writeGridsToWorkbook(m_options.outFile, result->exportedGrids());
    m_out << results::workbookWrittenText(m_options.outFile) << Qt::endl;
    return Status::Done;
}

// The result's pages written as the window's preview saves them.
Status BatchRun::printResult(data::TDataModule_Custo& module)
{
    const std::unique_ptr<results::ResultData> result = openResult(module);
    if (!result)
        return Status::Refused;
    results::writePdf(m_options.outFile, results::resultDocument(module, *result));
    m_out << results::workbookWrittenText(m_options.outFile) << Qt::endl;
    return Status::Done;
}

// The table list on the row of the table's number, as the chooser moves it; false, after the
// message, when the kind has no table of that number.
bool BatchRun::chooseTable(const data::catalogue::TabelaCustoChain& tables)
{
    // RecNo counts from 1. On a match the list stays on that row, which currentTargets then reads;
    // compares the NUMERO value as a float with the requested table number.
    for (int row = 1; row <= tables.dataSet.recordCount(); ++row) {
        tables.dataSet.setRecNo(row);
        if (tables.NUMERO().asFloat() == *m_options.table)
            return true;
    }
    printError(QStringLiteral("A tabela de preço %1 não está entre as tabelas do tipo %2.")
                   .arg(number(*m_options.table), *m_options.kind == int(parameters::TableKind::Custo)
                                                      ? QStringLiteral("Tabela de Custo")
                                                      : QStringLiteral("Tabela Base")));
    return false;
}

// The products ticked, in the list's order as the window writes them: every one, or those of
// the codes named; false, after the message, when a code named is not in the list.
bool BatchRun::tickProducts(const data::catalogue::ProductListChain& list,
                            std::vector<parameters::TickedProduct>& ticked)
{
    // Starts with every code named and loses each one found. With --all and no codes it is already
    // empty, and removeAll also clears a code named twice.
    QStringList unlisted = m_options.products;
    for (int row = 0; row < list.dataSet.recordCount(); ++row) {
        parameters::TickedProduct product = parameters::listedProduct(list, row);
        if (m_options.allProducts || m_options.products.contains(product.codigoProduto)) {
            unlisted.removeAll(product.codigoProduto);
            ticked.push_back(std::move(product));
        }
    }
    if (unlisted.isEmpty())
        return true;
    // Only the first code not found is named, and ticked may already hold products by then.
    printError(QStringLiteral("O produto %1 não está na lista desta exportação para a tabela de preço %2.")
                   .arg(unlisted.first(), number(*m_options.table)));
    return false;
}

// The choices of the price table export window made from the options: the same lists, the
// same statuses and detail text, the same single transaction.
Status BatchRun::publish(data::TDataModule_Custo& module, double unit)
{
    parameters::ExportSource source;
    // With --family, locateFamily leaves Resultado on the family's row, which supplies the unit
    // and the family name; without it the source is the resale family and group of this unit.
    if (m_options.family) {
        if (!locateFamily(module))
            return Status::Refused;
        const data::catalogue::ResultadoChain& resultado = module.production().Resultado;
        source = parameters::exportSource(parameters::ProductionFamily{
            resultado.ID_UNIDADE().asFloat(), m_options.day, *m_options.family, resultado.FAMILIA().asString()});
    } else {
        source = parameters::exportSource(
            parameters::ResaleGroup{unit, m_options.day, *m_options.resaleFamily, *m_options.group, {}, {}});
    }

    // The tables are opened for the kind, then positioned on the chosen number, and only then read
    // for targets, so these three steps must keep this order.
    parameters::openPriceTables(module, parameters::TableKind(*m_options.kind));
    const data::catalogue::TabelaCustoChain& tables = module.priceTables().TabelaCusto;
    if (!chooseTable(tables))
        return Status::Refused;
    const parameters::PriceTargets targets = parameters::currentTargets(tables);
    parameters::openProductList(module, source.listSource(), targets, *m_options.figure);
    std::vector<parameters::TickedProduct> ticked;
    // productList picks, through a pointer to member, which of the price tables' product lists
    // this source fills.
    if (!tickProducts(module.priceTables().*source.productList, ticked))
        return Status::Refused;
    // An empty selection, for example --all over an empty list, is refused before any question is
    // asked.
    if (ticked.empty()) {
        printError(QStringLiteral("Não há produtos a exportar para a tabela de preço %1.").arg(number(*m_options.table)));
        return Status::Refused;
    }
    if (!notifier()({dayproc::NoticeType::Confirmation, dayproc::NoticeButtons::YesNo,
                     parameters::publicationQuestion(), {}}))
        return Status::Refused;
    // Runs only after the confirmation, and the count it returns is printed for the table.
    const parameters::PublishedCount count = parameters::PricePublisher(module).publish(ticked, targets, source.detalhes);
    m_out << QStringLiteral("Tabela de preço %1: ").arg(number(*m_options.table)) << parameters::publishedText(count)
          << Qt::endl;
    return Status::Done;
}

} // namespace custos::batch
