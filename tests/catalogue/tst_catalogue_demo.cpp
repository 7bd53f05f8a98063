// The datasets of the cost data module on the demo's data (scale 1, unit 1, 15/03/2024): every
// dataset a window opens (walked from the module) opens with the parameters its windows set, on
// ids the demo's day holds, its declared fields hold values of their kind and width and each of
// its aggregates equals the same expression computed by the server over the statement's rows;
// the datasets the main window opens on the day have rows.
#include "tests/catalogue/CatalogueChecks.h"
#include "tests/support/DemoDay.h"
#include "tests/catalogue/WalkRows.h"
#include "tests/catalogue/WindowParameters.h"

#include <QtTest>

using custos::data::DataSet;
using custos::session::Params;
using custos::test::DayIds;
using custos::test::kDemoDay;

// Every row shares one database, connection and module, all built once in initTestCase; each row
// closes every dataset and sets the day's parameters again from m_ids before opening its own
// dataset.
class TestCatalogueDemo : public QObject
{
    Q_OBJECT
    std::unique_ptr<custos::test::TestDatabase> m_db;
    std::unique_ptr<custos::session::DBXConnection> m_connection;
    // Members are destroyed in reverse order of declaration, so the module goes before the
    // connection it was built on, and the connection before the database it came from.
    std::unique_ptr<custos::data::TDataModule_Custo> m_module;
    // Filled once in initTestCase and passed to setDayParameters, both there and at the start of
    // every row.
    DayIds m_ids;

    // The first value a look-up finds, -1 when it finds nothing; :dia is the demo's day.
    double lookUp(const QString& sql, Params params = {})
    {
        // The day is bound only when the statement names :dia, so a statement without it goes out
        // with just the caller's parameters.
        if (sql.contains(QLatin1String(":dia")))
            params.setDate(QStringLiteral("dia"), kDemoDay);
        const QVariant value = m_connection->query(sql, params).value(0, 0);
        // A null from an empty result becomes -1, so a missing id fails the "> 0" checks in
        // initTestCase rather than binding an empty value into later look-ups.
        return value.isNull() ? -1 : value.toDouble();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db = std::make_unique<custos::test::TestDatabase>();
        custos::test::loadDemoDay(*m_db, 1);
        m_connection = m_db->connect();
        m_module = std::make_unique<custos::data::TDataModule_Custo>(*m_connection);

        // The ids are the minimum of their column on the demo's day for unit 1, so each run picks
        // the same rows.
        m_ids.idAbate = lookUp(
            QStringLiteral("select id_abate from velko_cst.abate where id_unidade = 1 and data = :dia"));
        m_ids.familia = lookUp(QStringLiteral(
            "select min(p.id_familia) from velko_cst.industrial_produto p, velko_cst.industrial i"
            " where i.id_industrial = p.id_industrial and i.id_unidade = 1 and i.data = :dia"));
        // This family comes from elaboration rows of type 'I', reached through the order the row
        // names; it is the family the first price-table look-up uses.
        m_ids.familiaElaboracao = lookUp(QStringLiteral(
            "select min(t.id_familia) from velko_cst.industrial_produto_elaboracao e, velko_cst.industrial i,"
            " velko_pcp.tabela_pcp t where i.id_industrial = e.id_industrial and t.id_tabela_pcp = "
            "e.id_ordem_producao"
            " and e.tipo = 'I' and i.id_unidade = 1 and i.data = :dia"));
        m_ids.familiaRevenda = lookUp(QStringLiteral(
            "select min(p.codigo_familia) from velko_cst.revenda_produto p, velko_cst.revenda r"
            " where r.id_revenda = p.id_revenda and r.id_unidade = 1 and r.data = :dia"));
        // The group is looked up within the resale family just found, so it must follow that
        // look-up; if the family were -1, no row would match and the group would be -1 too.
        m_ids.grupoRevenda = lookUp(
            QStringLiteral("select min(p.codigo_grupo) from velko_cst.revenda_produto p, velko_cst.revenda r"
                           " where r.id_revenda = p.id_revenda and r.id_unidade = 1 and r.data = :dia"
                           " and p.codigo_familia = :familia"),
            Params().setNumber(QStringLiteral("familia"), m_ids.familiaRevenda));
        // All five ids are checked before the price-table look-ups, because those statements are
        // bound with them.
        QVERIFY(m_ids.idAbate > 0);
        QVERIFY(m_ids.familia > 0);
        QVERIFY(m_ids.familiaElaboracao > 0);
        QVERIFY(m_ids.familiaRevenda > 0);
        QVERIFY(m_ids.grupoRevenda > 0);

        // A price table holding products of the family the export lists, one with a base table
        // where there is one, and its base table.
        const auto priceTables = [this](const char* items, double& table, double& base,
                                        const Params& family) {
            // nvl prefers the smallest table that has a base table and falls back to the smallest
            // table of all. With tables 5 (no base) and 8 (base 3) the result is 8; with only 5 it
            // is 5, and the base look-up then finds null and gives -1, which is not checked.
            table = lookUp(
                QStringLiteral("select nvl(min(case when t.sequencial_tabela_base is not null"
                               " then t.sequencial_tabela_preco end), min(t.sequencial_tabela_preco)) v ") +
                    QLatin1String(items),
                family);
            base = lookUp(QStringLiteral("select sequencial_tabela_base from velko_ven.tabela_preco"
                                         " where sequencial_tabela_preco = :tabela"),
                          Params().setNumber(QStringLiteral("tabela"), table));
        };
        // The first pair of tables holds industrial products of the elaboration family on the day.
        priceTables("from velko_ven.item_preco ip, velko_ven.tabela_preco t,"
                    " velko_cst.industrial_produto p, velko_cst.industrial i"
                    " where t.sequencial_tabela_preco = ip.sequencial_tabela_preco"
                    " and p.sequencial_produto = ip.sequencial_produto and i.id_industrial = p.id_industrial"
                    " and i.id_unidade = 1 and i.data = :dia and p.id_familia = :familia",
                    m_ids.tabelaPreco, m_ids.tabelaBase,
                    Params().setNumber(QStringLiteral("familia"), m_ids.familiaElaboracao));
        // The second pair holds resale products of the chosen family and group.
        priceTables("from velko_ven.item_preco ip, velko_ven.tabela_preco t,"
                    " velko_cst.revenda_produto p, velko_cst.revenda r"
                    " where t.sequencial_tabela_preco = ip.sequencial_tabela_preco"
                    " and p.sequencial_produto = ip.sequencial_produto and r.id_revenda = p.id_revenda"
                    " and r.id_unidade = 1 and r.data = :dia and p.codigo_familia = :familia and "
                    "p.codigo_grupo = :grupo",
                    m_ids.tabelaRevenda, m_ids.tabelaBaseRevenda,
                    Params()
                        .setNumber(QStringLiteral("familia"), m_ids.familiaRevenda)
                        .setNumber(QStringLiteral("grupo"), m_ids.grupoRevenda));
        qInfo("slaughter %.0f, family %.0f, elaboration family %.0f, resale %.0f/%.0f, price tables "
              "%.0f/%.0f and "
              "%.0f/%.0f",
              m_ids.idAbate, m_ids.familia, m_ids.familiaElaboracao, m_ids.familiaRevenda, m_ids.grupoRevenda,
              m_ids.tabelaPreco, m_ids.tabelaBase, m_ids.tabelaRevenda, m_ids.tabelaBaseRevenda);
        // setDayParameters returns the names of the parameters it found no value for; any name
        // left fails the setup and is listed in the message.
        const QStringList unset = custos::test::setDayParameters(*m_module, kDemoDay, m_ids);
        QVERIFY2(unset.isEmpty(), qPrintable(QStringLiteral("no value for ") + unset.join(u' ')));
    }

