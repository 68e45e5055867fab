// Records of one animal and of the reminder and archive lists: what each reads from the service's
// JSON and what it writes back, and the rules they answer.
#include "archive_records.h"
#include "clock.h"
#include "cow_detail_records.h"
#include "cow_detail_requests.h"
#include "event_records.h"
#include "golden_file.h"
#include "record_round_trip.h"
#include "json_read.h"
#include "json_write.h"
#include "localization.h"
#include "reminder_records.h"

#include <QTest>

namespace {

// Borrows the bytes without copying; keep the array in a named variable when the view is used
// beyond one statement.
std::string_view view(const QByteArray& bytes) {
    return bytesView(bytes);
}

// Chooses the record type for a row. Kinds for lists read a QList, so their JSON must be an array
// at the top level; the others read a single object.
QByteArray readWriteKind(const QString& kind, const QByteArray& json) {
    if (kind == u"details")
        return readWrite<CowDetails>(json);
    if (kind == u"detay")
        return readWrite<CowDetay>(json);
    if (kind == u"rasyon")
        return readWrite<CowRasyon>(json);
    if (kind == u"image")
        return readWrite<CowImage>(json);
    if (kind == u"icon")
        return readWrite<CowIcon>(json);
    if (kind == u"calves")
        return readWrite<QList<CowCalf>>(json);
    if (kind == u"donems")
        return readWrite<QList<CowSagmalDonem>>(json);
    if (kind == u"dam")
        return readWrite<CowDamInfo>(json);
    if (kind == u"events")
        return readWrite<QList<CowEvent>>(json);
    if (kind == u"tohums")
        return readWrite<QList<TohumEvent>>(json);
    if (kind == u"cownotifs")
        return readWrite<QList<CowNotif>>(json);
    if (kind == u"notiflist")
        return readWrite<QList<ListNotif>>(json);
    if (kind == u"dislist")
        return readWrite<QList<DisposedCow>>(json);
    if (kind == u"dellist")
        return readWrite<QList<DeletedCow>>(json);
    // Stops the run, because an empty return would count as the expected failure in badReplies().
    qFatal("unknown record kind");
}

QByteArray golden(const QString& name) {
    return goldenFile(QStringLiteral("records/") + name);
}

// The golden reply with one piece of text replaced, which must be there.
QByteArray edited(const QString& name, const QByteArray& from, const QByteArray& to) {
    // Works on a copy of the golden text. Only the first occurrence is replaced, so `from` has to
    // be long enough to single out the intended place.
    QByteArray text = golden(name);
    // This marker is not JSON, so it would fail to read just as a spoiled reply does. badReplies()
    // looks for it first, otherwise a changed golden file would leave rows passing without testing
    // anything.
    if (!text.contains(from))
        return "edit not found: " + from;
    return text.replace(text.indexOf(from), from.size(), to);
}

// Needs both date and time in exactly this form; other text gives an invalid QDateTime.
QDateTime at(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The weight travels in the event's general value field, and it is the category that makes it a
// weighing. The date stays text, so a row can also pass one that cannot be read.
CowEvent weighing(const QString& date, int kilos, EventCat::Value cat = EventCat::KO) {
    CowEvent event;
    event.cat = cat;
    event.date = date;
    event.deger = kilos;
    return event;
}

} // namespace

// The tables cover three sides of the same reading code: complete golden replies, those replies
// spoiled in one place, and small inputs that show defaults and fallbacks. The remaining slots
// check rules computed from records that were read or filled in by hand.
class TstProtocolAnimalRecords : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this and cleanup() around each slot and each data row, so no row sees a clock
    // left over from another.
    void init();
    void cleanup();
    void goldenReplies_data();
    void goldenReplies();
    void badReplies_data();
    void badReplies();
    void readAndWrite_data();
    void readAndWrite();
    void missingBirthIsShownAsTodayButNeverWritten();
    void editWritesOnlyItsChanges();
    void disposedAge_data();
    void disposedAge();
    void listNotifIcon_data();
    void listNotifIcon();
    void weightGains_data();
    void weightGains();
    void labels();
};

void TstProtocolAnimalRecords::init() {
    // Ages without a disposal date and the birth date shown in place of a missing one depend on
    // today; the expected values below hold for this day.
    Clock::setNow(at(QStringLiteral("2024-11-05 10:30:00")));
}

void TstProtocolAnimalRecords::cleanup() {
    // Runs after a failed row too, so the fixed time does not outlive the test that needed it.
    Clock::reset();
}

