/*
 * Holds every dataset object as a named direct child and resolves names into typed references,
 * raising DataError when a name is missing. It keeps one before-run rule per client dataset, which
 * runs on opening, on reread() and before saveAndReread(). It also keeps one save rule per client
 * dataset, which runs after a post. DeferredSave counts nested deferrals per dataset, so the save
 * rule is held back until the last deferral finishes.
 */
#include "catalogue/DataModule_Custo.h"

#include "data/ClientDataSet.h"
#include "data/DataError.h"
#include "data/DataSource.h"
#include "data/Provider.h"
#include "data/Query.h"
#include "data/SaveDialog.h"
#include "catalogue/SaveRules.h"
#include "catalogue/Areas.h"

namespace custos::data {

TDataModule_Custo::TDataModule_Custo(session::DBXConnection& connection, QObject* parent)
    : QObject(parent), m_connection(&connection)
{
    setObjectName(QStringLiteral("DataModule_Custo"));
    // The areas are defined one after another, and installSaveRules runs only once every area's
    // objects exist.
    m_slaughter = std::make_unique<const catalogue::Slaughter>(catalogue::defineSlaughter(*this));
    m_production = std::make_unique<const catalogue::Production>(catalogue::defineProduction(*this));
    m_resale = std::make_unique<const catalogue::Resale>(catalogue::defineResale(*this));
    m_parameters = std::make_unique<const catalogue::Parameters>(catalogue::defineParameters(*this));
    m_closingAndHistory =
        std::make_unique<const catalogue::ClosingAndHistory>(catalogue::defineClosingAndHistory(*this));
    m_priceTables = std::make_unique<const catalogue::PriceTables>(catalogue::definePriceTables(*this));
    installSaveRules(*this);
    m_exportDialog = new TSaveDialog(QStringLiteral("Salvar em..."), QStringLiteral("XLS-file|*.XLS"), this);
    m_exportDialog->setObjectName(QStringLiteral("ExportDialog"));
}

TDataModule_Custo::~TDataModule_Custo() = default;

template <class T>
T& TDataModule_Custo::named(const QString& name, const char* kind) const
{
    // Only direct children are searched, so an object that was not created with the module as its
    // parent is not found. An object of another type with the same name is not found either.
    T* object = findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!object)
        throw DataError(QStringLiteral("%1: %2 '%3' não encontrado.").arg(objectName(), QString::fromUtf8(kind), name));
    return *object;
}

DataSet& TDataModule_Custo::dataSet(const QString& name) const
{
    return named<DataSet>(name, "conjunto de dados");
}

Query& TDataModule_Custo::query(const QString& name) const
{
    return named<Query>(name, "consulta");
}

ClientDataSet& TDataModule_Custo::clientDataSet(const QString& name) const
{
    return named<ClientDataSet>(name, "conjunto de dados");
}

Provider& TDataModule_Custo::provider(const QString& name) const
{
    return named<Provider>(name, "provedor");
}

DataSource& TDataModule_Custo::dataSource(const QString& name) const
{
    return named<DataSource>(name, "fonte de dados");
}

TSaveDialog& TDataModule_Custo::saveDialog(const QString& name) const
{
    return named<TSaveDialog>(name, "diálogo");
}

void TDataModule_Custo::setBeforeRun(ClientDataSet& dataSet, std::function<void()> rule)
{
    // Inserting again for the same dataset replaces the earlier rule in the hash.
    m_beforeRun.insert(&dataSet, rule);
    dataSet.setBeforeOpen([rule](DataSet&) { rule(); });
}

void TDataModule_Custo::reread(ClientDataSet& dataSet)
{
    // reread() runs the rule itself before refresh(), so the parameters are set on a re-read as
    // well as on an opening.
    if (const auto rule = m_beforeRun.constFind(&dataSet); rule != m_beforeRun.constEnd())
        (*rule)();
    dataSet.refresh();
}

int TDataModule_Custo::saveAndReread(ClientDataSet& dataSet, const std::vector<ClientDataSet*>& rereads)
{
    // Each reread's rule runs before the save, so its parameters are in place for the single
    // combined round trip.
    for (ClientDataSet* reread : rereads) {
        if (const auto rule = m_beforeRun.constFind(reread); rule != m_beforeRun.constEnd())
            (*rule)();
    }
    return dataSet.applyUpdatesAndRefresh(rereads);
}

void TDataModule_Custo::setSaveRule(ClientDataSet& dataSet, const QString& name, std::function<void()> rule)
{
    m_saveRules.insert(&dataSet, rule);
    dataSet.setAfterPost(name, [this, rule](DataSet& posted) {
        // An absent entry reads as 0, so the rule runs unless a deferral of this dataset is alive.
        if (!m_deferred.value(static_cast<ClientDataSet*>(&posted)))
            rule();
    });
}

TDataModule_Custo::DeferredSave::DeferredSave(TDataModule_Custo& module, ClientDataSet& dataSet)
    : m_module(module), m_dataSet(dataSet)
{
    // Deferrals stack: two live deferrals of one dataset leave the count at 2.
    ++m_module.m_deferred[&m_dataSet];
}

TDataModule_Custo::DeferredSave::~DeferredSave()
{
    // A deferral dropped without finish() only lowers the count and never runs the rule.
    if (m_active && --m_module.m_deferred[&m_dataSet] == 0)
        m_module.m_deferred.remove(&m_dataSet);
}

void TDataModule_Custo::DeferredSave::finish()
{
    if (!m_active)
        return;
    // A pending edit is posted while the count is still above zero, so that post's after-post rule
    // is skipped.
    if (m_dataSet.state() == DataSet::State::Edit)
        m_dataSet.post();
    m_active = false;
    // With two nested deferrals, the first finish() takes the count from 2 to 1 and returns. The
    // second takes it to 0, removes the entry and runs the save rule once.
    if (--m_module.m_deferred[&m_dataSet] > 0)
        return;
    m_module.m_deferred.remove(&m_dataSet);
    if (const auto rule = m_module.m_saveRules.constFind(&m_dataSet); rule != m_module.m_saveRules.constEnd())
        (*rule)();
}

} // namespace custos::data
