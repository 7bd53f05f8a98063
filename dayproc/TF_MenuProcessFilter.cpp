// The process-type filter of the production tab: all families, or the families whose
// production of the day (and of the month up to the day) went through lines of one type.

#include "dayproc/TF_Menu.h"

#include "data/ClientDataSet.h"
#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "server/day/DayParameters.h"
#include "server/day/DayStatements.h"
#include "data/Query.h"
#include "session/SharedRoutines.h"
#include "dayproc/TabProducao.h"
#include "data/OpenTogether.h"
#include "catalogue/Areas.h"

#include <QComboBox>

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
    session::LimpaClausulaIn(connection, key);
    for (int row = 0; row < families.rowCount(); ++row)
        session::InsereClausulaIn(connection, key, families.value(row, 0).toDouble());
}

} // namespace

bool TF_Menu::processTypeFiltered() const
{
    return m_producao->cbTipoProcesso()->currentIndex() > 0;
}

void TF_Menu::FiltraTipoProcesso()
{
    const double U = unit();
    const QDate D = calendarDate();
    const int k = m_producao->cbTipoProcesso()->currentIndex();

    const auto reopen = [&](const data::catalogue::Chain& chain, int familyList) {
        data::ClientDataSet& dataSet = chain.dataSet;
        session::Params& params = chain.query.params();
        dataSet.close();
        setParameter(params, QStringLiteral("ID_UNIDADE"), U);
        setParameter(params, QStringLiteral("DATA"), D);
        setParameter(params, QStringLiteral("ID_FAMILIA"), familyList);
        dataSet.open();
    };

    if (!processTypeFiltered()) {
        const data::catalogue::Production& production = module().production();
        for (const data::catalogue::Chain* chain : {&production.Resultado, &production.ResultadoAcumulado}) {
            session::Params& params = chain->query.params();
            setParameter(params, QStringLiteral("ID_UNIDADE"), U);
            setParameter(params, QStringLiteral("DATA"), D);
            setParameter(params, QStringLiteral("ID_FAMILIA"), 0);
        }
        data::reopenTogether({&production.Resultado.dataSet, &production.ResultadoAcumulado.dataSet},
                             {session::limpaClausulaIn(1), session::limpaClausulaIn(2)});
        return;
    }
    listFamilies(connection(), statements::dayFamilies, 1, D, U, k);
    reopen(module().production().Resultado, 1);
    listFamilies(connection(), statements::periodFamilies, 2, D, U, k);
    reopen(module().production().ResultadoAcumulado, 1);
}

} // namespace custos::dayproc
