// The frames of a benchmark's window: their count and the longest gap between two since the last reset.
#pragma once

#include <QElapsedTimer>
#include <algorithm>

namespace BenchWindows {

struct Frames {
    QElapsedTimer clock;
    qint64 last = -1;
    qint64 longest = 0;
    int count = 0;
    void reset() {
        last = -1;
        longest = 0;
        count = 0;
    }
    void swapped() {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            longest = std::max(longest, now - last);
        last = now;
        ++count;
    }
};

} // namespace BenchWindows
