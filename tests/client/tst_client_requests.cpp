// What the client puts on the wire without a server: the account request records, byte for byte against
// the golden files, and the picture addresses with the names they refuse.
#include "account_requests.h"
#include "golden_file.h"
#include "herd_requests.h"
#include "summary_requests.h"
#include "json_write.h"
#include "rest_api.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray golden(const QString& name) {
    return goldenFile(QStringLiteral("requests/") + name);
}

UserYetki readOnlyRights() {
    UserYetki yetki;
    yetki.hw = yetki.hmw = yetki.mw = yetki.fw = yetki.set = 0;
    return yetki;
}

} // namespace

class TstClientRequests : public QObject {
    Q_OBJECT

private slots:
    void recordJson_data();
    void recordJson();
    void pictureAddress_data();
    void pictureAddress();
};

void TstClientRequests::recordJson_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("BasicRequest") << jsonDump(BasicRequest{12, QStringLiteral("ayse@example.com")}.toJson())
                                  << golden(QStringLiteral("basic_request.json"));
    LoginRequest login{QStringLiteral("ayse@example.com"),
                       QStringLiteral("Pass 1\"x"),
                       QStringLiteral("dev-1"),
                       QStringLiteral("tr"),
                       180,
                       std::nullopt};
    QTest::newRow("SummaryRequest")
        << jsonDump(SummaryRequest{12, QStringLiteral("ayse@example.com"), readOnlyRights()}.toJson())
        << golden(QStringLiteral("summary_request.json"));
    HerdItem group;
    group.name = QStringLiteral("Kuru \"B\" Grubu");
    group.color = 12;
    group.count = 3;
    QTest::newRow("AddHerdRequest, new group")
        << jsonDump(AddHerdRequest{12, group}.toJson()) << golden(QStringLiteral("add_herd_request.json"));
    QTest::newRow("AnyHerdRequest")
        << jsonDump(AnyHerdRequest{12, 7}.toJson()) << golden(QStringLiteral("any_herd_request.json"));
    QTest::newRow("LoginRequest, UTC+3")
        << jsonDump(login.toJson()) << golden(QStringLiteral("login_request.json"));
    login.offset = -300;
    login.gtoken = QStringLiteral("g-access");
    QTest::newRow("LoginRequest, Google")
        << jsonDump(login.toJson()) << golden(QStringLiteral("login_request_google.json"));
    QTest::newRow("GetUserRequest") << jsonDump(GetUserRequest{QStringLiteral("a@b.c"), QStringLiteral("p"),
                                                               QStringLiteral("d"), std::nullopt}
                                                    .toJson())
                                    << golden(QStringLiteral("get_user_request.json"));
    QTest::newRow("DeleteHesapRequest")
        << jsonDump(
               DeleteHesapRequest{1, 2, QStringLiteral("a@b.c"), QStringLiteral("p"), std::nullopt}.toJson())
        << golden(QStringLiteral("delete_hesap_request.json"));
    QTest::newRow("EditUserInfoRequest, empty texts stay texts")
        << jsonDump(EditUserInfoRequest{1, 2, QStringLiteral("a@b.c"), QString(), QString()}.toJson())
        << golden(QStringLiteral("edit_user_info_request_empty_texts.json"));
    UserSettings settings;
    settings.units = QStringLiteral("birim_metric");
    settings.currency = QStringLiteral("TRY");
    settings.drynotif = false;
    QTest::newRow("UpdateSettingsRequest")
        << jsonDump(UpdateSettingsRequest{1, 1, QStringLiteral("a@b.c"), settings}.toJson())
        << golden(QStringLiteral("update_settings_request.json"));
    QTest::newRow("NewVersionRequest")
        << jsonDump(NewVersionRequest{1, QStringLiteral("a@b.c"), QStringLiteral("0.1.0")}.toJson())
        << golden(QStringLiteral("new_version_request.json"));
    QTest::newRow("JoinToDairyRequest has no sid")
        << jsonDump(JoinToDairyRequest{4, QStringLiteral("me@b.c"), QStringLiteral("boss@b.c"),
                                       QStringLiteral("K7Q2")}
                        .toJson())
        << golden(QStringLiteral("join_to_dairy_request.json"));
    QTest::newRow("SyncUserRequest with rights")
        << jsonDump(SyncUserRequest{1, QStringLiteral("ece@b.c"), readOnlyRights()}.toJson())
        << golden(QStringLiteral("sync_user_request.json"));
    QTest::newRow("SyncUserRequest without rights")
        << jsonDump(SyncUserRequest{1, QStringLiteral("K7Q2"), std::nullopt}.toJson())
        << golden(QStringLiteral("sync_user_request_no_rights.json"));
    CustomNotif rule;
    rule.title = QStringLiteral("Kuruya ayır");
    rule.text = QStringLiteral("Kontrol");
    rule.days = 220;
    QTest::newRow("EditCusNotifRequest")
        << jsonDump(EditCusNotifRequest{1, QStringLiteral("a@b.c"), rule}.toJson())
        << golden(QStringLiteral("edit_cus_notif_request.json"));
    QTest::newRow("ChangePassRequest")
        << jsonDump(ChangePassRequest{1, 1, QStringLiteral("a@b.c"), QStringLiteral("old"),
                                      QStringLiteral("new1234")}
                        .toJson())
        << golden(QStringLiteral("change_pass_request.json"));
}

