// The event entry dialog's rules as tables: the checks of Save in their order, the values stored by
// category (codes, not positions), an edited event read back, the early-calving warning, the earliest date,
// and the event card's calf offer and sire proposal.
#include "cow_event_look.h"
#include "cow_event_rules.h"
#include "date_extensions.h"
#include "localization.h"

#include <QTest>

using CowEventRules::Values;

namespace {

// The rules take the current time as a parameter, so this fixed moment keeps the tables
// independent of the day they run. The expected dates are worked out from it: five years back is
// 2021-03-01, and 13 days back is 2026-02-16.
const QDateTime kNow(QDate(2026, 3, 1), QTime(8, 0));

// Fields not passed keep the defaults of Values, and several rows rest on them: an untouched
// calving stores 0, an untouched insemination 0 (artificial) and an untouched pregnancy check 1
// (pregnant).
Values values(std::optional<EventCat::Value> cat, const QString& info = {}, const QString& note = {}) {
    Values v;
    v.cat = cat;
    v.date = kNow;
    v.info = info;
    v.note = note;
    return v;
}

// The default id is 1 because an id of 0 counts as not stored, and the early-calving rule passes
// over such an event. A row that wants that case gives 0 itself.
CowEvent ev(EventCat::Value cat, const QString& date, int deger = 0, qint64 id = 1) {
    CowEvent e;
    e.id = id;
    e.hid = 7;
    e.cat = cat;
    e.date = date;
    e.deger = deger;
    return e;
}

// The stored text of a moment. The default of nine o'clock is what editedEvent expects to read
// back, so changing it breaks that check.
QString at(QDate day, QTime time = QTime(9, 0)) {
    return DateExtensions::dateTimeToDb(QDateTime(day, time));
}

} // namespace

// Test table columns travel through QVariant, so their types have to be known to Qt's meta-type
// system. The macro belongs at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(CowEvent)
Q_DECLARE_METATYPE(std::optional<int>)

