#include "parameters/PriceList.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "data/Query.h"
#include "catalogue/Areas.h"

namespace custos::parameters {

namespace {

QVariant valueOf(const data::DataSet& dataSet, int row, const char* field)
{
    return dataSet.value(row, dataSet.fieldByName(QString::fromLatin1(field)).index());
}

QVariant currentOf(const data::DataSet& dataSet, const char* field)
{
    return dataSet.currentValue(dataSet.fieldByName(QString::fromLatin1(field)).index());
}

} // namespace

data::ClientDataSet& openPriceTables(data::TDataModule_Custo& module, TableKind kind)
{
    data::ClientDataSet& tables = module.priceTables().TabelaCusto.dataSet;
    tables.close();
    module.priceTables().TabelaCusto.query.params().setNumber(QStringLiteral("tipo"), int(kind));
    tables.open();
    return tables;
}

PriceTargets currentTargets(const data::DataSet& tables)
{
    return {currentOf(tables, "SEQUENCIAL_TABELA_CUSTO").toDouble(),
            currentOf(tables, "SEQUENCIAL_TABELA_PRECO_BASE").toDouble()};
}

data::ClientDataSet& openProductList(data::TDataModule_Custo& module, const ProductListSource& source,
                                     const PriceTargets& targets, int figure)
{
    data::ClientDataSet& list = module.clientDataSet(QStringLiteral("CDS_") + source.stem);
    list.close();
    session::Params& params = module.query(QStringLiteral("Q_") + source.stem).params();
    params.setNumber(QStringLiteral("id_unidade"), source.idUnidade)
        .setDate(QStringLiteral("data"), source.data)
        .setNumber(QStringLiteral("id_tabela_preco"), targets.tabelaCusto)
        .setNumber(QStringLiteral("id_tabela_base"), targets.tabelaBase)
        .setNumber(QStringLiteral("referencia"), figure);
    for (const auto& [name, value] : source.filter)
        params.setNumber(name, value);
    list.open();
    return list;
}

TickedProduct listedProduct(const data::DataSet& list, int row)
{
    return {valueOf(list, row, "SEQUENCIAL_PRODUTO").toDouble(),
            valueOf(list, row, "CODIGO_PRODUTO").toString(),
            valueOf(list, row, "DESCRICAO_PRODUTO").toString(),
            {valueOf(list, row, "STATUS").toString(), valueOf(list, row, "SEQUENCIAL_ITEM_PRECO"),
             valueOf(list, row, "VALOR_REFERENCIA")},
            {valueOf(list, row, "STATUS_BASE").toString(), valueOf(list, row, "SEQUENCIAL_ITEM_PRECO_BASE"),
             valueOf(list, row, "PRECO_MEDIO")}};
}

QString publicationQuestion()
{
    return QStringLiteral("Deseja realizar a atualização da tabela de preço selecionada?");
}

QString publishedText(const PublishedCount& count)
{
    if (count.updated == 0 && count.inserted == 0)
        return QStringLiteral("Nenhum preço foi gravado.");
    const auto prices = [](int n, const char* one, const char* many) -> QString {
        return n == 1 ? QStringLiteral("1 preço ") + QString::fromUtf8(one)
                      : QStringLiteral("%1 preços ").arg(n) + QString::fromUtf8(many);
    };
    return prices(count.updated, "atualizado", "atualizados") + QStringLiteral(" e ") +
           prices(count.inserted, "incluído", "incluídos") + u'.';
}

} // namespace custos::parameters
