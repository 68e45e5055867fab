#pragma once

// Every test target includes this first: QTest's own waits without a stated bound wait five seconds,
// and on a busy machine (VELBROOK_TEST_TIME_FACTOR) that many times as long, as the support's waits do.
#include <QTest>

#include "test_time.h"

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestTime::scaled(5000))
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, TestTime::scaled(5000))
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestTime::scaled(5000))
