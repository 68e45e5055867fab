// The cattle page as a farmer uses it, through the app's real window: open the list from the rail, scroll
// it to its end, type an ear tag, sort the rows and open an animal, on the benchmark farm of 10 000 animals
// and on one of 1 000 in the same run, each farm in a fresh process. It prints each time, the longest frame
// while scrolling and the memory held, with the ratio of the large farm to the small one, and the memory
// next to an empty Material window's.
//
//   bench_cattle_window [--animals=N] [--small=M]     (10 000 and 1 000 by default; needs a display)
#include "app_controller.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "frame_gaps.h"
#include "login_controller.h"
#include "registry.h"
#include "service_process.h"
#include "window_children.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Ten minutes for one child from start to exit. Seeding the farm is not part of it, as farm() has
// the service running before it starts the child.
constexpr int kChildLimitMs = 600000;

using BenchWindows::residentMb;

using BenchWindows::waitUntil;

// The item named `name` in the window's visual tree, or none.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // Lets callers pass a window's content item without a check of their own, and ends the wait
    // conditions below with "not found yet".
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    // Depth first through the visual children, so the first match wins and a name should be unique
    // in the window.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    // The QObject tree is tried last: an object can be owned by this item without being among its
    // visual children.
    return item->findChild<QQuickItem*>(name);
}

using BenchWindows::Frames;

