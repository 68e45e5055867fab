/*
 * Checks how a key becomes a shown text: through the application's own tables, through small
 * tables made up in place, with values filled into placeholders, and through Qt's translate call
 * once a lookup is attached. The tests that look up a text build their own Localization from
 * tables, a current locale and US English as the fallback. The application's lookup is shared
 * state beside these: localizeWith needs it in Turkish, and the system locale test, declared last,
 * sets it back to Turkish after its event has moved it.
 */
#include "app_languages.h"
#include "localization.h"
#include "localization_ext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
const QLocale trTR(QLocale::Turkish, QLocale::Turkey);
const QLocale enUS(QLocale::English, QLocale::UnitedStates);

// Collects the distinct placeholders of a text. The pattern takes trailing digits along, so "@val1
// @val2 @val1" gives {@val1, @val2}, and a bare @val is a different element from @val1. Order and
// repeats are lost, which leaves a translation free to place its values where its grammar wants
// them.
QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("@val\\d*"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
        found.insert(m.captured());
    return found;
}
} // namespace

// QTest calls the private slots in the order of their declaration and runs a test once for each
// row of the slot named like it with _data behind. A test that switches the application's lookup
// has to switch it back before it ends.
class TestLocalization : public QObject {
    Q_OBJECT

private slots:
    void appTables_data();
    void appTables();
    void emptyRowsStayEmpty();
    void lookupOrder_data();
    void lookupOrder();
    void localizeWith_data();
    void localizeWith();
    void tablesHoldSameKeysAndPlaceholders();
    void qsTrReadsTheTables();
    void systemLocaleChangeFollowsTheSystem();
};

void TestLocalization::appTables_data() {
    QTest::addColumn<QLocale>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("turkish") << trTR << "shared_save"
                             << "Kaydet";
    QTest::newRow("english") << enUS << "shared_save"
                             << "Save";
    // German has no table here, so the answer comes from the fallback locale given to the
    // constructor, not from the key.
    QTest::newRow("german falls back to english")
        << QLocale(QLocale::German, QLocale::Germany) << "shared_save"
        << "Save";
    // The one key that English may lack; tablesHoldSameKeysAndPlaceholders names it as its
    // exception.
    QTest::newRow("turkish-only key") << trTR << "genfunc_sutten_kes_zaman"
                                      << "Sütten kesme zamanı yaklaşıyor";
    // A text that is no key comes back unchanged, so callers may pass plain text through the same
    // lookup.
    QTest::newRow("text that is no key") << trTR << "Rasyon & Stok Modülü"
                                         << "Rasyon & Stok Modülü";
    QTest::newRow("unknown key in english") << enUS << "no_such_key"
                                            << "no_such_key";
    QTest::newRow("app_dil tr") << trTR << "app_dil"
                                << "tr";
    QTest::newRow("app_dil en") << enUS << "app_dil"
                                << "en";
    // The code follows the table that answers, not the locale asked for: French falls back to
    // English and gets "en".
    QTest::newRow("app_dil other language") << QLocale(QLocale::French, QLocale::France) << "app_dil"
                                            << "en";
    QTest::newRow("units metric first") << trTR << "olcu_birimleri"
                                        << "birim_metric,birim_imperial";
    QTest::newRow("units imperial first") << enUS << "olcu_birimleri"
                                          << "birim_imperial,birim_metric";
    QTest::newRow("service error tr") << trTR << "svcerr_session"
                                      << "Oturumunuzun süresi doldu, lütfen tekrar giriş yapınız.";
    QTest::newRow("service error en") << enUS << "svcerr_photolimit"
                                      << "At most 3 photos can be added.";
    // The blank at the end belongs to the text, so a lookup that trimmed its result would fail
    // this row.
    QTest::newRow("trailing blank kept") << trTR << "durumKOr"
                                         << "Tartı Sonucu: ";
}

void TestLocalization::appTables() {
    QFETCH(QLocale, current);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const Localization localization(AppLanguages::keys(), current, enUS);
    QCOMPARE(localization.translate(key), expected);
}

