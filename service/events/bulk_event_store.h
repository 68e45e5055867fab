#pragma once

#include <QString>
#include <vector>

namespace velbrook::service {

class Database;

// A live animal with the flags bulk entry groups it by, as the state module stored them.
struct BulkAnimalRow {
    qint64 id = 0;
    QString kupe;
    QString name;
    int gender = 0;
    int snf = 0;
    int gebe = 0;
    int sagmal = 0;
    int kuru = 0;
    int tohum = 0;
    int fresh = 0;
    int open = 0; // 1 for an open animal, as stored
    int besi = 0;
};

class BulkEventStore {
public:
    explicit BulkEventStore(Database& db) : m_db(db) {}
    // Every live animal of the farm, by ear tag.
    std::vector<BulkAnimalRow> liveAnimals(qint64 farm);

private:
    Database& m_db;
};

} // namespace velbrook::service
