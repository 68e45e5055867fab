// The client's request builder and reply gate against scripted answers: what reaches the caller, which
// failure reaches onError, and what goes out on the wire, for the answers the real service never gives.
#include "account_endpoints.h"
#include "console_capture.h"
#include "json_read.h"
#include "reply_converters.h"
#include "rest_api.h"
#include "scripted_server.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A catalogue row as far as these tests need one.
struct FeedRow {
    qint64 id = 0;
    QString name;

    // Rejects the whole row when `id` is missing or is not an integer, while a missing `name`
    // leaves the empty default. So {"id":2} is a good row and {"id":"2"} gives nullopt.
    static std::optional<FeedRow> fromJson(simdjson::dom::element json) {
        FeedRow row;
        JsonReader r(json);
        r.required("id", row.id).defaulted("name", row.name);
        return r.result(row);
    }
};

// One part of a form body. The two header values are stored without their header name, and
// `contentType` stays empty when the part carries no such header, which uploadForm relies on for
// text fields.
struct Part {
    QByteArray disposition;
    QByteArray contentType;
    QByteArray body;
};

// Splits a multipart/form-data body by the boundary of its Content-Type.
QList<Part> multipartParts(const ScriptedServer::Request& request) {
    // A request that is not multipart, or that names no boundary, gives an empty list. The caller
    // must therefore compare the number of parts before it indexes into them.
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    // The 9 is the length of "boundary=". Everything up to the end of the header is taken, so the
    // boundary has to be the last parameter.
    QByteArray boundary = type.mid(at + 9);
    // The boundary may be sent in quotes, which belong to the header syntax and do not appear in
    // the body's delimiter lines.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    QList<Part> parts;
    QByteArray text = request.body;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = text.indexOf(delimiter);
    // At the top of each round `pos` stands on the first dash of a delimiter.
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes straight after the delimiter mark the end of the form, so no part follows.
        if (text.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        // The line break before a delimiter belongs to the delimiter. Searching for both together
        // keeps those two bytes out of the part's body, and a body that itself ends in a line
        // break keeps its own.
        const qsizetype next = text.indexOf(QByteArray("\r\n" + delimiter), pos);
        if (next < 0)
            break;
        const QByteArray raw = text.mid(pos, next - pos);
        // The first blank line ends the part's headers. A later one is content, so a binary body
        // may contain the same four bytes.
        const qsizetype split = raw.indexOf("\r\n\r\n");
        Part part;
        // Splitting at the line feed leaves a carriage return at the end of each line, which
        // trimmed() takes off.
        for (const QByteArray& line : raw.left(split).split('\n')) {
            const QByteArray clean = line.trimmed();
            // Header names are matched in lower case, but the value is cut from the untouched line
            // so that file names keep their case. 20 and 13 are the lengths of the two prefixes,
            // colon included.
            if (clean.toLower().startsWith("content-disposition:"))
                part.disposition = clean.mid(20).trimmed();
            else if (clean.toLower().startsWith("content-type:"))
                part.contentType = clean.mid(13).trimmed();
        }
        // Skips the four bytes of the blank line and keeps the rest byte for byte, without
        // trimming.
        part.body = raw.mid(split + 4);
        parts.append(part);
        // Steps over the line break only, so that `pos` is again on the dashes of the next
        // delimiter, as the loop expects.
        pos = next + 2;
    }
    return parts;
}

const BasicRequest kFarm{7, QStringLiteral("ayse@example.com")};

// Endpoints of other families, as their catalogue lines will read.
constexpr Endpoint<BasicRequest, ReplyConverters::integer, FarmScope::Farm> addherd{"addherd"};
// The same line read on a worker, as the year-long lists are: the body is taken as it arrives.
constexpr Endpoint<BasicRequest, ReplyConverters::integer, FarmScope::Farm, FarmIdFrom::Rule, DecodeOn::worker>
    addherdOnWorker{"addherd"};
// Differs from the next endpoint in its converter: here the text "success" gives no result, there
// it gives true.
constexpr Endpoint<BasicRequest, ReplyConverters::yesNo, FarmScope::Farm> syncedit{"syncedit"};
constexpr Endpoint<BasicRequest, ReplyConverters::yesNoOrSuccess, FarmScope::Farm> undodelcow{"undodelcow"};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. initTestCase runs once, before all the others.
class TstClientEnvelope : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void postReply_data();
    void postReply();
    void yesNoEndpoints_data();
    void yesNoEndpoints();
    void postRequestOnTheWire();
    void sessionTokenHeader();
    void getReply_data();
    void getReply();
    void uploadForm_data();
    void uploadForm();
    void uploadFailuresAreLogged();
};

