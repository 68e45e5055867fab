// Summary and herd records: what the dashboard reads from the service and writes back.
#include "golden_file.h"
#include "record_round_trip.h"
#include "herd_records.h"
#include "milk_records.h"
#include "json_read.h"
#include "json_write.h"
#include "summary_records.h"

#include <QSet>
#include <QTest>

namespace {

// The view does not own its bytes, so the array passed in has to outlive it, as the named reply in
// realisticSummary does.
std::string_view view(const QByteArray& bytes) {
    return bytesView(bytes);
}

// Turns a row's "kind" text into the record type the template needs at compile time. Most kinds
// take one JSON object, while herdcows and sagmal take a bare array. A new kind needs a branch
// here before a row can use it.
QByteArray readWriteKind(const QString& kind, const QByteArray& json) {
    if (kind == u"summary")
        return readWrite<SummaryData>(json);
    if (kind == u"fin")
        return readWrite<FinSum>(json);
    if (kind == u"notif")
        return readWrite<NotifSum>(json);
    if (kind == u"herd")
        return readWrite<HerdItem>(json);
    if (kind == u"herdcows")
        return readWrite<QList<HerdCow>>(json);
    if (kind == u"sagmal")
        return readWrite<QList<SagmalCow>>(json);
    // Stops the run on a misspelt kind; an empty result instead would let the rows that expect a
    // failed read pass.
    qFatal("unknown record kind");
}

// The two literals join into one text that is compared byte for byte, so key order counts. A
// missing or null herd is written as [], the other nested parts stay null and missing counters
// become 0.
const QByteArray emptySummary = R"({"numbers":null,"durums":null,"herd":[],"notif":null,"fin":null,"milk":null,)"
                                R"("allcows":0,"deleted":0,"disposed":0,"sire":0,"events":0})";
const QByteArray zeroFin = R"({"gelir":0.0,"alacak":0.0,"gider":0.0,"borc":0.0,"kar":0.0})";

} // namespace

class TstProtocolSummary : public QObject {
    Q_OBJECT

private slots:
    void realisticSummary();
    void readAndWrite_data();
    void readAndWrite();
    void herdGroupsAreTheirIds();
};

// A reply as the service sends it reads whole, and writes back in the record's own order.
void TstProtocolSummary::realisticSummary() {
    const QByteArray reply = goldenFile(QStringLiteral("records/summary_reply.json"));
    const std::optional<SummaryData> data = parseJson<SummaryData>(view(reply));
    QVERIFY(data);
    // These parts can be absent, so they are checked before the dereferences below; a failed
    // QVERIFY returns from the method.
    QVERIFY(data->numbers && data->durums && data->notif && data->fin && data->milk);
    QCOMPARE(data->numbers->inek, 48);
    QCOMPARE(data->numbers->total, 121);
    QCOMPARE(data->durums->sagmal, 41);
    QCOMPARE(data->herd.size(), 3);
    QCOMPARE(data->herd[1].name, QStringLiteral("Kuru Grubu"));
    QCOMPARE(data->herd[1].count, 9);
    QCOMPARE(data->fin->gelir, 184250.5);
    QCOMPARE(data->fin->kar, 36650.0); // sent as the integer 36650
    QCOMPARE(data->milk->dim, 163);
    QCOMPARE(data->allcows, 121);
    QCOMPARE(data->events, 57);
    // Comparing the whole text also catches a changed key order or number format, which the field
    // checks above cannot see.
    QCOMPARE(jsonDump(data->toJson()), goldenFile(QStringLiteral("records/summary_written.json")));
}

