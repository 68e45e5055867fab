// A busy farm office against the stand-in: CLIENTS keep-alive clients for SECONDS each, mixing the
// registry's reads and writes (list pages, details, rows, the dashboard, herd lists; events added and
// deleted, herd moves, per-cow milk entries, tasks added, ticked and deleted) over the demo farm. The same
// run measures the service limited to one core (taskset) and on every core, and prints the core count,
// the answers per second and p50 / p99 per endpoint of each. It fails on any error answer, any write
// lost (an acknowledged event that is not stored) and any dashboard count that differs from its list.
//
//   bench_service_office SERVICE_EXE [SECONDS [CLIENTS]]
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sys/prctl.h>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// Filled by all clients of one run without a lock, which holds because they all live on the one
// thread that runs the event loop.
struct Figures {
    std::map<std::string, std::vector<double>> millis; // per endpoint
    qint64 answers = 0;
    qint64 errors = 0;
    double seconds = 0;
    // Holds the text of the first ten error answers at most, while `errors` counts them all; the
    // checks at the end of a run add their findings here too.
    QStringList faults;
};

// One keep-alive client: sends one call, reads its answer, picks the next.
class Client : public QObject {
public:
    // Filled once before the clients start and only read by them. None of the three lists may be
    // empty, because `pick` draws from them without checking.
    struct Farm {
        std::vector<qint64> animals, cows, groups;
        QByteArray token;
    };

