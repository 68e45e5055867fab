#pragma once

#include <QDate>
#include <QDateTime>
#include <vector>

namespace velbrook::service {

class Database;

// The one place that turns animals, events, settings and rules into the stored derived data: each live
// animal's `animal_state` row and the farm's derived and rule reminders. Reads of derived data call
// current() first; writes that touch animals, events, settings or rules call refresh…() in their own
// transaction.
class DerivedData {
public:
    explicit DerivedData(Database& db) : m_db(db) {}

    // The farm's today. When the farm's rows were derived for another day or other settings (a settings
    // write, a new day), they are derived again first, in a transaction of their own.
    QDate current(qint64 farm);

    // Derives the farm's live animals again (inside the caller's transaction) and stamps the farm.
    void refreshFarm(qint64 farm, QDate today);
    // Derives the named animals of the farm again, inside the caller's transaction.
    void refreshAnimals(qint64 farm, const std::vector<qint64>& animalIds);

    // The farm's local date and time: at the owner's offset of its last sign-in, else the host's zone.
    QDateTime farmNow(qint64 farm);
    QDate farmToday(qint64 farm) { return farmNow(farm).date(); }

private:
    void derive(qint64 farm, QDate today, const std::vector<qint64>* only);

    Database& m_db;
};

} // namespace velbrook::service
