#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

struct GroupCount {
    qint64 id = 0;
    QString name;
    int color = 0;
    qint64 count = 0; // live members
};

struct HerdCowRow {
    qint64 id = 0;
    QString kupe;
    QString name;
    QString birth;
    int gender = 0;
    int snf = 0;
    qint64 herd = 0; // 0: no group
};

struct MilkingCow {
    qint64 id = 0;
    QString kupe;
    QString name;
};

struct ReminderCounts {
    qint64 day = 0;
    qint64 week = 0;
};

// Reads and writes of the farm's animals, their derived state and reminders. Every statement is scoped by
// the farm; the derived rows must be current (DerivedData::current) before they are read.
class CattleStore {
public:
    explicit CattleStore(Database& db) : m_db(db) {}

    // Every group of the farm by id with its live members.
    std::vector<GroupCount> groupCounts(qint64 farm);
    // herd above 0: its live members; 0: the live animals in no group. By ear tag.
    std::vector<HerdCowRow> herdCows(qint64 farm, qint64 herd);
    // The milking cows by ear tag: the "sagmal" selection.
    std::vector<MilkingCow> milkingCows(qint64 farm);
    // Mean days in milk of the milking cows, rounded down; 0 without any.
    qint64 meanDaysInMilk(qint64 farm, QDate today);

    qint64 restorableDeleted(qint64 farm, const QString& since);
    qint64 disposedBetween(qint64 farm, QDate first, QDate last);
    // Events of live and disposed animals with a day in [first, last].
    qint64 eventsBetween(qint64 farm, QDate first, QDate last);
    // Open, not dismissed reminders overlapping today and the days of [weekFirst, weekLast]: the farm's
    // tasks, and with `animals` those of its live animals.
    ReminderCounts openReminders(qint64 farm, QDate today, QDate weekFirst, QDate weekLast, bool animals);

    bool isLive(qint64 farm, qint64 animal);
    void setGroup(qint64 farm, qint64 animal, std::optional<qint64> herd);

private:
    Database& m_db;
};

} // namespace velbrook::service
