#pragma once

#include <nlohmann/json.hpp>

namespace velbrook::service {

struct EventLogRow;

namespace records {

// A row of "eventlist": id, hid, cat, date, deger, info, not, kupe, name.
nlohmann::ordered_json eventLogRow(const EventLogRow& row);

} // namespace records

} // namespace velbrook::service
