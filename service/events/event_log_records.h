#pragma once

#include <nlohmann/json.hpp>

namespace velbrook::service {

struct BulkAnimalRow;
struct EventLogRow;
struct ReminderListRow;

namespace records {

// A row of "eventlist": id, hid, cat, date, deger, info, not, kupe, name.
nlohmann::ordered_json eventLogRow(const EventLogRow& row);
// An animal of "eventcows": id, hid, kupe, gender, name, snf, gebe, sagmal, kuru, tohum, fresh, open, besi;
// `open` goes out inverted (0 for an open animal), as bulk entry's open group reads it.
nlohmann::ordered_json eventCow(const BulkAnimalRow& row);
// A row of "notiflist": id, hid, kupe, name, eid, ecat, edate, title, text, start, end, done, cusid, image
// ({img, exist} or null).
nlohmann::ordered_json reminderListRow(const ReminderListRow& row);

} // namespace records

} // namespace velbrook::service
