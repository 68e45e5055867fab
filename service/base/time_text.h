#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace velbrook::service {

// Dates and date-times travel and are stored as zero-padded local texts, so text order is time order.
inline constexpr auto kDateFormat = "yyyy-MM-dd";
inline constexpr auto kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString dateText(const QDate& date);
QString dateTimeText(const QDateTime& moment);
QString nowText();

// Strict "yyyy-MM-dd": a real calendar date, zero-padded.
QDate parseDate(const QString& text);

// A day and a local time of day, as a date-time text carries them (no zone: a clock change has no gap).
struct DayAndTime {
    QDate day;
    QTime time;
    QString text() const; // "yyyy-MM-dd HH:mm:ss"
};
// Strict "yyyy-MM-dd" (time 00:00:00) or "yyyy-MM-dd HH:mm:ss" with a real date and a real time.
std::optional<DayAndTime> parseDayOrDateTime(const QString& text);

// Moments that only the service compares (session use, failed attempts, code and provider-token expiry) are
// kept in UTC with milliseconds, so text order is time order across clock changes and ties are rare.
inline constexpr auto kMomentFormat = "yyyy-MM-dd HH:mm:ss.zzz";
QString momentText(const QDateTime& moment);
QString nowMoment();
// The moment `seconds` from now (negative: in the past).
QString momentFromNow(qint64 seconds);

} // namespace velbrook::service
