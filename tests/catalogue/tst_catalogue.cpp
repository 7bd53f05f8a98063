// The datasets of the cost data module against the real server, on a generated day with
// slaughter, production and resale and on the day after it, which has no movement: every
// dataset a window opens (walked from the module) opens with the parameters its windows set and
// has the rows expected of it, its declared fields hold values of their kind and width, each of
// its aggregates equals the same expression computed by the server over the statement's rows,
// and the figures the statements compute match the fixture's hand-worked costs. Then the
// parameter set reader, the process parameter rule and the family filter.
#include "tests/catalogue/CatalogueChecks.h"
#include "tests/support/CatalogueDay.h"
#include "data/DataError.h"
#include "data/DataSource.h"
#include "tests/catalogue/WalkRows.h"
#include "tests/catalogue/WindowParameters.h"

#include <QtTest>
#include <cmath>

using custos::data::ClientDataSet;
using custos::data::DataSet;
using custos::data::Query;
using custos::data::TDataModule_Custo;
using custos::session::BindType;
using custos::session::Params;
using custos::test::addWalkRows;
using custos::test::CatalogueDay;
using custos::test::checkValuesAndAggregates;
using custos::test::DayIds;
using custos::test::kDia;
using custos::test::kDiaSemMovimento;
using custos::test::openedDataSets;
using custos::test::setDayParameters;
using custos::test::setParam;

// Runs against one generated day (CatalogueDay) that every test shares. Tests that open datasets
// call openAll first, so parameters an earlier test changed are reset to the day's values before
// anything is read.
class TestCatalogue : public QObject
{
    Q_OBJECT
    std::unique_ptr<CatalogueDay> m_day;
    // Filled once in initTestCase from catalogueDayIds. setDayParameters reads it on every
    // openAll, so the fixture's ids and the preset families and price tables stay the same across
    // tests.
    DayIds m_ids;

    // Despite its name, this only closes and sets parameters; each caller opens the dataset it
    // checks. Closing first matters because a dataset left open would keep the rows it fetched
    // with the previous day's parameters.
    void openAll(QDate day)
    {
        // findChildren without FindDirectChildrenOnly reaches datasets at any depth. That is wider
        // than openedDataSets, so it also closes datasets no window opens, such as the closing
        // queries.
        for (DataSet* dataSet : m_day->module->findChildren<DataSet*>())
            dataSet->close();
        // The list of unset parameters is dropped here. initTestCase already required it to be
        // empty for kDia, and the names it matches against do not change with the day.
        setDayParameters(*m_day->module, day, m_ids);
    }

    // Reads a field of the current record of a dataset looked up by its Latin-1 object name.
    QVariant value(const char* dataSet, const char* field)
    {
        return m_day->module->dataSet(QString::fromLatin1(dataSet)).fieldByName(QString::fromLatin1(field)).value();
    }

private Q_SLOTS:
    // Steps run in this order: locale, then the day and its fixture, then the ids, then the
    // parameters. catalogueDayIds reads id_abate from the generated day, and setDayParameters
    // needs those ids.
    void initTestCase()
    {
        // Display texts are checked later as "874,00" and "72,8 %", which needs the Brazilian
        // decimal comma and number format for the whole run.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_day = std::make_unique<CatalogueDay>();
        m_day->db->loadFixture(QStringLiteral("catalogue_parametros.sql"));
        m_ids = custos::test::catalogueDayIds(*m_day);
        // Any parameter of a window's dataset that has no entry in setDayParameters' tables fails
        // the run before any test. It is listed as "dataset.parameter", e.g.
        // "CDS_Abate.SOME_PARAM".
        const QStringList unset = setDayParameters(*m_day->module, kDia, m_ids);
        QVERIFY2(unset.isEmpty(), qPrintable(QStringLiteral("no value for ") + unset.join(u' ')));
    }

