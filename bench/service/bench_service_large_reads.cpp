// The longest replies of a large farm, and a ping beside them. Seeds `--seed bench:ANIMALS` (10 000 by
// default), then times ROUNDS calls of "bireymilk1" of the past month and of the past year, "eventlist" of
// the past year and "eventcows" (answer time to the last byte, and the reply's size), and then has eight
// clients read the longest lists ("bireymilk1" and "eventlist" of a year, "eventcows" of every animal)
// without pause for SECONDS while one more client pings on its own connection: it prints the pings' count,
// p50, p99 and worst.
//
//   bench_service_large_reads SERVICE_EXE [ROUNDS [SECONDS [ANIMALS]]]
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// A blocking keep-alive client on plain sockets, so the bench's own reading costs little beside the
// service's work.
class Connection {
public:
    // A failed connect leaves m_fd at -1 and is not reported here; each later call then returns an
    // empty string, so users of the class only have to check the result of `call`.
    explicit Connection(quint16 port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        // Turns off Nagle's algorithm, so a small request is not held back for an acknowledgement
        // and that wait does not end up in the ping times.
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Connection() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The object owns its descriptor; a copy would close the same one a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends one call and reads its whole answer; the body (kept only when `keep`), empty on a failure.
    std::string call(const std::string& endpoint, const std::string& body, const std::string& token,
                     bool keep, std::size_t* size = nullptr) {
        std::string request =
            "POST /app1/" + endpoint + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
        // Sign-in and ping pass an empty token and go out without the header.
        if (!token.empty())
            request += "Authorization: Bearer " + token + "\r\n";
        request += "\r\n" + body;
        // The request has to leave in one send, and a partial one counts as a failure.
        // MSG_NOSIGNAL turns a connection closed by the service into an error result, where
        // SIGPIPE would end the bench.
        if (m_fd < 0 || ::send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
            return {};
        std::string head;
        std::size_t headEnd;
        char chunk[1 << 16];
        // The blank line that ends the head can be split between two reads, so the search covers
        // all that has arrived and not just the newest chunk.
        while ((headEnd = head.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (got <= 0)
                return {};
            head.append(chunk, std::size_t(got));
        }
        // Header names may come in any case, so the search runs on a lowercased copy of the head;
        // the body is left as it came.
        std::string lower = head.substr(0, headEnd);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return char(std::tolower(c)); });
        const std::size_t at = lower.find("content-length:");
        // Only a 200 with a Content-Length is read on; a chunked answer would count as a failure.
        if (lower.rfind("http/1.1 200", 0) != 0 || at == std::string::npos)
            return {};
        // 15 is the length of "content-length:"; stoull skips the space after it and stops at the
        // line's end.
        const std::size_t length = std::stoull(lower.substr(at + 15));
        // The read that completed the head may already have brought part of the body. Those bytes
        // count in `seen` even when the text is dropped.
        std::string out = head.substr(headEnd + 4);
        std::size_t seen = out.size();
        if (!keep)
            out.clear();
        while (seen < length) {
            // Asks for no more than the body still lacks, so the connection stands exactly at the
            // start of the next answer.
            const ssize_t got = ::recv(m_fd, chunk, std::min(sizeof chunk, length - seen), 0);
            if (got <= 0)
                return {};
            seen += std::size_t(got);
            if (keep)
                out.append(chunk, std::size_t(got));
        }
        if (size)
            *size = length;
        // The dash tells a success whose body was not kept from the empty string of a failure.
        return keep ? out : std::string("-");
    }

private:
    int m_fd = -1;
};

// Takes its own copy to sort, so the caller's order stays. The index is p times the count, held to
// the last element: of five values, 0 gives the smallest, 0.5 the third and 1 the largest.
double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

std::string day(int daysAgo) {
    return QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate).toStdString();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_service_large_reads SERVICE_EXE [ROUNDS [SECONDS [ANIMALS]]]\n");
        return 2;
    }
    const int rounds = args.size() > 2 ? args[2].toInt() : 5;
    const int seconds = args.size() > 3 ? args[3].toInt() : 10;
    const int animals = args.size() > 4 ? args[4].toInt() : 10000;

    // Declared before the process, so it is destroyed after it and the folder outlives the service
    // that writes there.
    QTemporaryDir data;
    QProcess service;
    // Runs in the child before the service's program is loaded: the kernel then kills the service
    // if the bench dies without reaching stopService.
    service.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    service.start(args[1],
                  {QStringLiteral("--data"), data.path(), QStringLiteral("--port"), QStringLiteral("0"),
                   QStringLiteral("--seed"), QStringLiteral("bench:%1").arg(animals)});
    quint16 port = 0;
    // The service picks its own port, as 0 was passed, and tells it on its output. The ten minutes
    // apply to each wait for output, not to the whole start; the loop also ends when the process
    // exits.
    while (port == 0 && service.waitForReadyRead(600000)) {
        while (service.canReadLine()) {
            const QByteArray line = service.readLine().trimmed();
            if (line.startsWith("listening on "))
                port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        }
    }
    if (port == 0) {
        std::fprintf(stderr, "the service did not start\n");
        return 1;
    }
    const auto stopService = [&] {
        service.terminate();
        service.waitForFinished(30000);
    };

    Connection setup(port);
    // With exceptions switched off, an empty or broken answer becomes a discarded value, which the
    // is_object check below turns away.
    const Json login = Json::parse(
        setup.call(
            "dlogin",
            R"({"email":"bench@example.com","pass":"Bench1234","device":"bench","lang":"tr","offset":180})",
            {}, true),
        nullptr, false);
    if (!login.is_object() || !login["data"].is_object()) {
        std::fprintf(stderr, "sign-in failed\n");
        stopService();
        return 1;
    }
    const std::string token = login["data"]["token"].get<std::string>();
    const qint64 shareId = login["data"]["shareId"].get<qint64>();
    // A positive shareId takes precedence over the account's own id as the farm to read: shareId 0
    // with id 7 gives farm 7, shareId 3 with id 7 gives farm 3.
    const qint64 farm = shareId > 0 ? shareId : login["data"]["id"].get<qint64>();
    const std::string sid = std::to_string(farm);
    const auto milkBody = [&](int days) {
        return R"({"sid":)" + sid + R"(,"email":"","units":"lt","start":")" + day(days) + R"(","end":")" +
               day(0) + R"("})";
    };

    // The event list takes times as well as dates, so the range is written from the first second
    // of its first day to the last second of today.
    const std::string eventBody = R"({"sid":)" + sid + R"(,"email":"","start":")" + day(365) +
                                  R"( 00:00:00","end":")" + day(0) + R"( 23:59:59"})";
    const std::string eventCowsBody = R"({"sid":)" + sid + R"(,"email":""})";

    std::printf("bench:%d, %d rounds\n", animals, rounds);
    bool failed = false;
    struct Timed {
        const char* title;
        const char* endpoint;
        std::string body;
    };
    const std::vector<Timed> timed{{"bireymilk1 month", "bireymilk1", milkBody(30)},
                                   {"bireymilk1 year", "bireymilk1", milkBody(365)},
                                   {"eventlist year", "eventlist", eventBody},
                                   {"eventcows", "eventcows", eventCowsBody}};
    // The first call of a list checks that it succeeds and how many rows it holds.
    for (const Timed& list : timed) {
        const Json first = Json::parse(setup.call(list.endpoint, list.body, token, true), nullptr, false);
        // Some endpoints put the rows straight into "data", others into "data.list"; either form
        // is accepted, and the row count is taken from whichever is there.
        const bool isArray = first.is_object() && first["data"].is_array();
        if (!first.is_object() || first["error"] != "" || !(isArray || first["data"]["list"].is_array())) {
            std::fprintf(stderr, "%s failed\n", list.title);
            failed = true;
            continue;
        }
        const std::size_t rows = isArray ? first["data"].size() : first["data"]["list"].size();
        std::vector<double> ms;
        std::size_t size = 0;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            // The body is read to its last byte but not stored, so the time holds no growing of a
            // multi-megabyte string.
            if (setup.call(list.endpoint, list.body, token, false, &size).empty())
                failed = true;
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("%-18s %7zu rows %6.1f MB  min %7.1f  median %7.1f  max %7.1f ms\n", list.title, rows,
                    double(size) / 1e6, percentile(ms, 0), percentile(ms, 0.5), percentile(ms, 1));
    }

    // Eight readers of the longest lists, and a ping beside them.
    const std::vector<std::pair<std::string, std::string>> lists{
        {"bireymilk1", milkBody(365)},
        {"eventlist", eventBody},
        {"eventcows", eventCowsBody},
    };
    std::atomic<bool> stop{false};
    std::atomic<long> listsRead{0}, listFailures{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i) {
        // `i` is captured by value because the loop goes on changing it. All else is shared by
        // reference and stays alive, since the threads are joined before main returns.
        readers.emplace_back([&, i] {
            Connection connection(port);
            // Each reader starts at its own number, so the lists are spread from the first call:
            // readers 0 to 7 begin with lists 0, 1, 2, 0, 1, 2, 0, 1 and then go round.
            for (std::size_t n = std::size_t(i); !stop; ++n) {
                const auto& [name, body] = lists[n % lists.size()];
                // A reader ends at its first failure, so it adds at most one to listFailures, and
                // one is enough for exit code 1.
                if (connection.call(name, body, token, false).empty()) {
                    ++listFailures;
                    return;
                }
                ++listsRead;
            }
        });
    }
    std::vector<double> pings;
    {
        // The ping has its own connection, so it never queues behind a list on the same socket;
        // what it waits for is the service itself.
        Connection pinger(port);
        QElapsedTimer total;
        total.start();
        while (total.elapsed() < seconds * 1000) {
            QElapsedTimer clock;
            clock.start();
            if (pinger.call("ping", "{}", {}, false).empty()) {
                failed = true;
                break;
            }
            pings.push_back(double(clock.nsecsElapsed()) / 1e6);
            // About a hundred pings a second, so the ping itself adds no load worth the name.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Readers look at the flag only between calls, so the joins wait for the lists still being
    // read.
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    std::printf("eight list readers: %ld lists in %d s, %ld failures\n", listsRead.load(), seconds,
                listFailures.load());
    std::printf("ping beside them: %zu pings  p50 %.1f  p99 %.1f  worst %.1f ms\n", pings.size(),
                percentile(pings, 0.5), percentile(pings, 0.99), percentile(pings, 1));
    std::fflush(stdout);
    stopService();
    return failed || listFailures > 0 ? 1 : 0;
}
