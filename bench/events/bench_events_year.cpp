// The event log of this year on a benchmark farm, from the request to the groups and the shown rows in
// their models (the service, the reply's decoding, the grouping, the models), next to the service's answer
// alone and a plain simdjson parse of the same reply bytes. Each figure is printed beside its goal, and a
// run that misses one says so: the year end to end within 500 ms, the service's answer within 250 ms,
// re-sorting the year's rows by a column within 30 ms at the worst and 10 ms at the median, and the app's
// memory with the year shown at most twice what it holds with the dashboard and the month's log.
//
//   bench_events_year [--animals=N] [--rounds=R] [benchmark flags]   (N 10 000, R 10 by default)
#include "app_controller.h"
#include "app_storage.h"
#include "events_bench.h"
#include "events_controller.h"
#include "frame_gaps.h"
#include "initial_binding.h"
#include "json_write.h"
#include "login_controller.h"
#include "registry.h"
#include "service_process.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <simdjson.h>
#include <vector>

namespace {

using EventsBench::goal;
using EventsBench::median;
using EventsBench::msSince;

int g_animals = 10000;
int g_rounds = 10;
bool g_failed = false;
constexpr double kLoadLimitMs = 500;
constexpr double kServiceLimitMs = 250;
constexpr double kSortLimitMs = 30;
constexpr double kSortMedianLimitMs = 10;
constexpr double kMemoryLimitRatio = 2;

std::unique_ptr<ServiceProcess> g_service;

EventsController* signedInLog() {
    if (!g_service) {
        g_service = std::make_unique<ServiceProcess>();
        if (EventsBench::startAndSignIn(*g_service, g_animals))
            return nullptr;
    }
    EventsController* log = Registry::instance().find<EventsController>();
    if (log && !QTest::qWaitFor([log] { return !log->isLoading(); }, 60000))
        return nullptr;
    return log;
}

void eventListYear(benchmark::State& state) {
    EventsController* log = signedInLog();
    if (!log) {
        g_failed = true;
        state.SkipWithError("the farm service did not start or sign in");
        return;
    }
    // Signed in, the dashboard's figures and the month's log loaded.
    const double rssBefore = BenchWindows::residentMb();
    log->changeEvtPeriod(int(TimePeriod::year));
    if (!QTest::qWaitFor([log] { return !log->isLoading(); }, 60000)) {
        g_failed = true;
        state.SkipWithError("the year's events did not load");
        return;
    }
    const EventListRequest request = log->listRequest();
    const QByteArray token = g_service->post(
        QStringLiteral("dlogin"), R"({"email":"bench@example.com","pass":"Bench1234","device":"b",)"
                                  R"("lang":"tr","offset":180})");
    simdjson::dom::parser login;
    simdjson::dom::element signedIn;
    std::string_view tokenText;
    if (login.parse(token.constData(), size_t(token.size())).get(signedIn) ||
        signedIn["data"]["token"].get(tokenText)) {
        g_failed = true;
        state.SkipWithError("no token for the raw reply");
        return;
    }
    const QByteArray body = jsonDump(request.toJson());
    const QByteArray bearer(tokenText.data(), qsizetype(tokenText.size()));
    const QByteArray raw = g_service->post(QStringLiteral("eventlist"), body, bearer);

    for ([[maybe_unused]] auto _ : state) {
        std::vector<double> loads;
        std::vector<double> services;
        std::vector<double> parses;
        std::vector<double> sorts;
        std::vector<double> sortCpus;
        for (int i = 0; i < g_rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            QCoro::waitFor(log->getEventList(true));
            loads.push_back(msSince(clock));

            clock.restart();
            benchmark::DoNotOptimize(g_service->post(QStringLiteral("eventlist"), body, bearer).size());
            services.push_back(msSince(clock));

            clock.restart();
            simdjson::dom::parser parser;
            simdjson::dom::element envelope;
            simdjson::dom::element data;
            if (parser.parse(raw.constData(), size_t(raw.size())).get(envelope) ||
                envelope["data"].get(data)) {
                g_failed = true;
                state.SkipWithError("the reply does not parse");
                return;
            }
            std::size_t rows = 0;
            for ([[maybe_unused]] simdjson::dom::element row : data.get_array())
                ++rows;
            benchmark::DoNotOptimize(rows);
            parses.push_back(msSince(clock));

            for (const int column : {EventsController::Cat, EventsController::Cow, EventsController::Date}) {
                clock.restart();
                const qint64 cpu = BenchWindows::threadCpuNs();
                log->tapColumn(column);
                sorts.push_back(msSince(clock));
                // The thread's own time, which a busy machine does not stretch.
                sortCpus.push_back(double(BenchWindows::threadCpuNs() - cpu) / 1e6);
            }
        }
        const double load = median(loads);
        const double service = median(services);
        const double parse = median(parses);
        const double sortMax = *std::max_element(sorts.begin(), sorts.end());
        const double sortMedian = median(sorts);
        const double rssShown = BenchWindows::residentMb();
        const double rssRatio = rssBefore > 0 ? rssShown / rssBefore : 0;
        state.SetIterationTime(load / 1000);
        state.counters["rows"] = double(log->eventCount());
        state.counters["groups"] = double(log->byCategory().size());
        state.counters["reply_kb"] = double(raw.size()) / 1024;
        state.counters["end_to_end_ms"] = load;
        state.counters["service_ms"] = service;
        state.counters["simdjson_parse_ms"] = parse;
        state.counters["ratio"] = parse > 0 ? load / parse : 0;
        state.counters["resort_max_ms"] = sortMax;
        state.counters["resort_median_ms"] = sortMedian;
        const double sortCpuMax = *std::max_element(sortCpus.begin(), sortCpus.end());
        state.counters["resort_cpu_max_ms"] = sortCpuMax;
        state.counters["rss_before_mb"] = rssBefore;
        state.counters["rss_shown_mb"] = rssShown;
        state.counters["rss_ratio"] = rssRatio;
        // Also when the check fails, which leaves the counters out of the table.
        std::fprintf(stderr,
                     "eventlist/year: %lld rows, %.0f kB, simdjson parse %.1f ms, re-sort CPU %.1f ms at the "
                     "worst, %.1f ms median; memory %.1f MB before, %.1f MB with the year shown\n",
                     static_cast<long long>(log->eventCount()), double(raw.size()) / 1024, parse, sortCpuMax,
                     median(sortCpus), rssBefore, rssShown);
        goal("end to end", load, kLoadLimitMs, "ms");
        goal("the service's answer", service, kServiceLimitMs, "ms");
        goal("re-sort at the worst", sortMax, kSortLimitMs, "ms");
        goal("re-sort median", sortMedian, kSortMedianLimitMs, "ms");
        goal("memory with the year shown, times the dashboard's", rssRatio, kMemoryLimitRatio, "x");
        if (log->eventCount() == 0) {
            g_failed = true;
            state.SkipWithError("the year lists no events");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    EventsBench::takeCountFlags(argc, argv, {{"animals", &g_animals}, {"rounds", &g_rounds}});
    // The app's local stores in a folder of this run.
    QTemporaryDir storage;
    if (!EventsBench::start(argc, argv, storage))
        return 1;
    EventsBench::once("eventlist/year", eventListYear);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Registry::instance().clear();
    g_service.reset();
    AppStorage::shutdown();
    return g_failed ? 1 : 0;
}
