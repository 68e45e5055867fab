#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The event log's forward arrow: from the period around the moment the pane opened, one step forward is
// possible, after which the arrow is dimmed until the back arrow is used. Days are compared, not moments,
// so a range ending on its last day at 00:00:00 counts that whole day. Only the arrows change it.
class PeriodForwardLimit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY dimmedChanged)
    Q_PROPERTY(QDateTime openedAt READ openedAt CONSTANT)

public:
    // Opened now (Clock::now()).
    explicit PeriodForwardLimit(QObject* parent = nullptr);

    bool dimmed() const { return dimmed_; }
    QDateTime openedAt() const { return openedAt_; }

    // The back arrow: enabled again.
    Q_INVOKABLE void steppedBack();
    // The forward arrow, given the end of the range shown before the step: dimmed when the pane opened on
    // or before that end's day.
    Q_INVOKABLE void steppedForward(const QDateTime& shownEnd);

Q_SIGNALS:
    void dimmedChanged();

private:
    void setDimmed(bool dimmed);

    const QDateTime openedAt_;
    bool dimmed_ = false;
};
