// The shared field rules of every record, checked through probe records that use each kind of field:
// one read by hand with JsonReader, one by its field table, which must agree on every input.
#include "any_gender_json.h"
#include "json_record.h"

#include <QTest>

namespace {

// This record is read and written by hand: fromJson names each key with its rule, and toJson puts
// all seven keys down in a fixed order, so whole texts can be compared byte for byte. TableProbe
// has to give the same results from its table.
struct Probe {
    qint64 count = 0;            // required integer
    // A default of 7 rather than 0 lets the tests tell an absent key that took its default from a
    // field that was merely zeroed.
    int small = 7;               // integer with a default, 32-bit
    double real = 0;             // required real
    std::optional<QString> note; // nullable text
    bool flag = true;            // yes/no with a default
    qint64 loose = -1;           // lenient integer with a default
    QList<qint64> tags;          // list with a default

    // The calls fill p key by key, and r.result(p) at the end decides between the record and no
    // value. One bad field therefore loses the whole record, even when the others were read.
    static std::optional<Probe> fromJson(simdjson::dom::element json) {
        Probe p;
        JsonReader r(json);
        r.required("count", p.count)
            .defaulted("small", p.small)
            .required("real", p.real)
            .nullable("note", p.note)
            .defaulted("flag", p.flag)
            .defaultedLenient("loose", p.loose)
            .defaulted("tags", p.tags);
        return r.result(p);
    }

    // The ordered_json type keeps keys in the order they are assigned, where the plain json type
    // would sort them. The expected texts start with count and end with tags, so moving a line
    // here breaks the comparisons.
    nlohmann::ordered_json toJson() const {
        nlohmann::ordered_json j;
        j["count"] = count;
        j["small"] = small;
        j["real"] = real;
        j["note"] = note;
        j["flag"] = flag;
        j["loose"] = loose;
        j["tags"] = tags;
        return j;
    }
};

// A herd-group-like record: lenient integers that must be present.
struct LenientProbe {
    qint64 id = 0;
    static std::optional<LenientProbe> fromJson(simdjson::dom::element json) {
        LenientProbe p;
        JsonReader r(json);
        r.requiredLenient("id", p.id);
        return r.result(p);
    }
};

} // namespace

// Probes read and written by their field tables (which live in the global namespace, as records' do).

// The same fields as Probe.
struct TableProbe {
    // The member order matters twice: writeRules fills a TableProbe by position, and the written
    // keys must come in the same order as Probe::toJson gives them. The initial values are the
    // defaults and must match those of Probe too.
    qint64 count = 0;
    int small = 7;
    double real = 0;
    std::optional<QString> note;
    bool flag = true;
    qint64 loose = -1;
    QList<qint64> tags;

    static std::optional<TableProbe> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
};
// The empty first list says there are no base classes. The second list is what the table code can
// see of the struct, so a new member has to be added here as well.
BOOST_DESCRIBE_STRUCT(TableProbe, (), (count, small, real, note, flag, loose, tags))
template <>
inline constexpr auto jsonRules<TableProbe> =
    std::tuple{required(&TableProbe::count), required(&TableProbe::real), lenient(&TableProbe::loose)};
// Supplies the fromJson and toJson declared in the struct. It stands after the jsonRules
// specialization because a specialization must be declared before anything uses it. Fields without
// a rule, such as small and tags, take their defaults when absent.
VELBROOK_JSON_RECORD(TableProbe)

struct TableLenientProbe {
    qint64 id = 0;
    static std::optional<TableLenientProbe> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(TableLenientProbe, (), (id))

// A key that C++ forbids as a name, and a key read through a wire type that never fails the record.
struct KeywordProbe {
    qint64 id = 0;
    QString not_;
    // The JsonWire specialization below is keyed by the pointer to this member, not by its type,
    // so another Gender::Value field would not be affected by it.
    Gender::Value gender = Gender::female;

