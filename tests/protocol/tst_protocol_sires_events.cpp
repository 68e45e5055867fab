// Sire records and the event log's bulk entry: the sire lists read and written back, the animals offered
// for a bulk event, the replies that fail as a whole, and the request bodies of both.
#include "event_log_records.h"
#include "event_log_requests.h"
#include "localization.h"
#include "record_round_trip.h"
#include "sire_records.h"
#include "sire_requests.h"

#include <QTest>

#include <QLocale>

namespace {

// Puts the field under test into the second sire, after a good one, so an empty result shows that
// one bad element fails the whole list. The argument is JSON members without braces.
QByteArray sires(const QByteArray& fields) {
    return R"([{"id":1},{"name":"Kara",)" + fields + "}]";
}

// As sires(), for the animals offered for a bulk event. Its two animals also let eventCows rely on
// a second element whenever the parse succeeds.
QByteArray bulkAnimals(const QByteArray& fields) {
    return R"([{"hid":1},{"kupe":"TR2",)" + fields + "}]";
}

// A sire with no fields, as written back: absent texts become empty, absent photos an empty list
// and the source 0. The rows below compare against it byte for byte, key order included.
const QByteArray catalogSire =
    R"({"id":0,"eartag":"","name":"","birth":"","breed":"","notes":"","images":[],"source":0})";

} // namespace

class TstProtocolSiresEvents : public QObject {
    Q_OBJECT

private slots:
    void sireLists_data();
    void sireLists();
    void sireCopyKeepsItsOwnPhotos();
    void sireRequests();
    void eventCows_data();
    void eventCows();
    void bulkEventRequest();
    void eventLogRows_data();
    void eventLogRows();
    void eventLogTitlesAndIcons_data();
    void eventLogTitlesAndIcons();
};

void TstProtocolSiresEvents::sireLists_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written"); // empty: the whole reply fails

    // The same bytes serve as input and expected output, so the file has to hold each written key
    // in the writer's order and number form.
    const QByteArray golden = recordGolden(QStringLiteral("sire_list.json"));
    QTest::newRow("sire_list.json") << golden << golden;
    QTest::newRow("sire {}") << QByteArray("[{}]") << "[" + catalogSire + "]";
    QTest::newRow("photos null, source null")
        << QByteArray(R"([{"images":null,"source":null}])") << "[" + catalogSire + "]";
    // An integer other than 1 is read as the catalog source and not refused. The original number
    // is not kept: 2 and -1 are both written back as 0.
    for (const char* source : {"0", "2", "-1"})
        QTest::addRow("source %s reads catalog", source)
            << QByteArray(R"([{"source":)") + source + "}]" << "[" + catalogSire + "]";
    // Edits a copy of the const template; 1 is the one number that is kept as the herd source.
    QTest::newRow("source 1 reads herd")
        << QByteArray(R"([{"source":1}])") << "[" + QByteArray(catalogSire).replace(R"("source":0)", R"("source":1)") + "]";
    // The leniency above covers unknown integers only. Here the value 1 is known, but as text, or
    // as the real 1.0 in the next row, it fails the reply.
    QTest::newRow("source as text") << sires(R"("source":"1")") << QByteArray();
    QTest::newRow("source as real") << sires(R"("source":1.0)") << QByteArray();
    // The check reaches into nested lists: one photo name of the wrong kind fails the sire, and
    // with it the reply.
    QTest::newRow("photo name as number") << sires(R"("images":["a.jpg",3])") << QByteArray();
    QTest::newRow("photos as text") << sires(R"("images":"a.jpg")") << QByteArray();
    QTest::newRow("id as real") << sires(R"("id":7.0)") << QByteArray();
    QTest::newRow("birth as number") << sires(R"("birth":20190514)") << QByteArray();
    QTest::newRow("sire not an object") << QByteArray(R"([{"id":1},"Kara"])") << QByteArray();
    QTest::newRow("sires as object") << QByteArray(R"({"id":1})") << QByteArray();
}

void TstProtocolSiresEvents::sireLists() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    // A failed read gives an empty byte array, so this one comparison serves the good rows and the
    // failing ones.
    QCOMPARE(readWrite<QList<SireBull>>(json), written);
}

