// What the client puts on the wire without a server: the account request records, byte for byte against
// the golden files, and the picture addresses with the names they refuse.
#include "account_requests.h"
#include "archive_requests.h"
#include "cow_detail_requests.h"
#include "cow_list_requests.h"
#include "event_log_requests.h"
#include "event_requests.h"
#include "finance_requests.h"
#include "golden_file.h"
#include "herd_requests.h"
#include "json_write.h"
#include "milk_requests.h"
#include "reminder_requests.h"
#include "rest_api.h"
#include "summary_requests.h"

#include <QFile>
#include <QTest>

namespace {

// Every golden file this test reads lies under requests/, so the rows name only the file. The
// bytes come back as goldenFile gives them and are compared without any further treatment.
QByteArray golden(const QString& name) {
    return goldenFile(QStringLiteral("requests/") + name);
}

// Sets five rights to 0 in one chained assignment; any other member of UserYetki keeps its
// default. Two records carry the result, SummaryRequest and SyncUserRequest with rights, so a
// change here shifts the bytes of both.
UserYetki readOnlyRights() {
    UserYetki yetki;
    yetki.hw = yetki.hmw = yetki.mw = yetki.fw = yetki.set = 0;
    return yetki;
}

} // namespace

// Qt Test runs the private slots and pairs them by name: the slot ending in _data fills a table,
// and its partner then runs once for each row. Renaming one of a pair without the other breaks the
// link, and the partner's QFETCH calls find no data. photoUploadForm has no table and runs once.
class TstClientRequests : public QObject {
    Q_OBJECT

private slots:
    void recordJson_data();
    void recordJson();
    void featureRecordJson_data();
    void featureRecordJson();
    void photoUploadForm();
    void pictureAddress_data();
    void pictureAddress();
};

// Columns must be declared before the first row, and each row streams its values in column order:
// the written bytes first, the golden bytes second. The column names and types have to match the
// QFETCH lines in recordJson.
void TstClientRequests::recordJson_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("BasicRequest") << jsonDump(BasicRequest{12, QStringLiteral("ayse@example.com")}.toJson())
                                  << golden(QStringLiteral("basic_request.json"));
    // Not const, because two rows use it with different values. The offset is in minutes: 180 is 3
    // * 60, the UTC+3 of the row name. The password holds a space and a double quote, so the row
    // also covers JSON escaping.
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
    QTest::newRow("AnyHerdRequest") << jsonDump(AnyHerdRequest{12, 7}.toJson())
                                    << golden(QStringLiteral("any_herd_request.json"));
    QTest::newRow("LoginRequest, UTC+3")
        << jsonDump(login.toJson()) << golden(QStringLiteral("login_request.json"));
    // Changes the same login for the next row. The UTC+3 row is unaffected because jsonDump has
    // already turned it into bytes, so these two assignments must stay below that row. -300
    // minutes is five hours behind UTC, which covers a negative offset, and gtoken goes from no
    // value to a text.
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
    // QString() is null as well as empty, so this row covers the input for which a writer could
    // pick JSON null instead of an empty text.
    QTest::newRow("EditUserInfoRequest, empty texts stay texts")
        << jsonDump(EditUserInfoRequest{1, 2, QStringLiteral("a@b.c"), QString(), QString()}.toJson())
        << golden(QStringLiteral("edit_user_info_request_empty_texts.json"));
    // Only three settings are given values here and the rest keep the defaults of UserSettings. A
    // changed default can therefore turn up as a mismatch in this row.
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
    // Passes std::nullopt where the row above passes rights, and has a golden file of its own, so
    // the forms with and without rights are pinned separately.
    QTest::newRow("SyncUserRequest without rights")
        << jsonDump(SyncUserRequest{1, QStringLiteral("K7Q2"), std::nullopt}.toJson())
        << golden(QStringLiteral("sync_user_request_no_rights.json"));
    // The title contains a letter outside ASCII, so the golden file also fixes how such text is
    // encoded in the record.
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

