// Account records: what each reads from the service's JSON and what it writes back.
#include "account_records.h"
#include "golden_file.h"
#include "record_round_trip.h"
#include "json_read.h"
#include "json_write.h"

#include <QFile>
#include <QTest>

namespace {

// Every name is taken relative to the records/ folder, so the tests pass only the bare file name.
QByteArray golden(const QString& name) {
    return goldenFile(QStringLiteral("records/") + name);
}

// The view owns nothing: the byte array must outlive it. A temporary is fine only when the parse
// finishes within the same full expression.
std::string_view view(const QByteArray& bytes) {
    return bytesView(bytes);
}

// Turns the text in a row's kind column into a record type, since a data table cannot carry a
// template argument. An empty result means the JSON did not read; a result starting with "written
// form" means it read but was not stable when written and read again. A new record needs a branch
// here before its rows can run.
QByteArray readWriteKind(const QString& kind, const QByteArray& json) {
    if (kind == u"user")
        return readWrite<VelbrookUser>(json);
    if (kind == u"settings")
        return readWrite<UserSettings>(json);
    if (kind == u"quick")
        return readWrite<QuickUser>(json);
    if (kind == u"members")
        return readWrite<SyncUserResponse>(json);
    if (kind == u"rule")
        return readWrite<CustomNotif>(json);
    if (kind == u"gmail")
        return readWrite<GmailUser>(json);
    // Aborts the whole run. Returning an empty array instead would let a misspelt kind pass in
    // each row that expects a failed read.
    qFatal("unknown record kind");
}

// The rights as an account writes them when none is turned off: integers, in this key order. Farm
// members write theirs as booleans and put ras after fw, so this text cannot be reused for them.
const QByteArray allRights = R"({"hr":1,"hw":1,"hmw":1,"ras":1,"mr":1,"mw":1,"fr":1,"fw":1,"set":1})";

// Builds the expected text of account 3 with everything else at its default. `yetki` is pasted in
// as raw JSON, so it must be a complete object; account(allRights, 1) differs from account() only
// in "login":1.
QByteArray account(const QByteArray& yetki = allRights, int login = 0) {
    return R"({"id":3,"shareId":0,"email":"","admin":true,"isim":"","isletme":"","logo":null,"yetki":)" +
           yetki + R"(,"login":)" + QByteArray::number(login) + R"(,"device":""})";
}

} // namespace

// Qt Test runs the private slots in the order declared and finds a table by its name, the slot's
// own plus _data, so both must be renamed together.
class TstProtocolAccount : public QObject {
    Q_OBJECT

private slots:
    void storedAccountRoundTrip();
    void emptyAccount();
    void farmId_data();
    void farmId();
    void readAndWrite_data();
    void readAndWrite();
    void loginFromRawValue_data();
    void loginFromRawValue();
    void ruleTypeIsLogged();
};

// Goes from a filled record to text, from that text back to a record, and then from a differently
// ordered text to the same record. Non-default values are used so that a field that is lost or
// swapped shows up in a comparison.
void TstProtocolAccount::storedAccountRoundTrip() {
    VelbrookUser user;
    user.id = 42;
    user.shareId = 7;
    user.email = QStringLiteral("ayse@yesilvadi.test");
    user.admin = false;
    user.isim = QStringLiteral("Ayşe Yılmaz");
    user.isletme = QStringLiteral("Yeşil Vadi");
    user.logo = QStringLiteral("logo_7.jpg");
    // Just three rights are cleared; the other six stay at 1 by default, which the shuffled input
    // further down relies on.
    user.yetki.hw = 0;
    user.yetki.fw = 0;
    user.yetki.set = 0;
    user.login = LoginType::google;
    user.device = QStringLiteral("WIN20240101120000");

    const QByteArray written = jsonDump(user.toJson());
    QCOMPARE(written, golden(QStringLiteral("velbrook_user_stored.json")));
    // parseJson gives an optional, so the expected value is wrapped too: a failed read then shows
    // as an ordinary mismatch instead of reading an empty optional.
    QCOMPARE(parseJson<VelbrookUser>(view(written)), std::optional<VelbrookUser>(user));

    // The key order of the input does not matter.
    const QByteArray shuffled =
        R"({"device":"WIN20240101120000","login":1,"logo":"logo_7.jpg",)"
        R"("yetki":{"set":0,"fw":0,"hw":0},"isletme":"Yeşil Vadi","isim":"Ayşe Yılmaz",)"
        R"("admin":false,"email":"ayse@yesilvadi.test","shareId":7,"id":42})";
    // This input also names only the three cleared rights. The records are equal only because a
    // right that is left out reads as 1.
    QCOMPARE(parseJson<VelbrookUser>(view(shuffled)), std::optional<VelbrookUser>(user));

    // Writing is not sparse: all nine rights appear, whether or not they differ from the default.
    QCOMPARE(jsonDump(user.yetki.toJson()),
             QByteArray(R"({"hr":1,"hw":0,"hmw":1,"ras":1,"mr":1,"mw":1,"fr":1,"fw":0,"set":0})"));
    QCOMPARE(parseJson<UserYetki>(view(jsonDump(user.yetki.toJson()))), std::optional<UserYetki>(user.yetki));
}