// Where both file columns name the same file, the reply must survive byte for byte. Three rows
// have a separate written file.
void TstProtocolAnimalRecords::goldenReplies_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("written");
    // The texts must differ here: the reply carries a gest value, which is read but not written
    // back.
    QTest::newRow("cowdetails") << "details" << "cow_details_reply.json" << "cow_details_written.json";
    QTest::newRow("cowcalves") << "calves" << "cow_calves_reply.json" << "cow_calves_reply.json";
    QTest::newRow("cowsagmaldnm") << "donems" << "cow_sagmal_donem_reply.json"
                                  << "cow_sagmal_donem_reply.json";
    QTest::newRow("detaydam") << "dam" << "dam_info_disposed_reply.json" << "dam_info_disposed_reply.json";
    QTest::newRow("discowevents") << "events" << "dis_cow_events_reply.json" << "dis_cow_events_written.json";
    QTest::newRow("siretohum") << "tohums" << "tohum_list_reply.json" << "tohum_list_reply.json";
    QTest::newRow("notiflist") << "notiflist" << "notif_list_reply.json" << "notif_list_written.json";
    QTest::newRow("dislist") << "dislist" << "dis_list_reply.json" << "dis_list_reply.json";
    QTest::newRow("dellist") << "dellist" << "del_list_reply.json" << "del_list_reply.json";
}

void TstProtocolAnimalRecords::goldenReplies() {
    QFETCH(QString, kind);
    QFETCH(QString, reply);
    QFETCH(QString, written);
    // readWrite() also reads its own output again, so a match here means the written file is
    // stable as well as correct.
    QCOMPARE(readWriteKind(kind, golden(reply)), golden(written));
}

// Each row spoils a realistic reply in one place; the whole reply must then fail.
void TstProtocolAnimalRecords::badReplies_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    const QString details = QStringLiteral("cow_details_reply.json");
    // The cut keeps the JSON well formed by taking the comma along, so it is the missing key that
    // fails the reply and not a syntax error. The other cuts in this table do the same.
    QTest::newRow("details: event without id")
        << "details" << edited(details, R"({"id":871,)", "{");
    QTest::newRow("details: ration without type")
        << "details" << edited(details, R"(,"type":"sagmal")", "");
    // A number with a decimal point is not an integer here, even when its fraction is zero.
    QTest::newRow("details: event value 612.0")
        << "details" << edited(details, R"("deger":612,)", R"("deger":612.0,)");
    QTest::newRow("details: event value as text")
        << "details" << edited(details, R"("deger":612,)", R"("deger":"612",)");
    QTest::newRow("details: photo not an object")
        << "details" << edited(details, R"("images":[)", R"("images":["c118_0.jpg",)");
    QTest::newRow("details: reminder without start")
        << "details" << edited(details, R"("start":"2024-11-07",)", "");
    // The same "done" as text is accepted in the reminder list, which reads its integers
    // leniently; an animal's own reminders do not.
    QTest::newRow("details: reminder done as text")
        << "details" << edited(details, R"("done":1})", R"("done":"1"})");
    QTest::newRow("details: detay as list") << "details" << QByteArray(R"({"detay":[]})");
    // gest is never written back, but it is still type-checked on reading and can fail the whole
    // reply.
    QTest::newRow("details: gest 283.0")
        << "details" << edited(details, R"("gest":283)", R"("gest":283.0)");
    QTest::newRow("details: events not a list") << "details" << QByteArray(R"({"events":{}})");
    // Only an unknown text falls back to another category. A category of the wrong type fails.
    QTest::newRow("details: category as number")
        << "details" << edited(details, R"("cat":"GK")", R"("cat":8)");

    const QString calves = QStringLiteral("cow_calves_reply.json");
    QTest::newRow("calves: class 2.0") << "calves" << edited(calves, R"("snf":2,)", R"("snf":2.0,)");
    QTest::newRow("calves: leaving date as number")
        << "calves" << edited(calves, R"("ctrh":"2023-02-10")", R"("ctrh":20230210)");
    // The edit hits the first closing bracket in the file, so it adds an element to the outer list
    // only while no list is nested before its end. The null must fail the reply, not be skipped.
    QTest::newRow("calves: one not an object") << "calves" << edited(calves, "]", ",null]");

    const QString donems = QStringLiteral("cow_sagmal_donem_reply.json");
    QTest::newRow("lactations: without end")
        << "donems" << edited(donems, R"("sontrh":"2023-09-30",)", "");
    // Days in milk may be null but not fractional.
    QTest::newRow("lactations: days in milk 314.5")
        << "donems" << edited(donems, R"("dim":314)", R"("dim":314.5)");
    QTest::newRow("lactations: not a list") << "donems" << QByteArray(R"({"hid":118})");

    const QString dam = QStringLiteral("dam_info_disposed_reply.json");
    // The disposed dam is a record inside the reply, and its missing id fails the outer record
    // too.
    QTest::newRow("dam: disposed dam without id") << "dam" << edited(dam, R"("hid":12,)", "");
    QTest::newRow("dam: id 12.0") << "dam" << QByteArray(R"({"hid":12.0,"discow":null})");
    QTest::newRow("dam: disposed dam as text") << "dam" << QByteArray(R"({"hid":null,"discow":"TR 1"})");

    const QString events = QStringLiteral("dis_cow_events_reply.json");
    QTest::newRow("events: without date") << "events" << edited(events, R"("date":"2023-04-10 09:00:00",)", "");
    // The event's own id is part of the searched text to pin the edit to that event, as several
    // may carry the same animal id.
    QTest::newRow("events: animal id 140.0")
        << "events" << edited(events, R"("id":911,"hid":140,)", R"("id":911,"hid":140.0,)");
    QTest::newRow("events: note as number") << "events" << edited(events, R"("not":"")", R"("not":0)");

    const QString tohums = QStringLiteral("tohum_list_reply.json");
    QTest::newRow("inseminations: without notes")
        << "tohums" << edited(tohums, R"(,"notes":"İkinci deneme")", "");
    // The golden reply has an empty text here; null is not taken as the same thing.
    QTest::newRow("inseminations: image null") << "tohums" << edited(tohums, R"("image":"")", R"("image":null)");
    QTest::newRow("inseminations: id 640.0") << "tohums" << edited(tohums, R"("id":640,)", R"("id":640.0,)");

    const QString notifs = QStringLiteral("notif_list_reply.json");
    QTest::newRow("reminder list: without title")
        << "notiflist" << edited(notifs, R"("title":"Süt tankı bakımı",)", "");
    // The image is null or a photo object, never a bare file name.
    QTest::newRow("reminder list: image as text")
        << "notiflist" << edited(notifs, R"("image":null)", R"("image":"c1.jpg")");
    // Truth values are strict even in the list whose integers are lenient.
    QTest::newRow("reminder list: photo exists as 1")
        << "notiflist" << edited(notifs, R"("exist":true)", R"("exist":1)");
    // Relies, like the calves row, on the first closing bracket being the end of the outer list.
    QTest::newRow("reminder list: one element not an object") << "notiflist" << edited(notifs, "]", ",4]");
    QTest::newRow("reminder list: not a list") << "notiflist" << QByteArray("{}");
    // start is required for an animal's reminder, whereas a reminder list row may leave it null.
    QTest::newRow("animal reminders: without start")
        << "cownotifs" << QByteArray(R"([{"id":1,"eid":0,"title":"t","text":"x","end":"2024-11-05"}])");
    QTest::newRow("animal reminders: id 1.0")
        << "cownotifs"
        << QByteArray(R"([{"id":1.0,"eid":0,"title":"t","text":"x","start":"2024-11-05","end":"2024-11-05"}])");

    const QString disposed = QStringLiteral("dis_list_reply.json");
    QTest::newRow("disposed: without id") << "dislist" << edited(disposed, R"("hid":77,)", "");
    QTest::newRow("disposed: id 140.0") << "dislist" << edited(disposed, R"("hid":140,)", R"("hid":140.0,)");
    QTest::newRow("disposed: reason as number")
        << "dislist" << edited(disposed, R"("sebep":"dis_died")", R"("sebep":2)");
    // The golden reply has null notes, so a missing value is fine; a list is a wrong type.
    QTest::newRow("disposed: notes as list") << "dislist" << edited(disposed, R"("notes":null)", R"("notes":[])");

    const QString deleted = QStringLiteral("del_list_reply.json");
    QTest::newRow("deleted: without id") << "dellist" << edited(deleted, R"("hid":149,)", "");
    QTest::newRow("deleted: id 150.0") << "dellist" << edited(deleted, R"("hid":150,)", R"("hid":150.0,)");
    QTest::newRow("deleted: name as number") << "dellist" << edited(deleted, R"("name":null)", R"("name":7)");
}

