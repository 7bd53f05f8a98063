/*
 * Lists one column of a result as text, each value ended by "\r". At most listedValues values are
 * shown, with "mais..." appended once the row count reaches that limit; the full text is kept only
 * when there are more rows than that.
 */
#include "server/Listing.h"

#include "session/Result.h"

#include <QDateTime>
#include <QLocale>

namespace custos::server {

namespace {

QString asText(const QVariant& value)
{
    // Datetimes keep only the date, in the locale's short format. Doubles are printed with no
    // decimals, so 1234.6 becomes "1235".
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale().toString(value.toDateTime().date(), QLocale::ShortFormat);
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 0);
    return value.toString();
}

} // namespace

Listing listColumn(const session::Result& rows, int column)
{
    Listing listing;
    QString all;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString value = asText(rows.value(row, column)) + u'\r';
        all += value;
        if (row < listedValues)
            listing.text += value;
    }
    // With exactly listedValues rows, every value is shown and followed by "mais...", but complete
    // stays empty.
    if (rows.rowCount() >= listedValues) {
        listing.text += QStringLiteral("mais...");
        if (rows.rowCount() > listedValues)
            listing.complete = all;
    }
    return listing;
}

} // namespace custos::server
