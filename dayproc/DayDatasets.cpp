/*
 * Opens the datasets of one unit's cost day on a data module and sets which of them the user may
 * edit. Each dataset is closed, given its unit and day parameters and opened again. openParametros
 * must run before openDayDatasets, because the slaughter statement reads APROVEITAMENTO_RATEIO
 * from the current record of CDS_Parametros. Inside openDayDatasets the by-product dataset opens
 * before the slaughter one, which opens before the live-weight query that reads its totals.
 * openDayHistory opens one history dataset whose statement uses lower-case parameter names.
 */
#include "DayDatasets.h"

#include "ByProductTotal.h"
#include "ClientDataSet.h"
#include "DataModule_Custo.h"
#include "DayParameters.h"
#include "DayState.h"
#include "Query.h"

namespace custos::dayproc {

namespace {

// Closes a dataset, sets its unit and day and opens it again.
void reopen(data::DataSet& dataSet, session::Params& params, double unit, const QDate& day)
{
    // Parameters are set while the dataset is closed, so the open that follows runs with them.
    dataSet.close();
    setParameter(params, QStringLiteral("ID_UNIDADE"), unit);
    setParameter(params, QStringLiteral("DATA"), day);
    dataSet.open();
}

// The datasets the result windows let the user edit, and the ones an operator never edits.
const char* const editableDataSets[] = {"CDS_Compra", "CDS_AbateProduto", "CDS_MateriaPrima_DT", "CDS_Resultado_DT",
                                        "CDS_ResultadoRevenda"};
const char* const operatorLocked[] = {"CDS_Compra", "CDS_AbateProduto", "CDS_MateriaPrima_DT", "CDS_Resultado_DT"};

} // namespace

void openParametros(data::TDataModule_Custo& module, double unit, const QDate& day)
{
    data::ClientDataSet& parametros = module.clientDataSet(QStringLiteral("CDS_Parametros"));
    parametros.close();
    session::Params& params = module.query(QStringLiteral("Q_Parametros")).params();
    setParameter(params, QStringLiteral("ID_UNIDADE"), unit);
    setParameter(params, QStringLiteral("DATA"), day);
    parametros.open();
}

void openDayDatasets(data::TDataModule_Custo& m, double unit, const QDate& day, bool operador)
{
    const data::DataSet& parametros = m.dataSet(QStringLiteral("CDS_Parametros"));

    reopen(m.query(QStringLiteral("Q_Moeda")), m.query(QStringLiteral("Q_Moeda")).params(), unit, day);

    data::ClientDataSet& abate = m.clientDataSet(QStringLiteral("CDS_Abate"));
    data::ClientDataSet& acumulado = m.clientDataSet(QStringLiteral("CDS_AbateAcumulado"));
    // Both slaughter datasets are closed up front and stay closed on a day without by-products, so
    // later steps find abate inactive.
    abate.close();
    acumulado.close();

    data::ClientDataSet& produto = m.clientDataSet(QStringLiteral("CDS_AbateProduto"));
    reopen(produto, m.query(QStringLiteral("Q_AbateProduto")).params(), unit, day);
    data::ClientDataSet& nivel2 = m.clientDataSet(QStringLiteral("CDS_Abate_Produto_Nivel2"));
    reopen(nivel2, nivel2.params(), unit, day);

    if (!produto.isEmpty()) {
        session::Params& q = m.query(QStringLiteral("Q_Abate")).params();
        const QString rateio = parametros.fieldByName(QStringLiteral("APROVEITAMENTO_RATEIO")).asString();
        setParameter(q, QStringLiteral("ID_UNIDADE"), unit);
        setParameter(q, QStringLiteral("DATA"), day);
        setParameter(q, QStringLiteral("APROVEITAMENTO_RATEIO"), rateio);
        // The apportionment comes from the rows of CDS_AbateProduto, so that dataset must already
        // be open.
        setParameter(q, QStringLiteral("APROVEITAMENTO"), data::apportionedByProducts(produto));
        abate.open();
        data::followByProductResult(m, !operador);
        // The month-to-date statement apportions the by-products by the same rule as the day's.
        session::Params& qa = m.query(QStringLiteral("Q_AbateAcumulado")).params();
        setParameter(qa, QStringLiteral("APROVEITAMENTO_RATEIO"), rateio);
        // reopen adds the unit and day to the same parameters that already hold the apportionment
        // rule.
        reopen(acumulado, qa, unit, day);
    }

    data::Query& pesoVivo = m.query(QStringLiteral("Q_Peso_Vivo"));
    // The live-weight query stays closed unless level-2 by-products exist and abate is open with a
    // record; isActive covers the day without by-products, when abate was never opened.
    pesoVivo.close();
    if (!nivel2.isEmpty() && abate.isActive() && !abate.isEmpty()) {
        session::Params& p = pesoVivo.params();
        // The slaughter's total weight and head count feed the live-weight statement, and
        // P_CODIGO_EMPRESA takes the unit.
        setParameter(p, QStringLiteral("PESO_MORTO"), abate.fieldByName(QStringLiteral("T_PESO")).asFloat());
        setParameter(p, QStringLiteral("QNTD_MORTO"), abate.fieldByName(QStringLiteral("T_CABECAS")).asFloat());
        setParameter(p, QStringLiteral("P_CODIGO_EMPRESA"), unit);
        setParameter(p, QStringLiteral("P_DATA"), day);
        pesoVivo.open();
    }

    reopen(m.clientDataSet(QStringLiteral("CDS_Industrializado")), m.query(QStringLiteral("Q_Industrializado")).params(),
           unit, day);
    // Both result statements get ID_FAMILIA 0 before they open.
    for (const char* stem : {"Resultado", "ResultadoAcumulado"}) {
        session::Params& p = m.query(QStringLiteral("Q_") + QLatin1String(stem)).params();
        setParameter(p, QStringLiteral("ID_FAMILIA"), 0);
        reopen(m.clientDataSet(QStringLiteral("CDS_") + QLatin1String(stem)), p, unit, day);
    }
    // Each resale dataset follows the CDS_/Q_ naming and needs only the unit and day.
    for (const char* stem : {"Revenda", "ResumoRevenda", "ResumoRevendaAcumulado"})
        reopen(m.clientDataSet(QStringLiteral("CDS_") + QLatin1String(stem)),
               m.query(QStringLiteral("Q_") + QLatin1String(stem)).params(), unit, day);
}

void applyEditRights(data::TDataModule_Custo& module, bool operador)
{
    // The order matters: the editable list follows the day state, then an operator's locks
    // override it. For example, an operator on an open day may edit only CDS_ResultadoRevenda of
    // that list, and CDS_Parametros is read-only for an operator whatever the day state.
    const bool closed = DayState::of(module).isClosed();
    module.dataSet(QStringLiteral("CDS_Parametros")).setReadOnly(operador);
    for (const char* name : editableDataSets)
        module.dataSet(QString::fromLatin1(name)).setReadOnly(closed);
    if (operador) {
        for (const char* name : operatorLocked)
            module.dataSet(QString::fromLatin1(name)).setReadOnly(true);
    }
}

// Returns the reopened dataset so the caller can read from it.
data::ClientDataSet& openDayHistory(data::TDataModule_Custo& module, const char* stem, double unit, const QDate& day)
{
    data::ClientDataSet& dataSet = module.clientDataSet(QStringLiteral("CDS_") + QLatin1String(stem));
    dataSet.close();
    session::Params& params = module.query(QStringLiteral("Q_") + QLatin1String(stem)).params();
    // Unlike the other statements, these take id_unidade and data_custo.
    setParameter(params, QStringLiteral("id_unidade"), unit);
    setParameter(params, QStringLiteral("data_custo"), day);
    dataSet.open();
    return dataSet;
}

} // namespace custos::dayproc
