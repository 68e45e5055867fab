#pragma once

#include "error_keys.h"
#include "finance_store.h"
#include "refusal.h"
#include "request_fields.h"

#include <QDate>
#include <QStringList>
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

// The unit a record is kept in: the volume of one of the two unit systems the settings offer ("lt" when
// none is sent); any other text is svcerr_invalid, so what is copied onto every row stays short.
inline QString milkUnitOf(const nlohmann::ordered_json& milk) {
    static const QStringList kUnits{QStringLiteral("lt"), QStringLiteral("gal")};
    const QString birim = fields::textOrEmpty(milk, "birim").trimmed();
    if (birim.isEmpty())
        return kUnits.front();
    if (!kUnits.contains(birim))
        throw Refusal(errors::kInvalid);
    return birim;
}

// A milking's day lies within the days finance books (its sales become items there) and not after today.
inline bool milkDayAllowed(QDate day, QDate today) {
    return day.isValid() && day >= firstBookDay() && day <= today;
}

} // namespace velbrook::service
