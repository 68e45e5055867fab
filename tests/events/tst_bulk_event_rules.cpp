// The rules of bulk entry that need no service: group membership over flag combinations and the
// categories each group offers, the weight parser, and the order of the save's checks.
#include "bulk_event_rules.h"
#include "event_offers.h"

#include <QTest>
#include <limits>

namespace {

// The eight flags are plain ints in a fixed order, so two swapped arguments still compile and only
// show up as an animal landing in the wrong group. Fields not named here keep EventCow's defaults.
EventCow cow(int gender, int snf, int gebe, int sagmal, int kuru, int fresh, int open, int besi) {
    EventCow c;
    c.gender = gender;
    c.snf = snf;
    c.gebe = gebe;
    c.sagmal = sagmal;
    c.kuru = kuru;
    c.fresh = fresh;
    c.open = open;
    c.besi = besi;
    return c;
}

// Names are joined in list order, so a comparison with this text pins the order of the categories
// as well as which ones are present.
QString codes(const QList<EventCat::Value>& cats) {
    QStringList out;
    for (const EventCat::Value cat : cats)
        out << EventCat::name(cat);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data"; valueKinds has
// no table and runs once.
class TstBulkEventRules : public QObject {
    Q_OBJECT

private slots:
    // Five animals: a bull calf, a fresh open cow, a pregnant dry cow, a heifer in fattening, a pregnant
    // milking cow. The "open" group takes the animals whose flag is 0; the service inverts it.
    void groups_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("offer");
        // The offer for the whole herd is not the union of the other groups' offers: it equals the
        // one for males and calves, without DY, KG or TY.
        QTest::newRow("all") << int(EventCowSelect::all) << "abcde"
                             << "HG AY KO DW DD";
        QTest::newRow("male") << int(EventCowSelect::male) << "a"
                              << "HG AY KO DW DD";
        QTest::newRow("female") << int(EventCowSelect::female) << "bcde"
                                << "DY HG KG TY AY KO DW DD";
        QTest::newRow("cows") << int(EventCowSelect::cows) << "bce"
                              << "DY HG KG TY AY KO DW DD";
        QTest::newRow("heifers") << int(EventCowSelect::heifers) << "d"
                                 << "HG KG AY KO DW BA DD";
        QTest::newRow("calves") << int(EventCowSelect::calves) << "a"
                                << "HG AY KO DW DD";
        QTest::newRow("pregnant") << int(EventCowSelect::pregnant) << "ce"
                                  << "HG KG GK KA AY KO DD";
        QTest::newRow("milking") << int(EventCowSelect::milking) << "be"
                                 << "DY HG KG TY AY KO DW DD";
        QTest::newRow("dry") << int(EventCowSelect::dry) << "c"
                             << "DY HG AB AY DW DD";
        QTest::newRow("fresh") << int(EventCowSelect::fresh) << "b"
                               << "DY HG KG TY AY KO DW DD";
        QTest::newRow("open") << int(EventCowSelect::open) << "b"
                              << "DY HG KG TY AY KO DW BA DD";
        // The offer follows the group, not its members: animal d is the sole member both here and
        // under heifers, yet BA is offered only there.
        QTest::newRow("besi") << int(EventCowSelect::besi) << "d"
                              << "HG AY KO DW DD";
    }
    void groups() {
        QFETCH(int, group);
        QFETCH(QString, members);
        QFETCH(QString, offer);
        // Position gives the letter, a to e, used in the members column, so a new animal belongs
        // at the end; inserting one earlier shifts the letters after it. Only b has open = 0,
        // which makes it the sole member of "open".
        const QList<EventCow> herd{cow(1, 1, 0, 0, 0, 0, 1, 0), cow(0, 5, 0, 1, 0, 1, 0, 0),
                                   cow(0, 5, 1, 0, 1, 0, 1, 0), cow(0, 4, 0, 0, 0, 0, 1, 1),
                                   cow(0, 5, 1, 1, 0, 0, 1, 0)};
        QString in;
        for (int i = 0; i < herd.size(); ++i)
            if (BulkEventRules::inGroup(herd[i], EventCowSelect::Value(group)))
                in += QChar(u'a' + i);
        QCOMPARE(in, members);
        QCOMPARE(codes(bulkEventOffer(EventCowSelect::Value(group))), offer);
    }

    // The Turkish interface's numbers (NumberTexts::readDecimal), truncated towards zero; a text that does
    // not read is no weight at all, never 0 or another figure.
    void weight_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("value");
        // A typed empty optional is needed because a row's value must have exactly the column's
        // type; std::nullopt has a type of its own.
        const std::optional<int> none;
        QTest::newRow("fraction") << "412,9" << std::optional(412);
        // The point groups thousands and the comma starts the decimals, so this is 1000 and not 1.
        QTest::newRow("thousand") << "1.000" << std::optional(1000);
        QTest::newRow("grouped with decimals") << "1.000,5" << std::optional(1000);
        QTest::newRow("negative") << "-3" << std::optional(-3);
        // Empty text reads as 0 and is distinct from text that does not read. A weight of 0 is
        // then stopped by the range check, as the "weight 0" row below shows.
        QTest::newRow("empty") << "" << std::optional(0);
        QTest::newRow("blanks") << " 7 " << std::optional(7);
        // A figure too large for an int is held at the largest int instead of wrapping round, so
        // it cannot turn into a plausible weight.
        QTest::newRow("beyond an int") << "99999999999" << std::optional(std::numeric_limits<int>::max());
        QTest::newRow("negative fraction") << "-0,5" << std::optional(0);
        // One digit after the point is not a thousands group, so the text is rejected instead of
        // being taken as 412 or 4129.
        QTest::newRow("point before decimals") << "412.9" << none;
        QTest::newRow("two points") << "1.2.3" << none;
        QTest::newRow("exponent") << "1e3" << none;
        QTest::newRow("nan") << "nan" << none;
        QTest::newRow("letter") << "41a" << none;
    }
    void weight() {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, value);
        QCOMPARE(BulkEventRules::parseWeight(text), value);
    }

    // The first failing check wins; weights outside 5–2000 are refused, negatives included.
    void saveChecks_data() {
        QTest::addColumn<int>("cat"); // -1 none
        // Each value becomes one selected animal; an empty list means that no animal is selected.
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("unreadable"); // a selected weight field holds a text that does not read
        QTest::newRow("no category beats no animal") << -1 << QList<int>{} << ""
                                                     << "AddCowEvt_durumsec" << false;
        QTest::newRow("no animal beats no illness") << int(EventCat::HG) << QList<int>{} << ""
                                                    << "EventBulk_hayvanerr" << false;
        // Info made up only of spaces counts as blank.
        QTest::newRow("illness blank") << int(EventCat::HG) << QList<int>{0} << "  "
                                       << "AddCowEvt_sickerr" << false;
        // One weight out of range refuses the whole save, even though 412 is acceptable.
        QTest::newRow("weight 0") << int(EventCat::KO) << QList<int>{412, 0} << ""
                                  << "EventBulk_kiloerr" << false;
        QTest::newRow("weight negative") << int(EventCat::BA) << QList<int>{-400} << ""
                                         << "EventBulk_kiloerr" << false;
        QTest::newRow("weight 4") << int(EventCat::KO) << QList<int>{4} << ""
                                  << "EventBulk_kiloerr" << false;
        QTest::newRow("weight 2001") << int(EventCat::KO) << QList<int>{2001} << ""
                                     << "EventBulk_kiloerr" << false;
        // The value 412 is within range, so the refusal can come only from the unreadable flag.
        QTest::newRow("weight that does not read") << int(EventCat::BA) << QList<int>{412} << ""
                                                   << "shared_sayiokunmaz" << true;
        QTest::newRow("vaccine blank") << int(EventCat::AY) << QList<int>{0} << ""
                                       << "AddCowEvt_asierr" << false;
        QTest::newRow("sire blank") << int(EventCat::TY) << QList<int>{0} << " "
                                    << "AddCowEvt_sireerr" << false;
        // Both bounds are accepted; together with the rows for 4 and 2001 this fixes the limits
        // exactly.
        QTest::newRow("weights at the bounds") << int(EventCat::KO) << QList<int>{5, 2000} << ""
                                               << "" << false;
        QTest::newRow("insemination") << int(EventCat::TY) << QList<int>{1} << "Boğa, TR1"
                                      << "" << false;
        // A value of 0 passes here because the range check applies to weighings, and DW needs no
        // info either.
        QTest::newRow("deworming without info") << int(EventCat::DW) << QList<int>{0} << ""
                                                << "" << false;
    }
    void saveChecks() {
        QFETCH(int, cat);
        QFETCH(QList<int>, values);
        QFETCH(QString, info);
        QFETCH(QString, refusal);
        QFETCH(bool, unreadable);
        BulkEventRules::SaveInput input;
        // For -1 the category stays unset, which is the state the first row tests.
        if (cat >= 0)
            input.cat = EventCat::Value(cat);
        for (const int value : values) {
            EventCow c;
            c.selected = true;
            c.evtDeger = value;
            input.selected.append(c);
        }
        input.unreadableWeight = unreadable;
        input.info = info;
        // No refusal is compared as an empty string, which is how the rows that may be saved state
        // it.
        QCOMPARE(BulkEventRules::saveRefusal(input).value_or(QString()), refusal);
    }

    // Only the two weighings share their values; einfo belongs to TY, HG and AY.
    void valueKinds() {
        QVERIFY(BulkEventRules::sameValueKind(EventCat::KO, EventCat::BA));
        QVERIFY(BulkEventRules::sameValueKind(EventCat::GK, EventCat::GK));
        // Two categories that are not weighings do not match each other merely for that reason;
        // each matches itself, as GK does above.
        QVERIFY(!BulkEventRules::sameValueKind(EventCat::GK, EventCat::AB));
        // With no category on one side there is nothing to share, so the answer is false even
        // against a weighing.
        QVERIFY(!BulkEventRules::sameValueKind(std::nullopt, EventCat::KO));
        QStringList withInfo;
        for (const EventCat::Value cat : EventCat::all())
            if (BulkEventRules::sendsInfo(cat))
                withInfo << EventCat::name(cat);
        // The expected order is that of EventCat::all(), so reordering that list changes this
        // result too.
        QCOMPARE(withInfo, QStringList({"HG", "TY", "AY"}));
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TstBulkEventRules)
#include "tst_bulk_event_rules.moc"