void TstProtocolAnimalRecords::badReplies() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    // Prints the text that was not found, which tells which golden file and row drifted apart.
    QVERIFY2(!json.startsWith("edit not found"), json.constData());
    QCOMPARE(readWriteKind(kind, json), QByteArray());
}

void TstProtocolAnimalRecords::readAndWrite_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written");

    // Absent sections stay null instead of becoming empty lists, so a reader can tell "not sent"
    // from "sent with nothing in it".
    QTest::newRow("details {}")
        << "details" << QByteArray("{}")
        << QByteArray(R"({"detay":null,"images":null,"events":null,"rasyon":null,"icons":null,"notifs":null,)"
                      R"("calves":null,"milk":null})");

    // Both arguments are raw JSON: a birth date must bring its own quotes, while null goes in
    // bare.
    const auto detay = [](const char* gender, const char* birth) -> QByteArray {
        return QByteArray(R"({"hid":5,"kupe":"","name":"","breed":"","gender":)") + gender + R"(,"birth":)" +
               birth + R"(,"notes":"","dam":"","sire":""})";
    };
    QTest::newRow("detay of id only") << "detay" << QByteArray(R"({"hid":5})") << detay("0", "null");
    // Gender never fails the record. Only the integer 1 reads as 1; 2, the text "1" and 1.0 all
    // become 0, as does a missing key.
    QTest::newRow("detay gender 1") << "detay" << QByteArray(R"({"hid":5,"gender":1})") << detay("1", "null");
    QTest::newRow("detay gender 2") << "detay" << QByteArray(R"({"hid":5,"gender":2})") << detay("0", "null");
    QTest::newRow("detay gender as text")
        << "detay" << QByteArray(R"({"hid":5,"gender":"1"})") << detay("0", "null");
    QTest::newRow("detay gender 1.0") << "detay" << QByteArray(R"({"hid":5,"gender":1.0})") << detay("0", "null");
    // An empty birth text is kept apart from null and written back as it came.
    QTest::newRow("detay empty birth")
        << "detay" << QByteArray(R"({"hid":5,"birth":""})") << detay("0", R"("")");
    QTest::newRow("detay gest not written")
        << "detay" << QByteArray(R"({"hid":5,"gest":283,"birth":"2022-01-01"})")
        << detay("0", R"("2022-01-01")");
    QTest::newRow("detay ear tag as number") << "detay" << QByteArray(R"({"hid":5,"kupe":71})") << QByteArray();

    // The cost is held as a floating-point number, so an integer 120 comes back as 120.0.
    QTest::newRow("ration integer cost")
        << "rasyon" << QByteArray(R"({"type":"kuru","cost":120})")
        << QByteArray(R"({"id":0,"name":"","cost":120.0,"type":"kuru"})");
    // Type names are case-sensitive and an unknown one becomes sagmal. Null is refused instead, as
    // the next row shows.
    QTest::newRow("ration unknown type reads sagmal")
        << "rasyon" << QByteArray(R"({"id":2,"type":"Kuru"})")
        << QByteArray(R"({"id":2,"name":"","cost":0.0,"type":"sagmal"})");
    QTest::newRow("ration type null") << "rasyon" << QByteArray(R"({"id":2,"type":null})") << QByteArray();

    // No key is required for a photo. fav is an integer but exist a boolean, which is why 1 fails
    // in the next row.
    QTest::newRow("photo {}") << "image" << QByteArray("{}")
                              << QByteArray(R"({"hid":0,"img":null,"date":null,"fav":0,"exist":false})");
    QTest::newRow("photo exists as 1") << "image" << QByteArray(R"({"exist":1})") << QByteArray();
    QTest::newRow("state entry {}") << "icon" << QByteArray("{}")
                                    << QByteArray(R"({"res":null,"title":null,"text":null})");
    QTest::newRow("state entry code 3.0") << "icon" << QByteArray(R"({"res":3.0})") << QByteArray();

    // Two kinds of default meet here: absent texts become empty, while the leaving date and reason
    // stay null, which marks a calf that has not left.
    QTest::newRow("calf still in the herd")
        << "calves" << QByteArray(R"([{"hid":9,"ctrh":null}])")
        << QByteArray(R"([{"hid":9,"kp":"","ism":"","snf":0,"dtrh":"","ctrh":null,"csebep":null}])");
    // A null average turns into 0.0 but missing days in milk stay null, so only the latter can
    // still be told apart from a real zero.
    QTest::newRow("lactation milk as integer, average null")
        << "donems" << QByteArray(R"([{"hid":1,"bastrh":"a","sontrh":"b","sutmik":1250,"avg":null}])")
        << QByteArray(R"([{"hid":1,"bastrh":"a","sontrh":"b","sutmik":1250.0,"avg":0.0,"dim":null}])");
    QTest::newRow("dam in the herd") << "dam" << QByteArray(R"({"hid":12,"discow":null})")
                                     << QByteArray(R"({"hid":12,"discow":null})");
    // An unknown dam is a valid answer: her id may be null, unlike that of a disposed dam nested
    // in the same record.
    QTest::newRow("dam unknown") << "dam" << QByteArray("{}") << QByteArray(R"({"hid":null,"discow":null})");

    // Events: the category falls back to other; the second value is read and never written.
    const auto event = [](const char* cat) -> QByteArray {
        // `cat` is pasted with its quotes. The zero value and the two empty texts are the defaults
        // that the short inputs below must arrive at.
        return QByteArray(R"([{"id":1,"hid":2,"cat":)") + cat +
               R"(,"date":"2024-01-01 00:00:00","deger":0,"info":"","not":""}])";
    };
    QTest::newRow("event KO") << "events" << QByteArray(R"([{"id":1,"hid":2,"cat":"KO","date":"2024-01-01 00:00:00"}])")
                              << event(R"("KO")");
    // Matching is exact, so lower case counts as unknown. An unknown, null or absent category
    // reads as DD, and the original text is lost on writing.
    QTest::newRow("event ko reads DD")
        << "events" << QByteArray(R"([{"id":1,"hid":2,"cat":"ko","date":"2024-01-01 00:00:00"}])")
        << event(R"("DD")");
    QTest::newRow("event XX reads DD")
        << "events" << QByteArray(R"([{"id":1,"hid":2,"cat":"XX","date":"2024-01-01 00:00:00"}])")
        << event(R"("DD")");
    QTest::newRow("event cat null reads DD")
        << "events" << QByteArray(R"([{"id":1,"hid":2,"cat":null,"date":"2024-01-01 00:00:00"}])")
        << event(R"("DD")");
    QTest::newRow("event without cat reads DD")
        << "events" << QByteArray(R"([{"id":1,"hid":2,"date":"2024-01-01 00:00:00","deger":null}])")
        << event(R"("DD")");
    // The date "d" passes through unchanged: dates are kept as text and not checked when read.
    QTest::newRow("event value 2 of deger2 not written")
        << "events" << QByteArray(R"([{"id":1,"hid":2,"cat":"TY","date":"d","deger":1,"deger2":283}])")
        << QByteArray(R"([{"id":1,"hid":2,"cat":"TY","date":"d","deger":1,"info":"","not":""}])");
    QTest::newRow("event without hid") << "events" << QByteArray(R"([{"id":1,"cat":"KO","date":"d"}])")
                                       << QByteArray();

    // Animal reminders.
    QTest::newRow("animal reminder without done, no event")
        << "cownotifs"
        << QByteArray(R"([{"id":3,"eid":0,"ecat":null,"title":"t","text":"x","start":"s","end":"e"}])")
        << QByteArray(R"([{"id":3,"eid":0,"ecat":null,"edate":null,"title":"t","text":"x","start":"s","end":"e",)"
                      R"("done":0}])");
    QTest::newRow("animal reminder done null")
        << "cownotifs"
        << QByteArray(R"([{"id":3,"eid":0,"title":"t","text":"x","start":"s","end":"e","done":null}])")
        << QByteArray(R"([{"id":3,"eid":0,"ecat":null,"edate":null,"title":"t","text":"x","start":"s","end":"e",)"
                      R"("done":0}])");

    // Reminder list rows: lenient integers.
    const auto listRow = [](const char* cusid) -> QByteArray {
        // `cusid` is raw JSON. The remaining values are what a row holding just a title and a text
        // falls back to.
        return QByteArray(R"([{"id":0,"hid":0,"kupe":"","name":"","eid":0,"ecat":"","edate":"","title":"t",)"
                          R"("text":"x","start":null,"end":null,"done":0,"cusid":)") +
               cusid + R"(,"image":null}])";
    };
    // Text that holds a number is converted, so "12" gives 12. Text that is no number, 3.0 and
    // true all give 0 without failing the row.
    QTest::newRow("rule id as text 12") << "notiflist" << QByteArray(R"([{"title":"t","text":"x","cusid":"12"}])")
                                        << listRow("12");
    QTest::newRow("rule id as text x1") << "notiflist" << QByteArray(R"([{"title":"t","text":"x","cusid":"x1"}])")
                                        << listRow("0");
    QTest::newRow("rule id 3.0") << "notiflist" << QByteArray(R"([{"title":"t","text":"x","cusid":3.0}])")
                                 << listRow("0");
    QTest::newRow("rule id true") << "notiflist" << QByteArray(R"([{"title":"t","text":"x","cusid":true}])")
                                  << listRow("0");
    // The leniency covers the integers only; title and text are still required.
    QTest::newRow("row without text") << "notiflist" << QByteArray(R"([{"title":"t"}])") << QByteArray();
    // Surrounding spaces and a minus sign are understood: " 7 " becomes 7 and "-2" becomes -2.
    // They are written back as plain numbers.
    QTest::newRow("row ids as texts")
        << "notiflist"
        << QByteArray(R"([{"id":" 7 ","hid":"-2","eid":"9","done":"1","title":"t","text":"x","start":"2024-01-02"}])")
        << QByteArray(R"([{"id":7,"hid":-2,"kupe":"","name":"","eid":9,"ecat":"","edate":"","title":"t",)"
                      R"("text":"x","start":"2024-01-02","end":null,"done":1,"cusid":0,"image":null}])");

    // Disposed and deleted animals.
    const auto disposed = [](const char* gender, const char* sebep) -> QByteArray {
        // `gender` is raw JSON but `sebep` is placed inside quotes, so the reason is passed bare.
        return QByteArray(R"([{"hid":4,"name":"","kupe":"","gender":)") + gender +
               R"(,"birth":null,"breed":null,"sebep":")" + sebep +
               R"(","ddate":null,"dam":null,"sire":null,"notes":null,"img":""}])";
    };
    QTest::newRow("disposed of id only") << "dislist" << QByteArray(R"([{"hid":4}])")
                                         << disposed("0", "dis_other");
    QTest::newRow("disposed reason null") << "dislist" << QByteArray(R"([{"hid":4,"sebep":null}])")
                                          << disposed("0", "dis_other");
    // Unlike an event's category or a ration's type, an unknown reason is carried through as it
    // came. Only a missing or null reason becomes dis_other.
    QTest::newRow("disposed unknown reason kept")
        << "dislist" << QByteArray(R"([{"hid":4,"sebep":"dis_stolen"}])") << disposed("0", "dis_stolen");
    QTest::newRow("disposed gender 1") << "dislist" << QByteArray(R"([{"hid":4,"gender":1}])")
                                       << disposed("1", "dis_other");
    QTest::newRow("disposed gender as text 1") << "dislist" << QByteArray(R"([{"hid":4,"gender":"1"}])")
                                               << disposed("0", "dis_other");
    QTest::newRow("disposed gender list") << "dislist" << QByteArray(R"([{"hid":4,"gender":[1]}])")
                                          << disposed("0", "dis_other");
    // Name and ear tag stay null for a deleted animal, where a disposed one gets empty texts.
    QTest::newRow("deleted of id only") << "dellist" << QByteArray(R"([{"hid":8}])")
                                        << QByteArray(R"([{"hid":8,"kupe":null,"name":null,"date":null}])");
}

