#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

// One herd group of a farm.
struct HerdGroup {
    qint64 id = 0;
    QString name;
    int color = 0;
};

// The farm's herd groups. Every statement is scoped by the farm.
class HerdStore {
public:
    explicit HerdStore(Database& db) : m_db(db) {}

    std::vector<HerdGroup> groups(qint64 farmId);
    bool exists(qint64 farmId, qint64 groupId);
    qint64 add(qint64 farmId, const QString& name, int color, const QString& createdAt);
    void change(qint64 farmId, qint64 groupId, const QString& name, int color);
    // Its animals belong to no group afterwards.
    void remove(qint64 farmId, qint64 groupId);

private:
    Database& m_db;
};

} // namespace velbrook::service
