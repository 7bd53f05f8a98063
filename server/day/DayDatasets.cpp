#include "server/day/DayDatasets.h"

#include "catalogue/ByProductTotal.h"
#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "server/day/DayParameters.h"
#include "server/day/DayState.h"
#include "data/OpenTogether.h"
#include "data/Query.h"
#include "session/SharedRoutines.h"
#include "catalogue/Areas.h"

#include <vector>

namespace custos::dayproc {

namespace {

// The datasets the result windows let the user edit but resale's, which an operator edits too.
std::vector<data::ClientDataSet*> operatorLocked(const data::TDataModule_Custo& m)
{
    return {&m.slaughter().Compra.dataSet, &m.slaughter().AbateProduto.dataSet, &m.production().MateriaPrima_DT.dataSet,
            &m.production().Resultado_DT.dataSet};
}

} // namespace

void openCompany(const data::TDataModule_Custo& module)
{
    data::Query& getEmpresa = module.slaughter().GetEmpresa;
    getEmpresa.close();
    getEmpresa.open();
}

void reopenClosedProcesses(const data::TDataModule_Custo& module)
{
    for (data::ClientDataSet* dataSet : {&module.slaughter().Abate.dataSet, &module.production().Industrializado.dataSet}) {
        dataSet->close();
        dataSet->open();
    }
}

void openParametros(data::TDataModule_Custo& module, double unit, const QDate& day)
{
    data::ClientDataSet& parametros = module.parameters().Parametros.dataSet;
    parametros.close();
    session::Params& params = module.parameters().Parametros.query.params();
    setParameter(params, QStringLiteral("ID_UNIDADE"), unit);
    setParameter(params, QStringLiteral("DATA"), day);
    parametros.open();
}

void openDayDatasets(data::TDataModule_Custo& m, double unit, const QDate& day, bool operador)
{
    data::ClientDataSet& abate = m.slaughter().Abate.dataSet;
    data::ClientDataSet& acumulado = m.slaughter().AbateAcumulado.dataSet;
    data::Query& pesoVivo = m.slaughter().Peso_Vivo.query;
    abate.close();
    acumulado.close();
    pesoVivo.close();

    // What depends on nothing but the unit and the day goes out as one group: the currency, the
    // slaughter's products, the production and the resale, after the process filter's family
    // lists are cleared (the production's datasets read every family).
    data::ClientDataSet& produto = m.slaughter().AbateProduto.dataSet;
    data::ClientDataSet& nivel2 = m.slaughter().Abate_Produto_Nivel2.dataSet;
    const data::catalogue::Production& production = m.production();
    const data::catalogue::Resale& resale = m.resale();
    const std::vector<std::pair<data::DataSet*, session::Params*>> group{
        {&m.slaughter().Moeda.query, &m.slaughter().Moeda.query.params()},
        {&produto, &m.slaughter().AbateProduto.query.params()},
        {&nivel2, &nivel2.params()},
        {&production.Industrializado.dataSet, &production.Industrializado.query.params()},
        {&production.Resultado.dataSet, &production.Resultado.query.params()},
        {&production.ResultadoAcumulado.dataSet, &production.ResultadoAcumulado.query.params()},
        {&resale.Revenda.dataSet, &resale.Revenda.query.params()},
        {&resale.ResumoRevenda.dataSet, &resale.ResumoRevenda.query.params()},
        {&resale.ResumoRevendaAcumulado.dataSet, &resale.ResumoRevendaAcumulado.query.params()}};
    std::vector<data::DataSet*> dataSets;
    for (const auto& [dataSet, params] : group) {
        setParameter(*params, QStringLiteral("ID_UNIDADE"), unit);
        setParameter(*params, QStringLiteral("DATA"), day);
        dataSets.push_back(dataSet);
    }
    for (session::Params* params : {&production.Resultado.query.params(), &production.ResultadoAcumulado.query.params()})
        setParameter(*params, QStringLiteral("ID_FAMILIA"), 0);
    data::reopenTogether(dataSets, {session::limpaClausulaIn(1), session::limpaClausulaIn(2)});

    // The slaughter and its month to date follow the products read.
    if (!produto.isEmpty()) {
        session::Params& q = m.slaughter().Abate.query.params();
        const QString rateio = m.parameters().APROVEITAMENTO_RATEIO().asString();
        setParameter(q, QStringLiteral("ID_UNIDADE"), unit);
        setParameter(q, QStringLiteral("DATA"), day);
        setParameter(q, QStringLiteral("APROVEITAMENTO_RATEIO"), rateio);
        setParameter(q, QStringLiteral("APROVEITAMENTO"), data::apportionedByProducts(m.slaughter().AbateProduto));
        // The month-to-date statement apportions the by-products by the same rule as the day's.
        session::Params& qa = m.slaughter().AbateAcumulado.query.params();
        setParameter(qa, QStringLiteral("APROVEITAMENTO_RATEIO"), rateio);
        setParameter(qa, QStringLiteral("ID_UNIDADE"), unit);
        setParameter(qa, QStringLiteral("DATA"), day);
        data::openTogether({&abate, &acumulado});
        data::followByProductResult(m, !operador);
    }

    if (!nivel2.isEmpty() && abate.isActive() && !abate.isEmpty()) {
        session::Params& p = pesoVivo.params();
        setParameter(p, QStringLiteral("PESO_MORTO"), m.slaughter().Abate.T_PESO().asFloat());
        setParameter(p, QStringLiteral("QNTD_MORTO"), m.slaughter().Abate.T_CABECAS().asFloat());
        setParameter(p, QStringLiteral("P_CODIGO_EMPRESA"), unit);
        setParameter(p, QStringLiteral("P_DATA"), day);
        pesoVivo.open();
    }
}

void applyEditRights(data::TDataModule_Custo& module, bool operador)
{
    const bool closed = DayState::of(module).isClosed();
    module.parameters().Parametros.dataSet.setReadOnly(operador);
    for (data::ClientDataSet* dataSet : operatorLocked(module))
        dataSet->setReadOnly(closed || operador);
    module.resale().ResultadoRevenda.dataSet.setReadOnly(closed);
}

data::ClientDataSet& openDayHistory(const data::catalogue::Chain& history, double unit, const QDate& day)
{
    data::ClientDataSet& dataSet = history.dataSet;
    dataSet.close();
    session::Params& params = history.query.params();
    setParameter(params, QStringLiteral("id_unidade"), unit);
    setParameter(params, QStringLiteral("data_custo"), day);
    dataSet.open();
    return dataSet;
}

} // namespace custos::dayproc
