// The records of animals as lists show them and of animals being added: cattle-list rows with their
// herd group, state codes, warning level, status message and state icons, the list selections and sort
// orders, the class of a new animal from its birth date, the batch
// grid's rows and answer, and the dam pick list.
#include "cow_list_records.h"
#include "enum_text.h"
#include "localization.h"
#include "new_cow_records.h"
#include "new_cow_requests.h"
#include "record_round_trip.h"

#include <QTest>

namespace {

// Maps the kind column of a readAndWrite row to the record type that readWrite parses and writes
// back. A new record type needs a branch here before rows of its kind can be added. The template
// argument decides the shape expected: "cowlist" and "damlist" want a JSON list, "herd" and
// "addcowlist" a single object.
QByteArray readWriteKind(const QString& kind, const QByteArray& json) {
    if (kind == u"cowlist")
        return readWrite<QList<ListCow>>(json);
    if (kind == u"herd")
        return readWrite<HerdItem>(json);
    if (kind == u"damlist")
        return readWrite<QList<DamCow>>(json);
    if (kind == u"addcowlist")
        return readWrite<AddCowListResponse>(json);
    // qFatal ends the process, so a misspelt kind stops the run instead of looking like JSON that
    // was refused. It also explains why no return follows.
    qFatal("unknown record kind");
}

// Puts the given fields into the second of two cattle rows, the first being good: rows of "herd":2
// gives [{"id":1},{"kupe":"TR2","herd":2}]. A refused result therefore shows that one bad row
// fails the whole list rather than being dropped. The fields must not be empty, since a comma
// stands right before them.
QByteArray rows(const QByteArray& fields) {
    return R"([{"id":1},{"kupe":"TR2",)" + fields + "}]";
}

// Builds a cattle row as it is written out when everything but the gender has its default. Despite
// its name, the parameter is the bare gender value, "0" or "1", not a list of fields. The key
// order matters because the written bytes are compared, and a missing status comes out as an
// object with an empty key, not as null.
QByteArray row(const QByteArray& fields) {
    return R"({"id":0,"kupe":"","name":"","birth":"","gender":)" + fields +
           R"(,"snf":0,"herd":null,"gebe":0,"sagmal":0,"res1":0,"res2":0,"uyari":0,)"
           R"("durum":{"key":"","vals":null},"calving":"","image":null})";
}

ListCow rowWithStatus(const char* key, const QList<QString>& vals) {
    ListCow row;
    // The status of a new ListCow is unset, so it has to be given a value before its key and
    // values can be reached through the arrow.
    row.durum = CowDurum();
    row.durum->key = QString::fromLatin1(key);
    row.durum->vals = vals;
    return row;
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase before them all. A slot
// whose name ends in _data fills the table for the slot of the same name, which then runs once per
// row, so the two names must be kept in step.
class TstProtocolCattleRows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readAndWrite_data();
    void readAndWrite();
    void herdGroupsCompareById();
    void statusMessage_data();
    void statusMessage();
    void stateIcons();
    void everyStateIcon_data();
    void everyStateIcon();
    void stateCodes_data();
    void stateCodes();
    void listSelections_data();
    void listSelections();
    void sortOrders_data();
    void sortOrders();
    void sortOrderFromText_data();
    void sortOrderFromText();
    void copyKeepsTheRest();
    void classFromBirth_data();
    void classFromBirth();
    void addedCalfRow();
    void gridRows();
};

// Status messages and list titles are compared with English texts further down, so the locale is
// fixed here instead of being taken from the machine that runs the tests.
void TstProtocolCattleRows::initTestCase() {
    Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Each row holds a kind, the JSON to read and the JSON expected after writing it back. An empty
// QByteArray as the expected value means that the input must be refused. The columns have to be
// added before the first row, golden rows included.
void TstProtocolCattleRows::readAndWrite_data() {
    addReadWriteColumns();
    addGoldenRow("cowlist", "cow_list_rows.json");
    addGoldenRow("damlist", "dam_list.json");
    addGoldenRow("addcowlist", "add_cow_list_response.json");

    // Cattle-list rows.
    QTest::newRow("row {}") << "cowlist" << QByteArray("[{}]") << "[" + row("0") + "]";
    // An explicit null counts as absent for both fields, so the result is the same as for an empty
    // object.
    QTest::newRow("row without status, gender null")
        << "cowlist" << QByteArray(R"([{"durum":null,"gender":null}])") << "[" + row("0") + "]";
    QTest::newRow("gender 1 male") << "cowlist" << QByteArray(R"([{"gender":1}])") << "[" + row("1") + "]";
    // Only 1 is read as male. Another integer, here 2, becomes female and is written back as 0, so
    // the number itself does not survive the round trip.
    QTest::newRow("gender 2 female") << "cowlist" << QByteArray(R"([{"gender":2}])") << "[" + row("0") + "]";
    QTest::newRow("gender as text") << "cowlist" << rows(R"("gender":"1")") << QByteArray();
    // A whole number written with a decimal point is still refused: integer fields of a cattle row
    // take neither 4.0 nor a text such as "5".
    QTest::newRow("id as real") << "cowlist" << rows(R"("id":4.0)") << QByteArray();
    QTest::newRow("class as text") << "cowlist" << rows(R"("snf":"5")") << QByteArray();
    QTest::newRow("herd as number") << "cowlist" << rows(R"("herd":2)") << QByteArray();
    // The herd of a row may be missing, but once present it must be complete. A herd that cannot
    // be read makes its row fail, and with it the list.
    QTest::newRow("herd without count")
        << "cowlist" << rows(R"("herd":{"id":2,"color":1})") << QByteArray();
    QTest::newRow("status as text") << "cowlist" << rows(R"("durum":"x")") << QByteArray();
    QTest::newRow("status value as number")
        << "cowlist" << rows(R"("durum":{"key":"k","vals":["1",2]})") << QByteArray();
    QTest::newRow("photo as text") << "cowlist" << rows(R"("image":"a.jpg")") << QByteArray();
    QTest::newRow("photo exist as 1") << "cowlist" << rows(R"("image":{"img":"a","exist":1})")
                                      << QByteArray();
    // The gender comes first as 1 and again as 0. The row is written with 1, so a later duplicate
    // does not overwrite the earlier value, and keys may come in any order.
    QTest::newRow("keys out of order, repeated key keeps the first")
        << "cowlist" << QByteArray(R"([{"gender":1,"id":0,"kupe":"","gender":0}])") << "[" + row("1") + "]";
    QTest::newRow("rows as object") << "cowlist" << QByteArray(R"({"id":1})") << QByteArray();

    // Herd groups take integers from texts too.
    QTest::newRow("herd group of texts")
        << "herd" << QByteArray(R"({"id":"12","color":" 3 ","count":"x"})")
        << QByteArray(R"({"id":12,"name":"","color":3,"count":0})");
    // Number texts are trimmed and converted, so " 3 " gives 3 and "x" falls back to 0. A real
    // number takes that same fallback: 12.0 becomes 0, not 12, and is not refused as it would be
    // for the id of a cattle row.
    QTest::newRow("herd group color 12.0 reads 0")
        << "herd" << QByteArray(R"({"id":1,"color":12.0,"count":4})")
        << QByteArray(R"({"id":1,"name":"","color":0,"count":4})");
    QTest::newRow("herd group without id") << "herd" << QByteArray(R"({"color":1,"count":4})") << QByteArray();
    // Null is not treated like a text that fails to convert: "x" gives a count of 0, while null
    // refuses the group.
    QTest::newRow("herd group count null") << "herd" << QByteArray(R"({"id":1,"color":1,"count":null})")
                                           << QByteArray();
    // The conversion between types works only from text to integer. A number is not turned into a
    // name, although a name left out altogether reads as empty.
    QTest::newRow("herd group name as number")
        << "herd" << QByteArray(R"({"id":1,"name":5,"color":1,"count":4})") << QByteArray();

    // Dams.
    QTest::newRow("dam without image")
        << "damlist" << QByteArray(R"([{"id":1,"kupe":"a","name":"","image":""},{"id":2,"kupe":"b","name":""}])")
        << QByteArray();
    // Dams are stricter than cattle rows, where an empty object is enough: null does not stand for
    // an empty name, and the case above shows that a missing image fails the list too.
    QTest::newRow("dam name null")
        << "damlist" << QByteArray(R"([{"id":1,"kupe":"a","name":null,"image":""}])") << QByteArray();
    QTest::newRow("dam id as text")
        << "damlist" << QByteArray(R"([{"id":"1","kupe":"a","name":"","image":""}])") << QByteArray();

    // The answer to a batch.
    QTest::newRow("batch answer {}") << "addcowlist" << QByteArray("{}")
                                     << QByteArray(R"({"success":0,"failed":0,"errtags":[]})");
    // Elements of the tag list are turned into text whatever they are, so 15 becomes "15" and null
    // becomes the four-letter word "null". The list itself gets no such leniency, as the next case
    // shows.
    QTest::newRow("refused tags as numbers")
        << "addcowlist" << QByteArray(R"({"success":1,"failed":3,"errtags":[15,null,"TR9"]})")
        << QByteArray(R"({"success":1,"failed":3,"errtags":["15","null","TR9"]})");
    QTest::newRow("refused tags as text")
        << "addcowlist" << QByteArray(R"({"failed":1,"errtags":"TR9"})") << QByteArray();
    QTest::newRow("added as real") << "addcowlist" << QByteArray(R"({"success":1.0})") << QByteArray();
}

// The comparison is shared with other record tests and knows no record types, so it is handed the
// function that picks one by kind.
void TstProtocolCattleRows::readAndWrite() {
    compareReadWrite(readWriteKind);
}

// Two herd groups are equal when their ids are, so a group that was renamed or recounted still
// matches the one held earlier. The hash has to follow the same rule, or equal groups would be
// missed in a hash table. The entry for all herds has the id -1, which keeps it apart from the
// group with id 2.
void TstProtocolCattleRows::herdGroupsCompareById() {
    const std::optional<HerdItem> group =
        parseJson<HerdItem>(bytesView(R"({"id":2,"name":"Sağmal 1","color":5,"count":34})"));
    QVERIFY(group);
    HerdItem renamed = *group;
    renamed.name = QStringLiteral("Kuru");
    renamed.count = 33;
    QCOMPARE(renamed, *group);
    QCOMPARE(qHash(renamed), qHash(*group));
    QVERIFY(!(HerdItem::all() == *group));
    QCOMPARE(HerdItem::all().id, -1);
}

void TstProtocolCattleRows::statusMessage_data() {
    QTest::addColumn<ListCow>("row");
    // The dash lets a plain text column tell a row without a message from one whose message is an
    // empty text.
    QTest::addColumn<QString>("text"); // "-": none
    QTest::newRow("no status") << ListCow() << "-";
    // Reading fills in a status with an empty key, so the message is an empty text. A ListCow
    // built in code has no status at all and gives no message, as in the case above.
    QTest::newRow("read without status") << parseJson<ListCow>("{}").value() << "";
    QTest::newRow("key without values") << rowWithStatus("shared_male", {}) << "Male";
    // A key with no translation is shown as it stands, and its value "3" is left out of the
    // message.
    QTest::newRow("unknown key shows as itself") << rowWithStatus("genfunc_none", {"3"}) << "genfunc_none";
    QTest::newRow("fattening weight gets its unit")
        << rowWithStatus("genfunc_entered_fattening", {"412"}) << "Entered Fattening: 412 Kg";
    // With exactly two values, each is followed by its unit, giving "450 Kg" and "0.9 Kg".
    QTest::newRow("weighing of two values")
        << rowWithStatus("genfunc_kilo_caa_sonuc", {"450", "0.9"}) << "Last Weighing: 450 Kg, ADG: 0.9 Kg";
    // With three values no units are added. The values fill the places of the text in order, so
    // "0.9" lands where the first unit would have been, and the fourth place keeps its marker
    // @val4.
    QTest::newRow("weighing of three values")
        << rowWithStatus("genfunc_kilo_caa_sonuc", {"450", "0.9", "x"}) << "Last Weighing: 450 0.9, ADG: x @val4";
    // The status exists here but its key was not set. That gives no message, whereas a key that is
    // set but empty gives an empty one.
    ListCow noKey;
    noKey.durum = CowDurum();
    noKey.durum->vals = QList<QString>{QStringLiteral("1")};
    QTest::newRow("values without key") << noKey << "-";
}

void TstProtocolCattleRows::statusMessage() {
    QFETCH(ListCow, row);
    QFETCH(QString, text);
    QCOMPARE(row.durumTxt().value_or(QStringLiteral("-")), text);
}

// Spot checks of the icon lookup: a picture with a colour, pictures without one, and codes just
// outside the range at both ends. An unknown code gives no icon instead of a default picture.
void TstProtocolCattleRows::stateIcons() {
    QCOMPARE(ListCow::getIcon(14), std::optional(ResIcon{QStringLiteral("assets/icons/ic_biberon.png"), {}}));
    QCOMPARE(ListCow::getIcon(1), std::optional(ResIcon{QStringLiteral("assets/icons/drm_dogum.png"), 0xFF0BE881}));
    QCOMPARE(ListCow::getIcon(19), std::optional(ResIcon{QStringLiteral("assets/icons/drm_besi.png"), {}}));
    QCOMPARE(ListCow::getIcon(6)->color, std::optional<quint32>(0xFFFFDD59));
    QCOMPARE(ListCow::getIcon(20), std::optional<ResIcon>());
    QCOMPARE(ListCow::getIcon(0), std::optional<ResIcon>());
    QCOMPARE(ListCow::getIcon(-3), std::optional<ResIcon>());
}

// Each of the nineteen state codes of a row, read from either field, has its own picture and colour.
void TstProtocolCattleRows::everyStateIcon_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("icon");
    // The colours have their top byte set, so 0xFF0BE881 is too large for an int. With qint64 they
    // stay positive and -1 remains free to mean that there is no colour. The value streamed into a
    // row must have exactly the type of its column.
    QTest::addColumn<qint64>("color"); // -1: none
    const struct {
        int code;
        const char* icon;
        qint64 color;
    } table[] = {
        {1, "drm_dogum.png", 0xFF0BE881},
        {2, "drm_dusuk.png", 0xFFE47373},
        {3, "drm_gebe_false.png", 0xFFE47373},
        {4, "drm_hasta.png", -1},
        {5, "drm_kizginlik.png", 0xFFE47373},
        {6, "drm_tohumlama.png", 0xFFFFDD59},
        {7, "drm_gebe.png", 0xFF05C46B},
        {8, "drm_gebe_soru.png", 0xFFE47373},
        {9, "drm_kuru_inek.png", -1},
        {10, "drm_asi.png", -1},
        {11, "drm_sut_kes.png", -1},
        {12, "drm_kilo_tarti.png", -1},
        {13, "drm_sagmal_inek.png", -1},
        {14, "ic_biberon.png", -1},
        {15, "drm_gebe_true.png", 0xFF05C46B},
        {16, "drm_open.png", -1},
        {17, "drm_repeatbreed.png", 0xFFE47373},
        {18, "drm_postpartum.png", -1},
        {19, "drm_besi.png", -1},
    };
    for (const auto& entry : table) {
        QTest::addRow("%d %s", entry.code, entry.icon)
            << entry.code << QStringLiteral("assets/icons/") + QLatin1String(entry.icon) << entry.color;
    }
}

void TstProtocolCattleRows::everyStateIcon() {
    QFETCH(int, code);
    QFETCH(QString, icon);
    QFETCH(qint64, color);
    // The same code goes into both fields, for example {"res1":7,"res2":7}, so a single row shows
    // that the two are read alike and lead to the same icon.
    const QByteArray json =
        R"({"res1":)" + QByteArray::number(code) + R"(,"res2":)" + QByteArray::number(code) + "}";
    const std::optional<ListCow> row = parseJson<ListCow>(bytesView(json));
    QVERIFY(row);
    // Turns the -1 of the table back into an unset colour. The comparison further down then also
    // fails when an icon gains a colour it should not have, not only when the colour is a wrong
    // one.
    const std::optional<quint32> expectedColor =
        color < 0 ? std::nullopt : std::optional<quint32>(quint32(color));
    for (const int read : {row->res1, row->res2}) {
        QCOMPARE(read, code);
        QCOMPARE(ListCow::getIcon(read), std::optional(ResIcon{icon, expectedColor}));
    }
}

// State codes and warning levels are read as they come, whatever their range; only an integer will do.
void TstProtocolCattleRows::stateCodes_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("res1");
    QTest::addColumn<int>("res2");
    QTest::addColumn<int>("uyari");
    QTest::addColumn<bool>("reads");
    QTest::newRow("absent") << QByteArray("{}") << 0 << 0 << 0 << true;
    QTest::newRow("null") << QByteArray(R"({"res1":null,"res2":null,"uyari":null})") << 0 << 0 << 0 << true;
    QTest::newRow("milking, pregnant, attention")
        << QByteArray(R"({"res1":13,"res2":7,"uyari":2})") << 13 << 7 << 2 << true;
    QTest::newRow("ill, act now") << QByteArray(R"({"res1":4,"res2":0,"uyari":1})") << 4 << 0 << 1 << true;
    QTest::newRow("fattening, no warning") << QByteArray(R"({"res1":19,"uyari":3})") << 19 << 0 << 3 << true;
    // 20, -1 and 9 are kept as they are, neither clamped nor refused. It is the icon lookup that
    // deals with codes it does not know.
    QTest::newRow("code outside the icons")
        << QByteArray(R"({"res1":20,"res2":-1,"uyari":9})") << 20 << -1 << 9 << true;
    QTest::newRow("code as text") << QByteArray(R"({"res1":"4"})") << 0 << 0 << 0 << false;
    QTest::newRow("code as real") << QByteArray(R"({"res2":7.0})") << 0 << 0 << 0 << false;
    QTest::newRow("level as boolean") << QByteArray(R"({"uyari":true})") << 0 << 0 << 0 << false;
}