void TstClientEnvelope::initTestCase() {
    // Has to happen before the upload tests, since uploadFailuresAreLogged counts the messages
    // captured from here on.
    ConsoleCapture::install();
}

void TstClientEnvelope::postReply_data() {
    // Carried as a plain int and cast back to Reply::Kind in postReply.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // An empty optional means the caller gets no result, which keeps a missing answer apart from a
    // returned 0.
    QTest::addColumn<std::optional<qint64>>("expected");
    // The exact list of descriptions onError must receive, in order. An empty list means the
    // handler must not be called at all.
    QTest::addColumn<QStringList>("errors");

    using Kind = ScriptedServer::Reply::Kind;
    const int respond = int(Kind::Respond);
    const std::optional<qint64> none;
    const QStringList quiet;
    const QStringList unusable{QStringLiteral("no usable reply")};
    // Builds the description expected for a refused status: status(404) gives the list with the
    // one text "status 404".
    const auto status = [](int code) { return QStringList{QStringLiteral("status %1").arg(code)}; };
    QTest::newRow("data") << respond << 200 << QByteArray(R"({"error":"","data":12})")
                          << std::optional<qint64>(12) << quiet;
    QTest::newRow("data 0 is a result")
        << respond << 200 << QByteArray(R"({"error":"","data":0})") << std::optional<qint64>(0) << quiet;
    QTest::newRow("error null, data")
        << respond << 200 << QByteArray(R"({"error":null,"data":3})") << std::optional<qint64>(3) << quiet;
    QTest::newRow("error beside data is ignored")
        << respond << 200 << QByteArray(R"({"error":"x","data":4})") << std::optional<qint64>(4) << quiet;
    QTest::newRow("error without data") << respond << 200 << QByteArray(R"({"error":"svcerr_farm"})") << none
                                        << QStringList{QStringLiteral("svcerr_farm")};
    // A null `data` counts as no data, so the error text decides the outcome just as when the key
    // is absent.
    QTest::newRow("error with data null") << respond << 200 << QByteArray(R"({"error":"x","data":null})")
                                          << none << QStringList{QStringLiteral("x")};
    // An empty error text says nothing about a failure, so with no data either the answer is
    // reported as unusable, not as an error with an empty message.
    QTest::newRow("empty error, data null")
        << respond << 200 << QByteArray(R"({"error":"","data":null})") << none << unusable;
    QTest::newRow("empty object") << respond << 200 << QByteArray("{}") << none << unusable;
    // Only 200 is accepted. This body would give 1 under a 200, yet the status alone refuses it.
    QTest::newRow("201") << respond << 201 << QByteArray(R"({"error":"","data":1})") << none << status(201);
    QTest::newRow("204") << respond << 204 << QByteArray() << none << status(204);
    QTest::newRow("302 is not followed")
        << respond << 302 << QByteArray(R"({"error":"","data":1})") << none << status(302);
    QTest::newRow("404 with an envelope")
        << respond << 404 << QByteArray(R"({"error":"","data":1})") << none << status(404);
    QTest::newRow("500") << respond << 500 << QByteArray(R"({"error":"svcerr_internal","data":null})") << none
                         << status(500);
    // `error` must be a text or null. A number spoils the whole envelope although `data` is fine,
    // unlike the row above where a text beside data is ignored.
    QTest::newRow("error is a number")
        << respond << 200 << QByteArray(R"({"error":3,"data":1})") << none << unusable;
    QTest::newRow("body is a list") << respond << 200 << QByteArray("[1,2]") << none << unusable;
    QTest::newRow("body is plain text") << respond << 200 << QByteArray("fine") << none << unusable;
    QTest::newRow("cut-off JSON") << respond << 200 << QByteArray(R"({"error":"","data":)") << none
                                  << unusable;
    // The text "12" is not converted to the number 12.
    QTest::newRow("data of another shape")
        << respond << 200 << QByteArray(R"({"error":"","data":"12"})") << none << unusable;
    // 12.0 has a whole value but is written as a real, and the integer converter does not round or
    // narrow it.
    QTest::newRow("real where an integer is due")
        << respond << 200 << QByteArray(R"({"error":"","data":12.0})") << none << unusable;
    // Arrives in many parts (see postReply): each is taken in turn, none lost or doubled.
    QTest::newRow("large body") << respond << 200
                                << QByteArray(R"({"error":"","pad":")" + QByteArray(3 << 20, 'x') + R"(","data":5})")
                                << std::optional<qint64>(5) << quiet;
    // The request went out: the service may have done it, which the caller is told apart.
    const QStringList lost{QStringLiteral("answer lost")};
    // The status column has no bearing on the expected outcome here: a reply broken off under a
    // 200 is still reported as lost.
    QTest::newRow("connection dropped mid-reply") << int(Kind::Drop) << 200 << QByteArray() << none << lost;
    QTest::newRow("no answer: time-out") << int(Kind::Silent) << 0 << QByteArray() << none << lost;
}

