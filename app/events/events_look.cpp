/*
 * Turns a row of the event log into the texts its list line shows, and supplies the pie's colours.
 * Each row function works on the row it is given and keeps nothing between calls, answering with
 * an empty string where there is nothing to show.
 */
#include "events_look.h"

#include "date_extensions.h"
#include "string_extensions.h"

#include <QColor>

QString EventsLook::timeText(const ListCowEvent& event) {
    const std::optional<QDateTime> date = event.date ? StringExtensions::toDate(*event.date) : std::nullopt;
    return date ? DateExtensions::hourAndMin(*date) : QString();
}

QString EventsLook::dayText(const ListCowEvent& event) {
    return event.date ? StringExtensions::locDateStr(*event.date) : QString();
}

QString EventsLook::calvingMark(const ListCowEvent& event) {
    if (event.cat != EventCat::DY)
        return {};
    switch (DogumScore::fromRawValue(event.deger)) {
    case DogumScore::guc:
        return QStringLiteral("guc");
    case DogumScore::olu:
        return QStringLiteral("olu");
    case DogumScore::normal:
        break;
    }
    return QStringLiteral("normal");
}

QString EventsLook::infoSuffix(const ListCowEvent& event) {
    if (event.cat == EventCat::DY || event.info.isEmpty())
        return {};
    return QStringLiteral(" (") + event.info + QLatin1Char(')');
}

QVariantList EventsLook::palette() {
    // The order matters: EventsController gives the categories places in this list by number.
    return {QColor(0xFF4CAF50), QColor(0xFFFF9800), QColor(0xFFF44336),
            QColor(0xFF9C27B0), QColor(0xFFCDDC39), QColor(0xFF2196F3),
            QColor(0xFF009688), QColor(0xFFFFC107), QColor(0xFF607D8B)};
}
