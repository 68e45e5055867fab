// The milk maps' chart keys and units, and the orders of the list columns.
#include "milk_groups.h"

#include <QTest>

namespace {

// Figures left out are 0 and so add nothing to a day's sums. The id and the period keep the type's
// own defaults.
TotalMilk dairy(const char* mdate, double milked, double calves = 0, double unused = 0, double rsold = 0,
                double wsold = 0) {
    TotalMilk m;
    m.mdate = QString::fromLatin1(mdate);
    m.milked = milked;
    m.calves = calves;
    m.unused = unused;
    m.rsold = rsold;
    m.wsold = wsold;
    return m;
}

// The amount is optional: std::nullopt makes a record without one, which the store has to give
// back as sent and the sorts still have to place.
BireyMilk cow(qint64 hid, const char* kupe, const char* mdate, std::optional<double> milk) {
    BireyMilk m;
    m.hid = hid;
    m.kupe = QString::fromLatin1(kupe);
    m.mdate = QString::fromLatin1(mdate);
    m.milk = milk;
    return m;
}

// Gives the group keys as text in list order, so one comparison checks both the order and the
// number of groups. Going through QVariant lets one template serve both kinds of key: a day's text
// stays as it is, and animal id 7 becomes "7".
template <class Group> QStringList keys(const QList<Group>& groups) {
    QStringList out;
    for (const Group& g : groups)
        out << QVariant::fromValue(g.key).toString();
    return out;
}

QDateTime at(QDate day, int h, int m, int s) {
    return QDateTime(day, QTime(h, m, s));
}

} // namespace