void TestLocalization::emptyRowsStayEmpty() {
    // A row kept empty on purpose (no address invented) must not show its key.
    const Localization localization(AppLanguages::keys(), trTR, enUS);
    const QString address = localization.translate(QStringLiteral("sidemenu_webadres"));
    QVERIFY(address.isEmpty());
    // Empty and null differ for Qt: QCoreApplication::translate takes a null result from a
    // translator as "not found" and goes on to the source text, which here would be the key.
    QVERIFY(!address.isNull());
}

void TestLocalization::lookupOrder_data() {
    QTest::addColumn<QLocale>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("current table") << trTR << "both"
                                   << "tr text";
    QTest::newRow("key only in english") << trTR << "onlyEn"
                                         << "en text";
    QTest::newRow("country table before language table") << enUS << "both"
                                                         << "en_US text";
    // "onlyCountry" stands in both en and en_US with different texts. Turkish lacks it, so the
    // fallback's tables are searched, and en_US has to answer before en.
    QTest::newRow("fallback country table first") << trTR << "onlyCountry"
                                                  << "en_US only";
    QTest::newRow("in no table") << trTR << "missing"
                                 << "missing";
}

// The rows together fix the order of search: the current locale's country table, its language
// table, the fallback's country table, its language table, and last the key itself. For trTR,
// "onlyEn" is missing from tr and en_US and is found in en.
void TestLocalization::lookupOrder() {
    QFETCH(QLocale, current);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const TranslationTables tables{
        {QStringLiteral("tr"), {{QStringLiteral("both"), QStringLiteral("tr text")}}},
        {QStringLiteral("en"),
         {{QStringLiteral("both"), QStringLiteral("en text")},
          {QStringLiteral("onlyEn"), QStringLiteral("en text")},
          {QStringLiteral("onlyCountry"), QStringLiteral("en text")}}},
        {QStringLiteral("en_US"),
         {{QStringLiteral("both"), QStringLiteral("en_US text")},
          {QStringLiteral("onlyCountry"), QStringLiteral("en_US only")}}},
    };
    const Localization localization(tables, current, enUS);
    QCOMPARE(localization.translate(key), expected);
}

// The number of values decides how a text is filled. One value replaces the bare @val, several
// replace @val1, @val2 and so on, and none returns the key without looking it up for display.
void TestLocalization::localizeWith_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two values in order")
        << "FinAdd_isltoptutar" << QStringList{"Gelir", "TRY"} << "Gelir Tutarı (TRY):";
    QTest::newRow("one value") << "AddCowMilk_title" << QStringList{"lt"} << "Birey Süt Ekle (lt)";
    QTest::newRow("no values gives the key") << "AddCowMilk_title" << QStringList{} << "AddCowMilk_title";
    // One value replaces just the characters "@val", so a text with @val1 and @val2 keeps the
    // digits: "x" leaves x1 and x2.
    QTest::newRow("one value into numbered text keeps digits")
        << "genfunc_hastalik_tedavi" << QStringList{"x"} << "(x1) Hastalık-tedavi süreci: x2.gün";
    // Two values fill the first two numbers; @val3 and @val4 have no value and stay visible
    // instead of being emptied.
    QTest::newRow("missing numbered values stay")
        << "genfunc_kilo_caa_sonuc" << QStringList{"412", "Kg"} << "Son Tartı: 412 Kg, CAA: @val3 @val4";
    // With two values the numbered forms are sought, and the bare @val in this text matches
    // neither.
    QTest::newRow("bare val untouched by several values")
        << "AddCowMilk_title" << QStringList{"lt", "x"} << "Birey Süt Ekle (@val)";
    // The lookup returns the unknown key itself, and that text is then filled like a table text.
    QTest::newRow("unknown key filled as it stands") << "Toplam @val" << QStringList{"5"} << "Toplam 5";
}

void TestLocalization::localizeWith() {
    QFETCH(QString, key);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    const Localization localization(AppLanguages::keys(), trTR, enUS);
    QCOMPARE(localization.localizeWith(key, values), expected);
    // The free function uses the application's lookup, which starts in Turkish.
    QCOMPARE(LocalizationExt::localizeWith(key, values), expected);
}

