/*
 * Builds the ordered anonymous PL/SQL blocks of one cost-generation run, each paired with its log
 * line and its named binds. generationBlocks gets the link suffix from linkSuffix and the monthly
 * flag from the closing type. With a link it queues the configuration and cost-base blocks, always
 * queues the generation block, and with a link then queues the local clean-up and the four
 * copy-back blocks marked copyBack. The helpers only assemble text, and every value reaches the
 * server as a bind. The period predicate from periodOf is shared by the deletes and the copies, so
 * what is removed on one side is what the other side resends.
 */
#include "server/GenerationBlocks.h"

#include "server/LinkSuffix.h"

#include <QStringList>

namespace custos::server {

namespace {

using session::Params;

// The period predicate over a date column: the day, or the month of the day.
QString periodOf(const QString& column, bool monthly)
{
    // Both forms bind :data. For example, ("data", true) gives "data between trunc(:data,'MM') and
    // last_day(:data)" and ("data", false) gives "data = :data", so every block that uses the
    // predicate needs a "data" bind.
    return monthly ? column + QStringLiteral(" between trunc(:data,'MM') and last_day(:data)")
                   : column + QStringLiteral(" = :data");
}

// Wraps the lines in BEGIN and END; with newlines between them: {"  X;"} becomes "BEGIN\n
// X;\nEND;".
QString block(const QStringList& lines)
{
    return (QStringList{QStringLiteral("BEGIN")} + lines + QStringList{QStringLiteral("END;")}).join(u'\n');
}

// Block 1: the unit's configuration, replaced whole in the processing database (its parameter
// sets only for the unit).
QString configurationBlock(const QString& L)
{
    // L is "@link" and goes after the target table, so the deletes and inserts act on the remote
    // tables while each SELECT reads the local one. The deletes come before the inserts so the
    // refill meets no old rows; only PARAMETROS is limited to the unit.
    QStringList lines{QStringLiteral("  DELETE FROM VELKO_CST.UNIDADE") + L + u';',
                      QStringLiteral("  DELETE FROM VELKO_CST.PARAMETROS") + L + QStringLiteral(" WHERE id_unidade = :id_unidade;")};
    // This table list is repeated for the inserts below and must stay the same in both places.
    for (const char* table : {"MERCADO", "LINHA_INDUSTRIAL", "CATEGORIA_REVENDA"})
        lines << QStringLiteral("  DELETE FROM VELKO_CST.") + QLatin1String(table) + L + u';';
    lines << QStringLiteral("  INSERT INTO VELKO_CST.UNIDADE") + L + QStringLiteral(" SELECT * FROM VELKO_CST.UNIDADE;")
          << QStringLiteral("  INSERT INTO VELKO_CST.PARAMETROS") + L +
                 QStringLiteral(" SELECT * FROM VELKO_CST.PARAMETROS WHERE id_unidade = :id_unidade;");
    for (const char* table : {"MERCADO", "LINHA_INDUSTRIAL", "CATEGORIA_REVENDA"})
        lines << QStringLiteral("  INSERT INTO VELKO_CST.") + QLatin1String(table) + L + QStringLiteral(" SELECT * FROM VELKO_CST.") +
                     QLatin1String(table) + u';';
    return block(lines);
}

// Block 2: the cost bases from the month's start and the price captures of the period, which
// replace the remote ones (the period sent is the period deleted, so that a monthly unit keeps
// the other days of its month in the processing database). The rows replaced are chosen here and
// deleted in the processing database by key, one statement per table (pkg_link.limpa_envio).
QString costBasesBlock(const QString& L, bool monthly)
{
    const QString W = periodOf(QStringLiteral("data"), monthly);
    const QString localBases = QStringLiteral(" WHERE id_base_custo in (select b.id_base_custo from velko_cst.base_custo b"
                                              " where b.data_inicial >= :data_inicial and b.id_unidade = :id_unidade);");
    // limpa_envio runs first and removes the remote rows that the inserts below resend. It is
    // given the same link, unit, day, closing type and start date, so the rows it deletes match
    // the rows inserted.
    QStringList lines{QStringLiteral("  velko_cst.pkg_link.limpa_envio(:dblink, :id_unidade, :data, :tipo_fechamento, :data_inicial);")};
    // Remote cost bases other than the current one that are still open take DATA_FINAL from the
    // local row with the same id; when there is no local row, the scalar subquery yields null and
    // the base stays open.
    lines << QStringLiteral("  FOR REG IN (  ") << QStringLiteral("      SELECT * FROM VELKO_CST.BASE_CUSTO") + L
          << QStringLiteral("       WHERE ID_BASE_CUSTO <> :id_base_custo") << QStringLiteral("         AND DATA_FINAL IS NULL) LOOP ")
          << QStringLiteral("    UPDATE VELKO_CST.BASE_CUSTO") + L
          << QStringLiteral("       SET DATA_FINAL = (SELECT DATA_FINAL FROM VELKO_CST.BASE_CUSTO WHERE ID_BASE_CUSTO = REG.ID_BASE_CUSTO)")
          << QStringLiteral("     WHERE ID_BASE_CUSTO = REG.ID_BASE_CUSTO;   ") << QStringLiteral("  END LOOP;   ");
    // Each cost-base table receives the local rows of the unit's bases starting on or after
    // :data_inicial, all selected through localBases by id_base_custo.
    for (const char* table : {"BASE_CUSTO", "BASE_CUSTO_GRUPO", "BASE_CUSTO_MERCADO", "BASE_CUSTO_REFERENCIA", "PRODUTO_MERCADO",
                              "BASE_CUSTO_UF", "BASE_CUSTO_LINHA"})
        lines << QStringLiteral("  INSERT INTO VELKO_CST.") + QLatin1String(table) + L + QStringLiteral(" SELECT * FROM VELKO_CST.") +
                     QLatin1String(table) + localBases;
    // Only the price captures are sent for slaughter, chosen through the slaughters of the period.
    // Production sends its day records as well, because the child tables below are selected
    // through INDUSTRIAL.
    lines << QStringLiteral("  INSERT INTO VELKO_CST.ABATE_PRECO") + L
          << QStringLiteral("   SELECT * FROM VELKO_CST.ABATE_PRECO WHERE id_abate in (SELECT id_abate FROM VELKO_CST.ABATE"
                            " WHERE id_unidade = :id_unidade AND ") + W + QStringLiteral(");")
          << QStringLiteral("  INSERT INTO VELKO_CST.INDUSTRIAL") + L
          << QStringLiteral("   SELECT * FROM VELKO_CST.INDUSTRIAL WHERE id_unidade = :id_unidade AND ") + W + u';';
    for (const char* table : {"INDUSTRIAL_PRECO_MP", "INDUSTRIAL_PRECO", "INDUSTRIAL_INSUMO", "INDUSTRIAL_PRECO_RECEITA"})
        lines << QStringLiteral("  INSERT INTO VELKO_CST.") + QLatin1String(table) + L
              << QStringLiteral("   SELECT * FROM VELKO_CST.") + QLatin1String(table) +
                     QStringLiteral(" WHERE id_industrial in (SELECT id_industrial FROM VELKO_CST.INDUSTRIAL"
                                    " WHERE id_unidade = :id_unidade AND ") + W + QStringLiteral(");");
    lines << QStringLiteral("  INSERT INTO VELKO_CST.REVENDA_PRECO") + L
          << QStringLiteral("   SELECT * FROM VELKO_CST.REVENDA_PRECO WHERE id_revenda in (SELECT id_revenda FROM VELKO_CST.REVENDA"
                            " WHERE id_unidade = :id_unidade AND ") + W + QStringLiteral(");");
    return block(lines);
}

// Block 3: the generation; its log entry is always written here.
QString generationBlock(const QString& L, const ProcessFlags& flags)
{
    // gera_log_custo has no suffix, so the log entry is written locally even when the generation
    // runs remotely; gera_consumo runs on every run, whatever the flags.
    QStringList lines{QStringLiteral("velko_cst.pkg_base_custo.gera_log_custo(:id_unidade,:data_base,:atualiza_preco,:operacao,user,"
                                     ":data_processamento);"),
                      QStringLiteral("velko_cst.pkg_consumo.gera_consumo") + L + QStringLiteral("(:id_unidade, :data_base);")};
    // Slaughter integrates when either the pork or the beef flag is set. Resale's integra is the
    // only one not given :data_processamento.
    if (flags.slaughter())
        lines << QStringLiteral("velko_cst.pkg_abate.integra") + L +
                     QStringLiteral("(:id_unidade, :data_base, :atualiza_preco, :data_processamento);");
    if (flags.industrializado)
        lines << QStringLiteral("velko_cst.pkg_industrializado.integra") + L +
                     QStringLiteral("(:id_unidade, :data_base, :atualiza_preco, :data_processamento);");
    if (flags.revenda)
        lines << QStringLiteral("velko_cst.pkg_revenda.integra") + L + QStringLiteral("(:id_unidade, :data_base, :atualiza_preco);");
    return block(lines);
}

// The delete of one table's local rows of the period, keyed through its day record.
QStringList deleteThrough(const char* table, const char* key, const char* record, const QString& W)
{
    // For example, ("ABATE_PRODUTO", "id_abate", "ABATE", "data = :data") gives "DELETE FROM
    // VELKO_CST.ABATE_PRODUTO" and "WHERE id_abate in (SELECT id_abate FROM VELKO_CST.ABATE WHERE
    // id_unidade = :id_unidade AND data = :data);".
    return {QStringLiteral("        DELETE FROM VELKO_CST.") + QLatin1String(table),
            QStringLiteral("         WHERE %1 in (SELECT %1 FROM VELKO_CST.%2 WHERE id_unidade = :id_unidade AND ")
                    .arg(QLatin1String(key), QLatin1String(record)) +
                W + QStringLiteral(");")};
}

// Used for tables that carry id_unidade themselves, so the predicate applies to them directly.
QStringList deleteOfUnit(const char* table, const QString& predicate)
{
    return {QStringLiteral("        DELETE FROM VELKO_CST.") + QLatin1String(table),
            QStringLiteral("         WHERE id_unidade = :id_unidade AND ") + predicate + u';'};
}

// Block 4: the local results of the period, and the price captures of its days.
QString localCleanUpBlock(bool monthly)
{
    const QString W = periodOf(QStringLiteral("data"), monthly);
    const QString captures = periodOf(QStringLiteral("data_geracao_custo"), monthly);
    // Each family's child tables are deleted before its day record (ABATE, INDUSTRIAL, REVENDA),
    // because deleteThrough finds the child rows through those records; deleting the record first
    // would leave the children unmatched. The price histories are selected by data_geracao_custo,
    // not by data.
    QStringList lines = deleteOfUnit("CONSUMO", W);
    for (const char* table : {"ABATE_QUARTOS", "ABATE_PRODUTO", "ABATE_MATERIA_PRIMA", "ABATE_PRECO", "ABATE_PRECO_RECEITA"})
        lines << deleteThrough(table, "id_abate", "ABATE", W);
    lines << deleteOfUnit("ABATE", W) << deleteOfUnit("ABATE_PRECO_HISTORICO", captures);
    for (const char* table : {"INDUSTRIAL_PRODUTO", "INDUSTRIAL_MP", "INDUSTRIAL_INSUMO", "INDUSTRIAL_PRECO", "INDUSTRIAL_PRECO_MP",
                              "INDUSTRIAL_PRECO_RECEITA", "INDUSTRIAL_PRODUTO_ELABORACAO"})
        lines << deleteThrough(table, "id_industrial", "INDUSTRIAL", W);
    lines << deleteOfUnit("INDUSTRIAL", W) << deleteOfUnit("IND_PRECO_HISTORICO", captures);
    for (const char* table : {"REVENDA_PRODUTO", "REVENDA_PRECO"})
        lines << deleteThrough(table, "id_revenda", "REVENDA", W);
    lines << deleteOfUnit("REVENDA", W);
    return block(lines);
}

// The copy of one table's remote rows of the period; the indent is the block's.
QStringList copyOfUnit(const QString& indent, const char* table, const QString& L, const QString& predicate)
{
    // The suffix goes on the SELECT, so remote rows are read and inserted locally; the indent only
    // aligns the SELECT under the INSERT.
    return {QStringLiteral("        INSERT INTO VELKO_CST.") + QLatin1String(table),
            indent + QStringLiteral("SELECT * FROM VELKO_CST.") + QLatin1String(table) + L +
                QStringLiteral(" WHERE id_unidade = :id_unidade AND ") + predicate + u';'};
}

// The copy of one table's remote rows that belong to the unit's remote records of the period,
// read by the records' keys over there (pkg_link.copia).
QString copyThrough(const char* table, const char* record)
{
    // The table and record names are written into the call as quoted literals; the rest goes
    // through the dblink, id_unidade, data and tipo_fechamento binds.
    return QStringLiteral("        velko_cst.pkg_link.copia(:dblink, '%1', '%2', :id_unidade, :data, :tipo_fechamento);")
        .arg(QLatin1String(table), QLatin1String(record));
}

// Blocks 5 to 8: the unit's results of the period, copied back.
std::vector<QString> copyBackBlocks(const QString& L, bool monthly)
{
    const QString W = periodOf(QStringLiteral("data"), monthly);
    const QString captures = periodOf(QStringLiteral("data_geracao_custo"), monthly);
    const QString slaughterIndent(9, u' ');
    const QString productionIndent(15, u' ');

    // In each family the day record is copied first and the rows hung on it after, the reverse of
    // the clean-up's order.
    QStringList abate = copyOfUnit(slaughterIndent, "ABATE", L, W);
    for (const char* table : {"ABATE_MATERIA_PRIMA", "ABATE_PRODUTO", "ABATE_QUARTOS", "ABATE_PRECO", "ABATE_PRECO_RECEITA"})
        abate << copyThrough(table, "ABATE");
    abate << copyOfUnit(slaughterIndent, "ABATE_PRECO_HISTORICO", L, captures);

    QStringList industrial = copyOfUnit(productionIndent, "INDUSTRIAL", L, W);
    for (const char* table : {"INDUSTRIAL_PRECO_MP", "INDUSTRIAL_PRECO_RECEITA", "INDUSTRIAL_PRECO", "INDUSTRIAL_MP", "INDUSTRIAL_INSUMO",
                              "INDUSTRIAL_PRODUTO", "INDUSTRIAL_PRODUTO_ELABORACAO"})
        industrial << copyThrough(table, "INDUSTRIAL");
    industrial << copyOfUnit(productionIndent, "IND_PRECO_HISTORICO", L, captures);

    QStringList revenda = copyOfUnit(productionIndent, "REVENDA", L, W);
    for (const char* table : {"REVENDA_PRODUTO", "REVENDA_PRECO"})
        revenda << copyThrough(table, "REVENDA");

    // Gives four blocks (consumption, slaughter, production, resale), which with the clean-up make
    // blocks 4 to 8.
    return {block(copyOfUnit(slaughterIndent, "CONSUMO", L, W)), block(abate), block(industrial), block(revenda)};
}

// These are the binds that the period predicate and :id_unidade need in blocks 4 to 8.
Params unitAndDay(const GenerationInput& input)
{
    return Params().setNumber(QStringLiteral("id_unidade"), input.unit).setDate(QStringLiteral("data"), input.day);
}

} // namespace

QStringList generationOpeningLines(const GenerationInput& input)
{
    return {QStringLiteral("Conectando em ") + input.tnsNames + QStringLiteral("..."), QStringLiteral(".")};
}

std::vector<GenerationBlock> generationBlocks(const GenerationInput& input)
{
    // An invalid link name raises OperationError here, before any block is built; an empty link
    // gives an empty L, and only the generation block follows.
    const QString L = linkSuffix(input.dbLink);
    // Only exactly "M" is monthly; "m", an empty value or any other text gives a daily period.
    const bool monthly = input.closingType == QLatin1String("M");
    std::vector<GenerationBlock> blocks;

    if (!L.isEmpty()) {
        blocks.push_back({QStringLiteral("Enviando parâmetros"), configurationBlock(L),
                          Params().setNumber(QStringLiteral("id_unidade"), input.unit)});
        // The empty log line keeps this block under the "Enviando parâmetros" line already logged.
        blocks.push_back({QString(), costBasesBlock(L, monthly),
                          Params()
                              .setText(QStringLiteral("dblink"), input.dbLink)
                              .setText(QStringLiteral("tipo_fechamento"), input.closingType)
                              .setNumber(QStringLiteral("id_base_custo"), input.idBaseCusto)
                              .setNumber(QStringLiteral("id_unidade"), input.unit)
                              .setDate(QStringLiteral("data_inicial"), input.dataInicialMes)
                              .setDate(QStringLiteral("data"), input.day)});
    }

    Params generation;
    generation.setNumber(QStringLiteral("id_unidade"), input.unit).setDate(QStringLiteral("data_base"), input.day);
    // atualiza_preco is 1 or 0 only when some process flag is set. With every flag false, it is
    // bound as a typed null even when capturePrices is true.
    if (input.flags.any())
        generation.setInteger(QStringLiteral("atualiza_preco"), input.capturePrices ? 1 : 0);
    else
        generation.setNull(QStringLiteral("atualiza_preco"), session::BindType::Integer);
    generation.setText(QStringLiteral("operacao"), QStringLiteral("G"))
        .setDateTime(QStringLiteral("data_processamento"), input.moment);
    blocks.push_back({QStringLiteral("Gerando informações de custo"), generationBlock(L, input.flags), generation});

    if (!L.isEmpty()) {
        // The clean-up has no suffix, so it deletes local rows. It is marked copyBack so that it
        // shares one transaction with the four copies.
        blocks.push_back({QStringLiteral("Limpando dados locais"), localCleanUpBlock(monthly), unitAndDay(input), true});
        QString line = QStringLiteral("Transferindo informações");
        for (QString& text : copyBackBlocks(L, monthly)) {
            blocks.push_back({line, std::move(text),
                              unitAndDay(input)
                                  .setText(QStringLiteral("dblink"), input.dbLink)
                                  .setText(QStringLiteral("tipo_fechamento"), input.closingType),
                              true});
            // Only the first copy-back block logs "Transferindo informações"; the other three get
            // an empty line.
            line.clear();
        }
    }
    return blocks;
}

} // namespace custos::server
