#pragma once

#include "app_controller.h"
#include "app_storage.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "registry.h"
#include "service_process.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

// What the event and milk benchmarks share.
namespace EventsBench {

// Takes the run's own "--name=N" flags (N at least 1) out of argv and leaves the library's in place.
inline void takeCountFlags(int& argc, char** argv,
                           std::initializer_list<std::pair<std::string_view, int*>> flags) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        bool taken = false;
        for (const auto& [name, value] : flags)
            if (arg.size() > name.size() + 2 && arg.substr(0, 2) == "--" &&
                arg.substr(2, name.size()) == name && arg[name.size() + 2] == '=') {
                *value = std::max(1, std::atoi(argv[i] + name.size() + 3));
                taken = true;
                break;
            }
        if (!taken)
            argv[kept++] = argv[i];
    }
    argc = kept;
}

// Opens the app's local stores in `storage` and hands the remaining arguments to the library; false when
// the stores do not open or an argument is unknown.
inline bool start(int& argc, char** argv, const QTemporaryDir& storage) {
    if (!AppStorage::initAndWait(storage.path()).isEmpty())
        return false;
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// One run of `run`, which sets its own time, shown in milliseconds.
template <class Run> benchmark::internal::Benchmark* once(const char* name, Run run) {
    return benchmark::RegisterBenchmark(name, std::move(run))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline double msSince(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// Prints a figure beside its goal (at most `limit`), and "target missed" when it is above. A target, not a
// fault: a busy machine misses it, and the suite's short runs must not fail for it. True when met.
inline bool goal(const char* figure, double value, double limit, const char* unit) {
    std::fprintf(stderr, "%s: %.1f %s (goal <= %.1f %s)\n", figure, value, unit, limit, unit);
    if (value <= limit)
        return true;
    std::fprintf(stderr, "target missed: %s %.1f %s, goal <= %.1f %s\n", figure, value, unit, limit, unit);
    return false;
}

// Starts `service` on a benchmark farm of `animals` and signs the app's fresh registrations in to it as the
// farm's account; null when that worked, else what failed.
inline const char* startAndSignIn(ServiceProcess& service, int animals) {
    service.setStartTimeout(300000);
    if (!service.start({QStringLiteral("--seed"), QStringLiteral("bench:%1").arg(animals)}))
        return "the farm service did not start";
    Registry::instance().clear();
    InitialBinding::dependencies(service.baseUrl());
    QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(
        QStringLiteral("bench@example.com"), QStringLiteral("Bench1234")));
    if (!Registry::instance().find<AppController>()->isSignedIn())
        return "no sign-in";
    return nullptr;
}

} // namespace EventsBench