    static std::optional<KeywordProbe> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(KeywordProbe, (), (id, not_, gender))
template <> struct JsonWire<&KeywordProbe::gender> { using type = AnyGender; };
VELBROOK_JSON_RECORD(KeywordProbe)
template <>
inline constexpr auto jsonRules<TableLenientProbe> = std::tuple{requiredLenient(&TableLenientProbe::id)};
VELBROOK_JSON_RECORD(TableLenientProbe)

// An enumeration that travels as a code of its own, not its C++ value.
enum class Shade { Light, Dark };
// Decoding cannot fail: 20 gives Dark, and any other number gives Light. A code of 99 thus reads
// as Light and would be written back as 10.
Shade shadeFromCode(qint64 code) {
    return code == 20 ? Shade::Dark : Shade::Light;
}
int shadeCode(Shade shade) {
    return shade == Shade::Dark ? 20 : 10;
}
// Connects the two functions to the enumeration's type, so WriteProbe and StrictProbe both use the
// codes 10 and 20 instead of the C++ values 0 and 1.
template <> struct JsonEnum<Shade> {
    static constexpr auto decode = &shadeFromCode;
    static constexpr auto encode = &shadeCode;
};

// The rules that only shape what is written.
struct WriteProbe {
    qint64 sid = 0;
    std::optional<QString> token;    // key left out without a value
    // The empty object is not symmetrical: TableProbe requires count and real, so an {} written
    // for a missing value does not read back and fails the outer record.
    std::optional<TableProbe> inner; // {} without a value
    std::optional<QString> note;     // null without a value
    Shade shade = Shade::Light;

    static std::optional<WriteProbe> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(WriteProbe, (), (sid, token, inner, note, shade))
template <>
inline constexpr auto jsonRules<WriteProbe> =
    std::tuple{omittedWhenNone(&WriteProbe::token), emptyWhenNone(&WriteProbe::inner)};
VELBROOK_JSON_RECORD(WriteProbe)

struct StrictProbe {
    qint64 id = 0;
    QString name;
    // Under allRequired this initial value is no fallback for reading: a missing or null shade
    // fails the record. It matters just for a StrictProbe built in code.
    Shade shade = Shade::Light;
    static std::optional<StrictProbe> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(StrictProbe, (), (id, name, shade))
template <> inline constexpr auto jsonRules<StrictProbe> = allRequired;
VELBROOK_JSON_RECORD(StrictProbe)

namespace {

// The view owns nothing, so the byte array must outlive it. The callers here pass arrays that live
// until the parse has returned.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

// The probe as written back, or an empty text when the input does not read.
template <class P> QByteArray readBack(const QByteArray& json) {
    // An empty result can stand for failure because a record that reads is written as at least a
    // pair of braces.
    const std::optional<P> probe = parseJson<P>(view(json));
    return probe ? jsonDump(probe->toJson()) : QByteArray();
}

} // namespace

class TstProtocolJson : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot ending in _data first, then calls the slot of the same name once for
    // every row it added. The two names must stay in step, or QFETCH finds no data.
    void fieldRules_data();
    void fieldRules();
    void requiredLenient_data();
    void requiredLenient();
    void lists_data();
    void lists();
    void writeRules_data();
    void writeRules();
    void allFieldsRequired_data();
    void allFieldsRequired();
    void textsKeepUnicode();
    void rootMustBeObject();
    void keywordKeysAndWireTypes_data();
    void keywordKeysAndWireTypes();
};

void TstProtocolJson::fieldRules_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written"); // empty: the record fails

    // The two required fields have the values sent and the other five their defaults. Three rows
    // share this text, which shows that absent keys, null keys and unknown keys all lead to the
    // same record.
    const QByteArray defaults =
        R"({"count":1,"small":7,"real":0.5,"note":null,"flag":true,"loose":-1,"tags":[]})";
    QTest::newRow("minimal") << QByteArray(R"({"count":1,"real":0.5})") << defaults;
    QTest::newRow("nulls take defaults")
        << QByteArray(
               R"({"count":1,"real":0.5,"small":null,"note":null,"flag":null,"loose":null,"tags":null})")
        << defaults;
    QTest::newRow("unknown keys and order ignored")
        << QByteArray(R"({"zz":{"a":[1]},"real":0.5,"x":"y","count":1})") << defaults;
    // The real field accepts an integer: 2 is read as a double and written back as 2.0. The
    // reverse is refused, as the rows for count show.
    QTest::newRow("all present")
        << QByteArray(R"({"count":-9,"small":3,"real":2,"note":"n","flag":false,"loose":4,"tags":[5,6]})")
        << QByteArray(R"({"count":-9,"small":3,"real":2.0,"note":"n","flag":false,"loose":4,"tags":[5,6]})");
    // This is 2^63 - 1. A reader that went through double would round it to 2^63, because a double
    // holds whole numbers exactly only up to 2^53.
    QTest::newRow("largest int64")
        << QByteArray(R"({"count":9223372036854775807,"real":0.5})")
        << QByteArray(R"({"count":9223372036854775807,"small":7,"real":0.5,"note":null,"flag":true,)"
                      R"("loose":-1,"tags":[]})");

