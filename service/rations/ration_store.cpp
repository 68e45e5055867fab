/*
 * Reads and writes a farm's rations, their items, its feed stock and the ration each animal is on.
 * A ration spans two tables: its own row, where target and totals are JSON texts, and one row per
 * item. The text helpers work in pairs, targetText() with targetOf() and valuesText() with
 * valuesOf(), so a key changed in one must change in the other. Most statements filter by farm;
 * items() relies on its caller for that.
 */
#include "ration_store.h"

#include "database.h"

#include <nlohmann/json.hpp>

namespace velbrook::service {

namespace {

using Json = nlohmann::json;

// The target and the totals are kept as JSON objects; a column that does not read is no value.
template <class T> std::optional<T> numberAt(const Json& object, const char* key) {
    // A missing key, a null and a value of another type all give no value. A fraction read as int
    // is cut off, so 3.7 gives 3.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return it->get<T>();
}

// No target gives an empty text, which orNull() stores as NULL. A target whose fields are all
// unset is still written, as an object of nulls, and reads back as a present target.
QString targetText(const std::optional<RationTarget>& target) {
    if (!target)
        return {};
    Json json = Json::object();
    const auto put = [&json](const char* key, const auto& value) {
        json[key] = value ? Json(*value) : Json(nullptr);
    };
    put("age", target->age);
    put("bw", target->bw);
    put("milk", target->milk);
    put("yag", target->yag);
    put("gebe", target->gebe);
    put("caartis", target->caartis);
    put("dim", target->dim);
    return QString::fromStdString(json.dump());
}

std::optional<RationTarget> targetOf(const QVariant& column) {
    if (column.isNull())
        return std::nullopt;
    // The false turns off parse exceptions. Broken text gives a discarded value, which is not an
    // object and so ends as no target.
    const Json json = Json::parse(column.toString().toStdString(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    // Filled by position, so this order must match the members of RationTarget.
    return RationTarget{numberAt<int>(json, "age"),     numberAt<int>(json, "bw"),   numberAt<int>(json, "milk"),
                        numberAt<double>(json, "yag"),  numberAt<int>(json, "gebe"), numberAt<int>(json, "caartis"),
                        numberAt<int>(json, "dim")};
}

QString valuesText(const std::optional<RationValues>& values) {
    if (!values)
        return {};
    const Json json = {{"km", values->km}, {"me", values->me},   {"hp", values->hp},    {"ca", values->ca},
                       {"p", values->p},   {"ndf", values->ndf}, {"kaba", values->kaba}};
    return QString::fromStdString(json.dump());
}

std::optional<RationValues> valuesOf(const QVariant& column) {
    if (column.isNull())
        return std::nullopt;
    const Json json = Json::parse(column.toString().toStdString(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    // A missing total reads as 0, unlike a missing target field, which stays unset.
    const auto at = [&json](const char* key) { return numberAt<double>(json, key).value_or(0.0); };
    return RationValues{at("km"), at("me"), at("hp"), at("ca"), at("p"), at("ndf"), at("kaba")};
}

// Passes a typed null, so the column holds NULL and not an empty text that would have to be
// parsed.
QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// The live animals of each group, by the state the cattle domain derives.
QString groupCondition(RationGroup group) {
    switch (group) {
    case RationGroup::Milking:
        return QStringLiteral("s.sagmal = 1");
    case RationGroup::Dry:
        return QStringLiteral("s.kuru = 1");
    case RationGroup::Heifer:
        return QStringLiteral("s.snf = 4 AND s.besi = 0");
    case RationGroup::Fattening:
        return QStringLiteral("s.besi = 1");
    }
    // Reached only by a value outside the enumerators; the condition is false for each row, so no
    // animal is changed.
    return QStringLiteral("0 = 1");
}

} // namespace

std::vector<Ration> RationStore::rations(qint64 farmId) {
    std::vector<Ration> result;
    {
        // The inner block ends the life of this result before items() starts its own queries. The
        // subquery counts live animals only, so a ration nobody is on gets 0.
        Rows rows = m_db.run(
            QStringLiteral("SELECT r.id, r.name, r.cost, r.type, r.anyonik, r.rasfor, r.nutrients, "
                           "(SELECT count(*) FROM animals a WHERE a.farm_id = r.farm_id AND a.ration_id = r.id "
                           "AND a.status = 'live') AS animals FROM rations r WHERE r.farm_id = ? ORDER BY r.id"),
            {farmId});
        while (rows.next()) {
            Ration ration;
            ration.id = rows.value("id").toLongLong();
            ration.name = rows.value("name").toString();
            ration.cost = rows.value("cost").toDouble();
            ration.type = rows.value("type").toString();
            ration.anyonik = rows.value("anyonik").toInt() != 0;
            ration.rasfor = targetOf(rows.value("rasfor"));
            ration.values = valuesOf(rows.value("nutrients"));
            ration.count = rows.value("animals").toLongLong();
            result.push_back(std::move(ration));
        }
    }
    // Runs one query per ration. The ids come from the query above, so they already belong to this
    // farm.
    for (Ration& ration : result)
        ration.items = items(ration.id);
    return result;
}

// Sorting by pos gives back the order in which add() stored the items. An unknown id gives an
// empty list.
std::vector<RationItem> RationStore::items(qint64 rationId) {
    Rows rows = m_db.run(
        QStringLiteral("SELECT feed_id, mik FROM ration_items WHERE ration_id = ? ORDER BY pos"), {rationId});
    std::vector<RationItem> result;
    while (rows.next())
        result.push_back({rows.value("feed_id").toLongLong(), rows.value("mik").toDouble()});
    return result;
}

// A ration of another farm gives false, just like one that does not exist.
bool RationStore::exists(qint64 farmId, qint64 rationId) {
    return m_db.run(QStringLiteral("SELECT 1 FROM rations WHERE farm_id = ? AND id = ?"), {farmId, rationId})
        .next();
}

std::vector<StockRow> RationStore::stock(qint64 farmId) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT feed_id, stok FROM stock WHERE farm_id = ? ORDER BY feed_id"), {farmId});
    std::vector<StockRow> result;
    while (rows.next())
        result.push_back({rows.value("feed_id").toLongLong(), rows.value("stok").toDouble()});
    return result;
}

bool RationStore::isLiveAnimal(qint64 farmId, qint64 animalId) {
    return m_db
        .run(QStringLiteral("SELECT 1 FROM animals WHERE farm_id = ? AND id = ? AND status = 'live'"),
             {farmId, animalId})
        .next();
}

// No ration id clears the animal's ration by writing a typed null. The ration's farm is not tested
// here and a statement that matches no animal goes unreported, so callers need exists() and
// isLiveAnimal() for that.
void RationStore::setRation(qint64 farmId, qint64 animalId, std::optional<qint64> rationId) {
    m_db.run(QStringLiteral("UPDATE animals SET ration_id = ? WHERE farm_id = ? AND id = ?"),
             {rationId ? QVariant(*rationId) : QVariant(QMetaType::fromType<qint64>()), farmId, animalId});
}

// The id and count inside the given ration are ignored: the database assigns the id, and the count
// is worked out on reading. The ration row goes in first because the items need its id.
qint64 RationStore::add(qint64 farmId, const Ration& ration) {
    const qint64 id =
        m_db.run(QStringLiteral("INSERT INTO rations (farm_id, name, cost, type, anyonik, rasfor, nutrients) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {farmId, ration.name, ration.cost, ration.type, int(ration.anyonik),
                  orNull(targetText(ration.rasfor)), orNull(valuesText(ration.values))})
            .lastInsertId();
    // Positions start at 0, so three items are stored as 0, 1 and 2.
    int pos = 0;
    for (const RationItem& item : ration.items)
        m_db.run(QStringLiteral("INSERT INTO ration_items (ration_id, pos, feed_id, mik) VALUES (?, ?, ?, ?)"),
                 {id, pos++, item.feed, item.mik});
    return id;
}

// The amount replaces the old one and is not added to it: 40 followed by 25 leaves 25. The
// conflict clause needs a unique key over farm and feed.
void RationStore::setStock(qint64 farmId, qint64 feedId, double stok) {
    m_db.run(QStringLiteral("INSERT INTO stock (farm_id, feed_id, stok) VALUES (?, ?, ?) "
                            "ON CONFLICT (farm_id, feed_id) DO UPDATE SET stok = excluded.stok"),
             {farmId, feedId, stok});
}

// Animals are picked by their state at the time of the call; one that enters the group later is
// not moved.
void RationStore::assignGroup(qint64 farmId, RationGroup group, qint64 rationId) {
    // The condition is SQL text, so it is put in with arg() and must come from the fixed strings
    // above; ids are bound. The farm is bound twice, once for the animals and once for their
    // states.
    m_db.run(QStringLiteral("UPDATE animals SET ration_id = ? WHERE farm_id = ? AND status = 'live' AND id IN "
                            "(SELECT s.animal_id FROM animal_state s WHERE s.farm_id = ? AND %1)")
                 .arg(groupCondition(group)),
             {rationId, farmId, farmId});
}

} // namespace velbrook::service
