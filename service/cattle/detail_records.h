#pragma once

#include "detail_store.h"

#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// CowDetay: hid, kupe, name, breed, gender, birth ("" when unknown), notes, dam, sire, gest.
nlohmann::ordered_json cowDetay(const AnimalRecord& animal, int gest);
// CowImage: hid, img, date, fav, exist.
nlohmann::ordered_json cowImage(const AnimalPhoto& photo);
// CowEvent: id, hid, cat, date, deger, deger2, info, not.
nlohmann::ordered_json cowEvent(const StoredEvent& event);
// CowNotif: id, eid, ecat, edate, title, text, start, end, done.
nlohmann::ordered_json cowNotif(const AnimalReminder& reminder);
// CowCalf: hid, kp, ism, snf, dtrh, ctrh, csebep.
nlohmann::ordered_json cowCalf(const CalfRow& calf);
// CowSagmalDonem: hid, bastrh, sontrh, sutmik, avg, dim.
nlohmann::ordered_json lactation(qint64 animal, const LactationPeriod& period);
// DisposedCow: hid, name, kupe, gender, birth, breed, sebep, ddate, dam, sire, notes, img.
nlohmann::ordered_json disposedCow(const DisposedRecord& cow);
// DeletedCow: hid, kupe, name, date.
nlohmann::ordered_json deletedCow(const DeletedRecord& cow);
// CowDamInfo: hid, discow (DisposedCow).
nlohmann::ordered_json damInfo(const DamLookup& dam);

} // namespace velbrook::service::records
