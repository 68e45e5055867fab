// Feed and ration records: the saved rations, the feed catalogue and the farm's stock read and written
// back, the replies that fail as a whole, the texts kept in the local store, and the ration card's lines.
#include "localization.h"
#include "ration_records.h"
#include "record_round_trip.h"

#include <QSet>
#include <QUuid>
#include <QTest>

namespace {

// A table row can't carry a type, so it names one and this picks the matching readWrite instance.
// A reply that fails to parse comes back as an empty byte array, which the rows use as their
// expected value.
QByteArray readWriteKind(const QString& kind, const QByteArray& json) {
    if (kind == u"raslist")
        return readWrite<QList<SavedRasyon>>(json);
    if (kind == u"values")
        return readWrite<SavedValues>(json);
    if (kind == u"feedlist")
        return readWrite<QList<YemItem>>(json);
    // The stored form wraps the feeds in an object under "feedlist", whereas the "feedlist" kind
    // above takes the bare array. A row with the wrong kind would fail for its outer shape and not
    // for the field it means to test.
    if (kind == u"catalogue")
        return readWrite<FeedListModel>(json);
    if (kind == u"stoklist")
        return readWrite<StokListModel>(json);
    // Ends the run on a misspelled kind, which could otherwise pass for an expected parse failure.
    // It does not return, so no result is needed after it.
    qFatal("unknown record kind");
}

// The field under test goes into the second ration, behind a good one. A reader that merely
// skipped bad elements would still return the first, so an empty result proves the whole reply
// failed. The argument is bare JSON members without braces.
QByteArray ration(const QByteArray& fields) {
    return R"([{"id":1},{"name":"Kuru",)" + fields + "}]";
}

// What a ration with no fields at all writes. The comparison is byte for byte, so key order and
// number form count: id is written 0 but cost 0.0, and an unset type stays null while name becomes
// an empty text.
const QByteArray emptyRation = R"({"id":0,"name":"","cost":0.0,"type":null,"anyonik":false,"rasfor":null,)"
                               R"("items":[],"values":null,"count":0})";

// Same arrangement as ration(): a good feed first, then the one carrying the field under test.
QByteArray feed(const QByteArray& fields) {
    return R"([{"id":1,"name":"Arpa"},{"name":"Yulaf",)" + fields + "}]";
}

// A feed known by id and name alone, with its other fields written as defaults. It serves as
// expected output in the table and as input to storedCatalogueRoundTrip.
const QByteArray arpa = R"({"id":1,"name":"Arpa","grup":"","km":0.0,"me":0.0,"hp":0.0,"ndf":0.0,"ca":0.0,)"
                        R"("p":0.0,"na":0.0,"k":0.0,"cl":0.0,"s":0.0,"min":0.0,"max":0.0,"step":0.0,"stok":0.0})";

} // namespace

class TstProtocolRations : public QObject {
    Q_OBJECT

private slots:
    void readAndWrite_data();
    void readAndWrite();
    void storedTexts_data();
    void storedTexts();
    void storedCatalogueRoundTrip();
    void rationCardLines();
    void labels();
};

