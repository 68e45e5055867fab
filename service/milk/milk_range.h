#pragma once

#include "request_fields.h"

#include <QDate>
#include <nlohmann/json.hpp>

namespace velbrook::service {

// The days a milk list or sum covers: "start" to "end" of the request, both included.
struct MilkRange {
    QDate first;
    QDate last;
};

inline MilkRange milkRangeOf(const nlohmann::ordered_json& body) {
    return {fields::date(body, "start"), fields::date(body, "end")};
}

} // namespace velbrook::service