void TstProtocolCattleRows::stateCodes() {
    QFETCH(QByteArray, json);
    QFETCH(int, res1);
    QFETCH(int, res2);
    QFETCH(int, uyari);
    QFETCH(bool, reads);
    const std::optional<ListCow> row = parseJson<ListCow>(bytesView(json));
    QCOMPARE(bool(row), reads);
    // A refused row has no fields to compare, so the zeros in such rows of the table are only
    // fillers.
    if (!row)
        return;
    QCOMPARE(row->res1, res1);
    QCOMPARE(row->res2, res2);
    QCOMPARE(row->uyari, uyari);
    // Ties reading to the icons: codes 1 to 19 have one, while 0, the value of an absent code, and
    // 20 have none.
    QCOMPARE(ListCow::getIcon(row->res1).has_value(), res1 >= 1 && res1 <= 19);
}

void TstProtocolCattleRows::listSelections_data() {
    QTest::addColumn<ListSelect::Value>("value");
    QTest::addColumn<QString>("wire");
    QTest::addColumn<QString>("titleKey");
    QTest::addColumn<QString>("title"); // English
    QTest::addColumn<bool>("youngStock");
    QTest::newRow("all") << ListSelect::all << "all"
                         << "ListTitle_all"
                         << "All Cattle" << false;
    QTest::newRow("hasta") << ListSelect::hasta << "hasta"
                           << "ListTitle_hasta"
                           << "Sick List" << false;
    QTest::newRow("gebe") << ListSelect::gebe << "gebe"
                          << "ListTitle_gebe"
                          << "Pregnants" << false;
    QTest::newRow("sagmal") << ListSelect::sagmal << "sagmal"
                            << "ListTitle_sagmal"
                            << "Lactating Cows" << false;
    QTest::newRow("kuru") << ListSelect::kuru << "kuru"
                          << "ListTitle_kuru"
                          << "Dry Cows" << false;
    QTest::newRow("tohum") << ListSelect::tohum << "tohum"
                           << "ListTitle_tohum"
                           << "Inseminated cows" << false;
    // The title key cannot be built from the value name: fresh uses ListTitle_taze, and open below
    // uses ListTitle_bos. The other selections do follow the pattern of ListTitle_ plus the name.
    QTest::newRow("fresh") << ListSelect::fresh << "fresh"
                           << "ListTitle_taze"
                           << "Fresh Cows" << false;
    QTest::newRow("open") << ListSelect::open << "open"
                          << "ListTitle_bos"
                          << "Open Cows" << false;
    QTest::newRow("besi") << ListSelect::besi << "besi"
                          << "ListTitle_besi"
                          << "In Fattening" << false;
    QTest::newRow("inek") << ListSelect::inek << "inek"
                          << "ListTitle_inek"
                          << "Cows" << false;
    // Heifers do not count as young stock here; of these selections only tosun, dana and buzagi
    // do.
    QTest::newRow("duve") << ListSelect::duve << "duve"
                          << "ListTitle_duve"
                          << "Heifers" << false;
    QTest::newRow("tosun") << ListSelect::tosun << "tosun"
                           << "ListTitle_tosun"
                           << "Bulls" << true;
    QTest::newRow("dana") << ListSelect::dana << "dana"
                          << "ListTitle_dana"
                          << "Weaners" << true;
    QTest::newRow("buzagi") << ListSelect::buzagi << "buzagi"
                            << "ListTitle_buzagi"
                            << "Calves" << true;
}

