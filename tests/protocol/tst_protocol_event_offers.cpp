// The event vocabulary (categories, calving and semen codes, event titles and icons) and the
// categories that the entry dialogs offer for one animal and for a group in bulk entry.
#include "date_extensions.h"
#include "enum_text.h"
#include "event_offer_lists.h"
#include "event_offers.h"
#include "event_records.h"
#include "localization.h"

#include <QTest>

namespace {

// Checks the event vocabulary and the lists of categories offered for one animal or for a bulk
// group, against a fixed moment so that every age and day count is reproducible. Small builders
// make events and animals dated relative to that moment; the data slots combine them into rows,
// and the test slots pass them to eventOffer() or bulkEventOffer(). The resulting category lists
// are flattened to space-separated codes and compared with the strings of EventOfferLists or with
// literals. Titles and texts depend on the shared Localization instance, which is set to English
// before the first test runs.
const QDateTime now = QDateTime(QDate(2024, 11, 5), QTime(10, 30));

// Keeps the order of the list, so a comparison also fails when the right categories come in the
// wrong order. An empty list gives an empty string, which is how the rows expecting "" say that
// nothing is offered.
QString codes(const QList<EventCat::Value>& list) {
    QStringList names;
    for (EventCat::Value cat : list)
        names << EventCat::name(cat);
    return names.join(u' ');
}

QString monthsAgo(int months) {
    // Counts calendar months, not blocks of 30 days: monthsAgo(3) is 5 August 2024, so the animal
    // turns exactly three months old on the test day.
    return DateExtensions::dateToDb(now.addMonths(-months));
}

// Late in the evening of that day while `now` is a morning: a count of 24-hour periods would be one short.
CowEvent dated(EventCat::Value cat, int daysAgo) {
    CowEvent e;
    e.cat = cat;
    // With daysAgo 10 this is 26 October at 23:30, only 9 days and 11 hours before `now`, yet the
    // rows count it as 10 days. A negative daysAgo gives a future date: -3 is 8 November.
    e.date = DateExtensions::dateTimeToDb(QDateTime(now.date().addDays(-daysAgo), QTime(23, 30)));
    return e;
}

// Takes the date as raw text, so that rows can hold dates that don't parse, such as "yesterday".
CowEvent dated(EventCat::Value cat, const QString& date) {
    CowEvent e;
    e.cat = cat;
    e.date = date;
    return e;
}

OfferedAnimal animal(int snf, int gebe, int res1, Gender::Value gender, const QString& birth,
                     const QList<CowEvent>& events = {}, int res2 = 0) {
    // The aggregate is filled by position, with res2 directly after res1. The helper takes res2
    // last so that it can default to 0; adding or moving a field of OfferedAnimal means changing
    // this line too.
    return OfferedAnimal{snf, gebe, res1, res2, gender, birth, events};
}

// States of the list row: 6 inseminated, 9 dry, 13 milking, 16 open, 17 repeat breeder.
constexpr int inseminated = 6;
constexpr int dry = 9;
constexpr int milking = 13;
constexpr int open = 16;
constexpr int repeatBreeder = 17;

using namespace EventOfferLists;

} // namespace

// Qt Test calls initTestCase() once before the other slots, then runs them in declaration order,
// with each `_data` slot supplying the rows of its partner.
class TstProtocolEventOffers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void categories();
    void codesNotPositions();
    void eventTitleAndIcon_data();
    void eventTitleAndIcon();
    void inseminationText();
    void singleAnimal_data();
    void singleAnimal();
    void bulkGroup_data();
    void bulkGroup();
    void everyCallGivesItsOwnList();
};

