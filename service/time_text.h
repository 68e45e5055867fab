#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace velbrook::service {

// Dates and date-times travel and are stored as zero-padded local texts, so text order is time order.
inline constexpr auto kDateFormat = "yyyy-MM-dd";
inline constexpr auto kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString dateText(const QDate& date);
QString dateTimeText(const QDateTime& moment);
QString nowText();

// Strict "yyyy-MM-dd": a real calendar date, zero-padded.
QDate parseDate(const QString& text);

} // namespace velbrook::service