// Compares whole byte strings, not parsed JSON. A different key order, an extra space or another
// spelling of a number fails the row even when the values are equal. A failed row ends there and
// the remaining rows still run.
void TstClientRequests::recordJson() {
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

// The records of the feature calls; the members of a pair share one golden text.
void TstClientRequests::featureRecordJson_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");
    const QString email = QStringLiteral("ayse@example.com");
    // ordered_json keeps keys in the order they were inserted, so the byte comparison also checks
    // the member order of each record. The record is dumped during the call, which lets callers
    // pass temporaries and change a shared object afterwards.
    const auto row = [](const char* name, const nlohmann::ordered_json& json, const char* file) {
        QTest::newRow(name) << jsonDump(json) << golden(QString::fromLatin1(file));
    };

    row("CowListRequest, every herd, first page",
        CowListRequest{12, email, QStringLiteral("tr"), QStringLiteral("all"), -1, 1,
                       QStringLiteral("kupe_asc")}
            .toJson(),
        "cow_list_request.json");
    row("CowInfoRequest", CowInfoRequest{12, 41}.toJson(), "cow_info_request.json");
    // Reads the same golden file as the row above. If one of the two records gains a member, it
    // needs a golden file of its own, since editing the shared one would break the other row.
    row("UndoCowDelRequest, same form", UndoCowDelRequest{12, 41}.toJson(), "cow_info_request.json");
    row("CowDamRequest", CowDamRequest{12, QStringLiteral("TR06 \"01\"")}.toJson(), "cow_dam_request.json");
    row("CowCalvesRequest, same form", CowCalvesRequest{12, QStringLiteral("TR06 \"01\"")}.toJson(),
        "cow_dam_request.json");
    row("DeleteCowRequest with its milk", DeleteCowRequest{12, 41, 1}.toJson(), "delete_cow_request.json");
    row("AddToDismissRequest",
        AddToDismissRequest{12, 41, QStringLiteral("dis_sold"), QStringLiteral("Kasap"),
                            QStringLiteral("2026-12-01")}
            .toJson(),
        "add_to_dismiss_request.json");
    row("DissmissListRequest", DissmissListRequest{12, email, QStringLiteral("2026")}.toJson(),
        "dissmiss_list_request.json");
    row("DisEventRequest", DisEventRequest{12, email, 41}.toJson(), "dis_event_request.json");
    row("DelCowImgRequest", DelCowImgRequest{12, 41, QStringLiteral("a1.jpg"), 1}.toJson(),
        "del_cow_img_request.json");
    row("SetFavImgRequest", SetFavImgRequest{12, 41, QStringLiteral("a1.jpg")}.toJson(),
        "set_fav_img_request.json");
    row("UpdateCowRasyonRequest", UpdateCowRasyonRequest{12, 41, 3}.toJson(),
        "update_cow_rasyon_request.json");
    row("EditCowHerd", EditCowHerd{12, 41, 7}.toJson(), "edit_cow_herd.json");
    row("EventListRequest",
        EventListRequest{12, email, QStringLiteral("2026-12-01 00:00:01"),
                         QStringLiteral("2026-12-31 00:00:00")}
            .toJson(),
        "event_list_request.json");
    // Two animals with different values, 41 with 412 and 42 with 385, make the order of the list
    // and the pairing inside each entry visible in the bytes. The QString() member covers an empty
    // text.
    row("BulkEventRequest",
        BulkEventRequest{12,
                         email,
                         QStringLiteral("KO"),
                         QStringLiteral("2026-12-14 09:30:00"),
                         QString(),
                         QStringLiteral("Sabah tartısı"),
                         {BulkEvent{41, 412}, BulkEvent{42, 385}}}
            .toJson(),
        "bulk_event_request.json");
    // Shared unchanged by the next two rows, so any difference between their golden files comes
    // from the e-mail, which the second leaves empty, and from the closing flag.
    CowEvent event;
    event.hid = 41;
    event.cat = EventCat::TY;
    event.date = QStringLiteral("2026-12-14 09:30:00");
    event.deger2 = 283;
    event.info = QStringLiteral("Aras, TR 1001");
    row("AddEventRequest", AddEventRequest{12, email, event, true}.toJson(), "add_event_request.json");
    row("AddEventRequest from the reminder page", AddEventRequest{12, QString(), event, false}.toJson(),
        "add_event_request_reminder_page.json");
    CowEvent stillbirth;
    stillbirth.id = 905;
    stillbirth.hid = 41;
    stillbirth.cat = EventCat::DY;
    stillbirth.date = QStringLiteral("2026-12-14 09:30:00");
    // The number is taken from DogumScore by name rather than typed in, so a changed raw value
    // shows up as a mismatch with the golden file.
    stillbirth.deger = DogumScore::rawValue(DogumScore::olu);
    stillbirth.deger2 = 283; // only an insemination sends it
    row("AddEventRequest of a stillbirth", AddEventRequest{12, email, stillbirth, false}.toJson(),
        "add_event_request_stillbirth.json");
    // This row and the next use the same ids, 12, 41 and 901, and differ in the optional category
    // and the closing flag.
    row("DelEventRequest without a category", DelEventRequest{12, 41, 901, std::nullopt, false}.toJson(),
        "del_event_request_no_category.json");
    row("DelEventRequest of a latest event",
        DelEventRequest{12, 41, 901, QStringLiteral("DY"), true}.toJson(), "del_event_request.json");
    row("NotifListRequest",
        NotifListRequest{12, email, true, QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31")}
            .toJson(),
        "notif_list_request.json");
    row("NewNotifRequest of no animal",
        NewNotifRequest{12, 0, QStringLiteral("2026-12-20"), QStringLiteral("Yem siparişi"),
                        QStringLiteral("Ara")}
            .toJson(),
        "new_notif_request.json");
    // The last argument of flip is the reminder's present state, not the wanted one: 1 gives the
    // undone record and 0 gives the done record.
    row("ToggleNotifRequest of a done reminder", ToggleNotifRequest::flip(12, 77, 1).toJson(),
        "toggle_notif_request_undone.json");
    row("ToggleNotifRequest of an open reminder", ToggleNotifRequest::flip(12, 77, 0).toJson(),
        "toggle_notif_request_done.json");
    // An unexpected 2 must give the same bytes as 0, which is why both rows read one golden file.
    // Among the values tried here, only 1 counts as already done.
    row("ToggleNotifRequest of an odd flag", ToggleNotifRequest::flip(12, 77, 2).toJson(),
        "toggle_notif_request_done.json");
    row("DelNotifRequest", DelNotifRequest{12, 77}.toJson(), "del_notif_request.json");
    row("MilkDataRequest",
        MilkDataRequest{12, email, QString(), QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31")}
            .toJson(),
        "milk_data_request.json");
    NewCowMilk milking;
    milking.hid = 41;
    milking.milk = 16.5;
    milking.mdate = QStringLiteral("2026-12-14");
    milking.period = MilkTime::evening;
    row("AddCowMilkRequest", AddCowMilkRequest{12, milking}.toJson(), "add_cow_milk_request.json");
    // The figures agree with each other: 16.5 + 14 = 30.5 and the list has two entries, as sagmal
    // says. They are set by hand, so change them together. The 14 puts a whole number into a field
    // that also takes fractions, where 14 and 14.0 would differ in a byte comparison.
    ManyBireyMilk many;
    many.mdate = QStringLiteral("2026-12-14");
    many.milk = 30.5;
    many.sagmal = 2;
    many.list = {BireyCowMilk{41, 16.5}, BireyCowMilk{42, 14}};
    row("ManyMilkRequest", ManyMilkRequest{12, many}.toJson(), "many_milk_request.json");
    TotalMilk total;
    total.id = 300;
    total.milked = 640.5;
    total.mdate = QStringLiteral("2026-12-14");
    total.period = MilkTime::morning;
    row("AddTotalMilkRequest", AddTotalMilkRequest{12, total}.toJson(), "add_total_milk_request.json");
    BireyMilk changed;
    changed.id = 5001;
    changed.hid = 41;
    changed.milk = 17;
    changed.mdate = QStringLiteral("2026-12-14");
    changed.period = MilkTime::evening;
    row("EditCowMilkRequest", EditCowMilkRequest{12, changed}.toJson(), "edit_cow_milk_request.json");
    row("DeleteMilkRequest", DeleteMilkRequest{12, 5001}.toJson(), "delete_milk_request.json");
    row("FinListRequest",
        FinListRequest{12, email, QStringLiteral("gider"), QStringLiteral("2026-12-01"),
                       QStringLiteral("2026-12-31")}
            .toJson(),
        "fin_list_request.json");
    // One item serves three records: wrapped in a list for adding, and on its own for editing and
    // deleting. Changing a value here can affect both golden files those rows read.
    FinItem item;
    item.id = 700;
    item.type = FinType::gider;
    item.method = PayMethod::vade;
    item.paid = 0;
    item.tutar = 4500;
    item.cat = QStringLiteral("Yem");
    item.gdate = QStringLiteral("2026-12-01");
    item.pdate = QStringLiteral("2026-12-31");
    row("AddFinItemsRequest", AddFinItemsRequest{12, QStringLiteral("gider"), {item}}.toJson(),
        "add_fin_items_request.json");
    row("EditFinItemRequest", EditFinItemRequest{12, item}.toJson(), "edit_fin_item_request.json");
    row("DeleteFinItemRequest, same form", DeleteFinItemRequest{12, item}.toJson(),
        "edit_fin_item_request.json");
    row("FinItemPayRequest without a kind",
        FinItemPayRequest{12, std::nullopt, 700, QStringLiteral("2026-12-15")}.toJson(),
        "fin_item_pay_request_no_type.json");
}

// Makes the same check as recordJson. It is a slot of its own because Qt Test ties a table to one
// test function by name.
void TstClientRequests::featureRecordJson() {
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

// The ids go as decimal texts, then the name, then the picked file.
void TstClientRequests::photoUploadForm() {
    // Flattens the form into plain texts that can be compared and read in a failure message, for
    // example hid=41. A file gets the prefix file:, so a path sent as an ordinary text field would
    // not match. The fields are listed in iteration order, so their order is checked too.
    const auto texts = [](const UploadFields& fields) {
        QStringList out;
        for (const auto& [key, value] : fields) {
            if (const QString* text = std::get_if<QString>(&value))
                out << key + u'=' + *text;
            else if (const UploadFile* file = std::get_if<UploadFile>(&value))
                out << key + QStringLiteral("=file:") + file->path;
            else
                out << key + QStringLiteral("=?");
        }
        return out;
    };
    // The name sent is cow_image.jpg although the picked file is p.jpg: it does not follow the
    // path. The parentheses around QStringList are needed because QCOMPARE is a macro and would
    // split its arguments at the commas inside the braces.
    QCOMPARE(texts(SendImageRequest::forCow(12, 41, QStringLiteral("/tmp/p.jpg")).toFields()),
             (QStringList{"sid=12", "hid=41", "name=cow_image.jpg", "img_file=file:/tmp/p.jpg"}));
    // The sire's id 5 travels under the same key, hid, as an animal's id; the name field is what
    // differs in form from the upload above.
    QCOMPARE(texts(SendImageRequest::forSire(12, 5, QStringLiteral("/tmp/s.jpg")).toFields()),
             (QStringList{"sid=12", "hid=5", "name=uploaded_image.jpg", "img_file=file:/tmp/s.jpg"}));
}

void TstClientRequests::pictureAddress_data() {
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("picture"); // cow, sire, herd sire, logo
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected"); // empty: refused

    // This base address has no slash at its end, while the one in the path prefix row has. Both
    // must be joined with exactly one slash.
    const QString local = QStringLiteral("http://127.0.0.1:8787");
    QTest::newRow("animal photo") << local << "cow"
                                  << "3f0c9d1e.jpg"
                                  << QByteArray("http://127.0.0.1:8787/cowimages/12/3f0c9d1e.jpg");
    QTest::newRow("catalogue sire") << local << "sire"
                                    << "s.jpg" << QByteArray("http://127.0.0.1:8787/sireimages/12/s.jpg");
    // Same file name as the catalogue sire, but the address must point to cowimages instead of
    // sireimages.
    QTest::newRow("sire of the own herd")
        << local << "herd sire"
        << "s.jpg" << QByteArray("http://127.0.0.1:8787/cowimages/12/s.jpg");
    QTest::newRow("logo") << local << "logo"
                          << "demo-farm.png" << QByteArray("http://127.0.0.1:8787/logos/demo-farm.png");
    // The name is raw text and must stay a single path segment. Space, #, ? and ; become %20, %23,
    // %3F and %3B. The percent sign itself becomes %25, so %2F turns into %252F and cannot be read
    // back as a slash.
    QTest::newRow("one segment, encoded")
        << local << "cow"
        << "a b#c?d%2F;e.jpg" << QByteArray("http://127.0.0.1:8787/cowimages/12/a%20b%23c%3Fd%252F%3Be.jpg");
    // The first letter takes two bytes in UTF-8, C3 and A7, and each is percent-encoded. The
    // source file has to stay in UTF-8 for this row to hold.
    QTest::newRow("non-ASCII") << local << "logo"
                               << "çiftlik.png" << QByteArray("http://127.0.0.1:8787/logos/%C3%A7iftlik.png");
    QTest::newRow("behind a path prefix")
        << "https://farm.example/velbrook/"
        << "cow"
        << "x.jpg" << QByteArray("https://farm.example/velbrook/cowimages/12/x.jpg");
    // From here on the names are refused. This one combines two dots with a slash; later rows try
    // each part alone: a..b has no separator, 12/x.jpg and a\b.jpg have no double dots. The rows
    // are spread over all four kinds of picture, so each address builder is tried with at least
    // one bad name.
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
    // Chooses the call by the text in the picture column. Any text not listed ends up at logoUrl,
    // so a new kind of picture needs its own branch before a row uses it.
    if (picture == u"cow")
        url = api.cowPhotoUrl(12, name);
    else if (picture == u"sire")
        url = api.sirePhotoUrl(12, name, false);
    else if (picture == u"herd sire")
        url = api.sirePhotoUrl(12, name, true);
    else
        url = api.logoUrl(name);
    // A refusal comes back as an empty optional and is mapped to empty bytes, which is how the
    // table marks it. toEncoded keeps the percent-encoded form, which the encoding rows depend on.
    QCOMPARE(url ? url->toEncoded() : QByteArray(), expected);
}

// Starts the test with a QCoreApplication, so it needs no display. The moc include below it is
// required because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TstClientRequests)
#include "tst_client_requests.moc"