// Pins what counts as signed in. The empty account already holds full rights, so rights say
// nothing about it; filling in the email alone, with the id untouched, is enough to turn
// isSignedIn() true.
void TstProtocolAccount::emptyAccount() {
    const VelbrookUser empty = VelbrookUser::empty();
    QVERIFY(!empty.isSignedIn());
    QCOMPARE(jsonDump(empty.toJson()), golden(QStringLiteral("velbrook_user_empty.json")));
    QCOMPARE(empty.yetki, UserYetki::all());

    VelbrookUser someone = empty;
    someone.email = QStringLiteral("a@b.test");
    QVERIFY(someone.isSignedIn());
    QVERIFY(!(someone == empty));
}

// A share id above zero takes the place of the account's own id; zero and negative values leave
// it. With id 5, share id 9 gives farm 9, 1 gives farm 1 as the lowest value that counts, and -2
// gives 5.
void TstProtocolAccount::farmId_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<qint64>("shareId");
    QTest::addColumn<qint64>("farmId");
    QTest::newRow("own farm") << qint64(5) << qint64(0) << qint64(5);
    QTest::newRow("shared farm") << qint64(5) << qint64(9) << qint64(9);
    QTest::newRow("share id 1") << qint64(5) << qint64(1) << qint64(1);
    QTest::newRow("negative share id") << qint64(5) << qint64(-2) << qint64(5);
}

void TstProtocolAccount::farmId() {
    QFETCH(qint64, id);
    QFETCH(qint64, shareId);
    QFETCH(qint64, farmId);
    VelbrookUser user;
    user.id = id;
    user.shareId = shareId;
    QCOMPARE(user.farmId(), farmId);
}

