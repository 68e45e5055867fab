#pragma once

#include "calls_under_way.h"
#include "test_time.h"

#include <QCoreApplication>
#include <QTest>
#include <QtDebug>

// Waits until every farm-service call the app has sent is answered, and its answer handled: after a step
// that must send nothing, a call it did send has reached the service by then (and a log of the service's
// answers shows it once settled). Work the step posted runs first. False when calls were still under way
// at the bound (a safety net, times the machine's time factor).
inline bool waitCallsAnswered() {
    QCoreApplication::processEvents();
    if (QTest::qWaitFor([] { return callsUnderWay() == 0; }, TestTime::scaled(60000)))
        return true;
    qWarning() << "calls of the app still under way:" << callPathsUnderWay();
    return false;
}
