// The product details of the production and resale results on the demo's last full day: the
// first product priced by average of the production family the main window lists first, and
// the first product of its first resale group.

#include "tools/screenshots/DemoSession.h"
#include "tools/screenshots/LoadedMenu.h"
#include "tools/screenshots/Shot.h"
#include "catalogue/Areas.h"

#include "data/ClientDataSet.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "results/TF_IndustrializadoResultado.h"
#include "results/TF_IndustrializadoResultadoDetalhe.h"
#include "dayproc/TF_Menu.h"
#include "results/TF_RevendaResultadoDetalhe.h"

#include <QCoreApplication>

namespace custos::screenshots {

namespace {

std::unique_ptr<QWidget> industrializadoDetalhe()
{
    static std::unique_ptr<results::TF_IndustrializadoResultado> owner;
    if (!owner)
        qAddPostRoutine([] { owner.reset(); });
    dayproc::TF_Menu& menu = loadedMenu();
    data::TDataModule_Custo& module = *demo().module;
    module.production().Resultado.dataSet.first();
    owner = std::make_unique<results::TF_IndustrializadoResultado>(module, demo().day, &menu);
    owner->setWindowState(Qt::WindowNoState);
    owner->show();
    owner->hide();
    const data::catalogue::ResultadoDTChain& produtos = module.production().Resultado_DT;
    produtos.dataSet.locate(produtos.CRITERIO_RECEITA(), QStringLiteral("M"));
    return std::make_unique<results::TF_IndustrializadoResultadoDetalhe>(module, demo().day, owner.get());
}

// The resale products read for the main window's first group, as the resale result window
// reads them.
std::unique_ptr<QWidget> revendaDetalhe()
{
    dayproc::TF_Menu& menu = loadedMenu();
    data::TDataModule_Custo& module = *demo().module;
    const data::catalogue::ResumoRevendaChain& grupo = module.resale().ResumoRevenda;
    grupo.dataSet.first();
    data::ClientDataSet& produtos = module.resale().ResultadoRevenda.dataSet;
    produtos.close();
    produtos.provider()
        ->query()
        ->params()
        .setNumber(QStringLiteral("ID_UNIDADE"), grupo.ID_UNIDADE().asFloat())
        .setDate(QStringLiteral("DATA"), demo().day)
        .setNumber(QStringLiteral("CODIGO_FAMILIA"), grupo.CODIGO_FAMILIA().asFloat())
        .setNumber(QStringLiteral("CODIGO_GRUPO"), grupo.CODIGO_GRUPO().asFloat());
    produtos.open();
    return std::make_unique<results::TF_RevendaResultadoDetalhe>(module, &menu);
}

} // namespace

std::vector<Shot> detailShots()
{
    return {
        {QStringLiteral("F_IndustrializadoResultadoDetalhe.png"), QSize(820, 900), industrializadoDetalhe},
        {QStringLiteral("F_RevendaResultadoDetalhe.png"), QSize(820, 1000), revendaDetalhe},
    };
}

} // namespace custos::screenshots