void TstProtocolEventOffers::initTestCase() {
    // The expected titles below are English, so they would fail under another interface language.
    Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TstProtocolEventOffers::categories() {
    QCOMPARE(codes(EventCat::all()), QStringLiteral("DY HG DW TY KG AY SK KA GK AB KO BA DD"));
    QStringList titles;
    QStringList icons;
    for (EventCat::Value cat : EventCat::all()) {
        // The position in all() must equal the numeric value: DY is 0 and KO is 10.
        // eventTitleAndIcon() relies on the numeric values too, since it carries categories as
        // int.
        QCOMPARE(int(cat), EventCat::all().indexOf(cat));
        titles << EventCat::title(cat);
        // Keeps only the file name, the part after the last slash. The full path is checked once
        // below, for DY.
        icons << EventCat::icon(cat).section(u'/', -1);
    }
    QCOMPARE(titles.join(u'|'), QStringLiteral("Gives Birth|Illness / Treatment|Deworming|Inseminated|"
                                               "Heat Period|Vaccinated|Weaned|Dry-Off|Preg Check|Abortion|"
                                               "Weighed|Entered Fattening|Other"));
    QCOMPARE(
        icons.join(u' '),
        QStringLiteral("drm_dogum.png drm_hasta.png drm_deworm.png drm_tohumlama.png drm_kizginlik.png "
                       "drm_asi.png drm_sut_kes.png drm_kuru_inek.png drm_gebe_kontrol.png drm_dusuk.png "
                       "drm_kilo_tarti.png drm_besi.png drm_diger.png"));
    QCOMPARE(EventCat::icon(EventCat::DY), QStringLiteral("assets/icons/drm_dogum.png"));
    QCOMPARE(enumText(EventCat::KO), QStringLiteral("EventCat.KO"));

    QCOMPARE(EventCat::fromString(QStringLiteral("KO")), EventCat::KO);
    // The lookup is case-sensitive, and whatever it doesn't recognise, including a null string,
    // becomes DD. An unknown code therefore gives a valid category and not an error.
    QCOMPARE(EventCat::fromString(QStringLiteral("ko")), EventCat::DD);
    QCOMPARE(EventCat::fromString(QStringLiteral("XX")), EventCat::DD);
    QCOMPARE(EventCat::fromString(QString()), EventCat::DD);
}

// These enumerations have codes of their own, and casting an enumerator to int would give the
// wrong one: `olu` is declared third, at position 2, but its code is -1.
void TstProtocolEventOffers::codesNotPositions() {
    QCOMPARE(DogumScore::rawValue(DogumScore::olu), -1);
    QCOMPARE(DogumScore::rawValue(DogumScore::guc), 1);
    QCOMPARE(DogumScore::fromRawValue(-1), DogumScore::olu);
    QCOMPARE(DogumScore::fromRawValue(1), DogumScore::guc);
    QCOMPARE(DogumScore::fromRawValue(2), DogumScore::normal); // position of olu, not its code
    QCOMPARE(DogumScore::text(DogumScore::guc), QStringLiteral("Difficult"));
    QCOMPARE(DogumScore::text(DogumScore::olu), QStringLiteral("Stillbirth"));
    QCOMPARE(SemenType::rawValue(SemenType::dogal), 1);
    QCOMPARE(SemenType::fromRawValue(1), SemenType::dogal);
    QCOMPARE(SemenType::fromRawValue(0), SemenType::suni);
    // Codes outside the known set fall back to `suni`, just as unknown calving codes fall back to
    // `normal`.
    QCOMPARE(SemenType::fromRawValue(5), SemenType::suni);
    // This text is expected in Turkish although the test locale is English.
    QCOMPARE(SemenType::text(SemenType::dogal), QStringLiteral("Doğal"));
    QCOMPARE(enumText(DogumScore::olu), QStringLiteral("DogumScore.olu"));
    QCOMPARE(enumText(SemenType::suni), QStringLiteral("SemenType.suni"));
}

void TstProtocolEventOffers::eventTitleAndIcon_data() {
    // The category travels as int because an event may have none, which an EventCat::Value column
    // could not express.
    QTest::addColumn<int>("cat"); // -1: no category
    QTest::addColumn<int>("deger");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    // For KO and BA the number in `deger` becomes part of the title. The two spaces before 412 are
    // part of the expected text, as the comparison is exact.
    QTest::newRow("weighing") << int(EventCat::KO) << 412 << ""
                              << "Weighed in at:  412 Kg"
                              << "drm_kilo_tarti.png";
    QTest::newRow("fattening") << int(EventCat::BA) << 305 << ""
                               << "Entered Fattening 305 Kg"
                               << "drm_besi.png";
    QTest::newRow("pregnant") << int(EventCat::GK) << 1 << ""
                              << "Preg Check: Positive"
                              << "drm_gebe_true.png";
    QTest::newRow("not pregnant") << int(EventCat::GK) << 0 << ""
                                  << "Preg Check: Negative"
                                  << "drm_gebe_false.png";
    // Only 1 and 0 count as results of a check. With another value, here 2, the title loses its
    // suffix and the icon is the neutral one.
    QTest::newRow("check value 2") << int(EventCat::GK) << 2 << ""
                                   << "Preg Check"
                                   << "drm_gebe_kontrol.png";
    QTest::newRow("other with note") << int(EventCat::DD) << 0 << "Ayağı şiş"
                                     << "Ayağı şiş"
                                     << "drm_diger.png";
    QTest::newRow("other without note") << int(EventCat::DD) << 0 << ""
                                        << "Other"
                                        << "drm_diger.png";
    // A note replaces the title for DD alone. Here the category is HG, so "Mastitis" doesn't
    // appear and the title stays that of the category.
    QTest::newRow("note only names other") << int(EventCat::HG) << 3 << "Mastitis"
                                           << "Illness / Treatment"
                                           << "drm_hasta.png";
    // The stillbirth code -1 in `deger` changes neither title nor icon of a calving.
    QTest::newRow("stillbirth") << int(EventCat::DY) << -1 << ""
                                << "Gives Birth"
                                << "drm_dogum.png";
    // Without a category both results are empty, even though a note is present.
    QTest::newRow("no category") << -1 << 0 << "x"
                                 << ""
                                 << "";
}

void TstProtocolEventOffers::eventTitleAndIcon() {
    QFETCH(int, cat);
    QFETCH(int, deger);
    QFETCH(QString, note);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    CowEvent e;
    // For -1 the category is left unset; casting it would create a value outside the enumeration.
    if (cat >= 0)
        e.cat = EventCat::Value(cat);
    e.deger = deger;
    e.not_ = note;
    QCOMPARE(e.evtTitle(), title);
    QCOMPARE(e.icon().section(u'/', -1), icon);
}

void TstProtocolEventOffers::inseminationText() {
    // Filled by position, so the order of these values must follow the fields of TohumEvent. The
    // last one is a null string and prints as nothing, which leaves "notes: " directly before the
    // closing bracket.
    const TohumEvent t{905,
                       118,
                       QStringLiteral("TR 1"),
                       QStringLiteral("Sarıkız"),
                       QStringLiteral("a.jpg"),
                       QStringLiteral("2024-10-03 09:30:00"),
                       QString()};
    QCOMPARE(t.toString(),
             QStringLiteral("TohumEvent(id: 905, hid: 118, kupe: TR 1, name: Sarıkız, image: a.jpg, "
                            "tdate: 2024-10-03 09:30:00, notes: )"));
}

// The first argument of animal() is the class, from 1 to 5, and the rows are grouped by it. Most
// limits are tested on both sides, for example 100 and 101 days, so shifting one by a single day
// breaks a row.
void TstProtocolEventOffers::singleAnimal_data() {
    QTest::addColumn<OfferedAnimal>("animal");
    QTest::addColumn<QString>("offer");
    const auto female = Gender::female;
    const auto male = Gender::male;
    const QString noBirth;

    // Calves: the class decides before anything else.
    QTest::newRow("calf") << animal(1, 0, 0, female, monthsAgo(3)) << buz;
    // The pregnancy flag, the open state and the fattening event each matter in an older class;
    // none of them may change the list of a calf.
    QTest::newRow("calf male, pregnant flag, in fattening")
        << animal(1, 1, open, male, monthsAgo(3), {dated(EventCat::BA, 5)}) << buz;

    // Weaners: by age.
    QTest::newRow("weaner 6 months") << animal(2, 0, 0, female, monthsAgo(6)) << tosunYoung;
    // The list changes between 6 and 7 months and again between 11 and 12. Without a readable
    // birth date no age can be worked out, and a weaner is offered nothing.
    QTest::newRow("weaner 7 months") << animal(2, 0, 0, female, monthsAgo(7)) << duveYoung;
    QTest::newRow("weaner 11 months") << animal(2, 0, 0, female, monthsAgo(11)) << duveMiddle;
    QTest::newRow("weaner 12 months") << animal(2, 0, 0, female, monthsAgo(12)) << disi;
    QTest::newRow("weaner without birth date") << animal(2, 0, 0, female, noBirth) << "";
    QTest::newRow("weaner with unreadable birth date") << animal(2, 0, 0, female, "someday") << "";
    QTest::newRow("weaner male 9 months") << animal(2, 0, 0, male, monthsAgo(9)) << tosunOld;

    // Young bulls.
    QTest::newRow("young bull without birth date") << animal(3, 0, 0, male, noBirth) << tosunYoung;
    QTest::newRow("young bull 8 months") << animal(3, 0, 0, male, monthsAgo(8)) << tosunYoung;
    QTest::newRow("young bull 9 months") << animal(3, 0, 0, male, monthsAgo(9)) << tosunOld;
    // The fattening event isn't the first in the list and is 90 days old, so it must be found
    // behind the weighing. At 20 months the age alone would not lead to `besi`.
    QTest::newRow("young bull in fattening")
        << animal(3, 0, 0, male, monthsAgo(20), {dated(EventCat::KO, 2), dated(EventCat::BA, 90)}) << besi;

    // Heifers, not pregnant.
    QTest::newRow("heifer 8 months") << animal(4, 0, 0, female, monthsAgo(8)) << duveYoung;
    QTest::newRow("heifer 9 months") << animal(4, 0, 0, female, monthsAgo(9)) << duveMiddle;
    QTest::newRow("heifer 15 months") << animal(4, 0, 0, female, monthsAgo(15)) << duveOld;
    QTest::newRow("heifer inseminated")
        << animal(4, 0, inseminated, female, monthsAgo(15), {dated(EventCat::TY, 20)}) << duveOld;
    QTest::newRow("heifer without birth date") << animal(4, 0, 0, female, noBirth) << "";

    // Heifers that never calved, pregnant: by days since the latest insemination.
    const auto pregnantHeifer = [&](int daysSinceInsemination) {
        return animal(4, 1, 7, female, monthsAgo(24),
                      {dated(EventCat::GK, 3), dated(EventCat::TY, daysSinceInsemination),
                       dated(EventCat::TY, daysSinceInsemination + 21)});
    };
    QTest::newRow("pregnant, inseminated in 3 days") << pregnantHeifer(-3) << gebe150;
    QTest::newRow("pregnant, inseminated 5 days ago") << pregnantHeifer(5) << gebe150;
    QTest::newRow("pregnant 9 days") << pregnantHeifer(9) << gebe150;
    // The bands are 10 to 100 days tohumlu, 101 to 150 gebe150, 151 to 185 gebe185, 186 to 240
    // gebeLater and 241 to 320 calvingSoon. Below 10, including future dates, and above 320 the
    // result is gebe150 again.
    QTest::newRow("pregnant 10 days") << pregnantHeifer(10) << tohumlu;
    QTest::newRow("pregnant 100 days") << pregnantHeifer(100) << tohumlu;
    QTest::newRow("pregnant 101 days") << pregnantHeifer(101) << gebe150;
    QTest::newRow("pregnant 150 days") << pregnantHeifer(150) << gebe150;
    QTest::newRow("pregnant 151 days") << pregnantHeifer(151) << gebe185;
    QTest::newRow("pregnant 185 days") << pregnantHeifer(185) << gebe185;
    QTest::newRow("pregnant 186 days") << pregnantHeifer(186) << gebeLater;
    QTest::newRow("pregnant 240 days") << pregnantHeifer(240) << gebeLater;
    QTest::newRow("pregnant 241 days") << pregnantHeifer(241) << calvingSoon;
    QTest::newRow("pregnant 320 days") << pregnantHeifer(320) << calvingSoon;
    QTest::newRow("pregnant 321 days") << pregnantHeifer(321) << gebe150;
    // Pregnancy without an insemination leaves no day count to choose a band by, so the offer is
    // empty.
    QTest::newRow("pregnant without insemination")
        << animal(4, 1, 7, female, monthsAgo(24), {dated(EventCat::GK, 3)}) << "";
    // An unreadable latest insemination is no insemination, even with a readable one before it.
    QTest::newRow("pregnant, insemination date unreadable")
        << animal(4, 1, 7, female, monthsAgo(24), {dated(EventCat::TY, "yesterday"), dated(EventCat::TY, 60)})
        << "";

    // Cows, not pregnant: milking, dry, inseminated or no state at all.
    QTest::newRow("cow") << animal(5, 0, 0, female, monthsAgo(40)) << disi;
    QTest::newRow("cow milking") << animal(5, 0, milking, female, monthsAgo(40), {dated(EventCat::DY, 60)})
                                 << disi;
    QTest::newRow("cow dry") << animal(5, 0, dry, female, monthsAgo(40), {dated(EventCat::KA, 20)}) << disi;
    QTest::newRow("cow inseminated") << animal(5, 0, inseminated, female, monthsAgo(40),
                                               {dated(EventCat::TY, 12)})
                                     << disi;
    // These cows need a birth date, whereas an open cow without one still gets openNoKa, as a
    // later row shows.
    QTest::newRow("cow without birth date") << animal(5, 0, milking, female, noBirth) << "";

    // Open cows and repeat breeders; KA comes after KG when she fell ill after her latest calving.
    QTest::newRow("open cow") << animal(5, 0, open, female, monthsAgo(40), {dated(EventCat::DY, 100)})
                              << openNoKa;
    // The repeat breeder state is passed as res2 while res1 says milking, so either field can make
    // her count as open. The illness 30 days ago is later than the calving 100 days ago, hence
    // openKa.
    QTest::newRow("repeat breeder ill after calving")
        << animal(5, 0, milking, female, monthsAgo(40), {dated(EventCat::HG, 30), dated(EventCat::DY, 100)},
                  repeatBreeder)
        << openKa;
    // Here the illness, 130 days ago, came before the calving, 100 days ago, so it doesn't count.
    QTest::newRow("open cow ill before calving")
        << animal(5, 0, open, female, monthsAgo(40), {dated(EventCat::DY, 100), dated(EventCat::HG, 130)})
        << openNoKa;
    // Fattening wins over the open state.
    QTest::newRow("open cow in fattening")
        << animal(5, 0, open, female, monthsAgo(40), {dated(EventCat::BA, 10)}) << besi;
    QTest::newRow("open without birth date") << animal(5, 0, open, female, noBirth) << openNoKa;

    // Pregnant cows: late lactation moves the early rows to the late-milking list.
    const auto pregnantCow = [&](int daysSinceInsemination, int daysSinceCalving, int res1,
                                 QList<CowEvent> more = {}) {
        QList<CowEvent> events = more;
        // The extra events go in front, so an illness passed in `more` stands ahead of the calving
        // in the list.
        events << dated(EventCat::TY, daysSinceInsemination) << dated(EventCat::DY, daysSinceCalving);
        return animal(5, 1, res1, female, monthsAgo(50), events);
    };
    // Late lactation starts at 291 days after calving. At 290 the same cow gets the normal list
    // for 60 days of pregnancy, unless she has been ill since calving.
    QTest::newRow("pregnant milking, 60 days, calved 291 days ago")
        << pregnantCow(60, 291, milking) << gecSagmal;
    QTest::newRow("pregnant milking, 60 days, calved 290 days ago")
        << pregnantCow(60, 290, milking) << tohumlu;
    QTest::newRow("pregnant milking, 60 days, calved 290 days ago, ill since")
        << pregnantCow(60, 290, milking, {dated(EventCat::HG, 200)}) << gecSagmal;
    // Late lactation replaces the lists for 5, 130 and 330 days, which would be gebe150 for a
    // heifer. From 151 to 320 days the pregnancy bands still decide, so 170 days stays gebe185.
    QTest::newRow("pregnant, late, 5 days") << pregnantCow(5, 400, milking) << gecSagmal;
    QTest::newRow("pregnant, late, 130 days") << pregnantCow(130, 400, milking) << gecSagmal;
    QTest::newRow("pregnant, late, 170 days") << pregnantCow(170, 400, milking) << gebe185;
    QTest::newRow("pregnant dry, 200 days") << pregnantCow(200, 500, dry) << gebeLater;
    QTest::newRow("pregnant dry, 260 days") << pregnantCow(260, 560, dry) << calvingSoon;
    QTest::newRow("pregnant, late, 330 days") << pregnantCow(330, 700, milking) << gecSagmal;
    // Taking the calving 500 days ago would put her past the limit of 290 and give gecSagmal; the
    // one 100 days ago keeps tohumlu.
    QTest::newRow("pregnant, the first calving of the list is the latest")
        << animal(5, 1, milking, female, monthsAgo(50),
                  {dated(EventCat::TY, 60), dated(EventCat::DY, 100), dated(EventCat::DY, 500)})
        << tohumlu;
    // With no readable calving date she can't count as late, so the pregnancy band applies and 60
    // days gives tohumlu.
    QTest::newRow("pregnant, calving date unreadable")
        << animal(5, 1, milking, female, monthsAgo(50), {dated(EventCat::TY, 60), dated(EventCat::DY, "x")})
        << tohumlu;
}

void TstProtocolEventOffers::singleAnimal() {
    QFETCH(OfferedAnimal, animal);
    QFETCH(QString, offer);
    // The moment is passed in, so the result doesn't depend on the clock of the machine.
    QCOMPARE(codes(eventOffer(animal, now)), offer);
}

// In bulk entry the group alone decides, with no age or event history. Some expectations are
// literal codes and not names from EventOfferLists, so those lists are pinned independently of the
// constants.
void TstProtocolEventOffers::bulkGroup_data() {
    QTest::addColumn<EventCowSelect::Value>("group");
    QTest::addColumn<QString>("offer");
    QTest::newRow("all") << EventCowSelect::all << tosunYoung;
    QTest::newRow("male") << EventCowSelect::male << tosunYoung;
    QTest::newRow("calves") << EventCowSelect::calves << tosunYoung;
    QTest::newRow("besi") << EventCowSelect::besi << tosunYoung;
    QTest::newRow("female") << EventCowSelect::female << "DY HG KG TY AY KO DW DD";
    QTest::newRow("cows") << EventCowSelect::cows << "DY HG KG TY AY KO DW DD";
    QTest::newRow("milking") << EventCowSelect::milking << "DY HG KG TY AY KO DW DD";
    QTest::newRow("fresh") << EventCowSelect::fresh << "DY HG KG TY AY KO DW DD";
    QTest::newRow("heifers") << EventCowSelect::heifers << duveMiddle;
    // DY is absent from this list, although both `female` and `dry` have it.
    QTest::newRow("pregnant") << EventCowSelect::pregnant << "HG KG GK KA AY KO DD";
    QTest::newRow("dry") << EventCowSelect::dry << "DY HG AB AY DW DD";
    QTest::newRow("open") << EventCowSelect::open << openNoKa;
}

void TstProtocolEventOffers::bulkGroup() {
    QFETCH(EventCowSelect::Value, group);
    QFETCH(QString, offer);
    QCOMPARE(codes(bulkEventOffer(group)), offer);
}

// Changes to one returned list must reach neither a list fetched earlier nor one fetched later.
// Both ends of `first` are altered, so a shared list would show up as a missing first code and an
// extra BA at the end.
void TstProtocolEventOffers::everyCallGivesItsOwnList() {
    QList<EventCat::Value> first = EventCat::disiEvents();
    const QList<EventCat::Value> second = EventCat::disiEvents();
    first.removeFirst();
    first.append(EventCat::BA);
    QCOMPARE(codes(second), disi);
    QCOMPARE(codes(EventCat::disiEvents()), disi);
}

QTEST_GUILESS_MAIN(TstProtocolEventOffers)
#include "tst_protocol_event_offers.moc"
