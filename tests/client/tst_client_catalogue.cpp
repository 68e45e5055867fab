// The whole endpoint catalogue against what answers it: each endpoint the stand-in serves is called for
// real and its reply must convert; every other one converts a recorded reply from tests/data/replies/
// (the two photo uploads too: the stand-in refuses every owner until the registry and sires exist).
// An endpoint with neither fails. Beside it, the yes/no conventions over the values a reply may carry.
#include "account_endpoints.h"
#include "archive_endpoints.h"
#include "cow_detail_endpoints.h"
#include "cow_list_endpoints.h"
#include "event_endpoints.h"
#include "event_log_endpoints.h"
#include "finance_endpoints.h"
#include "herd_endpoints.h"
#include "milk_endpoints.h"
#include "new_cow_endpoints.h"
#include "ration_endpoints.h"
#include "reminder_endpoints.h"
#include "rest_api.h"
#include "service_db.h"
#include "service_process.h"
#include "sire_endpoints.h"
#include "summary_endpoints.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// One catalogue line, its reply type erased: does `data` convert?
struct Line {
    QString name;
    std::function<bool(simdjson::dom::element)> converts;
};

template <class E> Line line(const E& endpoint) {
    QString name = QString::fromLatin1(endpoint.path);
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return {name, [](simdjson::dom::element data) { return E::decode(data).has_value(); }};
}

QList<Line> catalogue() {
    using namespace Endpoints;
    return {
        // account
        line(dlogin),
        line(dgetuser),
        line(sidsettings),
        line(updatesettings),
        line(updateinfo),
        line(deluser),
        line(syncjointo),
        line(newversion),
        // dashboard and herds
        line(summary),
        line(summaryfin),
        line(summarynotif),
        line(sagmallist),
        line(addherd),
        line(delherd),
        line(herdcows),
        line(updcowherd),
        // cattle registry
        line(cowlist1),
        line(cowdetails),
        line(listcow),
        line(cowsagmaldnm),
        line(cownotifs),
        line(cowcalves),
        line(detaydam),
        line(addcow),
        line(addcowlist),
        line(editcow),
        line(addcowevt),
        line(delcowevt),
        line(addcowmilk),
        line(addcowimg),
        line(delcowimg),
        line(setfavimg),
        line(addnotif),
        line(notiftoggle),
        line(notifdelete),
        line(addisposed),
        line(addelete),
        line(dellist),
        line(undodelcow),
        line(dislist),
        line(discowevents),
        line(disdelete),
        line(disback),
        line(damlist1),
        line(breedlist),
        line(raslist),
        line(stoklist),
        line(updcowras),
        line(feedlist),
        // events, reminders and sires
        line(eventlist),
        line(eventdel),
        line(eventcows),
        line(eventaddbulk),
        line(notiflist),
        line(bulllist),
        line(sirelist),
        line(addeditsire),
        line(delsire),
        line(addsireimg),
        line(sirecalf),
        line(siretohum),
        // milk
        line(bireymilk1),
        line(bireymilkperiod),
        line(totalmilk1),
        line(totalmilkperiod1),
        line(addtotalmilk1),
        line(addtotalmilklist),
        line(deltotalmilk),
        line(addmanymilk),
        line(editcowmilk),
        line(delcowmilk),
        // finance
        line(finliste),
        line(fincatlist),
        line(addfinitems),
        line(finedit),
        line(findelete),
        line(finpaid),
        // farm users and rules
        line(synclist),
        line(syncentrycode),
        line(syncsavecode),
        line(syncedit),
        line(syncdelete),
        line(customnotiflist),
        line(editcustomnotif),
        line(delcustomnotif),
    };
}

const QString kOwner = QStringLiteral("owner@example.com");
const QString kOwnerPassword = QStringLiteral("Demo1234");
constexpr qint64 kFarm = 1;

// What a conversion made of a value, as one text: "nothing", or the value.
template <class T> QString outcome(const std::optional<T>& value) {
    if (!value)
        return QStringLiteral("nothing");
    if constexpr (std::is_same_v<T, bool>)
        return *value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, QString>)
        return u'"' + *value + u'"';
    else
        return QString::number(*value);
}

} // namespace

class TstClientCatalogue : public QObject {
    Q_OBJECT

private:
    ServiceProcess m_service;
    AccountSession m_owner;
    // The calls of the stand-in's endpoints, each true when the real reply converted.
    QHash<QString, std::function<bool()>> m_live;
    qint64 m_animal = 0;

