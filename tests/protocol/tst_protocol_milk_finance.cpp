// Milk and finance records: the replies of the milk and finance pages read and written back, the replies
// that fail as a whole, the milking-time and payment vocabularies, and an edited dairy milking's incomes.
#include "finance_records.h"
#include "localization.h"
#include "milk_records.h"
#include "milk_requests.h"
#include "record_round_trip.h"

#include <QTest>

namespace {

// Turns the kind named in a data row into a record type, since a template argument cannot come
// from test data. A new kind needs a branch here before rows can use it.
QByteArray readWriteKind(const QString& kind, const QByteArray& json) {
    if (kind == u"totalmilk")
        return readWrite<TotalMilkResponse>(json);
    if (kind == u"totalsum")
        return readWrite<TotalPeridSum>(json);
    if (kind == u"bireymilk")
        return readWrite<BireyMilkResponse>(json);
    if (kind == u"bireysum")
        return readWrite<BireyPeridSum>(json);
    if (kind == u"sagmal")
        return readWrite<QList<SagmalCow>>(json);
    if (kind == u"finliste")
        return readWrite<FinResponse>(json);
    if (kind == u"fincat")
        return readWrite<FinCatResponse>(json);
    // Stopping the program matters: returning an empty array for a mistyped kind would look like a
    // failed read, and the rows that expect a failure would pass without testing anything.
    qFatal("unknown record kind");
}

// Builds a reply whose second milking has the given fields. The first has its required milked, so
// a failure comes from the second and must undo a list that had already begun to fill. Passing
// "milked":null, for example, gives a good milking followed by a bad one.
QByteArray totalMilk(const QByteArray& fields) {
    return R"({"list":[{"id":1,"milked":10.0},{)" + fields + "}]}";
}

// The fields under test again go into the second element, so a reader that checked just the first
// would be caught.
QByteArray bireyMilk(const QByteArray& fields) {
    return R"({"list":[{"id":1},{)" + fields + "}]}";
}

// The same shape for finance items; the argument is the inside of an object, without its braces.
QByteArray finItems(const QByteArray& fields) {
    return R"({"list":[{"id":1},{)" + fields + "}]}";
}

// What a milking holding nothing but an amount of 120 looks like when written: the unit falls back
// to lt, the other amounts, prices and incomes to 0.0, and the count, date and time to null. It
// serves for replies read and for the outgoing batch, so a changed default shows up in both.
const QByteArray onlyMilked =
    R"({"id":0,"cows":null,"birim":"lt","milked":120.0,"unused":0.0,"calves":0.0,"rsold":0.0,"wsold":0.0,)"
    R"("mdate":null,"period":null,"rprice":0.0,"wprice":0.0,"rgelir":0.0,"wgelir":0.0})";

} // namespace

// Most of the reply checks are rows of readAndWrite, which give a kind, the text received and the
// text expected back. The remaining slots build or edit records in code, where there is more to
// check than the written text.
class TstProtocolMilkFinance : public QObject {
    Q_OBJECT

private slots:
    void readAndWrite_data();
    void readAndWrite();
    void milkTimeCodes_data();
    void milkTimeCodes();
    void editedMilkingRecomputesIncomes();
    void editedCowMilking();
    void yearSharesRepeatedTexts();
    void outgoingMilkRecords();
    void labels();
};