// Checks the grouping, the per-cow store and the sorts directly, with records made by the helpers
// above and no controller or server. A slot ending in _data fills the table for the slot of the
// same name, which Qt Test then runs once per row.
class TstMilkGrouping : public QObject {
    Q_OBJECT

private slots:
    // Enums go through the table as int and are cast back in the test, so they need no
    // registration as column types.
    void units_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("unit");
        using MilkGrouping::Unit;
        // Month, quarter and year fix the unit whatever the length: 300 days in the month period
        // still group by day, and 10 days in the year period by month. The length decides for the
        // dates period: 35 days by day, 36 to 250 by week, 251 by month.
        QTest::newRow("month") << int(TimePeriod::month) << 300 << int(Unit::day);
        QTest::newRow("quarter") << int(TimePeriod::quarter) << 10 << int(Unit::week);
        QTest::newRow("year") << int(TimePeriod::year) << 10 << int(Unit::month);
        QTest::newRow("35 days") << int(TimePeriod::dates) << 35 << int(Unit::day);
        QTest::newRow("36 days") << int(TimePeriod::dates) << 36 << int(Unit::week);
        QTest::newRow("250 days") << int(TimePeriod::dates) << 250 << int(Unit::week);
        QTest::newRow("251 days") << int(TimePeriod::dates) << 251 << int(Unit::month);
    }
    void units() {
        QFETCH(int, period);
        QFETCH(int, days);
        QFETCH(int, unit);
        // Whole days with the remainder dropped: 23:59:59 more stays under the next day.
        const QDateTime start = at(QDate(2025, 1, 1), 0, 0, 1);
        // With 35 days the span runs from 1 January 00:00:01 to 5 February 23:59:00, which is 35
        // days and 23:58:59. It has to count as 35 and group by day; rounding up would make it 36
        // and give weeks.
        const QDateTime end = at(QDate(2025, 1, 1).addDays(days), 23, 59, 0);
        QCOMPARE(int(MilkGrouping::unitOf(TimePeriod(period), start, end)), unit);
    }

    // The current month as the dates period: day 1 at 00:00:01 to the last day at 00:00:00 is under 31 days.
    void currentMonthAsDatesGroupsByDay() {
        // The span is 29 days and 23:59:59, so it counts as 29 whole days, well within the limit
        // of 35 for grouping by day.
        QCOMPARE(MilkGrouping::unitOf(TimePeriod::dates, at(QDate(2025, 3, 1), 0, 0, 1),
                                      at(QDate(2025, 3, 31), 0, 0, 0)),
                 MilkGrouping::Unit::day);
    }

    // A week's key is the full date of its Monday, a month's key is the year and month alone.
    void chartKeys_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("mdate");
        QTest::addColumn<QString>("key"); // "-" for none
        using MilkGrouping::Unit;
        QTest::newRow("day as sent") << int(Unit::day) << "2025-03-07"
                                     << "2025-03-07";
        // The day unit uses the text as its key without reading it as a date. Week and month have
        // to read it first, so they give no key for text like this.
        QTest::newRow("unreadable day stays") << int(Unit::day) << "7.3.2025"
                                              << "7.3.2025";
        QTest::newRow("Monday") << int(Unit::week) << "2025-03-03"
                                << "2025-03-03";
        QTest::newRow("Sunday") << int(Unit::week) << "2025-03-09"
                                << "2025-03-03";
        QTest::newRow("next Monday") << int(Unit::week) << "2025-03-10"
                                     << "2025-03-10";
        // 1 January 2023 is a Sunday, so its week began on Monday 26 December 2022. Going back to
        // the Monday has to cross the year's border.
        QTest::newRow("week of the year before") << int(Unit::week) << "2023-01-01"
                                                 << "2022-12-26";
        QTest::newRow("first of the month") << int(Unit::month) << "2025-03-01"
                                            << "2025-03";
        QTest::newRow("last of the month") << int(Unit::month) << "2025-03-31"
                                           << "2025-03";
        // The text has the right shape but February has no 30th, so the date itself must be
        // checked, not just the pattern.
        QTest::newRow("unreadable week") << int(Unit::week) << "2025-02-30"
                                         << "-";
        QTest::newRow("unreadable month") << int(Unit::month) << ""
                                          << "-";
    }
    void chartKeys() {
        QFETCH(int, unit);
        QFETCH(QString, mdate);
        QFETCH(QString, key);
        // A missing key becomes "-", which lets the table hold present and missing keys in one
        // text column.
        QCOMPARE(MilkGrouping::chartKey(mdate, MilkGrouping::Unit(unit)).value_or(QStringLiteral("-")), key);
    }

    // Keys stand in the order first met; a record whose day does not read stays in the day map only.
    void mapsKeepFirstSeenOrder() {
        // The days run backwards and 10 March comes twice with others in between. A map sorted by
        // key, or one that joins only neighbouring records, would fail the checks below.
        const QList<TotalMilk> records{dairy("2025-03-10", 1), dairy("2025-03-09", 2), dairy("2025-03-03", 3),
                                       dairy("bad", 4), dairy("2025-03-10", 5)};
        const QList<DairyGroup> byDay = MilkGrouping::dairyByDay(records);
        QCOMPARE(keys(byDay), (QStringList{"2025-03-10", "2025-03-09", "2025-03-03", "bad"}));
        QCOMPARE(byDay.first().records.size(), 2);
        QCOMPARE(MilkGrouping::chartMap(byDay, MilkGrouping::Unit::day), byDay);
        // 10 March is a Monday and starts its own week, while 9 March is the Sunday of the week of
        // 3 March. Those two days merge, "bad" has no week and drops out, and four day groups
        // become two.
        const QList<DairyGroup> weeks = MilkGrouping::chartMap(byDay, MilkGrouping::Unit::week);
        QCOMPARE(keys(weeks), (QStringList{"2025-03-10", "2025-03-03"}));
        QCOMPARE(weeks[1].records.size(), 2);
        // A merged group keeps the order of the days it came from: 9 March with 2 stands before 3
        // March with 3.
        QCOMPARE(weeks[1].records[0].milked, 2.0);

        const CowMilkStore cows(QList<BireyMilk>{cow(7, "B", "2025-03-01", 1), cow(3, "A", "2025-03-01", 2),
                                                 cow(7, "B", "2025-03-02", 4)});
        const QList<CowGroup> byCow = MilkGrouping::cowByCow(cows);
        QCOMPARE(keys(byCow), (QStringList{"7", "3"}));
        QCOMPARE(byCow[0].records.size(), 2);
        // A cow group holds row numbers into the store, not records, so the day's text is asked of
        // the store. The second entry for animal 7 is row 2.
        QCOMPARE(cows.dayText(byCow[0].records[1]), QStringLiteral("2025-03-02"));
    }

    // Each record reads back as sent, the animal (id, ear tag, name) and the day's text held once; an edit or
    // a delete changes only its own record. A record without a day stands with the empty day.
    void storeReadsAsSent() {
        QList<BireyMilk> sent{cow(7, "B", "2025-03-01", 1), cow(3, "A", "2025-03-01", std::nullopt),
                              cow(7, "B", "2025-03-02", 4), cow(7, "B2", "2025-03-02", 2), cow(5, "C", "", 3),
                              cow(5, "C", "", 6)};
        for (qsizetype i = 0; i < sent.size(); ++i) {
            sent[i].id = 100 + i;
            // The name has a letter outside Latin-1, which the helpers' fromLatin1 could not
            // carry.
            sent[i].name = QStringLiteral("Sarı");
        }
        sent[0].period = MilkTime::evening;
        sent[5].mdate = std::nullopt;
        CowMilkStore store(sent);
        QCOMPARE(store.records(), sent);
        // Six records share four animals: 7/B, 3/A, 7/B2 and 5/C. The same id with another ear tag
        // counts as another animal, so an old record keeps the tag it was sent with.
        QCOMPARE(store.animalCount(), 4);
        QCOMPARE(store.animalOf(2), store.animalOf(0));
        QCOMPARE(store.dayOf(2), store.dayOf(3));
        // Row 4 has a day whose text is empty, row 5 has no day. The store keeps them apart when
        // read back, although the day map puts both rows into one group.
        QVERIFY(!store.hasDay(5) && store.hasDay(4));
        // Ranks follow the ear tags' text order, not the order of arrival: A, B, B2, C are rows 1,
        // 0, 3 and 4.
        QVERIFY(store.tagRank(1) < store.tagRank(0) && store.tagRank(0) < store.tagRank(3) &&
                store.tagRank(3) < store.tagRank(4));
        QCOMPARE(keys(MilkGrouping::cowByDay(store)), (QStringList{"2025-03-01", "2025-03-02", ""}));
        QCOMPARE(MilkGrouping::cowByDay(store).last().records, (QList<qint32>{4, 5}));

        // The edit changes the day, the amount, the milking and the ear tag at once. The new tag
        // A1 still sorts before B, so the rank check after the replacement shows that ranks hold
        // for a tag the store had not seen.
        BireyMilk edited = sent[1].copyWith(QStringLiteral("2025-03-09"), 8, MilkTime::noon);
        edited.kupe = QStringLiteral("A1");
        store.replace(1, edited);
        sent[1] = edited;
        QCOMPARE(store.records(), sent);
        QVERIFY(store.tagRank(1) < store.tagRank(0));
        store.removeAt(0);
        sent.removeFirst();
        QCOMPARE(store.records(), sent);
        // Removing row 0 moves the later rows up by one: id 102 goes from row 2 to row 1. Row
        // numbers taken before a delete, such as those in cow groups, no longer fit.
        QCOMPARE(store.indexOf(102), 1);
        QCOMPARE(store.indexOf(100), -1);
    }

    void dairyColumns_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        // Sums per day: 01 milked 10, calves 1, unused 3, retail 2, wholesale 4; 10: 30/3/1/1/25; 05:
        // 20/2/2/3/13.
        QTest::newRow("date up") << 0 << true << QStringList{"2025-03-01", "2025-03-05", "2025-03-10"};
        QTest::newRow("date down") << 0 << false << QStringList{"2025-03-10", "2025-03-05", "2025-03-01"};
        QTest::newRow("milk up") << 1 << true << QStringList{"2025-03-01", "2025-03-05", "2025-03-10"};
        QTest::newRow("milk down") << 1 << false << QStringList{"2025-03-10", "2025-03-05", "2025-03-01"};
        QTest::newRow("calves up") << 2 << true << QStringList{"2025-03-01", "2025-03-05", "2025-03-10"};
        QTest::newRow("calves down") << 2 << false << QStringList{"2025-03-10", "2025-03-05", "2025-03-01"};
        QTest::newRow("unused up") << 3 << true << QStringList{"2025-03-10", "2025-03-05", "2025-03-01"};
        QTest::newRow("unused down") << 3 << false << QStringList{"2025-03-01", "2025-03-05", "2025-03-10"};
        QTest::newRow("retail up") << 4 << true << QStringList{"2025-03-10", "2025-03-01", "2025-03-05"};
        QTest::newRow("retail down") << 4 << false << QStringList{"2025-03-05", "2025-03-01", "2025-03-10"};
        QTest::newRow("wholesale up") << 5 << true << QStringList{"2025-03-01", "2025-03-05", "2025-03-10"};
        QTest::newRow("wholesale down")
            << 5 << false << QStringList{"2025-03-10", "2025-03-05", "2025-03-01"};
    }
    void dairyColumns() {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        // 10 March has two records, and they must be summed before sorting: its first record alone
        // has milked 20 and calves 2, the same as 5 March, while the sums are 30 and 3.
        const QList<DairyGroup> map = MilkGrouping::dairyByDay(
            {dairy("2025-03-10", 20, 2, 1, 1, 16), dairy("2025-03-01", 10, 1, 3, 2, 4),
             dairy("2025-03-10", 10, 1, 0, 0, 9), dairy("2025-03-05", 20, 2, 2, 3, 13)});
        using namespace DairyMilkSortHelper;
        // The position in this array is the column number of the table, so both must change
        // together.
        const std::function<QList<DairyGroup>(QList<DairyGroup>, bool)> sorts[] = {
            sortByDate,       sortByTotalMilkedMilk, sortByTotalCalvesMilk,
            sortByUnusedMilk, sortByTotalRetailSale, sortByTotalWholesale};
        QCOMPARE(keys(sorts[column](map, ascending)), order);
        QVERIFY(sorts[column]({}, ascending).isEmpty());
    }

    void cowColumns() {
        // By day the sums are 6 for 1 March, 7 for 2 March and 5 for 10 March. By animal they are
        // 10 for 7, 1 for 3, 0 for 9 and 7 for 4.
        const CowMilkStore records(QList<BireyMilk>{
            cow(7, "B10", "2025-03-10", 5), cow(3, "A20", "2025-03-01", 1), cow(7, "B10", "2025-03-01", 5),
            cow(9, "A20", "2025-03-10", std::nullopt), cow(4, "C5", "2025-03-02", 7)});
        using namespace CowMilkSortHelper;
        const QList<CowDayGroup> byDay = MilkGrouping::cowByDay(records);
        QCOMPARE(keys(sortByDate(byDay, true)), (QStringList{"2025-03-01", "2025-03-02", "2025-03-10"}));
        // A record without an amount counts 0.
        QCOMPARE(keys(sortByMilkedMilk(byDay, false)),
                 (QStringList{"2025-03-02", "2025-03-01", "2025-03-10"}));
        const QList<CowGroup> byCow = MilkGrouping::cowByCow(records);
        QCOMPARE(keys(sortByMilkedMilk(byCow, false)), (QStringList{"7", "4", "3", "9"}));
        QCOMPARE(keys(sortByMilkedMilk(byCow, true)), (QStringList{"9", "3", "4", "7"}));
        // By ear tag, the same ear tag by animal id.
        QCOMPARE(keys(sortByKupe(byCow, true)), (QStringList{"3", "9", "7", "4"}));
        // Descending turns the tie on A20 round as well: 9 now stands before 3, so the id is part
        // of the order and not just the order of arrival.
        QCOMPARE(keys(sortByKupe(byCow, false)), (QStringList{"4", "7", "9", "3"}));
        QVERIFY(sortByKupe({}, true).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstMilkGrouping)
#include "tst_milk_grouping.moc"
