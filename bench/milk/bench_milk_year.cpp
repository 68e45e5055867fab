// A year of milk on a benchmark farm, from the request to the maps in their models (the service, the
// reply's decoding, the grouping by day, chart key and animal), for the whole dairy ("totalmilk1") and the
// single cows ("bireymilk1"), each next to a plain simdjson parse of the same reply bytes, and their ratio.
//
//   bench_milk_year [--animals=N] [--rounds=R] [benchmark flags]   (N 10 000, R 10 by default)
#include "app_controller.h"
#include "app_storage.h"
#include "events_bench.h"
#include "initial_binding.h"
#include "json_write.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "registry.h"
#include "service_process.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <simdjson.h>
#include <vector>

namespace {

using EventsBench::median;
using EventsBench::msSince;

int g_animals = 10000;
int g_rounds = 10;
// Set wherever a benchmark gives up, because SkipWithError only marks the benchmark in the output;
// main turns this flag into exit code 1.
bool g_failed = false;

// Started by the first benchmark that runs and shared by those after it. main resets it by hand
// once the benchmarks are done, instead of leaving it to static destruction.
std::unique_ptr<ServiceProcess> g_service;
QByteArray g_token;

// Starts the service and signs in on the first call; later calls find g_service set and go
// straight to the registry lookup. The result is null when the start, the sign-in or the reading
// of the token fails, so callers check it first.
MilkController* signedInMilk() {
    if (!g_service) {
        g_service = std::make_unique<ServiceProcess>();
        if (EventsBench::startAndSignIn(*g_service, g_animals))
            return nullptr;
        // milkYear posts one request straight to the service, past the controller, and needs a
        // token of its own for it.
        const QByteArray login = g_service->post(
            QStringLiteral("dlogin"), R"({"email":"bench@example.com","pass":"Bench1234","device":"b",)"
                                      R"("lang":"tr","offset":180})");
        simdjson::dom::parser parser;
        simdjson::dom::element signedIn;
        std::string_view token;
        if (parser.parse(login.constData(), size_t(login.size())).get(signedIn) ||
            signedIn["data"]["token"].get(token))
            return nullptr;
        // The view points into the parser's memory, so the token is copied before the parser goes
        // out of scope.
        g_token = QByteArray(token.data(), qsizetype(token.size()));
    }
    return Registry::instance().find<MilkController>();
}

// The two lists differ only in the controller members they go through, so these functions let
// milkYear measure both. `request` has to describe the same call that `load` makes, or the ratio
// would compare two different replies.
struct View {
    const char* endpoint;
    std::function<void(MilkController*)> chooseYear;
    std::function<MilkDataRequest(MilkController*)> request;
    std::function<QCoro::Task<void>(MilkController*)> load;
    std::function<qsizetype(MilkController*)> records;
    std::function<qsizetype(MilkController*)> keys;
};

void milkYear(benchmark::State& state, const View& view) {
    MilkController* milk = signedInMilk();
    if (!milk) {
        g_failed = true;
        state.SkipWithError("the farm service did not start or sign in");
        return;
    }
    // The year is chosen before the load and before the request is built, since both take their
    // period from the controller.
    view.chooseYear(milk);
    // This load stays outside the timing, so whatever the first request costs extra does not enter
    // the rounds.
    QCoro::waitFor(view.load(milk));
    const QByteArray raw =
        g_service->post(QString::fromLatin1(view.endpoint), jsonDump(view.request(milk).toJson()), g_token);

    for ([[maybe_unused]] auto _ : state) {
        std::vector<double> loads;
        std::vector<double> parses;
        // Load and parse alternate within a round, so a slow spell of the machine touches both
        // medians and not just one side of the ratio.
        for (int i = 0; i < g_rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            QCoro::waitFor(view.load(milk));
            loads.push_back(msSince(clock));

            clock.restart();
            // A new parser in each round, so the memory it allocates for the reply counts towards
            // the parse time.
            simdjson::dom::parser parser;
            simdjson::dom::element envelope;
            simdjson::dom::array list;
            if (parser.parse(raw.constData(), size_t(raw.size())).get(envelope) ||
                envelope["data"]["list"].get(list)) {
                g_failed = true;
                state.SkipWithError("the reply does not parse");
                return;
            }
            std::size_t rows = 0;
            for ([[maybe_unused]] simdjson::dom::element row : list)
                ++rows;
            benchmark::DoNotOptimize(rows);
            parses.push_back(msSince(clock));
        }
        const double load = median(loads);
        const double parse = median(parses);
        // The reported time is the median of one load, not the sum of the rounds, and manual time
        // is in seconds: 250 ms is passed on as 0.25.
        state.SetIterationTime(load / 1000);
        state.counters["records"] = double(view.records(milk));
        state.counters["chart_keys"] = double(view.keys(milk));
        state.counters["reply_kb"] = double(raw.size()) / 1024;
        state.counters["end_to_end_ms"] = load;
        state.counters["simdjson_parse_ms"] = parse;
        state.counters["ratio"] = parse > 0 ? load / parse : 0;
        // An empty year would give a fine time for no work, so it counts as a failure even though
        // the calls succeeded.
        if (view.records(milk) == 0) {
            g_failed = true;
            state.SkipWithError("the year lists no milk");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Test mode changes the folders that QStandardPaths hands out, so it is switched on before
    // anything can ask for one.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    EventsBench::takeCountFlags(argc, argv, {{"animals", &g_animals}, {"rounds", &g_rounds}});
    // The app's local stores in a folder of this run.
    QTemporaryDir storage;
    if (!EventsBench::start(argc, argv, storage))
        return 1;
    const View dairy{"totalmilk1",
                     [](MilkController* m) { m->dairyPeriod()->choose(TimePeriod::year); },
                     [](MilkController* m) { return m->dairyRequest(); },
                     [](MilkController* m) { return m->getTotalMilk(true); },
                     [](MilkController* m) { return m->dairyRecords().size(); },
                     [](MilkController* m) { return m->dairyByPeriod().size(); }};
    const View cows{"bireymilk1",
                    [](MilkController* m) { m->cowPeriod()->choose(TimePeriod::year); },
                    [](MilkController* m) { return m->cowRequest(); },
                    [](MilkController* m) { return m->getCowMilk(true); },
                    [](MilkController* m) { return m->cowRecords().size(); },
                    [](MilkController* m) { return m->cowByPeriod().size(); }};
    for (const auto& [name, view] :
         {std::pair{"totalmilk1/year", dairy}, std::pair{"bireymilk1/year", cows}}) {
        // The lambda keeps its own copy of the view, because the array this loop walks is gone by
        // the time RunSpecifiedBenchmarks calls it.
        EventsBench::once(name, [view = view](benchmark::State& state) { milkYear(state, view); });
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The registry is emptied first, while the application object, the service and the app's
    // storage still exist.
    Registry::instance().clear();
    g_service.reset();
    AppStorage::shutdown();
    return g_failed ? 1 : 0;
}