void TstProtocolMilkFinance::readAndWrite_data() {
    // The columns must exist before the first row is added, including the golden rows that follow.
    addReadWriteColumns();
    addGoldenRow("totalmilk", "total_milk_response.json");
    addGoldenRow("bireymilk", "birey_milk_response.json");
    addGoldenRow("sagmal", "sagmal_cows.json");
    addGoldenRow("finliste", "fin_response.json");
    addGoldenRow("fincat", "fin_cat_response.json");

    // The dairy's milkings.
    QTest::newRow("milking of milked 120 only")
        << "totalmilk" << QByteArray(R"({"list":[{"milked":120}]})")
        << QByteArray(R"({"list":[)" + onlyMilked + R"(],"sum":null})");
    // An empty object is a valid reply: the missing list becomes an empty one, while the missing
    // sum stays null and is not turned into zeros.
    QTest::newRow("reply without list or sum")
        << "totalmilk" << QByteArray("{}") << QByteArray(R"({"list":[],"sum":null})");
    // Codes are matched by case, so M is not the morning's m. An unknown text gives no time and
    // the milking survives, whereas a number in the same place fails the reply further down.
    QTest::newRow("upper-case time is no time")
        << "totalmilk" << QByteArray(R"({"list":[{"milked":120,"period":"M"}]})")
        << QByteArray(R"({"list":[)" + onlyMilked + R"(],"sum":null})");
    QTest::newRow("empty time is no time")
        << "totalmilk" << QByteArray(R"({"list":[{"milked":120,"period":""}]})")
        << QByteArray(R"({"list":[)" + onlyMilked + R"(],"sum":null})");
    // When a sum is there but empty, its values are all 0.0. That is a different result from a sum
    // that is absent, which is written as null.
    QTest::newRow("sums of {}")
        << "totalsum" << QByteArray("{}")
        << QByteArray(R"({"milked":0.0,"sagmal":0.0,"unused":0.0,"calves":0.0,"rsold":0.0,"wsold":0.0,)"
                      R"("rgelir":0.0,"wgelir":0.0,"perday":0.0,"percow":0.0})");
    // The amount is the one field a dairy milking cannot do without. An id alone fails the whole
    // reply, and so does an amount of null in the next row.
    QTest::newRow("milking without milked") << "totalmilk" << totalMilk(R"("id":2)") << QByteArray();
    QTest::newRow("milked null") << "totalmilk" << totalMilk(R"("milked":null)") << QByteArray();
    QTest::newRow("amount as text") << "totalmilk" << totalMilk(R"("milked":5,"rsold":"3")") << QByteArray();
    // Whole numbers are strict here: 2.0 does not pass for the id 2.
    QTest::newRow("id as real") << "totalmilk" << totalMilk(R"("milked":5,"id":2.0)") << QByteArray();
    QTest::newRow("cows as real") << "totalmilk" << totalMilk(R"("milked":5,"cows":40.5)") << QByteArray();
    QTest::newRow("time as number") << "totalmilk" << totalMilk(R"("milked":5,"period":1)") << QByteArray();
    QTest::newRow("list as object") << "totalmilk" << QByteArray(R"({"list":{"milked":5}})") << QByteArray();
    QTest::newRow("milking not an object")
        << "totalmilk" << QByteArray(R"({"list":[{"milked":5},7]})") << QByteArray();
    QTest::newRow("sum as list") << "totalmilk" << QByteArray(R"({"list":[],"sum":[]})") << QByteArray();
    // The error sits one level down in the sum, and still the reply as a whole is refused, not
    // just its sum.
    QTest::newRow("sum value as text")
        << "totalmilk" << QByteArray(R"({"list":[],"sum":{"perday":"1"}})") << QByteArray();

    // Single cows' milkings.
    QTest::newRow("cow milking without amount")
        << "bireymilk" << QByteArray(R"({"list":[{"id":9,"hid":3,"milk":null,"period":"n"}]})")
        << QByteArray(
               R"({"list":[{"id":9,"hid":3,"kupe":"","name":"","milk":null,"mdate":null,"period":"n"}],)"
               R"("sum":null})");
    // The same animal appears as x, then y, then x again. Texts are shared between records, so
    // this guards against taking the name from an earlier record with the same hid: every milking
    // must keep the name it was sent with.
    QTest::newRow("cow renamed within the range")
        << "bireymilk"
        << QByteArray(
               R"({"list":[{"id":1,"hid":3,"kupe":"A","name":"x"},{"id":2,"hid":3,"kupe":"A","name":"y"},)"
               R"({"id":3,"hid":3,"kupe":"A","name":"x","mdate":"2026-03-07"}]})")
        << QByteArray(
               R"({"list":[{"id":1,"hid":3,"kupe":"A","name":"x","milk":null,"mdate":null,"period":null},)"
               R"({"id":2,"hid":3,"kupe":"A","name":"y","milk":null,"mdate":null,"period":null},)"
               R"({"id":3,"hid":3,"kupe":"A","name":"x","milk":null,"mdate":"2026-03-07","period":null}],)"
               R"("sum":null})");
    // Keys arrive in reverse and are written in the fixed order, so reading cannot depend on where
    // a key stands. The unknown time M turns into null here as well.
    QTest::newRow("cow milking keys in another order, unknown time")
        << "bireymilk"
        << QByteArray(
               R"({"list":[{"period":"M","mdate":"2026-03-07","milk":2.5,"name":"n","kupe":"k","hid":4,"id":8}]})")
        << QByteArray(R"({"list":[{"id":8,"hid":4,"kupe":"k","name":"n","milk":2.5,"mdate":"2026-03-07",)"
                      R"("period":null}],"sum":null})");
    QTest::newRow("cow milking not an object")
        << "bireymilk" << QByteArray(R"({"list":[{"id":1},7]})") << QByteArray();
    QTest::newRow("cow time as number") << "bireymilk" << bireyMilk(R"("period":1)") << QByteArray();
    QTest::newRow("cow amount as text") << "bireymilk" << bireyMilk(R"("milk":"12")") << QByteArray();
    QTest::newRow("cow id as real") << "bireymilk" << bireyMilk(R"("hid":3.5)") << QByteArray();
    QTest::newRow("cow date as number") << "bireymilk" << bireyMilk(R"("mdate":20260307)") << QByteArray();
    QTest::newRow("cow sum days as text")
        << "bireymilk" << QByteArray(R"({"sum":{"days":"2"}})") << QByteArray();
    // The first cow is complete, the second has no hid, and the list fails as a whole. Unlike the
    // milkings of single cows, where a missing name reads as an empty text, this list also insists
    // on the name.
    QTest::newRow("milking cow without hid")
        << "sagmal" << QByteArray(R"([{"hid":1,"kupe":"a","name":""},{"kupe":"b","name":""}])")
        << QByteArray();
    QTest::newRow("milking cow without name")
        << "sagmal" << QByteArray(R"([{"hid":1,"kupe":"a"}])") << QByteArray();
    // Null counts as missing for a required text, while the empty text in the row about hid is
    // accepted as a value.
    QTest::newRow("milking cow name null")
        << "sagmal" << QByteArray(R"([{"hid":1,"kupe":"a","name":null}])") << QByteArray();
    QTest::newRow("milking cows as object") << "sagmal" << QByteArray(R"({"hid":1})") << QByteArray();

    // Finance.
    QTest::newRow("finance {}") << "finliste" << QByteArray("{}")
                                << QByteArray(R"({"list":[],"gelir":0.0,"gider":0.0})");
    // An item without paid counts as paid, written as 1. The missing type and method stay null,
    // which the next row contrasts with names that are present but unknown.
    QTest::newRow("item of tutar 250 only")
        << "finliste" << QByteArray(R"({"list":[{"tutar":250}]})")
        << QByteArray(R"({"list":[{"id":0,"type":null,"tutar":250.0,"cat":null,"notes":"","gdate":null,)"
                      R"("pdate":null,"method":null,"paid":1}],"gelir":0.0,"gider":0.0})");
    // A name that is sent but not known falls back to a value instead of null: Gider with a
    // capital reads as gelir, and havale as cash. A paid of 0 is kept and does not give way to the
    // default of 1.
    QTest::newRow("unknown names read as gelir and cash")
        << "finliste" << QByteArray(R"({"list":[{"type":"Gider","method":"havale","paid":0}]})")
        << QByteArray(R"({"list":[{"id":0,"type":"gelir","tutar":null,"cat":null,"notes":"","gdate":null,)"
                      R"("pdate":null,"method":"cash","paid":0}],"gelir":0.0,"gider":0.0})");
    QTest::newRow("item amount as text") << "finliste" << finItems(R"("tutar":"250")") << QByteArray();
    QTest::newRow("item id as real") << "finliste" << finItems(R"("id":3.0)") << QByteArray();
    // The paid mark is an integer, not a yes/no value, and follows the strict rule: neither 1.0
    // nor the text "1" is accepted.
    QTest::newRow("item paid as real") << "finliste" << finItems(R"("paid":1.0)") << QByteArray();
    QTest::newRow("item paid as text") << "finliste" << finItems(R"("paid":"1")") << QByteArray();
    // The fallback to gelir is for unknown texts. A value that is no text at all fails the reply,
    // even the number 0.
    QTest::newRow("item type as number") << "finliste" << finItems(R"("type":0)") << QByteArray();
    QTest::newRow("item method as boolean") << "finliste" << finItems(R"("method":true)") << QByteArray();
    QTest::newRow("total as text") << "finliste" << QByteArray(R"({"gelir":"5"})") << QByteArray();
    QTest::newRow("categories {}") << "fincat" << QByteArray("{}")
                                   << QByteArray(R"({"gelir":[],"gider":[]})");
    // One element that is no text refuses both lists, although the other one is valid.
    QTest::newRow("category as number")
        << "fincat" << QByteArray(R"({"gelir":["Gübre",3],"gider":[]})") << QByteArray();
    QTest::newRow("categories as text") << "fincat" << QByteArray(R"({"gelir":"Gübre"})") << QByteArray();
}

