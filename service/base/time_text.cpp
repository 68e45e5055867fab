#include "time_text.h"

namespace velbrook::service {

QString dateText(const QDate& date) {
    return date.toString(QLatin1StringView(kDateFormat));
}

QString dateTimeText(const QDateTime& moment) {
    return moment.toString(QLatin1StringView(kDateTimeFormat));
}

QString nowText() {
    return dateTimeText(QDateTime::currentDateTime());
}

QString momentText(const QDateTime& moment) {
    return moment.toUTC().toString(QLatin1StringView(kMomentFormat));
}

QString nowMoment() {
    return momentText(QDateTime::currentDateTimeUtc());
}

QString momentFromNow(qint64 seconds) {
    return momentText(QDateTime::currentDateTimeUtc().addSecs(seconds));
}

QDate parseDate(const QString& text) {
    const QDate date = QDate::fromString(text, QLatin1StringView(kDateFormat));
    // fromString accepts some unpadded forms; only the exact text round-trips.
    if (!date.isValid() || dateText(date) != text)
        return {};
    return date;
}

} // namespace velbrook::service