void TstProtocolAnimalRecords::readAndWrite() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    QCOMPARE(readWriteKind(kind, json), written);
}

// Keeps display apart from data. An animal without a birth date shows the clock's day, yet the
// stored field stays empty, so saving it cannot turn a guess into a fact.
void TstProtocolAnimalRecords::missingBirthIsShownAsTodayButNeverWritten() {
    const std::optional<CowDetay> detay = parseJson<CowDetay>(R"({"hid":5,"gest":283})");
    QVERIFY(detay);
    QCOMPARE(detay->shownBirth(), QStringLiteral("2024-11-05"));
    QCOMPARE(detay->gender, Gender::female);
    QVERIFY(!detay->birth);
    // The key is still written, as null, rather than left out.
    QVERIFY(detay->toJson()["birth"].is_null());

    // An edit that does not touch the birth date keeps it unknown, and the gestation length stays.
    CowEdit edit;
    edit.hid = 5;
    edit.name = QStringLiteral("Sarı Kız");
    // copyWith() returns a new record and leaves the one it is called on alone. Only fields set in
    // the edit replace the old ones.
    const CowDetay changed = detay->copyWith(edit);
    QVERIFY(!changed.birth);
    QCOMPARE(changed.name, QStringLiteral("Sarı Kız"));
    // The edit here says nothing about the gestation length, so it has to be carried over from the
    // original record.
    QCOMPARE(changed.gest, 283);
    QCOMPARE(changed.hid, 5);

    CowEdit more;
    more.hid = 99; // never replaces the animal
    more.birth = QStringLiteral("2021-03-14");
    more.gender = Gender::male;
    more.kupe = QString(); // an empty text is a change too
    // Starts from the first edit's result, which shows that edits add up: the name set before is
    // still there although this edit leaves it unset.
    const CowDetay again = changed.copyWith(more);
    QCOMPARE(again.birth, std::optional<QString>(QStringLiteral("2021-03-14")));
    QCOMPARE(again.gender, Gender::male);
    QCOMPARE(again.kupe, QString());
    QCOMPARE(again.name, QStringLiteral("Sarı Kız"));
    QCOMPARE(again.hid, 5);
    QCOMPARE(again.gest, 283);
}

