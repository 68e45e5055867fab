// The reminder controller on a fixed clock against replies of our choosing: the range asked for, the
// windows of the period filter, the groups, the writes' replies (true, false, "success", none, id 0), and
// the day turning over at midnight.
#include "app_controller.h"
#include "app_storage.h"
#include "clock.h"
#include "initial_binding.h"
#include "localization.h"
#include "notif_controller.h"
#include "notif_rules.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds one reminder as the service would send it. A null start or end leaves its key out of the
// JSON altogether rather than sending an empty string, which is how the tests make rows without a
// day. The text is "t" in each row, and done is 0 unless given.
QByteArray row(int id, int hid, const char* title, const char* start, const char* end, int done = 0) {
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("hid"), hid},
                     {QStringLiteral("title"), QLatin1String(title)},
                     {QStringLiteral("text"), QStringLiteral("t")},
                     {QStringLiteral("done"), done}};
    if (start)
        json.insert(QStringLiteral("start"), QLatin1String(start));
    if (end)
        json.insert(QStringLiteral("end"), QLatin1String(end));
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// Joins the rows into a JSON array inside the server's envelope. The body starts as "[", so its
// size is 1 for the first row and no comma is written; from the second row on a comma comes first.
// No rows give "[]".
QByteArray list(std::initializer_list<QByteArray> rows) {
    QByteArray body = "[";
    for (const QByteArray& r : rows)
        body += (body.size() > 1 ? QByteArray(",") : QByteArray()) + r;
    return ScriptedServer::envelope(body + "]");
}

// Keeps the order of the rows, so comparing its result checks the sorting as well as which rows
// are present.
QList<qint64> ids(const QList<ListNotif>& rows) {
    QList<qint64> out;
    for (const ListNotif& n : rows)
        out << n.id;
    return out;
}

// A reminder for the rule tests that need no server. A null argument leaves that field as
// ListNotif sets it up, and so do the id and the done flag.
ListNotif notif(const char* start, const char* end) {
    ListNotif n;
    if (start)
        n.start = QString::fromLatin1(start);
    if (end)
        n.end = QString::fromLatin1(end);
    return n;
}

// Takes "yyyy-MM-dd"; text in another form gives an invalid QDate, not an error.
QDate day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

} // namespace

// Each data row runs between its own init() and cleanup(), so replies and recorded requests don't
// carry over. A controller test queues a reply first, then makes the call that consumes it, and
// last compares the controller's lists with the request bodies the server recorded. The tests of
// NotifRules pass their dates in directly and never call open().
class TstNotifReplies : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> server_;
    // Borrowed from the registry and set by open(). It is not reset when cleanup() clears the
    // registry, so a test must call open() before using it.
    NotifController* ctrl_ = nullptr;

    // Returns the JSON bodies sent to one endpoint, oldest first, so last() is the latest request
    // and size() counts the calls. The slash in front of the name makes the whole last path
    // segment match, not just its ending.
    QList<QJsonObject> sentTo(const char* endpoint) const {
        QList<QJsonObject> bodies;
        for (const ScriptedServer::Request& r : server_->requests())
            if (r.path.endsWith(QByteArray(QByteArray("/") + endpoint)))
                bodies.append(r.json());
        return bodies;
    }
    // Wednesday 15 May 2024: this week runs 13 to 19 May.
    void open(const QByteArray& reply, NotifMode::Value mode = NotifMode::month) {
        // The mode and the reply have to be in place before the controller is looked up: nothing
        // after the lookup starts the load that the two waits below depend on.
        Registry::instance().find<AppController>()->setNotifMode(mode);
        server_->respond(200, reply);
        ctrl_ = Registry::instance().find<NotifController>();
        QVERIFY(ctrl_);
        // Waiting for the request comes first, because isLoading() could also be false before a
        // load has begun. Only both together show that the queued reply has been taken in.
        QTRY_VERIFY(!sentTo("notiflist").isEmpty());
        QTRY_VERIFY(!ctrl_->isLoading());
    }

