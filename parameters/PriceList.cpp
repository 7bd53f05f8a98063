/*
 * Reopens the price-table datasets of the data module with new parameters, reads one row of a
 * product list into the form the publisher takes, and words the messages around a publication.
 * Each open closes its dataset first and sets the query's parameters before opening it again.
 */
#include "parameters/PriceList.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "data/Query.h"
#include "catalogue/Areas.h"

namespace custos::parameters {

data::ClientDataSet& openPriceTables(data::TDataModule_Custo& module, TableKind kind)
{
    data::ClientDataSet& tables = module.priceTables().TabelaCusto.dataSet;
    // The dataset is closed before the parameter changes, and opened after, so the rows it reads
    // are those of the new kind.
    tables.close();
    // The enum's value is the query's tipo: Custo binds 0 and Base binds 1.
    module.priceTables().TabelaCusto.query.params().setNumber(QStringLiteral("tipo"), int(kind));
    tables.open();
    return tables;
}

PriceTargets currentTargets(const data::catalogue::TabelaCustoChain& tables)
{
    // The cost table's id comes first and the base table's second, in the order PriceTargets takes
    // them.
    return {tables.SEQUENCIAL_TABELA_CUSTO().value().toDouble(), tables.SEQUENCIAL_TABELA_PRECO_BASE().value().toDouble()};
}

data::ClientDataSet& openProductList(data::TDataModule_Custo& module, const ProductListSource& source,
                                     const PriceTargets& targets, int figure)
{
    // The member pointer picks which product list chain of priceTables() is reopened.
    const data::catalogue::ProductListChain& chain = module.priceTables().*source.list;
    data::ClientDataSet& list = chain.dataSet;
    list.close();
    session::Params& params = chain.query.params();
    // Five parameters are common to every list; the list's own filter values are added after them.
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

TickedProduct listedProduct(const data::catalogue::ProductListChain& list, int row)
{
    // Values are read from the row asked for, not from the dataset's current row.
    const auto valueOf = [&list, row](const data::Field& field) { return list.dataSet.value(row, field.index()); };
    // The cost write takes STATUS, SEQUENCIAL_ITEM_PRECO and VALOR_REFERENCIA; the base write
    // takes STATUS_BASE, SEQUENCIAL_ITEM_PRECO_BASE and PRECO_MEDIO.
    return {valueOf(list.SEQUENCIAL_PRODUTO()).toDouble(),
            valueOf(list.CODIGO_PRODUTO()).toString(),
            valueOf(list.DESCRICAO_PRODUTO()).toString(),
            {valueOf(list.STATUS()).toString(), valueOf(list.SEQUENCIAL_ITEM_PRECO()), valueOf(list.VALOR_REFERENCIA())},
            {valueOf(list.STATUS_BASE()).toString(), valueOf(list.SEQUENCIAL_ITEM_PRECO_BASE()),
             valueOf(list.PRECO_MEDIO())}};
}

QString publicationQuestion()
{
    return QStringLiteral("Deseja realizar a atualização da tabela de preço selecionada?");
}

QString publishedText(const PublishedCount& count)
{
    // Only both counts at zero give the "none" sentence. With 2 updated and 1 inserted the text is
    // "2 preços atualizados e 1 preço incluído."; a count of 0 takes the plural, as in "0 preços
    // atualizados".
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
