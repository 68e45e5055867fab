// The scripted server is what later client tests lean on for answers the service never gives, so its
// replies, silences and captured requests must be exactly what was scripted.
#include "scripted_server.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QtTest>

// The cases send real HTTP requests to a ScriptedServer of their own, so they check both what a
// client receives and what the server has recorded.
class TestScriptedServer : public QObject {
    Q_OBJECT

private:
    struct Outcome {
        int status = 0;
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
    };

    // Sends one POST and runs a local event loop until the reply finishes. An error or the
    // transfer timeout finishes it too, so a silent server cannot hang the test. The result is
    // copied out, because the reply and its network manager are gone when this returns.
    Outcome post(ScriptedServer& server, const QByteArray& body, int timeoutMs = 5000) {
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        QUrl url = server.baseUrl();
        url.setPath(QStringLiteral("/app1/cowlist1"));
        QNetworkRequest request(url);
        request.setTransferTimeout(timeoutMs);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer abc");
        QNetworkReply* reply = network.post(request, body);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Without a response there is no status attribute, and the empty variant converts to 0. A
        // reply that was aborted may be closed already, hence the check before reading.
        Outcome outcome{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                        reply->isOpen() ? reply->readAll() : QByteArray(), reply->error()};
        delete reply;
        return outcome;
    }

private slots:
    void answersAsScripted_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("expectedStatus");
        QTest::addColumn<bool>("expectError");

        using Kind = ScriptedServer::Reply::Kind;
        // Qt reports a status of 400 or more as an error but still delivers the body, so this row
        // expects both.
        QTest::newRow("server error") << int(Kind::Respond) << 503 << QByteArray("down") << 503 << true;
        QTest::newRow("other 2xx") << int(Kind::Respond) << 201 << QByteArray("{}") << 201 << false;
        // The network layer does not parse the body: cut-off JSON arrives as a plain success.
        QTest::newRow("broken json") << int(Kind::Respond) << 200 << QByteArray("{\"error\":") << 200
                                     << false;
        QTest::newRow("silent") << int(Kind::Silent) << 0 << QByteArray() << 0 << true;
        // The client has the status line before the connection breaks, so it sees 200 together
        // with an error; the 0 in the status column is not what it receives.
        QTest::newRow("dropped mid-reply") << int(Kind::Drop) << 0 << QByteArray() << 200 << true;
    }
    void answersAsScripted() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, expectedStatus);
        QFETCH(bool, expectError);

        ScriptedServer server;
        QVERIFY(server.isListening());
        ScriptedServer::Reply reply = ScriptedServer::Reply::respond(status, body);
        // The reply is built as an ordinary one and its kind then replaced, so that one body
        // serves the three kinds.
        reply.kind = ScriptedServer::Reply::Kind(kind);
        server.enqueue(reply);
        // The 500 ms are what ends the silent row; the other rows finish by the server's action.
        const Outcome outcome = post(server, R"({"sid":1})", 500);
        QCOMPARE(outcome.status, expectedStatus);
        QCOMPARE(outcome.error != QNetworkReply::NoError, expectError);
        // Silent and dropped replies have no complete body to compare; the 503 row does, although
        // it is an error.
        if (!expectError || expectedStatus >= 400)
            QCOMPARE(outcome.body, body);
        QCOMPARE(server.requests().size(), 1);
    }

    void recordsRequestsAndFallsBack() {
        ScriptedServer server;
        server.respond(200, R"({"error":"svcerr_farm","data":null})");
        QCOMPARE(post(server, R"({"sid":1})").body, QByteArray(R"({"error":"svcerr_farm","data":null})"));
        // The script is used up: the fallback answers.
        QCOMPARE(post(server, R"({"sid":2})").body, QByteArray(R"({"error":"","data":true})"));

        QCOMPARE(server.requests().size(), 2);
        const ScriptedServer::Request& first = server.requests().at(0);
        QCOMPARE(first.method, QByteArray("POST"));
        QCOMPARE(first.path, QByteArray("/app1/cowlist1"));
        // Sent as "Authorization" and looked up in lower case: header names do not depend on case.
        QCOMPARE(first.header("authorization"), QByteArray("Bearer abc"));
        QCOMPARE(first.body, QByteArray(R"({"sid":1})"));
        QCOMPARE(server.requests().at(1).body, QByteArray(R"({"sid":2})"));
    }

    // A late reply counts as answered once it is written, and as taken only once the client lets go of its
    // reply object, which is what tests wait for before they check that a late answer was ignored.
    void countsAnsweredAndTaken() {
        ScriptedServer server;
        server.respondLater(300, 200, "late");
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        QUrl url = server.baseUrl();
        url.setPath(QStringLiteral("/app1/cowlist1"));
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply* reply = network.post(request, QByteArray("{}"));
        // The server holds its answer back for 300 ms, which leaves time to see the request
        // received and still unanswered.
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.answeredCount(), 0);
        QSignalSpy answered(&server, &ScriptedServer::answered);
        QVERIFY(answered.wait());
        QCOMPARE(server.answeredCount(), 1);
        // The answer being written does not mean the client has read it: that needs further rounds
        // of the event loop.
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->readAll(), QByteArray("late"));
        // The reply is finished and read, but its object still exists, so it must not count as
        // taken yet.
        QCOMPARE(server.takenCount(), 0);
        // Deletion is left to the event loop, which has to run before the count can change.
        reply->deleteLater();
        QVERIFY(server.waitForTaken());
        QCOMPARE(server.takenCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestScriptedServer)
#include "tst_support_scripted_server.moc"
