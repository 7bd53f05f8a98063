// The blocks a generation sends, by the run's values: which blocks, the exact generation block,
// the period of the deletes and of the copies, the capture flag, and the link name check.

#include "server/GenerationBlocks.h"
#include "server/Listing.h"
#include "server/OperationError.h"
#include "server/PriceCaptureUndo.h"

#include <QTest>

using namespace custos::server;

namespace {

// Builds a run for unit 1 on 15 March 2024, with base 7 and a month starting on 1 March. Only the
// link, the closing type, the capture flag and the process flags vary between rows, so every
// difference in the blocks traces back to one of these four.
GenerationInput input(const QString& link, const QString& closingType, bool capture, ProcessFlags flags)
{
    GenerationInput in;
    in.unit = 1;
    in.day = QDate(2024, 3, 15);
    in.moment = QDateTime(QDate(2024, 3, 16), QTime(8, 0));
    in.capturePrices = capture;
    in.dbLink = link;
    in.tnsNames = QStringLiteral("CUSTOS_UN2");
    in.closingType = closingType;
    in.idBaseCusto = 7;
    in.dataInicialMes = QDate(2024, 3, 1);
    in.flags = flags;
    return in;
}

// Every process flag is on.
const ProcessFlags all{true, true, true, true};

// Joins the items with '\n' and adds no trailing newline, so the result can be compared exactly
// with a block's text; for example, {"BEGIN", "END;"} gives "BEGIN\nEND;".
QString lines(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* l : list)
        out << QString::fromUtf8(l);
    return out.join(u'\n');
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry GenerationInput and ProcessFlags as
// data columns.
Q_DECLARE_METATYPE(GenerationInput)
Q_DECLARE_METATYPE(ProcessFlags)

class tst_generation_blocks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the number of blocks (1 locally, 8 over the link), the exact generation text
    // and the expected atualiza_preco bind. That bind is 1 when capture is on, 0 when the box is
    // cleared, and null when no process runs.
    void generationBlock_data()
    {
        QTest::addColumn<GenerationInput>("in");
        QTest::addColumn<int>("blockCount");
        QTest::addColumn<QString>("generation");
        QTest::addColumn<QVariant>("atualizaPreco");

        QTest::newRow("no link, every process") << input({}, QStringLiteral("M"), true, all) << 1
            << lines({"BEGIN",
                      "velko_cst.pkg_base_custo.gera_log_custo(:id_unidade,:data_base,:atualiza_preco,:operacao,user,:data_processamento);",
                      "velko_cst.pkg_consumo.gera_consumo(:id_unidade, :data_base);",
                      "velko_cst.pkg_abate.integra(:id_unidade, :data_base, :atualiza_preco, :data_processamento);",
                      "velko_cst.pkg_industrializado.integra(:id_unidade, :data_base, :atualiza_preco, :data_processamento);",
                      "velko_cst.pkg_revenda.integra(:id_unidade, :data_base, :atualiza_preco);",
                      "END;"})
            << QVariant(qlonglong(1));
        // Over the link the package calls carry @UNIDADE2, but gera_log_custo has no suffix, so
        // the log entry is written in the central database.
        QTest::newRow("link, monthly") << input(QStringLiteral("UNIDADE2"), QStringLiteral("M"), true, all) << 8
            << lines({"BEGIN",
                      "velko_cst.pkg_base_custo.gera_log_custo(:id_unidade,:data_base,:atualiza_preco,:operacao,user,:data_processamento);",
                      "velko_cst.pkg_consumo.gera_consumo@UNIDADE2(:id_unidade, :data_base);",
                      "velko_cst.pkg_abate.integra@UNIDADE2(:id_unidade, :data_base, :atualiza_preco, :data_processamento);",
                      "velko_cst.pkg_industrializado.integra@UNIDADE2(:id_unidade, :data_base, :atualiza_preco, :data_processamento);",
                      "velko_cst.pkg_revenda.integra@UNIDADE2(:id_unidade, :data_base, :atualiza_preco);",
                      "END;"})
            << QVariant(qlonglong(1));
        // With every flag off, only the log entry and the consumption call remain, and
        // atualiza_preco is bound as null even though capture is requested.
        QTest::newRow("no process flag") << input({}, QString(), true, {}) << 1
            << lines({"BEGIN",
                      "velko_cst.pkg_base_custo.gera_log_custo(:id_unidade,:data_base,:atualiza_preco,:operacao,user,:data_processamento);",
                      "velko_cst.pkg_consumo.gera_consumo(:id_unidade, :data_base);",
                      "END;"})
            << QVariant();
        // With the middle two flags off, pkg_industrializado drops out while pkg_abate and
        // pkg_revenda stay. Capture off binds 0, not null.
        QTest::newRow("check box cleared, pigs and resale") << input({}, QString(), false, {true, false, false, true}) << 1
            << lines({"BEGIN",
                      "velko_cst.pkg_base_custo.gera_log_custo(:id_unidade,:data_base,:atualiza_preco,:operacao,user,:data_processamento);",
                      "velko_cst.pkg_consumo.gera_consumo(:id_unidade, :data_base);",
                      "velko_cst.pkg_abate.integra(:id_unidade, :data_base, :atualiza_preco, :data_processamento);",
                      "velko_cst.pkg_revenda.integra(:id_unidade, :data_base, :atualiza_preco);",
                      "END;"})
            << QVariant(qlonglong(0));
    }
    void generationBlock()
    {
        QFETCH(GenerationInput, in);
        QFETCH(int, blockCount);
        const std::vector<GenerationBlock> blocks = generationBlocks(in);
        QCOMPARE(int(blocks.size()), blockCount);
        // Over the link the configuration send and the cost-base send come first, so the
        // generation block is at index 2. A single local block is at index 0.
        const GenerationBlock& generation = blocks[blockCount == 1 ? 0 : 2];
        QTEST(generation.text, "generation");
        QCOMPARE(generation.logLine, QStringLiteral("Gerando informações de custo"));
        // find returns a pointer, so the QVERIFY guards the dereferences below it.
        const custos::session::BindValue* flag = generation.params.find(QStringLiteral("atualiza_preco"));
        QVERIFY(flag);
        QCOMPARE(flag->type, custos::session::BindType::Integer);
        QFETCH(QVariant, atualizaPreco);
        // The null state is compared first because a null QVariant converts to 0, which would make
        // the null and 0 rows indistinguishable.
        QCOMPARE(flag->value.isNull(), atualizaPreco.isNull());
        if (!atualizaPreco.isNull())
            QCOMPARE(flag->value.toLongLong(), atualizaPreco.toLongLong());
        // The operation bind is "G" in every row.
        QCOMPARE(generation.params.find(QStringLiteral("operacao"))->value.toString(), QStringLiteral("G"));
    }

