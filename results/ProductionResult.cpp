/*
 * Ties one family result to the production datasets of the data module and lays each of them out
 * as a grid. The constructor builds all six grids and their price locks before any data is read.
 * open reads the family's processes and, with them, the optional CMP-date check, then selects the
 * first process. It then calls refresh, which binds unit, day and family on every detail dataset
 * and reopens them together with the market list. Grouping, price locks and the "Data CMP" column
 * all follow the freshly read rows. Every step reads the result row positioned in the module's
 * Resultado chain, so that row must be current before open; obtainCmp stands apart and only checks
 * for, then updates, weighted-average prices.
 */
#include "results/ProductionResult.h"

#include "data/ClientDataSet.h"
#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/grid/GridBand.h"
#include "ui/grid/GridColumn.h"
#include "ui/grid/GridContent.h"
#include "results/common/PriceLock.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "results/ResultsStatements.h"
#include "data/OpenTogether.h"
#include "catalogue/Areas.h"

namespace custos::results {

namespace {


} // namespace

ProductionResult::ProductionResult(data::TDataModule_Custo& module, const QDate& day, QObject* parent)
    : ResultData(module, parent),
      m_day(day),
      m_resultado(module.production().Resultado.dataSet),
      m_materiaPrima(module.production().MateriaPrima_DT.dataSet),
      m_insumos(module.production().Insumos.dataSet),
      m_elaboracao(module.production().ProducaoElaboracao.dataSet),
      m_resultadoDT(module.production().Resultado_DT.dataSet),
      m_condenacoes(module.production().CondenacaoDesossa.dataSet),
      m_processos(module.production().ProcessosProducaoFamilia.query)
{
    buildMateriaPrima();
    // The inputs grid has a single grouping level, by production order; the null second group
    // makes its caption "OP".
    m_gridInsumos = buildInsumos(QStringLiteral("GridInsumos"), module.production().Insumos.source,
                                 "P_ID_ORDEM_PRODUCAO", nullptr);
    buildCustoProdutos();
    buildCondenacoes();
    buildResultadoProjetado();
    // The production-in-process grid groups first by DESCRICAO_TIPO, captioned "Tipo", then by
    // ID_ORDEM_PRODUCAO, captioned "OP".
    m_gridProducaoElaboracao = buildInsumos(QStringLiteral("GridProducaoElaboracao"),
                                            module.production().ProducaoElaboracao.source, "DESCRICAO_TIPO",
                                            "ID_ORDEM_PRODUCAO");
    // Must stay after buildCustoProdutos, which is what sets m_gridCustoProdutos.
    m_gridCustoProdutos->band(QStringLiteral("Receita"))->setWidth(245);
}

ProductionResult::~ProductionResult() = default;

std::vector<ExportedGrid> ProductionResult::exportedGrids() const
{
    // Four of the six grids are exported, in this order; the condemnation and
    // production-in-process grids are not among them.
    return {{QStringLiteral("Matéria-Prima"), m_gridMateriaPrima},
            {QStringLiteral("Insumos"), m_gridInsumos},
            {QStringLiteral("Resultado-Projetado"), m_gridResultadoProjetado},
            {QStringLiteral("Custo-Produtos"), m_gridCustoProdutos}};
}

PrintedResult ProductionResult::printed() const
{
    // The date is m_day, the day given to the constructor, not the DATA of the result row.
    return {QStringLiteral("Resultado ") + familyName(), m_day, exportedGrids()};
}

QString ProductionResult::familyName() const
{
    return result().FAMILIA().asString();
}

const data::catalogue::ResultadoChain& ProductionResult::result() const
{
    return m_module.production().Resultado;
}

const data::catalogue::ResultadoDTChain& ProductionResult::productRows() const
{
    return m_module.production().Resultado_DT;
}

QDate ProductionResult::resultDay() const
{
    return result().DATA().asDateTime().date();
}

void ProductionResult::open()
{
    // The refresh that follows selecting the first process reads what the show's own refresh
    // would read again: it runs once.
    const QList<Process> processes = openProcesses();
    // With no process nothing is located, and refresh still reads the datasets.
    if (!processes.isEmpty())
        selectProcess(processes.first().id);
    refresh();
    // Must come after refresh: the criterion is read from whatever product row refresh left
    // current.
    applyPriceLocks();
    // Uses m_takesCmp, which openProcesses has just set.
    showCmpDate();
    m_lockMateriaPrima->applyCurrentRow();
}

QList<ProductionResult::Process> ProductionResult::openProcesses()
{
    m_processos.params()
        .setNumber(QStringLiteral("ID_UNIDADE"), result().ID_UNIDADE().asFloat())
        .setDate(QStringLiteral("DATA"), resultDay())
        .setNumber(QStringLiteral("ID_FAMILIA"), result().ID_FAMILIA().asFloat());
    // The CMP-date question goes out with the processes: it depends on the day's industrial
    // record alone.
    data::Ahead cmpDate;
    const data::catalogue::IndustrializadoChain& industrial = m_module.production().Industrializado;
    // The CMP question is asked only when an industrial row exists. Otherwise no extra statement
    // is sent, the result vector is empty, m_takesCmp is cleared and showCmpDate leaves the column
    // as it is.
    if (industrial.dataSet.isActive() && !industrial.dataSet.isEmpty())
        cmpDate.emplace_back(statements::dataCmp, session::Params().setNumber(QStringLiteral("id_industrial"),
                                                                              industrial.ID_INDUSTRIAL().asFloat()));
    const std::vector<session::Result> cmp = data::reopenTogether({&m_processos}, cmpDate);
    // True when the CMP statement returned any row.
    m_takesCmp = cmp.empty() ? std::nullopt : std::optional<bool>(cmp.front().rowCount() > 0);
    m_processos.last();
    m_processos.first();
    QList<Process> processes;
    // RecNo is 1-based and the loop is capped at kMaxProcesses. For example, 14 processes yield
    // rows 1 to 10. The query is left on the last row read, so open relocates it on the first
    // process.
    for (int row = 1; row <= m_processos.recordCount() && row <= kMaxProcesses; ++row) {
        m_processos.setRecNo(row);
        processes.append({processos().ID_PROCESSO().asFloat(), processos().DESCRICAO_PROCESSO().asString()});
    }
    return processes;
}

const data::catalogue::ProcessosSource& ProductionResult::processos() const
{
    return m_module.production().ProcessosProducaoFamilia;
}

void ProductionResult::selectProcess(double id)
{
    m_processos.locate(processos().ID_PROCESSO().name(), id);
}

void ProductionResult::setDayParams(data::ClientDataSet& dataSet, double unit, const QDate& day)
{
    // Writes straight into the provider query's parameters; ID_FAMILIA always comes from the
    // result row, while unit and day come from the caller.
    dataSet.provider()
        ->query()
        ->params()
        .setNumber(QStringLiteral("ID_UNIDADE"), unit)
        .setDate(QStringLiteral("DATA"), day)
        .setNumber(QStringLiteral("ID_FAMILIA"), result().ID_FAMILIA().asFloat());
}

void ProductionResult::refresh()
{
    const double unit = result().ID_UNIDADE().asFloat();
    const QDate day = resultDay();
    for (data::ClientDataSet* dataSet : {&m_materiaPrima, &m_insumos, &m_elaboracao, &m_resultadoDT})
        setDayParams(*dataSet, unit, day);
    // Condemnations are bound with the slaughter module's company code and the constructor's m_day
    // instead of the result's unit and day.
    setDayParams(m_condenacoes, m_module.slaughter().codigoEmpresa(), m_day);
    data::reopenTogether({&m_materiaPrima, &m_insumos, &m_elaboracao, &m_resultadoDT, &m_condenacoes, &marketList()});
    // Must follow the reopen, because the process-type lookup reads the order of the current
    // product row.
    groupByProductGroup();
    showRestorationBand(*m_gridCustoProdutos, productRows());
    // Expanded last, so the groups that groupByProductGroup may have just added are open too.
    for (grid::GridContent* grid :
         {m_gridMateriaPrima, m_gridCustoProdutos, m_gridCondenacoes, m_gridResultadoProjetado, m_gridInsumos})
        grid->model().expandAll();
}

bool ProductionResult::projectsResult() const
{
    // True when the family has no process at all; otherwise only when the selected process's
    // GERAR_RESULTADO_CUSTO is exactly 1.
    return m_processos.isEmpty() || processos().GERAR_RESULTADO_CUSTO().asFloat() == 1;
}

// A production order on a line of process type "T" lists its products by product group, as
// the third level under its process.
void ProductionResult::groupByProductGroup()
{
    // With no product rows the order is a null variant, which binds as a null number.
    const QVariant order = m_resultadoDT.isEmpty() ? QVariant()
                                                   : productRows().ID_ORDEM_PRODUCAO().value();
    session::Params params;
    params.set(QStringLiteral("ID_TABELA_PCP"), session::BindType::Number,
               order.isNull() ? QVariant() : QVariant(order.toDouble()));
    const session::Result tipo = m_module.connection().query(statements::tipoProcesso, params);
    // An empty answer, or any value other than exactly "T", ungroups the product-group column in
    // both grids.
    const bool byGroup = tipo.rowCount() > 0 && tipo.value(0, 0).toString() == QLatin1String("T");
    for (grid::GridContent* grid : {m_gridCustoProdutos, m_gridResultadoProjetado}) {
        grid::GridColumn* grupo = grid->column(QStringLiteral("DESCRICAO_GRUPO"));
        if (byGroup)
            grid->model().groupBy(grupo, 2);
        else
            grid->model().ungroup(grupo);
    }
}

void ProductionResult::showCmpDate()
{
    // When m_takesCmp is empty the column keeps its current visibility.
    if (m_takesCmp)
        m_gridMateriaPrima->column(QStringLiteral("DATA_CONSUMO"))->setVisible(*m_takesCmp);
}

void ProductionResult::applyPriceLocks()
{
    const QString criterion = productRows().CRITERIO_RECEITA().asString();
    m_lockCustoProdutos->applyCriterion(criterion);
    m_lockResultadoProjetado->applyCriterion(criterion);
}

bool ProductionResult::obtainCmp()
{
    const QDate day = resultDay();
    const session::Result cmp =
        m_module.connection().query(statements::materiaPrimaCmp,
                                    session::Params()
                                        .setNumber(QStringLiteral("p_unidade"), result().ID_UNIDADE().asFloat())
                                        .setDate(QStringLiteral("p_data"), day)
                                        .setNumber(QStringLiteral("p_familia"), result().ID_FAMILIA().asFloat()));
    // No raw material at weighted average: returns false and the update statement is not run.
    if (cmp.rowCount() == 0)
        return false;
    // Parameter names differ from those of the check (p_id_unidade against p_unidade); both calls
    // take the same unit, family and day values.
    m_module.connection().execute(statements::atualizaCustoMedioMp,
                                  session::Params()
                                      .setNumber(QStringLiteral("p_id_unidade"), result().ID_UNIDADE().asFloat())
                                      .setNumber(QStringLiteral("p_id_familia"), result().ID_FAMILIA().asFloat())
                                      .setDate(QStringLiteral("p_data"), day));
    return true;
}

} // namespace custos::results
