#pragma once

#include "time_period.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <utility>
#include <QtQml/qqmlregistration.h>

// The period and date range of one list of a period page (event log, whole-dairy milk, per-cow milk,
// finance). Its controller owns it, calls choose/step/resetRange and reloads its list after each.
class PeriodState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A period state belongs to its page's controller")
    Q_PROPERTY(int period READ periodValue NOTIFY changed)
    Q_PROPERTY(QDateTime start READ start NOTIFY changed)
    Q_PROPERTY(QDateTime end READ end NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    // Whether the figures the list holds were loaded for the range now set: false from a change of the
    // range (and before the first answer) until an answer for the new range is held. The page shows only
    // figures of the range in its header, so it hides the list's while this is false.
    Q_PROPERTY(bool current READ isCurrent NOTIFY currentChanged)
    // One entry per period in menu order: {period, labelKey, badge}; QML shows qsTr(labelKey).
    Q_PROPERTY(QVariantList menu READ menu CONSTANT)

public:
    // The current month, period month.
    explicit PeriodState(QObject* parent = nullptr);

    TimePeriod period() const { return m_period; }
    int periodValue() const { return int(m_period); }
    QDateTime start() const { return m_start; }
    QDateTime end() const { return m_end; }
    QString badge() const { return TimePeriodExt::badge(m_period); }
    std::pair<QDateTime, QDateTime> range() const { return {m_start, m_end}; }
    bool isCurrent() const { return m_loaded == range(); }
    static QVariantList menu();

    // Sets the period and its range around now (choosing the shown period again returns to today).
    void choose(TimePeriod period);
    // Moves the range a periods back; the back arrow passes 1, the forward arrow -1.
    void step(int a);
    // Returns the range to the one around now for the period kept, so period and range stay in step.
    void resetRange();
    // The list now holds the figures of `loaded`, the range its request was made for.
    void markLoaded(const std::pair<QDateTime, QDateTime>& loaded);

signals:
    void changed();
    void currentChanged();

private:
    void setRange(const std::pair<QDateTime, QDateTime>& range);
    void announceCurrent(bool before);

    TimePeriod m_period = TimePeriod::month;
    QDateTime m_start;
    QDateTime m_end;
    std::pair<QDateTime, QDateTime> m_loaded;
};
