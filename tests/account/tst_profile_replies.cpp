// The profile controller against replies the stand-in never gives: odd member lists, odd entry-code and
// save answers, and the rule saves' results; and the bodies it puts on the wire.
#include "profile_access.h"
#include "profile_controller.h"
#include "registry.h"
#include "scripted_binding.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QByteArray members(const QByteArray& users) {
    return ScriptedServer::envelope(R"({"admin":"boss@example.com","users":[)" + users + "]}");
}

// A rule that differs from the others only by its id; 0 makes it a new one for saveCustomNotif.
// The title "Kontrol" is what ruleSaves expects of a rule that was not changed.
CustomNotif rule(qint64 id) {
    CustomNotif r;
    r.id = id;
    r.type = CusNotifType::afterKG;
    r.cat = QStringLiteral("KG");
    r.title = QStringLiteral("Kontrol");
    r.text = QStringLiteral("Kızgınlık kontrolü");
    r.days = 5;
    return r;
}

// Keeps the list's order, so a comparison with the result checks the order of the members as well.
QStringList emails(const QList<SyncUser>& users) {
    QStringList all;
    for (const SyncUser& u : users)
        all << u.email;
    return all;
}

} // namespace

// Each test gets its own scripted server and controller from init(). A test queues the replies it
// wants, makes the calls and then checks both the controller's lists and the bodies sent. Replies
// go out in the order they were queued, so that order has to match the order of the requests.
class TstProfileReplies : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedBinding> bound_;
    // Not owned here. init() sets it anew for each test, and it must not be used once cleanup()
    // has dropped the binding.
    ProfileController* ctrl_ = nullptr;
    // They watch both list models during the whole test, so a wrong row signal from a change to a
    // list fails the test that made it.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers_;

