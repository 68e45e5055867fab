#pragma once

#include "animal_rules.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;
class Rows;

// A live animal's own record, as the detail pane shows it.
struct AnimalRecord {
    qint64 id = 0;
    QString kupe;
    QString name;
    QString breed;
    int gender = 0;
    QString birth;
    QString notes;
    QString dam;
    QString sire;
};

struct StoredEvent {
    qint64 id = 0;
    qint64 animal = 0;
    QString cat;
    QString date;
    int deger = 0;
    int deger2 = 0;
    QString info;
    QString note;
};

struct AnimalPhoto {
    qint64 animal = 0;
    QString file;
    QString date;
    int fav = 0;
    bool exists = true; // the file is on disk
};

// A reminder of one animal as "cownotifs" lists it; ecat and edate are null for manual reminders.
struct AnimalReminder {
    qint64 id = 0;
    qint64 eid = 0;
    QVariant ecat;
    QVariant edate;
    QString title;
    QString text;
    QString start;
    QString end;
    int done = 0;
};

struct CalfRow {
    qint64 id = 0;
    QString kupe;
    QString name;
    int snf = 0; // the derived class; 0 for a disposed calf, whose state is no longer kept
    QString birth;
    QVariant disDate;   // null while in the herd
    QVariant disReason; // null while in the herd
};

struct DisposedRecord {
    qint64 id = 0;
    QString name;
    QString kupe;
    int gender = 0;
    QString birth;
    QString breed;
    QString reason;
    QString date;
    QString dam;
    QString sire;
    QString notes; // the disposal's own, not the animal's
    QString photo; // the favourite, "" for none
};

// The start of a SELECT of disposed animals' records (favourite photo included) over `animals a`, and the
// reader of its rows.
const QString& disposedColumns();
DisposedRecord disposedRecordOf(const Rows& rows);

// An animal deleted within the restorable window.
struct DeletedRecord {
    qint64 id = 0;
    QString kupe;
    QString name;
    QString date; // the deletion date-time
};

// The dam of an animal: her id while she is live, her record once disposed, neither otherwise.
struct DamLookup {
    std::optional<qint64> live;
    std::optional<DisposedRecord> disposed;
};

struct LactationPeriod {
    LactationSpan span;
    double milk = 0.0; // litres
    int milkDays = 0;  // distinct days with per-cow milk
};

// The reads of one animal's detail pane. Every statement is scoped by the farm.
class DetailStore {
public:
    explicit DetailStore(Database& db) : m_db(db) {}

    std::optional<AnimalRecord> liveAnimal(qint64 farm, qint64 animal);
    // The live animal with this ear tag (trimmed, ignoring case).
    std::optional<AnimalRecord> liveAnimalByTag(qint64 farm, const QString& kupe);
    // Its events in (date, id) order, oldest first.
    std::vector<StoredEvent> events(qint64 farm, qint64 animal);
    // The favourite first, then oldest first.
    std::vector<AnimalPhoto> photos(qint64 farm, qint64 animal);
    // Not dismissed, overlapping [from, to], by start, then id.
    std::vector<AnimalReminder> reminders(qint64 farm, qint64 animal, QDate from, QDate to);
    // Live and disposed animals whose dam is `kupe` (trimmed, ignoring case), youngest first.
    std::vector<CalfRow> calves(qint64 farm, const QString& kupe);
    // Live and disposed animals whose dam or sire text `matches`, youngest first.
    enum class Parent { dam, sire };
    std::vector<CalfRow> calvesOf(qint64 farm, Parent parent,
                                  const std::function<bool(const QString&)>& matches);
    DamLookup dam(qint64 farm, const QString& damTag);
    // The periods newest first, with the animal's per-cow milk inside each.
    std::vector<LactationPeriod> lactations(qint64 farm, const AnimalRecord& animal, QDate today);

private:
    Database& m_db;
};

} // namespace velbrook::service
