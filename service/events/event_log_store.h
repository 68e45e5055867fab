#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace velbrook::service {

class Database;

// One row of the log with the animal's current ear tag and name.
struct EventLogRow {
    qint64 id = 0;
    qint64 animal = 0;
    QString cat;
    QString date;
    qint64 deger = 0;
    QString info;
    QString note;
    QString kupe;
    QString name;
};

class EventLogStore {
public:
    explicit EventLogStore(Database& db) : m_db(db) {}
    // The farm's log from `first` to `last` (days, both included), by date, then id.
    std::vector<EventLogRow> between(qint64 farm, QDate first, QDate last);

private:
    Database& m_db;
};

} // namespace velbrook::service
