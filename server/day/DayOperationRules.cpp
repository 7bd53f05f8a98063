/*
 * Turns the day as loaded into the checks, questions and actions of the day operations, each
 * reporting through the caller's Notify. The checks read the cost data module's datasets (DayState
 * for the process states, the parameter set, the production and slaughter rows) and use
 * server::DayClosing for the listings it returns. The closing and reopening paths stop at the
 * first failed check, ask their question last, and only then run the closing procedure and report
 * completion. Every function reads the module as it stands, so it must still hold the day being
 * acted on.
 */
#include "server/day/DayOperationRules.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "server/DayClosing.h"
#include "server/day/DayDatasets.h"
#include "server/day/DayOperationValues.h"
#include "server/day/DayState.h"
#include "server/day/DayStatements.h"
#include "session/DBXConnection.h"
#include "server/PriceCaptureUndo.h"
#include "catalogue/Areas.h"

namespace custos::dayproc {

namespace {

// A plain message with only an OK button; the handler's return is ignored because nothing is
// asked.
void inform(const Notify& notify, NoticeType type, const QString& text)
{
    notify(Notice{type, NoticeButtons::Ok, text, {}});
}

// A check's refusal or question: head, the request line and the listed values, the complete
// list as the detail.
bool notifyListing(const Notify& notify, NoticeType type, NoticeButtons buttons, const QString& head,
                   const QString& request, const server::Listing& listing)
{
    // Carriage returns separate the head, the request and the listing text, which may be
    // shortened; the complete listing goes as the detail. The return matters only for OkCancel,
    // where it tells whether the user chose to go on.
    return notify(Notice{type, buttons, head + u'\r' + request + u'\r' + listing.text, listing.complete});
}

bool ask(const Notify& notify, const QString& question)
{
    // True only when the handler answers Yes; any other answer declines the operation.
    return notify(Notice{NoticeType::Confirmation, NoticeButtons::YesNo, question, {}});
}

// No later day may be closed (generation and reopening).
bool noLaterClosings(const server::DayClosing& closing, double unit, const QDate& day, const Notify& notify)
{
    const server::Listing later = closing.laterClosedDays(unit, day);
    // An empty listing means no later day is closed. Otherwise the message lists those days and
    // the check fails.
    if (later.isEmpty())
        return true;
    notifyListing(notify, NoticeType::Error, NoticeButtons::Ok, QStringLiteral("Existem fechamentos posteriores a esta data."),
                  QStringLiteral("Para reabrir essa data você deverá desfazer o fechamento das seguintes datas:"), later);
    return false;
}

// The checks run in a fixed order, and the first failure refuses without asking: the production's
// warning, then earlier days still open, then unprocessed production orders, then purchase orders
// as the day's rule requires. Only past all of them is the question asked and the closing run.
Outcome closeDay(const data::TDataModule_Custo& module, double unit, const QDate& day, const Notify& notify)
{
    const server::DayClosing closing(module);
    const data::catalogue::IndustrializadoChain& industrializado = module.production().Industrializado;
    // The warning is read only when the production has a row; an inactive or empty production
    // skips this check.
    if (industrializado.dataSet.isActive() && !industrializado.dataSet.isEmpty()) {
        const QString warning = industrializado.MSG_ADVERTENCIA().asString();
        if (!warning.isEmpty()) {
            inform(notify, NoticeType::Error, QStringLiteral("Não é possível processar fechamento: ") + warning);
            return Outcome::Refused;
        }
    }
    const server::Listing open = closing.earlierOpenDays(unit, day);
    if (!open.isEmpty()) {
        notifyListing(notify, NoticeType::Error, NoticeButtons::Ok, QStringLiteral("Existem datas anteriores sem fechamento."),
                      QStringLiteral("Você deve executar o fechamento dos seguintes dias abaixo:"), open);
        return Outcome::Refused;
    }
    const data::catalogue::ResultadoChain& resultado = module.production().Resultado;
    // The production unit is null when the production result has no row, and that null is what
    // both order checks receive.
    const QVariant productionUnit = resultado.dataSet.isActive() && !resultado.dataSet.isEmpty()
                                        ? resultado.ID_UNIDADE().value()
                                        : QVariant();
    const server::Listing orders = closing.unprocessedProductionOrders(productionUnit, day);
    if (!orders.isEmpty()) {
        notifyListing(notify, NoticeType::Error, NoticeButtons::Ok,
                      QStringLiteral("Existem Ordens de Produção concluídas que não foram processadas."),
                      QStringLiteral("Por favor, gere novamente o Custo para incluir as seguintes Ordens de Produção:"), orders);
        return Outcome::Refused;
    }
    const server::PurchaseOrderRule rule = closing.purchaseOrderRule(day);
    // NotChecked skips the purchase-order listing entirely. With Blocks the listing is an error
    // that refuses; otherwise it is information with OK/Cancel.
    if (rule != server::PurchaseOrderRule::NotChecked) {
        const server::Listing purchases = closing.unprocessedPurchaseOrders(productionUnit, day);
        if (!purchases.isEmpty()) {
            const bool blocks = rule == server::PurchaseOrderRule::Blocks;
            const bool goOn = notifyListing(
                notify, blocks ? NoticeType::Error : NoticeType::Information,
                blocks ? NoticeButtons::Ok : NoticeButtons::OkCancel,
                QStringLiteral("Existem Ordens de Compra que não foram processadas."),
                QStringLiteral("Por favor, gere novamente o Custo para incluir as seguintes Ordens de Compra:"), purchases);
            // Example: with a non-blocking rule, pending orders and OK chosen, control falls
            // through to the closing question. Cancel returns Refused, not Declined, because the
            // refusal comes from a check.
            if (blocks || !goOn)
                return Outcome::Refused;
        }
    }
    if (!ask(notify, QStringLiteral("Deseja realizar o fechamento do custo ?")))
        return Outcome::Declined;
    // closingValues reads the module at this point, so the datasets must still hold the day the
    // checks ran on.
    closing.close(closingValues(module, day));
    inform(notify, NoticeType::Information, QStringLiteral("Processo de fechamento concluído!"));
    return Outcome::Done;
}

Outcome reopenDay(const data::TDataModule_Custo& module, double unit, const QDate& day, const Notify& notify)
{
    const server::DayClosing closing(module);
    // Reopening shares the generation rule that no later day may be closed, so days can only be
    // reopened latest first.
    if (!noLaterClosings(closing, unit, day, notify))
        return Outcome::Refused;
    if (!ask(notify, QStringLiteral("Deseja DESFAZER o fechamento do custo ?")))
        return Outcome::Declined;
    // reopeningValues passes ids only for the processes whose closing date is set.
    closing.reopen(reopeningValues(module, day));
    inform(notify, NoticeType::Information, QStringLiteral("Processo de reabertura concluído!"));
    return Outcome::Done;
}

} // namespace

bool databaseAllowed(const data::TDataModule_Custo& module, const Notify& notify)
{
    session::DBXConnection& connection = module.connection();
    const session::Result result = connection.query(
        statements::unitDatabaseCheck,
        session::Params().setText(QStringLiteral("database"), connection.param(QStringLiteral("DATABASE"))));
    // The query counts the units that declare the connection's DATABASE parameter as their own;
    // the check passes only when the CONTADOR column reads zero.
    if (result.value(0, result.indexOf(QStringLiteral("CONTADOR"))).toDouble() == 0)
        return true;
    inform(notify, NoticeType::Error,
           QStringLiteral("Acesso ao banco de dados não permitido. Conecte-se no banco de dados liberado para "
                          "processamento do custo."));
    return false;
}

bool dayShowsInformation(const data::TDataModule_Custo& module, const QDate& day, const Notify& notify)
{
    const data::Field& inicio = module.parameters().DATA_INICIO_SISTEMA();
    // A null start date lets every day through. Otherwise only the date part is compared, so the
    // start day itself passes.
    if (inicio.isNull() || day >= inicio.asDateTime().date())
        return true;
    inform(notify, NoticeType::Information,
           QStringLiteral("Versão liberada para informações a partir de ") + inicio.asString() + QStringLiteral("."));
    return false;
}

bool slaughterLoaded(const data::TDataModule_Custo& module, const Notify& notify)
{
    const data::DataSet& abate = module.slaughter().Abate.dataSet;
    // An inactive dataset counts as no slaughter, as does an active one with no rows.
    if (abate.isActive() && !abate.isEmpty())
        return true;
    inform(notify, NoticeType::Information,
           QStringLiteral("Não existe informação a ser detalhada. Por favor, selecione uma data com movimento de abate."));
    return false;
}

bool generationAllowed(const data::TDataModule_Custo& module, double unit, const QDate& day, const Notify& notify)
{
    // A closed slaughter or a closed production blocks the generation; a closed resale alone does
    // not.
    if (!DayState::of(module).allowsGeneration()) {
        inform(notify, NoticeType::Information,
               QStringLiteral("O dia já foi fechado. Para reprocessar você deverá reabrir o dia."));
        return false;
    }
    // A temporary DayClosing is built only to get the later-closings listing.
    return noLaterClosings(server::DayClosing(module), unit, day, notify);
}

Outcome closeOrReopenDay(const data::TDataModule_Custo& module, double unit, const QDate& day, const Notify& notify,
                         std::optional<ClosingPath> wanted)
{
    const DayState state = DayState::of(module);
    // When no process dataset holds a row, there is nothing to close or reopen.
    if (!state.hasProcess()) {
        inform(notify, NoticeType::Information,
               QStringLiteral("Não existem informações para gerar o fechamento do custo, selecione uma data com "
                              "movimento de abate e desossa!."));
        return Outcome::Refused;
    }
    // Any open process makes the action a closing; it becomes a reopening only when every present
    // process is closed. Example: slaughter closed, production open and resale absent give Close.
    const ClosingPath path = state.closesOnAction() ? ClosingPath::Close : ClosingPath::Reopen;
    // wanted lets a caller insist on one path. A mismatch is reported as an error and refused
    // instead of running the other procedure.
    if (wanted && *wanted != path) {
        inform(notify, NoticeType::Error,
               path == ClosingPath::Reopen ? QStringLiteral("O dia já está fechado: não há o que fechar.")
                                           : QStringLiteral("O dia não está fechado: não há o que reabrir."));
        return Outcome::Refused;
    }
    return path == ClosingPath::Close ? closeDay(module, unit, day, notify) : reopenDay(module, unit, day, notify);
}

bool priceCaptureUndoAllowed(const data::TDataModule_Custo& module, const Notify& notify)
{
    // Any closed process, resale included, blocks the undo.
    if (DayState::of(module).allowsPriceCaptureUndo())
        return true;
    inform(notify, NoticeType::Information,
           QStringLiteral("Para desfazer a captura de preços é necessário desfazer o fechamento do custo!"));
    return false;
}

bool openPriceCaptures(data::TDataModule_Custo& module, double unit, const QDate& day, const Notify& notify)
{
    // The history dataset stays open either way; the result only tells whether there is anything
    // to undo.
    if (!openDayHistory(module.closingAndHistory().HistoricoCusto, unit, day).isEmpty())
        return true;
    inform(notify, NoticeType::Information, QStringLiteral("Não existe histório para desfazer captura de preço."));
    return false;
}

QString priceCaptureUndoQuestion()
{
    return QStringLiteral("Confirma desfazer captura do preço?");
}

QString priceCaptureUndoFailure(const QString& error)
{
    // A carriage return separates the fixed text from the error text the caller supplies.
    return QStringLiteral("Falha ao desfazer captura do preço. Verifique!") + u'\r' + QStringLiteral("Erro: ") + error;
}

void undoPriceCapture(const data::TDataModule_Custo& module, double unit, const QDate& generatedDay,
                      const QDateTime& captureMoment)
{
    // The link and the process flags come from the loaded parameter set, so it must still be the
    // day's when this runs.
    server::PriceCaptureUndo(module.connection())
        .run({unit, generatedDay, captureMoment, dbLink(module), processFlags(module)});
}

bool openDayLog(data::TDataModule_Custo& module, double unit, const QDate& day, const Notify& notify)
{
    // As with the price captures, the log stays open even when empty, and an empty log returns
    // false after the message.
    if (!openDayHistory(module.closingAndHistory().LogCusto, unit, day).isEmpty())
        return true;
    inform(notify, NoticeType::Information, QStringLiteral("Não existe Histórico de Geração e Fechamento!"));
    return false;
}

} // namespace custos::dayproc
