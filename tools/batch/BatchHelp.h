#pragma once
// The texts of custos-batch --help and custos-batch COMMAND --help.

#include "tools/batch/BatchOptions.h"

namespace custos::batch {

QString generalHelp();
QString commandHelp(Command command);

} // namespace custos::batch
