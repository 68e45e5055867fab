#pragma once

#include "milk_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The per-cow records of a range, each held once as a small entry: its ids, amount, milking time, and
// the places of its animal (ear tag and name, held once per animal) and of its day (the day's text, held
// once per day). The maps by day, by animal and by chart key hold places in it. Reads as a list of
// records; a copy shares the storage until one of them changes.
class CowMilkStore {
public:
    CowMilkStore() = default;
    explicit CowMilkStore(const QList<BireyMilk>& records);

    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    // The record at `i` as the service sent it.
    BireyMilk at(qsizetype i) const;
    BireyMilk first() const { return at(0); }
    QList<BireyMilk> records() const;

    qint64 id(qsizetype i) const { return entries_[i].id; }
    qint64 hid(qsizetype i) const { return animals_[entries_[i].animal].hid; }
    const QString& kupe(qsizetype i) const { return animals_[entries_[i].animal].kupe; }
    const QString& name(qsizetype i) const { return animals_[entries_[i].animal].name; }
    std::optional<double> milk(qsizetype i) const {
        return entries_[i].hasMilk ? std::optional<double>(entries_[i].milk) : std::nullopt;
    }
    double milkOrZero(qsizetype i) const { return entries_[i].hasMilk ? entries_[i].milk : 0.0; }
    bool hasDay(qsizetype i) const { return entries_[i].day >= 0; }
    // The day as sent; empty without one.
    const QString& dayText(qsizetype i) const;
    MilkTime::Value periodOrMorning(qsizetype i) const {
        return entries_[i].period < 0 ? MilkTime::morning : MilkTime::Value(entries_[i].period);
    }

    // The animal and day places of a record: equal places, equal animal (id, ear tag, name) or day text.
    int animalOf(qsizetype i) const { return entries_[i].animal; }
    int dayOf(qsizetype i) const { return entries_[i].day; }
    int animalCount() const { return int(animals_.size()); }
    size_t animalDigest(int place) const {
        return qHashMulti(1, animals_[place].hid, animals_[place].kupe, animals_[place].name);
    }
    int dayCount() const { return int(days_.size()); }
    const QString& day(int place) const { return days_[place]; }
    // The place of the record's ear tag in character-code order; equal tags, equal places.
    int tagRank(qsizetype i) const { return tagRanks_[entries_[i].animal]; }

    // The place of the record with `id`; -1 when there is none.
    qsizetype indexOf(qint64 id) const;
    void replace(qsizetype i, const BireyMilk& record);
    void removeAt(qsizetype i);

private:
    struct Animal {
        qint64 hid = 0;
        QString kupe;
        QString name;
    };
    struct Entry {
        qint64 id = 0;
        double milk = 0;
        qint32 animal = 0;
        qint32 day = -1;   // -1: none sent
        qint8 period = -1; // -1: none sent
        bool hasMilk = false;
    };

    Entry entryOf(const BireyMilk& record, int animal, int day) const;
    int animalPlace(const BireyMilk& record);
    int dayPlace(const std::optional<QString>& day);
    void rankTags();

    QList<Entry> entries_;
    QList<Animal> animals_;
    QStringList days_;
    QList<int> tagRanks_; // per animal
};
