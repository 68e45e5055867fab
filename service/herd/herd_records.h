#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// HerdItem: id, name, color, count (the group's live members).
nlohmann::ordered_json herdItem(qint64 id, const QString& name, int color, qint64 count);

} // namespace velbrook::service::records
