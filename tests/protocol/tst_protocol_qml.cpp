// QML reads the protocol module: enumerations by name and account records as value types.
#include "account_records.h"
#include "summary_records.h"
#include "app_runtime.h"
#include "app_screen.h"
#include "archive_records.h"
#include "cow_detail_records.h"
#include "content_screen.h"
#include "event_records.h"
#include "reminder_records.h"
#include "cow_list_records.h"
#include "finance_records.h"
#include "milk_records.h"
#include "sire_records.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace {

// The type under which QML sees a field: no value as the value type's default, an enumeration in its
// wire form or as itself.
template <class T> struct QmlSeen { using type = T; };
// An optional field is expected under its bare type: std::optional<QString> has to appear as
// QString. QML then can't tell an absent value from a default one through this property alone.
template <class T> struct QmlSeen<std::optional<T>> { using type = T; };
// An enumeration with a JSON codec takes the type its encode function returns, so the expectation
// follows the codec, whether that gives text or a number, and needs no change here when the codec
// changes.
template <JsonEnumType E> struct QmlSeen<E> {
    using type = std::invoke_result_t<decltype(JsonEnum<E>::encode), E>;
};
// Needed beside the two forms above: without it an optional enumeration would match the plain
// optional form and be expected as E itself instead of its encoded type. The constraint makes this
// form the more specialized one, so the choice is not ambiguous.
template <JsonEnumType E> struct QmlSeen<std::optional<E>> {
    using type = std::invoke_result_t<decltype(JsonEnum<E>::encode), E>;
};
// The second type a property may have. For a field that is no enumeration it equals QmlSeen, so
// the extra comparison accepts nothing more; just the two enumeration forms below widen the check.
template <class T> struct QmlSeenAlso { using type = typename QmlSeen<T>::type; };
template <JsonEnumType E> struct QmlSeenAlso<E> { using type = E; };
template <JsonEnumType E> struct QmlSeenAlso<std::optional<E>> { using type = E; };

// Every described field of T that is not a property of the same name and type, one per line.
template <class T> QString fieldsWithoutProperty() {
    // One entry is gathered per mismatch instead of stopping at the first, so a single run shows
    // every field of the record that needs attention.
    QStringList missing;
    // T needs a static meta-object, as Q_GADGET or Q_OBJECT gives it; a record without one stops
    // the build here rather than failing a row.
    const QMetaObject& meta = T::staticMetaObject;
    // Calls the lambda once per described public member. The descriptor D carries the name and
    // member pointer as constants, which is why they can be used inside decltype. Members of base
    // classes are not visited, since mod_inherited is not asked for, and a member left out of the
    // description goes unnoticed.
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
        using Field = std::remove_cvref_t<decltype(std::declval<T>().*D.pointer)>;
        // Both types are compared as QMetaType values, not as spelled names, so a type alias in
        // the property declaration does no harm. The names serve the message alone.
        const QMetaType expected = QMetaType::fromType<typename QmlSeen<Field>::type>();
        const QMetaType alsoFine = QMetaType::fromType<typename QmlSeenAlso<Field>::type>();
        // The property must carry the C++ member's exact name, trailing underscore included: a
        // field not_ is looked up as "not_". A missing one gives -1, which has to be ruled out
        // before meta.property(index) is asked for its type.
        const int index = meta.indexOfProperty(D.name);
        if (index < 0)
            missing << QStringLiteral("%1: no property").arg(QLatin1String(D.name));
        else if (meta.property(index).metaType() != expected && meta.property(index).metaType() != alsoFine)
            missing << QStringLiteral("%1: %2, not %3")
                           .arg(QLatin1String(D.name), QLatin1String(meta.property(index).typeName()),
                                QLatin1String(expected.name()));
    });
    // A record without mismatches gives the empty string, the value everyFieldIsAProperty compares
    // with.
    return missing.join(u'\n');
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is no test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TstProtocolQml : public QObject {
    Q_OBJECT

private slots:
    void readsEnumsAndAccount();
    void everyFieldIsAProperty_data();
    void everyFieldIsAProperty();
    void readsAnimalRecords();
};

