// The event log of a year and the reminder month scrolled in a window, on a farm of 10 000 animals and on one
// of 1 000 in the same run: for each list the rows it holds, the first frame with the rows, and the longest
// frame and the 99th percentile of the frames while it scrolls down a few rows a frame (target: no frame
// over 16 ms), with the large farm's figures over the small one's.
//
//   bench_event_lists [--large=N] [--small=M] [--frames=F] [benchmark flags]
//   (needs a display; N 10 000, M 1 000, F 400)
#include "app_runtime.h"
#include "events_bench.h"
#include "events_controller.h"
#include "frame_gaps.h"
#include "window_children.h"
#include "notif_controller.h"
#include "registry.h"
#include "service_process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

using BenchWindows::Frames;
using BenchWindows::nextFrame;
using EventsBench::msSince;

int g_large = 10000;
int g_small = 1000;
// Upper bound on the scroll steps for one list; a list whose end comes sooner stops earlier.
int g_frames = 400;
// Turns the exit code to 1: set when either farm gives no figures or when the large farm's year is
// empty. A frame slower than the target does not set it.
bool g_failed = false;

// One list on one farm. All but `rows` are milliseconds, and a list too short to scroll keeps
// zeros in the four frame figures.
struct ListFigures {
    double rows = 0;
    double first = 0;
    double longest = 0;
    double p99 = 0;
    double longestCpu = 0;
    double p99Cpu = 0;
};
struct Figures {
    ListFigures log;
    ListFigures month;
};

// The required property has to be filled while the window is created, so its name must match the
// one `measure` passes to `scrolled`; the same holds for the month's window.
const char* const kLogQml = R"(
import QtQuick
import QtQuick.Controls
import Velbrook.Events
ApplicationWindow {
    width: 1000; height: 720; visible: true
    required property EventsController log
    EvtListView { anchors.fill: parent; controller: log }
}
)";

const char* const kMonthQml = R"(
import QtQuick
import QtQuick.Controls
import Velbrook.Events
ApplicationWindow {
    width: 1000; height: 720; visible: true
    required property NotifController notif
    NotifsListView { anchors.fill: parent; controller: notif }
}
)";

// The item named `name` in the visual tree under `item`, or none.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // Depth first, the item before its children, so the first match in that order wins when a name
    // occurs twice. A null start gives null.
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// The list of `qml` shown with `controller` as `name`, and the list view `viewName` scrolled down.
std::optional<ListFigures> scrolled(QQmlEngine& engine, const char* qml, const char* name, QObject* controller,
                                    const char* viewName) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/List.qml")));
    ListFigures figures;
    QElapsedTimer clock;
    // Started after `setData`, so the first-frame time covers creating the window and its items up
    // to the awaited frame, but not that call.
    clock.start();
    // Owns the window, which therefore closes on every return, before the next list is shown.
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QString::fromLatin1(name), QVariant::fromValue(controller)}}));
    Frames frames;
    QQuickWindow* window = BenchWindows::shownWindow(root.get(), component.errorString(), frames);
    if (!window)
        return std::nullopt;
    nextFrame(frames, window);
    figures.first = msSince(clock);
    QQuickItem* view = findItem(window->contentItem(), QString::fromLatin1(viewName));
    if (!view) {
        qWarning() << "no list" << viewName;
        return std::nullopt;
    }
    figures.rows = view->property("count").toDouble();
    // Drops the gaps of the start-up. The first swap after a reset only sets the starting point,
    // so the pause before it is not counted either.
    frames.reset();
    // A quick flick: a few rows a frame.
    const double end = std::max(0.0, view->property("contentHeight").toDouble() - view->height());
    // With 3000 px of content in a view 720 px high, `end` is 2280: from 0, nine steps of 240
    // reach 2160 and the tenth is cut to 2280. Content that fits the view makes `end` 0 and the
    // loop does not run. 400 steps cover at most 96 000 px.
    for (int f = 0; f < g_frames && view->property("contentY").toDouble() < end; ++f) {
        view->setProperty("contentY", std::min(end, view->property("contentY").toDouble() + 240));
        nextFrame(frames, window);
    }
    // `longest` is kept in nanoseconds, while the three getters below already return milliseconds.
    figures.longest = double(frames.longest) / 1e6;
    figures.p99 = frames.p99();
    figures.longestCpu = frames.longestCpu();
    figures.p99Cpu = frames.p99Cpu();
    return figures;
}

