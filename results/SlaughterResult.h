#pragma once
// The data of the slaughter result (F_Abate), without widgets: for the unit and day of the main
// window, the purchase cost of the animals slaughtered (CDS_Compra), the products obtained from
// them with their costs and projected result (CDS_AbateProduto) and the condemned offal
// (CDS_CondenacaoMiudos), each laid out as the grid the window shows and the export writes.
//
// It works on the data module's datasets as the main window left them (slaughter record
// CDS_Abate, parameters CDS_Parametros): refreshing reads the three again and keeps the day's
// by-product total (TOTAL_APROVEITAMENTO of CDS_Abate) with the products' result.

#include "results/common/ResultData.h"

#include <QDate>

namespace custos::results {

class PriceLock;

class SlaughterResult : public ResultData
{
    Q_OBJECT
public:
    SlaughterResult(data::TDataModule_Custo& module, const QDate& day, QObject* parent = nullptr);
    ~SlaughterResult() override;

    // What the window's show does to the data: refresh, the price locks for the current
    // product's revenue criterion, the raw-material column for its offal criterion.
    void open() override;
    // The datasets read again (the purchase by the slaughter's ID_ABATE, the products and the
    // condemnations by unit and day), the by-product total following the products, the markets
    // read again, the restoration band for the current product and every group expanded.
    void refresh();
    // "Preço" of both product grids editable or locked by the current product's criterion.
    void applyPriceLocks();
    // The products credited to the slaughter (offal criterion "A" of the current product): the
    // raw-material column of "Custo Produtos" hidden. True when credited.
    bool applyOffalCriterion();
    std::vector<ExportedGrid> exportedGrids() const override;
    // "Resultado do Abate", the exported grids.
    PrintedResult printed() const override;

    data::ClientDataSet& products() const { return m_produtos; }
    const data::catalogue::AbateProdutoChain& productRows() const;

    grid::GridContent& compra() const { return *m_gridCompra; }
    grid::GridContent& custoProdutos() const { return *m_gridCustoProdutos; }
    grid::GridContent& condenacoes() const { return *m_gridCondenacoes; }
    grid::GridContent& resultadoProjetado() const { return *m_gridResultadoProjetado; }
    PriceLock* custoProdutosLock() const { return m_lockCustoProdutos; }
    PriceLock* resultadoProjetadoLock() const { return m_lockResultadoProjetado; }

private:
    void buildCompra();
    void buildCustoProdutos();
    void buildCondenacoes();
    void buildResultadoProjetado();
    void configureProductGrid(grid::GridContent* grid);
    double unit() const;

    QDate m_day;
    data::ClientDataSet& m_abate;
    data::ClientDataSet& m_compra;
    data::ClientDataSet& m_produtos;
    data::ClientDataSet& m_condenacoes;

    grid::GridContent* m_gridCompra;
    grid::GridContent* m_gridCustoProdutos;
    grid::GridContent* m_gridCondenacoes;
    grid::GridContent* m_gridResultadoProjetado;
    PriceLock* m_lockCustoProdutos;
    PriceLock* m_lockResultadoProjetado;
};

} // namespace custos::results