// The check is a template and needs its record type at compile time, so it runs here while the
// table is built and the row carries just its result. A record is covered only if it has a line
// here.
void TstProtocolQml::everyFieldIsAProperty_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("VelbrookUser") << fieldsWithoutProperty<VelbrookUser>();
    QTest::newRow("UserYetki") << fieldsWithoutProperty<UserYetki>();
    QTest::newRow("HerdItem") << fieldsWithoutProperty<HerdItem>();
    QTest::newRow("HerdCow") << fieldsWithoutProperty<HerdCow>();
    QTest::newRow("Numbers") << fieldsWithoutProperty<Numbers>();
    QTest::newRow("Durums") << fieldsWithoutProperty<Durums>();
    QTest::newRow("NotifSum") << fieldsWithoutProperty<NotifSum>();
    QTest::newRow("FinSum") << fieldsWithoutProperty<FinSum>();
    QTest::newRow("MilkSum") << fieldsWithoutProperty<MilkSum>();
    QTest::newRow("CowEvent") << fieldsWithoutProperty<CowEvent>();
    QTest::newRow("TohumEvent") << fieldsWithoutProperty<TohumEvent>();
    QTest::newRow("CowNotif") << fieldsWithoutProperty<CowNotif>();
    QTest::newRow("ListNotif") << fieldsWithoutProperty<ListNotif>();
    QTest::newRow("ListImage") << fieldsWithoutProperty<ListImage>();
    QTest::newRow("DisposedCow") << fieldsWithoutProperty<DisposedCow>();
    QTest::newRow("DeletedCow") << fieldsWithoutProperty<DeletedCow>();
    QTest::newRow("CowDetay") << fieldsWithoutProperty<CowDetay>();
    QTest::newRow("CowRasyon") << fieldsWithoutProperty<CowRasyon>();
    QTest::newRow("CowImage") << fieldsWithoutProperty<CowImage>();
    QTest::newRow("CowCalf") << fieldsWithoutProperty<CowCalf>();
    QTest::newRow("CowSagmalDonem") << fieldsWithoutProperty<CowSagmalDonem>();
    QTest::newRow("CowStateData") << fieldsWithoutProperty<CowStateData>();
    QTest::newRow("CowDurum") << fieldsWithoutProperty<CowDurum>();
    QTest::newRow("ListCow") << fieldsWithoutProperty<ListCow>();
    QTest::newRow("TotalMilk") << fieldsWithoutProperty<TotalMilk>();
    QTest::newRow("BireyMilk") << fieldsWithoutProperty<BireyMilk>();
    QTest::newRow("SagmalCow") << fieldsWithoutProperty<SagmalCow>();
    QTest::newRow("FinItem") << fieldsWithoutProperty<FinItem>();
    QTest::newRow("SireBull") << fieldsWithoutProperty<SireBull>();
    QTest::newRow("SyncUser") << fieldsWithoutProperty<SyncUser>();
    QTest::newRow("CustomNotif") << fieldsWithoutProperty<CustomNotif>();
}

void TstProtocolQml::everyFieldIsAProperty() {
    QFETCH(QString, missing);
    // Comparing with an empty string instead of testing isEmpty() makes a failure print the
    // offending fields and their types.
    QCOMPARE(missing, QString());
}

void TstProtocolQml::readsEnumsAndAccount() {
    QQmlEngine engine;
    // Comes before setData, which compiles the text and resolves its imports, so the engine is
    // already set up when Velbrook.Protocol is looked up.
    AppRuntime::prepareEngine(engine);
    QQmlComponent component(&engine);
    // The value types are used under lower-case names, as QML requires for them. Every property
    // but user is a binding or a constant, so the test assigns user from C++ and reads the outcome
    // back from the others.
    component.setData(R"(
import QtQml
import Velbrook.Protocol
QtObject {
    property velbrookUser user
    property int login: AppScreen.Login
    property int notifs: ContentScreen.Notifs
    property int raporlar: ContentScreen.Raporlar
    property string email: user.email
    property string logo: user.logo
    property int hw: user.yetki.hw
    property int loginKind: user.login
    property double farm: user.shareId >= 1 ? user.shareId : user.id
}
)",
                      QUrl(QStringLiteral("qrc:/tst_protocol_qml.qml")));
    // create() returns null when the text does not compile or an import fails, and the caller owns
    // what it returns. Being declared last, the object is destroyed before the component and the
    // engine it depends on.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QCOMPARE(object->property("login").toInt(), int(AppScreen::Login));
    QCOMPARE(object->property("notifs").toInt(), int(ContentScreen::Notifs));
    QCOMPARE(object->property("raporlar").toInt(), int(ContentScreen::Raporlar));

    VelbrookUser user;
    user.id = 5;
    // Satisfies the >= 1 test in the farm binding, so farm must read 9 and not the id 5. Different
    // numbers are needed to tell the two branches apart.
    user.shareId = 9;
    user.email = QStringLiteral("a@b.test");
    user.yetki.hw = 0;
    user.login = LoginType::google;
    // The property takes a copy and its bindings are evaluated at once, so the reads that follow
    // see the new user. setProperty returns false for an undeclared property or an unsuitable
    // type, which QVERIFY turns into a failure.
    QVERIFY(object->setProperty("user", QVariant::fromValue(user)));
    QCOMPARE(object->property("email").toString(), user.email);
    QCOMPARE(object->property("logo").toString(), QString()); // null logo reads as the empty text
    QCOMPARE(object->property("hw").toInt(), 0);
    // LoginType::google reaches the int property as the number 1, without a conversion in the QML
    // text.
    QCOMPARE(object->property("loginKind").toInt(), 1);
    QCOMPARE(object->property("farm").toDouble(), 9.0);

    user.logo = QStringLiteral("l.png");
    // Changing the local user does not touch the copy QML holds; it has to be assigned again
    // before logo can change from empty to "l.png".
    QVERIFY(object->setProperty("user", QVariant::fromValue(user)));
    QCOMPARE(object->property("logo").toString(), QStringLiteral("l.png"));
}

