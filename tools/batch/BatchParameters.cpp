// custos-batch parameters: the unit's parameter sets listed, and a set's reference prices
// imported from a sheet, with the rules and the messages of "Parâmetros de Custo".
#include "tools/batch/BatchRun.h"

#include "session/DBXConnection.h"
#include "server/OperationError.h"
#include "parameters/ParameterSetMaintenance.h"
#include "parameters/ReferencePriceImport.h"

namespace custos::batch {

namespace {

// A set's start or end date prints as ISO text, and an invalid date, the open end of a set, prints
// "em aberto".
QString day(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("em aberto"); }

// Two decimals, so 12.5 prints "12.50"; no value prints "-".
QString amount(const std::optional<double>& value) { return value ? QString::number(*value, 'f', 2) : QStringLiteral("-"); }

} // namespace

Status BatchRun::parameterSets(session::DBXConnection& connection, double unit)
{
    parameters::ParameterSetMaintenance maintenance(connection, unit);
    // Listing prints one tab-separated line per set and writes nothing; any other action imports,
    // reading *m_options.set and m_options.sheetFile.
    if (m_options.parametersAction == ParametersAction::List) {
        m_out << QStringLiteral("conjunto\tinício\tfim\tmês\talterado por\tem") << Qt::endl;
        for (const parameters::SetSummary& s : maintenance.sets())
            m_out << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                         .arg(QString::number(s.id, 'f', 0), day(s.start), day(s.end), s.period, s.changedBy,
                              s.changedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                  << Qt::endl;
        return Status::Done;
    }
    const parameters::ParameterSet set = maintenance.load(*m_options.set);
    // A set of another unit is stopped by an OperationError, which runUnit reports as Refused.
    if (set.unit != unit)
        throw server::OperationError(QStringLiteral("O conjunto de parâmetros %1 não é da unidade %2.")
                                         .arg(QString::number(set.id, 'f', 0), QString::number(unit, 'f', 0)));
    // The preview only compares sheet lines with the set and the product names; nothing is saved
    // yet.
    const parameters::ImportPreview preview = parameters::previewReferencePrices(
        parameters::readSheet(m_options.sheetFile), set, maintenance.names(parameters::Lookup::Product));
    for (const parameters::ImportLine& line : preview.lines) {
        m_out << QStringLiteral("linha %1\t%2\t%3\t%4\t%5")
                     .arg(line.line)
                     .arg(line.code, amount(line.current), amount(line.price), parameters::stateText(line.state));
        if (!line.reason.isEmpty())
            m_out << QStringLiteral(": ") << line.reason;
        m_out << Qt::endl;
    }
    m_out << preview.summary() << Qt::endl;
    // One refused line stops the whole import, so prices are written either all together or not at
    // all.
    if (preview.count(parameters::ImportState::Refused) > 0) {
        printError(QStringLiteral("Há linhas recusadas: nenhum preço foi importado."));
        return Status::Refused;
    }
    // With nothing to apply the run still counts as Done, not Refused.
    if (!preview.canApply()) {
        m_out << QStringLiteral("Nenhum preço a gravar.") << Qt::endl;
        return Status::Done;
    }
    const QString question = QStringLiteral("Gravar os preços de referência no conjunto de parâmetros %1?")
                                 .arg(QString::number(set.id, 'f', 0));
    // Answered Yes only under --yes; otherwise nothing is saved.
    if (!notifier()({dayproc::NoticeType::Confirmation, dayproc::NoticeButtons::YesNo, question, {}}))
        return Status::Refused;
    // Saves the loaded set with the preview's reference prices applied to it.
    maintenance.save(set, parameters::withReferencePrices(set, preview));
    return Status::Done;
}

} // namespace custos::batch
