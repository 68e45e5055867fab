/*
 * Answers the current local time, or the date-time pinned by setNow until reset empties the shared
 * optional.
 */
#include "clock.h"

#include <optional>

namespace {
std::optional<QDateTime>& fixedNow() {
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

QDateTime Clock::now() {
    return fixedNow() ? *fixedNow() : QDateTime::currentDateTime();
}

void Clock::setNow(const QDateTime& fixed) {
    fixedNow() = fixed;
}

void Clock::reset() {
    fixedNow().reset();
}
