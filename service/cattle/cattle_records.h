#pragma once

#include "cattle_store.h"

#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// HerdCow: id, kupe, name, birth, gender, snf, herd (0 for none), img ("" for none).
nlohmann::ordered_json herdCow(const HerdCowRow& cow);
// ListCow: id, kupe, name, birth, gender, snf, herd (HerdItem of `groups`, null for none), gebe, sagmal,
// res1, res2, uyari, durum ({key, vals} with dates and decimals written in `lang`, or null), calving, image.
nlohmann::ordered_json listCow(const ListCowRow& cow, const std::vector<GroupCount>& groups,
                               const QString& lang);
// A stored status value as `lang` ("tr" or "en") writes it: dates "dd.MM.yyyy" / "M/d/yyyy", decimals
// with "," / "."; any other text as it is.
QString localValue(const QString& value, const QString& lang);
// SagmalCow: hid, kupe, name.
nlohmann::ordered_json milkingCow(const MilkingCow& cow);

} // namespace velbrook::service::records
