// The finance controller against replies the stand-in never gives: an older load answering last, a
// failed load while a category is chosen, writes answered with another kind or false, and the bodies on
// the wire.
#include "app_controller.h"
#include "clock.h"
#include "fin_controller.h"
#include "initial_binding.h"
#include "localization.h"
#include "registry.h"
#include "scripted_binding.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray finList(const char* cat, double gelir) {
    return ScriptedServer::envelope(
        QByteArray(R"({"list":[{"id":1,"type":"gelir","tutar":10,"cat":")") + cat +
        R"(","notes":"","gdate":"2025-05-02","pdate":"2025-05-02","method":"cash","paid":1}],"gelir":)" +
        QByteArray::number(gelir) + R"(,"gider":0})");
}

} // namespace

class TstFinReplies : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedBinding> bound_;
    FinController* ctrl_ = nullptr;

private slots:
    void init() {
        Clock::setNow(QDateTime(QDate(2025, 5, 31), QTime(10, 30)));
        bound_ = std::make_unique<ScriptedBinding>();
        QVERIFY(bound_->isBound());
        bound_->server.respond(200, ScriptedServer::envelope(R"({"gelir":["Süt"],"gider":[]})"));
        ctrl_ = Registry::instance().find<FinController>();
        QVERIFY(ctrl_);
        QTRY_COMPARE(ctrl_->incomeCats(), QStringList{"Süt"});
        bound_->server.respond(200, finList("Yem", 10));
        ctrl_->reload();
        QTRY_COMPARE(ctrl_->finItems().size(), 1);
    }
    void cleanup() {
        bound_.reset();
        Clock::reset();
    }

    // The month's days on the wire, the book by name, the farm id by the share.
    void listRequest() {
        const QJsonObject body = bound_->sentTo("finliste").last();
        QCOMPARE(body.keys(), (QStringList{"email", "end", "sid", "start", "type"}));
        QCOMPARE(body["sid"].toInteger(), 9);
        QCOMPARE(body["type"].toString(), QStringLiteral("gelir"));
        QCOMPARE(body["start"].toString(), QStringLiteral("2025-05-01"));
        QCOMPARE(body["end"].toString(), QStringLiteral("2025-05-31"));
    }

    // The previous month's answer arrives after the current one's: it is dropped.
    void lateReplyOfAnOlderLoadIsDropped() {
        bound_->server.respondLater(400, 200, finList("OLD", 1));
        bound_->server.respond(200, finList("NEW", 2));
        ctrl_->changeFinDates(1);
        QTRY_COMPARE(bound_->sentTo("finliste").size(), 2);
        ctrl_->changeFinDates(-1);
        QTRY_COMPARE(ctrl_->finItems().first().catText(), QStringLiteral("NEW"));
        // Both replies are in, the delayed older one too, once nothing is loading.
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl_->isLoading(), 10000);
        QCOMPARE(ctrl_->finItems().first().catText(), QStringLiteral("NEW"));
        QCOMPARE(ctrl_->incomeSum(), 2.0);
    }

    // A failed load clears the chosen category and keeps the items and totals.
    void failedLoadClearsTheFilterOnly() {
        ctrl_->tapCategory(QStringLiteral("Yem"));
        QVERIFY(ctrl_->hasCategoryFilter());
        bound_->server.respond(500, "");
        ctrl_->reload();
        QTRY_VERIFY(!ctrl_->hasCategoryFilter());
        QTRY_VERIFY(!ctrl_->isLoading());
        QCOMPARE(ctrl_->finItems().size(), 1);
        QCOMPARE(ctrl_->incomeSum(), 10.0);
    }

    // "success" is no id: nothing follows. A false edit counts as answered and reloads by its day, but
    // the dialog hears that nothing changed.
    void writesAnsweredOddly() {
        FinItem item = ctrl_->finItems().first();
        item.cat = QStringLiteral("Saman");
        bound_->server.respond(200, ScriptedServer::envelope(R"("success")"));
        QCOMPARE(QCoro::waitFor(ctrl_->addFinItems(FinType::gelir, {item})), QStringLiteral("error-network"));
        QCOMPARE(ctrl_->incomeCats(), QStringList{"Süt"});
        const qsizetype loads = bound_->sentTo("finliste").size();
        bound_->server.respond(200, ScriptedServer::envelope("false"));
        bound_->server.respond(200, finList("Saman", 10));
        QCOMPARE(QCoro::waitFor(ctrl_->editFinItem(item)), QStringLiteral("FinEdit_failed"));
        QCOMPARE(ctrl_->incomeCats(), (QStringList{"Süt", "Saman"}));
        QTRY_COMPARE(bound_->sentTo("finliste").size(), loads + 1);
        const QJsonObject edit = bound_->sentTo("finedit").last();
        QCOMPARE(edit.keys(), (QStringList{"fin", "sid"}));
    }

    // A payment that is not answered yet holds its own item only: another item's payment goes beside it
    // and its answer names that item; the waiting item is not asked a second time.
    void paymentsAnswerForTheirOwnItem() {
        const FinItem first = ctrl_->finItems().first();
        FinItem second = first;
        second.id = first.id + 1;
        QSignalSpy paid(ctrl_, &FinController::paid);
        bound_->server.staySilent();
        bound_->server.respond(200, ScriptedServer::envelope("true"));
        ctrl_->payItem(first, Clock::now());
        QTRY_COMPARE(bound_->sentTo("finpaid").size(), 1);
        ctrl_->payItem(first, Clock::now());
        ctrl_->payItem(second, Clock::now());
        QTRY_COMPARE(paid.size(), 1);
        QCOMPARE(paid.first().first().toLongLong(), second.id);
        QVERIFY(ctrl_->isPaying(first.id));
        QVERIFY(!ctrl_->isPaying(second.id));
        QVERIFY(ctrl_->paying());
        const QList<QJsonObject> sent = bound_->sentTo("finpaid");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0]["fid"].toInteger(), first.id);
        QCOMPARE(sent[1]["fid"].toInteger(), second.id);
    }

    // A payment or a delete answered with false says so in the finance page's words, translated, and the
    // list reloads to show what the service kept.
    void falseAnswersSayWhatFailed_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("key");
        QTest::newRow("payment") << "finpaid"
                                 << "FinPaid_failed";
        QTest::newRow("delete") << "findelete"
                                << "FinDelete_failed";
    }
    void falseAnswersSayWhatFailed() {
        QFETCH(QString, endpoint);
        QFETCH(QString, key);
        const FinItem item = ctrl_->finItems().first();
        QSignalSpy payFailed(ctrl_, &FinController::payFailed);
        QSignalSpy deleteFailed(ctrl_, &FinController::deleteFailed);
        const qsizetype loads = bound_->sentTo("finliste").size();
        bound_->server.respond(200, ScriptedServer::envelope("false"));
        bound_->server.respond(200, finList("Yem", 10));
        const bool paying = endpoint == QLatin1String("finpaid");
        QVERIFY(!(paying ? QCoro::waitFor(ctrl_->finItemPaid(QStringLiteral("2025-05-31"), item))
                         : QCoro::waitFor(ctrl_->deleteFinItem(item))));
        QCOMPARE(bound_->sentTo(qPrintable(endpoint)).size(), 1);
        const QSignalSpy& failed = paying ? payFailed : deleteFailed;
        QCOMPARE(failed.size(), 1);
        const QString message = failed.first().last().toString();
        QCOMPARE(message, Localization::instance().translate(key));
        QVERIFY(message != key);
        QCOMPARE((paying ? deleteFailed : payFailed).size(), 0);
        QTRY_COMPARE(bound_->sentTo("finliste").size(), loads + 1);
    }
};

QTEST_MAIN(TstFinReplies)
#include "tst_fin_replies.moc"