void TstProtocolRations::readAndWrite_data() {
    // The columns must exist before the first row is added, so this call stays at the top.
    addReadWriteColumns();
    addGoldenRow("raslist", "saved_rasyon_list.json");
    addGoldenRow("catalogue", "feed_list_stored.json");
    addGoldenRow("stoklist", "stok_list.json");

    // Saved rations.
    QTest::newRow("ration {}") << "raslist" << QByteArray("[{}]") << "[" + emptyRation + "]";
    // Type names match by exact case: "Kuru" is not "kuru" and falls back to sagmal instead of
    // failing. The whole number 12 is accepted for a real field and written as 12.0.
    QTest::newRow("ration type Kuru reads sagmal")
        << "raslist" << QByteArray(R"([{"type":"Kuru","cost":12}])")
        << QByteArray(R"([{"id":0,"name":"","cost":12.0,"type":"sagmal","anyonik":false,"rasfor":null,)"
                      R"("items":[],"values":null,"count":0}])");
    // A feed line without an amount keeps null rather than 0.0, so "not entered" survives a round
    // trip and stays distinct from zero.
    QTest::newRow("feed line amounts")
        << "raslist" << QByteArray(R"([{"items":[{"id":5,"mik":2},{"id":6}]}])")
        << QByteArray(R"([{"id":0,"name":"","cost":0.0,"type":null,"anyonik":false,"rasfor":null,)"
                      R"("items":[{"id":5,"mik":2.0},{"id":6,"mik":null}],"values":null,"count":0}])");
    // Absent values are not treated alike: me, hp, ca and p stay null, while ndf and kaba are
    // filled with 0.0.
    QTest::newRow("values without ndf and kaba")
        << "values" << QByteArray(R"({"km":21})")
        << QByteArray(R"({"km":21.0,"me":null,"hp":null,"ca":null,"p":null,"ndf":0.0,"kaba":0.0})");
    // From here on an empty expected value means the whole list is refused. Text is not converted
    // to a number, even when it reads as one.
    QTest::newRow("cost as text") << "raslist" << ration(R"("cost":"12")") << QByteArray();
    QTest::newRow("type as number") << "raslist" << ration(R"("type":1)") << QByteArray();
    QTest::newRow("anionic as 1") << "raslist" << ration(R"("anyonik":1)") << QByteArray();
    QTest::newRow("made-for as list") << "raslist" << ration(R"("rasfor":[])") << QByteArray();
    // The weight takes whole numbers only; 650.5 fails the reply instead of being cut to 650.
    QTest::newRow("made-for weight as real") << "raslist" << ration(R"("rasfor":{"bw":650.5})") << QByteArray();
    QTest::newRow("feed lines as object") << "raslist" << ration(R"("items":{"id":5})") << QByteArray();
    QTest::newRow("feed line not an object") << "raslist" << ration(R"("items":[5])") << QByteArray();
    QTest::newRow("feed line id as text") << "raslist" << ration(R"("items":[{"id":"5"}])") << QByteArray();
    QTest::newRow("values as text") << "raslist" << ration(R"("values":"x")") << QByteArray();
    QTest::newRow("value as text") << "raslist" << ration(R"("values":{"ndf":"3"})") << QByteArray();
    // The form of the number decides, not its value: 2.0 equals 2 but is a JSON real, so an
    // integer field refuses it. The reverse is allowed, as the row with cost 12 shows.
    QTest::newRow("count as real") << "raslist" << ration(R"("count":2.0)") << QByteArray();
    QTest::newRow("rations as object") << "raslist" << QByteArray(R"({"id":1})") << QByteArray();

    // The feed catalogue, as the service answers it.
    QTest::newRow("feed of id and name") << "feedlist" << QByteArray(R"([{"id":1,"name":"Arpa"}])")
                                         << "[" + arpa + "]";
    // replace() changes its object in place, so it works on a copy; arpa is shared by other tests
    // and is const.
    QTest::newRow("feed me 3 reads 3.0")
        << "feedlist" << QByteArray(R"([{"id":1,"name":"Arpa","me":3}])")
        << "[" + QByteArray(arpa).replace(R"("me":0.0)", R"("me":3.0)") + "]";
    QTest::newRow("feed km as text") << "feedlist" << feed(R"("km":"12")") << QByteArray();
    QTest::newRow("feed id as real") << "feedlist" << feed(R"("id":2.0)") << QByteArray();
    QTest::newRow("feed group as number") << "feedlist" << feed(R"("grup":7)") << QByteArray();
    QTest::newRow("feed limit as boolean") << "feedlist" << feed(R"("max":true)") << QByteArray();

    // Stock.
    QTest::newRow("stock {}") << "stoklist" << QByteArray("{}") << QByteArray(R"({"stoklist":[]})");
    // Unlike a feed line's amount, a missing stock amount becomes 0.0 and not null.
    QTest::newRow("stock item without stok")
        << "stoklist" << QByteArray(R"({"stoklist":[{"id":4}]})")
        << QByteArray(R"({"stoklist":[{"id":4,"stok":0.0}]})");
    QTest::newRow("stock as text") << "stoklist" << QByteArray(R"({"stoklist":[{"id":4,"stok":"1"}]})")
                                   << QByteArray();
    QTest::newRow("stock item not an object") << "stoklist" << QByteArray(R"({"stoklist":[{"id":4},4]})")
                                              << QByteArray();
}