void TstProtocolMilkFinance::readAndWrite() {
    // The function is handed over so the shared comparison can call it with the kind of the
    // current row.
    compareReadWrite(readWriteKind);
}

void TstProtocolMilkFinance::milkTimeCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("time"); // -1: none
    QTest::newRow("m") << "m" << int(MilkTime::morning);
    QTest::newRow("e") << "e" << int(MilkTime::evening);
    // The letters are easy to mix up: n stands for noon, and night has t.
    QTest::newRow("n") << "n" << int(MilkTime::noon);
    QTest::newRow("t") << "t" << int(MilkTime::night);
    QTest::newRow("E") << "E" << -1;
    QTest::newRow("x") << "x" << -1;
    // The full name of a time is not a code either; just the single lower-case letters are.
    QTest::newRow("morning") << "morning" << -1;
}

void TstProtocolMilkFinance::milkTimeCodes() {
    QFETCH(QString, code);
    QFETCH(int, time);
    const std::optional<MilkTime::Value> read = MilkTime::fromCode(code);
    // The value -1 marks no time, so the test can keep its expectation in a plain int column.
    QCOMPARE(read ? int(*read) : -1, time);
    // Codes that were read must also be written back unchanged, which ties the two directions of
    // the mapping together.
    if (read)
        QCOMPARE(MilkTime::code(*read), code);
}

