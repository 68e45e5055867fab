// The state of an animal derived from its events: class, flags, state codes, warning level and message.
#include "animal_rules.h"

#include <QtTest>

using namespace velbrook::service;

namespace {

// The "days ago" figures in the rows count back from this fixed day, so TY:40 is 2026-05-08
// whenever the test runs.
const QDate kToday(2026, 6, 17);

// "DY:100,GK:5:1,HG:2:5:Mastitis": category, days ago, then `deger` and `info` when given.
AnimalFacts facts(int gender, int bornDaysAgo, const QString& breed, const QString& events) {
    AnimalFacts f;
    f.id = 1;
    f.gender = gender;
    // A negative age leaves `birth` an invalid QDate, which is how the row "male without a birth
    // date" gets its case.
    if (bornDaysAgo >= 0)
        f.birth = kToday.addDays(-bornDaysAgo);
    f.breed = breed;
    qint64 id = 0;
    // Skipping empty parts makes an empty event text give no events. Without it one blank item
    // would remain, and reading its second part would run past the end of the list.
    for (const QString& item : events.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        AnimalEvent e;
        // Ids follow the written order and are given before the sort, so rows written oldest first
        // have ids that rise with the days.
        e.id = ++id;
        e.cat = parts[0];
        e.day = kToday.addDays(-parts[1].toInt());
        e.date = e.day.toString(Qt::ISODate) + QStringLiteral(" 08:00:00");
        e.deger = parts.size() > 2 ? parts[2].toInt() : 0;
        e.info = parts.size() > 3 ? parts[3] : QString();
        f.events.push_back(e);
    }
    // Puts the oldest event first. The sort is stable, so events of the same day keep the order in
    // which the row wrote them.
    std::stable_sort(f.events.begin(), f.events.end(),
                     [](const AnimalEvent& a, const AnimalEvent& b) { return a.day < b.day; });
    return f;
}

// Joins the names of the non-zero flags in the fixed order of the array. An expected text must use
// that order too: "sagmal open hasta" matches, "hasta open sagmal" does not.
QString flags(const AnimalState& s) {
    QStringList on;
    const std::pair<const char*, int> all[] = {{"gebe", s.gebe},   {"sagmal", s.sagmal}, {"kuru", s.kuru},
                                               {"tohum", s.tohum}, {"fresh", s.fresh},   {"open", s.open},
                                               {"besi", s.besi},   {"hasta", s.hasta}};
    for (const auto& [name, value] : all) {
        if (value)
            on.append(QString::fromLatin1(name));
    }
    return on.join(QLatin1Char(' '));
}

} // namespace

