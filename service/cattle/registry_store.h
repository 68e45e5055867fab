#pragma once

#include <QString>
#include <optional>

namespace velbrook::service {

class Database;

// A new animal or the new values of an edited one, as stored.
struct AnimalFields {
    QString kupe;
    QString name;
    QString breed;
    int gender = 0;
    QString birth;
    QString notes;
    QString dam;
    QString sire;
};

// The ration an animal is on, as its card shows it.
struct AnimalRation {
    qint64 id = 0;
    QString name;
    double cost = 0.0;
    QString type;
};

// The SQL of the registry writes: adding, editing, deleting and disposing of animals.
class RegistryStore {
public:
    explicit RegistryStore(Database& db) : m_db(db) {}

    // Whether another live or restorable animal of the farm carries this tag (trimmed, ignoring case).
    bool tagTaken(qint64 farm, const QString& kupe, qint64 except);
    // Whether the animal has an event of a category that only a female can have.
    bool hasReproductiveEvents(qint64 farm, qint64 animal);
    // The day of the animal's first event, or "" without events.
    QString firstEventDay(qint64 farm, qint64 animal);
    qint64 add(qint64 farm, const AnimalFields& fields);
    void update(qint64 farm, qint64 animal, const AnimalFields& fields);
    // Every animal of the farm whose dam was `oldTag` gets `newTag`.
    void renameDam(qint64 farm, const QString& oldTag, const QString& newTag);
    void markDeleted(qint64 farm, qint64 animal, bool milk);
    void markDisposed(qint64 farm, qint64 animal, const QString& date, const QString& reason, const QString& notes);
    std::optional<AnimalRation> ration(qint64 farm, qint64 animal);

    static QString tagKey(const QString& kupe) { return kupe.trimmed().toCaseFolded(); }

private:
    Database& m_db;
};

} // namespace velbrook::service
