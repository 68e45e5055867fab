// The farm service's transport and envelope, and its call log, tested against the real executable.
#include "service_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// 4194304 bytes. A body of exactly this length is accepted and one byte more is answered with 413,
// so both sides of the edge are tested.
constexpr qsizetype kBodyLimit = 4 * 1024 * 1024;

// {"a":"xxxx…"} of exactly `size` bytes.
QByteArray objectOfSize(qsizetype size) {
    // The opening takes 6 bytes and the closing 2, so the filler is size - 8 characters: 4194296
    // of them for a body at the limit. The size asked for must be at least 8.
    QByteArray body = R"({"a":")";
    body += QByteArray(size - body.size() - 2, 'x');
    body += R"("})";
    return body;
}

} // namespace

// The table-driven tests share one running service, started before any of them. Each row sends a
// single request and checks the whole reply, so rows do not depend on each other. The log test
// starts a service of its own, because it counts lines from zero and has to stop the process to
// see the last of them.
class TestServiceTransport : public QObject {
    Q_OBJECT

    ServiceProcess m_service;

private slots:
    // A failure here makes Qt Test skip the remaining tests, so none runs against a service that
    // is not listening.
    void initTestCase() {
        QVERIFY(m_service.start());
        QVERIFY(m_service.port() != 0);
    }

    void envelope_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("error");

        const QByteArray json = "application/json";
        QTest::newRow("ping") << "/app1/ping" << QByteArray("{}") << json << "";
        QTest::newRow("ping ignores its body") << "/app1/ping" << QByteArray("not json") << json << "";
        QTest::newRow("ping without body") << "/app1/ping" << QByteArray() << QByteArray() << "";
        QTest::newRow("unknown endpoint")
            << "/app1/cowlist9" << QByteArray("{}") << json << "svcerr_endpoint";
        // Everything after /app1/ has to match a name exactly; a different case, a further segment
        // or nothing at all is refused as an unknown endpoint.
        QTest::newRow("names are case-sensitive")
            << "/app1/Ping" << QByteArray("{}") << json << "svcerr_endpoint";
        QTest::newRow("deeper path") << "/app1/ping/more" << QByteArray("{}") << json << "svcerr_endpoint";
        QTest::newRow("no name") << "/app1/" << QByteArray("{}") << json << "svcerr_endpoint";
        // The body is JSON whatever the header claims, so these pass the body check and reach the name.
        QTest::newRow("form content type")
            << "/app1/nosuch" << QByteArray(R"({"a":1})") << QByteArray("application/x-www-form-urlencoded")
            << "svcerr_endpoint";
        QTest::newRow("no content type")
            << "/app1/nosuch" << QByteArray("{}") << QByteArray() << "svcerr_endpoint";

        const QList<std::pair<const char*, QByteArray>> malformed = {
            {"array", "[1]"},
            {"text", R"("{}")"},
            {"number", "12"},
            {"null", "null"},
            {"empty", ""},
            {"not json", "sid=1"},
            {"trailing bytes", "{} {}"},
            {"invalid utf-8", "{\"a\":\"\xff\"}"},
            {"nul in a text", R"({"a":"x\u0000y"})"},
            {"nul in a nested key", R"({"a":[{"b\u0000":1}]})"},
        };
        for (const auto& [name, body] : malformed)
            QTest::newRow(name) << "/app1/nosuch" << body << json << "svcerr_invalid";
    }
    void envelope() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, error);

        const ServiceProcess::HttpReply reply = m_service.send("POST", path, body, {}, contentType);
        // Refusals also come with status 200; only the error field tells them from success.
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, QByteArray("application/json; charset=utf-8"));
        // With exceptions off, a broken body gives a discarded value, which fails the object check
        // below and prints the reply.
        const ordered_json envelope = ordered_json::parse(reply.body.toStdString(), nullptr, false);
        QVERIFY2(envelope.is_object(), reply.body.constData());
        QCOMPARE(envelope.size(), std::size_t(2));
        // ordered_json keeps the order of the text, so this checks which key was sent first; the
        // default json type would sort "data" ahead of "error".
        QCOMPARE(envelope.begin().key(), std::string("error"));
        QCOMPARE(QString::fromStdString(envelope.at("error").get<std::string>()), error);
        // Success carries data true here; every refusal carries data null.
        QCOMPARE(envelope.at("data"), error.isEmpty() ? ordered_json(true) : ordered_json(nullptr));
    }

    void transportStatus_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        QTest::newRow("GET on an endpoint") << QByteArray("GET") << "/app1/ping" << QByteArray() << 405;
        QTest::newRow("PUT on an endpoint") << QByteArray("PUT") << "/app1/ping" << QByteArray("{}") << 405;
        QTest::newRow("GET on an unknown name") << QByteArray("GET") << "/app1/nosuch" << QByteArray() << 404;
        QTest::newRow("GET on the root") << QByteArray("GET") << "/" << QByteArray() << 404;
        QTest::newRow("POST outside app1") << QByteArray("POST") << "/app2/ping" << QByteArray("{}") << 404;
        QTest::newRow("body at the limit")
            << QByteArray("POST") << "/app1/nosuch" << objectOfSize(kBodyLimit) << 200;
        QTest::newRow("body over the limit")
            << QByteArray("POST") << "/app1/nosuch" << objectOfSize(kBodyLimit + 1) << 413;
        // Ping ignores what its body says, but not how long it is.
        QTest::newRow("ping over the limit")
            << QByteArray("POST") << "/app1/ping" << objectOfSize(kBodyLimit + 1) << 413;
    }
    void transportStatus() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);

        const ServiceProcess::HttpReply reply = m_service.send(method, path, body);
        QCOMPARE(reply.status, status);
        // Only the body exactly at the limit gets here. Its endpoint error, not svcerr_invalid,
        // shows that the whole object was read and accepted.
        if (status == 200)
            QCOMPARE(reply.body, QByteArray(R"({"error":"svcerr_endpoint","data":null})"));
        else
            QVERIFY2(reply.body.isEmpty(),
                     reply.body.left(200).constData()); // transport faults have no envelope
    }

    // The log is written in batches: lines show up while the service runs, and a clean stop loses none.
    void callLog() {
        ServiceProcess logged;
        logged.setCaptureOutput(true);
        QVERIFY(logged.start());
        constexpr int kCalls = 40;
        for (int i = 0; i < kCalls; ++i)
            QCOMPARE(logged.post(QStringLiteral("ping"), "{}"), QByteArray(R"({"error":"","data":true})"));
        QCOMPARE(logged.send("POST", QStringLiteral("/app1/nosuch"), "{}").status, 200);
        QCOMPARE(logged.send("GET", QStringLiteral("/nowhere")).status, 404);

        const auto pingLines = [&logged] { return int(logged.output().count("ping - 200 - ")); };
        // One line is enough at this point, since later batches may still be pending; it must
        // appear before the stop to show that the log is written during the run.
        QTRY_VERIFY_WITH_TIMEOUT(pingLines() > 0, 3000);
        logged.stop();
        // The exact count waits for the stop, which has to write out whatever was still batched.
        QCOMPARE(pingLines(), kCalls);
        const QByteArray log = logged.output();
        // An unknown name is logged as such, never as the text of the path.
        QVERIFY(log.contains("unknown endpoint - 200 svcerr_endpoint "));
        QVERIFY(!log.contains("nosuch"));
        QVERIFY(log.contains("unknown path 404 "));
    }
};

// Runs the tests under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestServiceTransport)
#include "tst_service_transport.moc"
