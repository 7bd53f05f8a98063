#pragma once
// What the data of every result window does alike, without widgets (the window shows it, the
// command line exports it): the market list Q_Mercado of the grids' "Merc" lookups, the
// condemnation analysis flag of the unit's parameters, the original price column, the
// restoration band and the restoration of the prices the generation computed, all of them or one.
//
// A result's data is a child of its window (or of nothing, on the command line) and works on the
// data module's datasets as the main window left them.

#include "results/export/GridWorkbook.h"

#include <QDate>
#include <QObject>
#include <vector>

namespace custos::data {
class ClientDataSet;
class DataSet;
class DataSource;
class Query;
class TDataModule_Custo;
namespace catalogue {
struct ProductChain;
struct RevenueProductChain;
struct AbateProdutoChain;
struct ProcessosSource;
struct ResultadoChain;
struct ResultadoDTChain;
struct ResultadoRevendaChain;
}
}

namespace custos::grid {
class GridContent;
}

namespace custos::results {

// What "Imprimir..." prints of a result: its title on paper, its day and its grids in order.
struct PrintedResult
{
    QString title;
    QDate day;
    std::vector<ExportedGrid> grids;
};

class ResultData : public QObject
{
    Q_OBJECT
public:
    ~ResultData() override;

    // The markets (Q_Mercado through DTS_Mercado).
    data::DataSource* markets() const { return m_DTS_Mercado; }
    // Whether the unit's parameters ask for the condemnation analysis.
    bool analysesCondemnations() const;

    // What the window's show does to the data (the refresh, and what the window's data follows
    // on its first show).
    virtual void open() = 0;
    // The grids "Exportar" > "Excel" writes, one sheet each in this order.
    virtual std::vector<ExportedGrid> exportedGrids() const { return {}; }
    virtual PrintedResult printed() const = 0;

    // The hidden "Original" price column of grid shown or hidden, the "Receita" band widened to
    // hold it.
    static void showOriginalPrice(grid::GridContent& grid, bool shown);

    // The generation's prices of the product rows restored in the display order of grid, whose
    // source must be the rows (rows inside a collapsed group skipped): for each row, the
    // original price copied into the price and posted. The posts are saved together and the
    // results read once: the dataset's save rule runs once at the end (one save of every
    // restored price, then, with AutoRefresh, one re-read and what follows it), which leaves the
    // rows as posting them one by one would have. A read-only dataset refuses the first edit
    // with its error, which is raised.
    void restorePrices(const data::catalogue::ProductChain& products, const grid::GridContent& grid);
    // The generation's price of the current product row restored alone, saved as restorePrices
    // saves each row (the same save rule and read-only refusal); every other price stays.
    static void restorePrice(const data::catalogue::ProductChain& products);

protected:
    explicit ResultData(data::TDataModule_Custo& module, QObject* parent = nullptr);

    // The band "Restauração Preço Médio" of grid, shown when the current product row has been
    // restored by a user.
    static void showRestorationBand(grid::GridContent& grid, const data::catalogue::RevenueProductChain& products);

    // The market list, for a refresh that reads it with its own datasets.
    data::Query& marketList() const { return *m_Q_Mercado; }

    data::TDataModule_Custo& m_module;

private:
    data::Query* m_Q_Mercado;
    data::DataSource* m_DTS_Mercado;
};

} // namespace custos::results