void TstProtocolRations::readAndWrite() {
    compareReadWrite(readWriteKind);
}

// Each text goes to both stored models, so its item count has to hold for the catalogue and the
// stock alike. That is why the last rows carry both lists.
void TstProtocolRations::storedTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("items"); // -1: no result
    // An empty object is a valid, empty store and gives 0. Broken or unsuitable text gives -1, so
    // a caller can tell "nothing saved" from "unreadable".
    QTest::newRow("empty object") << "{}" << 0;
    QTest::newRow("cut short") << R"({"feedlist":[{"id":1,"name":"Ar)" << -1;
    QTest::newRow("array") << R"([{"id":1}])" << -1;
    QTest::newRow("empty text") << "" << -1;
    QTest::newRow("not JSON") << "feedlist" << -1;
    // Both lists need their own bad element, because each model reads just its own key; a good
    // stock list here would give 1 and not -1.
    QTest::newRow("bad element") << R"({"feedlist":[{"id":1},{"km":"x"}],"stoklist":[{"stok":"x"}]})" << -1;
    QTest::newRow("two items") << R"({"feedlist":[{"id":1},{"id":2}],"stoklist":[{"id":1},{"id":2}]})" << 2;
}

void TstProtocolRations::storedTexts() {
    QFETCH(QString, text);
    QFETCH(int, items);
    const std::optional<FeedListModel> catalogue = FeedListModel::fromJsonString(text);
    // Folds the optional into one number, the list size or -1 for no result, so that one column
    // describes both outcomes.
    QCOMPARE(catalogue ? int(catalogue->feedlist.size()) : -1, items);
    const std::optional<StokListModel> stock = StokListModel::fromJsonString(text);
    QCOMPARE(stock ? int(stock->stoklist.size()) : -1, items);
}

void TstProtocolRations::storedCatalogueRoundTrip() {
    // The keys are fixed by the test because they name data already saved: under a changed key,
    // texts stored earlier would no longer be found.
    QCOMPARE(FeedListModel::storageKey(), QStringLiteral("app_feed_list"));
    QCOMPARE(StokListModel::storageKey(), QStringLiteral("user_stok_list"));

    // The second feed leaves most fields out and has non-ASCII letters in its name, so the round
    // trip also covers defaults and the UTF-8 conversion to and from QString.
    const std::optional<QList<YemItem>> feeds = parseJsonList<YemItem>(
        bytesView("[" + arpa + R"(,{"id":40,"name":"Mısır silajı","km":0.33,"max":35.0}])"));
    QVERIFY(feeds);
    const FeedListModel catalogue{*feeds};
    const QString text = catalogue.toJsonString();
    QVERIFY(text.startsWith(QStringLiteral(R"({"feedlist":[{"id":1,"name":"Arpa",)")));
    QCOMPARE(FeedListModel::fromJsonString(text), std::optional(catalogue));

    // The braces nest as model, list, item; each inner pair is a feed id and its amount.
    const StokListModel stock{{{12, 1250.0}, {40, 8400.5}}};
    QCOMPARE(stock.toJsonString().toUtf8(), recordGolden(QStringLiteral("stok_list.json")));
    QCOMPARE(StokListModel::fromJsonString(stock.toJsonString()), std::optional(stock));
}