void TstProtocolCattleRows::listSelections() {
    QFETCH(ListSelect::Value, value);
    QFETCH(QString, wire);
    QFETCH(QString, titleKey);
    QFETCH(QString, title);
    QFETCH(bool, youngStock);
    QCOMPARE(ListSelect::name(value), wire);
    QCOMPARE(ListSelect::titleKey(value), titleKey);
    QCOMPARE(ListSelect::listTitle(value), title);
    QCOMPARE(ListSelect::isYoungStock(value), youngStock);
}

// The order key joins a field name and a direction, such as kupe_asc and kupe_desc, while both
// directions share one title key. The title alone therefore does not tell them apart, and
// isDescending has to supply the rest.
void TstProtocolCattleRows::sortOrders_data() {
    QTest::addColumn<CowOrder::Value>("value");
    QTest::addColumn<QString>("orderKey");
    QTest::addColumn<QString>("titleKey");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("textForm");
    QTest::newRow("kupe") << CowOrder::kupe << "kupe_asc"
                          << "CowOrder_kupe" << false << "CowOrder.kupe";
    QTest::newRow("kupeDown") << CowOrder::kupeDown << "kupe_desc"
                              << "CowOrder_kupe" << true << "CowOrder.kupeDown";
    QTest::newRow("isim") << CowOrder::isim << "isim_asc"
                          << "CowOrder_isim" << false << "CowOrder.isim";
    QTest::newRow("isimDown") << CowOrder::isimDown << "isim_desc"
                              << "CowOrder_isim" << true << "CowOrder.isimDown";
    QTest::newRow("dogum") << CowOrder::dogum << "dogum_asc"
                           << "CowOrder_dogum" << false << "CowOrder.dogum";
    QTest::newRow("dogumDown") << CowOrder::dogumDown << "dogum_desc"
                               << "CowOrder_dogum" << true << "CowOrder.dogumDown";
    QTest::newRow("kayit") << CowOrder::kayit << "kayit_asc"
                           << "CowOrder_kayit" << false << "CowOrder.kayit";
    QTest::newRow("kayitDown") << CowOrder::kayitDown << "kayit_desc"
                               << "CowOrder_kayit" << true << "CowOrder.kayitDown";
    // This order and uyari below are listed in ascending form only.
    QTest::newRow("calving") << CowOrder::calving << "calving_asc"
                             << "CowOrder_calving" << false << "CowOrder.calving";
    QTest::newRow("uyari") << CowOrder::uyari << "uyari_asc"
                           << "CowOrder_uyari" << false << "CowOrder.uyari";
}

