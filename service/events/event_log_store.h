#pragma once

#include <QDate>
#include <functional>
#include <string_view>

namespace velbrook::service {

class Database;

// One row of the log with the animal's current ear tag and name; the texts are valid UTF-8 until the next
// row.
struct EventLogLine {
    qint64 id = 0;
    qint64 animal = 0;
    std::string_view cat;
    std::string_view date;
    qint64 deger = 0;
    std::string_view info;
    std::string_view note;
    std::string_view kupe;
    std::string_view name;
};

class EventLogStore {
public:
    explicit EventLogStore(Database& db) : m_db(db) {}
    // The farm's log from `first` to `last` (days, both included), by date, then id, one row at a time as
    // SQLite reads it: a year of a large farm is over a hundred thousand rows.
    void eachBetween(qint64 farm, QDate first, QDate last,
                     const std::function<void(const EventLogLine&)>& visit);

private:
    Database& m_db;
};

} // namespace velbrook::service