void TstProtocolMilkFinance::editedMilkingRecomputesIncomes() {
    const std::optional<TotalMilkResponse> reply =
        parseJson<TotalMilkResponse>(bytesView(recordGolden(QStringLiteral("total_milk_response.json"))));
    QVERIFY(reply);
    const TotalMilk& stored = reply->list.at(0); // 150 sold at 18.5, 1318.5 delivered at 14.25

    // The first argument is empty to keep the number of cows. The amounts are 1600 milked, 200
    // sold retail, and 30 and 10 that are not sold; the wholesale amount is not passed because
    // copyWith works it out.
    const TotalMilk edited = stored.copyWith(std::nullopt, MilkTime::noon, 30.0, 1600.0, 200.0, 10.0);
    QCOMPARE(edited.id, stored.id);
    QCOMPARE(edited.cows, stored.cows); // none given keeps the count
    QCOMPARE(edited.period, std::optional(MilkTime::noon));
    QCOMPARE(edited.milked, 1600.0);
    QCOMPARE(edited.rsold, 200.0);
    // What is left of the edited milk goes wholesale, and its income follows.
    QCOMPARE(edited.wsold, 1600.0 - (30.0 + 10.0 + 200.0));
    QCOMPARE(edited.mdate, stored.mdate);
    QCOMPARE(edited.rprice, 18.5);
    // Retail income is 200 x 18.5 = 3700 and wholesale 1360 x 14.25 = 19380. The prices come from
    // the stored milking, the amounts from the edit.
    QCOMPARE(edited.rgelir, 200.0 * 18.5);
    QCOMPARE(edited.wgelir, 1360.0 * 14.25);

    // A copy is changed, so the new prices apply to this second edit and the stored milking stays
    // as it was read.
    TotalMilk repriced = stored;
    repriced.wprice = 15.0;
    repriced.rprice = 0.0;
    // The wholesale rest is 1520.5 - (40 + 12 + 150) = 1318.5, which brings in 1318.5 x 15 =
    // 19777.5.
    const TotalMilk again = repriced.copyWith(40, std::nullopt, 40.0, 1520.5, 150.0, 12.0);
    QCOMPARE(again.cows, std::optional(40));
    // An empty time clears the stored one, while an empty number of cows in the first edit kept
    // the old count. Callers must therefore pass the time again if it is to stay.
    QCOMPARE(again.period, std::optional<MilkTime::Value>());
    // A price of 0 gives an income of 0; the income from before the price change must not be left
    // behind.
    QCOMPARE(again.rgelir, 0.0);
    QCOMPARE(again.wsold, 1318.5);
    QCOMPARE(again.wgelir, 1318.5 * 15.0);
}

