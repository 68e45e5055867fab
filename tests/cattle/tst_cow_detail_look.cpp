/*
 * Checks the short texts and the yes-or-no rules that the detail pane derives from a cow's record
 * and its list of events. Each table row is turned into events by one small builder, and the
 * result is compared with the text expected under the Turkish locale. No window, service or faked
 * clock is involved, so what depends on today is checked only for being there.
 */
#include "cow_detail_look.h"
#include "localization.h"

#include <QTest>

// The texts the detail pane's cards make of the record: gains over the weighings and the gender rule.
class TstCowDetailLook : public QObject {
    Q_OBJECT

    static CowEvent weighing(const QString& date, int kg, EventCat::Value cat = EventCat::KO) {
        // Builds more than weighings: tests that care only about the category pass another one
        // with a weight of 0.
        CowEvent event;
        event.cat = cat;
        event.date = date;
        event.deger = kg;
        return event;
    }

private slots:
    void initTestCase() {
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // A gain is the difference in kilos divided by the days between, once for the last two
    // weighings and once from the first to the last. The rows list events oldest first.
    void gains_data() {
        QTest::addColumn<QList<CowEvent>>("events");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QString>("firstChip");
        // A single weighing has nothing to compare with and shows zero, not the dash of two
        // weighings on one day.
        QTest::newRow("one") << QList{weighing("2026-03-01 10:00:00", 300)} << "0,00 Kg"
                             << "0,00 Kg"
                             << "01.03.2026: 300 Kg";
        // 12 kg in 10 days is 1.20 a day, and with only two weighings both figures are the same.
        QTest::newRow("two") << QList{weighing("2026-03-01 10:00:00", 300),
                                      weighing("2026-03-11 10:00:00", 312)}
                             << "1,20 Kg"
                             << "1,20 Kg"
                             << "01.03.2026: 300 Kg";
        // The BA entry counts as a weighing too. Last: 5 kg in 10 days is 0.50. Overall: 105 kg in
        // the 69 days from 1 January to 11 March is 1.52.
        QTest::newRow("three, fattening entry first")
            << QList{weighing("2026-01-01 10:00:00", 200, EventCat::BA), weighing("2026-03-01 10:00:00", 300),
                     weighing("2026-03-11 10:00:00", 305)}
            << "0,50 Kg"
            << "1,52 Kg"
            << "01.01.2026: 200 Kg";
        // Two weighings of one day have no daily gain.
        QTest::newRow("same day last")
            << QList{weighing("2026-03-01 10:00:00", 300), weighing("2026-03-11 08:00:00", 310),
                     weighing("2026-03-11 18:00:00", 311)}
            << QString::fromUtf8("—") << "1,10 Kg"
            << "01.03.2026: 300 Kg";
        // With both weighings on one day the overall figure has no days to divide by either, so
        // both show the dash.
        QTest::newRow("same day pair")
            << QList{weighing("2026-03-11 08:00:00", 310), weighing("2026-03-11 18:00:00", 311)}
            << QString::fromUtf8("—") << QString::fromUtf8("—") << "11.03.2026: 310 Kg";
    }
    void gains() {
        QFETCH(QList<CowEvent>, events);
        const CowKiloData data = CowKiloData::fromEvents(events);
        // No event of these rows may be dropped, the BA entry included.
        QCOMPARE(data.kiloEvents.size(), events.size());
        QFETCH(QString, last);
        QFETCH(QString, overall);
        QFETCH(QString, firstChip);
        QCOMPARE(CowDetailLook::lastGainText(data), last);
        QCOMPARE(CowDetailLook::avgGainText(data), overall);
        QCOMPARE(CowDetailLook::kiloChip(data.kiloEvents.first()), firstChip);
    }

    // Whether the edit form lets the gender change: a female loses it with her first reproductive event.
    void showGender_data() {
        QTest::addColumn<int>("gender");
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<bool>("changeable");
        QTest::newRow("female, no events") << 0 << QList<int>{} << true;
        QTest::newRow("female, weighing only") << 0 << QList<int>{EventCat::KO} << true;
        QTest::newRow("female, weighing and vaccination")
            << 0 << QList<int>{EventCat::KO, EventCat::AY} << true;
        QTest::newRow("female, one heat") << 0 << QList<int>{EventCat::KG} << false;
        // One row for each further category that fixes the gender. It stands between two other
        // events, so looking at only the first or the last of the list would miss it.
        for (const EventCat::Value cat : {EventCat::DY, EventCat::TY, EventCat::GK, EventCat::KA})
            QTest::addRow("female, %s among others", qPrintable(EventCat::name(cat)))
                << 0 << QList<int>{EventCat::KO, int(cat), EventCat::HG} << false;
        // The rule binds females only: the next row has a male keep the choice even with an
        // insemination on record.
        QTest::newRow("male, no events") << 1 << QList<int>{} << true;
        QTest::newRow("male, with an insemination") << 1 << QList<int>{EventCat::TY} << true;
    }
    void showGender() {
        QFETCH(int, gender);
        QFETCH(QList<int>, events);
        QFETCH(bool, changeable);
        CowDetay cow;
        cow.gender = Gender::fromRawValue(gender);
        QList<CowEvent> list;
        // Date and weight are the same for all, as only the category may decide.
        for (const int cat : events)
            list << weighing("2026-03-01 10:00:00", 0, EventCat::Value(cat));
        QCOMPARE(CowDetailLook::showGender(cow, list), changeable);
    }

    // The add-calf form proposes the sire of the latest insemination; the events come newest first.
    void latestSire_data() {
        // The two lists run side by side: each info belongs to the event at the same position.
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<QStringList>("infos");
        QTest::addColumn<QString>("sire");
        // Info on an event that is no insemination is never taken for a sire.
        QTest::newRow("none") << QList<int>{EventCat::KO} << QStringList{"x"} << "";
        // The heat in front is passed over, and the first insemination found wins over the older
        // one.
        QTest::newRow("latest of two") << QList<int>{EventCat::KG, EventCat::TY, EventCat::TY}
                                       << QStringList{"", "Boğa, TR-9", "Eski"} << "Boğa, TR-9";
        // An insemination without a sire ends the search with an empty text; the older "Eski" must
        // not be proposed in its place.
        QTest::newRow("latest without a sire")
            << QList<int>{EventCat::TY, EventCat::TY} << QStringList{"", "Eski"} << "";
    }
    void latestSire() {
        QFETCH(QList<int>, events);
        QFETCH(QStringList, infos);
        QFETCH(QString, sire);
        QList<CowEvent> list;
        for (qsizetype i = 0; i < events.size(); ++i) {
            // All events share one date, so only their order in the list can tell which is the
            // latest.
            CowEvent event = weighing("2026-03-01 10:00:00", 0, EventCat::Value(events[i]));
            event.info = infos.value(i);
            list << event;
        }
        QCOMPARE(CowDetailLook::latestSire(list), sire);
    }

    // A birth the record lacks, or cannot read, shows no date and no age (never today's).
    void birth_data() {
        // Tells a record without a birth from one whose birth is present but can't be read; both
        // must end in empty texts.
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasAge");
        QTest::newRow("date") << true << "2024-05-06"
                              << "06.05.2024" << true;
        QTest::newRow("none") << false << ""
                              << "" << false;
        QTest::newRow("unreadable") << true << "06/05/24"
                                    << "" << false;
    }
    void birth() {
        QFETCH(bool, given);
        QFETCH(QString, birth);
        QFETCH(QString, text);
        QFETCH(bool, hasAge);
        CowDetay cow;
        // Otherwise the field stays unset, which is not the same as an empty text.
        if (given)
            cow.birth = birth;
        QCOMPARE(CowDetailLook::birthText(cow), text);
        // The age grows with the real date, so only its presence can be compared.
        QCOMPARE(!CowDetailLook::ageText(cow).isEmpty(), hasAge);
    }
};

QTEST_GUILESS_MAIN(TstCowDetailLook)
#include "tst_cow_detail_look.moc"
