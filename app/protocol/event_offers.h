#pragma once

// Which event categories the entry dialogs offer: for one animal, from its class, state, sex, age and
// events, and for a group of animals in bulk entry. Days and months go by the calendar up to `now`.

#include "cow_list_records.h"
#include "event_cow_select.h"
#include "event_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the single-animal rule reads of an animal: its list row and its detail record.
struct OfferedAnimal {
    int snf = 0;  // class: 1 calf, 2 weaner, 3 young bull, 4 heifer, 5 cow
    int gebe = 0; // 1 pregnant
    int res1 = 0; // state codes; 16 open, 17 repeat breeder
    int res2 = 0;
    Gender::Value gender = Gender::female;
    QString birth;
    // In the detail pane's order: the latest event of a category is the first one of it.
    QList<CowEvent> events;
};

// An illness recorded after the latest calving.
bool hastaOldu(const QList<CowEvent>& events);
// More than 290 calendar days since the latest calving, or an illness after it.
bool lateLactation(const QList<CowEvent>& events, const QDateTime& now);

QList<EventCat::Value> eventOffer(const OfferedAnimal& animal, const QDateTime& now);
QList<EventCat::Value> bulkEventOffer(EventCowSelect::Value group);
