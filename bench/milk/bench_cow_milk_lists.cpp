// A year of per-cow milk on the list that shows it, on a farm of 10 000 animals and on one of 1 000 in the
// same run: the load from the request to the maps (service, decoding, grouping), the first frame of the
// list by day and by cow, the frame that opens the year's largest day, and the longest frame while that
// day's records scroll by. As in the app, the list shows the month before the year is chosen; the first
// frame by day counts from the moment the year's rows reach the list, and the window's very first rows
// (the month's) are printed beside it. A frame's work is the GUI thread's CPU time from the change to the
// frame's sync (which a machine busy with other work does not stretch) and the render thread's time from
// that sync to its swap; the wall time to the screen, which also waits for the frame's turn, is printed
// beside it, and so is an unchanged frame's. Each farm gets a year of morning and evening milk for its milking cows, and one
// day on which every milking cow is milked twice, before it is measured. While the year loads, a timer that
// asks to run every 5 ms tells the longest time the GUI thread was held; the memory is read signed in before
// any window, with the list's window up but no rows (as the app is before it loads the year), after the load
// and with the year shown, in all and without mapped files. The scroll frames give their longest and their
// 99th percentile. Each figure of the large farm is printed beside its goal, and a run
// that misses one says so: the load within 1 000 ms and at most 11 times the small farm's (about its share
// of the records), the GUI thread held at most 50 ms at once, each first frame, the large day's opening and
// the longest scroll frame within 16 ms, and the memory with the year shown within 120 MB and 2.5 times
// what it was before.
//
//   bench_cow_milk_lists [--large=N] [--small=M] [benchmark flags]   (needs a display; N 10 000, M 1 000)
#include "app_controller.h"
#include "app_runtime.h"
#include "cow_milk_rows.h"
#include "events_bench.h"
#include "frame_gaps.h"
#include "gadget_list_model.h"
#include "window_children.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "registry.h"
#include "service_db.h"
#include "service_process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <simdjson.h>
#include <string>

namespace {

using EventsBench::goal;
using EventsBench::msSince;

int g_large = 10000;
int g_small = 1000;
bool g_failed = false;

struct Figures {
    double records = 0;
    double load = 0;
    BenchWindows::FrameCost idle;  // a frame with nothing changed, for the floor under the others
    BenchWindows::FrameCost fresh; // the window's first rows: the month, as the page opens
    BenchWindows::FrameCost byDay;
    BenchWindows::FrameCost byCow;
    BenchWindows::FrameCost expand;
    double bigDay = 0;
    double longestFrame = 0;
    double p99Frame = 0;
    double longestCpu = 0;
    double p99Cpu = 0;
    double guiBlock = 0;
    double guiBlockCpu = 0;
    double loadGuiCpu = 0;
    double rssSignedIn = 0; // before any window
    double rssBefore = 0;   // the list's window up, before the load
    double rssAfterLoad = 0;
    double rssLoaded = 0;
    double anonBefore = 0; // of those, the process's own anonymous memory (no mapped files)
    double anonLoaded = 0;
};


using BenchWindows::Frames;
using BenchWindows::nextFrame;

// In place of the seeded month: a year of two milkings a day for a share of the milking cows (about 225 000
// records on 10 000 animals), and one day on which every milking cow is milked twice, beside the running
// service.
QString fillYear(ServiceProcess& service, const QByteArray& token, qint64 farm, int animals) {
    const QByteArray reply =
        service.post(QStringLiteral("sagmallist"),
                     QStringLiteral(R"({"sid":%1,"email":"bench@example.com"})").arg(farm).toUtf8(), token);
    simdjson::dom::parser parser;
    simdjson::dom::element envelope;
    simdjson::dom::array cows;
    if (parser.parse(reply.constData(), size_t(reply.size())).get(envelope) || envelope["data"].get(cows))
        return {};
    QStringList ids;
    for (simdjson::dom::element cow : cows) {
        int64_t hid = 0;
        if (!cow["hid"].get(hid))
            ids << QString::number(hid);
    }
    const QStringList yearCows = ids.mid(0, std::max(1, animals * 308 / 10000));
    const QString bigDay = QDate::currentDate().addDays(-40).toString(Qt::ISODate);
    ServiceDb db(service.dataDir());
    const QString insert =
        QStringLiteral("WITH RECURSIVE days(d) AS (SELECT 0 UNION ALL SELECT d + 1 FROM days WHERE d < 364) "
                       "INSERT OR IGNORE INTO cow_milk (farm_id, animal_id, mdate, period, milk, birim) "
                       "SELECT a.farm_id, a.id, date('now', 'localtime', '-' || d || ' days'), p.period, 600 "
                       "+ (a.id * 37 + d) % 1200, "
                       "'lt' FROM animals a, days, (SELECT 'm' AS period UNION ALL SELECT 'e') p "
                       "WHERE a.farm_id = ? AND a.id IN (%1)");
    const QString twice =
        QStringLiteral("INSERT OR IGNORE INTO cow_milk (farm_id, animal_id, mdate, period, milk, birim) "
                       "SELECT a.farm_id, a.id, ?, p.period, 500 + a.id % 900, 'lt' FROM animals a, "
                       "(SELECT 'm' AS period UNION ALL SELECT 'e') p WHERE a.farm_id = ? AND a.id IN (%1)");
    if (ids.isEmpty() || !db.exec(QStringLiteral("DELETE FROM cow_milk WHERE farm_id = ?"), {farm}) ||
        !db.exec(insert.arg(yearCows.join(QLatin1Char(','))), {farm}) ||
        !db.exec(twice.arg(ids.join(QLatin1Char(','))), {bigDay, farm}))
        return {};
    return bigDay;
}

const char* const kListQml = R"(
import QtQuick
import QtQuick.Controls
import Velbrook.Milk
ApplicationWindow {
    width: 1000; height: 720; visible: true
    property alias list: cowList
    CowMilkList { id: cowList; anchors.fill: parent; controller: milk }
}
)";

