#pragma once

#include <nlohmann/json.hpp>

namespace velbrook::service {

struct BulkAnimalRow;
struct EventLogRow;

namespace records {

// A row of "eventlist": id, hid, cat, date, deger, info, not, kupe, name.
nlohmann::ordered_json eventLogRow(const EventLogRow& row);
// An animal of "eventcows": id, hid, kupe, gender, name, snf, gebe, sagmal, kuru, tohum, fresh, open, besi;
// `open` goes out inverted (0 for an open animal), as bulk entry's open group reads it.
nlohmann::ordered_json eventCow(const BulkAnimalRow& row);

} // namespace records

} // namespace velbrook::service
