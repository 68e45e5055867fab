// The herd-group controller against scripted replies the stand-in never gives: a member list that answers
// after another group was selected, and moves that get no usable answer.
#include "app_controller.h"
#include "cattle_vm.h"
#include "herd_list_controller.h"
#include "initial_binding.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The data is pasted in as it stands, so it must already be JSON text; a string needs its own
// quotes, as in "success".
QByteArray envelope(const QByteArray& data) {
    return R"({"error":"","data":)" + data + "}";
}

// A member list reply with one record per id, all in the given herd: cows({11, 12}, 4) holds TR11
// and TR12 of group 4.
QByteArray cows(std::initializer_list<int> ids, int herd) {
    QByteArray list = "[";
    for (int id : ids) {
        // The opening bracket alone makes the size 1, so the comma is left out before the first
        // record only.
        if (list.size() > 1)
            list += ',';
        list += R"({"id":)" + QByteArray::number(id) + R"(,"kupe":"TR)" + QByteArray::number(id) +
                R"(","name":"","birth":"","gender":0,"snf":5,"herd":)" + QByteArray::number(herd) +
                R"(,"img":""})";
    }
    return envelope(list + "]");
}

// Keeps the list's order, so comparing the result also checks where a moved animal was put.
QList<qint64> idsOf(const QList<HerdCow>& list) {
    QList<qint64> ids;
    for (const HerdCow& cow : list)
        ids.append(cow.id);
    return ids;
}

} // namespace

// Each test queues its replies before the calls that use them, and the server hands them out in
// the order of the requests. The load in init() is request 1, so a test's own requests start at 2.
// Waiting for a request number before the next call fixes which reply goes to which call.
class TstHerdListReplies : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> server_;
    CattleVM* vm_ = nullptr;
    HerdListController* ctl_ = nullptr;