    std::unique_ptr<RestApi> client(const QString& token) {
        auto api = std::make_unique<RestApi>(m_service.baseUrl(), 10s);
        api->setSessionToken(token);
        return api;
    }
    std::optional<AccountSession> signIn(const QString& email, const QString& pass) {
        RestApi api(m_service.baseUrl(), 10s);
        const LoginRequest request{email, pass,        QStringLiteral("test-device"), QStringLiteral("tr"),
                                   180,   std::nullopt};
        return QCoro::waitFor(api.call(Endpoints::dlogin, request));
    }
    template <class E>
    std::optional<typename E::Reply> owner(const E& endpoint, const typename E::Request& r) {
        return QCoro::waitFor(client(m_owner.token)->call(endpoint, r));
    }
    // A new herd group's id, 0 when it was not added.
    qint64 addGroup() {
        static int added = 0;
        HerdItem group;
        group.name = QStringLiteral("Katalog %1").arg(++added); // names are unique in a farm
        group.color = 7;
        return owner(Endpoints::addherd, AddHerdRequest{kFarm, group}).value_or(0);
    }
    // One animal of no group.
    bool findAnimals() {
        const std::optional<QList<HerdCow>> cows = owner(Endpoints::herdcows, AnyHerdRequest{kFarm, 0});
        if (!cows || cows->isEmpty())
            return false;
        m_animal = cows->first().id;
        return true;
    }
    QList<ListCowEvent> yearsEvents() {
        const int year = QDate::currentDate().year();
        const EventListRequest request{kFarm, kOwner, QStringLiteral("%1-01-01 00:00:00").arg(year),
                                       QStringLiteral("%1-12-31 23:59:59").arg(year)};
        return owner(Endpoints::eventlist, request).value_or(QList<ListCowEvent>());
    }
    // The demo farm's expenses from last year to next year.
    QList<FinItem> expenses() {
        const QDate today = QDate::currentDate();
        const FinListRequest request{kFarm, kOwner, QStringLiteral("gider"),
                                     today.addYears(-1).toString(Qt::ISODate),
                                     today.addYears(1).toString(Qt::ISODate)};
        const std::optional<FinResponse> reply = owner(Endpoints::finliste, request);
        return reply ? reply->list : QList<FinItem>();
    }
    bool addExpense() {
        FinItem item;
        item.type = FinType::gider;
        item.tutar = 12.5;
        item.cat = QStringLiteral("Katalog");
        item.gdate = item.pdate = QDate::currentDate().toString(Qt::ISODate);
        item.method = PayMethod::cash;
        return owner(Endpoints::addfinitems, AddFinItemsRequest{kFarm, QStringLiteral("gider"), {item}}) ==
               std::optional<qint64>(1);
    }
    void registerLiveCalls();
    void registerFinanceCalls();

private slots:
    void initTestCase();
    void everyEndpointConverts_data();
    void everyEndpointConverts();
    void repliesOfOneShape_data();
    void repliesOfOneShape();
    void cattleListAnswer();
    void yesNoConventions_data();
    void yesNoConventions();
    void farmIdOfEachGroup();
};

void TstClientCatalogue::initTestCase() {
    QVERIFY(m_service.start());
    std::optional<AccountSession> owner = signIn(kOwner, kOwnerPassword);
    QVERIFY(owner);
    m_owner = *owner;
    registerLiveCalls();
    registerFinanceCalls();
}

void TstClientCatalogue::registerFinanceCalls() {
    m_live.insert(QStringLiteral("finliste"), [this] { return !expenses().isEmpty(); });
    m_live.insert(QStringLiteral("fincatlist"), [this] {
        const std::optional<FinCatResponse> cats = owner(Endpoints::fincatlist, BasicRequest{kFarm, kOwner});
        return cats && !cats->gider.isEmpty();
    });
    m_live.insert(QStringLiteral("addfinitems"), [this] { return addExpense(); });
    m_live.insert(QStringLiteral("finedit"), [this] {
        const QList<FinItem> items = expenses();
        return !items.isEmpty() && owner(Endpoints::finedit, EditFinItemRequest{kFarm, items.first()}) ==
                                       std::optional<bool>(true);
    });
    m_live.insert(QStringLiteral("findelete"), [this] {
        if (!addExpense())
            return false;
        const QList<FinItem> items = expenses();
        const auto added = std::find_if(items.cbegin(), items.cend(),
                                        [](const FinItem& i) { return i.cat == QStringLiteral("Katalog"); });
        return added != items.cend() &&
               owner(Endpoints::findelete, DeleteFinItemRequest{kFarm, *added}) == std::optional<bool>(true);
    });
    m_live.insert(QStringLiteral("finpaid"), [this] {
        const QList<FinItem> items = expenses();
        const auto open =
            std::find_if(items.cbegin(), items.cend(), [](const FinItem& i) { return i.paid == 0; });
        const FinItemPayRequest request{kFarm, QStringLiteral("gider"), open == items.cend() ? 0 : open->id,
                                        QDate::currentDate().toString(Qt::ISODate)};
        return open != items.cend() && owner(Endpoints::finpaid, request) == std::optional<bool>(true);
    });
}