    // Over the link: the configuration block as sent, then the period of each delete and copy.
    void linkBlocks_data()
    {
        // The closing type picks the period in the SQL: "D" matches the day alone, while "M"
        // covers the whole month of :data through trunc and last_day.
        QTest::addColumn<QString>("closingType");
        QTest::addColumn<QString>("period");
        QTest::newRow("daily") << QStringLiteral("D") << QStringLiteral("data = :data");
        QTest::newRow("monthly") << QStringLiteral("M") << QStringLiteral("data between trunc(:data,'MM') and last_day(:data)");
    }
    void linkBlocks()
    {
        QFETCH(QString, closingType);
        QFETCH(QString, period);
        // Over the link the layout is: block 0 sends the configuration, block 1 sends the cost
        // bases and captures, block 2 generates, block 3 deletes locally, and blocks 4 to 7 copy
        // back.
        const std::vector<GenerationBlock> blocks = generationBlocks(input(QStringLiteral("UNIDADE2"), closingType, true, all));
        QCOMPARE(blocks[0].text,
                 lines({"BEGIN",
                        "  DELETE FROM VELKO_CST.UNIDADE@UNIDADE2;",
                        "  DELETE FROM VELKO_CST.PARAMETROS@UNIDADE2 WHERE id_unidade = :id_unidade;",
                        "  DELETE FROM VELKO_CST.MERCADO@UNIDADE2;",
                        "  DELETE FROM VELKO_CST.LINHA_INDUSTRIAL@UNIDADE2;",
                        "  DELETE FROM VELKO_CST.CATEGORIA_REVENDA@UNIDADE2;",
                        "  INSERT INTO VELKO_CST.UNIDADE@UNIDADE2 SELECT * FROM VELKO_CST.UNIDADE;",
                        "  INSERT INTO VELKO_CST.PARAMETROS@UNIDADE2 SELECT * FROM VELKO_CST.PARAMETROS WHERE id_unidade = :id_unidade;",
                        "  INSERT INTO VELKO_CST.MERCADO@UNIDADE2 SELECT * FROM VELKO_CST.MERCADO;",
                        "  INSERT INTO VELKO_CST.LINHA_INDUSTRIAL@UNIDADE2 SELECT * FROM VELKO_CST.LINHA_INDUSTRIAL;",
                        "  INSERT INTO VELKO_CST.CATEGORIA_REVENDA@UNIDADE2 SELECT * FROM VELKO_CST.CATEGORIA_REVENDA;",
                        "END;"}));
        // value(1) gives an empty string rather than crashing if the block has fewer lines, so a
        // short block fails the comparison cleanly.
        const QStringList costBases = blocks[1].text.split(u'\n');
        // The remote rows the copies replace are deleted over there, for the period the closing type gives.
        QCOMPARE(costBases.value(1), QStringLiteral("  velko_cst.pkg_link.limpa_envio(:dblink, :id_unidade, :data, :tipo_fechamento,"
                                                    " :data_inicial);"));
        // The link name and closing type reach limpa_envio as bind values, not as text inside the
        // call.
        QCOMPARE(blocks[1].params.find(QStringLiteral("dblink"))->value.toString(), QStringLiteral("UNIDADE2"));
        QCOMPARE(blocks[1].params.find(QStringLiteral("tipo_fechamento"))->value.toString(), closingType);
        QVERIFY(costBases.contains(QStringLiteral("   SELECT * FROM VELKO_CST.ABATE_PRECO WHERE id_abate in (SELECT id_abate FROM "
                                                  "VELKO_CST.ABATE WHERE id_unidade = :id_unidade AND ") + period + QStringLiteral(");")));
        // Cost-base lines are chosen by data_inicial from the month's start, not by the
        // closing-type period. This line therefore reads the same for both rows.
        QVERIFY(costBases.contains(QStringLiteral("  INSERT INTO VELKO_CST.BASE_CUSTO_LINHA@UNIDADE2 SELECT * FROM VELKO_CST.BASE_CUSTO_LINHA"
                                                  " WHERE id_base_custo in (select b.id_base_custo from velko_cst.base_custo b"
                                                  " where b.data_inicial >= :data_inicial and b.id_unidade = :id_unidade);")));
        QCOMPARE(blocks[3].logLine, QStringLiteral("Limpando dados locais"));
        // The local delete uses the same period as the copy-back, so the rows removed are exactly
        // the rows brought back.
        QVERIFY(blocks[3].text.split(u'\n').contains(QStringLiteral("         WHERE id_unidade = :id_unidade AND ") + period + u';'));
        QCOMPARE(blocks[4].logLine, QStringLiteral("Transferindo informações"));
        // Block 4 is checked in full: it copies consumption from the unit over the link, for the
        // unit and the period.
        QCOMPARE(blocks[4].text, lines({"BEGIN", "        INSERT INTO VELKO_CST.CONSUMO"}) + QStringLiteral("\n         SELECT * FROM "
                 "VELKO_CST.CONSUMO@UNIDADE2 WHERE id_unidade = :id_unidade AND ") + period + QStringLiteral(";\nEND;"));
        // Every table deleted locally is copied back.
        for (const char* table : {"ABATE_PRECO_RECEITA", "INDUSTRIAL_PRODUTO_ELABORACAO", "ABATE_PRECO_HISTORICO", "IND_PRECO_HISTORICO",
                                  "REVENDA_PRECO"}) {
            const QString name = QStringLiteral("VELKO_CST.") + QLatin1String(table);
            // The trailing '\n' keeps a shorter name from matching a longer one; for example,
            // "DELETE FROM VELKO_CST.ABATE_PRECO" alone would also match ABATE_PRECO_RECEITA.
            QVERIFY2(blocks[3].text.contains(QStringLiteral("DELETE FROM ") + name + u'\n'), table);
            bool copied = false;
            // A table counts as copied back if any of blocks 4 to 7 either inserts into it
            // directly or names it in a pkg_link.copia call.
            for (int b = 4; b < 8; ++b)
                copied = copied || blocks[std::size_t(b)].text.contains(QStringLiteral("INSERT INTO ") + name + u'\n') ||
                         blocks[std::size_t(b)].text.contains(QStringLiteral("pkg_link.copia(:dblink, '%1',").arg(QLatin1String(table)));
            QVERIFY2(copied, table);
        }
        // copyBack is set exactly on blocks 3 to 7, the local delete and the copies. The three
        // sends before them have it cleared.
        for (int b = 0; b < 8; ++b)
            QCOMPARE(blocks[std::size_t(b)].copyBack, b >= 3);
    }