// Milliseconds from `action` to the first frame drawn once `done` holds.
double timeToFrame(Frames& frames, QQuickWindow* window, const std::function<void()>& action,
                   const std::function<bool()>& done) {
    // Started before the action, so the work that the action does synchronously counts too. The
    // limits are 60 s for the condition and 5 s for the frame, and -1 stands for either running
    // out.
    QElapsedTimer clock;
    clock.start();
    action();
    if (!waitUntil(done, 60000) || !BenchWindows::waitShown(frames, window, 5000))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

// The stages run in order in one lambda called on the spot, and each failed stage returns its own
// code: 4 sign-in page, 5 animals, 8 rail, 6 list shown, 7 rows complete.
int runApp(int argc, char** argv, const QString& serviceUrl) {
    return BenchWindows::runApp(argc, argv, serviceUrl, [](QQuickWindow* window) -> int {
        Frames frames;
        BenchWindows::followFrames(frames, window);
        return [&]() -> int {
            // Signed in from the sign-in page, once the splash has shown it.
            if (!waitUntil([&] { return findItem(window->contentItem(), QStringLiteral("loginPage")); }, 30000))
                return 4;
            Registry::instance().find<LoginController>()->signIn(QStringLiteral("bench@example.com"),
                                                                 QStringLiteral("Bench1234"));
            CattleVM* vm = nullptr;
            if (!waitUntil(
                    [&] {
                        // Looked up again on every poll, because the view model may not be
                        // registered until the sign-in has gone through. The pointer found here is
                        // used further down for the total.
                        vm = Registry::instance().find<CattleVM>();
                        return vm && vm->allCowCount() > 0 && !vm->isLoading();
                    },
                    60000))
                return 5;
            // The shell follows the sign-in: its rail is there once the dashboard is shown.
            if (!waitUntil([&] { return findItem(window->contentItem(), QStringLiteral("railColumn")); },
                         30000))
                return 8;
            // A condition that is never true makes this a plain pause of one second, so the
            // dashboard's memory is not read in the middle of its first drawing.
            waitUntil([] { return false; }, 1000);
            const double dashboardMb = residentMb();
            CowListController* list = Registry::instance().find<CowListController>();
            AppController* appController = Registry::instance().find<AppController>();
            QQuickItem* view = nullptr;
            const double open = timeToFrame(
                frames, window,
                [&] {
                    // The list is chosen before the screen changes. The clock stops at the first
                    // rows drawn, not at the whole list: one row in the view is enough.
                    list->openListNamed(QStringLiteral("all"));
                    appController->changeScreen(ContentScreen::CattleList);
                },
                [&] {
                    view = findItem(window->contentItem(), QStringLiteral("cowList"));
                    return view && view->property("count").toInt() > 0;
                });
            if (open < 0) {
                // Diagnostics go to the error output, since the parent process reads standard
                // output for the figures.
                std::fprintf(stderr, "the list did not show: page %d, view %s, rows %d\n",
                             int(appController->page()), view ? "found" : "missing",
                             list->cowRows()->rowCount());
                return 6;
            }
            // Held at the end, as a scroll bar dragged down and kept there, until every row is in.
            const qint64 total = vm->allCowCount();
            // Forgets the frame gaps from sign-in and opening, so that the longest one belongs to
            // the scroll alone.
            frames.reset();
            QElapsedTimer scrollClock;
            scrollClock.start();
            // Rows that arrive move the end of the list, so every drawn frame asks for the end
            // again. The view as context brings the call to the view's thread, and queuing it
            // leaves the frame handler first.
            const QMetaObject::Connection follow =
                QObject::connect(window, &QQuickWindow::frameSwapped, view, [view] {
                    QMetaObject::invokeMethod(view, "positionViewAtEnd", Qt::QueuedConnection);
                });
            // The first jump starts the cycle; without it a still window might draw no frame to
            // follow.
            QMetaObject::invokeMethod(view, "positionViewAtEnd");
            const bool loaded = waitUntil([&] { return list->cowRows()->rowCount() >= total; }, 300000);
            // Must come before the later steps, or each of their frames would still drag the view
            // to its end.
            QObject::disconnect(follow);
            const double scroll = double(scrollClock.nsecsElapsed()) / 1e6;
            const double longestFrame = double(frames.longest) / 1e6;
            if (!loaded)
                return 7;
            waitUntil([] { return false; }, 500);
            const double listMb = residentMb();
            // The middle row, 5000 of 10 000, is there because every row is in by now. It is held
            // by value, as the search that follows may change the rows.
            const ListCow probe = list->cowRows()->rows().at(int(total / 2));
            const double search = timeToFrame(
                frames, window, [&] { list->updateSearch(probe.kupe); },
                [&] { return list->filteredList()->rowCount() >= 1; });
            // The search is reset and given 300 ms, so that its redraw does not fall into the
            // sort's time.
            list->updateSearch(QString());
            waitUntil([] { return false; }, 300);
            // There is no condition to wait for, so this is the time of the sortBy() call plus the
            // next frame shown.
            const double sort = timeToFrame(
                frames, window, [&] { list->sortBy(int(CowOrder::kupeDown)); }, [] { return true; });
            CowDetayCtrl* detail = Registry::instance().find<CowDetayCtrl>();
            // Read after the sort, so it is the fourth row of the new order.
            const ListCow shown = list->cowRows()->rows().at(3);
            const double pane = timeToFrame(
                frames, window, [&] { list->selectCow(shown); },
                [&] { return detail->hasCow() && detail->detailsLoaded() && !detail->isLoading(); });
            // The order is a contract with main(): the animal count is value 0, the times are 1 to
            // 6 and the two memory readings 7 and 8, nine in all.
            std::printf("figures %lld %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f\n",
                        static_cast<long long>(total), open, scroll, longestFrame, search, sort, pane,
                        dashboardMb, listMb);
            std::fflush(stdout);
            return 0;
        }();
    });
}

int runPlain(int argc, char** argv) {
    return BenchWindows::runPlain(argc, argv, [](QQuickWindow* window) {
        // Single shot, because each further frame would otherwise start another timer. The reading
        // comes 700 ms after the first frame, once the window has settled.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] {
                QTimer::singleShot(700, qApp, [] {
                    std::printf("figures %.1f\n", residentMb());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            },
            Qt::SingleShotConnection);
    });
}

// The "figures" line of one fresh child process, or an empty list.
QList<double> runChild(const QStringList& args) {
    // Declared before the process, so it is destroyed after it and the child's working directory
    // outlives the child.
    QTemporaryDir dir;
    QProcess child;
    child.setWorkingDirectory(dir.path());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    // Also false when the child could not start. After the kill, the second wait lets the process
    // end before its object goes.
    if (!child.waitForFinished(kChildLimitMs)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        // Other output of the child is skipped, and the first matching line decides.
        if (!line.startsWith("figures "))
            continue;
        QList<double> values;
        // The prefix is eight characters long, so "figures 1000 95.5" gives the list 1000, 95.5.
        for (const QByteArray& part : line.mid(8).split(' '))
            values.append(part.toDouble());
        return values;
    }
    std::fprintf(stderr, "a child ended with %d and no figures\n", child.exitCode());
    return {};
}

QList<double> farm(int animals) {
    ServiceProcess service;
    // Seeding happens during the start, hence ten minutes for it. The service lives on this stack
    // frame and so keeps running until runChild() has returned.
    service.setStartTimeout(600000);
    if (!service.start({QStringLiteral("--seed"), QStringLiteral("bench:%1").arg(animals)})) {
        std::fprintf(stderr, "the farm service of %d animals did not start\n", animals);
        return {};
    }
    return runChild(
        {QStringLiteral("--child=app"), QStringLiteral("--service=") + service.baseUrl().toString()});
}

} // namespace

