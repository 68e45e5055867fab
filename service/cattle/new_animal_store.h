#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

struct DamRow {
    qint64 id = 0;
    QString kupe;
    QString name;
    QString photo; // the favourite photo's file name; empty: none
};

// One animal of a batch as it is stored: the ear tag trimmed, the birth date checked.
struct NewAnimal {
    QString kupe;
    QString name;
    int gender = 0;
    QString birth; // "yyyy-MM-dd"
    QString breed;
    QString dam;
    QString sire;
    QString notes;
};

// The SQL of adding animals and of the lists the batch entry offers. Every statement is scoped by the farm;
// the dam list reads derived rows, which must be current.
class NewAnimalStore {
public:
    explicit NewAnimalStore(Database& db) : m_db(db) {}

    // Breeds of the farm's live animals, most used first (ties by name).
    QStringList breedsInUse(qint64 farm);
    // Live females that are heifers or cows, by ear tag.
    std::vector<DamRow> dams(qint64 farm);
    // Whether a live or restorable animal of the farm carries the case-folded ear tag.
    bool tagTaken(qint64 farm, const QString& kupeKey);
    qint64 add(qint64 farm, const NewAnimal& animal, const QString& createdAt);

private:
    Database& m_db;
};

} // namespace velbrook::service