// Each row gives one input and the exact text expected back. Three outcomes are kept apart: a
// missing or null key takes its default, an unknown value of the right type may fall back, and a
// wrong JSON type fails the whole record.
void TstProtocolAccount::readAndWrite_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written"); // empty: the record fails

    // Accounts.
    QTest::newRow("account without id") << "user" << QByteArray(R"({"email":"a@b.test"})") << QByteArray();
    // The id has no default and must be a JSON integer. Text, 12.0 and 1e2 are refused even though
    // they stand for whole numbers, and null counts as missing.
    QTest::newRow("account id as text") << "user" << QByteArray(R"({"id":"3"})") << QByteArray();
    QTest::newRow("account id 12.0") << "user" << QByteArray(R"({"id":12.0})") << QByteArray();
    QTest::newRow("account id 1e2") << "user" << QByteArray(R"({"id":1e2})") << QByteArray();
    QTest::newRow("account id null") << "user" << QByteArray(R"({"id":null})") << QByteArray();
    QTest::newRow("account of id only") << "user" << QByteArray(R"({"id":3})") << account();
    // Null behaves like an absent key for everything but the id, and the unknown key "extra" is
    // dropped, so the text written equals that of the id-only row.
    QTest::newRow("account nulls take defaults")
        << "user"
        << QByteArray(R"({"id":3,"shareId":null,"email":null,"admin":null,"isim":null,"isletme":null,)"
                      R"("logo":null,"yetki":null,"login":null,"device":null,"extra":{"k":[1,2]}})")
        << account();
    // A partial rights object is laid over the defaults: only hr becomes 0.
    QTest::newRow("rights hr 0")
        << "user" << QByteArray(R"({"id":3,"yetki":{"hr":0}})")
        << account(R"({"hr":0,"hw":1,"hmw":1,"ras":1,"mr":1,"mw":1,"fr":1,"fw":1,"set":1})");
    // One bad right is not replaced by its default; the failure travels up and the account is
    // refused.
    QTest::newRow("right 1.0 fails the account")
        << "user" << QByteArray(R"({"id":3,"yetki":{"mw":1.0}})") << QByteArray();
    QTest::newRow("rights as list") << "user" << QByteArray(R"({"id":3,"yetki":[]})") << QByteArray();
    QTest::newRow("login 1 is google")
        << "user" << QByteArray(R"({"id":3,"login":1})") << account(allRights, 1);
    QTest::newRow("login 2 is apple")
        << "user" << QByteArray(R"({"id":3,"login":2})") << account(allRights, 2);
    // An integer outside the known codes is accepted and becomes 0, so writing the account back
    // replaces the 7. Only a wrong type, as in the next row, fails.
    QTest::newRow("login 7 is velbrook") << "user" << QByteArray(R"({"id":3,"login":7})") << account();
    QTest::newRow("login as text") << "user" << QByteArray(R"({"id":3,"login":"1"})") << QByteArray();
    QTest::newRow("share id as text") << "user" << QByteArray(R"({"id":3,"shareId":"4"})") << QByteArray();
    // admin is a JSON boolean while the rights are integers, and neither form is accepted for the
    // other.
    QTest::newRow("admin as 1") << "user" << QByteArray(R"({"id":3,"admin":1})") << QByteArray();
    QTest::newRow("logo as number") << "user" << QByteArray(R"({"id":3,"logo":5})") << QByteArray();

    // Settings.
    const QByteArray settingsDefaults =
        R"({"units":"olcu_birimleri","currency":"USD","weannotif":true,)"
        R"("weanday":60,"pregnotif":true,"pregday":35,"drynotif":true,"dryday":60})";
    // An empty object and explicit nulls must give the same defaults, so both rows share one
    // expected text.
    QTest::newRow("settings {}") << "settings" << QByteArray("{}") << settingsDefaults;
    QTest::newRow("settings nulls") << "settings" << QByteArray(R"({"weanday":null,"currency":null})")
                                    << settingsDefaults;
    QTest::newRow("settings set")
        << "settings" << QByteArray(R"({"dryday":45,"units":"metric","weannotif":false,"currency":"TRY"})")
        << QByteArray(R"({"units":"metric","currency":"TRY","weannotif":false,"weanday":60,"pregnotif":true,)"
                      R"("pregday":35,"drynotif":true,"dryday":45})");
    QTest::newRow("settings day as text") << "settings" << QByteArray(R"({"weanday":"60"})") << QByteArray();

    // Remembered accounts.
    QTest::newRow("remembered {}")
        << "quick" << QByteArray("{}")
        << QByteArray(R"({"id":0,"email":"","pass":"","appleid":null,"gtoken":null,"dairy":"","logo":null})");
    QTest::newRow("remembered google account")
        << "quick"
        << QByteArray(R"({"logo":"l.png","gtoken":"rt-1","pass":"p","email":"e@x.test","id":8,"dairy":"D"})")
        << QByteArray(R"({"id":8,"email":"e@x.test","pass":"p","appleid":null,"gtoken":"rt-1","dairy":"D",)"
                      R"("logo":"l.png"})");

    // Farm members.
    QTest::newRow("members reply without users") << "members" << QByteArray(R"({"admin":"boss@x.test"})")
                                                 << QByteArray(R"({"users":[],"admin":"boss@x.test"})");
    // Rights left out of a member read as true, and the keys come out in the record's order
    // whatever the input had.
    QTest::newRow("members")
        << "members"
        << QByteArray(R"({"users":[{"email":"a@x.test","hw":false,"set":false}],"admin":"b@x.test"})")
        << QByteArray(R"({"users":[{"email":"a@x.test","hr":true,"hw":false,"hmw":true,"mr":true,"mw":true,)"
                      R"("fr":true,"fw":true,"ras":true,"set":false}],"admin":"b@x.test"})");
    // A list is all or nothing: the first member here is good, yet the second one's missing email
    // fails the reply instead of shortening the list.
    QTest::newRow("member without email")
        << "members" << QByteArray(R"({"users":[{"email":"a@x.test"},{"hr":true}],"admin":"b@x.test"})")
        << QByteArray();
    QTest::newRow("member not an object")
        << "members" << QByteArray(R"({"users":[{"email":"a@x.test"},"c@x.test"],"admin":"b@x.test"})")
        << QByteArray();
    QTest::newRow("member right as 1")
        << "members" << QByteArray(R"({"users":[{"email":"a@x.test","hr":1}],"admin":"b@x.test"})")
        << QByteArray();
    // admin is required although users is not; without users the list is simply empty.
    QTest::newRow("members reply without admin")
        << "members" << QByteArray(R"({"users":[]})") << QByteArray();

    // The farm's own reminder rules.
    const auto rule = [](const char* type) -> QByteArray {
        // `type` goes between the quotes, so callers pass the bare name. The same builder makes
        // input and expected text, which leaves the type as the only possible difference.
        return QByteArray(R"({"id":4,"type":")") + type + R"(","cat":"TY","title":"t","text":"x","days":21})";
    };
    QTest::newRow("rule afterDY") << "rule" << rule("afterDY") << rule("afterDY");
    // Names match exactly, case included. Another spelling, or one with the enum's scope in front,
    // falls back to afterTY without failing the rule.
    QTest::newRow("rule afterdy reads afterTY") << "rule" << rule("afterdy") << rule("afterTY");
    QTest::newRow("rule scoped name reads afterTY")
        << "rule" << rule("CusNotifType::beforeDY") << rule("afterTY");
    QTest::newRow("rule type as number")
        << "rule" << QByteArray(R"({"id":4,"type":3,"cat":"TY","title":"t","text":"x","days":21})")
        << QByteArray();
    QTest::newRow("rule without cat")
        << "rule" << QByteArray(R"({"id":4,"type":"afterKG","title":"t","text":"x","days":21})")
        << QByteArray();
    QTest::newRow("rule days as text")
        << "rule" << QByteArray(R"({"id":4,"type":"afterKG","cat":"KG","title":"t","text":"x","days":"21"})")
        << QByteArray();

    // Identity-provider user information.
    QTest::newRow("google user minimal")
        << "gmail" << QByteArray(R"({"id":"1077","email":"g@x.test"})")
        << QByteArray(R"({"id":"1077","email":"g@x.test","verified_email":true,"name":"","given_name":"",)"
                      R"("family_name":"","picture":""})");
    QTest::newRow("google user unverified")
        << "gmail"
        << QByteArray(
               R"({"picture":"p","family_name":"F","given_name":"G","name":"N","verified_email":false,)"
               R"("email":"g@x.test","id":"1077","locale":"tr"})")
        << QByteArray(R"({"id":"1077","email":"g@x.test","verified_email":false,"name":"N","given_name":"G",)"
                      R"("family_name":"F","picture":"p"})");
    QTest::newRow("google user id as number")
        << "gmail" << QByteArray(R"({"id":1077,"email":"g@x.test"})") << QByteArray();
    QTest::newRow("google user without email") << "gmail" << QByteArray(R"({"id":"1077"})") << QByteArray();
}

