#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velbrook::service {

class Database;

// Litres and money are stored as whole hundredths, so that every sum equals its parts.
qint64 hundredths(double value);
double fromHundredths(qint64 value);
// What the income item of a sale says: "10 lt × 25" (amount and price in hundredths, no trailing zeros).
QString milkSaleNote(qint64 sold, const QString& unit, qint64 price);

// One whole-dairy milking; amounts and prices in hundredths.
struct DairyMilking {
    qint64 id = 0;
    std::optional<qint64> cows;
    QString birim;
    qint64 milked = 0;
    qint64 unused = 0;
    qint64 calves = 0;
    qint64 rsold = 0;
    qint64 wsold = 0;
    QDate day;
    QString period;
    qint64 rprice = 0;
    qint64 wprice = 0;
    qint64 rgelir = 0;
    qint64 wgelir = 0;
};

struct DairySums {
    qint64 milked = 0, unused = 0, calves = 0, rsold = 0, wsold = 0, rgelir = 0, wgelir = 0;
    qint64 days = 0;   // days with records
    double sagmal = 0; // mean of each day's largest cow count, over the days that carry one
};

// One cow's milking as the list writes it (BireyMilk: id, hid, kupe, name, milk, mdate, period), its
// texts in UTF-8. `animalPlace` and `dayPlace` number the range's animals and days from 0 up, so that what
// a writer makes of an animal's or a day's texts can be made once and kept by place.
struct CowMilkLine {
    qint64 id = 0;
    qint64 animal = 0;
    int animalPlace = 0;
    std::string_view kupe;
    std::string_view name;
    qint64 milk = 0;
    int dayPlace = 0;
    std::string_view mdate;
    int time = 0; // the place of `period` in the day's order m, n, e, t
    std::string_view period;
};

struct CowSums {
    qint64 milk = 0;
    qint64 days = 0;
    qint64 cowDays = 0; // over the days, the number of cows with a record that day
};

// A per-cow entry to store or change: amount in hundredths.
struct CowMilkEntry {
    qint64 animal = 0;
    qint64 milk = 0;
    QString period;
    QDate day;
    QString birim;
};

class MilkStore {
public:
    explicit MilkStore(Database& db) : m_db(db) {}

    // Milked litres of the whole-dairy records with a day in [first, last].
    double milkedBetween(qint64 farm, QDate first, QDate last);

    std::vector<DairyMilking> dairyBetween(qint64 farm, QDate first, QDate last);
    DairySums dairySums(qint64 farm, QDate first, QDate last);
    std::optional<DairyMilking> dairyMilking(qint64 farm, qint64 id);
    // Whether another record of the farm has this day and milking time.
    bool dairyTaken(qint64 farm, QDate day, const QString& period, qint64 except);
    qint64 insertDairy(qint64 farm, const DairyMilking& milking);
    void updateDairy(qint64 farm, const DairyMilking& milking);
    bool deleteDairy(qint64 farm, qint64 id);

    // The per-cow records of the range in their list order, each handed to `visit`, and their sums
    // ("bireymilkperiod" of the range) taken in the same pass. `animals` and `days` tell how many places
    // the lines will use before the first of them.
    CowSums eachCowMilking(qint64 farm, QDate first, QDate last,
                           const std::function<void(int animals, int days)>& places,
                           const std::function<void(const CowMilkLine&)>& visit);
    CowSums cowSums(qint64 farm, QDate first, QDate last);
    // Refuses an entry the per-cow rules do not allow: a live female, a day not after today inside one of
    // her lactations.
    void checkCowEntry(qint64 farm, const CowMilkEntry& entry, QDate today);
    // One record per animal, day and milking time: a second entry replaces the first.
    void putCowMilk(qint64 farm, const CowMilkEntry& entry);
    // The animal of a stored record, when it is the farm's.
    std::optional<qint64> cowMilkAnimal(qint64 farm, qint64 id);
    bool cowTaken(qint64 animal, QDate day, const QString& period, qint64 except);
    void changeCowMilk(qint64 farm, qint64 id, const CowMilkEntry& entry);
    bool deleteCowMilk(qint64 farm, qint64 id);

private:
    Database& m_db;
};

} // namespace velbrook::service
