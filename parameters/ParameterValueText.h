#pragma once
// A value of a parameter set as text, both ways, in the user's locale: numbers pt_BR with their
// separators, percentages with " %", days in the short date format, codes by their meaning and
// lookups by name. An empty text is an empty value (NULL), never a zero.

#include "parameters/ParameterSetMaintenance.h"

namespace custos::parameters {

QString displayText(const Column& column, const QVariant& value, const std::vector<NameItem>& names = {});

// The value a user typed; ok false (and a null value) when the text is no value of the column.
// Codes and lookups are chosen, not typed: their text is taken as it stands.
QVariant parseValue(const Column& column, const QString& text, bool* ok);

} // namespace custos::parameters
