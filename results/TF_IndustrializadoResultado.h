#pragma once
// The industrialized result window F_IndustrializadoResultado, "Resultado da Produção": for the
// family result the main window positioned in CDS_Resultado, what the production consumed
// (tabs "Matéria-Prima", "Outros Insumos"), what it yielded and cost ("Custo Produtos"),
// condemnations, the projected result and production still in process, one production process
// at a time (up to ten process tabs over Q_ProcessosProducaoFamilia), under the family's name
// and a summary strip. The analyst reprices a product whose revenue criterion is "M" and raw
// material not costed by weighted average ("CMP"), has the server rewrite the weighted-average
// prices ("Obter CMP"), restores the generation's prices and opens a product's detail.
//
// The window shows the data of ProductionResult (the production datasets, their grids, their
// refresh and the statements of its own). On close it refreshes CDS_Resultado so that the main
// window shows the new figures.

#include "results/export/GridWorkbook.h"
#include "results/common/ResultWindow.h"

#include <QDate>
#include <QList>

class QTabBar;
class QTabWidget;

namespace custos::data {
class TDataModule_Custo;
}

namespace custos::grid {
class GridView;
}

namespace custos::ui {
class DBLabel;
}

namespace custos::results {

class ProductionResult;
class SummaryStrip;

class TF_IndustrializadoResultado : public ResultWindow
{
    Q_OBJECT
public:
    TF_IndustrializadoResultado(data::TDataModule_Custo& module, const QDate& day, QWidget* parent = nullptr);
    ~TF_IndustrializadoResultado() override;

    void FormShow() override;
    void Atualizar() override;
    void selectProcessTab(int index);
    void RestaurarPrecoMedioOriginal() override;
    void ObterCMP();
    void DetalhesResultado();
    void PrecoMedioOriginal(bool checked) override;
    using ResultWindow::RecalcularAutomaticamente;

    // The grids "Exportar" > "Excel" writes, one sheet each in this order.
    std::vector<ExportedGrid> exportedGrids() const;

    const QDate& day() const { return m_day; }
    // The process remembered with each shown process tab, in tab order.
    QList<double> processTabIds() const;

private:
    void buildViews();
    void configureProductView(grid::GridView* view);
    void buildProcessTabs();
    void showProjectedResult();

    QDate m_day;
    ProductionResult* m_data;

    ui::DBLabel* m_familia;
    QTabBar* m_processTabs;
    SummaryStrip* m_summary;
    QTabWidget* m_PageControl;
    QWidget* m_TabSheet_MateriaPrima;
    QWidget* m_TabSheet_Insumos;
    QWidget* m_TabSheet_CustoProdutos;
    QWidget* m_TabSheet_Condenacoes;
    QWidget* m_TabSheet_ResultadoProjetado;
    QWidget* m_TabSheet_ProducaoElaboracao;
    grid::GridView* m_gridMateriaPrima;
    grid::GridView* m_gridInsumos;
    grid::GridView* m_gridCustoProdutos;
    grid::GridView* m_gridCondenacoes;
    grid::GridView* m_gridResultadoProjetado;
    grid::GridView* m_gridProducaoElaboracao;
};

} // namespace custos::results