class TestAnimalRules : public QObject {
    Q_OBJECT

private slots:
    void state_data() {
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("born");
        QTest::addColumn<QString>("breed");
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("snf");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("res1");
        QTest::addColumn<int>("res2");
        QTest::addColumn<int>("uyari");
        QTest::addColumn<QString>("durum");

        // With 280 days of gestation and 40 of them gone, 240 remain, which is the last value of
        // the message.
        QTest::newRow("confirmed pregnant, milking")
            << 0 << 1500 << "Holstein" << "DY:100,TY:40,GK:5:1" << 5 << "gebe sagmal" << 13 << 15 << 3
            << "genfunc_tohum_yapildi 2026-05-08 240";
        QTest::newRow("fresh") << 0 << 1200 << "" << "DY:10" << 5 << "sagmal fresh" << 13 << 1 << 3
                               << "genfunc_dogum_yapti 10";
        QTest::newRow("dry and pregnant") << 0 << 1300 << "Holstein" << "DY:300,TY:230,GK:190:1,KA:20" << 5
                                          << "gebe kuru" << 9 << 7 << 3 << "genfunc_kuruya_alindi 20";
        // Two inseminations were answered by a check with 0 and the third is still unchecked,
        // hence `gebe` together with `tohum`, and 3 in the message.
        QTest::newRow("repeat breeder") << 0 << 1300 << "" << "DY:200,TY:140,GK:100:0,TY:80,GK:45:0,TY:20" << 5
                                        << "gebe sagmal tohum" << 13 << 17 << 1 << "genfunc_repeat_breeder 3";
        // The 3 in the message is what remains of the 5 given with the illness after 2 days.
        QTest::newRow("ill and open") << 0 << 1400 << "" << "DY:200,HG:2:5:Mastitis" << 5 << "sagmal open hasta"
                                      << 4 << 16 << 1 << "genfunc_hastalik_tedavi Mastitis 3";
        // The abortion comes after a positive check and takes `gebe` away again, while the milking
        // begun by the calving goes on.
        QTest::newRow("aborted, still milking") << 0 << 1400 << "" << "DY:250,TY:180,GK:140:1,AB:10:0" << 5
                                                << "sagmal open" << 13 << 2 << 1 << "genfunc_dusuk_yapti 10";
        QTest::newRow("heifer in heat") << 0 << 500 << "" << "KG:5" << 4 << "" << 0 << 5 << 2
                                        << "genfunc_kizginlik_gor 5";
        QTest::newRow("heifer past the check day") << 0 << 600 << "" << "TY:40" << 4 << "gebe tohum" << 0 << 8 << 2
                                                   << "genfunc_gebelik_test 40";
        // The gain comes from the last two weighings: (330 - 300) / (40 - 10) = 1.00. Counted from
        // the entry weight it would be 80 / 90, about 0.89.
        QTest::newRow("fattening bull weighed") << 1 << 600 << "" << "BA:100:250,KO:40:300,KO:10:330" << 3 << "besi"
                                                << 19 << 0 << 3 << "genfunc_kilo_caa_sonuc 330 1.00";
        // At 80 days without an SK event the calf gets the strongest level seen in these rows, 1.
        // The next row has the SK event and an empty message.
        QTest::newRow("calf past weaning") << 0 << 80 << "" << "" << 1 << "" << 14 << 0 << 1 << "genfunc_bugun_sutkes";
        QTest::newRow("weaned calf") << 0 << 150 << "" << "SK:80" << 1 << "" << 0 << 0 << 3 << "";
        // 285 days after insemination the message says 6 days late, so the expected gestation for
        // this breed is 279 days here, not 280.
        QTest::newRow("calving overdue") << 0 << 1500 << "Jersey" << "DY:400,TY:285,GK:245:1" << 5 << "gebe sagmal"
                                         << 13 << 7 << 1 << "genfunc_dogum_gecti 6";
        QTest::newRow("pregnancy ended by a negative check") << 0 << 1500 << "" << "DY:90,TY:50,GK:10:0" << 5
                                                             << "sagmal open" << 13 << 3 << 2
                                                             << "genfunc_tohumlama_tutmadi";
        // Entering fattening outweighs the calving before it: `sagmal` is gone although no KA
        // event ended the milking.
        QTest::newRow("female in fattening") << 0 << 1500 << "" << "DY:120,BA:30:400" << 5 << "besi" << 19 << 0 << 3
                                             << "genfunc_entered_fattening 400";
        QTest::newRow("male without a birth date") << 1 << -1 << "" << "" << 3 << "" << 0 << 0 << 3 << "";
    }
    void state() {
        QFETCH(int, gender);
        QFETCH(int, born);
        QFETCH(QString, breed);
        QFETCH(QString, events);
        const AnimalFacts animal = facts(gender, born, breed, events);
        const AnimalState s = AnimalRules(animal, RuleSettings{}, kToday).state();
        QTEST(s.snf, "snf");
        QTEST(flags(s), "flags");
        QTEST(s.res1, "res1");
        QTEST(s.res2, "res2");
        QTEST(s.uyari, "uyari");
        // Key and values are joined by blanks into one text, so a state without a message compares
        // equal to an empty column.
        QTEST(QStringList(QStringList{s.durumKey} + s.durumVals).join(QLatin1Char(' ')).trimmed(), "durum");
    }

    // A confirmed pregnancy wants every pregnancy reminder; the check already made closes two of them.
    void pregnancyReminders() {
        const AnimalFacts cow = facts(0, 1500, QStringLiteral("Holstein"), QStringLiteral("DY:100,TY:40,GK:5:1"));
        const AnimalRules rules(cow, RuleSettings{}, kToday);
        QStringList kinds;
        QStringList closed;
        // The empty argument means no farm rules. The dates follow from 2026-05-08 and 2027-02-12:
        // insem 18 and pregcheck 35 days after the insemination, then vaccine 42, dryoff 60,
        // dryend 21 and calving 7 days before the calving.
        for (const WantedReminder& w : rules.reminders({})) {
            kinds.append(w.kind + QLatin1Char(' ') + w.start.toString(Qt::ISODate));
            // The reminder is handed back with the same kind, anchor, rule and basis it was wanted
            // with. The check of 5 days ago falls on 2026-06-12, the very start of pregcheck, and
            // closes it.
            if (rules.closedByEvents({w.kind, w.anchorEid, w.ruleId, w.basis, {}}))
                closed.append(w.kind);
        }
        // Inseminated 2026-05-08, calving expected 280 days later, 2027-02-12.
        QCOMPARE(kinds, QStringList({"insem 2026-05-26", "pregcheck 2026-06-12", "vaccine 2027-01-01",
                                     "dryoff 2026-12-14", "dryend 2027-01-22", "calving 2027-02-05"}));
        QCOMPARE(closed, QStringList({"insem", "pregcheck"}));

        // The pregnancy check switched off; an afterTY rule created before the due day adds its reminder.
        RuleSettings settings;
        settings.pregnotif = false;
        // 50 days after the insemination is 2026-06-27, later than the rule's creation on
        // 2026-06-01.
        const FarmRule rule{7, QStringLiteral("afterTY"), QStringLiteral("TY"), QStringLiteral("t"),
                            QStringLiteral("x"), 50, QDate(2026, 6, 1)};
        QStringList withRule;
        for (const WantedReminder& w : AnimalRules(cow, settings, kToday).reminders({rule}))
            withRule.append(w.kind);
        // Switching the setting off removes pregcheck alone. The other kinds keep their order and
        // the rule's reminder comes last.
        QCOMPARE(withRule, QStringList({"insem", "vaccine", "dryoff", "dryend", "calving", "rule"}));
    }
};

QTEST_GUILESS_MAIN(TestAnimalRules)
#include "tst_animal_rules.moc"
