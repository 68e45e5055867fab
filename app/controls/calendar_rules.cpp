/*
 * Formats dates for the calendar, combines a picked day or time with an existing moment, and gives
 * QML the picker sizes and event category texts. The functions are static and keep no state; the
 * category texts share known() as their range check.
 */
#include "calendar_rules.h"

#include "date_extensions.h"
#include "event_records.h"

#include <QLocale>

namespace {

// Guards the casts to EventCat::Value below; a number outside the range gives empty text.
bool known(int category) {
    return category >= EventCat::DY && category <= EventCat::DD;
}

} // namespace

QString CalendarRules::hourMin(const QDateTime& d) {
    return DateExtensions::hourAndMin(d);
}

QString CalendarRules::shortDay(const QDateTime& d) {
    return d.isValid() ? QString::number(d.date().day()) : QString();
}

QString CalendarRules::monAndYear(const QDateTime& d, const QString& localeName) {
    return d.isValid() ? QLocale(localeName).toString(d.date(), QStringLiteral("MMM yy")) : QString();
}

QString CalendarRules::dayString(const QDateTime& start, const QDateTime& end) {
    // Only the dates are compared, so the 9th of one month to the 9th of the next gives "9-9".
    if (start.date() == end.date())
        return shortDay(start);
    return shortDay(start) + QLatin1Char('-') + shortDay(end);
}

QDateTime CalendarRules::withDate(const QDateTime& moment, const QDateTime& pickedDay) {
    // The result is in local time, whatever time zone `moment` carries, because this constructor
    // takes only a date and a time.
    return QDateTime(pickedDay.date(), QTime(moment.time().hour(), moment.time().minute()));
}

QDateTime CalendarRules::withTime(const QDateTime& moment, int hour, int minute) {
    return QDateTime(moment.date(), QTime(hour, minute));
}

QString AppPickerSize::toString(Value value) {
    return value == Small ? QStringLiteral("AppPickerSize.small") : QStringLiteral("AppPickerSize.regular");
}

QVariantMap PickerMeasures::of(int size) {
    // A number other than Small gets the regular measures.
    const bool small = size == AppPickerSize::Small;
    return {{QStringLiteral("rowHeight"), small ? 28 : 34},
            {QStringLiteral("fontSize"), small ? 13 : 16},
            {QStringLiteral("spacing"), small ? 4 : 6},
            {QStringLiteral("padding"), small ? 6 : 8},
            {QStringLiteral("iconGap"), small ? 1 : 2}};
}

QString EventCatTexts::title(int category, const QString&) {
    return known(category) ? EventCat::title(EventCat::Value(category)) : QString();
}

QString EventCatTexts::icon(int category) {
    return known(category) ? EventCat::icon(EventCat::Value(category)) : QString();
}

QString EventCatTexts::code(int category) {
    return known(category) ? EventCat::name(EventCat::Value(category)) : QString();
}