    // Integers: only numbers written without fraction or exponent.
    QTest::newRow("integer as 12.0") << QByteArray(R"({"count":12.0,"real":0.5})") << QByteArray();
    // The value would be exactly 100, yet the record fails: the way the number is written decides,
    // not what it amounts to.
    QTest::newRow("integer as 1e2") << QByteArray(R"({"count":1e2,"real":0.5})") << QByteArray();
    QTest::newRow("integer as text") << QByteArray(R"({"count":"12","real":0.5})") << QByteArray();
    QTest::newRow("integer as bool") << QByteArray(R"({"count":true,"real":0.5})") << QByteArray();
    // This is 2^64 - 1, which fits an unsigned 64-bit integer but not count. It has to fail rather
    // than wrap round to -1.
    QTest::newRow("integer beyond int64")
        << QByteArray(R"({"count":18446744073709551615,"real":0.5})") << QByteArray();
    QTest::newRow("defaulted int as 1.5")
        << QByteArray(R"({"count":1,"real":0.5,"small":1.5})") << QByteArray();
    // This is 2^31, one more than a 32-bit int can hold. A default does not soften this: a value
    // that is present but out of range fails the record and does not turn into 7.
    QTest::newRow("defaulted int beyond 32 bits")
        << QByteArray(R"({"count":1,"real":0.5,"small":2147483648})") << QByteArray();
    // The good first element does not save the list, and the bad list fails the record around it.
    QTest::newRow("list element 2.0")
        << QByteArray(R"({"count":1,"real":0.5,"tags":[1,2.0]})") << QByteArray();

    // Required: absent or null fails.
    QTest::newRow("required absent") << QByteArray(R"({"real":0.5})") << QByteArray();
    QTest::newRow("required null") << QByteArray(R"({"count":null,"real":0.5})") << QByteArray();
    QTest::newRow("real as text") << QByteArray(R"({"count":1,"real":"0.5"})") << QByteArray();

    // Defaulted and nullable fields still refuse another JSON type.
    QTest::newRow("flag as 1") << QByteArray(R"({"count":1,"real":0.5,"flag":1})") << QByteArray();
    QTest::newRow("note as number") << QByteArray(R"({"count":1,"real":0.5,"note":5})") << QByteArray();
    QTest::newRow("tags as object") << QByteArray(R"({"count":1,"real":0.5,"tags":{}})") << QByteArray();

    // Lenient integers never fail once present; what does not parse reads 0.
    const auto loose = [](const char* value) -> QByteArray {
        // Puts the value into the JSON as it stands, so a caller who wants a JSON text must
        // include the quotes: "12" with quotes is a text, 3.0 without them a number.
        return QByteArray(R"({"count":1,"real":0.5,"loose":)") + value + "}";
    };
    const auto looseWritten = [](const char* value) -> QByteArray {
        return QByteArray(R"({"count":1,"small":7,"real":0.5,"note":null,"flag":true,"loose":)") + value +
               R"(,"tags":[]})";
    };
    QTest::newRow("lenient text 12") << loose(R"("12")") << looseWritten("12");
    QTest::newRow("lenient padded text") << loose(R"(" -3 ")") << looseWritten("-3");
    QTest::newRow("lenient letters") << loose(R"("x1")") << looseWritten("0");
    // A number with a fraction part is not cut down to 3 but reads as 0. That differs from null,
    // which leaves the default of -1.
    QTest::newRow("lenient real 3.0") << loose("3.0") << looseWritten("0");
    QTest::newRow("lenient bool") << loose("true") << looseWritten("0");
    // A number too large for 64 bits gives 0 and is not held at the largest value.
    QTest::newRow("lenient text beyond int64") << loose(R"("99999999999999999999")") << looseWritten("0");

    // A text that is no JSON at all.
    QTest::newRow("truncated") << QByteArray(R"({"count":1,"real":0.5)") << QByteArray();
    // An ordinary literal is needed here, since a raw one would keep the backslash and letters
    // instead of making the single byte 0xFF. That byte cannot occur in UTF-8, so the parse fails
    // before any field is looked at.
    QTest::newRow("invalid utf-8") << QByteArray("{\"count\":1,\"real\":0.5,\"note\":\"\xff\"}")
                                   << QByteArray();
    QTest::newRow("empty text") << QByteArray() << QByteArray();
}

void TstProtocolJson::fieldRules() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    QCOMPARE(readBack<Probe>(json), written);
    QCOMPARE(readBack<TableProbe>(json), written);
}

void TstProtocolJson::requiredLenient_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("id");

