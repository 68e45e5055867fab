/*
 * Decides how reminders are grouped, ordered, filtered by period, coloured and offered for
 * actions. The functions keep no state and read no clock: the caller passes today or now, so a
 * result depends on the arguments alone. The date tests read the stored day texts through one
 * parser, which turns a missing or unreadable day into an invalid date, and they check for that
 * before comparing.
 */
#include "notif_rules.h"

namespace NotifRules {

namespace {

QDate dayOf(const std::optional<QString>& text) {
    return text ? QDate::fromString(*text, Qt::ISODate) : QDate();
}

} // namespace

QString groupKey(const ListNotif& notif) {
    return notif.hid != 0 ? notif.title : QStringLiteral("Görevler");
}

bool listsBefore(const ListNotif& a, const ListNotif& b) {
    // Starts compare as text, which follows the calendar for ISO dates. A reminder without a start
    // counts as empty text and comes first; the id settles the remaining ties, so the order does
    // not depend on how the rows arrived.
    const QString startA = a.start.value_or(QString());
    const QString startB = b.start.value_or(QString());
    if (startA != startB)
        return startA < startB;
    const bool taskA = a.hid == 0;
    const bool taskB = b.hid == 0;
    if (taskA != taskB)
        return taskA;
    return a.id < b.id;
}

std::pair<QDate, QDate> loadRange(QDate first, QDate last, QDate today) {
    if (first.year() != today.year() || first.month() != today.month())
        return {first, last};
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    if (monday >= first && monday.addDays(6) <= last)
        return {first, last};
    // With today Wednesday 1 May 2024, Monday is 29 April, before the month begins, so May is
    // asked for as 29 April to 2 June.
    return {first.addDays(1 - first.dayOfWeek()), last.addDays(7 - last.dayOfWeek())};
}

std::pair<QDate, QDate> window(NotifMode::Value mode, QDate today, QDate first, QDate last) {
    switch (mode) {
    case NotifMode::day:
        return {today, today};
    case NotifMode::week: {
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case NotifMode::month:
        break;
    }
    return {first, last};
}

bool overlaps(const ListNotif& notif, QDate first, QDate last) {
    const QDate start = dayOf(notif.start);
    const QDate end = dayOf(notif.end);
    return start.isValid() && end.isValid() && start <= last && end >= first;
}

std::optional<EventCat::Value> proposal(const QString& title) {
    if (title == u"calf_weaning_title")
        return EventCat::SK;
    if (title == u"durekle_bildirim_kuru")
        return EventCat::KA;
    if (title == u"durekle_bildirim_gebekontrol")
        return EventCat::GK;
    return std::nullopt;
}

bool dateOK(const ListNotif& notif, const QDateTime& now) {
    const QDate start = dayOf(notif.start);
    const QDate end = dayOf(notif.end);
    if (!start.isValid() || !end.isValid())
        return false;
    const QDateTime from = QDateTime(start, QTime(0, 0)).addDays(-3);
    const QDateTime until = QDateTime(end, QTime(0, 0)).addDays(4);
    return now >= from && now <= until;
}

QColor stateColor(const ListNotif& notif, QDate today) {
    if (notif.done == 1)
        return QColor(0xFF009688);
    const QDate start = dayOf(notif.start);
    const QDate end = dayOf(notif.end);
    if (!start.isValid() || !end.isValid())
        return QColor(0xFF616161);
    if (start <= today && end >= today)
        return QColor(0xFFFF9800);
    // The due case has returned above, so a start before today means here that the end has passed
    // too.
    if (start < today)
        return QColor(0xFFF44336);
    return QColor(0xFF616161);
}

bool offersDone(const ListNotif& notif, QDate today) {
    const QDate start = dayOf(notif.start);
    return start.isValid() && start <= today.addDays(7);
}

} // namespace NotifRules
