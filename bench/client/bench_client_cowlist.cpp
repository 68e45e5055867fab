// One page of the cattle list on a benchmark farm, from the request to the rows in the list model: page 1
// and the last full page of all animals and of the pregnant ones, by ear tag and by priority. Beside each,
// the same page from a bare QHttpServer route that answers the recorded reply, and a plain parse of it; the
// farm's first request of the day (which derives the farm again) is timed apart. The SQL statements the
// service runs for the page are counted on this farm and on a farm of `--small` animals in the same run; a
// page must cost as many statements on both.
//
//   bench_client_cowlist [--animals=N] [--small=S] [--rounds=R] [benchmark flags]
//   (N 10 000, S 1 000, R 20 by default)
#include "account_endpoints.h"
#include "bare_server.h"
#include "cow_list_endpoints.h"
#include "cow_rows_model.h"
#include "json_read.h"
#include "json_write.h"
#include "rest_api.h"
#include "service_process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace std::chrono_literals;

namespace {

int g_animals = 10000;
int g_small = 1000;
int g_rounds = 20;
constexpr int kStatementRounds = 5;
bool g_failed = false;
constexpr qint64 kFarm = 5; // the benchmark farm's owner

struct Run {
    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<RestApi> api;
    QString email;
    QString token;
    double firstRequestMs = 0;
};

// The farm of `--animals` and the small one of `--small`.
Run& run(bool small = false) {
    static Run large;
    static Run little;
    return small ? little : large;
}

bool startService(bool small = false) {
    Run& r = run(small);
    if (r.service)
        return r.api != nullptr;
    r.service = std::make_unique<ServiceProcess>();
    // The service's log tells the statements of each call.
    r.service->setCaptureOutput(true);
    // Seeding a large farm takes longer than a test's service start.
    r.service->setStartTimeout(300000);
    // Seeded as of yesterday, so that the first request of today derives every animal's state again.
    const QString yesterday =
        QDateTime::currentDateTimeUtc().date().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    if (!r.service->start({QStringLiteral("--seed"),
                           QStringLiteral("bench:%1").arg(small ? g_small : g_animals),
                           QStringLiteral("--seed-date"), yesterday}))
        return false;
    r.api = std::make_unique<RestApi>(r.service->baseUrl(), 60s);
    r.email = QStringLiteral("bench@example.com");
    const LoginRequest login{
        r.email,     QStringLiteral("Bench1234"), QStringLiteral("bench-device"), QStringLiteral("tr"), 180,
        std::nullopt};
    const std::optional<AccountSession> session = QCoro::waitFor(r.api->call(Endpoints::dlogin, login));
    if (!session) {
        r.api.reset();
        return false;
    }
    r.token = session->token;
    r.api->setSessionToken(r.token);
    // The farm's first read of the day derives every animal's state again.
    QElapsedTimer clock;
    clock.start();
    const CowListRequest first{kFarm, r.email, QStringLiteral("tr"),       QStringLiteral("all"),
                               -1,    1,       QStringLiteral("kayit_asc")};
    if (!QCoro::waitFor(r.api->call(Endpoints::cowlist1, first)))
        r.api.reset();
    r.firstRequestMs = double(clock.nsecsElapsed()) / 1e6;
    return r.api != nullptr;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The statement counts of the "cowlist1" calls that the service has logged so far.
std::vector<double> loggedStatements(const ServiceProcess& service) {
    static const QRegularExpression line(QStringLiteral("call cowlist1 ran (\\d+) statements"));
    std::vector<double> counts;
    for (auto it = line.globalMatch(QString::fromUtf8(service.output())); it.hasNext();)
        counts.push_back(it.next().captured(1).toDouble());
    return counts;
}

// The median number of SQL statements of one call of page `late` (the last full one) or page 1 on the farm
// of `r`; -1 when a call fails or its count is not logged.
double statementsPerPage(Run& r, const QString& list, const QString& order, bool late) {
    CowListRequest request{kFarm, r.email, QStringLiteral("tr"), list, -1, 1, order};
    const std::optional<CowListResponse> first = QCoro::waitFor(r.api->call(Endpoints::cowlist1, request));
    if (!first)
        return -1;
    if (late)
        request.page = int(std::max<qint64>(1, first->count / 60));
    std::vector<double> counts;
    for (int i = 0; i < kStatementRounds; ++i) {
        const std::size_t before = loggedStatements(*r.service).size();
        if (!QCoro::waitFor(r.api->call(Endpoints::cowlist1, request)))
            return -1;
        // The service writes its log in batches.
        std::vector<double> logged = loggedStatements(*r.service);
        for (const QDeadlineTimer deadline(5000); logged.size() <= before && !deadline.hasExpired();) {
            QThread::msleep(20);
            logged = loggedStatements(*r.service);
        }
        if (logged.size() <= before)
            return -1;
        counts.push_back(logged.back());
    }
    return median(counts);
}

// Milliseconds from the request to the rows in the model, `g_rounds` times; empty on a failed call.
std::vector<double> timedPages(RestApi& api, const CowListRequest& request) {
    std::vector<double> times;
    CowRowsModel model;
    for (int i = 0; i < g_rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<CowListResponse> page = QCoro::waitFor(api.call(Endpoints::cowlist1, request));
        if (!page || page->cowlist.isEmpty())
            return {};
        model.setRows(page->cowlist);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return times;
}

void cowListPage(benchmark::State& state, QString list, QString order, bool late) {
    if (!startService()) {
        g_failed = true;
        state.SkipWithError("the farm service did not start or sign in");
        return;
    }
    Run& r = run();
    CowListRequest request{kFarm, r.email, QStringLiteral("tr"), list, -1, 1, order};
    const std::optional<CowListResponse> first = QCoro::waitFor(r.api->call(Endpoints::cowlist1, request));
    if (!first) {
        g_failed = true;
        state.SkipWithError("no first page");
        return;
    }
    if (late)
        request.page = int(std::max<qint64>(1, first->count / 60));
    const QByteArray raw =
        r.service->post(QStringLiteral("cowlist1"), jsonDump(request.toJson()), r.token.toUtf8());
    BareServer bare(QStringLiteral("/app1/cowlist1"), raw);
    RestApi bareApi(bare.baseUrl(), 60s);

    for ([[maybe_unused]] auto _ : state) {
        const std::vector<double> service = timedPages(*r.api, request);
        const std::vector<double> routed = timedPages(bareApi, request);
        if (service.empty() || routed.empty()) {
            g_failed = true;
            state.SkipWithError("a page call failed");
            break;
        }
        std::vector<double> parses;
        for (int i = 0; i < g_rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            simdjson::dom::parser parser;
            simdjson::dom::element envelope;
            simdjson::dom::element data;
            if (parser.parse(raw.constData(), size_t(raw.size())).get(envelope) ||
                envelope["data"].get(data) || !CowListResponse::fromJson(data)) {
                g_failed = true;
                state.SkipWithError("the recorded page does not parse");
                return;
            }
            parses.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        state.SetIterationTime(median(service) / 1000);
        state.counters["service_ms"] = median(service);
        state.counters["bare_route_ms"] = median(routed);
        state.counters["parse_ms"] = median(parses);
        state.counters["page"] = request.page;
        state.counters["count"] = double(first->count);
        state.counters["first_request_ms"] = r.firstRequestMs;
    }

    if (!startService(true)) {
        g_failed = true;
        state.SkipWithError("the small farm's service did not start or sign in");
        return;
    }
    const double statements = statementsPerPage(r, list, order, late);
    const double small = statementsPerPage(run(true), list, order, late);
    state.counters["sql_statements"] = statements;
    state.counters["sql_statements_small"] = small;
    if (statements < 0 || small < 0) {
        g_failed = true;
        state.SkipWithError("the statements of a page were not logged");
    } else if (statements != small) {
        g_failed = true;
        const std::string why = "a page costs more statements on the larger farm (" + std::to_string(statements) +
                                " against " + std::to_string(small) + ")";
        state.SkipWithError(why.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    // Each call's statement count, on the services' error output; nothing else of theirs is at debug level.
    qputenv("QT_LOGGING_RULES", "velbrook.service.db.debug=true");
    QCoreApplication app(argc, argv);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--animals=", 10) == 0)
            g_animals = std::max(1, std::atoi(argv[i] + 10));
        else if (std::strncmp(argv[i], "--small=", 8) == 0)
            g_small = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const char* list : {"all", "gebe"}) {
        for (const char* order : {"kupe_asc", "uyari_asc"}) {
            for (const bool late : {false, true}) {
                const std::string name =
                    std::string("cowlist1/") + list + "/" + order + (late ? "/late" : "/page1");
                benchmark::RegisterBenchmark(name.c_str(), cowListPage, QString::fromLatin1(list),
                                             QString::fromLatin1(order), late)
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    run().service.reset();
    run(true).service.reset();
    return g_failed ? 1 : 0;
}
