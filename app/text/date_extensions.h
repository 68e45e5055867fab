#pragma once

#include "time_span.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <utility>

class Localization;

// Date operations shared by every subsystem. Results are local date-times built from the calendar fields of
// the argument; steps between days go by the calendar, so a daylight-saving change never moves a result to
// another day or hour.
namespace DateExtensions {

// Builds a local date-time from calendar fields, carrying out-of-range fields into the next larger one:
// month 13 is January of the next year, day 0 the last day of the month before, 31 April is 1 May.
QDateTime fromFields(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                     int msec = 0, Qt::TimeSpec spec = Qt::LocalTime);

QDateTime startOfDay(const QDateTime& d);     // 00:00:01
QDateTime endOfDay(const QDateTime& d);       // 23:59:59.000
QDateTime startOfWeek(const QDateTime& d);    // Monday 00:00:00
QDateTime startOfMonth(const QDateTime& d);   // day 1 at 00:00:01
QDateTime endOfMonth(const QDateTime& d);     // last day at 00:00:00
QDateTime startOfQuarter(const QDateTime& d); // day 1 of January, April, July or October at 00:00:00
QDateTime endOfQuarter(const QDateTime& d);   // last day of the quarter at 23:59:59.999
QDateTime startOfYear(const QDateTime& d);    // 1 January 00:00:00
QDateTime endOfYear(const QDateTime& d);      // 31 December 23:59:59.000

// n calendar days later (n may be negative), same time of day.
QDateTime addDays(const QDateTime& d, int n);
// day: n calendar days, time kept; month and year: built from (year, month + n, day) or (year + n, month,
// day) at 00:00:00 and normalised, so 31 January + 1 month is 3 March (2 March in a leap year).
QDateTime laterDate(const QDateTime& d, int n, TimeSpan span);
QDateTime previousDate(const QDateTime& d, int n, TimeSpan span);
// Positive when other is later. day: whole days by the wall clock, truncated toward zero; month:
// 12 × years + months, days ignored; year: the difference of the years.
int dateDiff(const QDateTime& d, const QDateTime& other, TimeSpan span = TimeSpan::month);
int dayOfYear(const QDateTime& d);
int minutesInDay(const QDateTime& d);

// The age from d to `to` as a short text with the unit texts of the lookup ("2y 1a", "2a 13g", "0a").
QString getAge(const QDateTime& d, const QDateTime& to, const Localization& localization);
QString getAge(const QDateTime& d, const QDateTime& to);
QString getAge(const QDateTime& d);

QString dateToDb(const QDateTime& d);        // "yyyy-MM-dd"
QString dateTimeToDb(const QDateTime& d);    // "yyyy-MM-dd HH:mm:ss"
// The dates a page shows follow the interface language, so that every date on it reads alike: the short
// numeric date (tr 07.03.2026, en 3/7/2026) and the month with its year ("Mart 2026", "March 2026").
QString toUserDate(const QDateTime& d);
QString toUserDate(const QDateTime& d, const QLocale& locale);
QString toUserMonthYear(const QDateTime& d);
QString toUserMonthYear(const QDateTime& d, const QLocale& locale);
QString hourAndMin(const QDateTime& d); // "14:05"
// The short numeric date of the locale: tr 07.03.2026, en_US 3/7/2026.
QString locDateStr(const QDateTime& d, const QLocale& locale);
// The same in the current interface locale of the application's lookup.
QString locDateStr(const QDateTime& d);

// Pattern of the "yMd" skeleton for a locale.
QString shortDatePattern(const QLocale& locale);

} // namespace DateExtensions

// a moved back to its Monday and b moved forward to its Sunday, each keeping its time of day.
std::pair<QDateTime, QDateTime> calculateFullWeekRange(const QDateTime& a, const QDateTime& b);