void TstClientCatalogue::registerLiveCalls() {
    m_live.insert(QStringLiteral("dlogin"), [this] { return signIn(kOwner, kOwnerPassword).has_value(); });
    m_live.insert(QStringLiteral("dgetuser"), [this] {
        const GetUserRequest request{kOwner, kOwnerPassword, QStringLiteral("test-device"), std::nullopt};
        return owner(Endpoints::dgetuser, request).has_value();
    });
    m_live.insert(QStringLiteral("sidsettings"), [this] {
        return owner(Endpoints::sidsettings, BasicRequest{kFarm, kOwner}).has_value();
    });
    m_live.insert(QStringLiteral("updatesettings"), [this] {
        const std::optional<UserSettings> settings =
            owner(Endpoints::sidsettings, BasicRequest{kFarm, kOwner});
        return settings &&
               owner(Endpoints::updatesettings, UpdateSettingsRequest{kFarm, 1, kOwner, *settings})
                   .has_value();
    });
    m_live.insert(QStringLiteral("updateinfo"), [this] {
        const EditUserInfoRequest request{kFarm, 1, kOwner, m_owner.user.isletme, m_owner.user.isim};
        return owner(Endpoints::updateinfo, request).has_value();
    });
    // Another owner leaves, so that the demo owner stays for the other calls.
    m_live.insert(QStringLiteral("deluser"), [this] {
        const QString email = QStringLiteral("other@example.com");
        const QString pass = QStringLiteral("Other1234");
        const std::optional<AccountSession> other = signIn(email, pass);
        if (!other)
            return false;
        const DeleteHesapRequest request{other->user.farmId(), other->user.id, email, pass, std::nullopt};
        return QCoro::waitFor(client(other->token)->call(Endpoints::deluser, request)).has_value();
    });
    // No endpoint issues a code yet: it goes straight into the stand-in's table.
    m_live.insert(QStringLiteral("syncjointo"), [this] {
        const QString code = QStringLiteral("CATALOGUE01U");
        const ServiceDb db(m_service.dataDir());
        const auto moment = [](qint64 seconds) {
            return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(
                QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        };
        if (!db.exec(
                QStringLiteral("INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, saved_at, "
                               "expires_at, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\") VALUES (?, ?, ?, ?, "
                               "?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0)"),
                {kFarm, code, kFarm, moment(-60), moment(-30), moment(3600)}))
            return false;
        const QString email = QStringLiteral("newcomer@example.com");
        const std::optional<AccountSession> newcomer = signIn(email, QStringLiteral("Newcomer1"));
        if (!newcomer)
            return false;
        const JoinToDairyRequest request{newcomer->user.id, email, kOwner, code};
        return QCoro::waitFor(client(newcomer->token)->call(Endpoints::syncjointo, request)).has_value();
    });
    m_live.insert(QStringLiteral("newversion"), [this] {
        return owner(Endpoints::newversion, NewVersionRequest{kFarm, kOwner, QStringLiteral("0.1.0")})
            .has_value();
    });
    m_live.insert(QStringLiteral("summary"), [this] {
        return owner(Endpoints::summary, SummaryRequest{kFarm, kOwner, m_owner.user.yetki}).has_value();
    });
    m_live.insert(QStringLiteral("summaryfin"), [this] {
        return owner(Endpoints::summaryfin, BasicRequest{kFarm, kOwner}).has_value();
    });
    m_live.insert(QStringLiteral("summarynotif"), [this] {
        return owner(Endpoints::summarynotif, SummaryRequest{kFarm, kOwner, m_owner.user.yetki}).has_value();
    });
    m_live.insert(QStringLiteral("sagmallist"), [this] {
        return owner(Endpoints::sagmallist, BasicRequest{kFarm, kOwner}).has_value();
    });
    m_live.insert(QStringLiteral("addherd"), [this] { return addGroup() > 0; });
    m_live.insert(QStringLiteral("delherd"), [this] {
        const qint64 group = addGroup();
        return group > 0 && owner(Endpoints::delherd, AnyHerdRequest{kFarm, group}).has_value();
    });
    m_live.insert(QStringLiteral("herdcows"), [this] { return findAnimals(); });
    m_live.insert(QStringLiteral("updcowherd"), [this] {
        const qint64 group = addGroup();
        return group > 0 && findAnimals() &&
               owner(Endpoints::updcowherd, EditCowHerd{kFarm, m_animal, group}).has_value();
    });
    m_live.insert(QStringLiteral("cowlist1"), [this] {
        const CowListRequest request{kFarm, kOwner, QStringLiteral("tr"),      QStringLiteral("all"),
                                     -1,    1,      QStringLiteral("kupe_asc")};
        const std::optional<CowListResponse> page = owner(Endpoints::cowlist1, request);
        return page && page->cowlist.size() == 60 && page->count > 60;
    });
    m_live.insert(QStringLiteral("listcow"), [this] {
        return findAnimals() && owner(Endpoints::listcow, CowInfoRequest{kFarm, m_animal}).has_value();
    });
    // The year's log of the demo farm; the delete takes its first live animal's event.
    m_live.insert(QStringLiteral("eventlist"), [this] { return !yearsEvents().isEmpty(); });
    m_live.insert(QStringLiteral("eventdel"), [this] {
        const QList<ListCowEvent> events = yearsEvents();
        if (events.isEmpty())
            return false;
        const ListCowEvent& event = events.first();
        const DelEventRequest request{kFarm, event.hid, event.id, event.catName(), false};
        return owner(Endpoints::eventdel, request) == std::optional<bool>(true);
    });
    m_live.insert(QStringLiteral("feedlist"), [this] {
        return QCoro::waitFor(client(m_owner.token)->get(Endpoints::feedlist, QStringLiteral("tr")))
            .has_value();
    });
}

void TstClientCatalogue::everyEndpointConverts_data() {
    QTest::addColumn<int>("index");
    const QList<Line> lines = catalogue();
    for (int i = 0; i < lines.size(); ++i)
        QTest::newRow(qPrintable(lines[i].name)) << i;
}

void TstClientCatalogue::everyEndpointConverts() {
    QFETCH(int, index);
    const Line line = catalogue().at(index);

    if (const auto live = m_live.constFind(line.name); live != m_live.cend()) {
        QVERIFY2((*live)(), "the stand-in's reply did not convert");
        return;
    }
    QFile recorded(QStringLiteral(VELBROOK_TEST_DATA_DIR "/replies/") + line.name + QStringLiteral(".json"));
    QVERIFY2(recorded.open(QIODevice::ReadOnly), "neither the stand-in nor a recorded reply answers it");
    const QByteArray text = recorded.readAll();
    simdjson::dom::parser parser;
    simdjson::dom::element envelope;
    QVERIFY(!parser.parse(text.constData(), size_t(text.size())).get(envelope));
    simdjson::dom::element data;
    QVERIFY(!envelope["data"].get(data));
    QVERIFY2(line.converts(data), "the recorded reply did not convert");
}

// Endpoints whose conversions differ on the same value.
void TstClientCatalogue::repliesOfOneShape_data() {
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("converts");

    QTest::newRow("undodelcow takes success") << "undodelcow" << QByteArray(R"("success")") << true;
    QTest::newRow("syncedit does not") << "syncedit" << QByteArray(R"("success")") << false;
    QTest::newRow("eventdel refuses another text") << "eventdel" << QByteArray(R"("ok")") << false;
    QTest::newRow("breedlist refuses a number") << "breedlist" << QByteArray(R"(["Jersey",3])") << false;
    QTest::newRow("addsireimg takes any element") << "addsireimg" << QByteArray(R"(["Jersey",3])") << true;
    QTest::newRow("cowlist1 without rows") << "cowlist1" << QByteArray("{}") << true;
    QTest::newRow("cowlist1 with a count as text")
        << "cowlist1" << QByteArray(R"({"cowlist":[],"count":"4"})") << false;
    QTest::newRow("cowlist1 with a row that is no object")
        << "cowlist1" << QByteArray(R"({"cowlist":[1]})") << false;
    QTest::newRow("addherd refuses a fraction") << "addherd" << QByteArray("4.5") << false;
}

void TstClientCatalogue::repliesOfOneShape() {
    QFETCH(QString, endpoint);
    QFETCH(QByteArray, data);
    QFETCH(bool, converts);

    simdjson::dom::parser parser;
    simdjson::dom::element value;
    QVERIFY(!parser.parse(data.constData(), size_t(data.size())).get(value));
    const QList<Line> lines = catalogue();
    const auto found =
        std::find_if(lines.cbegin(), lines.cend(), [&](const Line& l) { return l.name == endpoint; });
    QVERIFY(found != lines.cend());
    QCOMPARE(found->converts(value), converts);
}

void TstClientCatalogue::cattleListAnswer() {
    simdjson::dom::parser parser;
    simdjson::dom::element empty;
    QVERIFY(!parser.parse(std::string_view("{}")).get(empty));
    const std::optional<CowListResponse> page = Endpoints::cowlist1.decode(empty);
    QVERIFY(page);
    QVERIFY(page->cowlist.isEmpty());
    simdjson::dom::element photos;
    QVERIFY(!parser.parse(std::string_view(R"(["a1.jpg",2,null])")).get(photos));
    QCOMPARE(Endpoints::addsireimg.decode(photos), (QList<QString>{"a1.jpg", "2", "null"}));
}

void TstClientCatalogue::yesNoConventions_data() {
    QTest::addColumn<QString>("convention");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    struct Case {
        const char* data;
        const char* yesNo;
        const char* yesNoOrSuccess;
        const char* integer;
        const char* text;
    };
    const Case cases[] = {
        {"true", "true", "true", "nothing", "nothing"},
        {"false", "false", "false", "nothing", "nothing"},
        {"\"success\"", "nothing", "true", "nothing", "\"success\""},
        {"\"\"", "nothing", "nothing", "nothing", "\"\""},
        {"0", "nothing", "nothing", "0", "nothing"},
        {"7", "nothing", "nothing", "7", "nothing"},
        {"null", "nothing", "nothing", "nothing", "nothing"},
    };
    for (const Case& c : cases) {
        const QByteArray data(c.data);
        QTest::addRow("yes/no, %s", c.data) << "yesNo" << data << c.yesNo;
        QTest::addRow("yes/no or success, %s", c.data) << "yesNoOrSuccess" << data << c.yesNoOrSuccess;
        QTest::addRow("integer, %s", c.data) << "integer" << data << c.integer;
        QTest::addRow("text, %s", c.data) << "text" << data << c.text;
    }
}

void TstClientCatalogue::yesNoConventions() {
    QFETCH(QString, convention);
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    simdjson::dom::parser parser;
    simdjson::dom::element value;
    QVERIFY(!parser.parse(data.constData(), size_t(data.size())).get(value));
    QString got;
    if (convention == u"yesNo")
        got = outcome(ReplyConverters::yesNo(value));
    else if (convention == u"yesNoOrSuccess")
        got = outcome(ReplyConverters::yesNoOrSuccess(value));
    else if (convention == u"integer")
        got = outcome(ReplyConverters::integer(value));
    else
        got = outcome(ReplyConverters::text(value));
    QCOMPARE(got, expected);
}

// A member's own id differs from its farm's: the sire catalogue sends the first, the rest the second, and
// the dashboard the farm it loaded.
void TstClientCatalogue::farmIdOfEachGroup() {
    VelbrookUser member;
    member.id = 2;
    member.shareId = 1;
    QCOMPARE(farmIdFor(Endpoints::sirelist, member), 2);
    QCOMPARE(farmIdFor(Endpoints::siretohum, member), 2);
    QCOMPARE(farmIdFor(Endpoints::delsire, member), 1);
    QCOMPARE(farmIdFor(Endpoints::cowlist1, member), 1);
    QCOMPARE(farmIdFor(Endpoints::summary, member, 9), 9);
    QCOMPARE(farmIdFor(Endpoints::addcowimg, member), 1);
}

QTEST_GUILESS_MAIN(TstClientCatalogue)
#include "tst_client_catalogue.moc"