    // Every dataset a window opens, walked from the module; those the main window opens on the
    // day have rows.
    void everyDataSetOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<QString>("problem");
        // Names the datasets expected from the walk; true marks those the main window opens on the
        // day, which must return rows.
        const QMap<QString, bool> mainWindow{
            {"GetEmpresa", false},
            {"Q_Moeda", true},
            {"CDS_Abate", true},
            {"CDS_AbateAcumulado", true},
            {"CDS_Compra", false},
            {"CDS_AbateProduto", true},
            {"CDS_Abate_Produto_Nivel2", true},
            {"CDS_CondenacaoMiudos", false},
            {"Q_Peso_Vivo", true},
            {"CDS_Industrializado", true},
            {"CDS_Resultado", true},
            {"CDS_ResultadoAcumulado", true},
            {"Q_ProcessosProducaoFamilia", false},
            {"CDS_Resultado_DT", false},
            {"CDS_MateriaPrima_DT", false},
            {"CDS_Insumos", false},
            {"CDS_ProducaoElaboracao", false},
            {"CDS_CondenacaoDesossa", false},
            {"CDS_Revenda", true},
            {"CDS_ResumoRevenda", true},
            {"CDS_ResumoRevendaAcumulado", true},
            {"CDS_ResultadoRevenda", false},
            {"CDS_Parametros", true},
            {"Q_DiasFechados", false},
            {"Q_DiasAbertos", false},
            {"Q_ValidaOP", false},
            {"Q_ValidaAcertos", false},
            {"CDS_HistoricoCusto", false},
            {"CDS_LogCusto", false},
            {"CDS_TabelaCusto", false},
            {"CDS_ExportarTabelaPreco", false},
            {"CDS_ExportarTabelaRevenda", false},
        };
        QStringList walked;
        // The names come from walking the module, so a dataset missing from the map, or a map
        // entry the walk does not find, still gets a row.
        for (const DataSet* dataSet : custos::test::openedDataSets(*m_module))
            walked << dataSet->objectName();
        // Each row carries a problem text; the test function fails at once when that text is not
        // empty.
        custos::test::addWalkRows(walked, mainWindow, [](const QString& name, bool opened, const QString& problem) {
            QTest::newRow(qPrintable(name)) << name << opened << problem;
        });
    }
    void everyDataSetOpens()
    {
        QFETCH(QString, name);
        QFETCH(bool, mainWindow);
        QFETCH(QString, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Closing every dataset first makes each row open its dataset without state left by
        // earlier rows. The parameters are set again for the same reason before the open.
        for (DataSet* dataSet : m_module->findChildren<DataSet*>())
            dataSet->close();
        custos::test::setDayParameters(*m_module, kDemoDay, m_ids);
        DataSet& dataSet = m_module->dataSet(name);
        dataSet.open();
        QVERIFY(dataSet.isActive());
        // Only datasets the main window opens must have rows; the others only need to open.
        if (mainWindow)
            QVERIFY(!dataSet.isEmpty());
        // The check may record failures of its own, so the return stops here and does not add a
        // second report about too-wide fields.
        const QStringList tooWide = custos::test::checkValuesAndAggregates(*m_connection, dataSet);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueDemo)
#include "tst_catalogue_demo.moc"
