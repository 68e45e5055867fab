/*
 * Shapes the records read by the store into the JSON objects sent to the client, one function for
 * each object. The JSON type keeps keys in insertion order, so the order of the assignments is the
 * order on the wire. The functions only convert: they read no database and refuse nothing, so
 * whatever a record lacks must be filled in by the caller beforehand.
 */
#include "detail_records.h"

#include <cmath>

namespace velbrook::service::records {

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Keeps "no value" apart from "empty text": a null variant becomes JSON null, while an empty
// string stays "".
Json nullableText(const QVariant& value) {
    return value.isNull() ? Json(nullptr) : Json(utf8(value.toString()));
}

// Litres travel with two decimals.
double litres(double value) {
    // Rounds to the nearest hundredth, so 12.3456 becomes 1234.56, then 1235, then 12.35.
    return std::round(value * 100.0) / 100.0;
}

} // namespace

// Also serves as the nested object in damInfo(), so a change of keys here changes that reply too.
// Missing texts go out as "", not null.
Json disposedCow(const DisposedRecord& cow) {
    Json item = Json::object();
    item["hid"] = cow.id;
    item["name"] = utf8(cow.name);
    item["kupe"] = utf8(cow.kupe);
    item["gender"] = cow.gender;
    item["birth"] = utf8(cow.birth);
    item["breed"] = utf8(cow.breed);
    item["sebep"] = utf8(cow.reason);
    item["ddate"] = utf8(cow.date);
    item["dam"] = utf8(cow.dam);
    item["sire"] = utf8(cow.sire);
    item["notes"] = utf8(cow.notes);
    item["img"] = utf8(cow.photo);
    return item;
}

Json deletedCow(const DeletedRecord& cow) {
    Json item = Json::object();
    item["hid"] = cow.id;
    item["kupe"] = utf8(cow.kupe);
    item["name"] = utf8(cow.name);
    item["date"] = utf8(cow.date);
    return item;
}

// The gest value is passed in because it follows from the breed through AnimalRules and is not
// part of the animal's record.
Json cowDetay(const AnimalRecord& animal, int gest) {
    Json item = Json::object();
    item["hid"] = animal.id;
    item["kupe"] = utf8(animal.kupe);
    item["name"] = utf8(animal.name);
    item["breed"] = utf8(animal.breed);
    item["gender"] = animal.gender;
    item["birth"] = utf8(animal.birth);
    item["notes"] = utf8(animal.notes);
    item["dam"] = utf8(animal.dam);
    item["sire"] = utf8(animal.sire);
    item["gest"] = gest;
    return item;
}

// The caller must set photo.exists before this call, since the store does not look at the disk.
Json cowImage(const AnimalPhoto& photo) {
    Json item = Json::object();
    item["hid"] = photo.animal;
    item["img"] = utf8(photo.file);
    item["date"] = utf8(photo.date);
    item["fav"] = photo.fav;
    item["exist"] = photo.exists;
    return item;
}

// Both deger values go out as the stored integers, with no scaling.
Json cowEvent(const StoredEvent& event) {
    Json item = Json::object();
    item["id"] = event.id;
    item["hid"] = event.animal;
    item["cat"] = utf8(event.cat);
    item["date"] = utf8(event.date);
    item["deger"] = event.deger;
    item["deger2"] = event.deger2;
    item["info"] = utf8(event.info);
    item["not"] = utf8(event.note);
    return item;
}

// ecat and edate keep their database nulls, while eid is a plain integer, so a reminder without an
// anchor event carries 0 there.
Json cowNotif(const AnimalReminder& reminder) {
    Json item = Json::object();
    item["id"] = reminder.id;
    item["eid"] = reminder.eid;
    item["ecat"] = nullableText(reminder.ecat);
    item["edate"] = nullableText(reminder.edate);
    item["title"] = utf8(reminder.title);
    item["text"] = utf8(reminder.text);
    item["start"] = utf8(reminder.start);
    item["end"] = utf8(reminder.end);
    item["done"] = reminder.done;
    return item;
}

// A null ctrh and csebep mark a living calf, because the store sets them only for a disposed one.
Json cowCalf(const CalfRow& calf) {
    Json item = Json::object();
    item["hid"] = calf.id;
    item["kp"] = utf8(calf.kupe);
    item["ism"] = utf8(calf.name);
    item["snf"] = calf.snf;
    item["dtrh"] = utf8(calf.birth);
    item["ctrh"] = nullableText(calf.disDate);
    item["csebep"] = nullableText(calf.disReason);
    return item;
}

// The average divides by the days that have milk rows, not by the length of the period: 300 litres
// over 12 such days gives 25, even if the period lasts 40 days. With no such days it is 0, which
// avoids dividing by zero. The dim value counts the days from start to end without the start day,
// so day 1 to day 41 gives 40.
Json lactation(qint64 animal, const LactationPeriod& period) {
    Json item = Json::object();
    item["hid"] = animal;
    item["bastrh"] = utf8(period.span.start.toString(Qt::ISODate));
    item["sontrh"] = utf8(period.span.end.toString(Qt::ISODate));
    item["sutmik"] = litres(period.milk);
    item["avg"] = period.milkDays > 0 ? litres(period.milk / period.milkDays) : 0.0;
    item["dim"] = int(period.span.start.daysTo(period.span.end));
    return item;
}

// DetailStore::dam() fills at most one of the two, so the client sees a live id, a disposed
// record, or two nulls when no dam was found.
Json damInfo(const DamLookup& dam) {
    Json item = Json::object();
    item["hid"] = dam.live ? Json(*dam.live) : Json(nullptr);
    item["discow"] = dam.disposed ? disposedCow(*dam.disposed) : Json(nullptr);
    return item;
}

} // namespace velbrook::service::records