void TstProtocolCattleRows::sortOrders() {
    QFETCH(CowOrder::Value, value);
    QFETCH(QString, orderKey);
    QFETCH(QString, titleKey);
    QFETCH(bool, descending);
    QFETCH(QString, textForm);
    QCOMPARE(CowOrder::orderKey(value), orderKey);
    QCOMPARE(CowOrder::titleKey(value), titleKey);
    QCOMPARE(CowOrder::isDescending(value), descending);
    QCOMPARE(enumText(value), textForm);
    // The stored form is the value name, and it reads back.
    QCOMPARE(CowOrder::fromString(enumKey(value)), value);
}

// Only the exact value name is recognised. Everything else here, even the key from orderKey or the
// text from enumText, falls back to kayit without an error, so a stored order must be saved
// through enumKey to survive.
void TstProtocolCattleRows::sortOrderFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<CowOrder::Value>("value");
    QTest::newRow("value name") << "kupeDown" << CowOrder::kupeDown;
    QTest::newRow("server key") << "kupe_desc" << CowOrder::kayit;
    QTest::newRow("empty") << "" << CowOrder::kayit;
    QTest::newRow("other case") << "ISIM" << CowOrder::kayit;
    QTest::newRow("text form") << "CowOrder.uyari" << CowOrder::kayit;
}