void TstClientEnvelope::postReply() {
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(std::optional<qint64>, expected);
    QFETCH(QStringList, errors);

    // Read where the call was made and on a worker, the same answer gives the same outcome.
    for (const bool onWorker : {false, true}) {
        // Server and client are new in each pass, so the request count checked below belongs to
        // one call only.
        ScriptedServer server;
        ScriptedServer::Reply reply = ScriptedServer::Reply::respond(status, body);
        // respond() fills in status and body, then the kind is replaced, which turns the same
        // reply into a dropped or silent one for the last two rows.
        reply.kind = ScriptedServer::Reply::Kind(kind);
        // With 65536 bytes to a part, the 3145728 filler bytes of the large body alone take 48
        // parts.
        reply.partBytes = 64 * 1024;
        // Gives the client a real target to go to. If it followed it, it would meet the fallback
        // answer and the result 99 would show.
        if (status == 302)
            reply.headers.append(std::make_pair(QByteArray("Location"), QByteArray("/app1/elsewhere")));
        server.enqueue(reply);
        // Whatever follows the script would be a second request: it must not be answered with a result.
        server.setFallback(ScriptedServer::Reply::respond(200, R"({"error":"second request","data":99})"));

        RestApi api(server.baseUrl(), 1s);
        QStringList seen;
        // Capturing `seen` by reference is sound because waitFor returns only after the call has
        // finished, while `seen` is still in scope.
        const auto onError = [&seen](const CallFailure& e) { seen << e.describe(); };
        QElapsedTimer clock;
        clock.start();
        const std::optional<qint64> result = onWorker ? QCoro::waitFor(api.call(addherdOnWorker, kFarm, onError))
                                                      : QCoro::waitFor(api.call(addherd, kFarm, onError));
        const QString where = onWorker ? QStringLiteral("on a worker") : QStringLiteral("where called");
        QVERIFY2(result == expected, qPrintable(where));
        // Comparing the whole list also catches a handler that is called twice for one failure.
        QVERIFY2(seen == errors, qPrintable(QString(where + u": " + seen.join(u", "))));
        // One request means that the call neither retried nor followed the redirect.
        QCOMPARE(server.requests().size(), 1);
        // Ended by the short time-out, long before the usual one would, however busy the machine.
        QVERIFY2(clock.elapsed() < RestApi::kTransferTimeout.count(), "the short time-out must end the call");
    }
}

// Yes/no replies: only some endpoints take the text "success" as yes.
void TstClientEnvelope::yesNoEndpoints_data() {
    QTest::addColumn<bool>("successCounts");
    // A raw JSON value that is pasted into the envelope, so a text must bring its own quotes.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<std::optional<bool>>("expected");

    QTest::newRow("yes/no: true") << false << QByteArray("true") << std::optional<bool>(true);
    QTest::newRow("yes/no: false is a result") << false << QByteArray("false") << std::optional<bool>(false);
    // An empty optional is not the same as false: "no" is an answer, this is the lack of one.
    QTest::newRow("yes/no: \"success\"") << false << QByteArray(R"("success")") << std::optional<bool>();
    QTest::newRow("yes/no: 1") << false << QByteArray("1") << std::optional<bool>();
    QTest::newRow("or success: \"success\"")
        << true << QByteArray(R"("success")") << std::optional<bool>(true);
    QTest::newRow("or success: false") << true << QByteArray("false") << std::optional<bool>(false);
    QTest::newRow("or success: other text") << true << QByteArray(R"("done")") << std::optional<bool>();
}

