#include "catalogue/SaveRules.h"

#include "catalogue/ByProductTotal.h"
#include "data/ClientDataSet.h"
#include "data/DataError.h"
#include "catalogue/DataModule_Custo.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "catalogue/Areas.h"

#include <vector>

namespace custos::data {

namespace {

// Saves the pending changes of dataSet, then, with AutoRefresh on, reads rereads again in the
// same round trip; a refusal raises the database's messages.
void save(TDataModule_Custo& module, ClientDataSet& dataSet, const std::vector<ClientDataSet*>& rereads = {})
{
    if (module.saveAndReread(dataSet, module.autoRefresh() ? rereads : std::vector<ClientDataSet*>{}) == 0)
        return;
    QStringList messages = dataSet.updateErrors();
    messages.removeDuplicates();
    throw DataError(QStringLiteral("O banco de dados recusou a gravação; o valor digitado continua pendente, sem gravar.\r")
                    + messages.join(u'\r'));
}

void saveOnPost(TDataModule_Custo& module, ClientDataSet& dataSet)
{
    module.setSaveRule(dataSet, QStringLiteral("save"), [&module, &dataSet] { save(module, dataSet); });
}

void saveAndRereadOnPost(TDataModule_Custo& module, ClientDataSet& dataSet)
{
    module.setSaveRule(dataSet, QStringLiteral("save, re-read"), [&module, &dataSet] { save(module, dataSet, {&dataSet}); });
}

// The by-products' total result becomes the slaughter day's TOTAL_APROVEITAMENTO (saved by the
// slaughter dataset's own rule, ByProductTotal.h), and the slaughter is read again. What the
// slaughter statement apportions over the animals follows too (the same total when the
// by-products are credited); otherwise the per-head values would keep the apportionment of the
// old prices while the per-kilogram ones show the new one. The total is saved with the re-read.
void creditByProducts(TDataModule_Custo& module)
{
    const catalogue::AbateProdutoChain& products = module.slaughter().AbateProduto;
    const catalogue::AbateChain& slaughter = module.slaughter().Abate;
    if (!slaughter.dataSet.isActive() || slaughter.dataSet.isEmpty())
        return;
    {
        const TDataModule_Custo::DeferredSave withTheReread(module, slaughter.dataSet);
        followByProductResult(module, products.dataSet.canModify());
    }
    slaughter.query.params().setNumber(QStringLiteral("aproveitamento"), apportionedByProducts(products));
    save(module, slaughter.dataSet, {&slaughter.dataSet});
}

} // namespace

void installSaveRules(TDataModule_Custo& module)
{
    ClientDataSet& abate = module.slaughter().Abate.dataSet;
    ClientDataSet& abateProduto = module.slaughter().AbateProduto.dataSet;
    ClientDataSet& resultadoDT = module.production().Resultado_DT.dataSet;
    ClientDataSet& materiaPrimaDT = module.production().MateriaPrima_DT.dataSet;

    saveOnPost(module, abate);
    // The month-to-date slaughter saves the day's slaughter; nothing of its own is written.
    module.setSaveRule(module.slaughter().AbateAcumulado.dataSet, QStringLiteral("save CDS_Abate"),
                       [&module, &abate] { save(module, abate); });
    module.setSaveRule(abateProduto, QStringLiteral("save, re-read, credit CDS_Abate"),
                       [&module, &abateProduto] {
                           save(module, abateProduto, {&abateProduto});
                           if (module.autoRefresh())
                               creditByProducts(module);
                       });

    saveOnPost(module, module.production().Industrializado.dataSet);
    saveAndRereadOnPost(module, resultadoDT);
    module.setSaveRule(materiaPrimaDT, QStringLiteral("save, re-read, re-read CDS_Resultado_DT"),
                       [&module, &materiaPrimaDT, &resultadoDT] {
                           save(module, materiaPrimaDT, {&materiaPrimaDT, &resultadoDT});
                       });

    saveOnPost(module, module.resale().Revenda.dataSet);
    saveAndRereadOnPost(module, module.resale().ResultadoRevenda.dataSet);

    // Their providers write no column: the save writes nothing (see ClosingAndHistory.cpp).
    saveOnPost(module, module.closingAndHistory().HistoricoCusto.dataSet);
    saveOnPost(module, module.closingAndHistory().LogCusto.dataSet);
}

} // namespace custos::data
