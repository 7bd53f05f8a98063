#pragma once
// The data of the resale result (F_RevendaResultado), without widgets: for the resale group
// positioned in the data module's CDS_ResumoRevenda, the products of CDS_ResultadoRevenda laid
// out as the grid the window shows, read again by unit, day, family and group.

#include "results/common/ResultData.h"

#include <QDate>

namespace custos::results {

class PriceLock;

class ResaleResult : public ResultData
{
    Q_OBJECT
public:
    explicit ResaleResult(data::TDataModule_Custo& module, QObject* parent = nullptr);
    ~ResaleResult() override;

    // "Resultados da Revenda <group>" on the group's day, the products' grid.
    PrintedResult printed() const override;
    // The refresh and the price lock.
    void open() override;
    // The products read again for the group's row, the markets read again, every group expanded.
    void refresh();
    // "Preço" editable unless the user may not change it (resale has no criterion lock).
    void applyPriceLock();

    // Positions the module's group summary (CDS_ResumoRevenda, open for unit and day) on the
    // group with the most products; false when the day has no resale.
    static bool positionOnLargestGroup(data::TDataModule_Custo& module, double unit, QDate day);

    data::ClientDataSet& products() const { return m_resultado; }
    const data::catalogue::ResultadoRevendaChain& productRows() const;
    grid::GridContent& resultado() const { return *m_grid; }
    PriceLock* priceLock() const { return m_priceLock; }

private:
    void buildGrid();

    data::ClientDataSet& m_resultado;
    grid::GridContent* m_grid;
    PriceLock* m_priceLock;
};

} // namespace custos::results