void TstClientEnvelope::yesNoEndpoints() {
    QFETCH(bool, successCounts);
    QFETCH(QByteArray, data);
    QFETCH(std::optional<bool>, expected);

    ScriptedServer server;
    // For the value true the body becomes {"error":"","data":true}.
    server.respond(200, R"({"error":"","data":)" + data + "}");
    RestApi api(server.baseUrl(), 2s);
    QCOMPARE(successCounts ? QCoro::waitFor(api.call(undodelcow, kFarm))
                           : QCoro::waitFor(api.call(syncedit, kFarm)),
             expected);
}

void TstClientEnvelope::postRequestOnTheWire() {
    ScriptedServer server;
    server.respond(200, R"({"error":"","data":{"units":"birim_metric","currency":"TRY"}})");
    QUrl url = server.baseUrl();
    // The prefix ends in a slash and must be joined to app1/sidsettings without doubling it,
    // giving /farm/app1/sidsettings.
    url.setPath(QStringLiteral("/farm/")); // a service behind a path prefix
    RestApi api(url, 2s);

    const std::optional<UserSettings> settings = QCoro::waitFor(api.call(Endpoints::sidsettings, kFarm));
    // Ends the test when there is no result, so that the dereferences below are valid.
    QVERIFY(settings);
    QCOMPARE(settings->currency, QStringLiteral("TRY"));
    QCOMPARE(settings->weanday, 60); // defaulted

    QCOMPARE(server.requests().size(), 1);
    const ScriptedServer::Request& sent = server.requests().constFirst();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.path, QByteArray("/farm/app1/sidsettings"));
    QVERIFY(sent.header("Content-Type").startsWith("application/json"));
    // A literal comparison: key order, the absence of spaces and the unquoted number all count.
    QCOMPARE(sent.body, QByteArray(R"({"sid":7,"email":"ayse@example.com"})"));
}

void TstClientEnvelope::sessionTokenHeader() {
    // No answer is scripted, so every call gets the server's default one. dlogout reads it as yes,
    // while feedList cannot make rows of it and gives nullopt.
    ScriptedServer server;
    RestApi api(server.baseUrl(), 2s);
    // value_or(false) makes a missing result fail the check just like a "no".
    QVERIFY(QCoro::waitFor(api.call(Endpoints::dlogout, {})).value_or(false));
    api.setSessionToken(QStringLiteral("tok-1_A"));
    QVERIFY(api.hasSessionToken());
    QVERIFY(QCoro::waitFor(api.call(Endpoints::dlogout, {})).value_or(false));
    // The result matters less than the request: this is the GET, whose token header is checked as
    // requests()[2].
    QVERIFY(QCoro::waitFor(api.feedList<FeedRow>(QStringLiteral("en"))) == std::nullopt);
    // A text that would break the header is never sent.
    api.setSessionToken(QStringLiteral("tok\r\nX-Other: 1"));
    // The refused text also clears the token set before it. The next call goes out without any
    // token, not with the old "tok-1_A".
    QVERIFY(!api.hasSessionToken());
    QVERIFY(QCoro::waitFor(api.call(Endpoints::dlogout, {})).value_or(false));

    // The indexes below follow the order of the calls: without a token, with it, the GET with it,
    // and after the refused token.
    QCOMPARE(server.requests().size(), 4);
    QCOMPARE(server.requests()[0].header("Authorization"), QByteArray());
    QCOMPARE(server.requests()[0].path, QByteArray("/app1/dlogout"));
    QCOMPARE(server.requests()[0].body, QByteArray("{}"));
    QCOMPARE(server.requests()[1].header("Authorization"), QByteArray("Bearer tok-1_A"));
    QCOMPARE(server.requests()[2].header("Authorization"), QByteArray("Bearer tok-1_A"));
    QCOMPARE(server.requests()[3].header("Authorization"), QByteArray());
    QCOMPARE(server.requests()[3].header("X-Other"), QByteArray());
}

// The catalogue GET: only a 200 envelope with data gives a result, and nothing reaches an error handler.
void TstClientEnvelope::getReply_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // -1 stands for no result, which keeps it apart from 0, a catalogue that arrived and is empty.
    QTest::addColumn<int>("rows");

    QTest::newRow("catalogue") << 200
                               << QByteArray(
                                      R"({"error":"","data":[{"id":1,"name":"Alfalfa hay"},{"id":2}]})")
                               << 2;
    QTest::newRow("empty catalogue") << 200 << QByteArray(R"({"error":"","data":[]})") << 0;
    QTest::newRow("refused") << 200 << QByteArray(R"({"error":"svcerr_invalid","data":null})") << -1;
    QTest::newRow("201") << 201 << QByteArray(R"({"error":"","data":[]})") << -1;
    // A single bad row discards the whole list. The readable row 1 is not handed over alone, since
    // a shortened catalogue would look complete.
    QTest::newRow("one row unreadable")
        << 200 << QByteArray(R"({"error":"","data":[{"id":1},{"id":"2"}]})") << -1;
    QTest::newRow("error not a text") << 200 << QByteArray(R"({"error":false,"data":[]})") << -1;
}