    // The rows cover a second statement, a quote, a leading digit, a space and a 31-character
    // name. Each of them must be refused.
    void linkNameRefused_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("statement") << QStringLiteral("UNIDADE2; DROP TABLE x");
        QTest::newRow("quote") << QStringLiteral("UN\"2");
        QTest::newRow("digit first") << QStringLiteral("2UNIDADE");
        QTest::newRow("space") << QStringLiteral("UNIDADE 2");
        QTest::newRow("too long") << QString(31, u'A');
    }
    // The same names are refused both when building a generation and when building an undo, and
    // both refusals throw OperationError.
    void linkNameRefused()
    {
        QFETCH(QString, link);
        QVERIFY_THROWS_EXCEPTION(OperationError, generationBlocks(input(link, QString(), true, all)));
        PriceCaptureUndoInput undo;
        undo.dbLink = link;
        undo.flags = all;
        QVERIFY_THROWS_EXCEPTION(OperationError, custos::server::restoreBlock(undo));
    }

    // Resale is never restored, even with all flags on. Over the link the remote call comes before
    // the local one. When only the last flag is set, the block is an empty BEGIN/END.
    void restoreBlocks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<ProcessFlags>("flags");
        QTest::addColumn<QString>("block");
        QTest::newRow("local, resale never restored") << QString() << all
            << lines({"BEGIN",
                      "velko_cst.pkg_abate.RESTAURAR_PRECO_MEDIO(:id_unidade, :data_base, :data_processamento);",
                      "velko_cst.pkg_industrializado.RESTAURAR_PRECO_MEDIO(:id_unidade, :data_base, :data_processamento);",
                      "END;"});
        QTest::newRow("over the link, both databases") << QStringLiteral("UNIDADE2") << ProcessFlags{false, true, false, false}
            << lines({"BEGIN",
                      "velko_cst.pkg_abate.RESTAURAR_PRECO_MEDIO@UNIDADE2(:id_unidade, :data_base, :data_processamento);",
                      "velko_cst.pkg_abate.RESTAURAR_PRECO_MEDIO(:id_unidade, :data_base, :data_processamento);",
                      "END;"});
        QTest::newRow("no process") << QString() << ProcessFlags{false, false, false, true} << lines({"BEGIN", "END;"});
    }
    void restoreBlocks()
    {
        QFETCH(QString, link);
        QFETCH(ProcessFlags, flags);
        PriceCaptureUndoInput undo;
        undo.dbLink = link;
        undo.flags = flags;
        // QTEST compares the built block with the "block" column of the current row.
        QTEST(custos::server::restoreBlock(undo), "block");
    }
};

// The tests run without a GUI application.
QTEST_GUILESS_MAIN(tst_generation_blocks)
#include "tst_generation_blocks.moc"
