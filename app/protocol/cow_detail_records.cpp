#include "cow_detail_records.h"

#include "any_gender_json.h"
#include "clock.h"
#include "date_extensions.h"
#include "json_record.h"
#include "string_extensions.h"

#include <algorithm>

QString CowDetay::shownBirth() const {
    return birth.value_or(DateExtensions::dateToDb(Clock::now()));
}

CowDetay CowDetay::copyWith(const CowEdit& changes) const {
    CowDetay copy = *this;
    // Only an absent value keeps the old one; an empty text is a value and clears the field.
    copy.kupe = changes.kupe.value_or(kupe);
    copy.name = changes.name.value_or(name);
    copy.breed = changes.breed.value_or(breed);
    copy.gender = changes.gender.value_or(gender);
    // Assigned only when the edit has a date, so a record without a birth date stays without one.
    if (changes.birth)
        copy.birth = changes.birth;
    copy.notes = changes.notes.value_or(notes);
    copy.dam = changes.dam.value_or(dam);
    copy.sire = changes.sire.value_or(sire);
    return copy;
}

// By hand for its gender, which never fails the record.
template <> struct JsonWire<&CowDetay::gender> { using type = AnyGender; };

std::optional<CowDetay> CowDetay::fromJson(simdjson::dom::element json) {
    return readRecord<CowDetay>(json);
}

nlohmann::ordered_json CowDetay::toJson() const {
    nlohmann::ordered_json j = writeRecord(*this);
    j.erase("gest"); // the service works it out
    return j;
}

ListImage CowImage::toListImage() const {
    ListImage image;
    image.img = img.value_or(QString());
    image.exist = exist;
    return image;
}

CowKiloData CowKiloData::fromEvents(const QList<CowEvent>& events) {
    CowKiloData data;
    for (const CowEvent& event : events) {
        if (event.cat == EventCat::KO || event.cat == EventCat::BA)
            data.kiloEvents.append(event);
    }
    // Compares the date texts, so the order is by time only while they are all year first and in
    // one format. The sort is stable: events with equal texts keep their incoming order, which
    // decides which one counts as last.
    std::stable_sort(data.kiloEvents.begin(), data.kiloEvents.end(),
                     [](const CowEvent& a, const CowEvent& b) { return a.date < b.date; });
    // A single weighing is still returned in kiloEvents, with both gains at 0.
    if (data.kiloEvents.size() < 2)
        return data;
    const auto gain = [](const CowEvent& from, const CowEvent& to) {
        const std::optional<QDateTime> start = StringExtensions::toDate(from.date);
        const std::optional<QDateTime> end = StringExtensions::toDate(to.date);
        if (!start || !end)
            return 0.0;
        // Calendar days between the weighings, as the list's state message counts them: the time of day
        // of either weighing changes nothing.
        const qint64 days = start->date().daysTo(end->date());
        // From 400 on 1 March to 430 on 31 March is 30 / 30 = 1.0; a loss comes out negative. Two
        // weighings on one day would divide by zero, hence the 0.
        return days == 0 ? 0.0 : double(to.deger - from.deger) / double(days);
    };
    const qsizetype last = data.kiloEvents.size() - 1;
    // Only the end points count for the average: with 400 on day 0, 430 on day 30 and 450 on day
    // 40, avgGain is 50 / 40 = 1.25 and lastGain 20 / 10 = 2.0. With two weighings both are equal.
    data.avgGain = gain(data.kiloEvents.first(), data.kiloEvents.at(last));
    data.lastGain = gain(data.kiloEvents.at(last - 1), data.kiloEvents.at(last));
    return data;
}

VELBROOK_JSON_REQUEST(CowEdit)
VELBROOK_JSON_RECORD(CowRasyon)
VELBROOK_JSON_RECORD(CowImage)
VELBROOK_JSON_RECORD(CowIcon)
VELBROOK_JSON_RECORD(CowCalf)
VELBROOK_JSON_RECORD(CowSagmalDonem)
VELBROOK_JSON_RECORD(CowDetails)
VELBROOK_JSON_RECORD(CowDamInfo)