// One farm of `animals` from the service's start to the last scrolled frame.
std::optional<Figures> measure(int animals) {
    ServiceProcess service;
    if (EventsBench::startAndSignIn(service, animals))
        return std::nullopt;
    const QByteArray login = service.post(QStringLiteral("dlogin"),
                                          R"({"email":"bench@example.com","pass":"Bench1234","device":"b",)"
                                          R"("lang":"tr","offset":180})");
    simdjson::dom::parser parser;
    simdjson::dom::element signedIn;
    std::string_view token;
    int64_t farm = 0;
    if (parser.parse(login.constData(), size_t(login.size())).get(signedIn) ||
        signedIn["data"]["token"].get(token) || signedIn["data"]["id"].get(farm))
        return std::nullopt;
    const QString bigDay =
        fillYear(service, QByteArray(token.data(), qsizetype(token.size())), farm, animals);
    if (bigDay.isEmpty())
        return std::nullopt;

    MilkController* milk = Registry::instance().find<MilkController>();
    milk->setCowMilkType(int(MilkController::CowMilkListType::day));
    Figures figures;
    figures.rssSignedIn = BenchWindows::residentMb();
    // The app shows its window before it loads anything: the list's window is up, with no rows yet.
    QQmlEngine engine;
    AppRuntime::prepareEngine(engine);
    QQmlComponent component(&engine);
    component.setData(QByteArray(kListQml).replace("controller: milk", "controller: null"), QUrl());
    std::unique_ptr<QObject> root(component.create());
    Frames frames;
    QQuickWindow* window = BenchWindows::shownWindow(root.get(), component.errorString(), frames);
    if (!window)
        return std::nullopt;
    nextFrame(frames, window);
    figures.idle = BenchWindows::timeFrame(frames, window, [] {});
    figures.rssBefore = BenchWindows::residentMb();
    figures.anonBefore = BenchWindows::anonymousMb();

    // The page opens on the month: its rows are the first the window draws.
    QCoro::waitFor(milk->getCowMilk(true));
    auto* list = root->property("list").value<QQuickItem*>();
    figures.fresh = BenchWindows::timeFrame(frames, window,
                                            [&] { list->setProperty("controller", QVariant::fromValue(milk)); });

    // Then the year is chosen. Its first frame counts from the moment its rows reach the list.
    milk->cowPeriod()->choose(TimePeriod::year);
    std::optional<BenchWindows::FrameStart> rowsCame;
    const QMetaObject::Connection rowsSet =
        QObject::connect(milk->cowByDayModel(), &GadgetListModel::recordsChanged, milk, [&] {
            if (!rowsCame)
                rowsCame = BenchWindows::frameStart(frames);
        });

    QElapsedTimer clock;
    QElapsedTimer tick;
    qint64 tickCpu = 0;
    QTimer probe;
    probe.setInterval(5);
    // The longest gap between the probe's runs, by the wall clock and by the GUI thread's own CPU time
    // (which a machine busy with other work does not stretch).
    const auto sample = [&] {
        figures.guiBlock = std::max(figures.guiBlock, msSince(tick));
        const qint64 cpu = BenchWindows::threadCpuNs();
        figures.guiBlockCpu = std::max(figures.guiBlockCpu, double(cpu - tickCpu) / 1e6);
        tick.restart();
        tickCpu = cpu;
    };
    QObject::connect(&probe, &QTimer::timeout, sample);
    clock.start();
    const qint64 loadCpu = BenchWindows::threadCpuNs();
    tick.start();
    tickCpu = loadCpu;
    probe.start();
    QCoro::waitFor(milk->getCowMilk(true));
    probe.stop();
    sample();
    figures.loadGuiCpu = double(BenchWindows::threadCpuNs() - loadCpu) / 1e6;
    figures.load = msSince(clock);
    QObject::disconnect(rowsSet);
    figures.records = double(milk->cowRecords().size());
    figures.rssAfterLoad = BenchWindows::residentMb();
    if (!rowsCame)
        return std::nullopt;
    figures.byDay = BenchWindows::frameSince(frames, window, *rowsCame);
    figures.byCow = BenchWindows::timeFrame(
        frames, window, [&] { milk->setCowMilkType(int(MilkController::CowMilkListType::cow)); });
    milk->setCowMilkType(int(MilkController::CowMilkListType::day));
    nextFrame(frames, window);

    auto* rows = list->property("rows").value<CowMilkRows*>();
    int line = -1;
    for (int g = 0; g < milk->cowByDay().size(); ++g)
        if (milk->cowByDay().at(g).key == bigDay)
            line = g;
    if (!rows || line < 0)
        return std::nullopt;
    figures.bigDay = double(milk->cowByDay().at(line).records.size());
    auto* view = list->findChild<QQuickItem*>(QStringLiteral("cowMilkRows"));
    view->setProperty("contentY", line * 44.0);
    nextFrame(frames, window);
    figures.expand = BenchWindows::timeFrame(frames, window, [&] { rows->toggle(line); });

    // The day's records scroll by, a screen's part each frame.
    frames.reset();
    const double end = (line + figures.bigDay) * 40.0;
    for (double y = line * 44.0; y < end; y += 120) {
        view->setProperty("contentY", y);
        nextFrame(frames, window);
    }
    figures.longestFrame = double(frames.longest) / 1e6;
    figures.p99Frame = frames.p99();
    figures.longestCpu = frames.longestCpu();
    figures.p99Cpu = frames.p99Cpu();
    figures.rssLoaded = BenchWindows::residentMb();
    figures.anonLoaded = BenchWindows::anonymousMb();
    root.reset();
    Registry::instance().clear();
    return figures;
}

