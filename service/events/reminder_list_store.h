#pragma once

#include <QDate>
#include <functional>
#include <string_view>

namespace velbrook::service {

class Database;

// One row of the farm's reminder list; animal texts are empty and `photo` empty for a task. The texts are
// valid UTF-8 until the next row.
struct ReminderListLine {
    qint64 id = 0;
    qint64 animal = 0;
    std::string_view kupe;
    std::string_view name;
    qint64 eid = 0;
    std::string_view ecat;
    std::string_view edate;
    std::string_view title;
    std::string_view text;
    std::string_view start;
    std::string_view end;
    qint64 done = 0;
    qint64 rule = 0;
    std::string_view photo;
};

class ReminderListStore {
public:
    explicit ReminderListStore(Database& db) : m_db(db) {}
    // The reminders overlapping `first` to `last`, by start, then tasks before animals, then id, one at a
    // time as SQLite reads them.
    void eachBetween(qint64 farm, QDate first, QDate last, bool animals,
                     const std::function<void(const ReminderListLine&)>& visit);

private:
    Database& m_db;
};

} // namespace velbrook::service
