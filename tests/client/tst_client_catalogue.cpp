// The whole endpoint catalogue against what answers it: the stand-in is asked which endpoints it serves,
// each of those is called for real and its reply must convert; every other one converts a recorded reply
// from tests/data/replies/. A served endpoint without a live call fails, as does an endpoint with neither.
// Beside it, the yes/no conventions over the values a reply may carry.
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
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// One catalogue line, its reply type erased: does `data` convert?
struct Line {
    // The endpoint's path without a closing slash. It is the key that ties a catalogue line to its
    // live call, its recorded file and its row name.
    QString name;
    // True when the endpoint's own decode accepts the element. It tells nothing about the values
    // that came out of it.
    std::function<bool(simdjson::dom::element)> converts;
};

// Turns a typed endpoint into a Line. The lambda captures nothing, since decode is called on the
// type E, so the Line doesn't depend on the endpoint object's lifetime.
template <class E> Line line(const E& endpoint) {
    QString name = QString::fromLatin1(endpoint.path);
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return {name, [](simdjson::dom::element data) { return E::decode(data).has_value(); }};
}

// Builds the list anew on each call, in a fixed order. That order matters:
// everyEndpointConverts_data() hands out indexes into one copy and everyEndpointConverts() uses
// them on another.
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
// The demo farm's id. The demo owner's user id is the same number, which joinWithCode() relies on
// when it names the issuer of a code.
constexpr qint64 kFarm = 1;

