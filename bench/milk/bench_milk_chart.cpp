// The milk bar chart in a window on the benchmark farm: a year of the dairy by day (365 bars) and the
// year's milking cows by animal, beside the year by month (12 bars), in the same run. For each it prints
// the time from showing the chart to its first frame, and the longest frame and the 99th percentile of the
// frames while it is scrolled from end to end, with their ratios to the 12-bar chart (target: no frame over
// 16 ms). A frame is timed from the end of its animations to its swap.
//
//   bench_milk_chart [--animals=N] [--frames=F] [benchmark flags]   (N 10 000, F 240 by default;
//   needs a display)
#include "app_controller.h"
#include "app_runtime.h"
#include "events_bench.h"
#include "frame_gaps.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "milk_summary.h"
#include "registry.h"
#include "service_process.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

int g_animals = 10000;
int g_frames = 240;
bool g_failed = false;
// The service and the engine are started by the first benchmark that needs them and shared by the
// later ones, so the farm is loaded once.
std::unique_ptr<ServiceProcess> g_service;
std::unique_ptr<QQmlEngine> g_engine;
// Figures of the 12-bar chart in milliseconds, the base of the ratios. They stay 0 until that
// chart has run, and a ratio to 0 is reported as 0.
double g_smallFirst = 0;
double g_smallLongest = 0;

// The series is a required property, so it has to be passed when the window is created. The window
// starts hidden and draws only after show().
const char kChartQml[] = R"(
import QtQuick
import QtQuick.Window
import Velbrook.Milk
Window {
    required property MilkBarSeries bars
    // As wide as the chart's card in a left pane of 360 pixels.
    width: 344
    height: 216
    MilkBarChart { anchors.fill: parent; series: bars }
}
)";

// Runs the event loop until the condition holds, or returns false once the time is up. A condition
// that is never true makes it a plain pause during which windows still draw.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The first call starts the farm, loads the year and warms up the QML; later calls only look the
// controller up. The periods are chosen before the two loads, so that the loads are for the year.
MilkController* signedInMilk() {
    if (!g_service) {
        g_service = std::make_unique<ServiceProcess>();
        if (EventsBench::startAndSignIn(*g_service, g_animals))
            return nullptr;
        MilkController* milk = Registry::instance().find<MilkController>();
        milk->dairyPeriod()->choose(TimePeriod::year);
        milk->cowPeriod()->choose(TimePeriod::year);
        milk->setCowMilkType(int(MilkController::CowMilkListType::cow));
        QCoro::waitFor(milk->getTotalMilk(true));
        QCoro::waitFor(milk->getCowMilk(true));
        g_engine = std::make_unique<QQmlEngine>();
        AppRuntime::prepareEngine(*g_engine);
        // The first chart compiles the page's QML; none of the timed ones does.
        MilkBarSeries none;
        QQmlComponent warm(g_engine.get());
        warm.setData(kChartQml, QUrl(QStringLiteral("qrc:/bench/MilkChart.qml")));
        // Declared after the series it shows, so the window is destroyed first and never points at
        // a dead series.
        std::unique_ptr<QObject> made(
            warm.createWithInitialProperties({{"bars", QVariant::fromValue(&none)}}));
        if (auto* window = qobject_cast<QQuickWindow*>(made.get())) {
            window->show();
            waitFor([] { return false; }, 300);
        }
    }
    return Registry::instance().find<MilkController>();
}

// Frames of one window: each from the start of a frame's work to its swap.
struct Frames {
    QElapsedTimer clock;
    // Stays -1 until a frame's work has begun, so a swap with no known start is counted but not
    // timed.
    qint64 begun = -1;
    qint64 longest = 0;
    int count = 0;
    // Wall and CPU times are added in pairs, in nanoseconds. Both lists are emptied before the
    // scroll, while the frame count runs on.
    std::vector<qint64> spans;
    qint64 begunCpu = 0;
    std::vector<qint64> cpuSpans;
};