private slots:
    // A controller that loaded one member and rules 5 and 6.
    void init() {
        // A new binding also starts the record of requests afresh. The two loads below are in it,
        // so a later count of 2 for "synclist" means one load by the test itself.
        bound_ = std::make_unique<ScriptedBinding>();
        QVERIFY(bound_->isBound());
        // Both replies are queued before the controller is asked for, because its first loads use
        // them: the members first, then the rules.
        bound_->server.respond(200, members(R"({"email":"ece@example.com","hw":false})"));
        bound_->server.respond(
            200, ScriptedServer::envelope("[" + QByteArray::fromStdString(rule(5).toJson().dump()) + "," +
                                          QByteArray::fromStdString(rule(6).toJson().dump()) + "]"));
        ProfileAccess access;
        ctrl_ = access.controller();
        QVERIFY(ctrl_);
        // The casts give both models one type, which the braced list needs.
        for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(ctrl_->syncUsersModel()),
                                          static_cast<QAbstractItemModel*>(ctrl_->customNotifsModel())})
            testers_.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        // The loads answer later. Waiting for both keeps a reply queued by the test from being
        // taken by a load that is still open.
        QTRY_COMPARE(ctrl_->syncUsers().size(), 1);
        QTRY_COMPARE(ctrl_->customNotifs().size(), 2);
    }
    void cleanup() {
        // The testers go first, so none is still attached to a model while the binding is taken
        // down.
        testers_.clear();
        bound_.reset();
    }

    // What the first load made of its reply, and the bodies of the two loads.
    void firstLoad() {
        QCOMPARE(ctrl_->adminEmail(), QStringLiteral("boss@example.com"));
        const SyncUser member = ctrl_->syncUsers().first();
        // The reply named only hw. A right missing from it is read as on, hence hr and set are
        // true.
        QVERIFY(member.hr && !member.hw && member.set);
        QCOMPARE(bound_->sentTo("synclist").first(),
                 QJsonObject({{"sid", 9}, {"email", "ayse@example.com"}}));
        QCOMPARE(bound_->sentTo("customnotiflist").first(),
                 QJsonObject({{"sid", 9}, {"email", "ayse@example.com"}}));
    }

    void memberLists_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QString>("admin");

        // A missing users key is an empty list, not an error: the former member goes and the new
        // manager is taken over.
        QTest::newRow("no users") << ScriptedServer::envelope(R"({"admin":"new@example.com"})")
                                  << QStringList() << "new@example.com";
        // A right must be a JSON boolean. The number 1 makes the whole reply unusable, so the list
        // and the manager from init() stay.
        QTest::newRow("a right as a number") << members(R"({"email":"x@example.com","hr":1})")
                                             << QStringList{"ece@example.com"} << "boss@example.com";
        // Without a manager the reply is dropped as a whole; its empty users list does not clear
        // the members.
        QTest::newRow("no manager") << ScriptedServer::envelope(R"({"users":[]})")
                                    << QStringList{"ece@example.com"} << "boss@example.com";
        QTest::newRow("absent rights") << members(R"({"email":"x@example.com"},{"email":"K7QM4TZP9H?U"})")
                                       << QStringList{"x@example.com", "K7QM4TZP9H?U"} << "boss@example.com";
    }
    void memberLists() {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, users);
        QFETCH(QString, admin);
        bound_->server.respond(200, reply);
        QCoro::waitFor(ctrl_->getSyncUserList());
        QCOMPARE(emails(ctrl_->syncUsers()), users);
        QCOMPARE(ctrl_->adminEmail(), admin);
    }

    // The code box shows a service key as it comes, and the app's own no-reply text for the rest.
    void entryCodes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");

        QTest::newRow("a code") << 200 << ScriptedServer::envelope(R"("K7QM4TZP9H?U")") << "K7QM4TZP9H?U"
                                << "";
        // An empty text is no code, although it has the right JSON type and came with status 200.
        QTest::newRow("empty text") << 200 << ScriptedServer::envelope(R"("")") << ""
                                    << "error-network";
        QTest::newRow("a number") << 200 << ScriptedServer::envelope("12") << ""
                                  << "error-network";
        // Refused with status 200: the error key in the body decides, and it is passed on
        // unchanged.
        QTest::newRow("a refusal") << 200 << QByteArray(R"({"error":"svcerr_toomany","data":null})") << ""
                                   << "svcerr_toomany";
        QTest::newRow("status 204") << 204 << QByteArray() << ""
                                    << "error-network";
        QTest::newRow("status 500") << 500 << QByteArray() << ""
                                    << "error-network";
    }
    void entryCodes() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, code);
        QFETCH(QString, error);
        bound_->server.respond(status, reply);
        const ProfileController::EntryCode answer = QCoro::waitFor(ctrl_->getEntryCode());
        // In each row exactly one of the two is filled: the code with an empty error, or an error
        // with an empty code.
        QCOMPARE(answer.code, code);
        QCOMPARE(answer.error, error);
    }

    // Only a JSON true saves a code; the saved code is listed with the herd read right alone, then the list
    // reloads from the service.
    void savingCodes() {
        // A text such as "success" is not the JSON value true, so the save fails and the list
        // keeps its one member.
        bound_->server.respond(200, ScriptedServer::envelope(R"("success")"));
        QCOMPARE(QCoro::waitFor(ctrl_->saveEntryCode(QStringLiteral("AAAABBBB22?U"))), false);
        QCOMPARE(ctrl_->syncUsers().size(), 1);
        QCOMPARE(bound_->sentTo("syncsavecode").first(),
                 QJsonObject({{"sid", 9}, {"user", "AAAABBBB22?U"}, {"yetki", QJsonObject()}}));

        bound_->server.respond(200, ScriptedServer::envelope("true"));
        // The reload is held back for 300 ms so that the checks right after the save see the row
        // the controller added itself. This reply leaves mr out, which reads as on, and so differs
        // from that row.
        bound_->server.respondLater(
            300, 200, members(R"({"email":"ece@example.com"},{"email":"AAAABBBB22?U","hw":false})"));
        QCOMPARE(QCoro::waitFor(ctrl_->saveEntryCode(QStringLiteral("AAAABBBB22?U"))), true);
        const SyncUser listed = ctrl_->syncUsers().last();
        QCOMPARE(listed.email, QStringLiteral("AAAABBBB22?U"));
        QVERIFY(listed.hr && !listed.hw && !listed.hmw && !listed.ras && !listed.mr && !listed.mw &&
                !listed.fr && !listed.fw && !listed.set);
        // One load from init() and one reload after the successful save; the failed save before it
        // asked for none.
        QTRY_COMPARE(bound_->sentTo("synclist").size(), 2);
        // mr was off in the row added by the save, so seeing it on proves that the service's list
        // has replaced it.
        QTRY_VERIFY(ctrl_->syncUsers().last().mr);
    }

    // All nine rights on the wire, 1 or 0; the list changes only on a true answer for a listed e-mail.
    void rightsAndRemovals() {
        SyncUser none;
        none.email = QStringLiteral("ece@example.com");
        // Each right is switched off by name, because a new SyncUser does not start with all of
        // them off.
        none.hr = none.hw = none.hmw = none.mr = none.mw = none.fr = none.fw = none.ras = none.set = false;
        bound_->server.respond(200, ScriptedServer::envelope("false"));
        QCoro::waitFor(ctrl_->updateUserYetki(none));
        // The answer false leaves the listed member as it was, although the request had been sent.
        QVERIFY(ctrl_->syncUsers().first().hr);
        // The rights go out as the numbers 0 and 1. QJsonObject tells 0 from false, so sending
        // booleans would fail here.
        QCOMPARE(bound_->sentTo("syncedit").first()["yetki"].toObject(), QJsonObject({{"hr", 0},
                                                                                      {"hw", 0},
                                                                                      {"hmw", 0},
                                                                                      {"ras", 0},
                                                                                      {"mr", 0},
                                                                                      {"mw", 0},
                                                                                      {"fr", 0},
                                                                                      {"fw", 0},
                                                                                      {"set", 0}}));
        bound_->server.respond(200, ScriptedServer::envelope("true"));
        QCoro::waitFor(ctrl_->updateUserYetki(none));
        QVERIFY(!ctrl_->syncUsers().first().hr);

        SyncUser gone;
        gone.email = QStringLiteral("gone@example.com");
        bound_->server.respond(200, ScriptedServer::envelope("true"));
        QCoro::waitFor(ctrl_->updateUserYetki(gone));
        // A true answer for an e-mail that is not listed adds no row.
        QCOMPARE(emails(ctrl_->syncUsers()), QStringList{"ece@example.com"});
        // set was never assigned for this member, so the 1 is what SyncUser starts with.
        QCOMPARE(bound_->sentTo("syncedit").last()["yetki"].toObject()["set"].toInt(), 1);

        // The number 1 does not count as true, so the member stays listed.
        bound_->server.respond(200, ScriptedServer::envelope("1"));
        QCoro::waitFor(ctrl_->deleteSyncUser(none));
        QCOMPARE(ctrl_->syncUsers().size(), 1);
        bound_->server.respond(200, ScriptedServer::envelope("true"));
        QCoro::waitFor(ctrl_->deleteSyncUser(none));
        QVERIFY(ctrl_->syncUsers().isEmpty());
        QCOMPARE(bound_->sentTo("syncdelete").last(),
                 QJsonObject({{"sid", 9}, {"user", "ece@example.com"}, {"yetki", QJsonObject()}}));
    }

    // A members load that answers after a confirmed removal or rights change started before it: its list
    // would put back what the write changed, so it is dropped.
    void aLoadOlderThanAWriteIsDropped_data() {
        QTest::addColumn<bool>("removal");
        QTest::newRow("removal") << true;
        QTest::newRow("rights change") << false;
    }
    void aLoadOlderThanAWriteIsDropped() {
        QFETCH(bool, removal);
        SyncUser ece = ctrl_->syncUsers().first();
        QVERIFY(!ece.hw);
        ece.hw = true;
        // The first reply belongs to the load and comes after 500 ms, the second to the write and
        // comes at once. The late list still has ece with hw off, the state before either write.
        bound_->server.respondLater(500, 200, members(R"({"email":"ece@example.com","hw":false})"));
        bound_->server.respond(200, ScriptedServer::envelope("true"));
        const int sent = int(bound_->server.requests().size());
        auto load = ctrl_->getSyncUserList();
        // The load's request must have arrived before the write is sent; otherwise the write would
        // take the slow list and the load the "true".
        QVERIFY(bound_->server.waitForRequests(sent + 1));
        if (removal)
            QCoro::waitFor(ctrl_->deleteSyncUser(ece));
        else
            QCoro::waitFor(ctrl_->updateUserYetki(ece));
        // Only when the load has ended has its old list had the chance to do harm, so the checks
        // come after this.
        QCoro::waitFor(std::move(load));
        // The load from init() and the one above: dropping the old list does not start another
        // load.
        QCOMPARE(bound_->sentTo("synclist").size(), 2);
        if (removal) {
            QVERIFY(ctrl_->syncUsers().isEmpty());
        } else {
            QCOMPARE(emails(ctrl_->syncUsers()), QStringList{"ece@example.com"});
            // hw was set by the write; the dropped reply would have switched it off again.
            QVERIFY(ctrl_->syncUsers().first().hw);
        }
    }

    void ruleSaves_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<qint64>>("listed");

        // With id 0 the number in the reply becomes the new rule's id, and the rule goes to the
        // end of the list.
        QTest::newRow("new rule, 17")
            << qint64(0) << ScriptedServer::envelope("17") << true << QString() << QList<qint64>{5, 6, 17};
        // For an edit the number only says that it worked. Rule 5 keeps its id and no 99 appears.
        QTest::newRow("edit, any positive")
            << qint64(5) << ScriptedServer::envelope("99") << true << QString() << QList<qint64>{5, 6};
        // The save counts as done, but a rule missing from the list is not added to it.
        QTest::newRow("edit of a rule no longer listed")
            << qint64(8) << ScriptedServer::envelope("8") << true << QString() << QList<qint64>{5, 6};
        // 0 is no id, so it counts as a failed save with the app's own error key.
        QTest::newRow("0") << qint64(0) << ScriptedServer::envelope("0") << false << "error-network"
                           << QList<qint64>{5, 6};
        QTest::newRow("a refusal") << qint64(5)
                                   << QByteArray(R"({"error":"AddListNotif_noteserr","data":null})") << false
                                   << "AddListNotif_noteserr" << QList<qint64>{5, 6};
        QTest::newRow("no reply") << qint64(5) << QByteArray("not json") << false << "error-network"
                                  << QList<qint64>{5, 6};
    }
    void ruleSaves() {
        QFETCH(qint64, id);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        QFETCH(QList<qint64>, listed);
        bound_->server.respond(200, reply);
        CustomNotif saved = rule(id);
        // A title of its own shows whether the listed rule was really replaced.
        saved.title = QStringLiteral("Yeni başlık");
        const ProfileController::RuleSave result = QCoro::waitFor(ctrl_->saveCustomNotif(saved));
        QCOMPARE(result.ok, ok);
        // The message is optional; value_or turns an absent one into the empty text that the
        // successful rows expect.
        QCOMPARE(result.message.value_or(QString()), message);
        QList<qint64> ids;
        for (const CustomNotif& r : ctrl_->customNotifs())
            ids << r.id;
        QCOMPARE(ids, listed);
        // True only for the edit of rule 5 answered with 99. That rule is first in the list, so
        // its title is the one to look at.
        const bool changed = ok && id == 5;
        QCOMPARE(ctrl_->customNotifs().first().title, changed ? saved.title : QStringLiteral("Kontrol"));
        const QJsonObject body = bound_->sentTo("editcustomnotif").last();
        QCOMPARE(body["notif"].toObject().keys().size(), 6);
        QCOMPARE(body["notif"].toObject()["type"].toString(), QStringLiteral("afterKG"));
    }

    // A list answered before the save's own reply may already hold the new rule: it is listed once.
    void aNewRuleListedBeforeItsReplyShowsOnce() {
        // The save's reply waits 300 ms while the list below, which already holds rule 17, is
        // answered at once.
        bound_->server.respondLater(300, 200, ScriptedServer::envelope("17"));
        bound_->server.respond(
            200, ScriptedServer::envelope("[" + QByteArray::fromStdString(rule(5).toJson().dump()) + "," +
                                          QByteArray::fromStdString(rule(6).toJson().dump()) + "," +
                                          QByteArray::fromStdString(rule(17).toJson().dump()) + "]"));
        auto save = ctrl_->saveCustomNotif(rule(0));
        // Makes sure the save's request came first and took the slow reply, before the list is
        // asked for.
        QVERIFY(bound_->server.waitForRequests(bound_->server.requests().size() + 1));
        ctrl_->getCustomNotifs();
        // Three rules are listed while the save is still unanswered, so its reply then meets a
        // rule 17 that is already there.
        QTRY_COMPARE(ctrl_->customNotifs().size(), 3);
        QVERIFY(QCoro::waitFor(std::move(save)).ok);
        QList<qint64> ids;
        for (const CustomNotif& r : ctrl_->customNotifs())
            ids << r.id;
        // The parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(ids, (QList<qint64>{5, 6, 17}));
    }

    // A delete keeps the rule unless the service answers true; its refusal comes back as a key.
    void ruleDeletes() {
        bound_->server.respond(200, ScriptedServer::envelope("false"));
        // A plain false carries no key of its own, so the caller gets the app's network key.
        QCOMPARE(QCoro::waitFor(ctrl_->deleteCustomNotif(rule(5))), QStringLiteral("error-network"));
        QCOMPARE(ctrl_->customNotifs().size(), 2);
        bound_->server.respond(200, QByteArray(R"({"error":"svcerr_right","data":null})"));
        QCOMPARE(QCoro::waitFor(ctrl_->deleteCustomNotif(rule(5))), QStringLiteral("svcerr_right"));
        bound_->server.respond(200, ScriptedServer::envelope("true"));
        // The empty text means the rule was deleted; anything else is an error key to show.
        QCOMPARE(QCoro::waitFor(ctrl_->deleteCustomNotif(rule(5))), QString());
        QCOMPARE(ctrl_->customNotifs().size(), 1);
        // Rule 5 is the one that went, so rule 6 has moved up to first place.
        QCOMPARE(ctrl_->customNotifs().first().id, 6);
    }
};

// Runs with a QCoreApplication only: the controller and its list models are tested here without a
// GUI application.
QTEST_GUILESS_MAIN(TstProfileReplies)
#include "tst_profile_replies.moc"
