/*
 * Turns dates and moments into fixed-width text and reads dates and date-times back strictly.
 * Moments are converted to UTC first, so their text sorts by time. The parsers accept a text only
 * when formatting the parsed value gives the same text again.
 */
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

// Written by hand: every session check formats three moments, and QDateTime::toString parses its
// format each time.
QString momentText(const QDateTime& moment) {
    const QDateTime utc = moment.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    // The hand-written layout has room for four year digits; years outside 0 to 9999 take Qt's
    // formatter.
    if (!date.isValid() || date.year() < 0 || date.year() > 9999)
        return utc.toString(QLatin1StringView(kMomentFormat));
    char text[24];
    // Fills digits from the right, so short values get leading zeros: value 7 with 3 digits gives
    // 007.
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char('0' + value % 10);
    };
    put(0, date.year(), 4);
    text[4] = '-';
    put(5, date.month(), 2);
    text[7] = '-';
    put(8, date.day(), 2);
    text[10] = ' ';
    put(11, time.hour(), 2);
    text[13] = ':';
    put(14, time.minute(), 2);
    text[16] = ':';
    put(17, time.second(), 2);
    text[19] = '.';
    put(20, time.msec(), 3);
    // The 23 characters written have no terminator, so the length is passed.
    return QString::fromLatin1(text, 23);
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

namespace velbrook::service {

QString DayAndTime::text() const {
    return dateText(day) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

// Ten characters are a bare day, taken as midnight; 19 are the day, one space and eight for the
// clock. Any other length fails.
std::optional<DayAndTime> parseDayOrDateTime(const QString& text) {
    const QDate day = parseDate(text.left(10));
    if (!day.isValid())
        return std::nullopt;
    if (text.size() == 10)
        return DayAndTime{day, QTime(0, 0)};
    if (text.size() != 19 || text[10] != QLatin1Char(' '))
        return std::nullopt;
    const QString clock = text.mid(11);
    const QTime time = QTime::fromString(clock, QStringLiteral("HH:mm:ss"));
    if (!time.isValid() || time.toString(QStringLiteral("HH:mm:ss")) != clock)
        return std::nullopt;
    return DayAndTime{day, time};
}

} // namespace velbrook::service