// Checks the request against a stored text with only a name and notes changed, the notes to an
// empty text.
void TstProtocolAnimalRecords::editWritesOnlyItsChanges() {
    EditCowBinder request;
    request.sid = 7;
    request.email = QStringLiteral("ayse@yesilvadi.test");
    request.cow.hid = 118;
    request.cow.name = QStringLiteral("Sarı Kız");
    request.cow.notes = QString();
    QCOMPARE(jsonDump(request.toJson()), goldenFile(QStringLiteral("requests/edit_cow_request.json")));

    // Set after the comparison above, so the stored request is checked without a gender. Female is
    // written as 0, so whether to write it must depend on its being set, not on its value.
    request.cow.gender = Gender::female;
    QVERIFY(request.toJson()["cow"]["gender"] == 0);
    request.cow.gender = Gender::male;
    QVERIFY(request.toJson()["cow"]["gender"] == 1);
}

// Ages are differences of calendar months, ignoring the day: from 2020-01-31 to 2022-04-01 is 24 +
// 3 = 27, though the 27th full month is not over. The rows sit on both sides of each limit, and
// ifInek() and the icon have different ones.
void TstProtocolAnimalRecords::disposedAge_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("inek");
    QTest::addColumn<QString>("icon");
    // At 27 months ifInek() is already true while the icon is still ic_duve; the icon changes at
    // 28. Code that needs one of the two answers should not derive it from the other.
    QTest::newRow("female 27 months at disposal")
        << R"({"hid":1,"birth":"2020-01-31","ddate":"2022-04-01"})" << true << "assets/icons/ic_duve.png";
    QTest::newRow("female 26 months at disposal")
        << R"({"hid":1,"birth":"2020-01-31","ddate":"2022-03-31"})" << false << "assets/icons/ic_duve.png";
    QTest::newRow("female 28 months")
        << R"({"hid":1,"birth":"2020-01-31","ddate":"2022-05-01"})" << true << "assets/icons/ic_inek.png";
    QTest::newRow("disposal date with time")
        << R"({"hid":1,"birth":"2020-01-31","ddate":"2022-05-01 10:00:00"})" << true
        << "assets/icons/ic_inek.png";
    // Counts to the day set in init(), from June 2023 to November 2024. With the real date the
    // animal would grow older and the icon would change.
    QTest::newRow("no disposal date: up to today, 17 months")
        << R"({"hid":1,"birth":"2023-06-20"})" << false << "assets/icons/ic_duve.png";
    // A date that cannot be read is treated as absent, giving 18 months up to today. Read as 1
    // June 2023 it would give one month and the calf icon.
    QTest::newRow("unreadable disposal date: up to today")
        << R"({"hid":1,"birth":"2023-05-20","ddate":"01.06.2023"})" << false << "assets/icons/ic_duve.png";
    // Six months is the last month with ic_buzagi, and seven the first with ic_dana.
    QTest::newRow("6 months") << R"({"hid":1,"birth":"2024-01-31","ddate":"2024-07-01"})" << false
                              << "assets/icons/ic_buzagi.png";
    QTest::newRow("7 months") << R"({"hid":1,"birth":"2024-01-31","ddate":"2024-08-01"})" << false
                              << "assets/icons/ic_dana.png";
    // Males move from ic_dana to ic_tosun between 12 and 13 months and stay there; ifInek() is
    // false for them even at 40.
    QTest::newRow("male 12 months") << R"({"hid":1,"gender":1,"birth":"2023-01-10","ddate":"2024-01-05"})"
                                    << false << "assets/icons/ic_dana.png";
    QTest::newRow("male 13 months") << R"({"hid":1,"gender":1,"birth":"2023-01-10","ddate":"2024-02-05"})"
                                    << false << "assets/icons/ic_tosun.png";
    QTest::newRow("male 40 months") << R"({"hid":1,"gender":1,"birth":"2020-01-10","ddate":"2023-05-05"})"
                                    << false << "assets/icons/ic_tosun.png";
    // Without a readable birth date there is no age: ifInek() says false, yet the icon is ic_inek.
    QTest::newRow("day-first birth") << R"({"hid":1,"birth":"31.01.2020","ddate":"2022-04-01"})" << false
                                     << "assets/icons/ic_inek.png";
    QTest::newRow("no birth") << R"({"hid":1,"ddate":"2022-04-01"})" << false << "assets/icons/ic_inek.png";
}

