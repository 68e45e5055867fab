// Posts "dgetuser" through RestApi, one request after another over one keep-alive connection, to the real
// stand-in and to a bare QHttpServer route that answers the same reply as a constant. The ratio of the two
// rates is what the service's own work costs on top of HTTP and the client.
//
//   bench_client_dgetuser [--requests=N] [benchmark flags]     (N defaults to 10 000)
//
// Both servers listen on free loopback ports and stop with the run; each loop is bounded by N requests
// and by a time limit.
#include "account_endpoints.h"
#include "bare_server.h"
#include "json_write.h"
#include "rest_api.h"
#include "service_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

int g_requests = 10000;
bool g_failed = false; // a smoke run must fail when the benchmark could not run
constexpr qint64 kLoopLimitMs = 240000;
constexpr int kWarmUp = 50;

void fail(benchmark::State& state, const char* why) {
    g_failed = true;
    state.SkipWithError(why);
}

struct LoopResult {
    int done = 0;
    double seconds = 0;
};

// Sequential reloads; each answer's new token goes out with the next request, as the app keeps it.
QCoro::Task<LoopResult> reloadLoop(RestApi& api, GetUserRequest request, int count) {
    LoopResult result;
    QElapsedTimer clock;
    clock.start();
    while (result.done < count && clock.elapsed() < kLoopLimitMs) {
        const std::optional<AccountSession> session = co_await api.call(Endpoints::dgetuser, request);
        if (!session)
            break;
        api.setSessionToken(session->token);
        ++result.done;
    }
    result.seconds = double(clock.nsecsElapsed()) / 1e9;
    co_return result;
}

LoopResult timedLoop(RestApi& api, const GetUserRequest& request, int count) {
    QCoro::waitFor(reloadLoop(api, request, kWarmUp));
    return QCoro::waitFor(reloadLoop(api, request, count));
}

void dgetuserAgainstBareRoute(benchmark::State& state) {
    ServiceProcess service;
    if (!service.start()) {
        fail(state, "the farm service did not start");
        return;
    }
    RestApi api(service.baseUrl());
    const std::optional<AccountSession> signedIn = QCoro::waitFor(
        api.call(Endpoints::dlogin,
                 LoginRequest{QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"),
                              QStringLiteral("bench-device"), QStringLiteral("tr"), 180, std::nullopt}));
    if (!signedIn) {
        fail(state, "sign-in failed");
        return;
    }
    api.setSessionToken(signedIn->token);
    // The reload goes by the session token, so each request does the service's token work, not a password
    // hash.
    const GetUserRequest request{signedIn->user.email, QString(), QStringLiteral("bench-device"),
                                 std::nullopt};

    nlohmann::ordered_json account = signedIn->user.toJson();
    account["token"] = signedIn->token;
    nlohmann::ordered_json envelope;
    envelope["error"] = "";
    envelope["data"] = account;
    BareServer bare(QStringLiteral("/app1/dgetuser"), jsonDump(envelope));
    if (!bare.isListening()) {
        fail(state, "the bare server did not listen");
        return;
    }
    RestApi bareApi(bare.baseUrl());
    bareApi.setSessionToken(signedIn->token);

    for ([[maybe_unused]] auto _ : state) {
        const LoopResult ofService = timedLoop(api, request, g_requests);
        const LoopResult ofBare = timedLoop(bareApi, request, g_requests);
        if (ofService.done < g_requests || ofBare.done < g_requests) {
            fail(state, "a loop ended early (failed call or time limit)");
            break;
        }
        state.SetIterationTime(ofService.seconds);
        const double serviceRate = ofService.done / ofService.seconds;
        const double bareRate = ofBare.done / ofBare.seconds;
        state.counters["requests"] = g_requests;
        state.counters["service_req_per_s"] = serviceRate;
        state.counters["bare_req_per_s"] = bareRate;
        state.counters["service_to_bare"] = serviceRate / bareRate;
        state.counters["bare_connections"] = bare.connections();
    }
    service.stop();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Our own flag comes out before Google Benchmark reads the rest.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--requests=", 11) == 0)
            g_requests = std::max(1, std::atoi(argv[i] + 11));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RegisterBenchmark("dgetuser/keep-alive", dgetuserAgainstBareRoute)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
