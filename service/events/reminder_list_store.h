#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace velbrook::service {

class Database;

// One row of the farm's reminder list; animal texts are empty and `photo` empty for a task.
struct ReminderListRow {
    qint64 id = 0;
    qint64 animal = 0;
    QString kupe;
    QString name;
    qint64 eid = 0;
    QString ecat;
    QString edate;
    QString title;
    QString text;
    QString start;
    QString end;
    int done = 0;
    qint64 rule = 0;
    QString photo;
    bool photoExists = false;
};

class ReminderListStore {
public:
    explicit ReminderListStore(Database& db) : m_db(db) {}
    // The reminders overlapping `first` to `last`, by start, then tasks before animals, then id.
    std::vector<ReminderListRow> between(qint64 farm, QDate first, QDate last, bool animals);

private:
    Database& m_db;
};

} // namespace velbrook::service
