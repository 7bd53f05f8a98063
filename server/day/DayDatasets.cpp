#include "server/day/DayDatasets.h"

#include "catalogue/ByProductTotal.h"
#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "server/day/DayParameters.h"
#include "server/day/DayState.h"
#include "data/Query.h"
#include "catalogue/Areas.h"

#include <vector>

namespace custos::dayproc {

namespace {

// Closes a dataset, sets its unit and day and opens it again.
void reopen(data::DataSet& dataSet, session::Params& params, double unit, const QDate& day)
{
    dataSet.close();
    setParameter(params, QStringLiteral("ID_UNIDADE"), unit);
    setParameter(params, QStringLiteral("DATA"), day);
    dataSet.open();
}

// The datasets the result windows let the user edit but resale's, which an operator edits too.
std::vector<data::ClientDataSet*> operatorLocked(const data::TDataModule_Custo& m)
{
    return {&m.slaughter().Compra.dataSet, &m.slaughter().AbateProduto.dataSet, &m.production().MateriaPrima_DT.dataSet,
            &m.production().Resultado_DT.dataSet};
}

} // namespace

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
    const data::DataSet& parametros = m.parameters().Parametros.dataSet;

    reopen(m.slaughter().Moeda.query, m.slaughter().Moeda.query.params(), unit, day);

    data::ClientDataSet& abate = m.slaughter().Abate.dataSet;
    data::ClientDataSet& acumulado = m.slaughter().AbateAcumulado.dataSet;
    abate.close();
    acumulado.close();

    data::ClientDataSet& produto = m.slaughter().AbateProduto.dataSet;
    reopen(produto, m.slaughter().AbateProduto.query.params(), unit, day);
    data::ClientDataSet& nivel2 = m.slaughter().Abate_Produto_Nivel2.dataSet;
    reopen(nivel2, nivel2.params(), unit, day);

    if (!produto.isEmpty()) {
        session::Params& q = m.slaughter().Abate.query.params();
        const QString rateio = parametros.fieldByName(QStringLiteral("APROVEITAMENTO_RATEIO")).asString();
        setParameter(q, QStringLiteral("ID_UNIDADE"), unit);
        setParameter(q, QStringLiteral("DATA"), day);
        setParameter(q, QStringLiteral("APROVEITAMENTO_RATEIO"), rateio);
        setParameter(q, QStringLiteral("APROVEITAMENTO"), data::apportionedByProducts(produto));
        abate.open();
        data::followByProductResult(m, !operador);
        // The month-to-date statement apportions the by-products by the same rule as the day's.
        session::Params& qa = m.slaughter().AbateAcumulado.query.params();
        setParameter(qa, QStringLiteral("APROVEITAMENTO_RATEIO"), rateio);
        reopen(acumulado, qa, unit, day);
    }

    data::Query& pesoVivo = m.slaughter().Peso_Vivo.query;
    pesoVivo.close();
    if (!nivel2.isEmpty() && abate.isActive() && !abate.isEmpty()) {
        session::Params& p = pesoVivo.params();
        setParameter(p, QStringLiteral("PESO_MORTO"), abate.fieldByName(QStringLiteral("T_PESO")).asFloat());
        setParameter(p, QStringLiteral("QNTD_MORTO"), abate.fieldByName(QStringLiteral("T_CABECAS")).asFloat());
        setParameter(p, QStringLiteral("P_CODIGO_EMPRESA"), unit);
        setParameter(p, QStringLiteral("P_DATA"), day);
        pesoVivo.open();
    }

    const data::catalogue::Production& production = m.production();
    reopen(production.Industrializado.dataSet, production.Industrializado.query.params(), unit, day);
    for (const data::catalogue::Chain* c : {&production.Resultado, &production.ResultadoAcumulado}) {
        setParameter(c->query.params(), QStringLiteral("ID_FAMILIA"), 0);
        reopen(c->dataSet, c->query.params(), unit, day);
    }
    const data::catalogue::Resale& resale = m.resale();
    for (const data::catalogue::Chain* c : {&resale.Revenda, &resale.ResumoRevenda, &resale.ResumoRevendaAcumulado})
        reopen(c->dataSet, c->query.params(), unit, day);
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