void TstProtocolCattleRows::sortOrderFromText() {
    QFETCH(QString, text);
    QFETCH(CowOrder::Value, value);
    QCOMPARE(CowOrder::fromString(text), value);
}

// The arguments of copyWith are birth, gender, image, ear tag and name, in that order. An empty
// one means that the old value is kept, so a field cannot be cleared by leaving its argument
// empty. Three of the five are texts, which makes them easy to swap unnoticed.
void TstProtocolCattleRows::copyKeepsTheRest() {
    const QByteArray json =
        R"({"id":17,"kupe":"TR1","name":"Sarıkız","birth":"2021-04-02","gender":0,"snf":5,)"
        R"("herd":{"id":2,"name":"Sağmal 1","color":5,"count":34},"res1":13,"res2":7,"uyari":2,)"
        R"("durum":{"key":"shared_male","vals":null},"image":{"img":"a.jpg","exist":true}})";
    const ListCow row = parseJson<ListCow>(bytesView(json)).value();
    const ListCow renamed = row.copyWith({}, {}, {}, {}, QStringLiteral("Benekli"));
    QCOMPARE(renamed.name, QStringLiteral("Benekli"));
    // Changing just the name in a copy of the original and comparing whole rows also covers the
    // fields that the call does not mention.
    ListCow expected = row;
    expected.name = renamed.name;
    QCOMPARE(renamed, expected);
    // Herd groups compare by id alone, so equality would not reveal a lost herd name; it is
    // checked separately.
    QCOMPARE(renamed.herd->name, QStringLiteral("Sağmal 1"));
    QCOMPARE(renamed.durumTxt(), row.durumTxt());

    const ListCow edited = row.copyWith(QStringLiteral("2020-01-01"), Gender::male,
                                        ListImage{QStringLiteral("b.jpg"), true}, QStringLiteral("TR2"), {});
    QCOMPARE(edited.birth, QStringLiteral("2020-01-01"));
    QCOMPARE(edited.gender, Gender::male);
    QCOMPARE(edited.image->img, QStringLiteral("b.jpg"));
    QCOMPARE(edited.kupe, QStringLiteral("TR2"));
    QCOMPARE(edited.name, row.name);
    QCOMPARE(edited.res1, 13);
}