    QTest::newRow("integer") << QByteArray(R"({"id":7})") << true << qint64(7);
    QTest::newRow("text") << QByteArray(R"({"id":"7"})") << true << qint64(7);
    // Reading succeeds with 0, not 12: being present is enough for the requirement, and the value
    // then follows the lenient rule.
    QTest::newRow("real") << QByteArray(R"({"id":12.0})") << true << qint64(0);
    QTest::newRow("absent") << QByteArray(R"({})") << false << qint64(0);
    QTest::newRow("null") << QByteArray(R"({"id":null})") << false << qint64(0);
}

void TstProtocolJson::requiredLenient() {
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    QFETCH(qint64, id);
    const std::optional<LenientProbe> probe = parseJson<LenientProbe>(view(json));
    // Presence is compared first because QCOMPARE leaves the function when it fails. The id is
    // looked at just when there is a record to take it from.
    QCOMPARE(probe.has_value(), reads);
    if (probe)
        QCOMPARE(probe->id, id);
    const std::optional<TableLenientProbe> tableProbe = parseJson<TableLenientProbe>(view(json));
    QCOMPARE(tableProbe.has_value(), reads);
    if (tableProbe)
        QCOMPARE(tableProbe->id, id);
}

void TstProtocolJson::lists_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count"); // -1: the list fails

    QTest::newRow("two") << QByteArray(R"([{"count":1,"real":1},{"count":2,"real":2}])") << 2;
    QTest::newRow("empty") << QByteArray("[]") << 0;
    // The whole number 2 written as 2.0 makes the second record fail, and with it the list, so no
    // shortened list of one is returned.
    QTest::newRow("one bad element") << QByteArray(R"([{"count":1,"real":1},{"count":2.0,"real":2}])") << -1;
    QTest::newRow("element not an object") << QByteArray(R"([{"count":1,"real":1},5])") << -1;
    QTest::newRow("not a list") << QByteArray(R"({"count":1,"real":1})") << -1;
}

void TstProtocolJson::lists() {
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    const std::optional<QList<Probe>> list = parseJsonList<Probe>(view(json));
    // Folding failure into -1 keeps it apart from an empty list, which reads well and counts 0.
    QCOMPARE(list ? int(list->size()) : -1, count);
    // The second element exists in just the row with two records. Its count of 2 shows that the
    // order of the list is kept.
    if (count == 2)
        QCOMPARE(list->at(1).count, 2);
    const std::optional<QList<TableProbe>> tableList = parseJsonList<TableProbe>(view(json));
    QCOMPARE(tableList ? int(tableList->size()) : -1, count);
    if (count == 2)
        QCOMPARE(tableList->at(1).count, 2);
}

void TstProtocolJson::writeRules_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<QByteArray>("written");
    // Three ways to write a missing value side by side: the token key is gone, inner is an empty
    // object and note is null.
    QTest::newRow("no values") << false << QByteArray(R"({"sid":3,"inner":{},"note":null,"shade":10})");
    QTest::newRow("values")
        << true
        << QByteArray(
               R"({"sid":3,"token":"t","inner":{"count":1,"small":7,"real":0.5,"note":null,"flag":true,)"
               R"("loose":-1,"tags":[]},"note":"n","shade":20})");
}

void TstProtocolJson::writeRules() {
    QFETCH(bool, full);
    QFETCH(QByteArray, written);
    WriteProbe probe;
    probe.sid = 3;
    if (full) {
        probe.token = QStringLiteral("t");
        // Values go by position: count 1, small 7, real 0.5, no note, flag true, loose -1 and no
        // tags. Reordering the members of TableProbe would change what this line means.
        probe.inner = TableProbe{1, 7, 0.5, std::nullopt, true, -1, {}};
        probe.note = QStringLiteral("n");
        probe.shade = Shade::Dark;
    }
    QCOMPARE(jsonDump(probe.toJson()), written);
    // What is written reads back; {} reads as a record when its fields allow it, else fails the whole.
    const std::optional<WriteProbe> back = parseJson<WriteProbe>(view(written));
    // With full unset the text holds an empty inner object, which lacks count and real, so reading
    // must fail. With full set both are there and the record comes back.
    QCOMPARE(back.has_value(), full);
    if (back) {
        QCOMPARE(back->token, probe.token);
        QCOMPARE(back->shade, Shade::Dark);
    }
}

