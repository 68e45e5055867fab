#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

// One sire as the lists answer it: a catalogue sire, or a herd bull read from its animal row.
struct SireRecord {
    qint64 id = 0;
    QString eartag;
    QString name;
    QString birth; // "" when unknown
    QString breed;
    QString notes;
    QStringList images; // catalogue: oldest first; herd bull: favourite first
};

// An insemination with the animal it was done on.
struct InseminationRow {
    qint64 id = 0;
    qint64 animal = 0;
    QString kupe;
    QString name;
    QString photo; // the animal's favourite, "" for none
    QString date;
    QString note;
};

// The farm's sire catalogue and its herd bulls. Every statement is scoped by the farm.
class SireStore {
public:
    explicit SireStore(Database& db) : m_db(db) {}

    qint64 count(qint64 farm);
    // By id, with their photos.
    std::vector<SireRecord> catalogue(qint64 farm);
    // Live males of class 3 not in fattening, by ear tag; the farm's derived state must be current.
    std::vector<SireRecord> bulls(qint64 farm);
    std::optional<SireRecord> catalogueSire(qint64 farm, qint64 id);
    std::optional<SireRecord> bull(qint64 farm, qint64 id);

    // Whether another catalogue sire of the farm than `except` carries the tag (trimmed, ignoring case).
    bool tagTaken(qint64 farm, const QString& tag, qint64 except);
    qint64 add(qint64 farm, const SireRecord& sire);
    void update(qint64 farm, const SireRecord& sire);
    // Removes the sire with its photo rows; the names of its photo files.
    QStringList remove(qint64 farm, qint64 id);

    QStringList photos(qint64 farm, qint64 sire);
    void addPhoto(qint64 farm, qint64 sire, const QString& file, const QString& date);

    // TY events of live and disposed animals whose sire text `matches`, newest first.
    std::vector<InseminationRow> inseminations(qint64 farm,
                                               const std::function<bool(const QString&)>& matches);

    // Whether `text` names the sire with `eartag`: trimmed, it is the tag or ends with ", " and the tag,
    // ignoring case. A sire without a tag matches nothing.
    static bool refersTo(const QString& text, const QString& eartag);
    static QString tagKey(const QString& tag) { return tag.trimmed().toCaseFolded(); }

private:
    Database& m_db;
};

} // namespace velbrook::service
