/*
 * Records which label or record panel reads which named data source, then points each one at the
 * module's source of that name. Calls to add can come in any order. A single call to bind then
 * connects every registered widget.
 */
#include "dayproc/SourceBindings.h"

#include "ui/DBLabel.h"
#include "catalogue/DataModule_Custo.h"
#include "ui/RecordPanel.h"

namespace custos::dayproc {

void SourceBindings::add(ui::DBLabel* label, const QString& sourceName)
{
    m_labels.emplace_back(label, sourceName);
}

void SourceBindings::add(ui::RecordPanel* panel, const QString& sourceName)
{
    m_panels.emplace_back(panel, sourceName);
}

// Labels are connected first, then panels. Every call re-points all registered widgets, so bind
// can run again for another module.
void SourceBindings::bind(const data::TDataModule_Custo& module) const
{
    for (const auto& [label, name] : m_labels)
        label->setDataSource(&module.dataSource(name));
    for (const auto& [panel, name] : m_panels)
        panel->setDataSource(&module.dataSource(name));
}

} // namespace custos::dayproc
