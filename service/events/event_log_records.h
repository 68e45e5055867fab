#pragma once

#include <string>

namespace velbrook::service {

struct BulkAnimalLine;
struct EventLogLine;
struct ReminderListLine;

namespace records {

// A row of "eventlist" as JSON text: id, hid, cat, date, deger, info, not, kupe, name.
void appendEventLogRow(std::string& out, const EventLogLine& row);
// An animal of "eventcows" as JSON text: id, hid, kupe, gender, name, snf, gebe, sagmal, kuru, tohum, fresh,
// open, besi; `open` goes out inverted (0 for an open animal), as bulk entry's open group reads it.
void appendEventCow(std::string& out, const BulkAnimalLine& row);
// A row of "notiflist" as JSON text: id, hid, kupe, name, eid, ecat, edate, title, text, start, end, done,
// cusid, image ({img, exist} or null).
void appendReminderListRow(std::string& out, const ReminderListLine& row, bool photoExists);

} // namespace records

} // namespace velbrook::service