// Measures one chart: fill gives the series its bars, and small marks the chart whose figures
// become the base for the others. Each failure sets g_failed, which turns into the exit code.
void chart(benchmark::State& state, const std::function<void(MilkController*, MilkBarSeries&)>& fill,
           bool small) {
    MilkController* milk = signedInMilk();
    if (!milk) {
        g_failed = true;
        state.SkipWithError("the farm service did not start or sign in");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        MilkBarSeries series;
        // Filled before the clock starts, so the first-frame time leaves out the making of the
        // bars but includes creating the window's objects and showing them.
        fill(milk, series);
        QQmlComponent component(g_engine.get());
        component.setData(kChartQml, QUrl(QStringLiteral("qrc:/bench/MilkChart.qml")));
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QObject> made(
            component.createWithInitialProperties({{"bars", QVariant::fromValue(&series)}}));
        auto* window = qobject_cast<QQuickWindow*>(made.get());
        if (!window) {
            g_failed = true;
            state.SkipWithError(qPrintable(component.errorString()));
            return;
        }
        Frames frames;
        frames.clock.start();
        QObject::connect(window, &QQuickWindow::afterAnimating, window,
                         [&frames] {
                             frames.begun = frames.clock.nsecsElapsed();
                             // The CPU clock belongs to the calling thread, so the difference
                             // taken at the swap has a meaning only because the basic render loop
                             // sends both signals from the same thread.
                             frames.begunCpu = BenchWindows::threadCpuNs();
                         });
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] {
            if (frames.begun >= 0) {
                const qint64 span = frames.clock.nsecsElapsed() - frames.begun;
                frames.longest = std::max(frames.longest, span);
                frames.spans.push_back(span);
                frames.cpuSpans.push_back(BenchWindows::threadCpuNs() - frames.begunCpu);
            }
            ++frames.count;
        });
        window->show();
        if (!waitFor([&] { return frames.count > 0; }, 60000)) {
            g_failed = true;
            state.SkipWithError("the chart drew no frame");
            return;
        }
        const double first = double(clock.nsecsElapsed()) / 1e6;
        auto* plot = window->findChild<QQuickItem*>(QStringLiteral("barPlot"));
        if (!plot) {
            g_failed = true;
            state.SkipWithError("the chart has no plot");
            return;
        }
        // Scrolled from end to end in even steps, one step a frame.
        waitFor([] { return false; }, 200);
        // Forgets the opening frames, so that the figures below are of scrolling alone.
        frames.longest = 0;
        frames.spans.clear();
        frames.cpuSpans.clear();
        // The distance to scroll is what sticks out of the plot: content 2744 wide in a plot of
        // 344 leaves 2400, or 10 pixels a frame over 240 frames. A distance of 60 would give 0.25,
        // so the step is raised to 1 and 60 steps suffice. Content that fits gives 0, and the wait
        // below ends at once with no frame timed.
        const double end = std::max(0.0, plot->property("contentWidth").toDouble() - plot->width());
        const double step = std::max(1.0, end / g_frames);
        const int start = frames.count;
        // Each swap moves the plot one step, and that change asks for the next frame, so the
        // scroll keeps itself going. It needs the first move below to start.
        const QMetaObject::Connection scroll =
            QObject::connect(window, &QQuickWindow::frameSwapped, plot, [plot, step, end] {
                plot->setProperty("contentX", std::min(end, plot->property("contentX").toDouble() + step));
            });
        plot->setProperty("contentX", std::min(end, step));
        waitFor(
            [&] {
                // The frame limit, 960 for 240 steps, ends the scroll if the position never
                // reaches the end; the time limit covers the case where frames stop coming.
                return plot->property("contentX").toDouble() >= end || frames.count - start > 4 * g_frames;
            },
            120000);
        QObject::disconnect(scroll);
        const double longest = double(frames.longest) / 1e6;
        const double p99 = BenchWindows::p99Ms(frames.spans);
        if (small) {
            g_smallFirst = first;
            g_smallLongest = longest;
        }
        state.SetIterationTime(first / 1000);
        state.counters["bars"] = double(series.count());
        state.counters["first_frame_ms"] = first;
        state.counters["longest_frame_ms"] = longest;
        state.counters["p99_frame_ms"] = p99;
        // With no timed frame there is no largest element to read, so the figure is 0.
        state.counters["longest_frame_cpu_ms"] =
            frames.cpuSpans.empty() ? 0 : double(*std::max_element(frames.cpuSpans.begin(), frames.cpuSpans.end())) / 1e6;
        state.counters["p99_frame_cpu_ms"] = BenchWindows::p99Ms(frames.cpuSpans);
        state.counters["scroll_frames"] = double(frames.count - start);
        state.counters["first_ratio"] = g_smallFirst > 0 ? first / g_smallFirst : 0;
        state.counters["longest_ratio"] = g_smallLongest > 0 ? longest / g_smallLongest : 0;
        if (series.count() == 0) {
            g_failed = true;
            state.SkipWithError("the chart has no bars");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    // Every frame on this thread, so that a frame's work is timed whole.
    qputenv("QSG_RENDER_LOOP", "basic");
    AppRuntime::configureApplication();
    QGuiApplication app(argc, argv);
    EventsBench::takeCountFlags(argc, argv, {{"animals", &g_animals}, {"frames", &g_frames}});
    QTemporaryDir storage;
    if (!EventsBench::start(argc, argv, storage))
        return 1;
    // Registered first because the two charts after it divide by the figures it stores.
    EventsBench::once("chart/months_12", [](benchmark::State& s) {
        chart(
            s, [](MilkController* m, MilkBarSeries& series) { series.setController(m); }, true);
    });
    EventsBench::once("chart/days_365", [](benchmark::State& s) {
        chart(
            s,
            [](MilkController* m, MilkBarSeries& series) {
                // The daily bars are built here and handed over directly, with a threshold worked
                // out from the year's total and the number of bars.
                const QList<MilkBar> bars = MilkBarSeries::dairyBars(m->dairyByDay(), m->dairySum().milked);
                series.setItems(bars, MilkBarSeries::thresholdOf(m->dairySum().milked, bars.size()));
            },
            false);
    });
    EventsBench::once("chart/milking_cows", [](benchmark::State& s) {
        chart(
            s,
            [](MilkController* m, MilkBarSeries& series) {
                series.setController(m);
                series.setKind(MilkBarSeries::cowByCow);
            },
            false);
    });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine and the service are globals, so without these resets they would outlive the
    // application object, which ends with main. The service goes last, after the runtime has
    // stopped.
    g_engine.reset();
    AppRuntime::stop();
    g_service.reset();
    return g_failed ? 1 : 0;
}