// The rows sit on both sides of each age limit. Up to 183 days the class is 1, also for a birth
// date in the future, and from 184 to 366 days it is 2, whatever the gender. From 367 days males
// are 3 and females 4, and from 1030 days females become 5 while males stay 3.
void TstProtocolCattleRows::classFromBirth_data() {
    QTest::addColumn<int>("daysOld");
    QTest::addColumn<Gender::Value>("gender");
    QTest::addColumn<int>("snf");
    QTest::newRow("born today") << 0 << Gender::female << 1;
    QTest::newRow("born tomorrow") << -1 << Gender::male << 1;
    QTest::newRow("183 days") << 183 << Gender::female << 1;
    QTest::newRow("184 days") << 184 << Gender::male << 2;
    QTest::newRow("366 days") << 366 << Gender::male << 2;
    QTest::newRow("male of 367 days") << 367 << Gender::male << 3;
    QTest::newRow("female of 367 days") << 367 << Gender::female << 4;
    QTest::newRow("female of 1029 days") << 1029 << Gender::female << 4;
    QTest::newRow("female of 1030 days") << 1030 << Gender::female << 5;
    QTest::newRow("male of 1030 days") << 1030 << Gender::male << 3;
}

void TstProtocolCattleRows::classFromBirth() {
    QFETCH(int, daysOld);
    QFETCH(Gender::Value, gender);
    QFETCH(int, snf);
    // Around a leap day, and across the year's end.
    for (const QDate today : {QDate(2028, 3, 1), QDate(2027, 1, 1)}) {
        // The age is counted in days, not calendar years, so both dates must give the same class.
        // 366 days before 2028-03-01 is 2027-03-01, exactly a year earlier because of the leap
        // day, while 366 days before 2027-01-01 is 2025-12-31, a year and a day. Both are class 2.
        // Passing today in keeps the result independent of the clock.
        const QString birth = today.addDays(-daysOld).toString(Qt::ISODate);
        QCOMPARE(NewCow::snfFromBirth(birth, gender, today), snf);
    }
}