void TstProtocolSiresEvents::sireCopyKeepsItsOwnPhotos() {
    const std::optional<QList<SireBull>> list =
        parseJsonList<SireBull>(bytesView(recordGolden(QStringLiteral("sire_list.json"))));
    QVERIFY(list);
    // A reference into the list, so that the size check after the append looks at the original
    // sire and not at another copy.
    const SireBull& sire = list->at(0);
    SireBull copy = sire.copyWith(57);
    QCOMPARE(copy.id, 57);
    QCOMPARE(copy.images, sire.images);
    // QList shares its data between copies until one is written to. The append has to detach the
    // copy's photos; the original must still have its two.
    copy.images.append(QStringLiteral("sire_7_3.jpg"));
    QCOMPARE(sire.images.size(), 2);
    QCOMPARE(list->at(1).source, SireSource::herd);
}

void TstProtocolSiresEvents::sireRequests() {
    SireBull sire;
    // The id -1 goes into the request unchanged, with no replacement by 0 or null.
    sire.id = -1;
    sire.eartag = QStringLiteral("DE0123456789");
    sire.name = QStringLiteral("Goldwyn Jr");
    sire.birth = QStringLiteral("2019-05-14");
    // Fields left unset are still sent, as empty texts, an empty list and source 0, so the body
    // always has the full set of keys.
    QCOMPARE(jsonDump(SireBullBinder{5, QStringLiteral("ayse@example.com"), sire}.toJson()),
             QByteArray(R"({"sid":5,"email":"ayse@example.com","sire":{"id":-1,"eartag":"DE0123456789",)"
                        R"("name":"Goldwyn Jr","birth":"2019-05-14","breed":"","notes":"","images":[],"source":0}})"));
    // A deletion names the sire by its id alone, under "sireId", instead of sending the record.
    QCOMPARE(jsonDump(DelSireBinder{5, QStringLiteral("ayse@example.com"), 7}.toJson()),
             QByteArray(R"({"sid":5,"email":"ayse@example.com","sireId":7})"));
}

void TstProtocolSiresEvents::eventCows_data() {
    QTest::addColumn<QByteArray>("json");
    // This table counts rows instead of comparing text, since the animals are only read here and
    // not written back.
    QTest::addColumn<int>("rows"); // -1: the whole reply fails
    QTest::newRow("bulk animals as the service sends them")
        << QByteArray(R"([{"id":17,"hid":17,"kupe":"TR340001234","gender":0,"name":"Sarıkız","snf":5,"gebe":1,)"
                      R"("sagmal":1,"kuru":0,"tohum":1,"fresh":0,"open":1,"besi":0},)"
                      R"({"id":30,"hid":30,"kupe":"TR340001300","gender":1,"name":"","snf":1,"gebe":0,)"
                      R"("sagmal":0,"kuru":0,"tohum":0,"fresh":0,"open":1,"besi":0}])")
        << 2;
    // Null is accepted for tohum and the animal is kept; the next two rows show that a text or a
    // real is not.
    QTest::newRow("tohum null") << bulkAnimals(R"("tohum":null)") << 2;
    QTest::newRow("tohum as text") << bulkAnimals(R"("tohum":"1")") << -1;
    QTest::newRow("tohum as real") << bulkAnimals(R"("tohum":1.0)") << -1;
    // The flags are integers 0 and 1 on the wire, so a JSON boolean is refused even where it would
    // mean the same.
    QTest::newRow("flag as boolean") << bulkAnimals(R"("gebe":true)") << -1;
    QTest::newRow("open as text") << bulkAnimals(R"("open":"0")") << -1;
    QTest::newRow("name as number") << bulkAnimals(R"("name":3)") << -1;
    QTest::newRow("animal not an object") << QByteArray(R"([{"hid":1},3])") << -1;
    QTest::newRow("animals as object") << QByteArray(R"({"hid":1})") << -1;
}

void TstProtocolSiresEvents::eventCows() {
    QFETCH(QByteArray, json);
    QFETCH(int, rows);
    const std::optional<QList<EventCow>> list = parseJsonList<EventCow>(bytesView(json));
    QCOMPARE(list ? int(list->size()) : -1, rows);
    // The row count was compared above, so a row that was expected to fail has passed by now and
    // has no animals to inspect.
    if (!list)
        return;
    // Every row that parses has two animals, so the first and second elements can be read without
    // a size check.
    const EventCow& first = list->at(0);
    // No row's JSON mentions selected or evtDeger, so a freshly read animal must start unselected
    // and with value 0.
    QVERIFY(!first.selected);
    QCOMPARE(first.evtDeger, 0);
    // The id 17 marks the full service reply. The other parsing row comes from bulkAnimals, whose
    // first animal has a hid but no id.
    if (first.id == 17) {
        QCOMPARE(first.hid, 17);
        QCOMPARE(first.name, QStringLiteral("Sarıkız"));
        QCOMPARE(first.snf, 5);
        // Adding the flags checks several in one line: pregnant 1, milking 1 and open 1 give 3,
        // and the fields of the next line, all sent as 0, give 0.
        QCOMPARE(first.gebe + first.sagmal + first.open, 3);
        QCOMPARE(first.kuru + first.fresh + first.besi + first.gender, 0);
        QCOMPARE(list->at(1).gender, 1);
    } else {
        // The second animal has no open or snf in its JSON; both must read as 0 rather than fail.
        QCOMPARE(list->at(1).kupe, QStringLiteral("TR2"));
        QCOMPARE(list->at(1).open + list->at(1).snf, 0);
    }
}

