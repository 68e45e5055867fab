#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

// "(SELECT …) AS photo": the file of the favourite photo of the animal `a` (else its oldest), NULL without
// one; a column to select beside those of `a`.
const QString& favouritePhotoColumn();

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
    QString photo;   // the favourite photo's file, empty for none
};

// An animal as the cattle list shows it, with its stored state.
struct ListCowRow {
    qint64 id = 0;
    QString kupe;
    QString name;
    QString birth;
    int gender = 0;
    int snf = 0;
    qint64 herd = 0; // 0: no group
    int gebe = 0;
    int sagmal = 0;
    int res1 = 0;
    int res2 = 0;
    int uyari = 3;
    QString durumKey;  // null: no message
    QString durumVals; // JSON array of texts as stored
    QString calving;
    QString photo; // the favourite photo's file name; empty: none
    bool photoExists = true;
};

struct CowPage {
    std::vector<ListCowRow> rows;
    qint64 count = 0; // the whole selection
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
    // Page `page` (from 1, `pageSize` rows) of selection `list` within group filter `herd` (−1 every group,
    // 0 none), in the order of sort key `order`, names in the alphabet of `language`.
    CowPage cowPage(qint64 farm, QStringView list, qint64 herd, QStringView order, QStringView language,
                    qint64 page, int pageSize);
    // The live animal's list row.
    std::optional<ListCowRow> listCow(qint64 farm, qint64 animal);
    // The caller's language from its last sign-in ("tr" or "en").
    QString accountLanguage(qint64 account);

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
