/*
 * Holds one list's period and date range and tracks whether the loaded figures belong to that
 * range. choose, step and resetRange each end in setRange, which stores the range and signals;
 * markLoaded records the range an answer was made for.
 */
#include "period_state.h"

#include "clock.h"

#include <QVariantMap>

PeriodState::PeriodState(QObject* parent) : QObject(parent) {
    const auto [start, end] = TimePeriodExt::rangeAround(TimePeriod::month, Clock::now());
    m_start = start;
    m_end = end;
}

QVariantList PeriodState::menu() {
    QVariantList items;
    for (TimePeriod period : TimePeriodExt::all) {
        items.append(QVariantMap{{QStringLiteral("period"), int(period)},
                                 {QStringLiteral("labelKey"), TimePeriodExt::labelKey(period)},
                                 {QStringLiteral("badge"), TimePeriodExt::badge(period)}});
    }
    return items;
}

void PeriodState::choose(TimePeriod period) {
    m_period = period;
    setRange(TimePeriodExt::rangeAround(period, Clock::now()));
}

void PeriodState::step(int a) {
    setRange(TimePeriodExt::stepped(m_period, m_start, m_end, a));
}

void PeriodState::resetRange() {
    setRange(TimePeriodExt::rangeAround(m_period, Clock::now()));
}

// An answer for a range already left keeps isCurrent false, since both ends are compared.
void PeriodState::markLoaded(const std::pair<QDateTime, QDateTime>& loaded) {
    const bool before = isCurrent();
    m_loaded = loaded;
    announceCurrent(before);
}

void PeriodState::setRange(const std::pair<QDateTime, QDateTime>& range) {
    // Must be read before the range is overwritten, or announceCurrent could not see a flip.
    const bool before = isCurrent();
    m_start = range.first;
    m_end = range.second;
    // Also emitted when the range stays (the dates period): every choice and step is announced.
    emit changed();
    announceCurrent(before);
}

void PeriodState::announceCurrent(bool before) {
    if (before != isCurrent())
        emit currentChanged();
}