void TstClientEnvelope::getReply() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, rows);

    ScriptedServer server;
    server.respond(status, body);
    RestApi api(server.baseUrl(), 2s);
    const std::optional<QList<FeedRow>> feeds = QCoro::waitFor(api.feedList<FeedRow>());
    // Maps an empty optional to the -1 of the table, so one comparison covers both outcomes.
    QCOMPARE(feeds ? int(feeds->size()) : -1, rows);
    if (rows > 0)
        QCOMPARE(feeds->constFirst().name, QStringLiteral("Alfalfa hay"));

    const ScriptedServer::Request& sent = server.requests().constFirst();
    QCOMPARE(sent.method, QByteArray("GET"));
    // The interface language of the application's lookup, Turkish at start.
    QCOMPARE(sent.path, QByteArray("/app1/feedlist/tr"));
    QVERIFY(sent.body.isEmpty());
}

// What the photo uploads send: text fields first in their order, the e-mail filled in, null left out,
// and file parts named after the file's base name.
void TstClientEnvelope::uploadForm_data() {
    // Works together with `emailIsNull`: an empty optional means no entry when that is false, and
    // an entry holding null when it is true.
    QTest::addColumn<std::optional<QString>>("email"); // none: no "email" entry at all
    QTest::addColumn<bool>("emailIsNull");
    QTest::addColumn<QStringList>("textParts");
    QTest::addColumn<QString>("sentEmail");

    // With no entry to fill in, the address is added behind the last text field.
    const QStringList filledAtEnd{"sid", "hid", "name", "email"};
    QTest::newRow("no email entry") << std::optional<QString>() << false << filledAtEnd
                                    << QStringLiteral("ayse@example.com");
    QTest::newRow("empty email") << std::optional<QString>(QString()) << false
                                 << QStringList{"sid", "email", "hid", "name"}
                                 << QStringLiteral("ayse@example.com");
    // A null e-mail is filled in at its own place, whereas the null `note` in the same form is
    // dropped.
    QTest::newRow("null email") << std::optional<QString>() << true
                                << QStringList{"sid", "email", "hid", "name"}
                                << QStringLiteral("ayse@example.com");
    QTest::newRow("given email") << std::optional<QString>(QStringLiteral("ece@example.com")) << false
                                 << QStringList{"sid", "email", "hid", "name"}
                                 << QStringLiteral("ece@example.com");
}

