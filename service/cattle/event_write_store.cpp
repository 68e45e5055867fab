/*
 * Runs the SQL behind event and reminder writes, one statement per method, with values bound in
 * placeholder order. Single-row reads return nullopt when the farm has no matching row, and
 * callers turn that into a refusal. No method opens a transaction or checks a rule: the caller
 * holds the transaction across its checks and the write. Updates and deletes don't report whether
 * a row matched, so the caller looks the row up first.
 */
#include "event_write_store.h"

#include "database.h"
#include "time_text.h"

namespace velbrook::service {

// The LEFT JOIN keeps an animal that has no state row. Its besi and lact_start are then null,
// which read as 0 and an empty string, so both derived facts come out false.
std::optional<EventSubject> EventWriteStore::subject(qint64 farm, qint64 animal) {
    Rows rows = m_db.run(
        QStringLiteral("SELECT a.id, a.kupe, a.name, a.breed, a.gender, a.birth, a.notes, a.dam, a.sire, a.status, "
                       "s.besi, s.lact_start FROM animals a LEFT JOIN animal_state s ON s.animal_id = a.id "
                       "WHERE a.farm_id = ? AND a.id = ? AND a.status <> 'purged'"),
        {farm, animal});
    if (!rows.next())
        return std::nullopt;
    EventSubject subject;
    // Filled by position: the order here must follow the fields of AnimalRecord, since swapping
    // two of the texts would still compile.
    subject.record = {rows.value("id").toLongLong(),  rows.value("kupe").toString(), rows.value("name").toString(),
                      rows.value("breed").toString(), rows.value("gender").toInt(),  rows.value("birth").toString(),
                      rows.value("notes").toString(), rows.value("dam").toString(),  rows.value("sire").toString()};
    subject.status = rows.value("status").toString();
    subject.fattening = rows.value("besi").toInt() == 1;
    subject.lactated = !rows.value("lact_start").toString().isEmpty();
    return subject;
}

std::optional<StoredEvent> EventWriteStore::event(qint64 farm, qint64 eventId) {
    Rows rows = m_db.run(QStringLiteral("SELECT id, animal_id, cat, date, deger, deger2, info, note FROM events "
                                        "WHERE farm_id = ? AND id = ?"),
                         {farm, eventId});
    if (!rows.next())
        return std::nullopt;
    return StoredEvent{rows.value("id").toLongLong(), rows.value("animal_id").toLongLong(),
                       rows.value("cat").toString(),  rows.value("date").toString(),
                       rows.value("deger").toInt(),   rows.value("deger2").toInt(),
                       rows.value("info").toString(), rows.value("note").toString()};
}

// Counts calvings strictly less than `days` days away on either side. For 10 March and 3 days the
// bounds are from 8 March up to but excluding 13 March, so the 8th to the 12th match at any hour.
// The lower bound needs the + 1 because it is inclusive, while the upper one is exclusive.
bool EventWriteStore::calvingNear(qint64 farm, qint64 animal, const QString& day, int days, qint64 except) {
    const QDate date = parseDate(day.left(10));
    Rows rows = m_db.run(QStringLiteral("SELECT count(*) AS n FROM events WHERE farm_id = ? AND animal_id = ? "
                                        "AND cat = 'DY' AND id <> ? AND date >= ? AND date < ?"),
                         {farm, animal, except, dateText(date.addDays(-days + 1)), dateText(date.addDays(days))});
    return rows.next() && rows.value("n").toLongLong() > 0;
}

qint64 EventWriteStore::insertEvent(qint64 farm, const StoredEvent& event) {
    Rows rows = m_db.run(QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, deger, deger2, info, "
                                        "note, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {farm, event.animal, event.cat, event.date, event.deger, event.deger2, event.info,
                          event.note, nowText()});
    return rows.lastInsertId();
}

void EventWriteStore::updateEvent(qint64 farm, const StoredEvent& event) {
    // Animal and category are not written, so an edit can't move an event to another animal or
    // turn it into another kind; addcowevt refuses such a request beforehand.
    m_db.run(QStringLiteral("UPDATE events SET date = ?, deger = ?, deger2 = ?, info = ?, note = ? "
                            "WHERE farm_id = ? AND id = ?"),
             {event.date, event.deger, event.deger2, event.info, event.note, farm, event.id});
}

void EventWriteStore::deleteEvent(qint64 farm, qint64 eventId) {
    m_db.run(QStringLiteral("DELETE FROM events WHERE farm_id = ? AND id = ?"), {farm, eventId});
}

// The kind follows from the animal: 0 makes a farm task, any other id a manual reminder.
// notifdelete later relies on these two kinds to decide that the row may really be removed. Start
// and end get the same date, so the reminder covers a single day.
qint64 EventWriteStore::insertReminder(qint64 farm, qint64 animal, const QString& date, const QString& title,
                                       const QString& text, const QString& user) {
    Rows rows = m_db.run(QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, "
                                        "\"end\", \"user\", created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {farm, animal, animal == 0 ? QStringLiteral("task") : QStringLiteral("manual"), title,
                          text, date, date, user, nowText()});
    return rows.lastInsertId();
}

// A farm task has animal 0 and may join to no animal, so the LEFT JOIN keeps its row and the first
// half of the OR accepts it. A reminder of an animal needs the joined status to be live.
std::optional<StoredReminder> EventWriteStore::visibleReminder(qint64 farm, qint64 reminderId) {
    Rows rows = m_db.run(QStringLiteral("SELECT r.id, r.animal_id, r.kind FROM reminders r "
                                        "LEFT JOIN animals a ON a.id = r.animal_id AND a.farm_id = r.farm_id "
                                        "WHERE r.farm_id = ? AND r.id = ? AND r.dismissed = 0 "
                                        "AND (r.animal_id = 0 OR a.status = 'live')"),
                         {farm, reminderId});
    if (!rows.next())
        return std::nullopt;
    return StoredReminder{rows.value("id").toLongLong(), rows.value("animal_id").toLongLong(),
                          rows.value("kind").toString()};
}

// user_done is set for either value of `done`, so reopening a reminder is recorded as the user's
// choice too.
void EventWriteStore::setDoneByUser(qint64 farm, qint64 reminderId, int done) {
    m_db.run(QStringLiteral("UPDATE reminders SET done = ?, user_done = 1 WHERE farm_id = ? AND id = ?"),
             {done, farm, reminderId});
}

void EventWriteStore::deleteReminder(qint64 farm, qint64 reminderId) {
    m_db.run(QStringLiteral("DELETE FROM reminders WHERE farm_id = ? AND id = ?"), {farm, reminderId});
}

// The row stays, but visibleReminder no longer finds it, so a second toggle or delete of it is
// answered as not found.
void EventWriteStore::dismissReminder(qint64 farm, qint64 reminderId) {
    m_db.run(QStringLiteral("UPDATE reminders SET dismissed = 1 WHERE farm_id = ? AND id = ?"), {farm, reminderId});
}

} // namespace velbrook::service
