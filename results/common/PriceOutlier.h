#pragma once
// A typed price far from the price the generation computed: it differs from the original price
// by more than a share of it (50 % unless the user set another, remembered per user). Such a
// price is saved only when the user confirms it. Without an original price (none, or zero)
// there is nothing to compare with and no price is an outlier.

#include <QVariant>

namespace custos::results {

constexpr double defaultOutlierShare = 0.5;

// The user's share (a fraction: 0.5 is 50 %), and setting it (a share not above zero is refused
// with std::invalid_argument).
double outlierShare();
void setOutlierShare(double share);

bool isOutlierPrice(double typed, const QVariant& original, double share);

} // namespace custos::results
