// Interface enumerations: declaration order, text forms and label keys.
#include "account_records.h"
#include "app_screen.h"
#include "archive_records.h"
#include "content_screen.h"
#include "cow_list_records.h"
#include "enum_text.h"
#include "event_cow_select.h"
#include "event_records.h"
#include "localization.h"
#include "notif_mode.h"
#include "toast_pos.h"

#include <QTest>

namespace {

// Pins the interface enumerations as plain text, so that a renamed, moved or renumbered enumerator
// shows up as a string mismatch. Each check turns an enumeration into a QString and compares it
// with a literal: the `_data` slots build the rows, and the slot of the same name fetches and
// compares them once per row. Key order and numbering are read through QMetaEnum, so the
// enumerations have to be registered with Qt's meta-object system. The label test also goes
// through the shared Localization instance and has to choose a language before it reads a label.
template <class E> QString keysInOrder() {
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    QStringList keys;
    for (int i = 0; i < meta.keyCount(); ++i) {
        // Values must run 0, 1, 2 without gaps. A second key with value 5 would return "value 5 at
        // position 1" in place of the key list, so the failed comparison itself names the culprit.
        if (meta.value(i) != i)
            return QStringLiteral("value %1 at position %2").arg(meta.value(i)).arg(i);
        keys << QString::fromLatin1(meta.key(i));
    }
    return keys.join(u' ');
}

} // namespace

class TstProtocolEnums : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with order() by the `_data` suffix; renaming one without the other
    // leaves order() without its rows.
    void order_data();
    void order();
    void textForm_data();
    void textForm();
    void eventCowSelectLabelKeys();
};

void TstProtocolEnums::order_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("AppScreen") << keysInOrder<AppScreen::Value>() << "Splash Login App";
    QTest::newRow("ContentScreen")
        << keysInOrder<ContentScreen::Value>()
        << "Summary CattleList Milk Finance Ration Events Notifs Disposed Settings "
           "Profile SireList HerdList Tarla Araclar Notlar Raporlar";
    QTest::newRow("ToastPos") << keysInOrder<ToastPos::Value>() << "top bottom";
    QTest::newRow("NotifMode") << keysInOrder<NotifMode::Value>() << "day week month";
    QTest::newRow("EventCowSelect")
        << keysInOrder<EventCowSelect::Value>()
        << "all male female cows heifers calves pregnant milking dry fresh open besi";
    // Qt matches columns by position, so the value actually read goes first and the expected
    // literal second, as in QCOMPARE.
    QTest::newRow("CusNotifType") << keysInOrder<CusNotifType::Value>()
                                  << "afterBirth afterKG afterTY afterDY beforeDY";
    QTest::newRow("LoginType") << keysInOrder<LoginType::Value>() << "velbrook google apple";
    QTest::newRow("EventCat") << keysInOrder<EventCat::Value>() << "DY HG DW TY KG AY SK KA GK AB KO BA DD";
    QTest::newRow("DogumScore") << keysInOrder<DogumScore::Value>() << "normal guc olu";
    QTest::newRow("SemenType") << keysInOrder<SemenType::Value>() << "suni dogal";
    QTest::newRow("DisSebep") << keysInOrder<DisSebep::Value>() << "died sold culled lost other";
    QTest::newRow("ListSelect")
        << keysInOrder<ListSelect::Value>()
        << "all hasta gebe sagmal kuru tohum fresh open besi inek duve tosun dana buzagi";
    QTest::newRow("CowOrder") << keysInOrder<CowOrder::Value>()
                              << "kupe kupeDown isim isimDown dogum dogumDown kayit kayitDown calving uyari";
}

void TstProtocolEnums::order() {
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QCOMPARE(keys, expected);
}

void TstProtocolEnums::textForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("AppScreen") << enumText(AppScreen::Login) << "AppScreen.Login";
    QTest::newRow("ContentScreen") << enumText(ContentScreen::Notifs) << "ContentScreen.Notifs";
    QTest::newRow("ToastPos") << enumText(ToastPos::bottom) << "ToastPos.bottom";
    QTest::newRow("NotifMode") << enumText(NotifMode::week) << "NotifMode.week";
    QTest::newRow("EventCowSelect") << enumText(EventCowSelect::calves) << "EventCowSelect.calves";
    QTest::newRow("LoginType") << enumText(LoginType::google) << "LoginType.google";
    QTest::newRow("CusNotifType") << enumText(CusNotifType::beforeDY) << "CusNotifType.beforeDY";
    // This row has no type prefix: name() gives the bare key, while enumText() puts the type and a
    // dot before it.
    QTest::newRow("wire name") << CusNotifType::name(CusNotifType::afterBirth) << "afterBirth";
}

void TstProtocolEnums::textForm() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// The keys can't be derived from the enumerator names: `all` maps to evt_bulk_tumu, `calves` to
// evt_bulk_calf and `pregnant` to evt_bulk_preg. They are therefore listed in full, in declaration
// order, and a new enumerator needs its key added at the same place.
void TstProtocolEnums::eventCowSelectLabelKeys() {
    QStringList keys;
    const QMetaEnum meta = QMetaEnum::fromType<EventCowSelect::Value>();
    for (int i = 0; i < meta.keyCount(); ++i)
        keys << EventCowSelect::labelKey(EventCowSelect::Value(meta.value(i)));
    QCOMPARE(keys.join(u' '), QStringLiteral("evt_bulk_tumu evt_bulk_male evt_bulk_female evt_bulk_cows "
                                             "evt_bulk_heifers evt_bulk_calf evt_bulk_preg evt_bulk_milk "
                                             "evt_bulk_dry evt_bulk_fresh evt_bulk_open evt_bulk_besi"));

    // Labels follow the interface language.
    Localization& loc = Localization::instance();
    // The locale belongs to a shared instance, so it is set explicitly before the first label is
    // read. `female` is then read in both languages, which shows that a label is looked up at each
    // call and not kept from the first one.
    loc.setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(EventCowSelect::label(EventCowSelect::all), QStringLiteral("Tümü"));
    QCOMPARE(EventCowSelect::label(EventCowSelect::female), QStringLiteral("Dişiler"));
    loc.setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(EventCowSelect::label(EventCowSelect::female), QStringLiteral("Female"));
    // Leaves the shared instance in Turkish, so the English setting doesn't outlast this test.
    loc.setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

// Runs on a QCoreApplication, without a display. The moc include below is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstProtocolEnums)
#include "tst_protocol_enums.moc"