void TstProtocolRations::rationCardLines() {
    const std::optional<QList<SavedRasyon>> rations =
        parseJsonList<SavedRasyon>(bytesView(recordGolden(QStringLiteral("saved_rasyon_list.json"))));
    const std::optional<FeedListModel> catalogue =
        parseJson<FeedListModel>(bytesView(recordGolden(QStringLiteral("feed_list_stored.json"))));
    // Stops the test before either optional is dereferenced.
    QVERIFY(rations && catalogue);

    // A copy, so the lines appended below leave the parsed list unchanged.
    SavedRasyon rasyon = rations->at(0);
    rasyon.items.append(SavedYem{999, 1.0});         // not in the catalogue
    rasyon.items.append(SavedYem{std::nullopt, 2.0}); // no feed
    rasyon.items.append(SavedYem{12, std::nullopt});  // the same feed again, without amount
    // Joins the ration's feed ids with the catalogue. Of the three lines appended, 999 and the one
    // without an id find no feed and are dropped; the repeated 12 stays as a line of its own. With
    // the two from the file that makes three, in the ration's order.
    const QList<RasYem> lines = RasYem::linesOf(rasyon, catalogue->feedlist);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].yem.name, QStringLiteral("Arpa"));
    QCOMPARE(lines[0].mik, 8.5);
    QCOMPARE(lines[1].yem.id, 40);
    QCOMPARE(lines[2].yem.id, 12);
    // The missing amount, null in the saved ration, becomes 0.0 on the card line.
    QCOMPARE(lines[2].mik, 0.0);
    const QSet<QString> ids{lines[0].id, lines[1].id, lines[2].id};
    QCOMPARE(ids.size(), 3);
    QCOMPARE(QUuid(lines[0].id).version(), QUuid::Random);

    // The id differs on every run, so the text can't be compared whole. The start is built from
    // the line's own id and the end is checked apart.
    const QByteArray line = jsonDump(lines[0].toJson());
    QVERIFY(line.startsWith(QByteArray(R"({"id":")" + lines[0].id.toUtf8() + R"(","yem":{"id":12,"name":"Arpa",)")));
    QVERIFY(line.endsWith(R"("stok":0.0},"mik":8.5})"));

    QCOMPARE(jsonDump(DailyUsage{12, QStringLiteral("Arpa"), 204.0}.toJson()),
             QByteArray(R"({"id":12,"name":"Arpa","mik":204.0})"));
    // Filled by position, and most members are plain numbers the compiler would accept in any
    // order. The expected text shows where each lands: 17 hayId, 650 kilo, 35 milk, 48 yas, 210
    // gebe.
    CowInfoRasyon info{17, 650, 35, 48, 0, RasyonType::kuru, 3.8, 210, 0};
    QCOMPARE(jsonDump(info.toJson()),
             QByteArray(R"({"hayId":17,"kilo":650,"milk":35,"yas":48,"artis":0,"rasType":"kuru","yag":3.8,)"
                        R"("gebe":210,"dim":0})"));
}

void TstProtocolRations::labels() {
    Localization& loc = Localization::instance();
    // The locale belongs to the one shared Localization instance and outlives this test, so it is
    // set before each group of labels instead of being assumed.
    loc.setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(RasyonType::text(RasyonType::besi), QStringLiteral("Beef"));
    QCOMPARE(RasyonSelectable::text(RasyonSelectable::mumkun), QStringLiteral("Close, Selectable"));
    loc.setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(RasyonType::text(RasyonType::duve), QStringLiteral("Düve"));
    // Reading a type goes by its wire name and not its label, so it works the same under the
    // Turkish locale set above.
    QCOMPARE(RasyonType::fromString(QStringLiteral("besi")), RasyonType::besi);
    // Upper case is not recognized and falls back to sagmal, the same rule as the table row for
    // "Kuru".
    QCOMPARE(RasyonType::fromString(QStringLiteral("BESI")), RasyonType::sagmal);
}

QTEST_GUILESS_MAIN(TstProtocolRations)
#include "tst_protocol_rations.moc"
