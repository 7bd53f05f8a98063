/*
 * Filters the day's and the month-to-date production summaries by process type. Each dataset's
 * query reads ID_FAMILIA: 0 takes every family, and 1 takes the families in that dataset's scratch
 * list. For a type above 0, listFamilies refills list 1 from dayFamilies, then CDS_Resultado is
 * reopened; list 2 is then refilled from periodFamilies and CDS_ResultadoAcumulado is reopened.
 * Each list is filled before the dataset that reads it is reopened. byProductsOnOneLine is a
 * separate lookup of the unit's slaughter detail level.
 */
#include "server/day/ProductionFilter.h"

#include "catalogue/Areas.h"
#include "catalogue/DataModule_Custo.h"
#include "data/ClientDataSet.h"
#include "data/OpenTogether.h"
#include "data/Query.h"
#include "server/day/DayParameters.h"
#include "server/day/DayStatements.h"
#include "session/DBXConnection.h"
#include "session/SharedRoutines.h"

namespace custos::dayproc {

namespace {

// Fills list `key` of the scratch table with the families the statement returns.
void listFamilies(session::DBXConnection& connection, const session::Statement& statement, int key, const QDate& day,
                  double unit, int type)
{
    const session::Result families = connection.query(statement, session::Params()
                                                                     .setDate(QStringLiteral("p_data"), day)
                                                                     .setNumber(QStringLiteral("p_id_unidade"), unit)
                                                                     .setInteger(QStringLiteral("p_tipo"), type));
    // The list is emptied first, so families from an earlier type do not stay in it; an empty
    // result leaves the list empty.
    session::LimpaClausulaIn(connection, key);
    for (int row = 0; row < families.rowCount(); ++row)
        session::InsereClausulaIn(connection, key, families.value(row, 0).toDouble());
}

} // namespace

void filterProductionByProcessType(data::TDataModule_Custo& module, double unit, const QDate& day, int type)
{
    session::DBXConnection& connection = module.connection();
    const data::catalogue::Production& production = module.production();
    // familyFlag is the queries' ID_FAMILIA: 0 every family, 1 the families of the dataset's own
    // scratch list (key 1 for the day's result, key 2 for the month to date).
    const auto setParams = [&](const data::catalogue::Chain& chain, int familyFlag) {
        session::Params& params = chain.query.params();
        setParameter(params, QStringLiteral("ID_UNIDADE"), unit);
        setParameter(params, QStringLiteral("DATA"), day);
        setParameter(params, QStringLiteral("ID_FAMILIA"), familyFlag);
    };
    const auto reopen = [&](const data::catalogue::Chain& chain, int familyFlag) {
        // The dataset is closed before its parameters change, so the next open reads with the new
        // values.
        chain.dataSet.close();
        setParams(chain, familyFlag);
        chain.dataSet.open();
    };

    // Zero and negative types both select every family, and no family query is run.
    if (type <= 0) {
        // All families: both lists emptied and both datasets read again in one exchange.
        setParams(production.Resultado, 0);
        setParams(production.ResultadoAcumulado, 0);
        // The two lists are cleared in the same exchange that reopens both datasets.
        data::reopenTogether({&production.Resultado.dataSet, &production.ResultadoAcumulado.dataSet},
                             {session::limpaClausulaIn(1), session::limpaClausulaIn(2)});
        return;
    }
    listFamilies(connection, statements::dayFamilies, 1, day, unit, type);
    reopen(production.Resultado, 1);
    listFamilies(connection, statements::periodFamilies, 2, day, unit, type);
    reopen(production.ResultadoAcumulado, 1);
}

bool byProductsOnOneLine(data::TDataModule_Custo& module, double unit)
{
    const session::Result result = module.connection().query(
        statements::nivelDetalheAbate, session::Params().setNumber(QStringLiteral("ID_UNIDADE"), unit));
    // A unit with no parameter row counts as detailed; only the value 1 means one line.
    return result.rowCount() > 0 && result.value(0, 0).toDouble() == 1;
}

} // namespace custos::dayproc