void TstProtocolCattleRows::addedCalfRow() {
    NewCow calf;
    calf.name = QStringLiteral("Karabaş");
    calf.kupe = QStringLiteral("TR340001301");
    calf.gender = Gender::male;
    calf.dogum = QStringLiteral("2024-03-01");
    calf.breed = QStringLiteral("Simental");
    calf.dam = QStringLiteral("TR340001234");
    // The comparison is by bytes, so it fixes the order of the keys as well. Fields left unset are
    // still sent: the herd id as -1, sire and notes as empty texts.
    QCOMPARE(jsonDump(AddNewCowBinder{12, QStringLiteral("ayse@example.com"), calf}.toJson()),
             QByteArray(R"({"sid":12,"email":"ayse@example.com","cow":{"hid":-1,"name":"Karabaş",)"
                        R"("kupe":"TR340001301","gender":1,"dogum":"2024-03-01","breed":"Simental",)"
                        R"("dam":"TR340001234","sire":"","notes":""}})"));

    // The new row gets its id from the caller, as the calf has none of its own. Its class is
    // worked out for the given day: from 2024-03-01 to 2026-03-01 is 730 days, past the limit of
    // 366, so a male is class 3.
    const ListCow row = calf.toListCow(88, QDate(2026, 3, 1));
    QCOMPARE(row.id, 88);
    QCOMPARE(row.snf, 3);
    QCOMPARE(row.birth, calf.dogum);
    QCOMPARE(row.kupe, calf.kupe);
    QCOMPARE(row.gender, Gender::male);
    QCOMPARE(row.gebe + row.sagmal + row.res1 + row.res2 + row.uyari, 0);
    // A row made from a new animal has no status, unlike a row read from JSON without one, so its
    // message is absent rather than empty.
    QVERIFY(!row.herd && !row.durum && !row.image);
    QCOMPARE(row.durumTxt(), std::optional<QString>());
}

