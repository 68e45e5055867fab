#pragma once

#include "detail_store.h"

#include <QString>
#include <optional>

namespace velbrook::service {

class Database;

// What the event checks need of an animal besides its record: its status and two derived facts.
struct EventSubject {
    AnimalRecord record;
    QString status;       // live, deleted, disposed, purged
    bool fattening = false;
    bool lactated = false; // it has a lactation start
};

struct StoredReminder {
    qint64 id = 0;
    qint64 animal = 0; // 0 for a farm task
    QString kind;
};

// The SQL of the event and reminder writes of one animal. Every statement is scoped by the farm.
class EventWriteStore {
public:
    explicit EventWriteStore(Database& db) : m_db(db) {}

    std::optional<EventSubject> subject(qint64 farm, qint64 animal);
    std::optional<StoredEvent> event(qint64 farm, qint64 eventId);
    // Another calving of the animal within `days` of `day`, the event `except` left out.
    bool calvingNear(qint64 farm, qint64 animal, const QString& day, int days, qint64 except);
    qint64 insertEvent(qint64 farm, const StoredEvent& event);
    void updateEvent(qint64 farm, const StoredEvent& event);
    void deleteEvent(qint64 farm, qint64 eventId);

    qint64 insertReminder(qint64 farm, qint64 animal, const QString& date, const QString& title,
                          const QString& text, const QString& user);
    // Not dismissed, and a task or a reminder of a live animal.
    std::optional<StoredReminder> visibleReminder(qint64 farm, qint64 reminderId);
    void setDoneByUser(qint64 farm, qint64 reminderId, int done);
    void deleteReminder(qint64 farm, qint64 reminderId);
    void dismissReminder(qint64 farm, qint64 reminderId);

private:
    Database& m_db;
};

} // namespace velbrook::service