private slots:
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        server_ = std::make_unique<ScriptedServer>();
        QVERIFY(server_->isListening());
        Registry::instance().clear();
        InitialBinding::dependencies(server_->baseUrl());
        vm_ = Registry::instance().find<CattleVM>();
        // The user is set directly instead of signing in, which would use up scripted replies. Its
        // id 5 comes back as the "sid" of the member requests.
        VelbrookUser user;
        user.id = 5;
        user.email = QStringLiteral("ayse@example.com");
        Registry::instance().find<AppController>()->setUser(user);
        // Answers the reInit() below. The counts, 2 for group 4 and 1 for group 7, are the
        // starting point of the count checks in the tests.
        server_->respond(200, envelope(R"({"herd":[{"id":4,"name":"A","color":1,"count":2},)"
                                       R"({"id":7,"name":"B","color":30,"count":1}],"allcows":3})"));
        QCoro::waitFor(vm_->reInit());
        QCOMPARE(vm_->herds().size(), 2);
        ctl_ = Registry::instance().find<HerdListController>();
        QVERIFY(ctl_);
    }
    void cleanup() {
        // The controllers go first, while the server and storage they were set up with still
        // exist.
        Registry::instance().clear();
        server_.reset();
        storage_.reset();
    }

    // The list of a group selected before answers last: it is dropped.
    void lateMembersOfAnotherGroupAreDropped() {
        // Held back for 400 ms, so the reply for group 7, queued after it, arrives first.
        server_->respondLater(400, 200, cows({11, 12}, 4));
        server_->respond(200, cows({21}, 7));
        ctl_->selectHerd(vm_->herds()[0]);
        // Without this wait the second selection could be made before group 4's request has taken
        // the late reply.
        QVERIFY(server_->waitForRequests(2));
        ctl_->selectHerd(vm_->herds()[1]);
        QVERIFY(server_->waitForRequests(3));
        QTRY_COMPARE(idsOf(ctl_->herdMembers()), QList<qint64>{21});
        // The same list is compared again once the late reply has been delivered; the check before
        // it could pass too early to notice 11 and 12 replacing 21.
        QVERIFY(server_->waitForTaken());
        QCOMPARE(idsOf(ctl_->herdMembers()), QList<qint64>{21});
        QCOMPARE(ctl_->selectedHerd().id, 7);
        // Index 2 is the third request, after the dashboard load and group 4's list.
        const QJsonObject asked = QJsonDocument::fromJson(server_->requests()[2].body).object();
        QCOMPARE(asked["herd"].toInteger(), 7);
        QCOMPARE(asked["sid"].toInteger(), 5);
    }

    void moveWithoutUsableAnswerChangesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // The three ways to fail: an error inside a good envelope, an HTTP error status, and a
        // body that is cut-off JSON.
        QTest::newRow("refused") << 200 << QByteArray(R"({"error":"cattle_noedit_yetki","data":null})");
        QTest::newRow("server error") << 500 << QByteArray("oops");
        QTest::newRow("not an envelope") << 200 << QByteArray("[1,2");
    }
    void moveWithoutUsableAnswerChangesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        server_->respond(200, cows({11, 12}, 4));
        ctl_->selectHerd(vm_->herds()[0]);
        QTRY_COMPARE(ctl_->herdMembers().size(), 2);
        server_->respond(200, cows({31}, 0));
        QCoro::waitFor(ctl_->getNoHerdCowList());
        QCOMPARE(ctl_->unassignedCows().size(), 1);

        // Queued once for each direction, as the move out and the move in both send a request.
        server_->respond(status, reply);
        QVERIFY(!QCoro::waitFor(ctl_->removeFromHerd(ctl_->herdMembers().first())));
        server_->respond(status, reply);
        QVERIFY(!QCoro::waitFor(ctl_->addtoHerd(ctl_->unassignedCows().first())));
        QCOMPARE(idsOf(ctl_->herdMembers()), (QList<qint64>{11, 12}));
        QCOMPARE(idsOf(ctl_->unassignedCows()), QList<qint64>{31});
        // Both the dashboard's record and the selected one must still show 2, the number the
        // dashboard load gave.
        QCOMPARE(vm_->herd(4)->count, 2);
        QCOMPARE(ctl_->selectedHerd().count, 2);
        QVERIFY(ctl_->moving().isEmpty());
    }

    // A failed member load leaves the list empty; a stored move during a member load asks for it again.
    void memberLoads() {
        server_->respond(500, "oops");
        ctl_->selectHerd(vm_->herds()[0]);
        QVERIFY(server_->waitForRequests(2));
        // The list is empty from the selection on, so only after the failed reply has been taken
        // does the check say anything about the failure.
        QVERIFY(server_->waitForTaken());
        QVERIFY(ctl_->herdMembers().isEmpty());

        server_->respond(200, cows({31}, 0));
        QCoro::waitFor(ctl_->getNoHerdCowList());
        server_->respond(200, cows({11}, 7));
        ctl_->selectHerd(vm_->herds()[1]);
        QTRY_COMPARE(idsOf(ctl_->herdMembers()), QList<qint64>{11});
        QCOMPARE(server_->requests().size(), 4);

        // A reload is under way when a move into the group is stored: its answer, sent before, lacks the
        // animal, so the list is asked for again.
        server_->respondLater(300, 200, cows({11}, 7));
        // The reply to the move, request 6; the late list before it answers request 5 and the full
        // list after it answers request 7.
        server_->respond(200, envelope(R"("success")"));
        server_->respond(200, cows({11, 31}, 7));
        ctl_->getHerdCowList(vm_->herds()[1]);
        QVERIFY(server_->waitForRequests(5));
        QVERIFY(QCoro::waitFor(ctl_->addtoHerd(ctl_->unassignedCows().first())));
        // The move itself appends 31 and raises the group's count from 1 to 2.
        QCOMPARE(idsOf(ctl_->herdMembers()), (QList<qint64>{11, 31}));
        QCOMPARE(vm_->herd(7)->count, 2);
        QVERIFY(server_->waitForRequests(7));
        QVERIFY(server_->waitForTaken());
        // Had the late list been kept as the last word, 31 would be missing here.
        QCOMPARE(idsOf(ctl_->herdMembers()), (QList<qint64>{11, 31}));
        QVERIFY(ctl_->unassignedCows().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstHerdListReplies)
#include "tst_herd_list_replies.moc"
