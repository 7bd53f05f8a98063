#pragma once
// The data of the industrialized result (F_IndustrializadoResultado), without widgets: for the
// family result the main window positioned in CDS_Resultado, one production process at a time
// (Q_ProcessosProducaoFamilia), what the production consumed (CDS_MateriaPrima_DT,
// CDS_Insumos), what it yielded and cost (CDS_Resultado_DT), the condemnations
// (CDS_CondenacaoDesossa) and the production still in process (CDS_ProducaoElaboracao), each
// laid out as the grid the window shows and the export writes; and the statements of its own:
// the process type of the production order, the day's weighted-average raw-material prices,
// and "Obter CMP" (the check and the package's update).

#include "results/common/ResultData.h"

#include <QDate>
#include <QList>
#include <optional>

namespace custos::results {

class PriceLock;

class ProductionResult : public ResultData
{
    Q_OBJECT
public:
    static constexpr int kMaxProcesses = 10;

    struct Process
    {
        double id = 0;
        QString description;
    };

    ProductionResult(data::TDataModule_Custo& module, const QDate& day, QObject* parent = nullptr);
    ~ProductionResult() override;

    // What the window's show does to the data: the processes, the first one selected and read,
    // refreshed, the price locks for the current product, the raw material's "Data CMP" and its
    // price lock for its current row (in the window its view locks it as the row takes the
    // focus).
    void open() override;
    // The family's processes read (by the result's unit, day and family), at most kMaxProcesses
    // in their order; with them, whether the day's production took weighted-average prices.
    QList<Process> openProcesses();
    // The process whose datasets the next refresh reads.
    void selectProcess(double id);
    // The datasets read again, the markets, the grouping by product group for an order on a
    // line of process type "T", the restoration band and every group expanded.
    void refresh();
    // Whether the selected process generates the cost result (or the family has no process):
    // the projected result and its totals are shown.
    bool projectsResult() const;
    // "Preço" of both product grids editable or locked by the current product's criterion.
    void applyPriceLocks();
    // The raw material's "Data CMP" column shown when the day's production took prices at
    // weighted average cost (as read with the processes; kept as it is without an industrial
    // record).
    void showCmpDate();
    // "Obter CMP": false when the family consumed no raw material costed at weighted average
    // cost; otherwise the package rewrites the family's weighted-average prices of the day.
    bool obtainCmp();

    std::vector<ExportedGrid> exportedGrids() const override;
    // "Resultado <family>", the exported grids.
    PrintedResult printed() const override;

    data::ClientDataSet& products() const { return m_resultadoDT; }
    const data::catalogue::ResultadoDTChain& productRows() const;
    QString familyName() const;
    // The family's result row (CDS_Resultado).
    const data::catalogue::ResultadoChain& result() const;

    grid::GridContent& materiaPrima() const { return *m_gridMateriaPrima; }
    grid::GridContent& insumos() const { return *m_gridInsumos; }
    grid::GridContent& custoProdutos() const { return *m_gridCustoProdutos; }
    grid::GridContent& condenacoes() const { return *m_gridCondenacoes; }
    grid::GridContent& resultadoProjetado() const { return *m_gridResultadoProjetado; }
    grid::GridContent& producaoElaboracao() const { return *m_gridProducaoElaboracao; }
    PriceLock* materiaPrimaLock() const { return m_lockMateriaPrima; }
    PriceLock* custoProdutosLock() const { return m_lockCustoProdutos; }
    PriceLock* resultadoProjetadoLock() const { return m_lockResultadoProjetado; }

private:
    void buildMateriaPrima();
    grid::GridContent* buildInsumos(const QString& objectName, data::DataSource& source, const char* firstGroup,
                                    const char* secondGroup);
    void buildCustoProdutos();
    void buildCondenacoes();
    void buildResultadoProjetado();
    void configureProductGrid(grid::GridContent* grid, bool processVisible);
    void setDayParams(data::ClientDataSet& dataSet, double unit, const QDate& day);
    void groupByProductGroup();
    QDate resultDay() const;
    const data::catalogue::ProcessosSource& processos() const;

    QDate m_day;
    std::optional<bool> m_takesCmp;

    data::ClientDataSet& m_resultado;
    data::ClientDataSet& m_materiaPrima;
    data::ClientDataSet& m_insumos;
    data::ClientDataSet& m_elaboracao;
    data::ClientDataSet& m_resultadoDT;
    data::ClientDataSet& m_condenacoes;
    data::Query& m_processos;

    grid::GridContent* m_gridMateriaPrima;
    grid::GridContent* m_gridInsumos;
    grid::GridContent* m_gridCustoProdutos;
    grid::GridContent* m_gridCondenacoes;
    grid::GridContent* m_gridResultadoProjetado;
    grid::GridContent* m_gridProducaoElaboracao;
    PriceLock* m_lockMateriaPrima;
    PriceLock* m_lockCustoProdutos;
    PriceLock* m_lockResultadoProjetado;
};

} // namespace custos::results