void TstProtocolCattleRows::gridRows() {
    CellCow dated;
    dated.hid = 5;
    dated.name = QStringLiteral("Benekli");
    dated.kupe = QStringLiteral("TR1");
    dated.dogum = QDate(2025, 11, 3);
    dated.dam = QStringLiteral("TR340001234");
    dated.kupeErr = QStringLiteral("error_sameeartag");
    dated.dogumErr = QStringLiteral("AddCow_dogumerr");
    CellCow undated;
    undated.gender = Gender::male;

    // A copy starts with hid 0 instead of 5 but takes over the rest checked here, including the
    // error keys, so a copied grid row still shows the errors of its source.
    const CellCow copy = dated.copy();
    QCOMPARE(copy.hid, 0);
    QCOMPARE(copy.kupeErr, dated.kupeErr);
    QCOMPARE(copy.dogumErr, dated.dogumErr);
    QCOMPARE(copy.dogum, dated.dogum);

    // The first row holds hid 5, yet 0 is sent, and its error keys are not sent at all. A missing
    // birth date goes out as null, whereas missing texts go out as empty ones. As the bytes are
    // compared, the key order is fixed too.
    QCOMPARE(jsonDump(AddCowsListRequest{12, QStringLiteral("ayse@example.com"), {dated, undated}}.toJson()),
             QByteArray(R"({"sid":12,"email":"ayse@example.com","cows":[)"
                        R"({"hid":0,"name":"Benekli","kupe":"TR1","gender":0,"dogum":"2025-11-03",)"
                        R"("dam":"TR340001234","sire":"","breed":"","notes":"","herd":0},)"
                        R"({"hid":0,"name":"","kupe":"","gender":1,"dogum":null,"dam":"","sire":"","breed":"",)"
                        R"("notes":"","herd":0}]})"));
}

// Runs the tests with a core application only, so no display is needed. The moc output is included
// after it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TstProtocolCattleRows)
#include "tst_protocol_cattle_rows.moc"
