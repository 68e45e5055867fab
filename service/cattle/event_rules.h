#pragma once

#include "event_write_store.h"

#include <QDate>
#include <QString>

namespace velbrook::service {

// The rules of one event of one animal, shared by the animal's own event write and the bulk entry.

// A live animal of the farm: another farm's or a purged one is unknown, a deleted or disposed one refused.
EventSubject liveSubject(EventWriteStore& store, qint64 farm, qint64 animal);

// Who records the event: the bulk entry answers a weight out of range with a key of its own.
enum class EventEntry { Single, Bulk };

// Refuses an event that the category, the animal or the day does not allow; `event.id` 0 for a new one.
// A category whose value carries nothing (deworming, heat, vaccination, weaning, dry-off) gets 0, whatever
// was sent, so the lists never show a value the event cannot have.
void checkEvent(EventWriteStore& store, qint64 farm, const EventSubject& subject, StoredEvent& event,
                QDate today, EventEntry entry = EventEntry::Single);

} // namespace velbrook::service