void lists(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        const std::optional<Figures> large = measure(g_large);
        const std::optional<Figures> small = measure(g_small);
        if (!large || !small) {
            g_failed = true;
            state.SkipWithError("a farm did not start, sign in, fill or show");
            return;
        }
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
        state.SetIterationTime(large->load / 1000);
        state.counters["records"] = large->records;
        state.counters["big_day_records"] = large->bigDay;
        state.counters["load_ms"] = large->load;
        state.counters["idle_frame_ms"] = large->idle.work();
        state.counters["fresh_frame_ms"] = large->fresh.work();
        // Each measured frame's work, its two parts and its wall time, and the small farm's work beside it.
        const auto frameCounters = [&state](const std::string& name, const BenchWindows::FrameCost& large,
                                            const BenchWindows::FrameCost& small) {
            state.counters[name + "_frame_ms"] = large.work();
            state.counters[name + "_gui_ms"] = large.gui;
            state.counters[name + "_render_ms"] = large.render;
            state.counters[name + "_to_screen_ms"] = large.toScreen;
            state.counters["small_" + name + "_frame_ms"] = small.work();
        };
        frameCounters("by_day", large->byDay, small->byDay);
        frameCounters("by_cow", large->byCow, small->byCow);
        frameCounters("expand", large->expand, small->expand);
        state.counters["longest_scroll_frame_ms"] = large->longestFrame;
        state.counters["p99_scroll_frame_ms"] = large->p99Frame;
        state.counters["longest_scroll_frame_cpu_ms"] = large->longestCpu;
        state.counters["p99_scroll_frame_cpu_ms"] = large->p99Cpu;
        state.counters["load_gui_block_ms"] = large->guiBlock;
        state.counters["load_gui_block_cpu_ms"] = large->guiBlockCpu;
        state.counters["load_gui_cpu_ms"] = large->loadGuiCpu;
        state.counters["small_load_ms"] = small->load;
        state.counters["rss_before_mb"] = large->rssBefore;
        state.counters["rss_after_load_mb"] = large->rssAfterLoad;
        state.counters["rss_signed_in_mb"] = large->rssSignedIn;
        state.counters["anon_before_mb"] = large->anonBefore;
        state.counters["anon_loaded_mb"] = large->anonLoaded;
        state.counters["rss_loaded_mb"] = large->rssLoaded;
        state.counters["rss_ratio"] = ratio(large->rssLoaded, large->rssBefore);
        state.counters["small_records"] = small->records;
        state.counters["load_ratio"] = ratio(large->load, small->load);
        state.counters["by_day_ratio"] = ratio(large->byDay.work(), small->byDay.work());
        state.counters["by_cow_ratio"] = ratio(large->byCow.work(), small->byCow.work());
        state.counters["expand_ratio"] = ratio(large->expand.work(), small->expand.work());
        state.counters["longest_frame_ratio"] = ratio(large->longestFrame, small->longestFrame);
        std::fprintf(stderr, "bireymilk1/year: %.0f records (the small farm %.0f), the large day %.0f\n",
                     large->records, small->records, large->bigDay);
        goal("load", large->load, 1000, "ms");
        goal("load, times the small farm's", ratio(large->load, small->load), 11, "x");
        goal("GUI thread held at once during the load", large->guiBlock, 50, "ms");
        std::fprintf(stderr, "GUI thread during the load: %.1f ms CPU in all, at most %.1f ms CPU at once\n",
                     large->loadGuiCpu, large->guiBlockCpu);
        const auto frame = [](const char* what, const BenchWindows::FrameCost& large,
                              const BenchWindows::FrameCost& small) {
            goal(what, large.work(), 16, "ms");
            std::fprintf(stderr,
                         "  %s: GUI thread %.1f ms CPU to the sync (%.1f to the screen), render thread %.1f ms, "
                         "%.1f ms to the screen; the small farm %.1f ms (GUI %.1f, render %.1f)\n",
                         what, large.gui, large.guiToScreen, large.render, large.toScreen, small.work(), small.gui,
                         small.render);
        };
        std::fprintf(stderr,
                     "a frame's work is the GUI thread's CPU from the change to the frame's sync and the render "
                     "thread's time from that sync to its swap; an unchanged frame: %.1f ms (GUI %.1f, render "
                     "%.1f), %.1f ms to the screen\n",
                     large->idle.work(), large->idle.gui, large->idle.render, large->idle.toScreen);
        std::fprintf(stderr,
                     "the window's first rows (the month, as the page opens): %.1f ms (GUI %.1f, render %.1f); the "
                     "small farm %.1f ms\n",
                     large->fresh.work(), large->fresh.gui, large->fresh.render, small->fresh.work());
        frame("first frame by day", large->byDay, small->byDay);
        frame("first frame by cow", large->byCow, small->byCow);
        frame("frame opening the large day", large->expand, small->expand);
        goal("longest scroll frame", large->longestFrame, 16, "ms");
        std::fprintf(stderr,
                     "memory: %.1f MB signed in before any window, %.1f MB with the list's window up before the "
                     "load, %.1f MB after it, %.1f MB with the year shown; of these the process's own (no mapped "
                     "files) %.1f MB before the load and %.1f MB with the year shown\n",
                     large->rssSignedIn, large->rssBefore, large->rssAfterLoad, large->rssLoaded, large->anonBefore,
                     large->anonLoaded);
        goal("memory with the year shown", large->rssLoaded, 120, "MB");
        goal("memory with the year shown, times before", ratio(large->rssLoaded, large->rssBefore), 2.5, "x");
        if (large->records == 0 || small->records == 0) {
            g_failed = true;
            state.SkipWithError("a year lists no per-cow milk");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    EventsBench::takeCountFlags(argc, argv, {{"large", &g_large}, {"small", &g_small}});
    QApplication app(argc, argv);
    AppRuntime::configureApplication();
    QTemporaryDir storage;
    if (!EventsBench::start(argc, argv, storage))
        return 1;
    EventsBench::once("bireymilk1/year lists", lists);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Registry::instance().clear();
    AppStorage::shutdown();
    return g_failed ? 1 : 0;
}
