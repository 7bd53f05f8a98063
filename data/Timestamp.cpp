/*
 * Converts between a date-time and one 64-bit count of milliseconds counted from Julian day zero,
 * and builds and parses wall-clock values. Every QDateTime it produces is marked UTC, so its date
 * and time fields are kept exactly as given. packTimestamp and unpackTimestamp undo each other,
 * and parseTimestamp splits text at its first blank into a date part and a time part.
 */
#include "data/Timestamp.h"

namespace custos::data {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

} // namespace

qint64 packTimestamp(const QDate& date, qint64 msecsOfDay)
{
    // The Julian day times the milliseconds per day, plus the time of day; e.g. day 2 at 00:00:01
    // packs to 172800001.
    return date.toJulianDay() * kMsecsPerDay + msecsOfDay;
}

qint64 packTimestamp(const QDateTime& value)
{
    return packTimestamp(value.date(), value.time().msecsSinceStartOfDay());
}

QDateTime unpackTimestamp(qint64 packed)
{
    // Integer division truncates toward zero, so a negative value leaves a negative remainder; the
    // step below moves it into 0..86399999 and borrows a day, e.g. -1 becomes day -1 at 86399999
    // ms.
    qint64 day = packed / kMsecsPerDay;
    qint64 msecs = packed % kMsecsPerDay;
    if (msecs < 0) {
        msecs += kMsecsPerDay;
        --day;
    }
    return wallTimestamp(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

QDateTime wallTimestamp(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallTimestamp(const QDateTime& value)
{
    // An invalid input stays invalid rather than being rebuilt from its empty date and time.
    return value.isValid() ? wallTimestamp(value.date(), value.time()) : QDateTime();
}

QDateTime parseTimestamp(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    // The locale's short date format is tried first, then ISO yyyy-MM-dd.
    QDate date = locale.toDate(datePart, locale.dateFormat(QLocale::ShortFormat));
    if (!date.isValid())
        date = QDate::fromString(datePart, QStringLiteral("yyyy-MM-dd"));
    // A missing time part means midnight; a present one must parse as HH:mm:ss or HH:mm.
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        time = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(timePart, QStringLiteral("HH:mm"));
    }
    // Either part failing to parse yields an invalid QDateTime.
    if (!date.isValid() || !time.isValid())
        return {};
    return wallTimestamp(date, time);
}

} // namespace custos::data
