#pragma once
// "Histórico do Conjunto de Parâmetros": what the audit holds of one set, newest first: the
// moment, the user, the table, the operation and the values that changed.

#include "parameters/ParameterSetMaintenance.h"
#include "ui/TCF_Single_Form7.h"

namespace custos::parameters {

class TF_HistoricoParametros : public ui::TCF_Single_Form7
{
    Q_OBJECT
public:
    TF_HistoricoParametros(const std::vector<HistoryEntry>& entries, const QString& period, QWidget* parent = nullptr);
};

} // namespace custos::parameters
