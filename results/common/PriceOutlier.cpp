/*
 * Reads and stores the user's outlier share in the user settings and tests a typed price against
 * an original price.
 */
#include "results/common/PriceOutlier.h"

#include "ui/UserSettings.h"

#include <cmath>
#include <stdexcept>

namespace custos::results {

namespace {

const QString shareKey = QStringLiteral("precos/variacaoMaxima");

} // namespace

double outlierShare()
{
    bool ok = false;
    const double share = ui::UserSettings().value(shareKey).toDouble(&ok);
    // A stored value that is missing, unreadable or not above zero falls back to
    // defaultOutlierShare.
    return ok && share > 0 ? share : defaultOutlierShare;
}

void setOutlierShare(double share)
{
    if (!(share > 0))
        throw std::invalid_argument("a price share must be above zero");
    ui::UserSettings().setValue(shareKey, share);
}

bool isOutlierPrice(double typed, const QVariant& original, double share)
{
    bool ok = false;
    // A null or non-numeric original leaves ok false, so no comparison is made.
    const double base = original.isNull() ? 0 : original.toDouble(&ok);
    if (!ok || base == 0)
        return false;
    // With base 10 and share 0.5, typed 16 differs by 6 > 5 and is an outlier, while 15 is not.
    // abs(base) keeps the limit positive for a negative original.
    return std::abs(typed - base) > share * std::abs(base);
}

} // namespace custos::results
