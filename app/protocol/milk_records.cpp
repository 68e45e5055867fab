/*
 * Maps milking times to codes and label keys, makes edited copies of milk records, and keeps
 * per-cow milkings in CowMilkStore. The store splits a record into a small entry that points by
 * index into shared lists of animals and days; the constructor and fromJson fill those lists, and
 * at() puts the whole record together again. Animal and day places stay fixed because their lists
 * only grow, while entry places shift when an entry is removed. Adding an animal has to be
 * followed by rankTags before a tag rank is read.
 */
#include "milk_records.h"

#include "json_record.h"
#include "localization.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace MilkTime {

// The return after the switch is reached only by a number cast to Value that is none of the four
// times.
QString code(Value value) {
    switch (value) {
    case morning:
        return QStringLiteral("m");
    case evening:
        return QStringLiteral("e");
    case noon:
        return QStringLiteral("n");
    case night:
        return QStringLiteral("t");
    }
    return {};
}

// Compares against code() for each time, so the letters are spelled in one place: "e" gives
// evening, "E" gives none.
std::optional<Value> fromCode(const QString& text) {
    for (Value value : all) {
        if (code(value) == text)
            return value;
    }
    return std::nullopt;
}

Value fromCodeOrMorning(const QString& text) {
    return fromCode(text).value_or(morning);
}

QString labelKey(Value value) {
    switch (value) {
    case morning:
        return QStringLiteral("shared_sabah");
    case evening:
        return QStringLiteral("shared_aksam");
    case noon:
        return QStringLiteral("shared_oglen");
    case night:
        return QStringLiteral("shared_gece");
    }
    return {};
}

QString timeText(Value value) {
    return Localization::instance().translate(labelKey(value));
}

} // namespace MilkTime

// An empty newCows keeps the old count, but an empty newPeriod clears the time. With 100 milked,
// 10 for calves, 5 unused and 20 sold retail, wsold becomes 65.
TotalMilk TotalMilk::copyWith(std::optional<int> newCows, std::optional<MilkTime::Value> newPeriod,
                              double newCalves, double newMilked, double newRsold, double newUnused) const {
    TotalMilk copy = *this;
    copy.cows = newCows ? newCows : cows;
    copy.period = newPeriod;
    copy.calves = newCalves;
    copy.milked = newMilked;
    copy.rsold = newRsold;
    copy.unused = newUnused;
    // What is left of the edited amounts goes wholesale; both incomes follow, to the hundredth.
    copy.wsold = newMilked - (newCalves + newUnused + newRsold);
    // For example, 2.5 litres at 1.333 make 3.3325; times 100 that is 333.25, which rounds to 333
    // and gives 3.33.
    const auto income = [](double litres, double price) { return std::round(litres * price * 100) / 100; };
    // The incomes read the copy's new amounts, so they come after rsold and wsold are set.
    copy.rgelir = income(copy.rsold, copy.rprice);
    copy.wgelir = income(copy.wsold, copy.wprice);
    return copy;
}

// An empty newMilk keeps the amount, so this cannot clear one; an empty newPeriod does clear the
// time.
BireyMilk BireyMilk::copyWith(const QString& newDate, std::optional<double> newMilk,
                              std::optional<MilkTime::Value> newPeriod) const {
    BireyMilk copy = *this;
    copy.mdate = newDate;
    copy.milk = newMilk ? newMilk : milk;
    copy.period = newPeriod;
    return copy;
}

// The amount stays in memory: milk is not among SagmalCow's described fields, so toJson leaves it
// out.
SagmalCow SagmalCow::copyWith(double amount) const {
    SagmalCow copy = *this;
    copy.milk = amount;
    return copy;
}

// CowMilkStore is not in this list because it describes no fields; its conversions are written out
// below.
VELBROOK_JSON_RECORD(TotalMilk)
VELBROOK_JSON_RECORD(TotalPeridSum)
VELBROOK_JSON_RECORD(TotalMilkResponse)
VELBROOK_JSON_RECORD(BireyMilk)
VELBROOK_JSON_RECORD(BireyPeridSum)
VELBROOK_JSON_RECORD(BireyMilkResponse)
VELBROOK_JSON_RECORD(SagmalCow)