void TstProtocolAnimalRecords::disposedAge() {
    QFETCH(QString, json);
    QFETCH(bool, inek);
    QFETCH(QString, icon);
    // Named so that the bytes are still alive while the view over them is parsed.
    const QByteArray text = json.toUtf8();
    const std::optional<DisposedCow> cow = parseJson<DisposedCow>(view(text));
    QVERIFY(cow);
    QCOMPARE(cow->ifInek(), inek);
    QCOMPARE(cow->getSnfIcon(), icon);
}

// The animal id is looked at first: 0 means a task, whatever the title. Otherwise the title is
// compared whole and case-sensitively with fixed keys, and a title typed by a user gets the
// general icon.
void TstProtocolAnimalRecords::listNotifIcon_data() {
    QTest::addColumn<qint64>("hid");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::newRow("task whatever its title") << qint64(0) << "calf_weaning_title" << "assets/icons/ic_task.png";
    QTest::newRow("heat") << qint64(5) << "durekle_bildirim_kizgin" << "assets/icons/drm_kizginlik.png";
    QTest::newRow("insemination") << qint64(5) << "durekle_bildirim_tohum" << "assets/icons/drm_tohumlama.png";
    QTest::newRow("pregnancy check")
        << qint64(5) << "durekle_bildirim_gebekontrol" << "assets/icons/drm_gebe_kontrol.png";
    QTest::newRow("vaccine") << qint64(5) << "durekle_bildirim_rotacorona" << "assets/icons/drm_asi.png";
    QTest::newRow("dry-off") << qint64(5) << "durekle_bildirim_kuru" << "assets/icons/drm_kuru_inek.png";
    QTest::newRow("calving") << qint64(5) << "durekle_bildirim_dogum" << "assets/icons/drm_dogum.png";
    // Shares its icon with the dry-off row, so the icon alone does not identify the reminder.
    QTest::newRow("end of dry period")
        << qint64(5) << "durekle_bildirim_kurubitis" << "assets/icons/drm_kuru_inek.png";
    QTest::newRow("weaning") << qint64(5) << "calf_weaning_title" << "assets/icons/drm_sut_kes.png";
    QTest::newRow("own title") << qint64(5) << "Tırnak bakımı" << "assets/icons/drm_diger.png";
    QTest::newRow("case counts") << qint64(5) << "Calf_weaning_title" << "assets/icons/drm_diger.png";
}

