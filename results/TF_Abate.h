#pragma once
// The slaughter result window F_Abate, "Resultado Abate": for the unit and day of the main
// window, the purchase cost of the animals slaughtered (tab "Custo da Compra") and the products
// obtained from them (tab "Aproveitamentos", "Produtos" unless the by-products are credited to
// the slaughter) with their costs ("Custo Produtos"), condemned offal ("Condenações", shown when
// the unit analyses condemnations) and projected result ("Resultado Projetado"), under a summary
// strip. The analyst edits the average sale price of a product whose revenue criterion is "M",
// restores the prices the generation computed, and opens a product's detail.
//
// The window shows the data of SlaughterResult (its datasets, grids and their refresh) and
// the currencies DTS_Moeda. It keeps no state beyond the "Preço Médio Original" check.

#include "results/export/GridWorkbook.h"
#include "results/common/ResultWindow.h"

#include <QDate>

class QTabWidget;

namespace custos::data {
class TDataModule_Custo;
}

namespace custos::grid {
class GridView;
}

namespace custos::results {

class SlaughterResult;
class SummaryStrip;

class TF_Abate : public ResultWindow
{
    Q_OBJECT
public:
    TF_Abate(data::TDataModule_Custo& module, const QDate& day, QWidget* parent = nullptr);
    ~TF_Abate() override;

    void FormShow() override;
    void Atualizar() override;
    void RestaurarPrecoMedioOriginal() override;
    void DetalhesAproveitamento();
    void PrecoMedioOriginal(bool checked) override;
    using ResultWindow::RecalcularAutomaticamente;

    // The grids "Exportar" > "Excel" writes, one sheet each in this order.
    std::vector<ExportedGrid> exportedGrids() const;

    const QDate& day() const { return m_day; }

private:
    void buildViews();
    void configureProductView(grid::GridView* view);
    void showOffalCriterion();
    void activateAproveitamentos();

    QDate m_day;
    SlaughterResult* m_data;

    QTabWidget* m_PageControl;
    QWidget* m_TabSheet_Compra;
    QWidget* m_TabSheet_Aproveitamento;
    QTabWidget* m_PageControlProdutos;
    QWidget* m_TabSheet_CustoProdutos;
    QWidget* m_TabSheet_Condenacoes;
    QWidget* m_TabSheet_ResultadoProjetado;
    SummaryStrip* m_summary;
    grid::GridView* m_gridCompra;
    grid::GridView* m_gridCustoProdutos;
    grid::GridView* m_gridCondenacoes;
    grid::GridView* m_gridResultadoProjetado;
};

} // namespace custos::results