    // Returns before the connection stands. The connected signal sends the first call, and from
    // then on each complete answer sends the next one. The farm and the figures are held by
    // reference and must outlive the client.
    Client(quint16 port, const Farm& farm, Figures& figures, quint32 seed)
        : m_farm(farm), m_figures(figures), m_random(seed) {
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(&m_socket, &QTcpSocket::connected, this, [this] { next(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    // Lets the call in flight finish: its answer is still read and counted, and only then does the
    // client become idle.
    void stop() { m_stopped = true; }
    bool idle() const { return m_idle; }
    const std::vector<qint64>& keptEvents() const { return m_events; }

private:
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[std::size_t(m_random.bounded(int(from.size())))];
    }
    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }

    // The office's mix: mostly reading, a write in about every fourth call.
    std::pair<std::string, Json> nextCall() {
        // The bounds below rise, so each share is the gap to the bound before it: under 24 is 24
        // in a hundred for cowlist1, 24 to 39 is 16 for cowdetails. A new call placed in between
        // takes its share from the one after it.
        const int roll = m_random.bounded(100);
        static const char* const lists[] = {"all", "inek", "duve", "sagmal", "gebe", "kuru", "open", "hasta"};
        static const char* const orders[] = {"kupe", "isim", "dogum"};
        if (roll < 24)
            return {"cowlist1",
                    {{"sid", 1},
                     {"email", ""},
                     {"lang", "tr"},
                     {"list", lists[m_random.bounded(8)]},
                     {"herd", -1},
                     {"page", 1 + m_random.bounded(2)},
                     {"order", orders[m_random.bounded(3)]}}};
        if (roll < 40)
            return {"cowdetails", {{"sid", 1}, {"hid", pick(m_farm.animals)}}};
        if (roll < 50)
            return {"listcow", {{"sid", 1}, {"hid", pick(m_farm.animals)}}};
        if (roll < 62)
            return {"summary", {{"sid", 1}, {"email", ""}, {"yetki", Json::object()}}};
        if (roll < 68)
            return {"herdcows", {{"sid", 1}, {"herd", pick(m_farm.groups)}}};
        if (roll < 73)
            return {"damlist1", {{"sid", 1}, {"email", ""}}};
        // The note "bench" is the mark by which `run` counts the stored events at the end, so the
        // two texts have to stay the same.
        if (roll < 80)
            return {"addcowevt",
                    {{"sid", 1},
                     {"email", ""},
                     {"event",
                      {{"id", 0},
                       {"hid", pick(m_farm.animals)},
                       {"cat", "DW"},
                       {"date", today().toStdString() + " 10:00:00"},
                       {"deger", 0},
                       {"not", "bench"}}}}};
        // Only events this client added itself are deleted, newest first, so clients never race
        // for the same one. With none pending, a roll of 80 to 84 falls through to the herd move
        // below.
        if (roll < 85 && !m_pending.empty()) {
            const auto [animal, event] = m_pending.back();
            m_pending.pop_back();
            // Remembered until the answer comes; the event leaves m_events only once the service
            // has confirmed the deletion. One field is enough, as a client has one call in flight.
            m_deleting = event;
            return {"delcowevt", {{"sid", 1}, {"hid", animal}, {"eid", event}}};
        }
        if (roll < 89)
            return {"updcowherd", {{"sid", 1}, {"hid", pick(m_farm.animals)}, {"herd", pick(m_farm.groups)}}};
        if (roll < 93)
            return {"addcowmilk",
                    {{"sid", 1},
                     {"milk",
                      {{"hid", pick(m_farm.cows)},
                       {"milk", 12.5},
                       {"mdate", today().toStdString()},
                       {"period", m_random.bounded(2) ? "m" : "e"}}}}};
        // While the client has no task, rolls of 97 to 99 add one as well, so the code below
        // always finds a task to take.
        if (roll < 97 || m_tasks.empty())
            return {"addnotif",
                    {{"sid", 1},
                     {"hid", 0},
                     {"date", today().toStdString()},
                     {"title", "Yem siparişi"},
                     {"text", "Tedarikçiyi ara"}}};
        // The task leaves the list whether it is ticked or deleted, so each one is used once and a
        // ticked task is not deleted later.
        const qint64 task = m_tasks.back();
        m_tasks.pop_back();
        return m_random.bounded(2)
                   ? std::pair<std::string, Json>{"notiftoggle", {{"sid", 1}, {"nid", task}, {"done", 1}}}
                   : std::pair<std::string, Json>{"notifdelete", {{"sid", 1}, {"nid", task}}};
    }

    // The only place where a client becomes idle, and it is reached only between calls; `run` can
    // therefore take idle to mean that no answer is outstanding.
    void next() {
        if (m_stopped) {
            m_idle = true;
            return;
        }
        m_idle = false;
        auto [name, body] = nextCall();
        m_name = std::move(name);
        // Kept because the answer to an added event holds only the new id, while deleting it later
        // also needs the animal it was sent for.
        m_sentBody = body;
        const QByteArray json = QByteArray::fromStdString(body.dump());
        // Nothing of a later answer can be lost here, since no further call is sent before this
        // one is answered.
        m_buffer.clear();
        // Started before the write, so the time covers sending, the service's work and the wait
        // until this thread gets round to reading.
        m_clock.start();
        m_socket.write("POST /app1/" + QByteArray::fromStdString(m_name) +
                       " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                       "Content-Type: application/json\r\nAuthorization: Bearer " + m_farm.token +
                       "\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json);
    }

    // Runs for every piece that arrives and returns early until the head and the whole body are
    // there; only then is the answer judged and the next call sent.
    void read() {
        m_buffer += m_socket.readAll();
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = m_buffer.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        // Takes the text between the header's name and the end of its line: "content-length: 42"
        // gives 42. An answer without the header is treated as having no body.
        const qsizetype length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        if (m_buffer.size() < headEnd + 4 + length)
            return;
        const double ms = m_clock.nsecsElapsed() / 1e6;
        const Json envelope = Json::parse(m_buffer.mid(headEnd + 4, length).toStdString(), nullptr, false);
        // Error answers count here and in the times as well, so `errors` is a part of `answers`
        // and not an addition to it.
        ++m_figures.answers;
        m_figures.millis[m_name].push_back(ms);
        // An answer passes only with status 200, a JSON object as its body and an empty "error"; a
        // refusal sent with status 200 is therefore still an error.
        const bool ok = head.startsWith("http/1.1 200") && envelope.is_object() && envelope["error"] == "";
        if (!ok) {
            ++m_figures.errors;
            if (m_figures.faults.size() < 10)
                m_figures.faults << QString::fromStdString(m_name) + QLatin1Char(' ') +
                                        QString::fromUtf8(
                                            m_buffer.left(headEnd + 4 + std::min<qsizetype>(length, 200)));
        } else if (m_name == "addcowevt") {
            // The event goes into two lists: m_pending offers it for deletion, while m_events is
            // what must be stored at the end. Both are filled only after the service has
            // acknowledged it.
            m_pending.emplace_back(m_sentBody["event"]["hid"].get<qint64>(), envelope["data"].get<qint64>());
            m_events.push_back(envelope["data"].get<qint64>());
        } else if (m_name == "delcowevt") {
            m_events.erase(std::remove(m_events.begin(), m_events.end(), m_deleting), m_events.end());
        } else if (m_name == "addnotif") {
            m_tasks.push_back(envelope["data"].get<qint64>());
        }
        next();
    }

    const Farm& m_farm;
    Figures& m_figures;
    QRandomGenerator m_random;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    std::string m_name;
    Json m_sentBody;
    std::vector<std::pair<qint64, qint64>> m_pending; // events of this client not deleted yet
    std::vector<qint64> m_events;                     // acknowledged and not deleted
    std::vector<qint64> m_tasks;
    qint64 m_deleting = 0;
    bool m_stopped = false;
    bool m_idle = false;
};

// A blocking call for the set-up and the checks.
Json call(quint16 port, const char* endpoint, const Json& body, const QByteArray& token = {}) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return nullptr;
    const QByteArray json = QByteArray::fromStdString(body.dump());
    QByteArray request = "POST /app1/" + QByteArray(endpoint) +
                         " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                         "Content-Length: " + QByteArray::number(json.size()) + "\r\n";
    if (!token.isEmpty())
        request += "Authorization: Bearer " + token + "\r\n";
    socket.write(request + "\r\n" + json);
    QByteArray answer;
    // Ends when the announced length has arrived, when the service closes the connection or when
    // nothing comes for ten seconds. Whatever was received by then is parsed, and a cut-off text
    // gives a discarded value.
    while (socket.waitForReadyRead(10000)) {
        answer += socket.readAll();
        const qsizetype headEnd = answer.indexOf("\r\n\r\n");
        const QByteArray head = answer.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        if (headEnd >= 0 && at >= 0 &&
            answer.size() >=
                headEnd + 4 + head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong())
            break;
    }
    return Json::parse(answer.mid(answer.indexOf("\r\n\r\n") + 4).toStdString(), nullptr, false);
}

// Sorts a copy and takes the element at p times the count, held to the last one: of 200 values,
// p99 is at index 198, the second largest.
double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// Starts the service over `data`, pinned to `cpus` ("" for all); the port, 0 when it did not start.
quint16 startService(QProcess& service, const QString& exe, const QString& data, const QString& cpus) {
    // The setting survives the loading of a new program, so it also reaches the service when
    // taskset starts it.
    service.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    const QStringList args{QStringLiteral("--data"), data, QStringLiteral("--port"), QStringLiteral("0")};
    // taskset replaces itself with the service, so `service` stands for the real process in both
    // branches and terminate reaches it.
    if (cpus.isEmpty())
        service.start(exe, args);
    else
        service.start(QStringLiteral("taskset"), QStringList{QStringLiteral("-c"), cpus, exe} + args);
    quint16 port = 0;
    while (port == 0 && service.waitForReadyRead(120000)) {
        while (service.canReadLine()) {
            const QByteArray line = service.readLine().trimmed();
            if (line.startsWith("listening on "))
                port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        }
    }
    if (port == 0)
        std::fprintf(stderr, "the service did not start\n");
    return port;
}

// One measured run on a copy of the seeded demo data, the service pinned to `cpus` ("" for all).
bool run(const QString& exe, const QString& seeded, const QString& cpus, int seconds, int clients,
         Figures& figures) {
    // Declared before the process, so the folder is removed only after the process object is gone.
    QTemporaryDir data;
    // The trailing "/." copies the contents of the seeded folder, hidden files included, and not
    // the folder itself, so the database lies directly in the new folder.
    if (QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-a"), seeded + QStringLiteral("/."), data.path()}) != 0)
        return false;
    QProcess service;
    const quint16 port = startService(service, exe, data.path(), cpus);
    if (port == 0)
        return false;
    const Json login = call(port, "dlogin",
                            {{"email", "owner@example.com"},
                             {"pass", "Demo1234"},
                             {"device", "bench"},
                             {"lang", "tr"},
                             {"offset", 180}});
    Client::Farm farm;
    farm.token = QByteArray::fromStdString(login["data"]["token"].get<std::string>());
    {
        // The ids are read straight from the service's database file. The block ends the handle
        // and the query before removeDatabase, which otherwise warns that the connection is still
        // in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        db.setDatabaseName(data.filePath(QStringLiteral("velbrook.sqlite")));
        db.open();
        QSqlQuery q(db);
        // Farm 1 is the "sid" that all calls send, and only live animals are taken.
        q.exec(QStringLiteral(
            "SELECT a.id, a.gender, s.sagmal FROM animals a JOIN animal_state s ON s.animal_id = a.id "
            "WHERE a.farm_id = 1 AND a.status = 'live'"));
        while (q.next()) {
            farm.animals.push_back(q.value(0).toLongLong());
            // Milk entries are drawn from this narrower list; the other calls draw from all live
            // animals.
            if (q.value(2).toInt() == 1)
                farm.cows.push_back(q.value(0).toLongLong());
        }
        q.exec(QStringLiteral("SELECT id FROM herds WHERE farm_id = 1"));
        while (q.next())
            farm.groups.push_back(q.value(0).toLongLong());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));

    std::vector<std::unique_ptr<Client>> crowd;
    // Client i gets seed 1000 + i in both runs, so each run starts from the same series of random
    // numbers.
    for (int i = 0; i < clients; ++i)
        crowd.push_back(std::make_unique<Client>(port, farm, figures, quint32(1000 + i)));
    QElapsedTimer clock;
    clock.start();
    // The timer fires on the same event loop that serves the clients, so `stop` cannot cut into a
    // client that is just reading.
    QTimer::singleShot(seconds * 1000, [&] {
        for (auto& client : crowd)
            client->stop();
    });
    // Goes on past the set time until the last answers are in; otherwise an event could be stored
    // whose acknowledgement was not yet read, and the check below would not add up.
    while (clock.elapsed() < seconds * 1000 ||
           !std::all_of(crowd.begin(), crowd.end(), [](const auto& c) { return c->idle(); })) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Limits that extra wait to 20 seconds, so with 30 s set the loop gives up at 50 s even if
        // an answer never comes.
        if (clock.elapsed() > seconds * 1000 + 20000)
            break;
    }
    // Includes the wait for the last answers, as those answers are counted too.
    figures.seconds = clock.elapsed() / 1000.0;

    // Every acknowledged event that was not deleted is stored; the dashboard equals its lists.
    std::size_t kept = 0;
    for (const auto& client : crowd)
        kept += client->keptEvents().size();
    // Both numbers are asked for after the load has ended, with no writes in between, so a
    // difference cannot come from a change between the two calls.
    const Json summary =
        call(port, "summary", {{"sid", 1}, {"email", ""}, {"yetki", Json::object()}}, farm.token);
    const Json all =
        call(port, "cowlist1", {{"sid", 1}, {"list", "all"}, {"herd", -1}, {"page", 1}, {"order", "kupe"}},
             farm.token);
    // Compares with the list's own "count" and not with the rows sent, since the reply is one page
    // of the list.
    if (summary["data"]["numbers"]["total"] != all["data"]["count"])
        figures.faults << QStringLiteral("the dashboard's total differs from the list");
    // The service is stopped before its file is opened, so the check sees what it left on disk.
    service.terminate();
    service.waitForFinished(10000);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(data.filePath(QStringLiteral("velbrook.sqlite")));
        db.open();
        QSqlQuery q(db);
        // The data is a copy made for this run, so the count covers this run's clients: 120 events
        // added and 45 deleted have to leave 75.
        q.exec(QStringLiteral("SELECT count(*) FROM events WHERE note = 'bench'"));
        const std::size_t stored = q.next() ? std::size_t(q.value(0).toLongLong()) : 0;
        if (stored != kept)
            figures.faults << QStringLiteral("%1 acknowledged events kept, %2 stored").arg(kept).arg(stored);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    // True means that the run took place; whether it passed is told by the errors and faults in
    // `figures`.
    return true;
}

void report(const char* title, const Figures& f) {
    std::printf("%s: %lld answers in %.1f s, %.0f answers/s, %lld errors\n", title, (long long)f.answers,
                f.seconds, double(f.answers) / f.seconds, (long long)f.errors);
    // Gathers the times of all endpoints, so the last line ranks every single call; an average of
    // the endpoints' medians would give a rare call as much weight as a frequent one.
    std::vector<double> every;
    for (const auto& [name, values] : f.millis) {
        std::printf("  %-12s %7zu calls  p50 %7.1f ms  p99 %7.1f ms\n", name.c_str(), values.size(),
                    percentile(values, 0.5), percentile(values, 0.99));
        every.insert(every.end(), values.begin(), values.end());
    }
    std::printf("  %-12s %7zu calls  p50 %7.1f ms  p99 %7.1f ms\n", "all", every.size(),
                percentile(every, 0.5), percentile(every, 0.99));
    for (const QString& fault : f.faults)
        std::printf("  fault: %s\n", qPrintable(fault));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_service_office SERVICE_EXE [SECONDS [CLIENTS]]\n");
        return 2;
    }
    const int seconds = args.size() > 2 ? args[2].toInt() : 30;
    const int clients = args.size() > 3 ? args[3].toInt() : 50;
    std::printf("cores: %d, clients: %d, %d s each\n", QThread::idealThreadCount(), clients, seconds);
    // Seeded once; each run starts from a copy, so both see the same farm.
    QTemporaryDir seeded;
    {
        QProcess seeding;
        if (startService(seeding, args[1], seeded.path(), {}) == 0)
            return 1;
        // The seeding service has to be gone before its folder is copied, or the copy could catch
        // the database in the middle of a write.
        seeding.terminate();
        seeding.waitForFinished(10000);
    }
    Figures one, every;
    // The runs follow one another, so they do not compete for the cores; "0" is the number of the
    // one core the first service may use. If the first run cannot be made, the second is not
    // tried.
    if (!run(args[1], seeded.path(), QStringLiteral("0"), seconds, clients, one) ||
        !run(args[1], seeded.path(), {}, seconds, clients, every))
        return 1;
    report("one core", one);
    report("all cores", every);
    // Divides rates and not plain counts, because the runs may differ in length: 3000 answers/s
    // against 1000 prints 3.00.
    std::printf("all cores / one core: %.2f\n",
                (double(every.answers) / every.seconds) / (double(one.answers) / one.seconds));
    std::fflush(stdout);
    // A slow result does not fail the bench; only error answers and faults do.
    return one.errors + every.errors == 0 && one.faults.isEmpty() && every.faults.isEmpty() ? 0 : 1;
}