void TstProtocolMilkFinance::editedCowMilking() {
    BireyMilk stored;
    stored.id = 9;
    stored.hid = 3;
    stored.kupe = QStringLiteral("TR1");
    stored.milk = 21.5;
    stored.mdate = QStringLiteral("2026-03-07");
    stored.period = MilkTime::morning;

    // The middle argument is the amount, and leaving it empty keeps the 21.5 already stored. The
    // date and time are replaced by what is given.
    const BireyMilk sameAmount =
        stored.copyWith(QStringLiteral("2026-03-08"), std::nullopt, MilkTime::evening);
    QCOMPARE(sameAmount.milk, std::optional(21.5));
    QCOMPARE(sameAmount.mdate, std::optional(QStringLiteral("2026-03-08")));
    QCOMPARE(sameAmount.period, std::optional(MilkTime::evening));
    QCOMPARE(sameAmount.kupe, stored.kupe);
    QCOMPARE(stored.copyWith(QStringLiteral("2026-03-07"), 18.0, std::nullopt).milk, std::optional(18.0));

    SagmalCow cow;
    cow.hid = 3;
    // The amount is held in memory while the milking is typed in, but toJson leaves it out, as the
    // next check shows: hid, kupe and name are all that is written.
    QCOMPARE(cow.copyWith(12.5).milk, 12.5);
    QCOMPARE(jsonDump(cow.copyWith(12.5).toJson()), QByteArray(R"({"hid":3,"kupe":"","name":""})"));
}

// A year repeats each animal's tag and name and each day's date in hundreds of records: they are read as
// one shared text each, equal to what was sent; a bad record still fails the whole reply.
void TstProtocolMilkFinance::yearSharesRepeatedTexts() {
    const std::optional<BireyMilkResponse> read = parseJson<BireyMilkResponse>(
        R"({"list":[{"id":1,"hid":3,"kupe":"TR1","name":"Sarı","milk":10,"mdate":"2026-03-07","period":"m"},)"
        R"({"id":2,"hid":4,"kupe":"TR2","name":"Sarı","milk":11,"mdate":"2026-03-07","period":"m"},)"
        R"({"id":3,"hid":3,"kupe":"TR1","name":"Sarı","milk":12,"mdate":"2026-03-08","period":"e"}]})");
    QVERIFY(read);
    // The list is const, so indexing it does not detach it.
    const QList<BireyMilk> list = read->list.records();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[2].kupe, QStringLiteral("TR1"));
    QCOMPARE(list[1].kupe, QStringLiteral("TR2"));
    QCOMPARE(list[1].name, QStringLiteral("Sarı"));
    QCOMPARE(list[2].mdate, std::optional(QStringLiteral("2026-03-08")));
    // Equal addresses prove that both strings use one buffer; comparing the texts would pass for
    // separate copies too. The call must be constData, since data on a shared string makes a copy
    // of its own.
    QCOMPARE(list[0].kupe.constData(), list[2].kupe.constData());
    // Sharing goes by the text, not by the animal: cows 3 and 4 have different tags but the same
    // name and so the same buffer.
    QCOMPARE(list[0].name.constData(), list[1].name.constData());
    QCOMPARE(list[0].name.constData(), list[2].name.constData());
    // The date is shared between two animals milked on the same day.
    QCOMPARE(list[0].mdate->constData(), list[1].mdate->constData());
    // Different tags must keep different buffers, or one animal would show the tag of another.
    QVERIFY(list[0].kupe.constData() != list[1].kupe.constData());
    QVERIFY(!parseJson<BireyMilkResponse>(
        R"({"list":[{"id":1,"hid":3,"kupe":"TR1","mdate":"2026-03-07","period":"m"},{"id":2,"hid":3,"kupe":5}]})"));
}