class TstCowEventRules : public QObject {
    Q_OBJECT

private slots:
    // A fixed locale keeps anything that depends on the app's language or number format from
    // following the machine the test runs on.
    void initTestCase() {
        Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The first row fills both detail and note, so the missing category is the one thing left to
    // refuse. The other rows each leave out or spoil what their own category needs.
    void checks_data() {
        QTest::addColumn<Values>("form");
        QTest::addColumn<QString>("refusal"); // "" when Save goes on
        QTest::newRow("no category") << values(std::nullopt, QStringLiteral("x"), QStringLiteral("y"))
                                     << "AddCowEvt_durumsec";
        // Together with the next row this pins the lower bound: 4 is refused and 5 is the smallest
        // weight accepted.
        QTest::newRow("weight 4") << values(EventCat::KO, QStringLiteral("4")) << "AddCowEvt_kiloerr";
        QTest::newRow("weight 5") << values(EventCat::KO, QStringLiteral("5")) << "";
        // Decimals are refused with a comma as with a point, since the weight is stored in the
        // integer deger. Weighing and fattening share this check.
        QTest::newRow("weight 450,5") << values(EventCat::KO, QStringLiteral("450,5")) << "AddCowEvt_kiloerr";
        QTest::newRow("weight 450.5") << values(EventCat::BA, QStringLiteral("450.5")) << "AddCowEvt_kiloerr";
        QTest::newRow("weight empty") << values(EventCat::KO) << "AddCowEvt_kiloerr";
        QTest::newRow("weight letters") << values(EventCat::BA, QStringLiteral("kilo")) << "AddCowEvt_kiloerr";
        QTest::newRow("fattening 300") << values(EventCat::BA, QStringLiteral("300")) << "";
        QTest::newRow("other without note") << values(EventCat::DD) << "AddCowEvt_othererr";
        QTest::newRow("other with note") << values(EventCat::DD, {}, QStringLiteral("Topallık")) << "";
        // A single space passes: the check asks whether the note is empty and does not trim it.
        // The weight is treated differently, as storedValues shows with " 450 ".
        QTest::newRow("other with a blank note") << values(EventCat::DD, {}, QStringLiteral(" ")) << "";
        QTest::newRow("illness without diagnosis") << values(EventCat::HG) << "AddCowEvt_sickerr";
        QTest::newRow("illness") << values(EventCat::HG, QStringLiteral("Mastitis")) << "";
        // The note is filled and the detail is not, which shows that a note does not stand in for
        // the vaccine's name.
        QTest::newRow("vaccination without vaccine") << values(EventCat::AY, {}, QStringLiteral("n"))
                                                     << "AddCowEvt_asierr";
        QTest::newRow("insemination without sire") << values(EventCat::TY) << "AddCowEvt_sireerr";
        QTest::newRow("deworming with nothing typed") << values(EventCat::DW) << "";
        QTest::newRow("calving with nothing typed") << values(EventCat::DY) << "";
    }
    void checks() {
        QFETCH(Values, form);
        QFETCH(QString, refusal);
        QCOMPARE(CowEventRules::refusal(form).value_or(QString()), refusal);
    }

    // What deger means depends on the category: a score, a semen type, a yes or no, a number of
    // days or a weight. In these rows deger2 is filled for inseminations alone.
    void storedValues_data() {
        QTest::addColumn<Values>("form");
        QTest::addColumn<int>("deger");
        QTest::addColumn<int>("deger2");
        // One form is changed step by step and copied into each row as it is added, so a later
        // change does not reach earlier rows. What was set stays set until v is assigned anew.
        Values v = values(EventCat::DY);
        QTest::newRow("normal calving") << v << 0 << 0;
        v.calvingScore = DogumScore::guc;
        QTest::newRow("difficult calving") << v << 1 << 0;
        v.calvingScore = DogumScore::olu;
        // The gestation length is set here to show that a calving ignores it: the row still
        // expects 0 in deger2.
        v.gestDays = 283;
        QTest::newRow("stillbirth") << v << -1 << 0;
        v = values(EventCat::TY, QStringLiteral("Aras, TR 1"));
        v.gestDays = 290;
        QTest::newRow("artificial insemination") << v << 0 << 290;
        // The 290 days set above are still in the form, so only deger changes, from 0 to 1.
        v.inseminationType = SemenType::dogal;
        QTest::newRow("natural service") << v << 1 << 290;
        v = values(EventCat::GK);
        QTest::newRow("pregnant") << v << 1 << 0;
        v.pregPositive = false;
        QTest::newRow("not pregnant") << v << 0 << 0;
        v = values(EventCat::AB);
        v.stillMilking = true;
        QTest::newRow("abortion, still milking") << v << 1 << 0;
        v = values(EventCat::HG, QStringLiteral("Mastitis"));
        v.treatDays = 12;
        QTest::newRow("illness") << v << 12 << 0;
        // The spaces around the number are dropped: " 450 " is stored as 450 in deger, and the
        // event's detail stays empty.
        QTest::newRow("weighing") << values(EventCat::KO, QStringLiteral(" 450 ")) << 450 << 0;
        QTest::newRow("other") << values(EventCat::DD, QStringLiteral("x"), QStringLiteral("n")) << 0 << 0;
    }
    void storedValues() {
        QFETCH(Values, form);
        QFETCH(int, deger);
        QFETCH(int, deger2);
        const CowEvent event = CowEventRules::build(form, 905, 41);
        QCOMPARE(event.deger, deger);
        QCOMPARE(event.deger2, deger2);
        QCOMPARE(event.id, 905);
        QCOMPARE(event.hid, 41);
        QCOMPARE(event.cat, form.cat);
        QCOMPARE(event.date, QStringLiteral("2026-03-01 08:00:00"));
        // A weight is the value alone: as a detail too, the row would show it twice.
        QCOMPARE(event.info, form.cat == EventCat::KO ? QString() : form.info);
        QCOMPARE(event.not_, form.note);
    }

    // What an edited event shows, and that saving it unchanged stores what was stored.
    void editedEvent_data() {
        // The columns score, semen and gest are form fields, while storedAgain is the deger that
        // build() writes from the form. Where a category does not use a field, the row expects the
        // form's default, which is 0 for score and semen and the passed 283 days for gest.
        QTest::addColumn<CowEvent>("event");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("semen");
        QTest::addColumn<int>("gest");
        QTest::addColumn<QString>("info");
        QTest::addColumn<int>("storedAgain");
        const QString day = at(QDate(2026, 2, 10));
        QTest::newRow("stillbirth") << ev(EventCat::DY, day, -1) << int(DogumScore::olu) << 0 << 283 << "" << -1;
        QTest::newRow("difficult") << ev(EventCat::DY, day, 1) << int(DogumScore::guc) << 0 << 283 << "" << 1;
        // An unknown code does not survive an edit: 2 is read as a normal calving, and saving
        // writes 0. The unknown semen type 7 below goes the same way and becomes 0, artificial.
        QTest::newRow("unknown score") << ev(EventCat::DY, day, 2) << int(DogumScore::normal) << 0 << 283 << ""
                                       << 0;
        CowEvent ty = ev(EventCat::TY, day, 1);
        ty.info = QStringLiteral("Aras, TR 1");
        // With deger2 left unset there is no stored length, so the form shows the 283 days handed
        // to fromEvent(). The next row stores 290 and gets 290 back.
        QTest::newRow("natural, no gestation stored") << ty << 0 << int(SemenType::dogal) << 283 << "Aras, TR 1"
                                                      << 1;
        ty.deger = 0;
        ty.deger2 = 290;
        QTest::newRow("artificial, 290 days") << ty << 0 << int(SemenType::suni) << 290 << "Aras, TR 1" << 0;
        ty.deger = 7;
        QTest::newRow("unknown semen type") << ty << 0 << int(SemenType::suni) << 290 << "Aras, TR 1" << 0;
        // The form's text for a weighing comes from deger, so the field shows "412" and not the
        // stored detail. build() then reads the same 412 out of that text.
        CowEvent ko = ev(EventCat::KO, day, 412);
        ko.info = QStringLiteral("tartı");
        QTest::newRow("weighing") << ko << 0 << 0 << 283 << "412" << 412;
    }
    void editedEvent() {
        QFETCH(CowEvent, event);
        QFETCH(int, score);
        QFETCH(int, semen);
        QFETCH(int, gest);
        QFETCH(QString, info);
        QFETCH(int, storedAgain);
        // The second argument is the gestation length for events that store none, the third the
        // date for events whose own cannot be read.
        const Values v = CowEventRules::fromEvent(event, 283, kNow);
        QCOMPARE(int(v.calvingScore), score);
        QCOMPARE(int(v.inseminationType), semen);
        QCOMPARE(v.gestDays, gest);
        QCOMPARE(v.info, info);
        QCOMPARE(v.date, QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
        QCOMPARE(CowEventRules::build(v, event.id, event.hid).deger, storedAgain);
    }
    void unreadableDateOfAnEditedEvent() {
        const Values v = CowEventRules::fromEvent(ev(EventCat::KG, QStringLiteral("someday")), 283, kNow);
        QCOMPARE(v.date, kNow);
    }

    void earlyCalving_data() {
        QTest::addColumn<QList<CowEvent>>("events");
        QTest::addColumn<QDateTime>("calving");
        QTest::addColumn<std::optional<int>>("warning");
        const QDate ty(2025, 8, 1);
        // The list runs newest first, with a heat on top that must be skipped. The newest
        // insemination counts: at 200 days the one 40 days older would give 240 and no warning.
        const QList<CowEvent> inseminated{ev(EventCat::KG, at(ty.addDays(5))), ev(EventCat::TY, at(ty, QTime(23, 30))),
                                          ev(EventCat::TY, at(ty.addDays(-40)))};
        const auto on = [&](int days) { return QDateTime(ty.addDays(days), QTime(8, 0)); };
        QTest::newRow("200 days") << inseminated << on(200) << std::optional<int>(200);
        // From 23:30 to 08:00 the next morning is only eight and a half hours, yet the result is
        // 1, because dates are subtracted and not elapsed time.
        QTest::newRow("1 day, by the calendar") << inseminated << on(1) << std::optional<int>(1);
        // The limit lies between this row and the next: 239 days still warn, 240 no longer do. At
        // the other end the warning starts at 1, so the same day and earlier dates give none.
        QTest::newRow("239 days") << inseminated << on(239) << std::optional<int>(239);
        QTest::newRow("240 days") << inseminated << on(240) << std::optional<int>();
        QTest::newRow("same day") << inseminated << on(0) << std::optional<int>();
        QTest::newRow("before it") << inseminated << on(-3) << std::optional<int>();
        QTest::newRow("no insemination") << QList<CowEvent>{ev(EventCat::DY, at(ty))} << on(100)
                                         << std::optional<int>();
        QTest::newRow("insemination not stored")
            << QList<CowEvent>{ev(EventCat::TY, at(ty), 0, 0)} << on(100) << std::optional<int>();
        QTest::newRow("insemination date unreadable")
            << QList<CowEvent>{ev(EventCat::TY, QStringLiteral("x"))} << on(100) << std::optional<int>();
    }
    void earlyCalving() {
        QFETCH(QList<CowEvent>, events);
        QFETCH(QDateTime, calving);
        QFETCH(std::optional<int>, warning);
        Values v = values(EventCat::DY);
        v.date = calving;
        QCOMPARE(CowEventRules::earlyCalvingDays(v, events), warning);
        // The same date and events under another category give no warning, so the rule is tied to
        // calving and not just to the dates.
        v.cat = EventCat::AB;
        QCOMPARE(CowEventRules::earlyCalvingDays(v, events), std::optional<int>());
    }

    void earliestDate_data() {
        QTest::addColumn<std::optional<QString>>("birth");
        QTest::addColumn<int>("cat"); // -1: none chosen
        QTest::addColumn<QDate>("earliest");
        // Born on the 31st, so that adding months has to settle on a shorter month's last day. Ten
        // months for an insemination give 2023-11-30, seventeen for a calving 2024-06-30.
        const std::optional<QString> born(QStringLiteral("2023-01-31"));
        QTest::newRow("new event") << born << -1 << QDate(2023, 1, 31);
        QTest::newRow("insemination") << born << int(EventCat::TY) << QDate(2023, 11, 30);
        QTest::newRow("heat") << born << int(EventCat::KG) << QDate(2023, 8, 31);
        QTest::newRow("calving") << born << int(EventCat::DY) << QDate(2024, 6, 30);
        QTest::newRow("abortion") << born << int(EventCat::AB) << QDate(2024, 5, 31);
        QTest::newRow("dry-off") << born << int(EventCat::KA) << QDate(2024, 5, 31);
        QTest::newRow("fattening") << born << int(EventCat::BA) << QDate(2023, 9, 30);
        QTest::newRow("weighing") << born << int(EventCat::KO) << QDate(2023, 1, 31);
        const std::optional<QString> young(QStringLiteral("2026-01-01 10:00:00"));
        QTest::newRow("young, new event") << young << -1 << QDate(2026, 1, 1);
        // Ten months after 2026-01-01 would be 2026-11-01, which lies ahead of kNow. The result is
        // held at today, so the earliest date does not pass the current one.
        QTest::newRow("young, insemination, later than today") << young << int(EventCat::TY) << kNow.date();
        // Without a usable birth date the bound is five years before kNow, and the category adds
        // no months to it.
        QTest::newRow("no birth date") << std::optional<QString>() << int(EventCat::TY) << QDate(2021, 3, 1);
        QTest::newRow("unreadable birth date") << std::optional<QString>(QStringLiteral("?")) << -1
                                               << QDate(2021, 3, 1);
    }
    void earliestDate() {
        QFETCH(std::optional<QString>, birth);
        QFETCH(int, cat);
        QFETCH(QDate, earliest);
        // The column is an int so that -1 can stand for a dialog in which no category has been
        // chosen yet.
        const std::optional<EventCat::Value> category =
            cat < 0 ? std::nullopt : std::optional<EventCat::Value>(EventCat::Value(cat));
        QCOMPARE(CowEventRules::minEventDate(birth, category, kNow), QDateTime(earliest, QTime(0, 0)));
    }

    void calfOffer_data() {
        QTest::addColumn<CowEvent>("event");
        QTest::addColumn<bool>("offered");
        const QDate today = kNow.date();
        QTest::newRow("calving today") << ev(EventCat::DY, at(today)) << true;
        QTest::newRow("13 days back, late in the day") << ev(EventCat::DY, at(today.addDays(-13), QTime(23, 0)))
                                                      << true;
        // At 23:00 fourteen days back only 13 days and 9 hours have passed, yet the offer is gone:
        // the limit counts calendar days, and 13 is the last one offered.
        QTest::newRow("14 days back") << ev(EventCat::DY, at(today.addDays(-14), QTime(23, 0))) << false;
        QTest::newRow("difficult") << ev(EventCat::DY, at(today.addDays(-3)), 1) << true;
        QTest::newRow("stillbirth") << ev(EventCat::DY, at(today.addDays(-3)), -1) << false;
        QTest::newRow("unknown score reads normal") << ev(EventCat::DY, at(today), 2) << true;
        // The age limit works backwards only, so a calving dated ahead of today still gets the
        // offer.
        QTest::newRow("in the future") << ev(EventCat::DY, at(today.addDays(2))) << true;
        QTest::newRow("unreadable date") << ev(EventCat::DY, QStringLiteral("x")) << false;
        // The deger of 1 would be a difficult calving under DY. Under AB it means still milking,
        // so the category has to be looked at before the score.
        QTest::newRow("abortion") << ev(EventCat::AB, at(today), 1) << false;
    }
    void calfOffer() {
        QFETCH(CowEvent, event);
        QFETCH(bool, offered);
        QCOMPARE(CowEventCard::offersCalf(event, kNow), offered);
    }

    // The list is given newest first and the first insemination's detail is proposed, with the
    // calving before it skipped. At 300 days back the sire is still proposed, and without an
    // insemination the answer is empty.
    void sireProposal() {
        QCOMPARE(CowEventCard::latestSire({ev(EventCat::DY, at(kNow.date()))}), QString());
        CowEvent newer = ev(EventCat::TY, at(kNow.date().addDays(-300)));
        newer.info = QStringLiteral("Aras, TR 1");
        CowEvent older = ev(EventCat::TY, at(kNow.date().addDays(-700)));
        older.info = QStringLiteral("TR 9");
        QCOMPARE(CowEventCard::latestSire({ev(EventCat::DY, at(kNow.date())), newer, older}),
                 QStringLiteral("Aras, TR 1"));
    }
};

QTEST_GUILESS_MAIN(TstCowEventRules)
#include "tst_cow_event_rules.moc"
