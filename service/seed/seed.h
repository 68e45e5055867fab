#pragma once

#include <QDate>
#include <QString>

namespace velbrook::service {

class Database;
class DataDir;

enum class SeedKind { Demo, None, Bench };

struct SeedSpec {
    SeedKind kind = SeedKind::Demo;
    int benchAnimals = 0; // Bench only
    QDate day;            // the day every seeded date is relative to

    QString text() const; // "demo", "none", "bench:N"
};

// Fills a new database once. A database that was seeded before is left as it is.
class Seeder {
public:
    Seeder(Database& db, const DataDir& dir) : m_db(db), m_dir(dir) {}

    // True when this call seeded. Throws on a database or file fault (nothing is stored then).
    bool seedIfNew(const SeedSpec& spec);

private:
    void seedDemoAccounts(const QString& createdAt);
    void seedDemoHerds(const QDate& day);
    void seedBenchFarm(int animals, const QDate& day, const QString& createdAt);
    void writeDemoLogo();
    void seedDemoPhotos(const QDate& day);
    void seedDemoSirePhotos(const QDate& day);

    Database& m_db;
    const DataDir& m_dir;
};

} // namespace velbrook::service
