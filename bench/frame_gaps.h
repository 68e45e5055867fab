// The frames of a benchmark's window: their count, the longest gap between two and the 99th percentile of
// the gaps since the last reset, in wall time and in the CPU time this thread spent between them (which a
// busy machine does not stretch: it leaves out the waits for a core and the rasteriser's own threads).
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <ctime>
#include <pthread.h>
#include <vector>

namespace BenchWindows {

// The 99th percentile of `values` (nanoseconds) in milliseconds; 0 for none.
inline double p99Ms(std::vector<qint64> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, (values.size() * 99) / 100);
    return double(values[at]) / 1e6;
}

// One "kB" line of /proc/self/status, in MB; 0 when it cannot be read.
inline double statusMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(QLatin1String(field) + QStringLiteral(":\\s+(\\d+) kB"));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

// Resident memory of this process, in MB.
inline double residentMb() {
    return statusMb("VmRSS");
}

// Of the resident memory, the process's own anonymous pages (heap, stacks, graphics buffers), in MB:
// without the pages of mapped libraries and files, which other processes share and the kernel can drop.
inline double anonymousMb() {
    return statusMb("RssAnon");
}

// CPU time of the calling thread, in nanoseconds.
inline qint64 threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// CPU time of the thread whose CPU clock is `clock`, read from any thread, in nanoseconds.
inline qint64 cpuNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The calling thread's CPU clock, for cpuNs on another thread.
inline clockid_t threadCpuClock() {
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    pthread_getcpuclockid(pthread_self(), &clock);
    return clock;
}

struct Frames {
    // Scene syncs begun, and the sync of the last frame on screen; both written by the render thread. A
    // change made on the GUI thread is in every frame whose sync begins after it.
    std::atomic<int> synced{0};
    std::atomic<int> shownSync{0};
    // The render thread's time from the last shown frame's sync to its swap (its own work and the
    // rasteriser's), and when that sync began, on `clock`.
    std::atomic<qint64> syncBegan{0};
    std::atomic<qint64> lastRenderNs{0};
    // The GUI thread's CPU time when the last sync began (it waits during the sync), and that of the last
    // frame on screen: what the GUI thread did for a frame before handing it over.
    clockid_t guiClock = CLOCK_THREAD_CPUTIME_ID;
    std::atomic<qint64> syncGuiCpu{0};
    std::atomic<qint64> shownGuiCpu{0};
    QElapsedTimer clock;
    qint64 last = -1;
    qint64 lastCpu = -1;
    qint64 longest = 0;
    int count = 0;
    std::vector<qint64> gaps;
    std::vector<qint64> cpuGaps;
    void reset() {
        last = -1;
        lastCpu = -1;
        longest = 0;
        count = 0;
        gaps.clear();
        cpuGaps.clear();
    }
    void swapped() {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if (last >= 0) {
            longest = std::max(longest, now - last);
            gaps.push_back(now - last);
            cpuGaps.push_back(cpu - lastCpu);
        }
        last = now;
        lastCpu = cpu;
        ++count;
    }
    double p99() const { return p99Ms(gaps); }
    double longestCpu() const {
        return cpuGaps.empty() ? 0 : double(*std::max_element(cpuGaps.begin(), cpuGaps.end())) / 1e6;
    }
    double p99Cpu() const { return p99Ms(cpuGaps); }
};

} // namespace BenchWindows
