#pragma once

#include <QString>
#include <vector>

namespace velbrook::service {

class Database;

// One feed of the catalogue as the store reads it.
struct Feed {
    qint64 id = 0;
    QString name;
    QString grup;
    // km, me, hp, ndf, ca, p, na, k, cl, s, min, max, step, stok: in the order of FeedStore::kFigures.
    double figures[14] = {};
};

// The global feed catalogue (no farm).
class FeedStore {
public:
    static constexpr const char* kFigures[14] = {"km", "me", "hp", "ndf", "ca",  "p",    "na",
                                                 "k",  "cl", "s",  "min", "max", "step", "stok"};

    explicit FeedStore(Database& db) : m_db(db) {}

    // The catalogue with names in `lang` ("tr" or "en"), ordered by group code, then id.
    std::vector<Feed> catalogue(const QString& lang);

private:
    Database& m_db;
};

} // namespace velbrook::service