void TstProtocolSiresEvents::bulkEventRequest() {
    BulkEventRequest request;
    request.sid = 12;
    request.email = QStringLiteral("ayse@example.com");
    request.cat = QStringLiteral("KO");
    request.edate = QStringLiteral("2026-03-07 09:30:00");
    request.einfo = QStringLiteral("Kantar");
    // The member has a trailing underscore because "not" is a reserved word in C++; the request
    // still writes the key as "not".
    request.not_ = QStringLiteral("Aylık tartım");
    // Each pair is an animal's hid and its own value, so one request can record 612 for animal 17
    // and 95 for animal 30 under a shared category, date and note.
    request.cows = {{17, 612}, {30, 95}};
    QCOMPARE(jsonDump(request.toJson()),
             QByteArray(R"({"sid":12,"email":"ayse@example.com","cat":"KO","edate":"2026-03-07 09:30:00",)"
                        R"("einfo":"Kantar","not":"Aylık tartım","cows":[{"hid":17,"deger":612},)"
                        R"({"hid":30,"deger":95}]})"));
}

// The slots defined after this line are still run: they are declared in the class, and the
// included moc output refers to them by that declaration.
QTEST_GUILESS_MAIN(TstProtocolSiresEvents)
#include "tst_protocol_sires_events.moc"

void TstProtocolSiresEvents::eventLogRows_data() {
    // Each row is read by two row types in eventLogRows, so its expected text has to hold for the
    // list and for the compact rows.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written"); // empty: the whole reply fails
    const QByteArray golden = recordGolden(QStringLiteral("event_log_list.json"));
    QTest::newRow("event_log_list.json") << golden << golden;
    QTest::newRow("empty row")
        << QByteArray("[{}]")
        << QByteArray(R"([{"id":null,"hid":null,"cat":null,"date":null,"deger":0,"info":"","not":"","kupe":"","name":""}])");
    // An unknown code is read as DD, which is also what gets written back, so "ZZ" is lost. A
    // missing code, as in the row before, stays null; the two cases are kept apart.
    QTest::newRow("unknown code reads as other")
        << QByteArray(R"([{"cat":"ZZ"}])")
        << QByteArray(R"([{"id":null,"hid":null,"cat":"DD","date":null,"deger":0,"info":"","not":"","kupe":"","name":""}])");
    QTest::newRow("code as number") << QByteArray(R"([{"id":1},{"cat":3}])") << QByteArray();
    // The value must be a JSON integer; 450.0 fails the list although nothing would be lost by
    // converting it.
    QTest::newRow("value as real") << QByteArray(R"([{"id":1},{"deger":450.0}])") << QByteArray();
    QTest::newRow("id as text") << QByteArray(R"([{"id":"1"}])") << QByteArray();
    QTest::newRow("note as number") << QByteArray(R"([{"not":5}])") << QByteArray();
    // Aimed at text sharing. "A" repeats within kupe and turns up again as info, "x" and "X"
    // differ only in case, and one date occurs twice. The last row has no kupe or name and must
    // get empty texts, not those of an earlier row.
    QTest::newRow("texts repeated and apart")
        << QByteArray(R"([{"id":1,"kupe":"A","name":"x"},{"id":2,"kupe":"A","name":"X"},)"
                      R"({"id":3,"kupe":"B","name":"x","date":"2025-01-01 10:00:00"},)"
                      R"({"id":4,"date":"2025-01-01 10:00:00","info":"A"}])")
        << QByteArray(R"([{"id":1,"hid":null,"cat":null,"date":null,"deger":0,"info":"","not":"","kupe":"A","name":"x"},)"
                      R"({"id":2,"hid":null,"cat":null,"date":null,"deger":0,"info":"","not":"","kupe":"A","name":"X"},)"
                      R"({"id":3,"hid":null,"cat":null,"date":"2025-01-01 10:00:00","deger":0,"info":"","not":"",)"
                      R"("kupe":"B","name":"x"},)"
                      R"({"id":4,"hid":null,"cat":null,"date":"2025-01-01 10:00:00","deger":0,"info":"A","not":"",)"
                      R"("kupe":"","name":""}])");
}

