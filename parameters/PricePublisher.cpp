/*
 * Writes the prices of the ticked products into a cost table and a base table, all in one
 * transaction. For each product and table it updates an existing price row or inserts a new one,
 * deciding by rows read from the database at the time of writing. A TableRows object per target
 * table, made on first use, holds each product's price rows and rereads them when a product comes
 * back after being inserted. A database error on any row is thrown again naming that product, so
 * commit is reached only if every write succeeded.
 */
#include "parameters/PricePublisher.h"

#include "session/DBXConnection.h"
#include "catalogue/DataModule_Custo.h"
#include "session/DatabaseError.h"
#include "parameters/ParametersStatements.h"
#include "data/Query.h"
#include "catalogue/Areas.h"

#include <map>
#include <set>

namespace custos::parameters {

using session::DBXConnection;
using session::Params;

namespace {

// A price whose status is this text is not written.
const QString kNenhuma = QStringLiteral("Nenhuma");

// The rows one target table holds during the publication: read once, and read again only for
// a product the publication itself has just inserted (a product listed twice).
class TableRows
{
public:
    // The table's rows are read as soon as it is first used in a publication.
    TableRows(DBXConnection& connection, double tabela) : m_connection(connection), m_tabela(tabela)
    {
        read();
    }

    double tabela() const { return m_tabela; }

    // The row to update for the product, preferring the one the list found; null to insert.
    QVariant rowFor(double produto, const QVariant& listed)
    {
        // The whole table is reread, and the inserted set cleared, only when this product was
        // inserted earlier in the same run. If a product is listed twice, the first pass inserts
        // it and the second finds the new row and updates it, instead of inserting a second row.
        if (m_insertedNow.count(produto)) {
            m_insertedNow.clear();
            read();
        }
        const auto found = m_rows.find(produto);
        if (found == m_rows.end())
            return {};
        // The row the list found is used if the table still holds it. Otherwise the product's
        // first row is used, which is the lowest item number because the query orders by it.
        if (!listed.isNull()) {
            for (const double row : found->second) {
                if (row == listed.toDouble())
                    return row;
            }
        }
        // A product is only entered in the map together with a row, so front() always has one.
        return found->second.front();
    }

    void inserted(double produto) { m_insertedNow.insert(produto); }

private:
    void read()
    {
        m_rows.clear();
        const auto result = m_connection.query(statements::currentPriceRows,
                                               Params().setNumber(QStringLiteral("tabela"), m_tabela));
        // Column 0 is the product and column 1 the price item, so a product with several items
        // keeps all of them.
        for (int r = 0; r < result.rowCount(); ++r)
            m_rows[result.value(r, 0).toDouble()].push_back(result.value(r, 1).toDouble());
    }

    DBXConnection& m_connection;
    double m_tabela;
    std::map<double, std::vector<double>> m_rows;
    std::set<double> m_insertedNow;
};

// Fixed notation with no decimals, so a table key of 12 prints as "12".
QString number(double value) { return QString::number(value, 'f', 0); }

// The database's error, of its own kind, with a sentence naming the product above it.
[[noreturn]] void raiseForProduct(const session::DatabaseError& error, const TickedProduct& product,
                                  double tabela)
{
    QString summary = QStringLiteral("Nenhum preço foi gravado: a gravação do produto %1 - %2 na tabela de "
                                     "preço %3 foi recusada pelo banco de dados.")
                          .arg(product.codigoProduto, product.descricaoProduto, number(tabela));
    // The database's own summary, when it gives one, follows the sentence that names the product.
    if (!error.summary().isEmpty())
        summary += u' ' + error.summary();
    session::raiseDatabaseError(error.message(), error.sqlState(), summary);
}

} // namespace

PricePublisher::PricePublisher(data::TDataModule_Custo& module) : m_module(module) {}

PublishedCount PricePublisher::publish(const std::vector<TickedProduct>& products, const PriceTargets& targets,
                                       const QString& detalhes)
{
    PublishedCount count;
    // With no products, no statement is prepared and no transaction is opened; both counts stay
    // zero.
    if (products.empty())
        return count;
    DBXConnection& connection = m_module.connection();
    const data::Query& update = m_module.priceTables().Upd_TabelaCusto;
    const data::Query& insert = m_module.priceTables().Ins_TabelaCusto;
    // Each statement is prepared once and run for every row with the same bind set.
    DBXConnection::Prepared updatePrice(connection, update.text());
    DBXConnection::Prepared insertPrice(connection, insert.text());
    // These are copies of the queries' parameters. detalhes is set once and kept for every row;
    // the other binds are overwritten before each execute.
    Params updateParams = update.params();
    Params insertParams = insert.params();
    updateParams.setText(QStringLiteral("detalhes"), detalhes);
    insertParams.setText(QStringLiteral("detalhes"), detalhes);

    DBXConnection::Transaction transaction(connection, DBXConnection::FailureScope::Transaction);
    std::map<double, TableRows> tables;
    // try_emplace builds the TableRows in place from (connection, tabela), so a table's rows are
    // read the first time one of its prices is written.
    const auto tableOf = [&](double tabela) -> TableRows& {
        auto found = tables.find(tabela);
        if (found == tables.end())
            found = tables.try_emplace(tabela, connection, tabela).first;
        return found->second;
    };
    const auto write = [&](const TickedProduct& product, const PriceWrite& price, double tabela) {
        // A target left as kNoTable, or a price marked "Nenhuma", writes nothing and counts
        // nothing.
        if (tabela == kNoTable || price.status == kNenhuma)
            return;
        try {
            TableRows& rows = tableOf(tabela);
            const QVariant row = rows.rowFor(product.sequencialProduto, price.sequencialItemPreco);
            if (row.isNull()) {
                insertParams.set(QStringLiteral("sequencial_produto"), session::BindType::Number,
                                 product.sequencialProduto);
                insertParams.set(QStringLiteral("sequencial_tabela_preco"), session::BindType::Number, tabela);
                insertParams.set(QStringLiteral("preco"), session::BindType::Number, price.preco);
                insertPrice.execute(insertParams);
                // Recording the insert makes a later listing of the same product reread the table
                // before it chooses a row.
                rows.inserted(product.sequencialProduto);
                ++count.inserted;
            } else {
                updateParams.set(QStringLiteral("valor_unitario"), session::BindType::Number, price.preco);
                updateParams.set(QStringLiteral("sequencial_item_preco"), session::BindType::Number, row);
                updatePrice.execute(updateParams);
                ++count.updated;
            }
        } catch (const session::DatabaseError& error) {
            raiseForProduct(error, product, tabela);
        }
    };
    // The cost price of a product is written before its base price, and products are written in
    // the order given.
    for (const TickedProduct& product : products) {
        write(product, product.custo, targets.tabelaCusto);
        write(product, product.base, targets.tabelaBase);
    }
    transaction.commit();
    return count;
}

} // namespace custos::parameters