void TstProtocolJson::allFieldsRequired_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::newRow("all present") << QByteArray(R"({"id":1,"name":"","shade":20})") << true;
    // Being required concerns presence and JSON type, not whether the code is known: 99 is an
    // integer, so it decodes to Light.
    QTest::newRow("unknown code decodes") << QByteArray(R"({"id":1,"name":"","shade":99})") << true;
    QTest::newRow("empty text is a value") << QByteArray(R"({"id":1,"name":"","shade":10})") << true;
    QTest::newRow("name absent") << QByteArray(R"({"id":1,"shade":10})") << false;
    QTest::newRow("enumeration absent") << QByteArray(R"({"id":1,"name":""})") << false;
    QTest::newRow("enumeration null") << QByteArray(R"({"id":1,"name":"","shade":null})") << false;
    QTest::newRow("code as text") << QByteArray(R"({"id":1,"name":"","shade":"20"})") << false;
    QTest::newRow("code 20.0") << QByteArray(R"({"id":1,"name":"","shade":20.0})") << false;
}

void TstProtocolJson::allFieldsRequired() {
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    QCOMPARE(parseJson<StrictProbe>(view(json)).has_value(), reads);
}

void TstProtocolJson::textsKeepUnicode() {
    // The quote, line break and backslash must be escaped in JSON, while the last character lies
    // beyond 16 bits and takes two units in a QString.
    const QString text = QStringLiteral("Çiftlik \"Şen\"\n\\ \U0001F404");
    Probe probe;
    probe.note = text;
    const QByteArray written = jsonDump(probe.toJson());
    // The letter must appear as its own UTF-8 bytes, not as an escape. Reading back alone would
    // not show this, because both forms give the same text.
    QVERIFY(written.contains("Çiftlik"));
    const std::optional<Probe> back = parseJson<Probe>(view(written));
    QVERIFY(back);
    QCOMPARE(back->note, std::optional<QString>(text));

    // The two escapes after the first form one surrogate pair: d83d and dc04 combine to U+1F404.
    // Decoding them one by one would not give a valid character.
    const std::optional<Probe> escaped =
        parseJson<Probe>(R"({"count":1,"real":1,"note":"\u00c7\ud83d\udc04"})");
    QVERIFY(escaped);
    QCOMPARE(escaped->note, std::optional<QString>(QStringLiteral("Ç\U0001F404")));
}

void TstProtocolJson::rootMustBeObject() {
    QVERIFY(!parseJson<Probe>("[]"));
    // A null root is no record, unlike a null field, which can take a default.
    QVERIFY(!parseJson<Probe>("null"));
    QVERIFY(!parseJson<Probe>(R"("text")"));
}

void TstProtocolJson::keywordKeysAndWireTypes_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written"); // empty: the record fails
    QTest::newRow("the key without the underscore")
        << QByteArray(R"({"id":1,"not":"n","gender":1})") << QByteArray(R"({"id":1,"not":"n","gender":1})");
    // The key not_ is unknown and therefore ignored, so the record still reads and the text stays
    // empty. The missing gender leaves the initial female, written as 0.
    QTest::newRow("the member's own name is not a key")
        << QByteArray(R"({"id":2,"not_":"n"})") << QByteArray(R"({"id":2,"not":"","gender":0})");
    QTest::newRow("a text gender reads female")
        << QByteArray(R"({"id":3,"gender":"1"})") << QByteArray(R"({"id":3,"not":"","gender":0})");
    // The 1.0 is not taken as 1, but neither does it fail the record as it would for a strict
    // integer such as id.
    QTest::newRow("a real gender reads female")
        << QByteArray(R"({"id":4,"gender":1.0})") << QByteArray(R"({"id":4,"not":"","gender":0})");
    QTest::newRow("the note of the wrong type still fails")
        << QByteArray(R"({"id":5,"not":3})") << QByteArray();
}

void TstProtocolJson::keywordKeysAndWireTypes() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    const std::optional<KeywordProbe> probe = parseJson<KeywordProbe>(view(json));
    QCOMPARE(probe ? jsonDump(probe->toJson()) : QByteArray(), written);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstProtocolJson)
#include "tst_protocol_json.moc"