private slots:
    void init() {
        // The clock is fixed before storage, server and controllers exist, so that none of them
        // starts on the real date. A test that needs another day sets it again before open(), as
        // midnight() does.
        Clock::setNow(QDateTime(QDate(2024, 5, 15), QTime(10, 30)));
        storage_ = std::make_unique<StorageFixture>();
        server_ = std::make_unique<ScriptedServer>();
        QVERIFY(server_->isListening());
        // Whatever an earlier test registered is dropped before the bindings are made anew. They
        // take the server's address, so the server must already be listening.
        Registry::instance().clear();
        InitialBinding::dependencies(server_->baseUrl());
        VelbrookUser user;
        user.id = 5;
        // This is the number requests carry as "sid"; windows() checks for 9. It differs from the
        // user id so that a mix-up of the two would show.
        user.shareId = 9;
        user.email = QStringLiteral("ayse@example.com");
        Registry::instance().find<AppController>()->setUser(user);
    }
    void cleanup() {
        // The registered objects go first, while the server and the storage they were set up with
        // still exist. The clock is released last.
        Registry::instance().clear();
        server_.reset();
        storage_.reset();
        Clock::reset();
    }

    // The current month widens to whole weeks when this week crosses its border.
    void loadRange_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("expectedFirst");
        QTest::addColumn<QDate>("expectedLast");
        // 30 May 2024 is a Thursday in the week of 27 May to 2 June. Crossing one border widens
        // both ends: 1 May is a Wednesday, so the range also goes back to Monday 29 April.
        QTest::newRow("week crosses the end")
            << day("2024-05-30") << day("2024-05-01") << day("2024-04-29") << day("2024-06-02");
        QTest::newRow("week inside") << day("2024-05-15") << day("2024-05-01") << day("2024-05-01")
                                     << day("2024-05-31");
        // The mirror case: the week of 29 April to 5 May crosses only the start, yet the end still
        // moves from 31 May to Sunday 2 June.
        QTest::newRow("week crosses the start")
            << day("2024-05-02") << day("2024-05-01") << day("2024-04-29") << day("2024-06-02");
        // April is not the month of today, so its range stays exact even though this week crosses
        // a border of May.
        QTest::newRow("another month")
            << day("2024-05-30") << day("2024-04-01") << day("2024-04-01") << day("2024-04-30");
    }
    void loadRange() {
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        QFETCH(QDate, expectedFirst);
        QFETCH(QDate, expectedLast);
        // The last day is one month on, less a day: 1 May gives 1 June and then 31 May, and 1
        // April gives 30 April, whatever the length of the month.
        const auto [from, to] = NotifRules::loadRange(first, first.addMonths(1).addDays(-1), today);
        QCOMPARE(from, expectedFirst);
        QCOMPARE(to, expectedLast);
    }

    // Each mode's window against reminders spanning it, before and after it; the week is seven days.
    void windows_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<qint64>>("shown");
        // Reminder 1 lies on the 15th, and 4 runs from 1 to 31 May, so it overlaps the day without
        // starting or ending on it.
        QTest::newRow("day") << int(NotifMode::day) << QList<qint64>{1, 4};
        // Reminders 2 and 3 sit on the Monday and the Sunday of the week, so both edges count.
        // Reminders 6 and 5, on the 12th and the 20th, miss it by one day on either side.
        QTest::newRow("week") << int(NotifMode::week) << QList<qint64>{1, 2, 3, 4};
        // Reminder 7 ends on 30 April, a day too early. Reminder 8 has an end inside the month but
        // no start, and that alone keeps it out of each window here.
        QTest::newRow("month") << int(NotifMode::month) << QList<qint64>{1, 2, 3, 4, 5, 6};
    }
    void windows() {
        QFETCH(int, mode);
        QFETCH(QList<qint64>, shown);
        open(list({row(1, 0, "a", "2024-05-15", "2024-05-15"), row(2, 0, "b", "2024-05-13", "2024-05-13"),
                   row(3, 0, "c", "2024-05-19", "2024-05-19"), row(4, 0, "d", "2024-05-01", "2024-05-31"),
                   row(5, 0, "e", "2024-05-20", "2024-05-20"), row(6, 0, "f", "2024-05-12", "2024-05-12"),
                   row(7, 0, "g", "2024-04-30", "2024-04-30"), row(8, 0, "no day", nullptr, "2024-05-15")}));
        // Changing the mode filters the rows already loaded; no further reply is queued, and the
        // result is compared at once.
        ctrl_->setNotifMode(NotifMode::Value(mode));
        QCOMPARE(ids(ctrl_->shownNotifs()), shown);
        // Another month lists all it loaded, the undated row too, and drops back to the month filter.
        server_->respond(
            200, list({row(9, 0, "x", "2024-06-03", "2024-06-03"), row(8, 0, "no day", nullptr, nullptr)}));
        ctrl_->nextMonth();
        QTRY_COMPARE(ids(ctrl_->shownNotifs()), (QList<qint64>{9, 8}));
        QCOMPARE(ctrl_->notifMode(), NotifMode::month);
        const QJsonObject body = sentTo("notiflist").last();
        // June is not the current month on 15 May, so the request covers exactly its 30 days,
        // without widening to whole weeks.
        QCOMPARE(body["start"].toString(), "2024-06-01");
        QCOMPARE(body["end"].toString(), "2024-06-30");
        QCOMPARE(body["sid"].toInteger(), 9);
    }

    // Groups in order of first appearance; tasks in one group; the legend's second tap clears the choice.
    void groups() {
        open(list({row(1, 0, "buy salt", "2024-05-15", "2024-05-15"),
                   row(2, 7, "durekle_bildirim_kuru", "2024-05-15", "2024-05-15"),
                   row(3, 0, "vet", "2024-05-16", "2024-05-16"),
                   row(4, 8, "calf_weaning_title", "2024-05-16", "2024-05-16", 1),
                   row(5, 9, "durekle_bildirim_kuru", "2024-05-17", "2024-05-17")}));
        QStringList groups;
        for (const NotifGrup& g : ctrl_->notifGrups())
            groups << QStringLiteral("%1(%2)").arg(g.key).arg(g.count());
        // Rows with hid 0 share the one task group whatever their titles, here 1 and 3. The others
        // are grouped by title across animals, so 2 and 5 meet although their hids are 7 and 9.
        // Row 4 is done and still counted.
        QCOMPARE(groups, (QStringList{"Görevler(2)", "durekle_bildirim_kuru(2)", "calf_weaning_title(1)"}));
        ctrl_->selectNotifGrup(QStringLiteral("durekle_bildirim_kuru"));
        QCOMPARE(ids(ctrl_->shownNotifs()), (QList<qint64>{2, 5}));
        // Row 4 is the only member of its group, so hiding done rows takes the group away and
        // leaves two.
        ctrl_->setDoneVisibility(false);
        QCOMPARE(ctrl_->notifGrups().size(), 2);
        // The choice is kept by key even when no visible row has it, which gives an empty list
        // instead of the full one. Choosing the same key again removes the filter, and the four
        // open rows return.
        ctrl_->selectNotifGrup(QStringLiteral("calf_weaning_title"));
        QVERIFY(ctrl_->shownNotifs().isEmpty());
        ctrl_->selectNotifGrup(QStringLiteral("calf_weaning_title"));
        QCOMPARE(ids(ctrl_->shownNotifs()), (QList<qint64>{1, 2, 3, 5}));
        // The setting may reach storage later than the call returns, hence the retry. A missing
        // value reads as true, so the check passes only once false has really been written.
        QTRY_COMPARE(AppStorage::readBool(QStringLiteral("user_notif_showdone")).value_or(true), false);
    }

    // Only true changes the row, and the row changed is the one with the reminder's id, wherever it is shown;
    // every other outcome changes nothing and says why.
    void writes_data() {
        QTest::addColumn<QByteArray>("endpoint");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("failure"); // the key shown; empty: stored
        // An error in the envelope comes back as its own key, and that key is what gets translated
        // for the user, in place of a general failure text.
        const QByteArray refused = R"({"error":"cattle_noedit_yetki","data":null})";
        QTest::newRow("toggle true") << QByteArray("notiftoggle") << ScriptedServer::envelope("true") << "";
        QTest::newRow("toggle false")
            << QByteArray("notiftoggle") << ScriptedServer::envelope("false") << "NotifList_togglefailed";
        // The string "success" is not the boolean true. It is treated as an unusable answer, with
        // the network message, while a plain false has a message of its own for each endpoint.
        QTest::newRow("toggle success")
            << QByteArray("notiftoggle") << ScriptedServer::envelope(R"("success")") << "error-network";
        // A lone brace is not valid JSON, so the status is 200 but there is no answer to read.
        QTest::newRow("toggle none") << QByteArray("notiftoggle") << QByteArray("{") << "error-network";
        QTest::newRow("toggle refused") << QByteArray("notiftoggle") << refused << "cattle_noedit_yetki";
        QTest::newRow("delete true") << QByteArray("notifdelete") << ScriptedServer::envelope("true") << "";
        QTest::newRow("delete false")
            << QByteArray("notifdelete") << ScriptedServer::envelope("false") << "CowListVM_silfailed";
        QTest::newRow("delete success")
            << QByteArray("notifdelete") << ScriptedServer::envelope(R"("success")") << "error-network";
        QTest::newRow("delete refused") << QByteArray("notifdelete") << refused << "cattle_noedit_yetki";
    }
    void writes() {
        QFETCH(QByteArray, endpoint);
        QFETCH(QByteArray, reply);
        QFETCH(QString, failure);
        const bool applied = failure.isEmpty();
        open(list({row(1, 0, "a", "2024-05-15", "2024-05-15"), row(2, 7, "b", "2024-05-15", "2024-05-15"),
                   row(3, 0, "c", "2024-05-16", "2024-05-16")}));
        // With this group chosen, reminder 2 is at index 1 in the stored list, at 0 in the shown
        // list and at 0 inside the second group. A change applied by position instead of by id
        // would hit the wrong row in one of them.
        ctrl_->selectNotifGrup(QStringLiteral("b"));
        // A copy, so it stays valid when a successful delete removes the row from the controller's
        // list.
        const ListNotif target = ctrl_->allNotifs().at(1);
        QSignalSpy failed(ctrl_, &NotifController::writeFailed);
        server_->respond(200, reply);
        const bool done = endpoint == "notiftoggle" ? QCoro::waitFor(ctrl_->toogleListNotif(target))
                                                    : QCoro::waitFor(ctrl_->deleteListNotif(target));
        QCOMPARE(done, applied);
        // The request is sent whatever the outcome; only the reply decides whether the lists
        // change.
        QCOMPARE(sentTo(endpoint.constData()).last()["nid"].toInteger(), 2);
        QCOMPARE(failed.count(), applied ? 0 : 1);
        if (!applied)
            QCOMPARE(failed.first().first().toString(), Localization::instance().translate(failure));
        if (endpoint == "notiftoggle") {
            QCOMPARE(ctrl_->allNotifs().at(1).done, applied ? 1 : 0);
            QCOMPARE(ctrl_->allNotifs().at(0).done, 0);
            QCOMPARE(ctrl_->shownNotifs().at(0).done, applied ? 1 : 0);
            QCOMPARE(ctrl_->notifGrups().at(1).notifs.at(0).done, applied ? 1 : 0);
        } else {
            // After a delete the group has no rows left and disappears, but it remains the chosen
            // one. The shown list is therefore empty, although reminders 1 and 3 are still stored.
            QCOMPARE(ids(ctrl_->allNotifs()), applied ? (QList<qint64>{1, 3}) : (QList<qint64>{1, 2, 3}));
            QCOMPARE(ctrl_->shownNotifs().isEmpty(), applied);
            QCOMPARE(ctrl_->notifGrups().size(), applied ? 1 : 2);
        }
    }

    // A task joins the month it is due in; every failure has a key to show.
    void addTask_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("added");
        QTest::newRow("this month") << ScriptedServer::envelope("41") << "2024-05-20"
                                    << "" << true;
        // The service accepts the task, so the outcome is an empty string, but 2 June lies outside
        // the loaded May and the lists stay as they were.
        QTest::newRow("next month") << ScriptedServer::envelope("41") << "2024-06-02"
                                    << "" << false;
        // An id of 0 means that nothing was stored, so it counts as a failure although the
        // envelope itself is well formed.
        QTest::newRow("id 0") << ScriptedServer::envelope("0") << "2024-05-20"
                              << "error-network" << false;
        QTest::newRow("refused") << QByteArray(R"({"error":"AddListNotif_titleerr","data":null})")
                                 << "2024-05-20"
                                 << "AddListNotif_titleerr" << false;
        QTest::newRow("no answer") << QByteArray("{") << "2024-05-20"
                                   << "error-network" << false;
    }
    void addTask() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, date);
        QFETCH(QString, outcome);
        QFETCH(bool, added);
        open(list({row(1, 7, "durekle_bildirim_kuru", "2024-05-15", "2024-05-15")}), NotifMode::day);
        server_->respond(200, reply);
        // The blank title is passed on untrimmed; refusing it is left to the service, whose error
        // key becomes the outcome.
        QCOMPARE(QCoro::waitFor(ctrl_->addListNotif(QStringLiteral(" "), QStringLiteral("n"), date)),
                 outcome);
        const QJsonObject body = sentTo("addnotif").last();
        // QJsonObject returns its keys sorted, so this compares the exact set of fields: an extra
        // one fails as surely as a missing one.
        QCOMPARE(body.keys(), (QStringList{"date", "hid", "sid", "text", "title", "user"}));
        QCOMPARE(body["title"].toString(), " ");
        QCOMPARE(ctrl_->allNotifs().size(), added ? 2 : 1);
        // The page was opened on the day filter with today at 15 May, yet a task due on the 20th
        // has to be among the shown rows after a successful add.
        QCOMPARE(ctrl_->shownNotifs().size(), added ? 2 : 1);
        if (added)
            QCOMPARE(ctrl_->notifGrups().last().key, "Görevler");
    }

    // A new task stands where the next load would put it: by start day, tasks before animals on a day, in
    // the stored list, the shown one and the groups.
    void newTaskInListOrder_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<QString>("firstGroup");
        QTest::newRow("before every row") << "2024-05-02" << QList<qint64>{41, 1, 3, 4, 5} << "Görevler";
        // Id 41 goes after task 3, which shares its day, and before animal reminder 4. Sorting by
        // day alone would not settle its place between the two.
        QTest::newRow("a day with a task and an animal")
            << "2024-05-20" << QList<qint64>{1, 3, 41, 4, 5} << "durekle_bildirim_kuru";
        QTest::newRow("after every row")
            << "2024-05-31" << QList<qint64>{1, 3, 4, 5, 41} << "durekle_bildirim_kuru";
    }
    void newTaskInListOrder() {
        QFETCH(QString, date);
        QFETCH(QList<qint64>, order);
        QFETCH(QString, firstGroup);
        // The rows already follow the expected order, tasks before animals on 20 May, so only the
        // place of the new row is being tested.
        open(list({row(1, 7, "durekle_bildirim_kuru", "2024-05-15", "2024-05-15"),
                   row(3, 0, "vet", "2024-05-20", "2024-05-20"),
                   row(4, 8, "calf_weaning_title", "2024-05-20", "2024-05-20"),
                   row(5, 0, "salt", "2024-05-25", "2024-05-25")}));
        server_->respond(200, ScriptedServer::envelope("41"));
        QCOMPARE(QCoro::waitFor(ctrl_->addListNotif(QStringLiteral("new"), QStringLiteral("n"), date)),
                 QString());
        QCOMPARE(ids(ctrl_->allNotifs()), order);
        QCOMPARE(ids(ctrl_->shownNotifs()), order);
        QCOMPARE(ctrl_->notifGrups().first().key, firstGroup);
    }

    // The event a reminder proposes marks that reminder done; a refused one leaves it open and says why.
    void eventFromReminder() {
        open(list({row(1, 7, "durekle_bildirim_kuru", "2024-05-15", "2024-05-15"),
                   row(2, 7, "durekle_bildirim_gebekontrol", "2024-05-15", "2024-05-15")}));
        CowEvent event;
        event.hid = 7;
        event.cat = EventCat::KA;
        server_->respond(200, ScriptedServer::envelope("0"));
        // The second value of NotifEvent is the id of the reminder to mark done; it comes back as
        // "nid" in the toggle request below.
        QCOMPARE(QCoro::waitFor(ctrl_->addCowEvent(NotifEvent{7, 1, EventCat::KA, {}}, event)),
                 "error-network");
        server_->respond(200, QByteArray(R"({"error":"svcerr_date","data":null})"));
        QCOMPARE(QCoro::waitFor(ctrl_->addCowEvent(NotifEvent{7, 1, EventCat::KA, {}}, event)),
                 "svcerr_date");
        QCOMPARE(ctrl_->allNotifs().at(0).done, 0);
        // Both failures must stop before the toggle: a reminder is not marked done unless its
        // event was stored.
        QVERIFY(sentTo("notiftoggle").isEmpty());
        // Two replies are queued because success takes two requests in a row: the first answers
        // the event with its new id, the second answers the toggle.
        server_->respond(200, ScriptedServer::envelope("77"));
        server_->respond(200, ScriptedServer::envelope("true"));
        QCOMPARE(QCoro::waitFor(ctrl_->addCowEvent(NotifEvent{7, 1, EventCat::KA, {}}, event)), QString());
        QCOMPARE(ctrl_->allNotifs().at(0).done, 1);
        // Reminder 2 has the same animal and the same day, so it stays open only if the reminder
        // is matched by its id.
        QCOMPARE(ctrl_->allNotifs().at(1).done, 0);
        QCOMPARE(sentTo("notiftoggle").last()["nid"].toInteger(), 1);
        QCOMPARE(sentTo("addcowevt").last()["email"].toString(), "");
    }

    // At midnight the filters follow the new day, and the list loads again when the days it needs moved: this
    // week reaching into the next month, or the month no longer being the current one.
    void midnight_data() {
        QTest::addColumn<QDateTime>("before");
        QTest::addColumn<QDateTime>("after");
        QTest::addColumn<QString>("firstAsked");
        QTest::addColumn<QString>("lastAsked"); // empty: no load
        QTest::addColumn<bool>("current");
        // On 31 May the week runs to 2 June, so the first load was the wide one. On 1 June the
        // viewed May is an ordinary past month and is asked for exactly.
        QTest::newRow("the month turns") << QDateTime(QDate(2024, 5, 31), QTime(23, 59))
                                         << QDateTime(QDate(2024, 6, 1), QTime(0, 0, 1)) << "2024-05-01"
                                         << "2024-05-31" << false;
        // 26 May is a Sunday, so its week ends inside May. Monday the 27th begins a week that ends
        // on 2 June, and the range widens at both ends.
        QTest::newRow("the week reaches the month's end")
            << QDateTime(QDate(2024, 5, 26), QTime(23, 59)) << QDateTime(QDate(2024, 5, 27), QTime(0, 0, 1))
            << "2024-04-29"
            << "2024-06-02" << true;
        // Both days fall in the week of 13 to 19 May, so the needed range stays 1 to 31 May and no
        // request may go out.
        QTest::newRow("a day inside the month") << QDateTime(QDate(2024, 5, 15), QTime(23, 59))
                                                << QDateTime(QDate(2024, 5, 16), QTime(0, 0, 1)) << ""
                                                << "" << true;
    }
    void midnight() {
        QFETCH(QDateTime, before);
        QFETCH(QDateTime, after);
        QFETCH(QString, firstAsked);
        QFETCH(QString, lastAsked);
        QFETCH(bool, current);
        Clock::setNow(before);
        open(list({row(1, 0, "a", "2024-05-31", "2024-05-31"), row(2, 0, "b", "2024-06-01", "2024-06-01"),
                   row(3, 0, "c", "2024-05-16", "2024-05-16")}),
             NotifMode::day);
        // Later counts are relative to this one, so they measure only what the turn of the day
        // causes.
        const qsizetype loads = sentTo("notiflist").size();
        QVERIFY(ctrl_->currentMonth());
        // A timer that fires before midnight changes nothing.
        QSignalSpy turns(ctrl_, &NotifController::todayChanged);
        ctrl_->dayTurned();
        QCOMPARE(turns.count(), 0);
        // The next load answers with the viewed month's rows only, as the service does.
        server_->respond(200, list({row(1, 0, "a", "2024-05-31", "2024-05-31"),
                                    row(3, 0, "c", "2024-05-16", "2024-05-16")}));
        Clock::setNow(after);
        ctrl_->dayTurned();
        QCOMPARE(turns.count(), 1);
        QCOMPARE(ctrl_->today(), after.date());
        QCOMPARE(ctrl_->currentMonth(), current);
        // Checked straight after the call, before events are processed: a needed reload has to be
        // marked as running by the time dayTurned() returns.
        QCOMPARE(ctrl_->isLoading(), !lastAsked.isEmpty());
        if (!lastAsked.isEmpty()) {
            QTRY_COMPARE(sentTo("notiflist").size(), loads + 1);
            QTRY_VERIFY(!ctrl_->isLoading());
            QCOMPARE(sentTo("notiflist").last()["start"].toString(), firstAsked);
            QCOMPARE(sentTo("notiflist").last()["end"].toString(), lastAsked);
        }
        // Repeated for both cases, so that a turn needing no new days is caught if it sends a
        // request anyway.
        QCOMPARE(sentTo("notiflist").size(), loads + (lastAsked.isEmpty() ? 0 : 1));
        if (!current) {
            // The month no longer current lists all it holds, none of the next month's days.
            QCOMPARE(ctrl_->notifMode(), NotifMode::month);
            QCOMPARE(ids(ctrl_->shownNotifs()), (QList<qint64>{1, 3}));
        } else {
            QCOMPARE(ctrl_->notifMode(), NotifMode::day);
        }
    }

    // The row's colour and the menu's Done item on a given today, for a reminder due on 20 May.
    void rowLook_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("done");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("offersDone");
        const QColor grey(0xFF616161), orange(0xFFFF9800), red(0xFFF44336), teal(0xFF009688);
        QTest::newRow("upcoming within the week") << day("2024-05-15") << "2024-05-20" << 0 << grey << true;
        // The 20th is eight days after the 12th, one more than the limit; the next row, seven days
        // ahead, is still offered Done.
        QTest::newRow("upcoming past the week") << day("2024-05-12") << "2024-05-20" << 0 << grey << false;
        QTest::newRow("a week ahead exactly") << day("2024-05-13") << "2024-05-20" << 0 << grey << true;
        QTest::newRow("due") << day("2024-05-20") << "2024-05-20" << 0 << orange << true;
        QTest::newRow("overdue") << day("2024-05-21") << "2024-05-20" << 0 << red << true;
        // Done takes precedence over overdue: the same dates with done at 0 give red. The menu
        // item remains on offer for a completed reminder.
        QTest::newRow("done") << day("2024-05-21") << "2024-05-20" << 1 << teal << true;
        QTest::newRow("without days") << day("2024-05-20") << "" << 0 << grey << false;
    }
    void rowLook() {
        QFETCH(QDate, today);
        QFETCH(QString, start);
        QFETCH(int, done);
        QFETCH(QColor, colour);
        QFETCH(bool, offersDone);
        // The start column only tells whether the reminder has days; when it is not empty, both
        // ends are 20 May.
        ListNotif n = start.isEmpty() ? notif(nullptr, nullptr) : notif("2024-05-20", "2024-05-20");
        n.done = done;
        QCOMPARE(NotifRules::stateColor(n, today), colour);
        QCOMPARE(NotifRules::offersDone(n, today), offersDone);
    }

    // For a reminder on 20 May the window opens at midnight three days before its start and closes
    // at the midnight that begins 24 May. Both moments belong to it, and one second outside either
    // is refused.
    void dateOK_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("ok");
        QTest::newRow("just before") << QDateTime(QDate(2024, 5, 16), QTime(23, 59, 59)) << false;
        QTest::newRow("first moment") << QDateTime(QDate(2024, 5, 17), QTime(0, 0)) << true;
        QTest::newRow("last moment") << QDateTime(QDate(2024, 5, 24), QTime(0, 0)) << true;
        QTest::newRow("just after") << QDateTime(QDate(2024, 5, 24), QTime(0, 0, 1)) << false;
    }
    void dateOK() {
        QFETCH(QDateTime, now);
        QFETCH(bool, ok);
        QCOMPARE(NotifRules::dateOK(notif("2024-05-20", "2024-05-20"), now), ok);
        // Without a start the answer is no at each of the four moments, including the two at which
        // the dated reminder is accepted.
        QVERIFY(!NotifRules::dateOK(notif(nullptr, "2024-05-20"), now));
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc include
// has to follow because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TstNotifReplies)
#include "tst_notif_replies.moc"