void TstProtocolSiresEvents::eventLogRows() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    QCOMPARE(readWrite<QList<ListCowEvent>>(json), written);
    // The log's compact rows read what the list reads, with the texts shared while they are read or not.
    for (const bool shared : {false, true}) {
        // Sharing is tied to this object's lifetime, so it has to exist before the parse. The
        // optional leaves it out on the first pass and creates it on the second; each pass starts
        // with a fresh one.
        std::optional<JsonTextSharing> sharing;
        if (shared)
            sharing.emplace();
        const std::optional<EventLogRows> rows = parseJson<EventLogRows>(bytesView(json));
        // The rows are turned back into a list and written as ordered JSON, which keeps the keys
        // in insertion order; a plain json object would sort them and break the byte comparison.
        QCOMPARE(rows ? jsonDump(nlohmann::ordered_json(rows->toList())) : QByteArray(), written);
        // Building compact rows from the list again must give an equal value, so converting in
        // either direction loses nothing.
        if (rows)
            QCOMPARE(EventLogRows(rows->toList()), *rows);
    }
}

void TstProtocolSiresEvents::eventLogTitlesAndIcons_data() {
    QTest::addColumn<QByteArray>("json");
    // An empty title does not mean that no title is expected. It marks rows whose wording comes
    // from the category, which the test then looks up itself.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::newRow("weighing") << QByteArray(R"({"cat":"KO","deger":450})") << "Weighed in at: 450 Kg"
                              << "assets/icons/drm_kilo_tarti.png";
    // For GK the value picks the icon: 1 gives the positive one, 0 the negative one and any other
    // number, such as 2, the neutral check icon.
    QTest::newRow("pregnant") << QByteArray(R"({"cat":"GK","deger":1})") << "" << "assets/icons/drm_gebe_true.png";
    QTest::newRow("not pregnant") << QByteArray(R"({"cat":"GK","deger":0})") << "" << "assets/icons/drm_gebe_false.png";
    QTest::newRow("check, other result") << QByteArray(R"({"cat":"GK","deger":2})") << ""
                                         << "assets/icons/drm_gebe_kontrol.png";
    // For DD the note itself becomes the title when there is one.
    QTest::newRow("other with a note") << QByteArray(R"({"cat":"DD","not":"Tırnak kesildi"})") << "Tırnak kesildi"
                                       << "assets/icons/drm_diger.png";
    // The 300 must not show up in the title, unlike the 450 of the weighing row; whether a value
    // is shown depends on the category.
    QTest::newRow("fattening has no value") << QByteArray(R"({"cat":"BA","deger":300})") << ""
                                            << "assets/icons/drm_besi.png";
    // Without a category the title is empty, but the icon still falls back to the one used for DD.
    QTest::newRow("no category") << QByteArray("{}") << "" << "assets/icons/drm_diger.png";
}

void TstProtocolSiresEvents::eventLogTitlesAndIcons() {
    QFETCH(QByteArray, json);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    // The weighing row expects English wording, and the locale is shared by the whole process, so
    // it is set before any title is built.
    Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::optional<ListCowEvent> row = parseJson<ListCowEvent>(bytesView(json));
    QVERIFY(row);
    const Localization& tr = Localization::instance();
    // Rows without their own wording take the category's title.
    const QString expected = !title.isEmpty()                       ? title
                             : row->cat == EventCat::GK && row->deger == 1 ? tr.translate(QStringLiteral("durumGKp"))
                             : row->cat == EventCat::GK && row->deger == 0 ? tr.translate(QStringLiteral("durumGKn"))
                             : row->cat                                    ? EventCat::title(*row->cat)
                                                                           : QString();
    // The expected text is the row's own title if it has one. Otherwise GK with 1 or 0 takes its
    // two special labels, another category its general title, and no category an empty text. GK
    // with 2 therefore expects the general GK title.
    QCOMPARE(row->title(), expected);
    QCOMPARE(row->icon(), icon);
}