void TstProtocolAnimalRecords::listNotifIcon() {
    QFETCH(qint64, hid);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    ListNotif row;
    row.hid = hid;
    row.title = title;
    QCOMPARE(row.icon(), icon);
}

// Gains are kilos per day. The last gain uses the two latest weighings, the average the first and
// the last one, so they differ only from three weighings on.
void TstProtocolAnimalRecords::weightGains_data() {
    QTest::addColumn<QList<CowEvent>>("events");
    QTest::addColumn<double>("lastGain");
    QTest::addColumn<double>("avgGain");
    QTest::addColumn<QList<int>>("kilos");
    // The numbers count days from 1 March: d31 lies 30 days after d1 and d41 40 days after.
    const QString d1 = QStringLiteral("2024-03-01 08:00:00");
    const QString d31 = QStringLiteral("2024-03-31 08:00:00");
    const QString d41 = QStringLiteral("2024-04-10 08:00:00");
    CowEvent illness;
    illness.cat = EventCat::HG;
    illness.date = d1;
    // The input is newest first with an illness in between. The illness is left out, the rest is
    // put in date order, and (360 - 300) / 30 gives 2.0.
    QTest::newRow("300 then 360 kg 30 days apart")
        << QList<CowEvent>{weighing(d31, 360), illness, weighing(d1, 300)} << 2.0 << 2.0 << QList<int>{300, 360};
    // Less than 30 times 24 hours pass between these two, so counting whole elapsed days would
    // give 29 and a gain above 2.
    QTest::newRow("calendar days, whatever the time of day")
        << QList<CowEvent>{weighing(QStringLiteral("2024-03-01 18:00:00"), 300), weighing(d31, 360)} << 2.0
        << 2.0 << QList<int>{300, 360};
    // No days lie between them, so the gain is 0 instead of a division by zero, and the two keep
    // their input order.
    QTest::newRow("same day") << QList<CowEvent>{weighing(d1, 300), weighing(d1, 320)} << 0.0 << 0.0
                              << QList<int>{300, 320};
    QTest::newRow("one weighing") << QList<CowEvent>{weighing(d1, 300)} << 0.0 << 0.0 << QList<int>{300};
    // The last gain is (400 - 360) / 10 = 4.0 and the average (400 - 300) / 40 = 2.5, not the mean
    // of the two single gains, which would be 3.0.
    QTest::newRow("fattening weight counts, last two for the last gain")
        << QList<CowEvent>{weighing(d41, 400), weighing(d31, 360), weighing(d1, 300, EventCat::BA)} << 4.0
        << 2.5 << QList<int>{300, 360, 400};
    // The weighing is still listed, after the dated one, though no number of days can be worked
    // out from it.
    QTest::newRow("unreadable date leaves its gains at 0")
        << QList<CowEvent>{weighing(QStringLiteral("bilinmiyor"), 360), weighing(d1, 300)} << 0.0 << 0.0
        << QList<int>{300, 360};
}

