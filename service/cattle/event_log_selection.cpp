/*
 * Builds the FROM and WHERE text of the event log together with the values to bind to it. The two
 * private conditions are each written once and reused by the joined and the separate selections,
 * so both pick the same events.
 */
#include "event_log_selection.h"

#include "time_text.h"

namespace velbrook::service::EventLogSelection {

namespace {

QString animalKept() {
    return QStringLiteral("a.farm_id = ? AND a.status IN ('live', 'disposed')");
}

// A stored date is "yyyy-MM-dd HH:mm:ss", so the day after the last bounds the span by text order.
QString eventInSpan() {
    return QStringLiteral("e.farm_id = ? AND e.date >= ? AND e.date < ?");
}

} // namespace

const QString& fromWhere() {
    static const QString sql = QStringLiteral("FROM events e JOIN animals a ON a.id = e.animal_id WHERE ") +
                               eventInSpan() + QStringLiteral(" AND ") + animalKept();
    return sql;
}

QVariantList values(qint64 farm, QDate first, QDate last) {
    // Placeholders are positional: the event condition comes first in fromWhere(), so its three
    // values precede the animal's farm.
    return eventValues(farm, first, last) + animalValues(farm);
}

const QString& animalsFromWhere() {
    static const QString sql = QStringLiteral("FROM animals a WHERE ") + animalKept();
    return sql;
}

QVariantList animalValues(qint64 farm) {
    return {farm};
}

const QString& eventsFromWhere() {
    static const QString sql = QStringLiteral("FROM events e WHERE ") + eventInSpan();
    return sql;
}

QVariantList eventValues(qint64 farm, QDate first, QDate last) {
    // With `last` 2024-03-31 the bound is 2024-04-01, so an event at 23:59:59 on the 31st still
    // counts.
    return {farm, dateText(first), dateText(last.addDays(1))};
}

} // namespace velbrook::service::EventLogSelection