void TstClientRequests::recordJson() {
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

void TstClientRequests::pictureAddress_data() {
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("picture"); // cow, sire, herd sire, logo
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected"); // empty: refused

    const QString local = QStringLiteral("http://127.0.0.1:8787");
    QTest::newRow("animal photo") << local << "cow"
                                  << "3f0c9d1e.jpg"
                                  << QByteArray("http://127.0.0.1:8787/cowimages/12/3f0c9d1e.jpg");
    QTest::newRow("catalogue sire") << local << "sire"
                                    << "s.jpg" << QByteArray("http://127.0.0.1:8787/sireimages/12/s.jpg");
    QTest::newRow("sire of the own herd")
        << local << "herd sire"
        << "s.jpg" << QByteArray("http://127.0.0.1:8787/cowimages/12/s.jpg");
    QTest::newRow("logo") << local << "logo"
                          << "demo-farm.png" << QByteArray("http://127.0.0.1:8787/logos/demo-farm.png");
    QTest::newRow("one segment, encoded")
        << local << "cow"
        << "a b#c?d%2F;e.jpg" << QByteArray("http://127.0.0.1:8787/cowimages/12/a%20b%23c%3Fd%252F%3Be.jpg");
    QTest::newRow("non-ASCII") << local << "logo"
                               << "çiftlik.png" << QByteArray("http://127.0.0.1:8787/logos/%C3%A7iftlik.png");
    QTest::newRow("behind a path prefix")
        << "https://farm.example/velbrook/"
        << "cow"
        << "x.jpg" << QByteArray("https://farm.example/velbrook/cowimages/12/x.jpg");
    QTest::newRow("parent folder") << local << "cow"
                                   << "../x" << QByteArray();
    QTest::newRow("parent folder of a logo") << local << "logo"
                                             << "..\\x" << QByteArray();
    QTest::newRow("two dots inside") << local << "sire"
                                     << "a..b" << QByteArray();
    QTest::newRow("slash") << local << "cow"
                           << "12/x.jpg" << QByteArray();
    QTest::newRow("backslash") << local << "herd sire"
                               << "a\\b.jpg" << QByteArray();
    QTest::newRow("dot") << local << "logo"
                         << "." << QByteArray();
    QTest::newRow("empty") << local << "cow"
                           << "" << QByteArray();
}

void TstClientRequests::pictureAddress() {
    QFETCH(QString, service);
    QFETCH(QString, picture);
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);

    const RestApi api{QUrl(service)};
    std::optional<QUrl> url;
    if (picture == u"cow")
        url = api.cowPhotoUrl(12, name);
    else if (picture == u"sire")
        url = api.sirePhotoUrl(12, name, false);
    else if (picture == u"herd sire")
        url = api.sirePhotoUrl(12, name, true);
    else
        url = api.logoUrl(name);
    QCOMPARE(url ? url->toEncoded() : QByteArray(), expected);
}

QTEST_GUILESS_MAIN(TstClientRequests)
#include "tst_client_requests.moc"
