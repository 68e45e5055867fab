#pragma once

#include <QDateTime>

// The one source of "now" for the date helpers and the period rule. Tests pin it with setNow so that
// their expectations do not depend on the day they run.
class Clock {
public:
    static QDateTime now();
    static void setNow(const QDateTime& fixed);
    static void reset();
};
