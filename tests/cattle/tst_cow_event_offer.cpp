// The categories the event entry dialog offers for the animal shown, as a function of its list row, its
// details, its events and a given moment. Day counts go by the calendar: the fixtures date their events
// late in the evening and "now" is a morning, so a count of 24-hour periods would be one day short.
#include "cow_event_offer.h"
#include "date_extensions.h"

#include "event_offer_lists.h"

#include <QTest>

namespace {

// A fixed moment keeps the expected offers independent of the day the tests run.
const QDateTime kNow(QDate(2026, 3, 1), QTime(8, 0));

// Joins the names in list order, so a comparison covers both the categories and their order; an
// empty offer becomes an empty string.
QString codes(const QList<EventCat::Value>& list) {
    QStringList names;
    for (EventCat::Value cat : list)
        names << EventCat::name(cat);
    return names.join(u' ');
}

// daysAgo(10) is 19 February 23:30, 9 days and 8.5 hours before kNow but 10 calendar days. A
// negative count gives a future date.
QString daysAgo(int days) {
    return DateExtensions::dateTimeToDb(QDateTime(kNow.date().addDays(-days), QTime(23, 30)));
}

// A birth on the last day of its month: months are counted without the days.
QString bornMonthsAgo(int months) {
    // Stepping back from the first of the month leaves addMonths() no day to clip.
    // bornMonthsAgo(9) is 30 June 2025: 8 full months before kNow, but 9 by month number.
    const QDate first = QDate(kNow.date().year(), kNow.date().month(), 1).addMonths(-months);
    return DateExtensions::dateToDb(QDateTime(QDate(first.year(), first.month(), first.daysInMonth()), {}));
}

CowEvent ev(EventCat::Value cat, const QString& date) {
    CowEvent e;
    e.cat = cat;
    e.date = date;
    return e;
}

// A row names just the fields that differ from these defaults. Designated initialisers must follow
// the declaration order, so reordering the fields breaks the rows.
struct Animal {
    int snf = 5;
    int gebe = 0;
    int res1 = 0;
    int res2 = 0;
    Gender::Value gender = Gender::female;
    std::optional<QString> birth;
    QList<CowEvent> events;
    bool besi = false;
};

// Gender and id go into both the list row and the details so that the two agree; the birth goes
// into the details alone.
CowFacts facts(const Animal& a) {
    CowFacts f;
    ListCow row;
    row.id = 3;
    row.snf = a.snf;
    row.gebe = a.gebe;
    row.res1 = a.res1;
    row.res2 = a.res2;
    row.gender = a.gender;
    f.row = row;
    f.detay.hid = 3;
    f.detay.gender = a.gender;
    f.detay.birth = a.birth;
    f.events = a.events;
    f.isBesi = a.besi;
    f.refTime = kNow;
    return f;
}

using namespace EventOfferLists;

} // namespace

Q_DECLARE_METATYPE(CowFacts)

class TstCowEventOffer : public QObject {
    Q_OBJECT

private slots:
    void offer_data();
    void offer();
    void noRowNoOffer();
};