int main(int argc, char** argv) {
    // Child modes are handled before the parent's QCoreApplication exists, as a process may have
    // only one application object. The address must directly follow --child=app, and argc is
    // passed as 1 to keep these flags from the app.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child=app") == 0 && i + 1 < argc &&
            std::strncmp(argv[i + 1], "--service=", 10) == 0)
            return runApp(1, argv, QString::fromUtf8(argv[i + 1] + 10));
        if (std::strcmp(argv[i], "--child=plain") == 0)
            return runPlain(1, argv);
    }
    int large = 10000;
    int small = 1000;
    for (int i = 1; i < argc; ++i) {
        // Text that is no number reads as 0 and is raised to 1.
        if (std::strncmp(argv[i], "--animals=", 10) == 0)
            large = std::max(1, std::atoi(argv[i] + 10));
        else if (std::strncmp(argv[i], "--small=", 8) == 0)
            small = std::max(1, std::atoi(argv[i] + 8));
    }
    QCoreApplication app(argc, argv);
    // One after the other, so the runs do not compete for the processor.
    const QList<double> big = farm(large);
    const QList<double> little = farm(small);
    const QList<double> plain = runChild({QStringLiteral("--child=plain")});
    // A failed child gives an empty list. This check has to stay ahead of the table, which indexes
    // the lists without looking.
    if (big.size() != 9 || little.size() != 9 || plain.size() != 1)
        return 1;
    struct Row {
        const char* what;
        int index;
        const char* unit;
        double target; // 0: none
    };
    // The second column is the position in the figures line. The last target depends on the run:
    // an empty window of 120 MB allows 180 MB.
    const Row rows[] = {
        {"open the list, first page drawn", 1, "ms", 300},
        {"scroll to the end, all rows in", 2, "ms", 0},
        {"longest frame while scrolling", 3, "ms", 16},
        {"one search keystroke drawn", 4, "ms", 50},
        {"sort drawn", 5, "ms", 50},
        {"open an animal, pane loaded", 6, "ms", 200},
        {"memory on the dashboard", 7, "MB", 0},
        {"memory, whole list loaded", 8, "MB", 1.5 * plain[0]},
    };
    std::printf("%-36s %12s %12s %8s %10s\n", "", qPrintable(QString::number(large) + " animals"),
                qPrintable(QString::number(small) + " animals"), "ratio", "target");
    for (const Row& row : rows) {
        const double a = big[row.index];
        const double b = little[row.index];
        // Only the large farm is held to the target: 280 ms against 300 prints "300.0 ms met".
        const QString target = row.target <= 0 ? QStringLiteral("-")
                                               : QStringLiteral("%1 %2 %3")
                                                     .arg(row.target, 0, 'f', 1)
                                                     .arg(QLatin1String(row.unit))
                                                     .arg(a <= row.target ? u"met" : u"missed");
        std::printf("%-36s %9.1f %-2s %9.1f %-2s %8.2f   %s\n", row.what, a, row.unit, b, row.unit,
                    b > 0 ? a / b : 0.0, qPrintable(target));
    }
    std::printf("empty Material window: %.1f MB; whole list loaded %.2f x of it (target at most 1.50)\n",
                plain[0], big[8] / plain[0]);
    // A missed target shows in the table but does not change the exit code.
    return 0;
}
