// One rule for what a failed write shows, across the account writes (join, names, leave), the settings
// save and a finance write: the service's refusal key as it came, the app's network error for anything
// else that is not a yes, and a finance write's own text for a plain "no". Every row answers every
// request of the run alike, so the controllers' own loads cannot take a reply meant for a write.
#include "app_binding.h"
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "fin_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

using Reply = ScriptedServer::Reply;

FinItem financeItem() {
    FinItem item;
    item.id = 1;
    item.type = FinType::gelir;
    item.tutar = 10;
    item.cat = QStringLiteral("Yem");
    item.gdate = item.pdate = QStringLiteral("2025-05-02");
    return item;
}

} // namespace

class TstFailureKeys : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Registry::instance().clear(); }

    void writesShowOneKey_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("accountKey");
        QTest::addColumn<QString>("financeKey");

        const int respond = int(Reply::Kind::Respond);
        const QString network = QStringLiteral("error-network");
        // A listening port that nobody answers on: the connection is refused.
        QTest::newRow("no reply") << -1 << 0 << QByteArray() << network << network;
        // After the request went out the service may have taken it: the key says so.
        const QString lost = QStringLiteral("error-lost");
        QTest::newRow("reply broken off") << int(Reply::Kind::Drop) << 200 << QByteArray() << lost << lost;
        QTest::newRow("204") << respond << 204 << QByteArray() << network << network;
        QTest::newRow("201 with an envelope")
            << respond << 201 << ScriptedServer::envelope("true") << network << network;
        QTest::newRow("500") << respond << 500 << QByteArray(R"({"error":"svcerr_internal","data":null})")
                             << network << network;
        QTest::newRow("service error key")
            << respond << 200 << QByteArray(R"({"error":"svcerr_right","data":null})")
            << QStringLiteral("svcerr_right") << QStringLiteral("svcerr_right");
        QTest::newRow("body is not JSON") << respond << 200 << QByteArray("fine") << network << network;
        QTest::newRow("cut-off JSON")
            << respond << 200 << QByteArray(R"({"error":"","data":)") << network << network;
        QTest::newRow("data of another shape")
            << respond << 200 << ScriptedServer::envelope(R"("yes")") << network << network;
        QTest::newRow("answered no") << respond << 200 << ScriptedServer::envelope("false") << network
                                     << QStringLiteral("FinEdit_failed");
    }
    void writesShowOneKey() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, accountKey);
        QFETCH(QString, financeKey);

        StorageFixture storage;
        auto server = std::make_unique<ScriptedServer>();
        QVERIFY(server->isListening());
        AppBinding::bindAs(server->baseUrl());
        if (kind < 0) {
            server.reset();
        } else {
            Reply reply = Reply::respond(status, body);
            reply.kind = Reply::Kind(kind);
            server->setFallback(reply);
        }
        AppControllerNetworkOps* ops = Registry::instance().find<AppControllerNetworkOps>();
        AppController* app = Registry::instance().find<AppController>();
        QVERIFY(ops && app);
        const VelbrookUser before = app->user();

        const AccountReply joined =
            QCoro::waitFor(ops->joinToDairy(QStringLiteral("owner@example.com"), QStringLiteral("KOD123")));
        QCOMPARE(joined, (AccountReply{false, accountKey}));
        const AccountReply renamed =
            QCoro::waitFor(ops->editUserInfo(QStringLiteral("Yeni Çiftlik"), QStringLiteral("Ayşe")));
        QCOMPARE(renamed, (AccountReply{false, accountKey}));
        const AccountReply left = QCoro::waitFor(ops->leaveDairy());
        QCOMPARE(left, (AccountReply{false, accountKey}));
        QCOMPARE(app->user(), before);

        UserSettings settings;
        settings.currency = QStringLiteral("EUR");
        const std::pair<bool, QString> saved = QCoro::waitFor(ops->updateUserSettings(settings));
        QCOMPARE(saved, std::make_pair(false, accountKey));

        FinController* finance = Registry::instance().find<FinController>();
        QVERIFY(finance);
        QCOMPARE(QCoro::waitFor(finance->editFinItem(financeItem())), financeKey);
        if (server)
            QVERIFY(!server->bodiesTo("finedit").isEmpty());
    }
};

QTEST_MAIN(TstFailureKeys)
#include "tst_failure_keys.moc"