// What a conversion made of a value, as one text: "nothing", or the value.
template <class T> QString outcome(const std::optional<T>& value) {
    if (!value)
        return QStringLiteral("nothing");
    // The bool branch comes first, as a bool would otherwise be printed as 1 or 0. Texts get
    // quotes so that an empty text reads "" and can't be taken for "nothing", nor the text 7 for
    // the number 7.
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
    // Started once in initTestCase() and shared by all rows, so whatever one live call stores is
    // there for the next.
    ServiceProcess m_service;
    // The demo owner's session; its token goes with each call made through owner(). No live call
    // may delete this account, or the rows after it would fail.
    AccountSession m_owner;
    // Holds the pictures that the upload calls write before sending them; the folder goes away
    // with the test object.
    QTemporaryDir m_files;
    // The animal cow() found, kept so that calls in sequence speak of the same one. Empty until
    // the first successful search.
    std::optional<ListCow> m_cow;
    // A live call by endpoint name. The function runs when its row does, not when the list is
    // built, so building the list sends nothing.
    struct Live {
        const char* name;
        std::function<bool()> call;
    };
    QList<Live> liveCalls();
    // The endpoint names the stand-in answers: asked of it, not listed here.
    QSet<QString> m_served;

    // Makes a separate client for each call, so calls made as different accounts don't share a
    // token. The caller owns it and must keep it alive until the call's task has finished.
    std::unique_ptr<RestApi> client(const QString& token) {
        auto api = std::make_unique<RestApi>(m_service.baseUrl(), 10s);
        api->setSessionToken(token);
        return api;
    }
    // Signs in through a client without a session token, as there is none before the reply. Waits
    // for the answer, and gives nothing when the sign-in is refused or its reply doesn't convert.
    std::optional<AccountSession> signIn(const QString& email, const QString& pass) {
        RestApi api(m_service.baseUrl(), 10s);
        const LoginRequest request{email, pass,        QStringLiteral("test-device"), QStringLiteral("tr"),
                                   180,   std::nullopt};
        return QCoro::waitFor(api.call(Endpoints::dlogin, request));
    }
    // Sends a request as the demo owner and waits for the reply. The request type comes from the
    // endpoint and is not deduced from the argument, which is why callers can pass a plain braced
    // list.
    template <class E>
    std::optional<typename E::Reply> owner(const E& endpoint, const typename E::Request& r) {
        // The client is a temporary that lives to the end of this full expression, so it outlasts
        // the wait. Storing the task and waiting for it in a later statement would leave the task
        // with a destroyed client.
        return QCoro::waitFor(client(m_owner.token)->call(endpoint, r));
    }
    // The owner's call answered with a reply that converted.
    template <class E> bool ok(const E& endpoint, const typename E::Request& r) {
        // A reply of false also passes, because it converted. Live calls that need a yes compare
        // the reply of owner() with true instead; an empty optional doesn't equal true, so that
        // form fails on both.
        return owner(endpoint, r).has_value();
    }
    // A new herd group's id, 0 when it was not added.
    qint64 addGroup() {
        // Static, so the count goes on over all calls in the run: Katalog 1, Katalog 2 and so on.
        static int added = 0;
        HerdItem group;
        group.name = QStringLiteral("Katalog %1").arg(++added); // names are unique in a farm
        group.color = 7;
        return owner(Endpoints::addherd, AddHerdRequest{kFarm, group}).value_or(0);
    }
    bool updateSettings();
    bool deleteOtherOwner();
    bool joinWithCode();
    QString newEntryCode();
    // A code of the owner's, saved; "" when either call failed.
    QString savedEntryCode();
    static CustomNotif farmRule();
    // A new rule's id, 0 when it was not saved.
    qint64 newRule();
    bool firstCattlePage();
    ListCow cow();
    qint64 newAnimal();
    CellCow newRow();
    CowEdit renamed(qint64 animal);
    qint64 newEvent();
    bool deleteNewEvent();
    NewCowMilk milking();
    // The range of the milk lists: from 30 days ago to today, as ISO dates. cowMilking() draws its
    // record from the same range.
    MilkDataRequest lastMonth() const {
        const QDate today = QDate::currentDate();
        return {kFarm, kOwner, QString(), today.addDays(-30).toString(Qt::ISODate),
                today.toString(Qt::ISODate)};
    }
    // A whole-dairy milking at the night milking, which the demo farm leaves free: a new day each time.
    TotalMilk dairyMilking() {
        // Raised before use, so the first milking falls on yesterday, the second on the day
        // before, and no two calls in a run share a day.
        static int made = 0;
        TotalMilk milk;
        milk.milked = 20;
        milk.wsold = 20;
        milk.wprice = 16.5;
        milk.mdate = QDate::currentDate().addDays(-(++made)).toString(Qt::ISODate);
        milk.period = MilkTime::night;
        return milk;
    }
    // The reply is the new record's id; 0 stands for a call that failed, so callers test for more
    // than 0.
    qint64 newDairyMilking() { return owner(Endpoints::addtotalmilk1, {kFarm, dairyMilking()}).value_or(0); }
    // The newest per-cow record of the month.
    std::optional<BireyMilk> cowMilking() {
        // A failed call and a month without records both end as nullopt, which makes the edit and
        // delete rows fail instead of sending an invented record.
        const std::optional<BireyMilkResponse> month = owner(Endpoints::bireymilk1, lastMonth());
        if (!month || month->list.isEmpty())
            return std::nullopt;
        return month->list.last();
    }
    std::optional<CowImage> newPhoto();
    bool favourNewPhoto();
    bool deleteNewPhoto();
    qint64 newReminder();
    qint64 disposedAnimal();
    qint64 deletedAnimal();
    qint64 firstRation();
    // Does the stand-in answer `name`? An unknown name under /app1/ is 404; a known one refuses GET.
    bool serves(const QString& name) {
        // This one is read with GET and has the language in its path, so being served shows as
        // 200. The 405 test below would count it as not served.
        if (name == u"feedlist")
            return m_service.send("GET", QStringLiteral("/app1/feedlist/tr")).status == 200;
        return m_service.send("GET", QStringLiteral("/app1/") + name).status == 405;
    }
    // The events from the first to the last second of the current year. A failed call looks the
    // same as an empty log, so callers take an empty list as failure.
    QList<ListCowEvent> yearsEvents() {
        const int year = QDate::currentDate().year();
        const EventListRequest request{kFarm, kOwner, QStringLiteral("%1-01-01 00:00:00").arg(year),
                                       QStringLiteral("%1-12-31 23:59:59").arg(year)};
        return owner(Endpoints::eventlist, request).value_or(EventLogRows()).toList();
    }
    bool deleteFirstEvent();
    bool dewormFirstAnimal();
    // A new catalogue sire's id, 0 when it was not added.
    qint64 addSire() {
        // Numbers the ear tags KAT-1, KAT-2 and so on, so that each added sire has its own.
        static int added = 0;
        SireBull sire;
        // The endpoint both adds and edits; a new sire is sent with -1, as it has no id yet.
        sire.id = -1;
        sire.eartag = QStringLiteral("KAT-%1").arg(++added);
        return owner(Endpoints::addeditsire, SireBullBinder{kFarm, kOwner, sire}).value_or(0);
    }
    std::optional<SireBull> firstSire();
    bool uploadSirePhoto();
    // The demo farm's expenses from last year to next year.
    QList<FinItem> expenses() {
        // Two years around today, so that items due later are found as well as past ones.
        // payOpenExpense() looks for its unpaid item in this list.
        const QDate today = QDate::currentDate();
        const FinListRequest request{kFarm, kOwner, QStringLiteral("gider"),
                                     today.addYears(-1).toString(Qt::ISODate),
                                     today.addYears(1).toString(Qt::ISODate)};
        const std::optional<FinResponse> reply = owner(Endpoints::finliste, request);
        return reply ? reply->list : QList<FinItem>();
    }
    // Books one expense dated today. The reply is the number of items added, not an id, so it must
    // be exactly 1. The category Katalog is how deleteNewExpense() finds the item again.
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
    bool editFirstExpense();
    bool deleteNewExpense();
    bool payOpenExpense();

private slots:
    // Qt Test runs this before the other slots and skips them when it fails, so they can count on
    // a started service, a signed-in owner and a filled m_served.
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

// The order matters: the service must run before the sign-in, and m_owner must be set before a
// live call uses its token. The served endpoints are asked for once here, so each row just looks
// its name up.
void TstClientCatalogue::initTestCase() {
    QVERIFY(m_service.start());
    std::optional<AccountSession> owner = signIn(kOwner, kOwnerPassword);
    QVERIFY(owner);
    m_owner = *owner;
    QVERIFY(m_files.isValid());
    for (const Line& line : catalogue()) {
        if (serves(line.name))
            m_served.insert(line.name);
    }
    // Two checks on the probe itself. If serves() said no to everything, all rows would fall back
    // to recordings; if it said yes to everything, endpoints that aren't served would demand a
    // live call.
    QVERIFY(m_served.contains(QStringLiteral("dlogin")));
    QVERIFY(!serves(QStringLiteral("nosuchendpoint")));
}

// One row per endpoint the stand-in serves: the call, true when its real reply converted. A new endpoint
// of the stand-in is one more row here.
QList<TstClientCatalogue::Live> TstClientCatalogue::liveCalls() {
    using namespace Endpoints;
    // The lambdas that use this capture it by value with [=, this]. They run after this function
    // has returned, when a reference to the local would dangle.
    const BasicRequest basic{kFarm, kOwner};
    return {
        // account
        {"dlogin", [this] { return signIn(kOwner, kOwnerPassword).has_value(); }},
        {"dgetuser",
         [this] {
             return ok(dgetuser, {kOwner, kOwnerPassword, QStringLiteral("test-device"), {}});
         }},
        {"sidsettings", [=, this] { return ok(sidsettings, basic); }},
        {"updatesettings", [=, this] { return updateSettings(); }},
        {"updateinfo",
         [this] {
             // Sends the owner's present isletme and isim back, so the stored account reads the
             // same afterwards.
             return ok(updateinfo, {kFarm, 1, kOwner, m_owner.user.isletme, m_owner.user.isim});
         }},
        {"deluser", [this] { return deleteOtherOwner(); }},
        {"syncjointo", [this] { return joinWithCode(); }},
        {"newversion",
         [this] {
             return ok(newversion, {kFarm, kOwner, QStringLiteral("0.1.0")});
         }},
        // dashboard and herds
        {"summary",
         [this] {
             return ok(summary, {kFarm, kOwner, m_owner.user.yetki});
         }},
        {"summaryfin", [=, this] { return ok(summaryfin, basic); }},
        {"summarynotif",
         [this] {
             return ok(summarynotif, {kFarm, kOwner, m_owner.user.yetki});
         }},
        {"sagmallist", [=, this] { return ok(sagmallist, basic); }},
        {"addherd", [this] { return addGroup() > 0; }},
        {"delherd",
         [this] {
             // Deletes a group made for this call, so the demo farm's own groups stay for other
             // rows.
             return ok(delherd, {kFarm, addGroup()});
         }},
        {"herdcows",
         [this] {
             return ok(herdcows, {kFarm, 0});
         }},
        {"updcowherd",
         [this] {
             // Moves a new animal into a new group. The seeded cows keep their groups.
             return ok(updcowherd, {kFarm, newAnimal(), addGroup()});
         }},
        // cattle registry
        {"cowlist1", [this] { return firstCattlePage(); }},
        {"cowdetails",
         [this] {
             return ok(cowdetails, {kFarm, cow().id});
         }},
        {"listcow",
         [this] {
             return ok(listcow, {kFarm, cow().id});
         }},
        {"cowsagmaldnm",
         [this] {
             return ok(cowsagmaldnm, {kFarm, cow().id});
         }},
        {"cownotifs",
         [this] {
             return ok(cownotifs, {kFarm, cow().id});
         }},
        {"cowcalves",
         [this] {
             // This call and detaydam below name the cow by kupe, where the calls above use its
             // id.
             return ok(cowcalves, {kFarm, cow().kupe});
         }},
        {"detaydam",
         [this] {
             return ok(detaydam, {kFarm, cow().kupe});
         }},
        {"addcow", [this] { return newAnimal() > 0; }},
        {"addcowlist",
         [this] {
             return ok(addcowlist, {kFarm, kOwner, {newRow()}});
         }},
        {"editcow",
         [this] {
             // Renames an animal added for the purpose, so the seeded cow that cow() returns keeps
             // its name.
             return ok(editcow, {kFarm, kOwner, renamed(newAnimal())});
         }},
        {"addcowevt", [this] { return newEvent() > 0; }},
        {"delcowevt", [this] { return deleteNewEvent(); }},
        {"addcowmilk",
         [this] {
             return ok(addcowmilk, {kFarm, milking()});
         }},
        {"addmanymilk",
         [this] {
             // One milker's amount, sent as a batch of a single row. The batch's milk and the
             // row's are therefore the same 21.5, and cow and day come from milking().
             const NewCowMilk one = milking();
             ManyBireyMilk batch;
             batch.mdate = one.mdate;
             batch.period = MilkTime::evening;
             batch.milk = one.milk;
             batch.sagmal = 1;
             batch.list = {{one.hid, one.milk}};
             return owner(addmanymilk, {kFarm, batch}) == true;
         }},
        // milk
        {"totalmilk1", [this] { return ok(totalmilk1, lastMonth()); }},
        {"totalmilkperiod1", [this] { return ok(totalmilkperiod1, lastMonth()); }},
        {"bireymilk1", [this] { return ok(bireymilk1, lastMonth()); }},
        {"bireymilkperiod", [this] { return ok(bireymilkperiod, lastMonth()); }},
        {"addtotalmilklist",
         [this] {
             return owner(addtotalmilklist, {kFarm, {dairyMilking()}}) == true;
         }},
        {"addtotalmilk1", [this] { return newDairyMilking() > 0; }},
        {"deltotalmilk",
         [this] {
             // Removes the milking it has just added, so the demo farm's own records are
             // untouched.
             return owner(deltotalmilk, {kFarm, newDairyMilking()}) == true;
         }},
        {"editcowmilk",
         [this] {
             // Works on a copy of the record as the service sent it, so just the amount differs
             // when it goes back. Without a record to edit the row fails.
             std::optional<BireyMilk> record = cowMilking();
             if (!record)
                 return false;
             record->milk = 12.5;
             return owner(editcowmilk, {kFarm, *record}) == true;
         }},
        {"delcowmilk",
         [this] {
             const std::optional<BireyMilk> record = cowMilking();
             return record && owner(delcowmilk, {kFarm, record->id}) == true;
         }},
        {"addcowimg", [this] { return newPhoto().has_value(); }},
        {"setfavimg", [this] { return favourNewPhoto(); }},
        {"delcowimg", [this] { return deleteNewPhoto(); }},
        {"addnotif", [this] { return newReminder() > 0; }},
        {"notiftoggle",
         [this] { return ok(notiftoggle, ToggleNotifRequest::flip(kFarm, newReminder(), 0)); }},
        {"notifdelete",
         [this] {
             return ok(notifdelete, {kFarm, newReminder()});
         }},
        {"addisposed", [this] { return disposedAnimal() > 0; }},
        {"addelete", [this] { return deletedAnimal() > 0; }},
        {"dellist", [=, this] { return ok(dellist, basic); }},
        {"undodelcow",
         [this] {
             // There must be something to undo: deletedAnimal() first adds an animal and deletes
             // it, so this row sends three requests in all.
             return ok(undodelcow, {kFarm, deletedAnimal()});
         }},
        {"dislist",
         [this] {
             return ok(dislist, {kFarm, kOwner, QString::number(QDate::currentDate().year())});
         }},
        {"discowevents",
         [this] {
             // Asks about an animal disposed of just before, since the request needs the id of one
             // that has left the herd. The two rows below do the same, each with its own animal.
             return ok(discowevents, {kFarm, kOwner, disposedAnimal()});
         }},
        {"disdelete",
         [this] {
             return ok(disdelete, {kFarm, disposedAnimal(), 1});
         }},
        {"disback",
         [this] {
             return ok(disback, {kFarm, disposedAnimal(), 0});
         }},
        {"damlist1", [=, this] { return ok(damlist1, basic); }},
        {"breedlist", [=, this] { return ok(breedlist, basic); }},
        {"raslist", [=, this] { return ok(raslist, basic); }},
        {"stoklist", [=, this] { return ok(stoklist, basic); }},
        {"updcowras",
         [this] {
             return ok(updcowras, {kFarm, cow().id, firstRation()});
         }},
        {"feedlist",
         [this] {
             // Goes through get() with the language as an addition to the path. owner() doesn't
             // fit, as it sends a request object through call().
             return QCoro::waitFor(client(m_owner.token)->get(feedlist, QStringLiteral("tr"))).has_value();
         }},
        // events, reminders and sires
        // The year's log of the demo farm; the delete takes its first live animal's event.
        {"eventlist", [this] { return !yearsEvents().isEmpty(); }},
        {"eventdel", [this] { return deleteFirstEvent(); }},
        // The demo farm's animals for bulk entry; a deworming of the first of them, yesterday.
        {"eventcows", [=, this] { return !owner(eventcows, basic).value_or(QList<EventCow>()).isEmpty(); }},
        {"eventaddbulk", [=, this] { return dewormFirstAnimal(); }},
        // The demo farm's reminders of the next month hold its tasks and the new reminder.
        {"notiflist",
         [this] {
             // Checks more than conversion: the reminder just added is due in three days, inside
             // the range of 31, so its id must be among the rows.
             const qint64 added = newReminder();
             const QDate today = QDate::currentDate();
             const NotifListRequest request{kFarm, kOwner, true, today.toString(Qt::ISODate),
                                            today.addDays(31).toString(Qt::ISODate)};
             const QList<ListNotif> rows = owner(Endpoints::notiflist, request).value_or(QList<ListNotif>());
             return std::any_of(rows.cbegin(), rows.cend(),
                                [&](const ListNotif& n) { return n.id == added; });
         }},
        // The demo owner's own id is the farm id, so its sire calls name farm 1 either way.
        {"sirelist",
         [=, this] {
             // The first sire must come with a photo as well, so a list whose images were lost on
             // the way fails even though it converted.
             const std::optional<QList<SireBull>> sires = owner(sirelist, basic);
             return sires && !sires->isEmpty() && !sires->first().images.isEmpty();
         }},
        {"bulllist",
         [=, this] {
             // Tells the two lists apart: the first entry here must be a bull of the herd, not one
             // of the sire catalogue.
             const std::optional<QList<SireBull>> bulls = owner(bulllist, basic);
             return bulls && !bulls->isEmpty() && bulls->first().source == SireSource::herd;
         }},
        {"addeditsire", [this] { return addSire() > 0; }},
        {"delsire",
         [this] {
             // Deletes the sire it has just added, and the reply must be 1. When the adding
             // failed, no delete is sent.
             const qint64 sire = addSire();
             return sire > 0 && owner(delsire, DelSireBinder{kFarm, kOwner, sire}) == 1;
         }},
        {"siretohum",
         [this] {
             const std::optional<SireBull> sire = firstSire();
             return sire && owner(siretohum, SireBullBinder{kFarm, kOwner, *sire}).has_value();
         }},
        {"sirecalf",
         [this] {
             const std::optional<SireBull> sire = firstSire();
             return sire && owner(sirecalf, SireBullBinder{kFarm, kOwner, *sire}).has_value();
         }},
        {"addsireimg", [this] { return uploadSirePhoto(); }},
        // finance
        {"finliste", [this] { return !expenses().isEmpty(); }},
        {"fincatlist",
         [=, this] {
             // An empty list of expense categories fails here, though it would convert.
             const std::optional<FinCatResponse> cats = owner(fincatlist, basic);
             return cats && !cats->gider.isEmpty();
         }},
        {"addfinitems", [this] { return addExpense(); }},
        {"finedit", [this] { return editFirstExpense(); }},
        {"findelete", [this] { return deleteNewExpense(); }},
        {"finpaid", [this] { return payOpenExpense(); }},
        // farm users and rules
        {"synclist",
         [=, this] {
             const std::optional<SyncUserResponse> members = owner(synclist, basic);
             return members && members->admin == kOwner && !members->users.isEmpty();
         }},
        {"syncentrycode", [this] { return !newEntryCode().isEmpty(); }},
        {"syncsavecode", [this] { return !savedEntryCode().isEmpty(); }},
        {"syncedit",
         [this] {
             // Starts from all rights and takes one away, so the request carries a mix of values
             // and not one value throughout.
             UserYetki rights = UserYetki::all();
             rights.set = 0;
             return owner(syncedit, SyncUserRequest{kFarm, savedEntryCode(), rights}) == true;
         }},
        {"syncdelete",
         [this] {
             return owner(syncdelete, SyncUserRequest{kFarm, savedEntryCode(), std::nullopt}) == true;
         }},
        {"customnotiflist",
         [=, this] { return owner(customnotiflist, basic).value_or(QList<CustomNotif>()).size() >= 2; }},
        {"editcustomnotif", [this] { return newRule() > 0; }},
        {"delcustomnotif",
         [this] {
             // The rule needs the id it was saved under; farmRule() alone describes a rule that
             // isn't stored yet. newRule() saves the same content, so the request matches the
             // stored rule.
             CustomNotif rule = farmRule();
             rule.id = newRule();
             return owner(delcustomnotif, EditCusNotifRequest{kFarm, kOwner, rule}) == true;
         }},
    };
}

// Asks for a code but doesn't save it; savedEntryCode() does that with a second call.
QString TstClientCatalogue::newEntryCode() {
    return owner(Endpoints::syncentrycode, BasicRequest{kFarm, kOwner}).value_or(QString());
}

QString TstClientCatalogue::savedEntryCode() {
    // The code is passed on to callers just when the service answered true to saving it. A reply
    // of false and a failed call both give the empty text.
    const QString code = newEntryCode();
    return owner(Endpoints::syncsavecode, SyncUserRequest{kFarm, code, std::nullopt}) == true ? code
                                                                                              : QString();
}

// The content that newRule() saves and delcustomnotif sends again. It carries no id; whoever needs
// one sets it.
CustomNotif TstClientCatalogue::farmRule() {
    CustomNotif rule;
    rule.type = CusNotifType::afterKG;
    rule.title = QStringLiteral("Katalog kuralı");
    rule.text = QStringLiteral("Kızgınlık sonrası kontrol");
    rule.days = 12;
    return rule;
}

qint64 TstClientCatalogue::newRule() {
    return owner(Endpoints::editcustomnotif, EditCusNotifRequest{kFarm, kOwner, farmRule()}).value_or(0);
}

// Takes the event from the log instead of adding one. The request names it by its animal, its id
// and its category name, all three from the same row.
bool TstClientCatalogue::deleteFirstEvent() {
    const QList<ListCowEvent> events = yearsEvents();
    if (events.isEmpty())
        return false;
    const ListCowEvent& event = events.first();
    const DelEventRequest request{kFarm, event.hid, event.id, event.catName(), false};
    return owner(Endpoints::eventdel, request) == std::optional<bool>(true);
}

// Sends the first expense back unchanged. What is tested is that the service accepts the request
// and its answer converts, not that a value changes.
bool TstClientCatalogue::editFirstExpense() {
    const QList<FinItem> items = expenses();
    return !items.isEmpty() &&
           owner(Endpoints::finedit, EditFinItemRequest{kFarm, items.first()}) == std::optional<bool>(true);
}

// Adds an expense first, so that none of the demo farm's has to go.
bool TstClientCatalogue::deleteNewExpense() {
    if (!addExpense())
        return false;
    const QList<FinItem> items = expenses();
    // The adding returned a count and no id, so the item is looked up by its category. That may be
    // one left by an earlier addExpense() call, which serves as well.
    const auto added = std::find_if(items.cbegin(), items.cend(),
                                    [](const FinItem& i) { return i.cat == QStringLiteral("Katalog"); });
    return added != items.cend() &&
           owner(Endpoints::findelete, DeleteFinItemRequest{kFarm, *added}) == std::optional<bool>(true);
}

// Pays the first expense that is still unpaid, dated today. With none open the row fails.
bool TstClientCatalogue::payOpenExpense() {
    const QList<FinItem> items = expenses();
    const auto open =
        std::find_if(items.cbegin(), items.cend(), [](const FinItem& i) { return i.paid == 0; });
    // The request is built before it is known whether an item was found, so the id is read
    // conditionally: the end iterator must not be dereferenced. The 0 isn't sent, as the return
    // line tests for the end first.
    const FinItemPayRequest request{kFarm, QStringLiteral("gider"), open == items.cend() ? 0 : open->id,
                                    QDate::currentDate().toString(Qt::ISODate)};
    return open != items.cend() && owner(Endpoints::finpaid, request) == std::optional<bool>(true);
}

bool TstClientCatalogue::dewormFirstAnimal() {
    const QList<EventCow> cows =
        owner(Endpoints::eventcows, BasicRequest{kFarm, kOwner}).value_or(QList<EventCow>());
    if (cows.isEmpty())
        return false;
    // Yesterday at noon, so the event's time has passed whatever the hour of the run.
    const QString day = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const BulkEventRequest request{kFarm,
                                   kOwner,
                                   QStringLiteral("DW"),
                                   day + QStringLiteral(" 12:00:00"),
                                   QString(),
                                   QString(),
                                   {BulkEvent{cows.first().hid, 0}}};
    return owner(Endpoints::eventaddbulk, request) == std::optional<bool>(true);
}

// The first sire as the service lists it, complete, for the calls that send a whole sire back.
// Nothing when the call failed or the list is empty.
std::optional<SireBull> TstClientCatalogue::firstSire() {
    const std::optional<QList<SireBull>> sires = owner(Endpoints::sirelist, BasicRequest{kFarm, kOwner});
    if (!sires || sires->isEmpty())
        return std::nullopt;
    return sires->first();
}

// Adds a sire of its own, writes a small JPEG to the temporary folder and uploads that file for
// it. The reply lists photo names, and a new sire with one upload must have exactly one.
bool TstClientCatalogue::uploadSirePhoto() {
    const qint64 sire = addSire();
    const QString path = m_files.filePath(QStringLiteral("sire.jpg"));
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    // The id is tested first, so without a sire no file is written and nothing is uploaded.
    if (sire <= 0 || !picture.save(path, "JPEG"))
        return false;
    const UploadFields fields = SendImageRequest::forSire(kFarm, sire, path).toFields();
    const std::optional<QList<QString>> names =
        QCoro::waitFor(client(m_owner.token)->upload(Endpoints::addsireimg, fields, kOwner));
    return names && names->size() == 1;
}

// Reads the settings and writes the same ones back, so the call has complete, valid content and
// the farm's settings stay as they were.
bool TstClientCatalogue::updateSettings() {
    const std::optional<UserSettings> settings = owner(Endpoints::sidsettings, BasicRequest{kFarm, kOwner});
    return settings && ok(Endpoints::updatesettings, {kFarm, 1, kOwner, *settings});
}

// Another owner leaves, so that the demo owner stays for the other calls.
bool TstClientCatalogue::deleteOtherOwner() {
    const QString email = QStringLiteral("other@example.com");
    const QString pass = QStringLiteral("Other1234");
    const std::optional<AccountSession> other = signIn(email, pass);
    if (!other)
        return false;
    // The ids come from the session just opened, and the call below goes with that account's
    // token, not through owner(), which would send the demo owner's.
    const DeleteHesapRequest request{other->user.farmId(), other->user.id, email, pass, std::nullopt};
    return QCoro::waitFor(client(other->token)->call(Endpoints::deluser, request)).has_value();
}

// No endpoint issues a code yet: it goes straight into the stand-in's table.
bool TstClientCatalogue::joinWithCode() {
    const QString code = QStringLiteral("CATALOGUE01U");
    const ServiceDb db(m_service.dataDir());
    // A moment relative to now in UTC, as text with milliseconds. Below, the code was issued 60
    // seconds ago, saved 30 seconds ago and expires in an hour, so the three times are in order
    // and the code is valid now.
    const auto moment = [](qint64 seconds) {
        return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(
            QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    };
    // Six values are bound and nine rights are written out: hr is 1 and the other eight are 0. The
    // column set is quoted because SET is an SQL keyword. kFarm is bound twice, as the farm and as
    // the issuer.
    if (!db.exec(QStringLiteral("INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, saved_at, "
                                "expires_at, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\") VALUES (?, ?, ?, ?, "
                                "?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0)"),
                 {kFarm, code, kFarm, moment(-60), moment(-30), moment(3600)}))
        return false;
    const QString email = QStringLiteral("newcomer@example.com");
    const std::optional<AccountSession> newcomer = signIn(email, QStringLiteral("Newcomer1"));
    if (!newcomer)
        return false;
    // The newcomer joins with its own id, email and token, and names the owner whose farm the code
    // belongs to.
    const JoinToDairyRequest request{newcomer->user.id, email, kOwner, code};
    return QCoro::waitFor(client(newcomer->token)->call(Endpoints::syncjointo, request)).has_value();
}

// Asks for page 1 of all cattle and checks the paging too: the page must be full with 60 rows, and
// the total above 60 shows that it counts the herd and not the page.
bool TstClientCatalogue::firstCattlePage() {
    const CowListRequest request{kFarm, kOwner, QStringLiteral("tr"),      QStringLiteral("all"),
                                 -1,    1,      QStringLiteral("kupe_asc")};
    const std::optional<CowListResponse> page = owner(Endpoints::cowlist1, request);
    return page && page->cowlist.size() == 60 && page->count > 60;
}

// A seeded cow of the demo farm: one that has a dam, calves and milkings to answer about.
ListCow TstClientCatalogue::cow() {
    // Searches once and keeps the result. A failed or empty search isn't kept, so the next call
    // tries again; until one succeeds, callers get a default ListCow.
    if (!m_cow) {
        const CowListRequest request{kFarm, kOwner, QStringLiteral("tr"),      QStringLiteral("inek"),
                                     -1,    1,      QStringLiteral("kupe_asc")};
        const std::optional<CowListResponse> page = owner(Endpoints::cowlist1, request);
        if (page && !page->cowlist.isEmpty())
            m_cow = page->cowlist.first();
    }
    return m_cow.value_or(ListCow{});
}

// A new animal of no group; 0 when it was not added.
qint64 TstClientCatalogue::newAnimal() {
    // The number makes each ear tag new, as in TR KAT 1, so repeated calls don't add the same
    // animal twice.
    static int added = 0;
    NewCow animal;
    animal.kupe = QStringLiteral("TR KAT %1").arg(++added);
    animal.name = QStringLiteral("Katalog");
    animal.dogum = QDate::currentDate().addYears(-3).toString(Qt::ISODate);
    animal.breed = QStringLiteral("Holstein");
    return owner(Endpoints::addcow, AddNewCowBinder{kFarm, kOwner, animal}).value_or(0);
}

CellCow TstClientCatalogue::newRow() {
    // Has its own count and its own tag text, TR SIRA, so its tags can't meet those of
    // newAnimal().
    static int added = 0;
    CellCow row;
    row.kupe = QStringLiteral("TR SIRA %1").arg(++added);
    row.name = QStringLiteral("Sıra");
    row.dogum = QDate::currentDate().addYears(-2);
    return row;
}

// Sets the id and the new name; the other fields stay as CowEdit makes them.
CowEdit TstClientCatalogue::renamed(qint64 animal) {
    CowEdit edit;
    edit.hid = animal;
    edit.name = QStringLiteral("Yeni ad");
    return edit;
}

// Adds a KO event with the value 420 to the seeded cow, dated now in local time. Returns the
// event's id, 0 on failure.
qint64 TstClientCatalogue::newEvent() {
    CowEvent weighing;
    weighing.hid = cow().id;
    weighing.cat = EventCat::KO;
    weighing.date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    weighing.deger = 420;
    return owner(Endpoints::addcowevt, AddEventRequest{kFarm, kOwner, weighing, false}).value_or(0);
}

bool TstClientCatalogue::deleteNewEvent() {
    const qint64 event = newEvent();
    // The animal and the category must be those newEvent() used. cow() returns its kept animal, so
    // both calls name the same one, and KO is written here as text.
    return event > 0 && ok(Endpoints::delcowevt, {kFarm, cow().id, event, QStringLiteral("KO"), false});
}

NewCowMilk TstClientCatalogue::milking() {
    NewCowMilk milk;
    const std::optional<QList<SagmalCow>> milkers = owner(Endpoints::sagmallist, BasicRequest{kFarm, kOwner});
    // The animal comes from the service's own list of milking cows, so that a milking suits it.
    // With no such list the id is 0.
    milk.hid = milkers && !milkers->isEmpty() ? milkers->first().hid : 0;
    milk.milk = 21.5;
    milk.mdate = QDate::currentDate().toString(Qt::ISODate);
    return milk;
}

// A photo of the seeded cow, uploaded; none when it was refused.
std::optional<CowImage> TstClientCatalogue::newPhoto() {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // One file name for all uploads: a later call overwrites the picture, which is fine because
    // each upload has finished before newPhoto() returns.
    const QString path = m_files.filePath(QStringLiteral("cow.jpg"));
    if (!picture.save(path, "JPG"))
        return std::nullopt;
    const UploadFields fields = SendImageRequest::forCow(kFarm, cow().id, path).toFields();
    return QCoro::waitFor(client(m_owner.token)->upload(Endpoints::addcowimg, fields, kOwner));
}

bool TstClientCatalogue::favourNewPhoto() {
    const std::optional<CowImage> photo = newPhoto();
    // The photo is named as the upload's reply named it, not by the local file cow.jpg.
    return photo && ok(Endpoints::setfavimg, {kFarm, cow().id, photo->imgText()});
}

bool TstClientCatalogue::deleteNewPhoto() {
    const std::optional<CowImage> photo = newPhoto();
    // The fav value goes back as the upload reported it, so the request agrees with the stored
    // photo.
    return photo && ok(Endpoints::delcowimg, {kFarm, cow().id, photo->imgText(), photo->fav});
}

qint64 TstClientCatalogue::newReminder() {
    // Due in three days, which keeps it inside the 31 days that the notiflist call asks for.
    const NewNotifRequest request{kFarm, cow().id, QDate::currentDate().addDays(3).toString(Qt::ISODate),
                                  QStringLiteral("Aşı"), QStringLiteral("Şap aşısı")};
    return owner(Endpoints::addnotif, request).value_or(0);
}

// Disposes of an animal added for the purpose, since the seeded cow must stay in the herd for the
// other rows. The id is returned just when both steps worked.
qint64 TstClientCatalogue::disposedAnimal() {
    const qint64 animal = newAnimal();
    const AddToDismissRequest request{kFarm, animal, QStringLiteral("dis_died"), QString(),
                                      QDate::currentDate().toString(Qt::ISODate)};
    return animal > 0 && ok(Endpoints::addisposed, request) ? animal : 0;
}

qint64 TstClientCatalogue::deletedAnimal() {
    // Again an animal of its own, so each caller gets a fresh deleted one and can restore it
    // without touching another row's.
    const qint64 animal = newAnimal();
    return animal > 0 && ok(Endpoints::addelete, {kFarm, animal, 0}) ? animal : 0;
}

// The first saved ration's id, for putting the seeded cow on it; 0 when the list is empty or the
// call failed.
qint64 TstClientCatalogue::firstRation() {
    const std::optional<QList<SavedRasyon>> rations = owner(Endpoints::raslist, BasicRequest{kFarm, kOwner});
    return rations && !rations->isEmpty() ? rations->first().id : 0;
}

// One row per catalogue line, named after its endpoint, so a failure shows the endpoint and a
// single one can be run by name. The row carries an index, as a Line holds a function.
void TstClientCatalogue::everyEndpointConverts_data() {
    QTest::addColumn<int>("index");
    const QList<Line> lines = catalogue();
    for (int i = 0; i < lines.size(); ++i)
        QTest::newRow(qPrintable(lines[i].name)) << i;
}

void TstClientCatalogue::everyEndpointConverts() {
    QFETCH(int, index);
    // A copy, not a reference: the list that catalogue() returns is a temporary and is gone after
    // this statement.
    const Line line = catalogue().at(index);

    // Kept in a local because the iterator below points into it.
    const QList<Live> live = liveCalls();
    const auto call =
        std::find_if(live.cbegin(), live.cend(), [&](const Live& l) { return line.name == l.name; });
    // Asking the service decides the path. A served endpoint must have a live call and passes or
    // fails by it; a recording is not even looked for.
    if (m_served.contains(line.name)) {
        QVERIFY2(call != live.cend(), "the stand-in serves it: it needs a live call, not a recording");
        QVERIFY2(call->call(), "the stand-in's reply did not convert");
        return;
    }
    // The reverse check: a live call left behind for an endpoint that is no longer served would
    // otherwise go unnoticed while the recording passed.
    QVERIFY2(call == live.cend(), "a live call for an endpoint the stand-in does not serve");
    QFile recorded(QStringLiteral(VELBROOK_TEST_DATA_DIR "/replies/") + line.name + QStringLiteral(".json"));
    QVERIFY2(recorded.open(QIODevice::ReadOnly), "neither the stand-in nor a recorded reply answers it");
    const QByteArray text = recorded.readAll();
    // The elements below point into the parser's document, so the parser must outlive them.
    simdjson::dom::parser parser;
    simdjson::dom::element envelope;
    // simdjson reports success as error code 0, hence the negation.
    QVERIFY(!parser.parse(text.constData(), size_t(text.size())).get(envelope));
    simdjson::dom::element data;
    // A recording holds the whole envelope, while the converters expect just what is under "data".
    QVERIFY(!envelope["data"].get(data));
    QVERIFY2(line.converts(data), "the recorded reply did not convert");
}

// Endpoints whose conversions differ on the same value.
void TstClientCatalogue::repliesOfOneShape_data() {
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("converts");

    // The same text with opposite results: which answers count as a yes belongs to the endpoint,
    // not to a common rule.
    QTest::newRow("undodelcow takes success") << "undodelcow" << QByteArray(R"("success")") << true;
    QTest::newRow("syncedit does not") << "syncedit" << QByteArray(R"("success")") << false;
    QTest::newRow("editcow takes true") << "editcow" << QByteArray("true") << true;
    QTest::newRow("editcow takes success") << "editcow" << QByteArray(R"("success")") << true;
    QTest::newRow("editcow refuses another text") << "editcow" << QByteArray(R"("done")") << false;
    QTest::newRow("eventdel refuses another text") << "eventdel" << QByteArray(R"("ok")") << false;
    // The same array as in the next row: a breed must be a text, while photo names are taken from
    // an element of another kind too.
    QTest::newRow("breedlist refuses a number") << "breedlist" << QByteArray(R"(["Jersey",3])") << false;
    QTest::newRow("addsireimg takes any element") << "addsireimg" << QByteArray(R"(["Jersey",3])") << true;
    // An absent list counts as an empty page, but the two rows below show that a present field of
    // the wrong kind is refused.
    QTest::newRow("cowlist1 without rows") << "cowlist1" << QByteArray("{}") << true;
    QTest::newRow("cowlist1 with a count as text")
        << "cowlist1" << QByteArray(R"({"cowlist":[],"count":"4"})") << false;
    QTest::newRow("cowlist1 with a row that is no object")
        << "cowlist1" << QByteArray(R"({"cowlist":[1]})") << false;
    // The reply is an id, so 4.5 must not be cut down to 4.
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
    // Catches a misspelled endpoint in the table before the end iterator is dereferenced.
    QVERIFY(found != lines.cend());
    QCOMPARE(found->converts(value), converts);
}

// Looks at the values that the two lenient conversions produce, where repliesOfOneShape() just
// asks whether they succeed.
void TstClientCatalogue::cattleListAnswer() {
    simdjson::dom::parser parser;
    simdjson::dom::element empty;
    QVERIFY(!parser.parse(std::string_view("{}")).get(empty));
    const std::optional<CowListResponse> page = Endpoints::cowlist1.decode(empty);
    QVERIFY(page);
    QVERIFY(page->cowlist.isEmpty());
    simdjson::dom::element photos;
    // Parsing again with the same parser invalidates the elements of the first parse, so the page
    // had to be decoded and checked before this.
    QVERIFY(!parser.parse(std::string_view(R"(["a1.jpg",2,null])")).get(photos));
    QCOMPARE(Endpoints::addsireimg.decode(photos), (QList<QString>{"a1.jpg", "2", "null"}));
}

void TstClientCatalogue::yesNoConventions_data() {
    QTest::addColumn<QString>("convention");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // One reply value and what each of the four converters must make of it, written the way
    // outcome() writes it.
    struct Case {
        const char* data;
        const char* yesNo;
        const char* yesNoOrSuccess;
        const char* integer;
        const char* text;
    };
    // No value is bent to fit: 0 and 7 are no yes or no, true is no integer and no text, and an
    // empty text is a text but no success. Null is nothing for all four.
    const Case cases[] = {
        {"true", "true", "true", "nothing", "nothing"},
        {"false", "false", "false", "nothing", "nothing"},
        {"\"success\"", "nothing", "true", "nothing", "\"success\""},
        {"\"\"", "nothing", "nothing", "nothing", "\"\""},
        {"0", "nothing", "nothing", "0", "nothing"},
        {"7", "nothing", "nothing", "7", "nothing"},
        {"null", "nothing", "nothing", "nothing", "nothing"},
    };
    // Makes four rows of each case, one per converter: seven values give 28 rows.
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
    // The names must match those the data function streams; whatever isn't one of the first three
    // goes to the text converter.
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
    // An id of 2 and a shareId of 1 keep the two apart, so each result below shows which one was
    // used. The demo owner can't show it, as both numbers are 1 there.
    VelbrookUser member;
    member.id = 2;
    member.shareId = 1;
    QCOMPARE(farmIdFor(Endpoints::sirelist, member), 2);
    QCOMPARE(farmIdFor(Endpoints::siretohum, member), 2);
    // An exception among the sire calls: deleting sends the farm's id, unlike sirelist and
    // siretohum above.
    QCOMPARE(farmIdFor(Endpoints::delsire, member), 1);
    QCOMPARE(farmIdFor(Endpoints::cowlist1, member), 1);
    // The 9 is the loaded farm, and it wins over both the member's id and its shareId.
    QCOMPARE(farmIdFor(Endpoints::summary, member, 9), 9);
    QCOMPARE(farmIdFor(Endpoints::addcowimg, member), 1);
}

// The test needs an event loop for its network calls but no window; QImage can fill and save its
// pictures without a GUI application.
QTEST_GUILESS_MAIN(TstClientCatalogue)
#include "tst_client_catalogue.moc"