void TstCowEventOffer::offer_data() {
    QTest::addColumn<CowFacts>("animal");
    QTest::addColumn<QString>("offer");
    const QString cowBirth = bornMonthsAgo(50);

    QTest::newRow("calf") << facts({.snf = 1, .birth = bornMonthsAgo(2)}) << buz;
    // snf 1 outranks everything else set here: the male gender, the pregnant flag, code 16 and the
    // fattening flag.
    QTest::newRow("calf, male, pregnant flag, open, fattening")
        << facts({.snf = 1, .gebe = 1, .res1 = 16, .gender = Gender::male, .besi = true}) << buz;
    QTest::newRow("fattening, by the controller's flag")
        << facts({.snf = 4, .res1 = 16, .birth = bornMonthsAgo(20), .besi = true}) << besi;
    // The older offer starts at 9 months. A missing or unreadable birth gives the younger offer,
    // not an empty one, and code 16 does not open a male.
    QTest::newRow("male 9 months") << facts({.snf = 3, .gender = Gender::male, .birth = bornMonthsAgo(9)})
                                   << tosunOld;
    QTest::newRow("male 8 months") << facts({.snf = 3, .gender = Gender::male, .birth = bornMonthsAgo(8)})
                                   << tosunYoung;
    QTest::newRow("male without birth date") << facts({.snf = 3, .gender = Gender::male}) << tosunYoung;
    QTest::newRow("male with unreadable birth date")
        << facts({.snf = 3, .gender = Gender::male, .birth = QStringLiteral("someday")}) << tosunYoung;
    QTest::newRow("male, open code") << facts({.snf = 5, .res1 = 16, .gender = Gender::male}) << tosunYoung;

    QTest::newRow("code 16") << facts({.res1 = 16, .birth = cowBirth, .events = {ev(EventCat::DY, daysAgo(80))}})
                             << openNoKa;
    // The code counts in res2 as well as in res1. Illness 20 days ago is later than the calving 60
    // days ago and selects openKa; in the next row it is older, 90 against 60, and gives openNoKa.
    QTest::newRow("code 17 in res2, ill after calving")
        << facts({.res1 = 13, .res2 = 17, .birth = cowBirth,
                  .events = {ev(EventCat::HG, daysAgo(20)), ev(EventCat::DY, daysAgo(60))}})
        << openKa;
    QTest::newRow("code 16, ill before calving")
        << facts({.res1 = 16, .birth = cowBirth,
                  .events = {ev(EventCat::DY, daysAgo(60)), ev(EventCat::HG, daysAgo(90))}})
        << openNoKa;
    // 50 days after insemination would give tohumlu, but the open code takes precedence over the
    // pregnancy.
    QTest::newRow("code 17 wins over pregnant")
        << facts({.gebe = 1, .res1 = 17, .birth = cowBirth, .events = {ev(EventCat::TY, daysAgo(50))}}) << openNoKa;

    // Pregnant: days since the latest insemination, without and with late lactation (calved 291 days
    // ago, or ill after calving).
    struct Row {
        int days;
        QString early;
        QString late;
    };
    // The rows sit on the edges of the ranges 10-100, 101-150, 151-185, 186-240 and 241-320.
    // Outside them, at 9 and 321, the early offer is gebe150. Late lactation changes the offer up
    // to 150 days and again at 321; in between both columns agree.
    const Row rows[] = {{9, gebe150, gecSagmal},    {10, tohumlu, gecSagmal},    {100, tohumlu, gecSagmal},
                        {101, gebe150, gecSagmal},  {150, gebe150, gecSagmal},   {151, gebe185, gebe185},
                        {185, gebe185, gebe185},    {186, gebeLater, gebeLater}, {240, gebeLater, gebeLater},
                        {241, calvingSoon, calvingSoon}, {320, calvingSoon, calvingSoon},
                        {321, gebe150, gecSagmal}};
    for (const Row& r : rows) {
        const CowEvent ty = ev(EventCat::TY, daysAgo(r.days));
        const CowEvent olderTy = ev(EventCat::TY, daysAgo(r.days + 21));
        QTest::addRow("pregnant %d days, calved 290 days ago", r.days)
            << facts({.gebe = 1, .res1 = 6, .birth = cowBirth,
                      .events = {ty, olderTy, ev(EventCat::DY, daysAgo(290))}})
            << r.early;
        QTest::addRow("pregnant %d days, never calved", r.days)
            << facts({.snf = 4, .gebe = 1, .res1 = 6, .birth = cowBirth, .events = {ty}}) << r.early;
        QTest::addRow("pregnant %d days, calved 291 days ago", r.days)
            << facts({.gebe = 1, .res1 = 6, .birth = cowBirth, .events = {ty, ev(EventCat::DY, daysAgo(291))}})
            << r.late;
        // At 9 days the calving is 49 days ago, well short of 291, so the illness 10 days after it
        // is what brings the late offer.
        QTest::addRow("pregnant %d days, ill after calving", r.days)
            << facts({.gebe = 1, .res1 = 6, .birth = cowBirth,
                      .events = {ty, ev(EventCat::HG, daysAgo(r.days + 30)), ev(EventCat::DY, daysAgo(r.days + 40))}})
            << r.late;
    }
    QTest::newRow("pregnant, inseminated tomorrow")
        << facts({.gebe = 1, .birth = cowBirth, .events = {ev(EventCat::TY, daysAgo(-1))}}) << gebe150;
    QTest::newRow("pregnant without insemination")
        << facts({.gebe = 1, .birth = cowBirth, .events = {ev(EventCat::GK, daysAgo(3))}}) << "";
    // The first insemination listed counts as the latest. Its unreadable date is not skipped in
    // favour of the one 60 days ago, which would give tohumlu.
    QTest::newRow("pregnant, latest insemination date unreadable")
        << facts({.gebe = 1, .birth = cowBirth,
                  .events = {ev(EventCat::TY, QStringLiteral("yesterday")), ev(EventCat::TY, daysAgo(60))}})
        << "";
    // With the latest calving unreadable, neither the illness nor the older calving 400 days ago
    // makes this late lactation, so the early offer for 60 days remains.
    QTest::newRow("pregnant 60 days, latest calving date unreadable")
        << facts({.gebe = 1, .birth = cowBirth,
                  .events = {ev(EventCat::TY, daysAgo(60)), ev(EventCat::HG, daysAgo(30)),
                             ev(EventCat::DY, QStringLiteral("x")), ev(EventCat::DY, daysAgo(400))}})
        << tohumlu;

    // Heifers go by age, with the first step at 9 months. Unlike a male, a heifer without a birth
    // date gets an empty offer.
    QTest::newRow("heifer 8 months") << facts({.snf = 4, .birth = bornMonthsAgo(8)}) << duveYoung;
    QTest::newRow("heifer 9 months") << facts({.snf = 4, .birth = bornMonthsAgo(9)}) << duveMiddle;
    QTest::newRow("heifer 30 months") << facts({.snf = 4, .birth = bornMonthsAgo(30)}) << duveOld;
    QTest::newRow("heifer without birth date") << facts({.snf = 4}) << "";
    QTest::newRow("cow") << facts({.snf = 5, .res1 = 13, .birth = cowBirth}) << disi;
    // The offer is the same at 5 and at 50 months, yet the next row shows that the birth must be
    // readable.
    QTest::newRow("cow 5 months") << facts({.snf = 5, .birth = bornMonthsAgo(5)}) << disi;
    QTest::newRow("cow with unreadable birth date") << facts({.snf = 5, .birth = QStringLiteral("x")}) << "";
    // Age moves a weaner through the offers of other groups: disi at 12 months, duveMiddle at 11,
    // duveYoung at 7, and tosunYoung at 6 and 5 although these animals are female.
    QTest::newRow("weaner 12 months") << facts({.snf = 2, .birth = bornMonthsAgo(12)}) << disi;
    QTest::newRow("weaner 11 months") << facts({.snf = 2, .birth = bornMonthsAgo(11)}) << duveMiddle;
    QTest::newRow("weaner 7 months") << facts({.snf = 2, .birth = bornMonthsAgo(7)}) << duveYoung;
    QTest::newRow("weaner 6 months") << facts({.snf = 2, .birth = bornMonthsAgo(6)}) << tosunYoung;
    QTest::newRow("weaner 5 months") << facts({.snf = 2, .birth = bornMonthsAgo(5)}) << tosunYoung;
}

void TstCowEventOffer::offer() {
    QFETCH(CowFacts, animal);
    QFETCH(QString, offer);
    QCOMPARE(codes(createEventList(animal, kNow)), offer);
}

void TstCowEventOffer::noRowNoOffer() {
    CowFacts none = facts({});
    // Takes away the list row while the details and the moment stay filled; the call must then
    // return an empty list.
    none.row.reset();
    QVERIFY(createEventList(none, kNow).isEmpty());
}

QTEST_GUILESS_MAIN(TstCowEventOffer)
#include "tst_cow_event_offer.moc"