void TestLocalization::tablesHoldSameKeysAndPlaceholders() {
    const TranslationTable tr = AppLanguages::table(QStringLiteral("tr"));
    const TranslationTable en = AppLanguages::table(QStringLiteral("en"));
    QVERIFY(!tr.isEmpty());
    QVERIFY(!en.isEmpty());

    const QSet<QString> trKeys(tr.keyBegin(), tr.keyEnd());
    const QSet<QString> enKeys(en.keyBegin(), en.keyEnd());
    // English keys must be a subset of the Turkish ones. The loop below relies on this: tr.value()
    // on a missing key would give an empty text and hide the real cause.
    QCOMPARE(enKeys - trKeys, QSet<QString>{});
    const QSet<QString> onlyTurkish = trKeys - enKeys;
    // Subtracting the allowed key first lets the test pass whether English holds it or not; a
    // second Turkish-only key fails, and the message lists them.
    QVERIFY2((onlyTurkish - QSet<QString>{QStringLiteral("genfunc_sutten_kes_zaman")}).isEmpty(),
             qPrintable(QStringList(onlyTurkish.values()).join(u", ")));

    for (auto it = en.constBegin(); it != en.constEnd(); ++it) {
        const QSet<QString> inEnglish = placeholders(it.value());
        const QSet<QString> inTurkish = placeholders(tr.value(it.key()));
        // Compared as sets, so "@val1 @val2" agrees with "@val2 @val1", while a missing number or
        // a bare @val against @val1 fails with the key as the message.
        QVERIFY2(inEnglish == inTurkish, qPrintable(it.key()));
    }
}

void TestLocalization::qsTrReadsTheTables() {
    Localization localization(AppLanguages::keys(), enUS, enUS);
    // Without this call the object answers its own translate() but not
    // QCoreApplication::translate, which the checks below go through.
    localization.attachToApplication();
    QCOMPARE(QCoreApplication::translate("LoginPageView", "shared_save"), QStringLiteral("Save"));
    QCOMPARE(QCoreApplication::translate("LoginPageView", "Görevler"), QStringLiteral("Görevler"));
    // QString compares null and empty as equal, so this accepts both; what it rules out is the key
    // showing up in place of the empty row.
    QCOMPARE(QCoreApplication::translate("LoginPageView", "sidesocial_youtubelink"), QString());
}

void TestLocalization::systemLocaleChangeFollowsTheSystem() {
    if (QLocale::system() == trTR)
        QSKIP("the system locale is the start locale: nothing to follow");
    Localization localization(AppLanguages::keys(), trTR, enUS);
    localization.attachToApplication();
    // Created after attaching, so the counts below hold just the signals caused by the two events.
    QSignalSpy changed(&localization, &Localization::languageChanged);

    // A widget's own locale change is no change of the system's.
    QObject widgetLike;
    // Event filters on the application object also see events sent to other objects, so the
    // receiver has to be told apart, not just the event type.
    QEvent ownChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&widgetLike, &ownChange);
    QCOMPARE(changed.count(), 0);

    QEvent systemChange(QEvent::LocaleChange);
    // sendEvent delivers before it returns, so the signal count and the locale can be checked at
    // once without an event loop.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &systemChange);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(localization.currentLocale(), QLocale::system());
    // The tests run with LANG=C.UTF-8: neither Turkish nor English, so English through the fallback.
    if (QLocale::system().language() != QLocale::Turkish) {
        // The current locale is the system's, yet the code names the table in use, as with French
        // in appTables.
        QCOMPARE(localization.languageCode(), QStringLiteral("en"));
        QCOMPARE(localization.translate(QStringLiteral("shared_save")), QStringLiteral("Save"));
    }
    // The application's lookup followed the same event; later tests expect it in Turkish again.
    Localization::instance().setCurrentLocale(trTR);
}

// Creates a QCoreApplication without a GUI, which the translate and sendEvent calls need. The moc
// include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