void TstProtocolAnimalRecords::weightGains() {
    QFETCH(QList<CowEvent>, events);
    QFETCH(double, lastGain);
    QFETCH(double, avgGain);
    QFETCH(QList<int>, kilos);
    const CowKiloData data = CowKiloData::fromEvents(events);
    QCOMPARE(data.lastGain, lastGain);
    QCOMPARE(data.avgGain, avgGain);
    QList<int> sorted;
    // Copies the weights in the order fromEvents() left them. Despite the variable's name nothing
    // is sorted here, so the comparison really tests that order.
    for (const CowEvent& event : data.kiloEvents)
        sorted << event.deger;
    QCOMPARE(sorted, kilos);
}

// Labels are looked up in the current locale at the moment of the call, so the locale has to be
// set before each group. The Localization instance is shared and keeps Turkish when the slot ends.
void TstProtocolAnimalRecords::labels() {
    Localization& loc = Localization::instance();
    loc.setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList keys;
    QStringList texts;
    for (DisSebep::Value reason : DisSebep::all()) {
        keys << DisSebep::key(reason);
        texts << DisSebep::label(reason);
    }
    // Joining makes one comparison cover both the names and the order in which all() returns them.
    QCOMPARE(keys.join(u' '), QStringLiteral("dis_died dis_sold dis_culled dis_lost dis_other"));
    QCOMPARE(texts.join(u' '), QStringLiteral("Died Sold Culled Lost Other"));
    QCOMPARE(Gender::genderTxt(Gender::male), QStringLiteral("Male"));
    QCOMPARE(RasyonType::text(RasyonType::besi), QStringLiteral("Beef"));
    loc.setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(DisSebep::label(DisSebep::died), QStringLiteral("Ölüm"));
    QCOMPARE(RasyonType::text(RasyonType::sagmal), QStringLiteral("Sağmal"));
}

// Runs on a core application without a window system; the icon checks compare paths only and load
// no image.
QTEST_GUILESS_MAIN(TstProtocolAnimalRecords)
#include "tst_protocol_animal_records.moc"
