/*
 * Creates the cost module's objects and passes the module to each at construction, so they become
 * the children that the module later finds by object name. Each statement literal is stored as a
 * list of lines, and its parameters are declared with a type and a NULL value. A chain wires a
 * query into a provider, the provider into a client dataset, and the client dataset into a data
 * source, all named from one stem. Field groups, aggregates and provider save maps are then
 * applied to objects that already exist, so they are called after the chain is built.
 */
#include "catalogue/Builder.h"

#include "data/ClientDataSet.h"
#include "catalogue/DataModule_Custo.h"
#include "data/DataSource.h"
#include "data/Provider.h"
#include "data/Query.h"

namespace custos::data::catalogue {

// Parameters are declared in list order, and an empty list leaves params as it was.
void declareParameters(session::Params& params, std::initializer_list<ParameterDecl> parameters)
{
    for (const ParameterDecl& parameter : parameters)
        params.setNull(QString::fromLatin1(parameter.name), parameter.type);
}

namespace {

// The lines of a statement literal, without the literal's own first and last line breaks.
QStringList statementLines(const char* statement)
{
    QString text = QString::fromUtf8(statement);
    // Only one line break is removed from each end. For example, "\nSELECT 1\n  FROM T\n" gives
    // ["SELECT 1", "  FROM T"], and indentation and blank lines inside the statement are kept.
    if (text.startsWith(u'\n'))
        text.remove(0, 1);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

Query& newQuery(TDataModule_Custo& module, const QString& name, std::initializer_list<ParameterDecl> parameters,
                const char* statement)
{
    auto* query = new Query(&module.connection(), &module);
    query->setObjectName(name);
    // The query receives the lines, not one string, because the statement is kept line by line and
    // joined only when sent.
    query->setSql(statementLines(statement));
    declareParameters(query->params(), parameters);
    return *query;
}

DataSource& newSource(TDataModule_Custo& module, const QString& name, DataSet& dataSet)
{
    auto* source = new DataSource(&dataSet, &module);
    source->setObjectName(name);
    return *source;
}

} // namespace

Query& addQuery(TDataModule_Custo& module, const char* name, std::initializer_list<ParameterDecl> parameters,
                const char* statement)
{
    return newQuery(module, QString::fromLatin1(name), parameters, statement);
}

DataSource& addSource(TDataModule_Custo& module, const char* name, DataSet& dataSet)
{
    return newSource(module, QString::fromLatin1(name), dataSet);
}

Chain addChain(TDataModule_Custo& module, const char* stem, const char* table,
               std::initializer_list<ParameterDecl> parameters, const char* statement)
{
    const QString name = QString::fromLatin1(stem);
    // For the stem "LogCusto" the four names are Q_LogCusto, DSP_LogCusto, CDS_LogCusto and
    // DTS_LogCusto.
    Query& query = newQuery(module, QStringLiteral("Q_") + name, parameters, statement);
    // The provider reads from the query just built and is given the table name as passed, which
    // may be "".
    auto* provider = new Provider(&query, QString::fromLatin1(table), &module);
    provider->setObjectName(QStringLiteral("DSP_") + name);
    auto* dataSet = new ClientDataSet(&module);
    dataSet->setObjectName(QStringLiteral("CDS_") + name);
    dataSet->setProvider(provider);
    DataSource& source = newSource(module, QStringLiteral("DTS_") + name, *dataSet);
    // The references are returned in the same order the chain was wired: query, provider, client
    // dataset, data source.
    return {query, *provider, *dataSet, source};
}

void declareFields(DataSet& dataSet, std::initializer_list<FieldGroup> groups)
{
    for (const FieldGroup& group : groups) {
        for (const char* name : group.names) {
            Field& field = dataSet.declareField(QString::fromLatin1(name), group.kind, group.width);
            // An empty format fails this first-character test, so the field keeps its general
            // format. Formats are read as UTF-8 because they may hold non-ASCII text.
            if (*group.displayFormat)
                field.setDisplayFormat(QString::fromUtf8(group.displayFormat));
            if (*group.editFormat)
                field.setEditFormat(QString::fromUtf8(group.editFormat));
        }
    }
}

void addAggregates(ClientDataSet& dataSet, std::initializer_list<AggregateDecl> aggregates)
{
    for (const AggregateDecl& aggregate : aggregates)
        dataSet.addAggregate(QString::fromLatin1(aggregate.name), QString::fromLatin1(aggregate.expression),
                             QString::fromUtf8(aggregate.displayFormat));
}

void saveMap(Provider& provider, const char* identifying, std::initializer_list<const char*> writable)
{
    // All default flags are cleared first, so any field not named here carries no flag at all.
    // With an empty writable list, only the identifying field is flagged.
    provider.setDefaultFlags({});
    provider.setFieldFlags(QString::fromLatin1(identifying), ProviderFlag::Identifying);
    for (const char* name : writable)
        provider.setFieldFlags(QString::fromLatin1(name), ProviderFlag::Writable);
}

} // namespace custos::data::catalogue