void TstProtocolQml::readsAnimalRecords() {
    QQmlEngine engine;
    AppRuntime::prepareEngine(engine);
    QQmlComponent component(&engine);
    // Covers what the account test does not: a field of a nested optional record
    // (notif.image.img), a method called on a value type (ifInek()), and enumerators reached
    // through their type's name.
    component.setData(R"(
import QtQml
import Velbrook.Protocol
QtObject {
    property cowEvent event
    property listNotif notif
    property disposedCow disposed
    property string cat: event.cat
    property string note: event.not_
    property string icon: event.icon
    property string image: notif.image.img
    property bool hasImage: notif.hasImage
    property string start: notif.start
    property int gender: disposed.gender
    property bool inek: disposed.ifInek()
    property int kuru: RasyonType.kuru
    property int olu: DogumScore.olu
}
)",
                      QUrl(QStringLiteral("qrc:/tst_protocol_qml_animal.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("cat").toString(), QString()); // no category yet
    // hasImage is what tells a missing image from one with an empty name, because notif.image
    // reads as a default record when there is none.
    QCOMPARE(object->property("hasImage").toBool(), false);

    CowEvent event;
    // The icon depends on category and value together: GK with value 1 has to give
    // drm_gebe_true.png further down.
    event.cat = EventCat::GK;
    event.deger = 1;
    event.not_ = QStringLiteral("n");
    ListNotif notif;
    notif.image = ListImage{QStringLiteral("c1.jpg"), true};
    DisposedCow disposed;
    // Checked twice below: as the number 1 through gender, and as false through ifInek().
    disposed.gender = Gender::male;
    QVERIFY(object->setProperty("event", QVariant::fromValue(event)));
    QVERIFY(object->setProperty("notif", QVariant::fromValue(notif)));
    QVERIFY(object->setProperty("disposed", QVariant::fromValue(disposed)));
    // This enumeration reaches QML as its text code, while gender is read as a number; the encoded
    // form differs from one enumeration to the next.
    QCOMPARE(object->property("cat").toString(), QStringLiteral("GK"));
    QCOMPARE(object->property("note").toString(), QStringLiteral("n"));
    QCOMPARE(object->property("icon").toString(), QStringLiteral("assets/icons/drm_gebe_true.png"));
    QCOMPARE(object->property("image").toString(), QStringLiteral("c1.jpg"));
    QCOMPARE(object->property("hasImage").toBool(), true);
    // start was never set on notif, so an absent text still reads as empty after the record has
    // been assigned.
    QCOMPARE(object->property("start").toString(), QString());
    QCOMPARE(object->property("gender").toInt(), 1);
    QCOMPARE(object->property("inek").toBool(), false);
    QCOMPARE(object->property("kuru").toInt(), int(RasyonType::kuru));
    QCOMPARE(object->property("olu").toInt(), int(DogumScore::olu));
}

// Runs under QCoreApplication, so no display is needed. That is enough because the QML texts
// import QtQml and the protocol module, with no visual items.
QTEST_GUILESS_MAIN(TstProtocolQml)
#include "tst_protocol_qml.moc"
