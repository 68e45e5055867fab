#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cmath>

// The bounds of the test support's waits are safety nets under CTest's own time-out, never what a test
// expects: on a busy machine (scripts/test sets VELBROOK_TEST_TIME_FACTOR from the load, and for the
// sanitizers' build) each one is that many times as long.
namespace TestTime {

inline double factor() {
    static const double value = [] {
        bool ok = false;
        const double f = qEnvironmentVariable("VELBROOK_TEST_TIME_FACTOR").toDouble(&ok);
        return ok && f > 1.0 ? f : 1.0;
    }();
    return value;
}

inline int scaled(int milliseconds) {
    return int(std::lround(milliseconds * factor()));
}

// The last `count` lines of `log`, for a failure that names what it waited for.
inline QByteArray lastLines(const QByteArray& log, int count) {
    QList<QByteArray> lines = log.trimmed().split('\n');
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join('\n');
}

} // namespace TestTime
