/*
 * Packs a list of milk records into small entries that point by index into a table of distinct
 * animals and a table of distinct day texts, and builds a full record back from them on request.
 * The constructor fills both tables in order of first appearance and then ranks the ear tags; a
 * later replacement looks up its animal and day in the same tables and adds what is new. Neither
 * table shrinks, so an index held in an entry stays valid while entries change or go.
 */
#include "cow_milk_store.h"

#include <QHash>
#include <algorithm>
#include <numeric>

CowMilkStore::CowMilkStore(const QList<BireyMilk>& records) {
    entries_.reserve(records.size());
    // A year repeats each animal and day thousands of times: each is looked up, not searched.
    QMultiHash<qint64, int> animalsOf;
    QHash<QString, int> dayAt;
    for (const BireyMilk& record : records) {
        int animal = -1;
        // One hid can come with several ear tags or names, so the candidates under it are compared
        // in full. Records (7, A, x), (7, B, x), (7, A, x) get animals 0, 1, 0.
        for (auto it = animalsOf.constFind(record.hid); it != animalsOf.cend() && it.key() == record.hid; ++it) {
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

CowMilkStore::Entry CowMilkStore::entryOf(const BireyMilk& record, int animal, int day) const {
    Entry entry;
    entry.id = record.id;
    // A missing amount is stored as 0 with hasMilk false, so a record sent with 0 and one sent
    // without an amount stay apart when read back.
    entry.milk = record.milk.value_or(0);
    entry.hasMilk = record.milk.has_value();
    entry.animal = animal;
    entry.day = day;
    entry.period = record.period ? qint8(*record.period) : qint8(-1);
    return entry;
}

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
    static const QString none;
    return entries_[i].day >= 0 ? days_[entries_[i].day] : none;
}

qsizetype CowMilkStore::indexOf(qint64 id) const {
    const auto found = std::find_if(entries_.cbegin(), entries_.cend(), [id](const Entry& e) { return e.id == id; });
    return found == entries_.cend() ? -1 : found - entries_.cbegin();
}

int CowMilkStore::animalPlace(const BireyMilk& record) {
    for (qsizetype a = 0; a < animals_.size(); ++a) {
        const Animal& known = animals_[a];
        if (known.hid == record.hid && known.kupe == record.kupe && known.name == record.name)
            return int(a);
    }
    animals_.append(Animal{record.hid, record.kupe, record.name});
    // A new animal can push other tags up a rank, and tagRanks_ needs a slot for it before
    // tagRank() reads one.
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

void CowMilkStore::replace(qsizetype i, const BireyMilk& record) {
    const int animal = animalPlace(record);
    entries_[i] = entryOf(record, animal, dayPlace(record.mdate));
}

// Later records move down one place, so places taken before the call no longer match them.
void CowMilkStore::removeAt(qsizetype i) {
    entries_.removeAt(i);
}

void CowMilkStore::rankTags() {
    QList<int> order(animals_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return animals_[a].kupe < animals_[b].kupe; });
    tagRanks_.resize(animals_.size());
    int rank = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Equal tags share a rank and the next different one gets the following number: tags B, A,
        // B give ranks 1, 0, 1.
        if (i > 0 && animals_[order[i]].kupe != animals_[order[i - 1]].kupe)
            ++rank;
        tagRanks_[order[i]] = rank;
    }
}
