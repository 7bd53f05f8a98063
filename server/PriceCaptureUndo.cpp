/*
 * Builds and runs a single block that restores average prices for slaughter and production
 * according to the flags. restoreCalls writes the calls with a given suffix, and restoreBlock
 * lists the remote calls first and then, when there is a link, the same calls locally. run builds
 * the block before checking that the link exists.
 */
#include "server/PriceCaptureUndo.h"

#include "session/DBXConnection.h"
#include "server/LinkCheck.h"
#include "server/LinkSuffix.h"

#include <QStringList>

namespace custos::server {

namespace {

QStringList restoreCalls(const QString& L, const ProcessFlags& flags)
{
    QStringList calls;
    // For example, with the slaughter flag only and link "LK", the block calls
    // pkg_abate.RESTAURAR_PRECO_MEDIO@LK and then pkg_abate.RESTAURAR_PRECO_MEDIO, both with the
    // same three binds.
    if (flags.slaughter())
        calls << QStringLiteral("velko_cst.pkg_abate.RESTAURAR_PRECO_MEDIO") + L +
                     QStringLiteral("(:id_unidade, :data_base, :data_processamento);");
    if (flags.industrializado)
        calls << QStringLiteral("velko_cst.pkg_industrializado.RESTAURAR_PRECO_MEDIO") + L +
                     QStringLiteral("(:id_unidade, :data_base, :data_processamento);");
    return calls;
}

} // namespace

QString restoreBlock(const PriceCaptureUndoInput& input)
{
    const QString L = linkSuffix(input.dbLink);
    QStringList lines{QStringLiteral("BEGIN")};
    lines << restoreCalls(L, input.flags);
    if (!L.isEmpty())
        lines << restoreCalls(QString(), input.flags);
    lines << QStringLiteral("END;");
    return lines.join(u'\n');
}

void PriceCaptureUndo::run(const PriceCaptureUndoInput& input)
{
    // Building the block first means an invalid link name raises OperationError before any query
    // is sent.
    const QString block = restoreBlock(input);
    requireDatabaseLink(m_connection, input.dbLink, input.unit);
    m_connection.execute(block, session::Params()
                                                  .setNumber(QStringLiteral("id_unidade"), input.unit)
                                                  .setDate(QStringLiteral("data_base"), input.generatedDay)
                                                  .setDateTime(QStringLiteral("data_processamento"), input.captureMoment));
}

} // namespace custos::server
