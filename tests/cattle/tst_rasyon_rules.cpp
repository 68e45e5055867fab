// The ration pick list's rules: how a saved ration suits an animal, and the texts of its feed lines and
// costs.
#include "json_read.h"
#include "rasyon_rules.h"

#include <QTest>

namespace {

// A ration as "raslist" sends it.
SavedRasyon ration(const QByteArray& json) {
    // The view points into the QByteArray without copying it, and the parse ends before the
    // caller's literal goes away.
    const std::optional<SavedRasyon> read = parseJson<SavedRasyon>(std::string_view(json.constData(), size_t(json.size())));
    // Ends the whole run rather than one row: a literal that can't be read is a mistake in the
    // table below, not a verdict to compare.
    if (!read)
        qFatal("unreadable test ration");
    return *read;
}

} // namespace

class TstRasyonRules : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a saved ration, the animal's weight and type, and the verdict. Both enums
    // travel as int. For an animal of 600 the limits are 540 (0.9 times its weight) and 708 (1.18
    // times); a target on a limit is already mumkun, and just 541 to 707 give uygun.
    void verdict_data() {
        QTest::addColumn<QByteArray>("rasyon");
        QTest::addColumn<int>("kilo");
        QTest::addColumn<int>("animalType");
        QTest::addColumn<int>("expected");
        const int sagmal = RasyonType::sagmal;
        QTest::newRow("540 for 600: at the lower bound")
            << QByteArray(R"({"type":"sagmal","rasfor":{"bw":540}})") << 600 << sagmal << int(RasyonSelectable::mumkun);
        QTest::newRow("541 for 600") << QByteArray(R"({"type":"sagmal","rasfor":{"bw":541}})") << 600 << sagmal
                                     << int(RasyonSelectable::uygun);
        QTest::newRow("707 for 600") << QByteArray(R"({"type":"sagmal","rasfor":{"bw":707}})") << 600 << sagmal
                                     << int(RasyonSelectable::uygun);
        QTest::newRow("708 for 600: at the upper bound")
            << QByteArray(R"({"type":"sagmal","rasfor":{"bw":708}})") << 600 << sagmal << int(RasyonSelectable::mumkun);
        // Without a target weight there is nothing to compare, so a ration of the right type stays
        // mumkun, neither uygun nor degil.
        QTest::newRow("no target weight") << QByteArray(R"({"type":"sagmal","rasfor":{"milk":30}})") << 600 << sagmal
                                          << int(RasyonSelectable::mumkun);
        QTest::newRow("no target at all") << QByteArray(R"({"type":"sagmal"})") << 600 << sagmal
                                          << int(RasyonSelectable::mumkun);
        // Weight 0 counts as unknown: the target of 600 is not held against limits that would both
        // be 0.
        QTest::newRow("weight 0") << QByteArray(R"({"type":"sagmal","rasfor":{"bw":600}})") << 0 << sagmal
                                  << int(RasyonSelectable::mumkun);
        // The type decides before the weight: a target equal to the animal's own weight doesn't
        // save a ration of another type.
        QTest::newRow("another type") << QByteArray(R"({"type":"kuru","rasfor":{"bw":600}})") << 600 << sagmal
                                      << int(RasyonSelectable::degil);
        QTest::newRow("no type") << QByteArray(R"({"rasfor":{"bw":600}})") << 600 << sagmal
                                 << int(RasyonSelectable::degil);
        // A type no value has reads as sagmal.
        QTest::newRow("unknown type, milking animal")
            << QByteArray(R"({"type":"Kuru","rasfor":{"bw":600}})") << 600 << sagmal << int(RasyonSelectable::uygun);
        QTest::newRow("unknown type, dry animal") << QByteArray(R"({"type":"Kuru","rasfor":{"bw":600}})") << 600
                                                  << int(RasyonType::kuru) << int(RasyonSelectable::degil);
    }
    void verdict() {
        QFETCH(QByteArray, rasyon);
        QFETCH(int, kilo);
        QFETCH(int, animalType);
        QFETCH(int, expected);
        QCOMPARE(int(RasyonRules::verdict(ration(rasyon), kilo, RasyonType::Value(animalType))), expected);
    }

    // The total is worked out from the unrounded amount: 0.08 x 45 gives 3.6, where the shown 0.1
    // would give 4.5. For no animal or one, the multiplication is left out.
    void feedAmount_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("mik");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no animals") << "en_US" << 2.5 << 0 << "2.5 kg";
        QTest::newRow("one animal") << "en_US" << 2.5 << 1 << "2.5 kg";
        QTest::newRow("three animals") << "en_US" << 2.5 << 3 << "2.5 kg x3 = 7.5 kg";
        QTest::newRow("three animals, Turkish") << "tr_TR" << 2.5 << 3 << "2,5 kg x3 = 7,5 kg";
        QTest::newRow("rounded to one decimal") << "en_US" << 0.08 << 45 << "0.1 kg x45 = 3.6 kg";
    }
    void feedAmount() {
        QFETCH(QString, locale);
        QFETCH(double, mik);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(RasyonRules::feedAmountText(mik, count, QLocale(locale)), expected);
    }

    // The space before the currency is a no-break space, so an ordinary space in the result fails
    // the row. Digits and separators follow the locale, while TRY becomes TL in both languages and
    // EUR keeps its code.
    void money_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        // As every page writes money: the amount first, lira as TL.
        QTest::newRow("lira, Turkish") << "tr_TR" << "TRY" << 385.5 << QString::fromUtf8("385,50\u00a0TL");
        QTest::newRow("lira, English") << "en_US" << "TRY" << 1540.0 << QString::fromUtf8("1,540.00\u00a0TL");
        QTest::newRow("euro, English") << "en_US" << "EUR" << 1540.0 << QString::fromUtf8("1,540.00\u00a0EUR");
        QTest::newRow("nothing on it") << "tr_TR" << "TRY" << 0.0 << QString::fromUtf8("0,00\u00a0TL");
    }
    void money() {
        QFETCH(QString, locale);
        QFETCH(QString, currency);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(RasyonRules::money(amount, currency, QLocale(locale)), expected);
    }
};

// A core application is enough here, as the rules return values and texts and open no window.
QTEST_GUILESS_MAIN(TstRasyonRules)
#include "tst_rasyon_rules.moc"
