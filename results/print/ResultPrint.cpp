/*
 * Builds a print heading from the session (the slaughter area's company code as the unit, the
 * connection's USER_NAME, the current time) and pairs it with a result's printed title, day and
 * grids.
 */
#include "results/print/ResultPrint.h"

#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "data/Query.h"
#include "results/common/ResultData.h"
#include "catalogue/Areas.h"

namespace custos::results {

PrintHeading printHeading(data::TDataModule_Custo& module, const QString& title, const QDate& day)
{
    const double unit = module.slaughter().codigoEmpresa();
    // Zero decimals in fixed notation: a code of 12 gives "12", never "12.0" or an exponent.
    return {title, QString::number(unit, 'f', 0), day, module.connection().param(QStringLiteral("USER_NAME")),
            QDateTime::currentDateTime()};
}

PrintDocument resultDocument(data::TDataModule_Custo& module, const ResultData& result)
{
    const PrintedResult printed = result.printed();
    return PrintDocument(printHeading(module, printed.title, printed.day), printed.grids);
}

} // namespace custos::results
