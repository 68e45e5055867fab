/*
 * Reads the breed and dam choices for entering new animals, tests whether an ear tag is in use,
 * and inserts the animal. Tags are compared through kupe_key, the case-folded copy that add stores
 * beside the tag as typed. add doesn't test the tag itself, so the caller has to ask tagTaken
 * first.
 */
#include "new_animal_store.h"

#include "animal_rules.h"
#include "cattle_store.h"
#include "database.h"

namespace velbrook::service {

QStringList NewAnimalStore::breedsInUse(qint64 farm) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT breed, COUNT(*) AS uses FROM animals WHERE farm_id = ? AND "
                                "status = 'live' AND breed <> '' GROUP BY breed ORDER BY uses DESC, breed"),
                 {farm});
    QStringList result;
    while (rows.next())
        result.append(rows.value("breed").toString());
    return result;
}

// The inner join drops an animal without a state row, and the class is taken from that row as it
// stands.
std::vector<DamRow> NewAnimalStore::dams(qint64 farm) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT a.id, a.kupe, a.name, ") + favouritePhotoColumn() +
                     QStringLiteral(" FROM animals a "
                                    "JOIN animal_state s ON s.animal_id = a.id AND s.farm_id = a.farm_id "
                                    "WHERE a.farm_id = ? AND a.status = 'live' AND a.gender = 0 "
                                    "AND s.snf IN (4, 5) ORDER BY a.kupe, a.id"),
                 {farm});
    std::vector<DamRow> result;
    while (rows.next())
        result.push_back({rows.value("id").toLongLong(), rows.value("kupe").toString(),
                          rows.value("name").toString(), rows.value("photo").toString()});
    return result;
}

// A deleted animal still holds its tag, while the tag of a disposed or purged one can be used
// again. The key must be folded as add does it: "TR12" is looked up as "tr12".
bool NewAnimalStore::tagTaken(qint64 farm, const QString& kupeKey) {
    return m_db
        .run(QStringLiteral("SELECT 1 FROM animals WHERE farm_id = ? AND kupe_key = ? AND "
                            "status IN ('live', 'deleted')"),
             {farm, kupeKey})
        .next();
}

qint64 NewAnimalStore::add(qint64 farm, const NewAnimal& animal, const QString& createdAt) {
    return m_db
        .run(QStringLiteral(
                 "INSERT INTO animals (farm_id, kupe, kupe_key, name, gender, birth, breed, dam, sire, "
                 "notes, status, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'live', ?)"),
             {farm, animal.kupe, animal.kupe.toCaseFolded(), orEmpty(animal.name), animal.gender,
              animal.birth, orEmpty(animal.breed), orEmpty(animal.dam), orEmpty(animal.sire),
              orEmpty(animal.notes), createdAt})
        .lastInsertId();
}

} // namespace velbrook::service
