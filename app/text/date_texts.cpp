/*
 * Forwards each call to DateExtensions and keeps no state. The toUserDate and toUserMonthYear
 * forms without a locale name use the lookup's format locale at the time of the call; the named
 * forms build a QLocale from the name.
 */
#include "date_texts.h"

#include "date_extensions.h"

QString DateTexts::toUserDate(const QDateTime& date) const {
    return DateExtensions::toUserDate(date);
}

QString DateTexts::toUserDate(const QDateTime& date, const QString& localeName) const {
    return DateExtensions::toUserDate(date, QLocale(localeName));
}

QString DateTexts::toUserMonthYear(const QDateTime& date) const {
    return DateExtensions::toUserMonthYear(date);
}

QString DateTexts::toUserMonthYear(const QDateTime& date, const QString& localeName) const {
    return DateExtensions::toUserMonthYear(date, QLocale(localeName));
}

QString DateTexts::hourAndMin(const QDateTime& date) const {
    return DateExtensions::hourAndMin(date);
}

QString DateTexts::locDateStr(const QDateTime& date, const QString& localeName) const {
    return DateExtensions::locDateStr(date, QLocale(localeName));
}
