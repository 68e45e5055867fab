// How long the app takes from its start to its first drawn frame (the splash screen, with empty local stores
// and the stand-in running), next to an empty Material window with two text fields and a button. Each start
// is a fresh process of this executable, timed from its launch to the line it prints after the first frame;
// both kinds run in the same run, and their medians and ratio are reported.
//
//   bench_startup [--runs=N] [benchmark flags]     (N defaults to 10; needs a display)
#include "service_process.h"
#include "window_children.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int g_runs = 10;
bool g_failed = false;
QString g_serviceUrl;
std::vector<double> g_times[2]; // milliseconds: the app, the plain window
constexpr int kChildLimitMs = 60000;

// After the first frame: the line the parent waits for, then the process ends.
void reportFirstFrame(QQuickWindow* window) {
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        },
        Qt::SingleShotConnection);
}

// The app's own start-up, as its main does it, in the working directory.
int runApp(int argc, char** argv, const QString& serviceUrl) {
    return BenchWindows::runApp(argc, argv, serviceUrl, [](QQuickWindow* window) {
        reportFirstFrame(window);
        return QApplication::exec();
    });
}

int runPlain(int argc, char** argv) {
    return BenchWindows::runPlain(argc, argv, reportFirstFrame);
}

// One fresh start of `kind`, in an empty working directory; milliseconds to its first frame, or -1.
double timedStart(const QString& kind) {
    QTemporaryDir dir;
    QProcess child;
    child.setWorkingDirectory(dir.path());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--child=") + kind};
    if (kind == u"app")
        args << QStringLiteral("--service=") + g_serviceUrl;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), args);
    QByteArray out;
    while (!out.contains("first-frame\n") && clock.elapsed() < kChildLimitMs) {
        if (!child.waitForReadyRead(int(kChildLimitMs - clock.elapsed())))
            break;
        out += child.readAllStandardOutput();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const bool drawn = out.contains("first-frame\n");
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished();
    }
    return drawn ? ms : -1;
}

void startUp(benchmark::State& state, const QString& kind, std::vector<double>& times) {
    timedStart(kind); // a warm-up start: the libraries come from the disk cache for every timed one
    for (auto _ : state) {
        const double ms = timedStart(kind);
        if (ms < 0) {
            g_failed = true;
            state.SkipWithError("the process drew no frame");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--child=app", 11) == 0 && i + 1 < argc &&
            std::strncmp(argv[i + 1], "--service=", 10) == 0)
            return runApp(1, argv, QString::fromUtf8(argv[i + 1] + 10));
        if (std::strcmp(argv[i], "--child=plain") == 0)
            return runPlain(1, argv);
    }
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            g_runs = std::max(1, std::atoi(argv[i] + 7));
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    QCoreApplication app(argc, argv);

    ServiceProcess service;
    if (!service.start()) {
        std::fputs("the farm service did not start\n", stderr);
        return 1;
    }
    g_serviceUrl = service.baseUrl().toString();

    benchmark::RegisterBenchmark("app start-up to first frame",
                                 [](benchmark::State& s) { startUp(s, QStringLiteral("app"), g_times[0]); })
        ->Iterations(g_runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("empty Material window to first frame",
                                 [](benchmark::State& s) { startUp(s, QStringLiteral("plain"), g_times[1]); })
        ->Iterations(g_runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double appMs = median(g_times[0]);
    const double plainMs = median(g_times[1]);
    if (g_failed || plainMs <= 0)
        return 1;
    std::printf(
        "median to first frame: app %.1f ms, empty window %.1f ms, ratio %.2f (target at most 1.50)\n", appMs,
        plainMs, appMs / plainMs);
    return 0;
}