    // Every dataset a window opens, walked from the module, with the rows it has on the day and
    // on the day without movement.
    void everyDataSetOpens_data()
    {
        // One data row per dataset walked from the module, carrying the record counts expected on
        // kDia and on kDiaSemMovimento.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rowsOnTheDay");
        QTest::addColumn<int>("rowsWithoutMovement");
        QTest::addColumn<QString>("problem");
        // Keyed by object name. The first number is the count on the day with movement, the second
        // the count on the day after. Datasets holding totals, such as Q_Peso_Vivo, keep one row
        // even without movement.
        const QMap<QString, std::pair<int, int>> rows{
            {"GetEmpresa", {1, 1}},
            {"Q_Moeda", {1, 1}},
            {"CDS_Abate", {1, 0}},
            {"CDS_AbateAcumulado", {1, 1}}, // the month so far still holds the 15th
            {"CDS_Compra", {1, 1}},         // the purchases of a slaughter id, whatever the day
            {"CDS_AbateProduto", {2, 0}},
            {"CDS_Abate_Produto_Nivel2", {2, 0}},
            {"CDS_CondenacaoMiudos", {1, 0}},
            {"Q_Peso_Vivo", {1, 1}}, // one row of sums, empty without a live weighing
            {"CDS_Industrializado", {1, 0}},
            {"CDS_Resultado", {2, 0}},
            {"CDS_ResultadoAcumulado", {2, 2}},
            {"Q_ProcessosProducaoFamilia", {1, 0}},
            {"CDS_Resultado_DT", {2, 0}},
            {"CDS_MateriaPrima_DT", {1, 0}},
            {"CDS_Insumos", {1, 0}},
            {"CDS_ProducaoElaboracao", {2, 0}},
            {"CDS_CondenacaoDesossa", {1, 0}},
            {"CDS_Revenda", {1, 0}},
            {"CDS_ResumoRevenda", {1, 0}},
            {"CDS_ResumoRevendaAcumulado", {1, 1}},
            {"CDS_ResultadoRevenda", {2, 0}},
            {"CDS_Parametros", {1, 1}},
            {"Q_DiasFechados", {0, 0}},
            {"Q_DiasAbertos", {0, 1}}, // the 15th is still open
            {"Q_ValidaOP", {0, 0}},
            {"Q_ValidaAcertos", {0, 0}},
            {"CDS_HistoricoCusto", {1, 0}},
            {"CDS_LogCusto", {2, 0}},
            {"CDS_TabelaCusto", {1, 1}},
            {"CDS_ExportarTabelaPreco", {1, 0}},
            {"CDS_ExportarTabelaRevenda", {2, 0}},
        };
        // The names come from the module itself, not from the table. A dataset added to the module
        // is therefore walked even when the table lacks it.
        QStringList walked;
        for (const DataSet* dataSet : openedDataSets(*m_day->module))
            walked << dataSet->objectName();
        // Each row addWalkRows reports becomes one data row named after its dataset. A non-empty
        // problem text makes everyDataSetOpens fail that row with the text.
        addWalkRows(walked, rows, [](const QString& name, std::pair<int, int> expected, const QString& problem) {
            QTest::newRow(qPrintable(name)) << name << expected.first << expected.second << problem;
        });
    }
    void everyDataSetOpens()
    {
        QFETCH(QString, name);
        QFETCH(int, rowsOnTheDay);
        QFETCH(int, rowsWithoutMovement);
        QFETCH(QString, problem);
        // Checked before the dataset is looked up, so a row carrying a problem fails with its own
        // message.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        DataSet& dataSet = m_day->module->dataSet(name);
        // kDia first, then kDiaSemMovimento. openAll between them closes everything and rebinds
        // the day, so the second open reads the empty day rather than cached rows.
        for (const QDate day : {kDia, kDiaSemMovimento}) {
            openAll(day);
            dataSet.open();
            QCOMPARE(dataSet.recordCount(), day == kDia ? rowsOnTheDay : rowsWithoutMovement);
            // checkValuesAndAggregates reports wrong kinds and mismatched aggregates through
            // QTest::qFail, which only records the failure. The check that follows returns so the
            // second day is not run on top of a failure.
            const QStringList tooWide = checkValuesAndAggregates(*m_day->connection, dataSet);
            if (QTest::currentTestFailed())
                return;
            // Texts wider than their declared field width are listed together as "FIELD \"text\""
            // in one message.
            QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(u' ')));
        }
    }

    // Figures the statements compute, against the fixture's costs worked out by hand
    // (tests/db/tst_packages.cpp): 2,500 kg of carcass for 50,000.00 less 3,000.00 ICMS and
    // 2,775.00 PIS/Cofins credits, plus 500.00 commission and 100.00 freight; by-products'
    // result 461.50 + 412.50 = 874.00, apportioned by weight.
    // A statement that gives no order names the row to read by one of its fields (rowField,
    // rowValue); the others are read on their first row.
    void figuresOfTheDay_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("rowField");
        QTest::addColumn<double>("rowValue");
        // One expectation per figure. rowField stays nullptr for datasets read on their first row.
        const struct
        {
            const char* dataSet;
            const char* field;
            double expected;
            // nullptr becomes an empty QString in the data row, which figuresOfTheDay takes as
            // "read the first row".
            const char* rowField = nullptr;
            double rowValue = 0;
        } rows[] = {
            {"CDS_Abate", "CABECAS", 10},
            {"CDS_Abate", "CREDITOS", 5775},
            {"CDS_Abate", "CUSTO_TOTAL", 44825},
            {"CDS_Abate", "TOTAL_APROVEITAMENTO", 874},
            {"CDS_Abate", "VALOR_APROVEITAMENTO_CB", 87.4},
            {"CDS_Abate", "CUSTO_TOTAL_CB", 4395.1},
            {"CDS_Abate", "CUSTO_TOTAL_KG", 17.5804},
            {"CDS_Abate", "CUSTO_TOTAL_ARR", 263.706},
            {"CDS_Abate", "T_CUSTO_TOTAL_KG", 17.5804},
            {"CDS_Abate", "PESO_VIVO", 5000},
            {"CDS_AbateAcumulado", "VALOR_MOD", 250},
            {"CDS_AbateAcumulado", "CUSTO_TOTAL", 45200},
            {"CDS_AbateAcumulado", "CUSTO_TOTAL_KG", 17.7304},
            {"CDS_Compra", "CUSTO_CABECA", 4482.5},
            {"CDS_CondenacaoMiudos", "PECAS_OPERACIONAL", 2},
            {"CDS_CondenacaoMiudos", "PESO_CONDENADO_NAO_OPERACIONAL", 6},
            {"Q_Peso_Vivo", "QNTD_VIVO", 10},
            {"Q_Peso_Vivo", "PESO_VIVO", 5120},
            {"Q_Peso_Vivo", "PERCENTUAL_RENDIMENTO", 48.828125},
            {"Q_Peso_Vivo", "QUEBRA", 2620},
            {"CDS_Resultado", "TOTAL_RESULTADO", 1175},
            {"CDS_Resultado_DT", "RESULTADO_TOTAL", -265.75, "SEQUENCIAL_PRODUTO", 120},
            {"CDS_ResumoRevenda", "TOTAL_RESULTADO", 449.98},
            {"CDS_ProducaoElaboracao", "VALOR_TOTAL", 7.5},
        };
        // The row is named "dataset.FIELD", so a failure names the figure, e.g.
        // "CDS_Abate.CUSTO_TOTAL".
        for (const auto& row : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(row.dataSet), QLatin1String(row.field))))
                << QString::fromLatin1(row.dataSet) << QString::fromLatin1(row.field) << row.expected
                << QString::fromLatin1(row.rowField) << row.rowValue;
    }
    void figuresOfTheDay()
    {
        QFETCH(QString, dataSet);
        QFETCH(QString, field);
        QFETCH(double, expected);
        QFETCH(QString, rowField);
        QFETCH(double, rowValue);
        openAll(kDia);
        DataSet& d = m_day->module->dataSet(dataSet);
        d.open();
        QVERIFY(!d.isEmpty());
        // locate moves to the record whose rowField equals rowValue. For example, CDS_Resultado_DT
        // is read on SEQUENCIAL_PRODUTO 120, whatever order the statement returns.
        if (!rowField.isEmpty())
            QVERIFY(d.locate(rowField, rowValue));
        // Rounding to six decimals absorbs floating error from the statement. For example,
        // 17.580400000001 compares equal to 17.5804.
        QCOMPARE(std::round(d.fieldByName(field).asFloat() * 1e6) / 1e6, expected);
    }

    // Aggregates and their display texts after the day's open. The texts depend on the pt_BR
    // locale set in initTestCase: two decimals with a comma, and a percent sign after a space.
    void productAggregatesOfTheDay()
    {
        openAll(kDia);
        ClientDataSet& produtos = m_day->cds("CDS_AbateProduto");
        produtos.open();
        // RESULTADO_GERAL equals the by-products' result 461.50 + 412.50 = 874.00, the same figure
        // as TOTAL_APROVEITAMENTO.
        QCOMPARE(produtos.aggregateByName(QStringLiteral("RESULTADO_GERAL")).asFloat(), 874.0);
        QCOMPARE(produtos.aggregateByName(QStringLiteral("RESULTADO_GERAL")).displayText(), QStringLiteral("874,00"));
        QCOMPARE(produtos.aggregateByName(QStringLiteral("TOTAL_PESO")).asFloat(), 260.0);
        QCOMPARE(produtos.aggregateByName(QStringLiteral("RESULTADO_GERAL_PERC")).displayText(),
                 QStringLiteral("72,8 %"));
    }

    void parameterSet_data()
    {
        QTest::addColumn<double>("unit");
        // An invalid QDate stands for the parameter bound empty; parameterSet turns it into a null
        // QVariant.
        QTest::addColumn<QDate>("day"); // invalid: the parameter left empty
        QTest::addColumn<double>("set"); // 0: no row
        QTest::addColumn<QDate>("firstOfMonth");
        // Three years after the run's own date, so it always lies after the day the test runs.
        const QDate later = QDate::currentDate().addYears(3);
        QTest::newRow("open set after today") << 1.0 << later << 10.0 << QDate(2024, 3, 1);
        QTest::newRow("open set of the second unit after today") << 2.0 << later << 21.0 << QDate(2024, 4, 1);
        QTest::newRow("before the first set") << 1.0 << QDate(2024, 2, 29) << 0.0 << QDate();
        QTest::newRow("closed set, last day") << 2.0 << QDate(2024, 4, 16) << 20.0 << QDate(2024, 1, 1);
        QTest::newRow("set starting on the 17th") << 2.0 << QDate(2024, 4, 17) << 21.0 << QDate(2024, 4, 1);
        // An empty day yields the same set (21) as the date after today for unit 2, so the reader
        // treats a missing day as today.
        QTest::newRow("empty day: today's set") << 2.0 << QDate() << 21.0 << QDate(2024, 4, 1);
    }
    void parameterSet()
    {
        QFETCH(double, unit);
        QFETCH(QDate, day);
        QFETCH(double, set);
        QFETCH(QDate, firstOfMonth);
        ClientDataSet& parametros = m_day->cds("CDS_Parametros");
        // Closed first so the new unit and date are bound before the statement runs again.
        parametros.close();
        setParam(parametros, QStringLiteral("id_unidade"), BindType::Number, unit);
        setParam(parametros, QStringLiteral("data"), BindType::Date, day.isValid() ? QVariant(day) : QVariant());
        parametros.open();
        // A set of 0 means the day falls before any set of the unit, and no row is expected.
        if (set == 0) {
            QVERIFY(parametros.isEmpty());
            return;
        }
        QCOMPARE(parametros.recordCount(), 1);
        QCOMPARE(parametros.fieldByName(QStringLiteral("ID_BASE_CUSTO")).asFloat(), set);
        QCOMPARE(parametros.fieldByName(QStringLiteral("DATA_INICIAL_MES")).asDateTime().date(), firstOfMonth);
        // U_ABATE_BOVINO is read as an integer flag and must be 1 for every set these rows reach.
        QCOMPARE(parametros.fieldByName(QStringLiteral("U_ABATE_BOVINO")).asInteger(), 1);
    }

    // The per-family datasets follow the process the family's process list is on, and read
    // every process (ID_PROCESSO 0) while that list has no rows.
    void processParameter()
    {
        openAll(kDia);
        // setDayParameters skips ID_PROCESSO, so these datasets get their process from the rule at
        // open, not from the day's parameters.
        QStringList followers; // the client datasets whose statement takes the process
        for (const ClientDataSet* dataSet : m_day->module->findChildren<ClientDataSet*>()) {
            if (dataSet->provider()->query()->params().find(QStringLiteral("ID_PROCESSO")))
                followers << dataSet->objectName();
        }
        followers.sort();
        // Exactly these three take ID_PROCESSO. A new follower or a lost one changes this list and
        // fails here.
        QCOMPARE(followers, (QStringList{"CDS_Insumos", "CDS_MateriaPrima_DT", "CDS_Resultado_DT"}));
        Query& processos = m_day->module->query(QStringLiteral("Q_ProcessosProducaoFamilia"));
        for (const QString& name : followers) {
            ClientDataSet& dataSet = m_day->module->clientDataSet(name);
            const QByteArray label = name.toLatin1();
            // Reads the value the rule wrote into the provider query's parameter, after the
            // dataset has been opened.
            const auto process = [&dataSet] {
                return dataSet.provider()->query()->params().find(QStringLiteral("ID_PROCESSO"))->value;
            };
            // With the process list closed it has no rows, and opening the follower binds 0, which
            // reads every process.
            processos.close();
            dataSet.close();
            dataSet.open();
            QCOMPARE(process(), QVariant(0.0));
            const int everyProcess = dataSet.recordCount();
            QVERIFY2(everyProcess > 0, label);

            // openAll bound ID_FAMILIA to 30 on this query, and family 30's process is 300.
            processos.open();
            QCOMPARE(processos.fieldByName(QStringLiteral("ID_PROCESSO")).asFloat(), 300.0);
            dataSet.close();
            dataSet.open();
            QCOMPARE(process(), QVariant(300.0));
            // Following process 300 gives the same count as reading every process.
            QCOMPARE(dataSet.recordCount(), everyProcess);

            // A process the family's rows do not have: nothing of the family is listed.
            processos.close();
            // Family 40's process is 400, which the follower's family has no rows for, so the
            // follower opens empty.
            processos.params().setNumber(QStringLiteral("ID_FAMILIA"), 40);
            processos.open();
            QCOMPARE(processos.fieldByName(QStringLiteral("ID_PROCESSO")).asFloat(), 400.0);
            dataSet.close();
            dataSet.open();
            QCOMPARE(process(), QVariant(400.0));
            QVERIFY2(dataSet.isEmpty(), label);
            // Restored because openAll ran only once before the loop, and the next follower
            // expects family 30's process 300 again.
            processos.params().setNumber(QStringLiteral("ID_FAMILIA"), 30);
        }
    }

    void familyFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        // Each result dataset reads its own key in CLAUSULA_IN: 1 for the day, 2 for month to
        // date.
        QTest::newRow("day") << QStringLiteral("CDS_Resultado") << 1;
        QTest::newRow("month to date") << QStringLiteral("CDS_ResultadoAcumulado") << 2;
    }
    void familyFilter()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        openAll(kDia);
        ClientDataSet& resultado = m_day->module->clientDataSet(name);
        Query& query = *resultado.provider()->query();
        // A family of 1 on the query turns on the family list, where 0 would read every family.
        query.params().setInteger(QStringLiteral("ID_FAMILIA"), 1);
        // With the list table empty, the filtered statement lists no family.
        m_day->connection->execute(QStringLiteral("DELETE FROM VELKO.CLAUSULA_IN"));
        resultado.open();
        QVERIFY(resultado.isEmpty());

        resultado.close();
        // One entry under the dataset's key for family 40 makes the results list that family
        // alone.
        m_day->connection->execute(QStringLiteral("INSERT INTO VELKO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:c, 40)"),
                                   Params().setInteger(QStringLiteral("c"), key));
        resultado.open();
        QCOMPARE(resultado.recordCount(), 1);
        QCOMPARE(resultado.fieldByName(QStringLiteral("ID_FAMILIA")).asFloat(), 40.0);
        // Emptied again because the table is shared by both data rows and by the server's later
        // statements.
        m_day->connection->execute(QStringLiteral("DELETE FROM VELKO.CLAUSULA_IN"));
    }

    // A filter a window set on the month-to-date results does not survive a reopening.
    void accumulatedResultFilterReset()
    {
        openAll(kDia);
        ClientDataSet& acumulado = m_day->cds("CDS_ResultadoAcumulado");
        acumulado.open();
        // Of the two month-to-date rows, only family 40 passes this filter.
        acumulado.setFilter(QStringLiteral("ID_FAMILIA = 40"));
        acumulado.setFiltered(true);
        QCOMPARE(acumulado.recordCount(), 1);
        acumulado.close();
        // After reopening, the filter text and the filtered flag are both cleared, and the two
        // rows show again.
        acumulado.open();
        QVERIFY(!acumulado.isFiltered());
        QCOMPARE(acumulado.filter(), QString());
        QCOMPARE(acumulado.recordCount(), 2);
    }

    // The closing and reopening blocks run with their parameters, and the day queries follow.
    void closingStatements()
    {
        // Closing, then listing, then undoing. The listing runs while the day is closed, and the
        // undo puts abate's closing date back.
        TDataModule_Custo& m = *m_day->module;
        Query& fechar = m.query(QStringLiteral("Q_FecharCusto"));
        fechar.params()
            .setDate(QStringLiteral("p_data"), kDia)
            .setNumber(QStringLiteral("p_id_unidade"), 1)
            .setNumber(QStringLiteral("p_id_abate"), m_ids.idAbate)
            .setNumber(QStringLiteral("p_aproveitamento_kg"), 0.3496)
            .setNumber(QStringLiteral("p_resultado_geral"), 874);
        fechar.execute();
        // The closing block stamps the slaughter with a closing date but leaves the industrialized
        // records without one.
        QVERIFY(!m_day->scalar(QStringLiteral("select data_fechamento from velko_cst.abate")).isEmpty());
        QVERIFY(m_day->scalar(QStringLiteral("select data_fechamento from velko_cst.industrial")).isEmpty());

        Query& fechados = m.query(QStringLiteral("Q_DiasFechados"));
        fechados.close();
        // Queried from the day before kDia; the one day returned as closed is kDia itself.
        fechados.params().setNumber(QStringLiteral("ID_UNIDADE"), 1).setDate(QStringLiteral("DATA"), kDia.addDays(-1));
        fechados.open();
        QCOMPARE(fechados.recordCount(), 1);
        QCOMPARE(fechados.fieldByName(QStringLiteral("DATA")).asDateTime().date(), kDia);
        fechados.close();

        Query& desfazer = m.query(QStringLiteral("Q_DesfazerFechamento"));
        desfazer.params()
            .setDate(QStringLiteral("p_data"), kDia)
            .setNumber(QStringLiteral("p_id_unidade"), 1)
            .setNumber(QStringLiteral("p_id_abate"), m_ids.idAbate);
        // Undoing clears the slaughter's closing date, so the day is open again for whatever runs
        // after.
        desfazer.execute();
        QVERIFY(m_day->scalar(QStringLiteral("select data_fechamento from velko_cst.abate")).isEmpty());
    }

    void lookupByName()
    {
        TDataModule_Custo& m = *m_day->module;
        QCOMPARE(m.objectName(), QStringLiteral("DataModule_Custo"));
        QVERIFY(m.autoRefresh());
        QCOMPARE(m.property("AutoRefresh"), QVariant(true));
        // Each data source points at the dataset instance the module returns by name, not at a
        // copy.
        QCOMPARE(m.dataSource(QStringLiteral("DTS_Abate")).dataSet(), &m.dataSet(QStringLiteral("CDS_Abate")));
        QCOMPARE(m.dataSource(QStringLiteral("DS_Peso_Vivo")).dataSet(), &m.dataSet(QStringLiteral("Q_Peso_Vivo")));
        QCOMPARE(m.provider(QStringLiteral("DSP_AbateProduto")).tableName(), QStringLiteral("VELKO_CST.ABATE_PRECO"));
        QVERIFY(m.findChild<QObject*>(QStringLiteral("ExportDialog")));
        QCOMPARE(m.findChild<QObject*>(QStringLiteral("ExportDialog"))->property("Filter"),
                 QVariant(QStringLiteral("XLS-file|*.XLS")));
        // clientDataSet throws DataError for a name no object has and for Q_Abate, which it does
        // not return as a client dataset.
        QVERIFY_THROWS_EXCEPTION(custos::data::DataError, m.clientDataSet(QStringLiteral("CDS_Nada")));
        QVERIFY_THROWS_EXCEPTION(custos::data::DataError, m.clientDataSet(QStringLiteral("Q_Abate")));
    }
};

// Uses QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
