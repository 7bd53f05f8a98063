#pragma once
// The day of the packages' fixture (custo_dia.sql: unit 1, 15/03/2024) and its generation, as
// the program's generation block runs it: log, consumption, slaughter, production, resale.

#include "session/DBXConnection.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>

namespace custos::test {

inline const QDate kDia(2024, 3, 15);

inline void generateDay(session::DBXConnection& connection, const QDateTime& moment, int capture = 1)
{
    connection.execute(
        QStringLiteral(
            "BEGIN\n"
            "velko_cst.pkg_base_custo.gera_log_custo(:id_unidade,:data_base,:atualiza_preco,:operacao,user,:data_processamento);\n"
            "velko_cst.pkg_consumo.gera_consumo(:id_unidade, :data_base);\n"
            "velko_cst.pkg_abate.integra(:id_unidade, :data_base, :atualiza_preco, :data_processamento);\n"
            "velko_cst.pkg_industrializado.integra(:id_unidade, :data_base, :atualiza_preco, :data_processamento);\n"
            "velko_cst.pkg_revenda.integra(:id_unidade, :data_base, :atualiza_preco);\n"
            "END;"),
        session::Params()
            .setNumber(QStringLiteral("id_unidade"), 1)
            .setDate(QStringLiteral("data_base"), kDia)
            .setInteger(QStringLiteral("atualiza_preco"), capture)
            .setText(QStringLiteral("operacao"), QStringLiteral("G"))
            .setDateTime(QStringLiteral("data_processamento"), moment));
}

// Closes the fixture day (its slaughter, production and resale) as the administrator, unless it
// is closed already.
inline void closeFixtureDay(const TestDatabase& db)
{
    if (!db.scalar(QStringLiteral("select data_fechamento from velko_cst.abate")).isEmpty())
        return;
    const auto id = [&](const char* table) {
        return db.scalar(QStringLiteral("select id_%1 from velko_cst.%1").arg(QLatin1String(table))).toDouble();
    };
    db.connect()->execute(QStringLiteral("BEGIN\n  velko_cst.pkg_industrializado.fechar_custo(:d, 1, :a, :i, :r, 0.35, 874);\nEND;"),
                          session::Params()
                              .setDate(QStringLiteral("d"), kDia)
                              .setNumber(QStringLiteral("a"), id("abate"))
                              .setNumber(QStringLiteral("i"), id("industrial"))
                              .setNumber(QStringLiteral("r"), id("revenda")));
}

} // namespace custos::test