CowMilkStore::CowMilkStore(const QList<BireyMilk>& records) {
    entries_.reserve(records.size());
    // A year repeats each animal and day thousands of times: each is looked up, not searched.
    QMultiHash<qint64, int> animalsOf;
    QHash<QString, int> dayAt;
    for (const BireyMilk& record : records) {
        int animal = -1;
        // One id can stand for several animals here, if its records differ in ear tag or name, so
        // all entries under the id are compared.
        for (auto it = animalsOf.constFind(record.hid); it != animalsOf.cend() && it.key() == record.hid;
             ++it) {
            const Animal& known = animals_[*it];
            if (known.kupe == record.kupe && known.name == record.name) {
                animal = *it;
                break;
            }
        }
        if (animal < 0) {
            animal = int(animals_.size());
            animals_.append(Animal{record.hid, record.kupe, record.name});
            animalsOf.insert(record.hid, animal);
        }
        int day = -1;
        if (record.mdate) {
            auto known = dayAt.constFind(*record.mdate);
            if (known == dayAt.cend()) {
                known = dayAt.insert(*record.mdate, int(days_.size()));
                days_.append(*record.mdate);
            }
            day = *known;
        }
        entries_.append(entryOf(record, animal, day));
    }
    rankTags();
}

// Packs the optional fields into plain ones: hasMilk tells a missing amount from a real 0, and -1
// marks a missing time. fromJson fills its entries itself, so a new Entry field has to be set in
// both places.
CowMilkStore::Entry CowMilkStore::entryOf(const BireyMilk& record, int animal, int day) const {
    Entry entry;
    entry.id = record.id;
    entry.milk = record.milk.value_or(0);
    entry.hasMilk = record.milk.has_value();
    entry.animal = animal;
    entry.day = day;
    entry.period = record.period ? qint8(*record.period) : qint8(-1);
    return entry;
}

// Needs i from 0 to size() - 1. Missing amount, day and time come back as empty optionals, not as
// zeros or empty texts.
BireyMilk CowMilkStore::at(qsizetype i) const {
    const Entry& entry = entries_[i];
    const Animal& animal = animals_[entry.animal];
    BireyMilk record;
    record.id = entry.id;
    record.hid = animal.hid;
    record.kupe = animal.kupe;
    record.name = animal.name;
    record.milk = milk(i);
    if (entry.day >= 0)
        record.mdate = days_[entry.day];
    if (entry.period >= 0)
        record.period = MilkTime::Value(entry.period);
    return record;
}

QList<BireyMilk> CowMilkStore::records() const {
    QList<BireyMilk> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

const QString& CowMilkStore::dayText(qsizetype i) const {
    // Static, so that the returned reference outlives the call.
    static const QString none;
    return entries_[i].day >= 0 ? days_[entries_[i].day] : none;
}

// Searches from the front, so the first of several records with the same id is found.
qsizetype CowMilkStore::indexOf(qint64 id) const {
    const auto found =
        std::find_if(entries_.cbegin(), entries_.cend(), [id](const Entry& e) { return e.id == id; });
    return found == entries_.cend() ? -1 : found - entries_.cbegin();
}

// Finds or adds the animal. Adding appends, so places held by other entries stay valid, but the
// ranks must be worked out again.
int CowMilkStore::animalPlace(const BireyMilk& record) {
    for (qsizetype a = 0; a < animals_.size(); ++a) {
        const Animal& known = animals_[a];
        if (known.hid == record.hid && known.kupe == record.kupe && known.name == record.name)
            return int(a);
    }
    animals_.append(Animal{record.hid, record.kupe, record.name});
    rankTags();
    return int(animals_.size() - 1);
}

int CowMilkStore::dayPlace(const std::optional<QString>& day) {
    if (!day)
        return -1;
    const qsizetype known = days_.indexOf(*day);
    if (known >= 0)
        return int(known);
    days_.append(*day);
    return int(days_.size() - 1);
}

// The former animal and day stay in their lists even if no entry uses them any longer, so
// animalCount and dayCount may exceed what the records show.
void CowMilkStore::replace(qsizetype i, const BireyMilk& record) {
    const int animal = animalPlace(record);
    entries_[i] = entryOf(record, animal, dayPlace(record.mdate));
}

// Later entries move down by one, so entry places kept elsewhere must be renewed.
void CowMilkStore::removeAt(qsizetype i) {
    entries_.removeAt(i);
}

// Sorts animal places by ear tag and numbers the distinct tags from 0. Tags "12", "7", "12" sort
// as "12", "12", "7" and get the ranks 0, 1, 0, since texts compare by character and not as
// numbers.
void CowMilkStore::rankTags() {
    QList<int> order(animals_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return animals_[a].kupe < animals_[b].kupe; });
    tagRanks_.resize(animals_.size());
    int rank = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (i > 0 && animals_[order[i]].kupe != animals_[order[i - 1]].kupe)
            ++rank;
        tagRanks_[order[i]] = rank;
    }
}

