#pragma once

#include <QtGlobal>
#include <functional>
#include <string_view>

namespace velbrook::service {

class Database;

// A live animal with the flags bulk entry groups it by, as the state module stored them; the texts are valid
// UTF-8 until the next animal.
struct BulkAnimalLine {
    qint64 id = 0;
    std::string_view kupe;
    std::string_view name;
    qint64 gender = 0;
    qint64 snf = 0;
    qint64 gebe = 0;
    qint64 sagmal = 0;
    qint64 kuru = 0;
    qint64 tohum = 0;
    qint64 fresh = 0;
    qint64 open = 0; // 1 for an open animal, as stored
    qint64 besi = 0;
};

class BulkEventStore {
public:
    explicit BulkEventStore(Database& db) : m_db(db) {}
    // Every live animal of the farm, by ear tag, one at a time as SQLite reads them.
    void eachLiveAnimal(qint64 farm, const std::function<void(const BulkAnimalLine&)>& visit);

private:
    Database& m_db;
};

} // namespace velbrook::service
