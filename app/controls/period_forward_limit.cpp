/*
 * Keeps one flag that a forward step sets or clears by comparing days and a back step clears, and
 * signals only real changes.
 */
#include "period_forward_limit.h"

#include "clock.h"

PeriodForwardLimit::PeriodForwardLimit(QObject* parent) : QObject(parent), openedAt_(Clock::now()) {}

void PeriodForwardLimit::steppedBack() {
    setDimmed(false);
}

void PeriodForwardLimit::steppedForward(const QDateTime& shownEnd) {
    // An invalid end clears the flag.
    setDimmed(shownEnd.isValid() && openedAt_.date() <= shownEnd.date());
}

void PeriodForwardLimit::setDimmed(bool dimmed) {
    if (dimmed_ == dimmed)
        return;
    dimmed_ = dimmed;
    Q_EMIT dimmedChanged();
}
