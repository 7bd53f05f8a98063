/*
 * Reads the plain inputs of the day operations from the cost data module's loaded datasets: the
 * parameter set for the generation input, the flags and the link, and the slaughter, by-product,
 * production and resale rows for the closing and reopening values. Row values go through valueOf,
 * which gives a null QVariant for a missing row or a null field and a double otherwise, so the
 * receiver gets either a number or nothing. presentValue also blanks the value of a process that
 * does not take part.
 */
#include "server/day/DayOperationValues.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "server/day/DayState.h"
#include "catalogue/Areas.h"

namespace custos::dayproc {

namespace {

bool flag(const data::Field& field)
{
    // Only a value of exactly 1 counts as set; every other number reads as off.
    return field.asFloat() == 1;
}

// A field of the current row, null when its dataset has no row or the field is empty.
QVariant valueOf(const data::Field& field)
{
    const data::DataSet& dataSet = field.dataSet();
    if (!dataSet.isActive() || dataSet.isEmpty())
        return {};
    // Numbers are carried as doubles, whatever type the field is declared with.
    return field.isNull() ? QVariant() : QVariant(field.asFloat());
}

QVariant presentValue(const data::Field& field, bool present)
{
    return present ? valueOf(field) : QVariant();
}

} // namespace

server::ProcessFlags processFlags(const data::TDataModule_Custo& module)
{
    const data::catalogue::Parameters& p = module.parameters();
    return {flag(p.U_ABATE_SUINO()), flag(p.U_ABATE_BOVINO()), flag(p.U_INDUSTRIALIZADO()), flag(p.U_REVENDA())};
}

QString dbLink(const data::TDataModule_Custo& module)
{
    return module.parameters().DBLINK().asString();
}

QDateTime processingMoment()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Rebuilt from the hour, minute and second, so the milliseconds are dropped: 14:03:07.582
    // becomes 14:03:07.
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

server::GenerationInput generationInput(const data::TDataModule_Custo& module, double unit, const QDate& day,
                                        const QDateTime& moment, bool capturePrices)
{
    server::GenerationInput input;
    input.unit = unit;
    input.day = day;
    input.moment = moment;
    input.capturePrices = capturePrices;
    input.dbLink = dbLink(module);
    const data::catalogue::Parameters& p = module.parameters();
    input.tnsNames = p.TNSNAMES().asString();
    input.closingType = p.TIPO_FECHAMENTO().asString();
    input.idBaseCusto = p.ID_BASE_CUSTO().asFloat();
    input.dataInicialMes = p.DATA_INICIAL_MES().asDateTime().date();
    input.flags = processFlags(module);
    return input;
}

server::ClosingValues closingValues(const data::TDataModule_Custo& module, const QDate& day)
{
    const data::catalogue::AbateChain& abate = module.slaughter().Abate;
    const data::catalogue::AbateProdutoChain& produto = module.slaughter().AbateProduto;
    // The slaughter takes part whenever its dataset has a row, whether it is open or closed.
    const bool slaughter = processState(abate.DATA_FECHAMENTO()) != ProcessState::Absent;

    server::ClosingValues values;
    values.day = day;
    const QVariant produtoUnit = valueOf(produto.ID_UNIDADE());
    // Example: a by-product unit of 0 or null falls back to the production result's unit, which is
    // itself null when the production result has no row.
    values.unit = !produtoUnit.isNull() && produtoUnit.toDouble() != 0
                      ? produtoUnit
                      : valueOf(module.production().Resultado.ID_UNIDADE());
    values.idAbate = presentValue(abate.ID_ABATE(), slaughter);
    values.aproveitamentoKg = presentValue(abate.VALOR_APROVEITAMENTO_KG(), slaughter);
    // The general result is read only when the slaughter takes part and the by-product dataset is
    // active; otherwise it keeps the ClosingValues default.
    if (slaughter && produto.dataSet.isActive()) {
        const QVariant resultado = produto.RESULTADO_GERAL().value();
        values.resultadoGeral = resultado.isNull() ? QVariant() : QVariant(resultado.toDouble());
    }
    // The production and resale ids are passed whenever their rows exist, with no check of their
    // state.
    values.idIndustrial = valueOf(module.production().Industrializado.ID_INDUSTRIAL());
    values.idRevenda = valueOf(module.resale().Revenda.ID_REVENDA());
    return values;
}

server::ReopeningValues reopeningValues(const data::TDataModule_Custo& module, const QDate& day)
{
    const data::catalogue::AbateChain& abate = module.slaughter().Abate;
    const data::catalogue::IndustrializadoChain& industrializado = module.production().Industrializado;
    const data::catalogue::RevendaChain& revenda = module.resale().Revenda;
    // Only a process whose closing date is set passes its id; an open or absent process passes
    // null.
    const auto closed = [](const data::Field& closingDate) { return processState(closingDate) == ProcessState::Closed; };
    server::ReopeningValues values;
    values.day = day;
    // Unlike the closing, the unit here comes only from the production result, with no by-product
    // fallback.
    values.unit = valueOf(module.production().Resultado.ID_UNIDADE());
    values.idAbate = presentValue(abate.ID_ABATE(), closed(abate.DATA_FECHAMENTO()));
    values.idIndustrial = presentValue(industrializado.ID_INDUSTRIAL(), closed(industrializado.DATA_FECHAMENTO()));
    values.idRevenda = presentValue(revenda.ID_REVENDA(), closed(revenda.DATA_FECHAMENTO()));
    return values;
}

} // namespace custos::dayproc
