#include "results/ResaleResult.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/grid/GridContent.h"
#include "results/common/PriceLock.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "data/OpenTogether.h"
#include "catalogue/Areas.h"

namespace custos::results {

ResaleResult::ResaleResult(data::TDataModule_Custo& module, QObject* parent)
    : ResultData(module, parent),
      m_resumo(module.resale().ResumoRevenda.dataSet),
      m_resultado(module.resale().ResultadoRevenda.dataSet)
{
    buildGrid();
}

ResaleResult::~ResaleResult() = default;

PrintedResult ResaleResult::printed() const
{
    return {QStringLiteral("Resultados da Revenda ") + m_resumo.fieldByName(QStringLiteral("GRUPO")).asString(),
            m_resumo.fieldByName(QStringLiteral("DATA")).asDateTime().date(),
            {{QStringLiteral("Resultado"), m_grid}}};
}

void ResaleResult::open()
{
    refresh();
    applyPriceLock();
}

void ResaleResult::applyPriceLock()
{
    m_priceLock->applyCriterion(QString());
}

void ResaleResult::refresh()
{
    m_resultado.provider()
        ->query()
        ->params()
        .setNumber(QStringLiteral("ID_UNIDADE"), m_resumo.fieldByName(QStringLiteral("ID_UNIDADE")).asFloat())
        .setDate(QStringLiteral("DATA"), m_resumo.fieldByName(QStringLiteral("DATA")).asDateTime().date())
        .setNumber(QStringLiteral("CODIGO_FAMILIA"), m_resumo.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat())
        .setNumber(QStringLiteral("CODIGO_GRUPO"), m_resumo.fieldByName(QStringLiteral("CODIGO_GRUPO")).asFloat());
    data::reopenTogether({&m_resultado, &marketList()});
    m_grid->model().expandAll();
}

} // namespace custos::results