std::optional<Figures> measure(int animals) {
    ServiceProcess service;
    if (const char* failed = EventsBench::startAndSignIn(service, animals)) {
        qWarning() << failed;
        return std::nullopt;
    }
    // Looked up only after the sign-in, which clears the registry and binds fresh controllers;
    // pointers from an earlier farm must not be reused.
    EventsController* log = Registry::instance().find<EventsController>();
    NotifController* notif = Registry::instance().find<NotifController>();
    if (!log || !notif) {
        qWarning() << "no event log or reminder controller";
        return std::nullopt;
    }
    log->changeEvtPeriod(int(TimePeriod::year));
    // Both loads finish before a window exists, so the first-frame figures leave out the service's
    // answer.
    QCoro::waitFor(log->getEventList(true));
    QCoro::waitFor(notif->getNotifList());
    // Shared by both lists: the modules they import are already loaded when the month's window,
    // the second, is created.
    QQmlEngine engine;
    AppRuntime::prepareEngine(engine);
    Figures figures;
    const std::optional<ListFigures> year = scrolled(engine, kLogQml, "log", log, "eventRows");
    const std::optional<ListFigures> month = scrolled(engine, kMonthQml, "notif", notif, "notifList");
    // Both windows are gone by now, so no view is still bound to the controllers when the registry
    // lets them go.
    Registry::instance().clear();
    if (!year || !month)
        return std::nullopt;
    figures.log = *year;
    figures.month = *month;
    return figures;
}

void lists(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        // One farm after the other, each with its own service process that ends with its `measure`
        // call. The small farm is measured even when the large one failed.
        const std::optional<Figures> large = measure(g_large);
        const std::optional<Figures> small = measure(g_small);
        if (!large || !small) {
            g_failed = true;
            state.SkipWithError("a farm did not start, sign in, load or show");
            // `SkipWithError` does not leave the loop by itself, and the optionals below must not
            // be read when empty.
            return;
        }
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
        // The library takes seconds: a longest frame of 20 ms is passed as 0.02 and shown as 20
        // ms.
        state.SetIterationTime(large->log.longest / 1000);
        const auto put = [&](const char* prefix, const ListFigures& big, const ListFigures& little) {
            const std::string p(prefix);
            state.counters[p + "rows"] = big.rows;
            state.counters[p + "first_frame_ms"] = big.first;
            state.counters[p + "longest_frame_ms"] = big.longest;
            state.counters[p + "p99_frame_ms"] = big.p99;
            state.counters[p + "longest_frame_cpu_ms"] = big.longestCpu;
            state.counters[p + "p99_frame_cpu_ms"] = big.p99Cpu;
            state.counters[p + "small_rows"] = little.rows;
            // 18 ms on the large farm over 12 ms on the small one gives 1.5; a small figure of 0
            // gives 0 instead of a division by zero.
            state.counters[p + "longest_ratio"] = ratio(big.longest, little.longest);
            state.counters[p + "p99_ratio"] = ratio(big.p99, little.p99);
        };
        put("log_", large->log, small->log);
        put("month_", large->month, small->month);
        // Without rows the log's frame figures would mean nothing, so this fails the run; an empty
        // month only shows as zero rows.
        if (large->log.rows == 0) {
            g_failed = true;
            state.SkipWithError("the year lists no events");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before anything asks for a standard path, so that the run stays out of the user's
    // own folders.
    QStandardPaths::setTestModeEnabled(true);
    // Taken out before the library sees the arguments, since `start` ends the run on a flag it
    // does not know.
    EventsBench::takeCountFlags(argc, argv, {{"large", &g_large}, {"small", &g_small}, {"frames", &g_frames}});
    QApplication app(argc, argv);
    AppRuntime::configureApplication();
    QTemporaryDir storage;
    if (!EventsBench::start(argc, argv, storage))
        return 1;
    EventsBench::once("eventlist/year and notiflist/month scrolled", lists);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The registry is emptied before the stores shut down, and the temporary folder, destroyed
    // when `main` returns, outlives both.
    Registry::instance().clear();
    AppStorage::shutdown();
    return g_failed ? 1 : 0;
}
