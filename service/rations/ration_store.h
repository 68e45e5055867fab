#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

// One feed line of a saved ration.
struct RationItem {
    qint64 feed = 0;
    double mik = 0; // kg per animal and day
};

// The animal a ration was made for; every figure may be unknown.
struct RationTarget {
    std::optional<int> age, bw, milk;
    std::optional<double> yag;
    std::optional<int> gebe, caartis, dim;
};

// The nutrient totals of a ration.
struct RationValues {
    double km = 0, me = 0, hp = 0, ca = 0, p = 0, ndf = 0, kaba = 0;
};

// A saved ration of a farm with the number of live animals on it.
struct Ration {
    qint64 id = 0;
    QString name;
    double cost = 0; // per animal and day
    QString type;    // sagmal, kuru, duve, besi
    bool anyonik = false;
    std::optional<RationTarget> rasfor;
    std::vector<RationItem> items;
    std::optional<RationValues> values;
    qint64 count = 0;
};

struct StockRow {
    qint64 feed = 0;
    double stok = 0; // kg
};

// The animals a seeded ration feeds, each a fixed condition on the derived state.
enum class RationGroup { Milking, Dry, Heifer, Fattening };

// The farms' rations and feed stock. Every statement is scoped by the farm.
class RationStore {
public:
    explicit RationStore(Database& db) : m_db(db) {}

    // By id; `count` from the live animals on each.
    std::vector<Ration> rations(qint64 farmId);
    bool exists(qint64 farmId, qint64 rationId);
    // By feed id.
    std::vector<StockRow> stock(qint64 farmId);

    bool isLiveAnimal(qint64 farmId, qint64 animalId);
    // None takes the animal off every ration.
    void setRation(qint64 farmId, qint64 animalId, std::optional<qint64> rationId);

    // Seed data: no endpoint creates rations or stock.
    qint64 add(qint64 farmId, const Ration& ration);
    void setStock(qint64 farmId, qint64 feedId, double stok);
    // Puts every live animal of the group on the ration.
    void assignGroup(qint64 farmId, RationGroup group, qint64 rationId);

private:
    std::vector<RationItem> items(qint64 rationId);

    Database& m_db;
};

} // namespace velbrook::service