void TstProtocolMilkFinance::outgoingMilkRecords() {
    // The values go by position, so the order of the members is part of what this line relies on.
    NewCowMilk one{17, 24.5, QStringLiteral("lt"), QStringLiteral("2026-03-07"), MilkTime::night};
    QCOMPARE(jsonDump(one.toJson()),
             QByteArray(R"({"hid":17,"milk":24.5,"birim":"lt","mdate":"2026-03-07","period":"t"})"));

    ManyBireyMilk many;
    many.mdate = QStringLiteral("2026-03-07");
    many.period = MilkTime::evening;
    // The total and the number of cows are set by hand to fit the list below: 24.5 + 20.5 = 45.0
    // from 2 cows. The unit is left alone and is written as lt by default.
    many.milk = 45.0;
    many.sagmal = 2;
    many.list = {{17, 24.5}, {18, 20.5}};
    QCOMPARE(jsonDump(many.toJson()),
             QByteArray(R"({"mdate":"2026-03-07","period":"e","milk":45.0,"sagmal":2,"birim":"lt",)"
                        R"("list":[{"hid":17,"milk":24.5},{"hid":18,"milk":20.5}]})"));

    AddTotalMilkListRequest batch;
    batch.sid = 12;
    TotalMilk milking;
    milking.milked = 120;
    batch.list = {milking};
    // A milking made in code with just an amount must be written exactly like one read from a
    // reply with just an amount.
    QCOMPARE(jsonDump(batch.toJson()), QByteArray(R"({"sid":12,"list":[)" + onlyMilked + "]}"));
}

void TstProtocolMilkFinance::labels() {
    // The locale belongs to one shared object, so setting it affects everything that asks for
    // texts afterwards. It is set before each group of label checks instead of relying on what ran
    // earlier.
    Localization& loc = Localization::instance();
    loc.setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(MilkTime::timeText(MilkTime::noon), QStringLiteral("Noon"));
    QCOMPARE(PayMethod::text(PayMethod::vade), QStringLiteral("Deferred/Che"));
    // These two finance labels are Turkish even though English is current, so they do not follow
    // the locale as the milking times do.
    QCOMPARE(FinType::title(FinType::gider), QStringLiteral("Giderler"));
    QCOMPARE(FinType::text(FinType::gelir), QStringLiteral("Gelir"));
    loc.setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(MilkTime::timeText(MilkTime::noon), QStringLiteral("Öğlen"));
    QCOMPARE(PayMethod::text(PayMethod::card), QStringLiteral("K.Kartı"));

    // No text gives no type, whereas an unknown text would give gelir. Code that must tell the two
    // apart has to pass an empty optional, not an empty text.
    QCOMPARE(FinType::fromString(std::optional<QString>()), std::optional<FinType::Value>());
    QCOMPARE(FinType::fromString(QStringLiteral("gider")), FinType::gider);
    QCOMPARE(PayMethod::fromString(QStringLiteral("taksit")), PayMethod::taksit);
    // The capital letter makes this an unknown name, and unknown names read as cash without any
    // sign of failure.
    QCOMPARE(PayMethod::fromString(QStringLiteral("Taksit")), PayMethod::cash);
}

// No window system is needed, as the labels are plain texts. The moc include has to follow the
// class it describes.
QTEST_GUILESS_MAIN(TstProtocolMilkFinance)
#include "tst_protocol_milk_finance.moc"
