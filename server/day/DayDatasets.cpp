#include "server/day/DayDatasets.h"

#include "catalogue/ByProductTotal.h"
#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "server/day/DayParameters.h"
#include "server/day/DayState.h"
#include "data/OpenTogether.h"
#include "data/Query.h"
#include "session/DBXConnection.h"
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

// ID_UNIDADE and DATA of a day's statement.
void setDayParameters(session::Params& params, double unit, const QDate& day)
{
    setParameter(params, QStringLiteral("ID_UNIDADE"), unit);
    setParameter(params, QStringLiteral("DATA"), day);
}

// A dataset of the day's first group and the parameters its statement takes.
struct FirstDataSet
{
    data::DataSet* dataSet;
    session::Params* params;
};

// The datasets of the day that depend on nothing but the unit and the day: the currency, the
// slaughter's products, the production and the resale.
std::vector<FirstDataSet> firstGroup(const data::TDataModule_Custo& m)
{
    data::ClientDataSet& nivel2 = m.slaughter().Abate_Produto_Nivel2.dataSet;
    const data::catalogue::Production& production = m.production();
    const data::catalogue::Resale& resale = m.resale();
    return {{&m.slaughter().Moeda.query, &m.slaughter().Moeda.query.params()},
            {&m.slaughter().AbateProduto.dataSet, &m.slaughter().AbateProduto.query.params()},
            {&nivel2, &nivel2.params()},
            {&production.Industrializado.dataSet, &production.Industrializado.query.params()},
            {&production.Resultado.dataSet, &production.Resultado.query.params()},
            {&production.ResultadoAcumulado.dataSet, &production.ResultadoAcumulado.query.params()},
            {&resale.Revenda.dataSet, &resale.Revenda.query.params()},
            {&resale.ResumoRevenda.dataSet, &resale.ResumoRevenda.query.params()},
            {&resale.ResumoRevendaAcumulado.dataSet, &resale.ResumoRevendaAcumulado.query.params()}};
}

// The first group reads the unit's day, the production every family.
void setFirstGroupParameters(const data::TDataModule_Custo& m, double unit, const QDate& day)
{
    for (const FirstDataSet& first : firstGroup(m))
        setDayParameters(*first.params, unit, day);
    for (session::Params* params : {&m.production().Resultado.query.params(), &m.production().ResultadoAcumulado.query.params()})
        setParameter(*params, QStringLiteral("ID_FAMILIA"), 0);
}

// The day's slaughter, its month to date and the live weight closed: they follow the products.
void closeSlaughter(const data::TDataModule_Custo& m)
{
    m.slaughter().Abate.dataSet.close();
    m.slaughter().AbateAcumulado.dataSet.close();
    m.slaughter().Peso_Vivo.query.close();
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
    setDayParameters(module.parameters().Parametros.query.params(), unit, day);
    parametros.open();
}

DayRead openParametrosWithDay(data::TDataModule_Custo& m, double unit, const QDate& day, const data::Ahead& alongside)
{
    data::ClientDataSet& parametros = m.parameters().Parametros.dataSet;
    parametros.close();
    setDayParameters(m.parameters().Parametros.query.params(), unit, day);

    // The first group's parameters are the new day's only while its statements are sent: rows
    // dropped unused leave the datasets reading what they show.
    const std::vector<FirstDataSet> group = firstGroup(m);
    std::vector<session::Params> shown;
    for (const FirstDataSet& first : group)
        shown.push_back(*first.params);
    setFirstGroupParameters(m, unit, day);
    std::vector<data::DataSet*> sent{&parametros};
    for (const FirstDataSet& first : group)
        sent.push_back(first.dataSet);
    DayRead read{unit, day, {sent.begin() + 1, sent.end()}, {}, {}};
    const auto restore = [&] {
        for (std::size_t i = 0; i < group.size(); ++i)
            *group[i].params = shown[i];
    };
    try {
        read.rows = data::fetchTogether(sent, alongside);
    } catch (...) {
        // As a load that fails after closing the day's slaughter leaves it.
        restore();
        closeSlaughter(m);
        throw;
    }
    restore();
    const auto firstOfDay = read.rows.begin() + std::ptrdiff_t(alongside.size());
    read.alongside.assign(std::make_move_iterator(read.rows.begin()), std::make_move_iterator(firstOfDay));
    data::reopenFrom(parametros, std::move(*firstOfDay));
    read.rows.erase(read.rows.begin(), firstOfDay + 1);
    return read;
}

void openDayDatasets(data::TDataModule_Custo& m, DayRead read, bool operador)
{
    const double unit = read.unit;
    const QDate day = read.day;
    data::ClientDataSet& abate = m.slaughter().Abate.dataSet;
    data::ClientDataSet& acumulado = m.slaughter().AbateAcumulado.dataSet;
    data::Query& pesoVivo = m.slaughter().Peso_Vivo.query;
    closeSlaughter(m);
    setFirstGroupParameters(m, unit, day);
    for (std::size_t i = 0; i < read.dataSets.size(); ++i)
        data::reopenFrom(*read.dataSets[i], std::move(read.rows[i]));

    // The family lists are cleared with the slaughter's statements (the production was read
    // with every family, which does not read them); the slaughter and its month to date follow
    // the products read.
    const data::Ahead clearLists{session::limpaClausulaIn(1), session::limpaClausulaIn(2)};
    data::ClientDataSet& produto = m.slaughter().AbateProduto.dataSet;
    if (produto.isEmpty()) {
        session::DBXConnection::Pipeline pipeline(m.connection());
        for (const auto& [text, params] : clearLists)
            pipeline.add(text, params);
        pipeline.run();
    } else {
        session::Params& q = m.slaughter().Abate.query.params();
        const QString rateio = m.parameters().APROVEITAMENTO_RATEIO().asString();
        setDayParameters(q, unit, day);
        setParameter(q, QStringLiteral("APROVEITAMENTO_RATEIO"), rateio);
        setParameter(q, QStringLiteral("APROVEITAMENTO"), data::apportionedByProducts(m.slaughter().AbateProduto));
        // The month-to-date statement apportions the by-products by the same rule as the day's.
        session::Params& qa = m.slaughter().AbateAcumulado.query.params();
        setParameter(qa, QStringLiteral("APROVEITAMENTO_RATEIO"), rateio);
        setDayParameters(qa, unit, day);
        data::reopenTogether({&abate, &acumulado}, clearLists);
        data::followByProductResult(m, !operador);
    }

    const data::ClientDataSet& nivel2 = m.slaughter().Abate_Produto_Nivel2.dataSet;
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