void TstClientEnvelope::uploadForm() {
    QFETCH(std::optional<QString>, email);
    QFETCH(bool, emailIsNull);
    QFETCH(QStringList, textParts);
    QFETCH(QString, sentEmail);

    QTemporaryDir dir;
    // A name that carries a backslash: the part is still named after the text behind it.
    const QString path = dir.filePath(QStringLiteral("C:\\photos\\cow 1.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first two bytes are not valid UTF-8, so any conversion to text on the way would change
    // the body. The space after \xd8 also ends the hex escape.
    file.write("\xff\xd8 not really a jpeg");
    // Writes out the buffered bytes before the client opens the same file.
    file.close();

    UploadFields fields;
    // Put first on purpose of the order check: the file must still go out after all the text
    // fields.
    fields.append({QStringLiteral("img_file"), UploadFile{path}});
    fields.append({QStringLiteral("sid"), QStringLiteral("7")});
    if (email)
        fields.append({QStringLiteral("email"), *email});
    else if (emailIsNull)
        fields.append({QStringLiteral("email"), std::monostate()});
    // A number is sent as its decimal text, "41".
    fields.append({QStringLiteral("hid"), qint64(41)});
    fields.append({QStringLiteral("note"), std::monostate()});
    fields.append({QStringLiteral("name"), QStringLiteral("cow_image.jpg")});
    fields.append({QStringLiteral("raw"), QByteArray("bytes")});

    ScriptedServer server;
    // The list mixes a text and a number, and anyTexts turns the 3 into "3".
    server.respond(200, R"({"error":"","data":["a.jpg",3]})");
    RestApi api(server.baseUrl(), 2s);
    api.setSessionToken(QStringLiteral("tok"));
    const std::optional<QList<QString>> names = QCoro::waitFor(
        api.uploadRequest<QList<QString>>(QStringLiteral("addsireimg"), &ReplyConverters::anyTexts, fields,
                                          QStringLiteral("ayse@example.com")));
    QCOMPARE(names, std::optional<QList<QString>>(QList<QString>{"a.jpg", "3"}));

    const ScriptedServer::Request& sent = server.requests().constFirst();
    QCOMPARE(sent.path, QByteArray("/app1/addsireimg"));
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
    const QList<Part> parts = multipartParts(sent);
    // Four text parts plus `img_file` and `raw` make six; `note` must be missing. A mismatch ends
    // the test here, before the indexing below could run past the list.
    QCOMPARE(parts.size(), textParts.size() + 2);
    for (qsizetype i = 0; i < textParts.size(); ++i) {
        QCOMPARE(parts[i].disposition, QByteArray("form-data; name=\"" + textParts[i].toUtf8() + '"'));
        QCOMPARE(parts[i].contentType, QByteArray());
    }
    // Finds a part by the position of its key in `textParts`, which holds because the loop above
    // has matched the two orders. The key must be in that list.
    const auto text = [&](const char* key) {
        return parts[textParts.indexOf(QString::fromLatin1(key))].body;
    };
    QCOMPARE(text("sid"), QByteArray("7"));
    QCOMPARE(text("hid"), QByteArray("41"));
    QCOMPARE(text("email"), sentEmail.toUtf8());

    const Part& image = parts[textParts.size()];
    QCOMPARE(image.disposition, QByteArray(R"(form-data; name="img_file"; filename="cow 1.jpg")"));
    QCOMPARE(image.contentType, QByteArray("image/jpg"));
    QCOMPARE(image.body, QByteArray("\xff\xd8 not really a jpeg"));
    // Raw bytes have no file name of their own, so the part gets a fixed one, and its content type
    // differs from that of the .jpg file.
    const Part& raw = parts[textParts.size() + 1];
    QCOMPARE(raw.disposition, QByteArray(R"(form-data; name="raw"; filename="uploaded_image.jpg")"));
    QCOMPARE(raw.contentType, QByteArray("image/jpeg"));
    QCOMPARE(raw.body, QByteArray("bytes"));
}

void TstClientEnvelope::uploadFailuresAreLogged() {
    ScriptedServer server;
    // Answers are used up in order by requests that really arrive. The first upload sends none, so
    // this 500 meets the second upload and the error envelope meets the third.
    server.respond(500, "");
    server.respond(200, R"({"error":"svcerr_image","data":null})");
    RestApi api(server.baseUrl(), 2s);
    const auto upload = [&](const QString& file) {
        UploadFields fields;
        fields.append({QStringLiteral("sid"), QStringLiteral("7")});
        fields.append({QStringLiteral("img_file"), UploadFile{file}});
        return QCoro::waitFor(api.uploadRequest<bool>(QStringLiteral("addcowimg"), &ReplyConverters::yesNo,
                                                      fields, QStringLiteral("ayse@example.com")));
    };
    // Counts all matching messages since the last clear, so the expected number grows by one with
    // each failed upload.
    const auto uploadErrors = [] {
        return ConsoleCapture::messages().filter(QStringLiteral("Upload error: ")).size();
    };

    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("cow.jpg"));
    QFile file(present);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();

    // The captured messages are shared by all tests, and leftovers from earlier ones would upset
    // the counts.
    ConsoleCapture::messages().clear();
    // A file that cannot be read: nothing is sent.
    QCOMPARE(upload(dir.filePath(QStringLiteral("gone.jpg"))), std::optional<bool>());
    QCOMPARE(server.requests().size(), 0);
    QCOMPARE(uploadErrors(), 1);
    QCOMPARE(upload(present), std::optional<bool>());
    QCOMPARE(uploadErrors(), 2);
    QCOMPARE(upload(present), std::optional<bool>());
    QCOMPARE(uploadErrors(), 3);
    // Two requests for three uploads: the unreadable file stayed local and neither refused upload
    // was repeated.
    QCOMPARE(server.requests().size(), 2);
}

// Runs the tests under a QCoreApplication, which gives waitFor an event loop without needing a
// display. The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstClientEnvelope)
#include "tst_client_envelope.moc"
