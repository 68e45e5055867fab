// The state cards, their texts and the weight, yield and ration figures of the detail pane, as functions of
// the shown animal and a given reference time. Texts are checked in Turkish, the start language.
#include "cow_state_rules.h"
#include "localization.h"

#include <QTest>

// CowInfoRasyon is a column type in rationInput_data, and test columns are handled through Qt's
// meta types. The macro specializes a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(CowInfoRasyon)

namespace {

// Every date in the rows counts from this fixed day, so the written-out dates and day counts hold
// whenever the tests run.
const QDate kToday(2026, 3, 10);

// Reference times use whole hours, so a test can place one before or after an event's hour on the
// same calendar day.
QDateTime at(int hour, QDate day = kToday) {
    return QDateTime(day, QTime(hour, 0));
}

// Events carry their date as text, so they are built in this form and the rules under test have to
// parse it back.
QString dayText(QDate day, int hour = 9) {
    return QDateTime(day, QTime(hour, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The meaning of deger depends on the category: a weight for KO, and for AB whether the abortion
// started a lactation (1) or not (0).
CowEvent ev(EventCat::Value cat, QDate day, int deger = 0, int hour = 9) {
    CowEvent e;
    e.cat = cat;
    e.date = dayText(day, hour);
    e.deger = deger;
    return e;
}

// Leaves gender, birth and breed out, because the rules take those from the details. An empty
// calving means that no expected date is known.
ListCow row(int snf, int gebe = 0, const QString& calving = {}) {
    ListCow cow;
    cow.id = 7;
    cow.snf = snf;
    cow.gebe = gebe;
    cow.calving = calving;
    return cow;
}

// Puts together what the rules read: the row, the events and the reference time. The fattening
// flag is derived from the events, so a test switches it on by adding a BA entry. It reads
// facts.events because the parameter has been moved from by then. Event lists are written newest
// first, and callers keep that order.
CowFacts factsOf(std::optional<ListCow> cow, QList<CowEvent> events, QDateTime refTime = at(14)) {
    CowFacts facts;
    facts.row = std::move(cow);
    facts.events = std::move(events);
    facts.refTime = std::move(refTime);
    facts.isBesi = CowFigures::hasBesi(facts.events);
    return facts;
}

// A pregnant milking cow: calved 90 days ago, inseminated 30 days ago, weighed 450 kg, calving in 250 days.
CowFacts pregnantCow(int gebe) {
    return factsOf(row(5, gebe, QStringLiteral("2026-11-15")),
                   {ev(EventCat::KO, kToday.addDays(-5), 450), ev(EventCat::TY, kToday.addDays(-30)),
                    ev(EventCat::DY, kToday.addDays(-90))});
}

// Inside stateCards a local variable of the same name hides this helper, so it is used only where
// the rows are made.
QString icon(const char* file) {
    return QStringLiteral("assets/icons/") + QLatin1String(file);
}

// 10 March less 30 days is 8 February, and from 10 March to 15 November there are 250 days. Both
// figures follow from pregnantCow, so its dates and this text have to change together.
const QString kPregnancyText = QStringLiteral("Tohumlama tarihi: 08.02.2026  Gebelik süresi: **30**.gün\n"
                                              "Doğum zamanı: 15.11.2026 \n(250 gün kaldı)");
// Compared with endsWith, so it has to be the last part of the milking text.
const QString kWarning =
    QStringLiteral("**Arzu edilen sağmal dönem süresi 310 gündür, kızgınlık zamanı TOHUMLAMA "
                   "yapmalısınız!!!**");

} // namespace

// Each test builds the facts by hand and compares the returned text or figure, with no controller
// and no service involved. The reference time is always passed in, which lets the rows sit exactly
// on both sides of a limit: 91 and 92 days in milk, 23 and 24 months of age, 35 and 36 days since
// a weighing. A changed limit in the rules shows up as one failing row of such a pair.
class TstCowStateRules : public QObject {
    Q_OBJECT

private slots:
    // The expected texts, the dates such as 15.11.2026 and the grouping in 1.250 Kg all depend on
    // this locale.
    void initTestCase() {
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    void stateCards_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("gebe");
        QTest::addColumn<bool>("card");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString gebeTitle = QStringLiteral("Gebelik Bilgi");
        // Day 30 is the insemination of pregnantCow, 30 days before the reference day.
        const QString heatText =
            QStringLiteral("Gebeliğin 30.günü, gebelik durumunu doğrulamak için gebelik testi yapınız.");
        // The default dry period of 60 days before 15 November gives 16 September, 190 days after
        // 10 March. At 90 days in milk the insemination warning is not due, so the text ends here.
        const QString milkingText =
            QStringLiteral("Sağmal Dönem: **90**.gun\nKuru dönem başlangıcı: 16.09.2026\n(190 gün sonra)");
        // Codes 1 to 19 have a card. The row before them and the two after them, 0, 20 and -1, pin
        // that a code outside that range gives none instead of an empty card.
        QTest::newRow("0") << 0 << 1 << false << QString() << QString() << QString();
        QTest::newRow("1") << 1 << 1 << true << icon("drm_dogum.png") << "Yeni Doğum Yaptı" << QString();
        QTest::newRow("2") << 2 << 1 << true << icon("drm_dusuk.png") << "Düşük Yaptı" << QString();
        QTest::newRow("3") << 3 << 1 << true << icon("drm_gebe_false.png") << "Negatif Gebelik Testi"
                           << QString();
        QTest::newRow("4") << 4 << 1 << true << icon("drm_hasta.png") << "Hastalık / Tedavi" << QString();
        // Codes 5 and 17 come twice because their text depends on gebe: a pregnant cow gets the
        // advice to test, an open one gets nothing for 5 and the repeat-breeding note for 17.
        QTest::newRow("5 pregnant") << 5 << 1 << true << icon("drm_kizginlik.png") << "Kızgınlık Görüldü"
                                    << heatText;
        QTest::newRow("5 open") << 5 << 0 << true << icon("drm_kizginlik.png") << "Kızgınlık Görüldü"
                                << QString();
        QTest::newRow("6") << 6 << 1 << true << icon("drm_tohumlama.png") << gebeTitle << kPregnancyText;
        QTest::newRow("7") << 7 << 1 << true << icon("drm_gebe.png") << gebeTitle << kPregnancyText;
        QTest::newRow("8") << 8 << 1 << true << icon("drm_gebe_soru.png") << gebeTitle << kPregnancyText;
        QTest::newRow("9") << 9 << 1 << true << icon("drm_kuru_inek.png") << "Kuruda" << kPregnancyText;
        QTest::newRow("10") << 10 << 1 << true << icon("drm_asi.png") << "Aşı Yapıldı" << QString();
        QTest::newRow("11") << 11 << 1 << true << icon("drm_sut_kes.png") << "Sütten Kesildi" << QString();
        // The title carries the weight of the KO event in pregnantCow, so this card is more than a
        // fixed title.
        QTest::newRow("12") << 12 << 1 << true << icon("drm_kilo_tarti.png") << "Tartı Sonucu: 450 Kg"
                            << QString();
        QTest::newRow("13") << 13 << 1 << true << icon("drm_sagmal_inek.png") << "Sağmal İnek" << milkingText;
        QTest::newRow("14") << 14 << 1 << true << icon("ic_biberon.png") << "Süt Buzağısı" << QString();
        QTest::newRow("15") << 15 << 1 << true << icon("drm_gebe_true.png") << gebeTitle << kPregnancyText;
        QTest::newRow("16") << 16 << 1 << true << icon("drm_open.png") << "Boş İnek" << QString();
        QTest::newRow("17 pregnant") << 17 << 1 << true << icon("drm_repeatbreed.png") << "Döl Tutma Sorunu"
                                     << heatText;
        QTest::newRow("17 open") << 17 << 0 << true << icon("drm_repeatbreed.png") << "Döl Tutma Sorunu"
                                 << "Tekrar eden başarısız tohumlamalar.";
        QTest::newRow("18") << 18 << 1 << true << icon("drm_postpartum.png") << "Postpartum Dönem"
                            << "Doğum sonrası yenilenme dönemi";
        QTest::newRow("19") << 19 << 1 << true << icon("drm_besi.png") << "Besiye Alındı" << QString();
        QTest::newRow("20") << 20 << 1 << false << QString() << QString() << QString();
        QTest::newRow("-1") << -1 << 1 << false << QString() << QString() << QString();
    }
    void stateCards() {
        QFETCH(int, code);
        QFETCH(int, gebe);
        QFETCH(bool, card);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // The default settings supply the 60 dry days behind the expected text of code 13.
        const std::optional<CowStateData> built =
            CowStateRules::stateCard(pregnantCow(gebe), code, CowRuleSettings{});
        QCOMPARE(built.has_value(), card);
        if (!card) {
            // Without a card the title function, asked directly, has to come back empty as well.
            QCOMPARE(CowStateRules::stateTitle(code, QString()), QString());
            return;
        }
        QCOMPARE(built->icon, icon);
        QCOMPARE(built->title, title);
        QCOMPARE(built->text, text);
    }

    // Calendar days between the reference day and the expected calving, whatever the hour.
    void pregnancyCountdown_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("calvingIn");
        QTest::addColumn<QString>("countdown");
        // One hour before and one after the usual 9 o'clock of the events, so a count by elapsed
        // hours instead of calendar days would differ between the rows.
        for (int hour : {8, 20}) {
            QTest::addRow("%02d:00 yesterday", hour) << hour << -1 << "(1 gün geçti)";
            QTest::addRow("%02d:00 today", hour) << hour << 0 << "(Bugün)";
            QTest::addRow("%02d:00 tomorrow", hour) << hour << 1 << "(1 gün kaldı)";
        }
    }
    void pregnancyCountdown() {
        QFETCH(int, hour);
        QFETCH(int, calvingIn);
        QFETCH(QString, countdown);
        const QDate calving = kToday.addDays(calvingIn);
        // Inseminated at a later hour than the reference on its own day: the count stays 280.
        const CowFacts facts = factsOf(row(5, 1, calving.toString(Qt::ISODate)),
                                       {ev(EventCat::TY, kToday.addDays(-280), 0, 23)}, at(hour));
        // With the reference at 08:00 and the insemination at 23:00, only 279 full days and 9
        // hours have passed, yet the text has to say 280.
        const QString text = CowStateRules::gebelikBilgi(facts);
        QVERIFY2(text.endsWith(countdown), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("**280**")));
    }

    // The text needs both a known insemination and a readable calving date. Each row takes away
    // one of them, and an unreadable date counts as a missing one.
    void pregnancyTextWithoutItsData_data() {
        QTest::addColumn<QString>("calving");
        QTest::addColumn<bool>("inseminated");
        QTest::newRow("no insemination") << "2026-11-15" << false;
        QTest::newRow("no expected calving") << "" << true;
        QTest::newRow("unreadable calving") << "soon" << true;
    }
    void pregnancyTextWithoutItsData() {
        QFETCH(QString, calving);
        QFETCH(bool, inseminated);
        QList<CowEvent> events{ev(EventCat::DY, kToday.addDays(-90))};
        // Prepended because the insemination is the later of the two events and the list runs
        // newest first.
        if (inseminated)
            events.prepend(ev(EventCat::TY, kToday.addDays(-30)));
        const CowFacts facts = factsOf(row(5, 1, calving), events);
        QCOMPARE(CowStateRules::gebelikBilgi(facts), QString());
        // Only the text depends on these dates: the card itself still appears, with its usual
        // title.
        const std::optional<CowStateData> card = CowStateRules::stateCard(facts, 7, CowRuleSettings{});
        QVERIFY(card);
        QCOMPARE(card->title, QStringLiteral("Gebelik Bilgi"));
    }

    // The warning needs more than 91 days in milk and an insemination that lies before the current
    // lactation. One made since then silences it, and so does a cow that was never inseminated,
    // even at 120 days.
    void lactationWarning_data() {
        QTest::addColumn<QString>("lactationStart"); // "DY", "AB1", "AB0"
        QTest::addColumn<int>("dim");
        QTest::addColumn<int>("inseminatedDaysAgo"); // -1: never
        QTest::addColumn<bool>("warning");
        QTest::newRow("91 days, inseminated before") << "DY" << 91 << 200 << false;
        QTest::newRow("92 days, inseminated before") << "DY" << 92 << 200 << true;
        QTest::newRow("120 days, inseminated since") << "DY" << 120 << 20 << false;
        QTest::newRow("120 days, never inseminated") << "DY" << 120 << -1 << false;
        QTest::newRow("abortion that started a lactation") << "AB1" << 120 << 200 << true;
    }
    void lactationWarning() {
        QFETCH(QString, lactationStart);
        QFETCH(int, dim);
        QFETCH(int, inseminatedDaysAgo);
        QFETCH(bool, warning);
        QList<CowEvent> events;
        // An insemination younger than the lactation goes in front of it and an older one behind
        // it, which keeps the list newest first. With 120 days in milk, 20 days ago comes first
        // and 200 days ago last. The value -1 meets neither condition, so no insemination is
        // added.
        if (inseminatedDaysAgo >= 0 && inseminatedDaysAgo < dim)
            events.append(ev(EventCat::TY, kToday.addDays(-inseminatedDaysAgo)));
        // The comparison yields 1 for "AB1", which is the deger of an abortion that starts a
        // lactation.
        events.append(lactationStart == "DY"
                          ? ev(EventCat::DY, kToday.addDays(-dim))
                          : ev(EventCat::AB, kToday.addDays(-dim), lactationStart == "AB1"));
        if (inseminatedDaysAgo > dim)
            events.append(ev(EventCat::TY, kToday.addDays(-inseminatedDaysAgo)));
        // The row has no expected calving, so no dry-off line stands between the day count and the
        // warning.
        const QString text = CowStateRules::sagmalBilgi(factsOf(row(5), events), 60);
        QVERIFY2(text.startsWith(QStringLiteral("Sağmal Dönem: **%1**.gun\n").arg(dim)), qPrintable(text));
        QCOMPARE(text.endsWith(kWarning), warning);
    }

    // An abortion with deger 0 starts no lactation, and as there is no calving either, no day
    // count can be given and the whole text stays empty.
    void abortionWithoutLactation() {
        const CowFacts facts = factsOf(row(5), {ev(EventCat::AB, kToday.addDays(-20), 0)});
        QCOMPARE(CowStateRules::sagmalBilgi(facts, 60), QString());
    }

    // The dry period starts the given number of days before calving: calving in 100 days with 60
    // dry days puts it 40 days ahead, on 19 April, and 45 dry days put it 55 days ahead, on 4 May.
    // On the day itself the line still shows with 0 days; one day later it is gone.
    void dryOffLine_data() {
        QTest::addColumn<int>("dryCowDays");
        QTest::addColumn<int>("calvingIn");
        QTest::addColumn<QString>("tail");
        QTest::newRow("absent: 60 days") << CowRuleSettings::kDefaultDryCowDays << 100
                                         << "Kuru dönem başlangıcı: 19.04.2026\n(40 gün sonra)";
        QTest::newRow("45 days") << 45 << 100 << "Kuru dönem başlangıcı: 04.05.2026\n(55 gün sonra)";
        QTest::newRow("dry-off today") << 60 << 60 << "Kuru dönem başlangıcı: 10.03.2026\n(0 gün sonra)";
        QTest::newRow("dry-off passed") << 60 << 59 << "";
    }
    void dryOffLine() {
        QFETCH(int, dryCowDays);
        QFETCH(int, calvingIn);
        QFETCH(QString, tail);
        // The same text is expected morning and evening, so the remaining days must be counted by
        // date and not by hours.
        for (int hour : {8, 20}) {
            const CowFacts facts = factsOf(
                row(5, 1, kToday.addDays(calvingIn).toString(Qt::ISODate)),
                {ev(EventCat::TY, kToday.addDays(-30)), ev(EventCat::DY, kToday.addDays(-90))}, at(hour));
            // The line break after the day count stays even when the dry-off line is left out, as
            // in the last row.
            QCOMPARE(CowStateRules::sagmalBilgi(facts, dryCowDays),
                     QStringLiteral("Sağmal Dönem: **90**.gun\n") + tail);
        }
    }

    // The empty breed shows the figures used when no breed is matched, and "Simmental" gets
    // exactly those while "Simental" has its own. "MONTOFON" and "jersey x" show that capitals or
    // further words after the name do not prevent a match. The four ages lie around the steps of
    // the cow weight: it changes at 24 months, holds through 29 and changes again at 30.
    void breedTables_data() {
        QTest::addColumn<QString>("breed");
        QTest::addColumn<int>("heifer");
        QTest::addColumn<int>("milk");
        QTest::addColumn<double>("fat");
        QTest::addColumn<QList<int>>("cowByAge"); // at 23, 24, 29 and 30 months
        QTest::newRow("Simental") << "Simental" << 390 << 20 << 4.0 << QList<int>{450, 500, 500, 590};
        QTest::newRow("Simmental") << "Simmental" << 380 << 25 << 3.7 << QList<int>{430, 490, 490, 550};
        QTest::newRow("MONTOFON") << "MONTOFON" << 380 << 20 << 4.0 << QList<int>{430, 490, 490, 550};
        QTest::newRow("jersey x") << "jersey x" << 320 << 14 << 5.0 << QList<int>{400, 420, 420, 440};
        QTest::newRow("empty") << "" << 380 << 25 << 3.7 << QList<int>{430, 490, 490, 550};
    }
    void breedTables() {
        QFETCH(QString, breed);
        QFETCH(int, heifer);
        QFETCH(int, milk);
        QFETCH(double, fat);
        QFETCH(QList<int>, cowByAge);
        QCOMPARE(CowFigures::duveKiloTahmin(breed), heifer);
        QCOMPARE(CowFigures::inekSutVerim(breed), milk);
        QCOMPARE(CowFigures::sutYagOran(breed), fat);
        const QList<int> ages{23, 24, 29, 30};
        for (int i = 0; i < ages.size(); ++i) {
            QCOMPARE(CowFigures::inekKiloTahmin(breed, ages[i]), cowByAge[i]);
            // The same through the ration input of a milking cow of that age (days of the month ignored).
            CowFacts facts = factsOf(row(5), {});
            facts.detay.breed = breed;
            // The reference day is the 10th, so a birth on the 28th has not yet completed its last
            // month: born on 28 March 2024, the cow is 23 full months old, but the expected age is
            // 24. Only year and month count. The 28th also exists in every month.
            const QDate month = kToday.addMonths(-ages[i]);
            facts.detay.birth = QDate(month.year(), month.month(), 28).toString(Qt::ISODate);
            const CowInfoRasyon info = CowFigures::rasyonInfo(facts);
            QCOMPARE(info.yas, ages[i]);
            QCOMPARE(info.kilo, cowByAge[i]);
            QCOMPARE(info.milk, milk);
            QCOMPARE(info.yag, fat);
        }
    }

    // The rows follow the classes from cow (5) down to calf (1). No breed is set, so the weights
    // of cows and heifers and the milk figures are those of an unknown breed, for example 550 kg
    // at 40 months, 25 for milk and 3.7 for fat.
    void rationInput_data() {
        QTest::addColumn<int>("snf");
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("res2");
        QTest::addColumn<QList<CowEvent>>("events");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<CowInfoRasyon>("expected");
        // The leading 3 is the hid that rationInput puts into the details. The row has id 7, so
        // the result must take its id from the details.
        const auto info = [](int kilo, int milk, int yas, int artis, RasyonType::Value type, double yag,
                             int gebe, int dim) {
            return CowInfoRasyon{3, kilo, milk, yas, artis, type, yag, gebe, dim};
        };
        const QString cowBirth = kToday.addMonths(-40).toString(Qt::ISODate);
        const auto ago = [](int days) { return kToday.addDays(-days); };
        // Fattening goes before the dry state: res2 is 9 here as in the next row, but the BA entry
        // makes the type besi. The weight is the 550 of the breed table, not the 500 of the entry.
        QTest::newRow("cow in fattening") << 5 << 0 << 9 << QList<CowEvent>{ev(EventCat::BA, ago(3), 500)}
                                          << cowBirth << info(550, 0, 40, 500, RasyonType::besi, 0, 0, 0);
        QTest::newRow("dry cow") << 5 << 0 << 9 << QList<CowEvent>{ev(EventCat::DY, ago(200))} << cowBirth
                                 << info(550, 0, 40, 0, RasyonType::kuru, 0, 0, 0);
        // Days in milk are passed on at 295 but given as 0 at 300, while the milk yield stays at
        // 25 in both rows.
        QTest::newRow("milking, 295 days")
            << 5 << 0 << 0 << QList<CowEvent>{ev(EventCat::DY, ago(295))} << cowBirth
            << info(550, 25, 40, 0, RasyonType::sagmal, 3.7, 0, 295);
        QTest::newRow("milking, 300 days") << 5 << 0 << 0 << QList<CowEvent>{ev(EventCat::DY, ago(300))}
                                           << cowBirth << info(550, 25, 40, 0, RasyonType::sagmal, 3.7, 0, 0);
        // The 40 is the number of days since the insemination. The row's own gebe flag is 0, so
        // the figure comes from the event alone.
        QTest::newRow("heifer inseminated") << 4 << 0 << 0 << QList<CowEvent>{ev(EventCat::TY, ago(40))}
                                            << kToday.addMonths(-18).toString(Qt::ISODate)
                                            << info(380, 0, 18, 850, RasyonType::duve, 0, 40, 0);
        // The BA entry turns the type from duve to besi and the gain from 850 to 700; the weight
        // again comes from the table and not from the 300 of the entry.
        QTest::newRow("heifer in fattening") << 4 << 0 << 0 << QList<CowEvent>{ev(EventCat::BA, ago(5), 300)}
                                             << kToday.addMonths(-18).toString(Qt::ISODate)
                                             << info(380, 0, 18, 700, RasyonType::besi, 0, 0, 0);
        // A weighed animal is taken to have grown since its last weighing, at a lower rate once
        // that is more than 35 days back. From 200 kg the young bull reaches 226 after 35 days but
        // only 222 after 36, and the weaner 221 and then 218.
        for (int days : {10, 34, 35, 36}) {
            const int bull[] = {207, 225, 226, 222};
            const int young[] = {206, 220, 221, 218};
            // Maps the days to the index of the expected weight: 10 to 0, then 34, 35 and 36 to 1,
            // 2 and 3.
            const int i = days == 10 ? 0 : days - 33;
            QTest::addRow("young bull weighed %d days ago", days)
                << 3 << 1 << 0 << QList<CowEvent>{ev(EventCat::KO, ago(days), 200)} << cowBirth
                << info(bull[i], 0, 40, 1200, RasyonType::besi, 0, 0, 0);
            QTest::addRow("weaner weighed %d days ago", days)
                << 2 << 0 << 0 << QList<CowEvent>{ev(EventCat::KO, ago(days), 200)}
                << kToday.addMonths(-10).toString(Qt::ISODate)
                << info(young[i], 0, 10, 850, RasyonType::besi, 0, 0, 0);
        }
        // Without a weighing the weight is an estimate by age, 350 kg here at 10 months and 400 in
        // the next row at 12. The gain differs by sex, 1100 for this male and 850 for the females.
        QTest::newRow("male weaner, never weighed")
            << 2 << 1 << 0 << QList<CowEvent>{} << kToday.addMonths(-10).toString(Qt::ISODate)
            << info(350, 0, 10, 1100, RasyonType::besi, 0, 0, 0);
        QTest::newRow("weaner of 12 months")
            << 2 << 0 << 0 << QList<CowEvent>{} << kToday.addMonths(-12).toString(Qt::ISODate)
            << info(400, 0, 12, 850, RasyonType::besi, 0, 0, 0);
        // With no birth date the age is taken as 30 months, which also puts the weight at the 400
        // kg of the older weaners.
        QTest::newRow("weaner without birth date")
            << 2 << 0 << 0 << QList<CowEvent>{} << "" << info(400, 0, 30, 850, RasyonType::besi, 0, 0, 0);
        QTest::newRow("calf") << 1 << 0 << 0 << QList<CowEvent>{}
                              << kToday.addMonths(-2).toString(Qt::ISODate)
                              << info(250, 0, 2, 850, RasyonType::besi, 0, 0, 0);
    }
    void rationInput() {
        QFETCH(int, snf);
        QFETCH(int, gender);
        QFETCH(int, res2);
        QFETCH(QList<CowEvent>, events);
        QFETCH(QString, birth);
        QFETCH(CowInfoRasyon, expected);
        ListCow cow = row(snf);
        cow.res2 = res2;
        CowFacts facts = factsOf(cow, events);
        facts.detay.hid = 3;
        // Sex is set in the details because the row built by the helper does not carry it.
        facts.detay.gender = Gender::fromRawValue(gender);
        // An empty column leaves the birth field as a new record has it, which is the case of an
        // unknown date.
        if (!birth.isEmpty())
            facts.detay.birth = birth;
        QCOMPARE(CowFigures::rasyonInfo(facts), expected);
    }

    // A male or a fattening animal always gets the series. Another female needs to be at most 13
    // months old or to have a recent weighing: 119 days ago is enough, 121 is not. An unknown
    // birth date does not count as young.
    void weightSeriesShown_data() {
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("ageMonths");      // -1: no birth date
        QTest::addColumn<int>("weighedDaysAgo"); // -1: never
        QTest::addColumn<bool>("fattening");
        QTest::addColumn<bool>("shown");
        QTest::newRow("female of 13 months") << 0 << 13 << -1 << false << true;
        QTest::newRow("female of 14 months") << 0 << 14 << -1 << false << false;
        QTest::newRow("weighed 119 days ago") << 0 << 30 << 119 << false << true;
        QTest::newRow("weighed 121 days ago") << 0 << 30 << 121 << false << false;
        QTest::newRow("no birth date, not weighed") << 0 << -1 << -1 << false << false;
        QTest::newRow("male of any age") << 1 << 60 << -1 << false << true;
        QTest::newRow("female in fattening") << 0 << 60 << -1 << true << true;
    }
    void weightSeriesShown() {
        QFETCH(int, gender);
        QFETCH(int, ageMonths);
        QFETCH(int, weighedDaysAgo);
        QFETCH(bool, fattening);
        QFETCH(bool, shown);
        QList<CowEvent> events;
        if (weighedDaysAgo >= 0)
            events.append(ev(EventCat::KO, kToday.addDays(-weighedDaysAgo), 400));
        if (fattening)
            events.append(ev(EventCat::BA, kToday.addDays(-200), 300));
        // The reference hour is before the 9 o'clock of the events, so the weighing of 121 days
        // ago lies only 120 days and 23 hours back and is still too old.
        CowFacts facts = factsOf(row(gender ? 3 : 5), events, at(8));
        facts.detay.gender = Gender::fromRawValue(gender);
        if (ageMonths >= 0)
            facts.detay.birth = kToday.addMonths(-ageMonths).toString(Qt::ISODate);
        QCOMPARE(CowFigures::showsKiloSeries(facts), shown);
    }

    // Pounds are rounded to a whole number: 450 kg is about 992.08 lb and shows as 992. An animal
    // without a weighing gives 0 in the chosen unit instead of an empty text.
    void weightText_data() {
        QTest::addColumn<int>("weight"); // 0: no weighing
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("450 kg") << 450 << "birim_metric"
                                << "450 Kg";
        QTest::newRow("450 kg in pounds") << 450 << "birim_imperial"
                                          << "992 Lbs";
        QTest::newRow("thousands grouped") << 1250 << "birim_metric"
                                           << "1.250 Kg";
        QTest::newRow("none, metric") << 0 << "birim_metric"
                                      << "0 Kg";
        QTest::newRow("none, imperial") << 0 << "birim_imperial"
                                        << "0 Lbs";
    }
    void weightText() {
        QFETCH(int, weight);
        QFETCH(QString, units);
        QFETCH(QString, text);
        // The latest weighing counts, not the heaviest; a fattening entry is no weighing.
        QList<CowEvent> events{ev(EventCat::BA, kToday.addDays(-1), 999)};
        // The older weighing of 600 is above the 450 of the first rows, so picking the heaviest
        // would fail there. With weight 0 only the fattening entry of 999 remains, and it must not
        // be shown.
        if (weight > 0)
            events << ev(EventCat::KO, kToday.addDays(-2), weight)
                   << ev(EventCat::KO, kToday.addDays(-40), 600);
        QCOMPARE(CowFigures::weightText(events, units), text);
    }

    // A cow qualifies by class alone, while a heifer needs a readable birth date; the one here is
    // 18 months old. The young bull is older than that heifer and is still left out, so age alone
    // does not decide.
    void calvesAndMilk_data() {
        QTest::addColumn<int>("snf");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<bool>("gets");
        QTest::newRow("cow without birth date") << 5 << "" << true;
        QTest::newRow("heifer") << 4 << "2024-09-01" << true;
        QTest::newRow("heifer without birth date") << 4 << "" << false;
        QTest::newRow("heifer with unreadable birth date") << 4 << "someday" << false;
        QTest::newRow("young bull") << 3 << "2023-01-01" << false;
        QTest::newRow("weaner") << 2 << "2025-06-01" << false;
        QTest::newRow("calf") << 1 << "2026-01-01" << false;
    }
    void calvesAndMilk() {
        QFETCH(int, snf);
        QFETCH(QString, birth);
        QFETCH(bool, gets);
        CowFacts facts = factsOf(row(snf), {});
        if (!birth.isEmpty())
            facts.detay.birth = birth;
        QCOMPARE(CowFigures::getsCalvesAndMilk(facts), gets);
        // With no animal shown there is no row to read a class from, and the answer has to be no.
        QVERIFY(!CowFigures::getsCalvesAndMilk(factsOf(std::nullopt, {})));
    }
};

// The rules need only Qt's core classes, so the test starts without a GUI application and runs
// without a display.
QTEST_GUILESS_MAIN(TstCowStateRules)
#include "tst_cow_state_rules.moc"
