// Bulk entry on benchmark farms: "eventcows" from the request to the rows in the dialog's model, the
// service's own answer time, and the refilter of a group change and of a search keystroke over the
// farm's animals, on a small farm and a large one in the same run, with the large-to-small ratios.
// The large farm should answer within 2 s and refilter under 50 ms; a run that misses either says so.
//
//   bench_bulk_events [--small=N] [--large=N] [--rounds=R] [benchmark flags]  (1 000, 10 000, 10 by default)
#include "app_controller.h"
#include "app_storage.h"
#include "bulk_event_controller.h"
#include "bulk_event_opening.h"
#include "events_bench.h"
#include "frame_gaps.h"
#include "initial_binding.h"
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
#include <map>
#include <vector>

namespace {

using EventsBench::median;
using EventsBench::msSince;

int g_small = 1000;
int g_large = 10000;
int g_rounds = 10;
bool g_failed = false;
constexpr double kAnswerLimitMs = 2000;
constexpr double kRefilterLimitMs = 50;

struct Figures {
    double load = 0;   // median, request to model
    double answer = 0; // median, the service alone
    double group = 0;  // worst group change
    double search = 0; // worst keystroke
    double searchCpu = 0; // the same in this thread's CPU time, which a busy machine does not stretch
    int animals = 0;
};
std::map<int, Figures> g_figures;

void bulkFarm(benchmark::State& state) {
    const int animals = int(state.range(0));
    ServiceProcess service;
    if (const char* failed = EventsBench::startAndSignIn(service, animals)) {
        g_failed = true;
        state.SkipWithError(failed);
        return;
    }
    const QByteArray login = service.post(QStringLiteral("dlogin"),
                                          R"({"email":"bench@example.com",)"
                                          R"("pass":"Bench1234","device":"b","lang":"tr","offset":180})");
    const qsizetype at = login.indexOf("\"token\":\"");
    const QByteArray token = at < 0 ? QByteArray() : login.mid(at + 9, login.indexOf('"', at + 9) - at - 9);
    const qint64 farm = Registry::instance().find<AppController>()->farmId();
    const QByteArray body = QStringLiteral(R"({"sid":%1,"email":"bench@example.com"})").arg(farm).toUtf8();

    BulkEventOpening opening;
    BulkEventController* bulk = opening.controller();
    if (!bulk || !QTest::qWaitFor([bulk] { return !bulk->allCows().isEmpty(); }, 60000)) {
        g_failed = true;
        state.SkipWithError("no animals");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        std::vector<double> loads, answers, groups, searches, searchCpus;
        const auto keystroke = [&](const QString& text) {
            QElapsedTimer clock;
            clock.start();
            const qint64 cpu = BenchWindows::threadCpuNs();
            bulk->changeSearch(text);
            searchCpus.push_back(double(BenchWindows::threadCpuNs() - cpu) / 1e6);
            searches.push_back(msSince(clock));
        };
        for (int i = 0; i < g_rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            QCoro::waitFor(bulk->getEventCows());
            loads.push_back(msSince(clock));

            clock.restart();
            const QByteArray raw = service.post(QStringLiteral("eventcows"), body, token);
            answers.push_back(msSince(clock));
            benchmark::DoNotOptimize(raw.size());

            for (int group = EventCowSelect::male; group <= EventCowSelect::besi + 1; ++group) {
                clock.restart();
                bulk->changeGrupSelected(group % (EventCowSelect::besi + 1));
                groups.push_back(msSince(clock));
            }
            const QString typed = QStringLiteral("tr12a");
            for (qsizetype n = 1; n <= typed.size(); ++n)
                keystroke(typed.left(n));
            for (qsizetype n = typed.size() - 1; n >= 0; --n)
                keystroke(typed.left(n));
        }
        Figures& f = g_figures[animals];
        f.animals = int(bulk->allCows().size());
        f.load = median(loads);
        f.answer = median(answers);
        f.group = *std::max_element(groups.begin(), groups.end());
        f.search = *std::max_element(searches.begin(), searches.end());
        f.searchCpu = *std::max_element(searchCpus.begin(), searchCpus.end());
        state.SetIterationTime(f.load / 1000);
        state.counters["animals"] = f.animals;
        state.counters["eventcows_ms"] = f.load;
        state.counters["service_ms"] = f.answer;
        state.counters["group_change_max_ms"] = f.group;
        state.counters["keystroke_max_ms"] = f.search;
        state.counters["keystroke_max_cpu_ms"] = f.searchCpu;
        // Targets, not faults: a busy machine misses them, and the suite's short run must not fail for them.
        if (animals == g_large && (f.load >= kAnswerLimitMs || f.answer >= kAnswerLimitMs))
            std::fprintf(stderr, "target missed: eventcows took %.1f ms (limit %.0f ms)\n",
                         std::max(f.load, f.answer), kAnswerLimitMs);
        if (animals == g_large && (f.group >= kRefilterLimitMs || f.search >= kRefilterLimitMs))
            std::fprintf(stderr, "target missed: a refilter took %.1f ms (limit %.0f ms)\n",
                         std::max(f.group, f.search), kRefilterLimitMs);
    }
    Registry::instance().clear();
}

// The large farm's figures over the small farm's.
void ratios(benchmark::State& state) {
    const Figures& small = g_figures[g_small];
    const Figures& large = g_figures[g_large];
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    for ([[maybe_unused]] auto _ : state) {
        state.SetIterationTime(0.001);
        state.counters["animals_ratio"] = ratio(large.animals, small.animals);
        state.counters["eventcows_ratio"] = ratio(large.load, small.load);
        state.counters["service_ratio"] = ratio(large.answer, small.answer);
        state.counters["group_change_ratio"] = ratio(large.group, small.group);
        state.counters["keystroke_ratio"] = ratio(large.search, small.search);
    }
}

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    EventsBench::takeCountFlags(argc, argv,
                                {{"small", &g_small}, {"large", &g_large}, {"rounds", &g_rounds}});
    // The app's local stores in a folder of this run.
    QTemporaryDir storage;
    if (!EventsBench::start(argc, argv, storage))
        return 1;
    for (const int animals : {g_small, g_large})
        EventsBench::once("eventcows/farm", bulkFarm)->Arg(animals);
    benchmark::RegisterBenchmark("eventcows/large_over_small", ratios)->Iterations(1)->UseManualTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Registry::instance().clear();
    AppStorage::shutdown();
    return g_failed ? 1 : 0;
}
