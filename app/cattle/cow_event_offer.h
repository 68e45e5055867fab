#pragma once

#include "cow_state_rules.h"
#include "event_records.h"

#include <QDateTime>
#include <QList>

// The event categories the entry dialog offers for the animal shown, from its class, fattening, sex, age,
// pregnancy and events. Days and months are counted by the calendar up to `now`; a latest insemination or
// calving whose date cannot be read counts as missing. Needs the list row (none gives no categories).
QList<EventCat::Value> createEventList(const CowFacts& facts, const QDateTime& now);