namespace {

// MilkTime's codes, read where they stand in the document.
std::optional<MilkTime::Value> timeOfCode(std::string_view code) {
    // A view over the bytes, so no QString is made for each record.
    const QLatin1StringView text(code.data(), qsizetype(code.size()));
    for (MilkTime::Value value : MilkTime::all) {
        if (MilkTime::code(value) == text)
            return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<CowMilkStore> CowMilkStore::fromJson(simdjson::dom::element json) {
    simdjson::dom::array array;
    if (json.get_array().get(array))
        return std::nullopt;
    CowMilkStore store;
    store.entries_.reserve(qsizetype(array.size()));
    // An animal is its id, ear tag and name as sent; each is looked up by id among the animals made so
    // far, with the texts compared where they stand in the document.
    struct Sent {
        std::string_view kupe;
        std::string_view name;
        int nextOfId = -1; // another animal with the same id
    };
    // Runs parallel to store.animals_: the same index means the same animal, so both must grow
    // together.
    std::vector<Sent> sent;
    std::unordered_map<qint64, int> animalOfId;
    std::unordered_map<std::string_view, int> dayOfText;
    std::string_view lastDay;
    // Guards the shortcut below: lastDay starts empty, and without this -1 a first day sent as an
    // empty text would match it and be stored as none sent.
    int lastDayPlace = -1;
    // Equal texts of different animals (a name many share) are one text too.
    std::unordered_map<std::string_view, QString> texts;
    // The views point into the parsed document, which must outlive this call; the store keeps
    // QStrings of its own. Equal texts share one QString's data.
    const auto textOf = [&texts](std::string_view utf8) {
        const auto known = texts.try_emplace(utf8);
        if (known.second)
            known.first->second = fromUtf8String(utf8);
        return known.first->second;
    };
    for (simdjson::dom::element item : array) {
        // BireyMilk's rules: every field may be absent or null.
        qint64 id = 0;
        qint64 hid = 0;
        std::string_view kupe;
        std::string_view name;
        std::optional<double> milk;
        std::optional<std::string_view> mdate;
        std::optional<std::string_view> period;
        JsonReader r(item);
        r.defaulted("id", id)
            .defaulted("hid", hid)
            .defaulted("kupe", kupe)
            .defaulted("name", name)
            .nullable("milk", milk)
            .nullable("mdate", mdate)
            .nullable("period", period);
        if (!r.ok())
            return std::nullopt;

        int animal = -1;
        const auto byId = animalOfId.find(hid);
        // Follows the chain of animals with this id, newest first.
        for (int a = byId == animalOfId.end() ? -1 : byId->second; a >= 0;
             a = sent[std::size_t(a)].nextOfId) {
            if (sent[std::size_t(a)].kupe == kupe && sent[std::size_t(a)].name == name) {
                animal = a;
                break;
            }
        }
        if (animal < 0) {
            animal = int(store.animals_.size());
            store.animals_.append(Animal{hid, textOf(kupe), textOf(name)});
            // The previous head of the chain becomes the new animal's next link. If animals 0 and
            // 3 share an id, animalOfId holds 3, and sent[3] points to 0.
            const int other = byId == animalOfId.end() ? -1 : byId->second;
            sent.push_back(Sent{kupe, name, other});
            animalOfId[hid] = animal;
        }

        int day = -1;
        if (mdate) {
            // The service sends a day's records one after the other.
            if (lastDayPlace >= 0 && *mdate == lastDay) {
                day = lastDayPlace;
            } else {
                // The size before appending is the place a new day will get; for a known day
                // try_emplace keeps the old place.
                const auto known = dayOfText.try_emplace(*mdate, int(store.days_.size()));
                if (known.second)
                    store.days_.append(textOf(*mdate));
                day = known.first->second;
                lastDay = *mdate;
                lastDayPlace = day;
            }
        }

        Entry entry;
        entry.id = id;
        entry.milk = milk.value_or(0);
        entry.hasMilk = milk.has_value();
        entry.animal = animal;
        entry.day = day;
        const std::optional<MilkTime::Value> time = period ? timeOfCode(*period) : std::nullopt;
        entry.period = time ? qint8(*time) : qint8(-1);
        store.entries_.append(entry);
    }
    // Once at the end is enough, as no rank is read while the list is being filled.
    store.rankTags();
    return store;
}

// Starting from array() makes an empty store write [] and not null.
nlohmann::ordered_json CowMilkStore::toJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (qsizetype i = 0; i < size(); ++i)
        list.push_back(at(i).toJson());
    return list;
}

// Compares rebuilt records, not places: after a replace, equal records may point to different
// places in the two stores.
bool CowMilkStore::operator==(const CowMilkStore& other) const {
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i) != other.at(i))
            return false;
    }
    return true;
}