void TstProtocolAccount::readAndWrite() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    // Written records are never empty text, so a row expecting an empty array passes only when the
    // read fails.
    QCOMPARE(readWriteKind(kind, json), written);
}

void TstProtocolAccount::loginFromRawValue_data() {
    QTest::addColumn<qint64>("code");
    QTest::addColumn<LoginType::Value>("type");
    QTest::newRow("0") << qint64(0) << LoginType::velbrook;
    QTest::newRow("1") << qint64(1) << LoginType::google;
    QTest::newRow("2") << qint64(2) << LoginType::apple;
    QTest::newRow("3") << qint64(3) << LoginType::velbrook;
    QTest::newRow("-1") << qint64(-1) << LoginType::velbrook;
    // The low 32 bits of this number are 1, so cutting the code down to 32 bits before the
    // comparison would wrongly give google.
    QTest::newRow("2^32+1") << (qint64(1) << 32) + 1 << LoginType::velbrook;
}

void TstProtocolAccount::loginFromRawValue() {
    QFETCH(qint64, code);
    QFETCH(LoginType::Value, type);
    QCOMPARE(LoginType::fromRawValue(code), type);
}

void TstProtocolAccount::ruleTypeIsLogged() {
    // Must come before the call it covers. It also makes the test fail if no debug message
    // containing "afterdy" arrives, which is how the logging itself is checked.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("afterdy"));
    QCOMPARE(CusNotifType::fromString(QStringLiteral("afterdy")), CusNotifType::afterTY);
    QCOMPARE(CusNotifType::fromString(QStringLiteral("beforeDY")), CusNotifType::beforeDY);
}

QTEST_GUILESS_MAIN(TstProtocolAccount)
#include "tst_protocol_account.moc"