void TstProtocolSummary::readAndWrite_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written"); // empty: the whole reply fails

    QTest::newRow("empty summary") << "summary" << QByteArray("{}") << emptySummary;
    QTest::newRow("nested parts null") << "summary"
                                       << QByteArray(R"({"numbers":null,"durums":null,"herd":null,"fin":null})")
                                       << emptySummary;
    QTest::newRow("numbers as a list") << "summary" << QByteArray(R"({"numbers":[1,2]})") << QByteArray();
    // A whole-valued real is still refused: the counter has to arrive as a JSON integer, so 12.0
    // fails the reply.
    QTest::newRow("allcows 12.0") << "summary" << QByteArray(R"({"allcows":12.0})") << QByteArray();
    QTest::newRow("allcows as text") << "summary" << QByteArray(R"({"allcows":"12"})") << QByteArray();
    QTest::newRow("class count real") << "summary" << QByteArray(R"({"numbers":{"inek":3.5}})") << QByteArray();
    QTest::newRow("state count as text") << "summary" << QByteArray(R"({"durums":{"gebe":"4"}})") << QByteArray();
    QTest::newRow("milk total as text") << "summary" << QByteArray(R"({"milk":{"sut":"9"}})") << QByteArray();
    QTest::newRow("herd not a list") << "summary" << QByteArray(R"({"herd":{"id":1}})") << QByteArray();
    // The first group is complete, but the second lacks its count, and that fails the whole
    // summary instead of dropping one group.
    QTest::newRow("one group without count")
        << "summary" << QByteArray(R"({"herd":[{"id":1,"color":2,"count":3},{"id":2,"color":1}]})") << QByteArray();
    QTest::newRow("one group with count null")
        << "summary" << QByteArray(R"({"herd":[{"id":1,"color":2,"count":null}]})") << QByteArray();

    // Amounts that are absent become 0.0, and the integer 1500 is accepted for a real and written
    // as 1500.0.
    QTest::newRow("fin of gelir only") << "fin" << QByteArray(R"({"gelir":1500})")
                                       << QByteArray(R"({"gelir":1500.0,"alacak":0.0,"gider":0.0,"borc":0.0,"kar":0.0})");
    QTest::newRow("fin empty") << "fin" << QByteArray("{}") << zeroFin;
    QTest::newRow("fin gelir as text") << "fin" << QByteArray(R"({"gelir":"1500"})") << QByteArray();
    QTest::newRow("notif") << "notif" << QByteArray(R"({"day":2,"week":9})") << QByteArray(R"({"day":2,"week":9})");
    QTest::newRow("notif real") << "notif" << QByteArray(R"({"day":2.0})") << QByteArray();

    // A group read on its own accepts numbers sent as text: "12" becomes 12 here, while the
    // summary's allcows refuses it.
    QTest::newRow("group numbers as texts") << "herd" << QByteArray(R"({"id":"7","name":"Sağmal","color":3,"count":"12"})")
                                            << QByteArray(R"({"id":7,"name":"Sağmal","color":3,"count":12})");
    // A count that is present but not readable as an integer falls back to 0 without failing the
    // group, so 12.0 gives 0, not 12. The absent name becomes empty text.
    QTest::newRow("group count 12.0 reads 0") << "herd" << QByteArray(R"({"id":7,"color":3,"count":12.0})")
                                              << QByteArray(R"({"id":7,"name":"","color":3,"count":0})");
    QTest::newRow("group count letters read 0") << "herd" << QByteArray(R"({"id":7,"color":3,"count":"on iki"})")
                                                << QByteArray(R"({"id":7,"name":"","color":3,"count":0})");
    QTest::newRow("group without id") << "herd" << QByteArray(R"({"color":3,"count":1})") << QByteArray();
    QTest::newRow("group name a number") << "herd" << QByteArray(R"({"id":1,"name":5,"color":3,"count":1})")
                                         << QByteArray();

    // Even the id may be missing here. The defaults that are neither zero nor empty are snf 5 and
    // herd -1.
    QTest::newRow("herd cow empty") << "herdcows" << QByteArray("[{}]")
                                    << QByteArray(R"([{"id":0,"kupe":"","name":"","birth":"","gender":0,"snf":5,"herd":-1,"img":""}])");
    // The text "1" is not converted as it is for a group's numbers, and the second cow fails the
    // list although the first is well formed.
    QTest::newRow("herd cow class as text") << "herdcows"
                                            << QByteArray(R"([{"id":1,"snf":1},{"id":2,"snf":"1"}])") << QByteArray();
    QTest::newRow("herd cow ear tag a number") << "herdcows" << QByteArray(R"([{"id":1,"kupe":123}])") << QByteArray();
    QTest::newRow("herd cows not a list") << "herdcows" << QByteArray(R"({"id":1})") << QByteArray();

    QTest::newRow("milking cows") << "sagmal" << QByteArray(R"([{"hid":4,"kupe":"TR34","name":"Sarıkız"}])")
                                  << QByteArray(R"([{"hid":4,"kupe":"TR34","name":"Sarıkız"}])");
    // The name is required here, unlike in a herd cow, where a missing one reads as empty.
    QTest::newRow("milking cow without name") << "sagmal" << QByteArray(R"([{"hid":4,"kupe":"TR34"}])") << QByteArray();
}

void TstProtocolSummary::readAndWrite() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    QCOMPARE(readWriteKind(kind, json), written);
}

void TstProtocolSummary::herdGroupsAreTheirIds() {
    HerdItem first;
    first.id = 5;
    first.name = QStringLiteral("Düveler");
    HerdItem second = first;
    second.name = QStringLiteral("Başka");
    second.count = 4;
    QCOMPARE(first, second);
    // Equality and hashing go by id: second shares id 5, so it is not inserted despite its other
    // name and count, and the set keeps first's name.
    QSet<HerdItem> set{first, second};
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.begin()->name, QStringLiteral("Düveler"));

    HerdItem someAll;
    someAll.id = -1;
    someAll.name = QStringLiteral("x");
    QCOMPARE(HerdItem::all(), someAll);
    // The comparison above passes on id -1 even with the name "x", so the name needs its own
    // check.
    QCOMPARE(HerdItem::all().name, QString());

    HerdItem fresh;
    fresh.name = QStringLiteral("Yeni");
    fresh.color = 4;
    fresh.count = 2;
    const HerdItem saved = fresh.copyWith(9);
    QCOMPARE(saved.id, 9);
    // The copy takes id 9 and keeps the other fields, while fresh keeps its old id, so the two
    // must differ.
    QVERIFY(!(saved == fresh));
    QCOMPARE(saved.name, fresh.name);
    QCOMPARE(saved.color, 4);
    QCOMPARE(saved.count, 2);
}

QTEST_GUILESS_MAIN(TstProtocolSummary)
#include "tst_protocol_summary.moc"
