#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <vector>

// Watches the named timers of one owner: its one-off timers (app/core/named_timer.h), made from now on,
// and the named timers it holds already. A one-off timer is seen even when it fires and goes before the
// test looks, so a test asks which timers ran and for how long, and waits for their firing, never for a
// time. Timers of the application object are watched with QCoreApplication::instance() as the owner.
class TimerWatch : public QObject {
public:
    explicit TimerWatch(QObject* owner);
    ~TimerWatch() override;

    // The intervals of the timers named `name` that ran while watched (armed now, or fired), in the order
    // they were made.
    QList<int> intervals(const QString& name) const;
    // How many times timers named `name` fired while watched.
    int fired(const QString& name) const;
    // The names of the timers that ran while watched, in the order they were made.
    QStringList ran() const;
    // The names of those armed now: work still to come.
    QStringList armed() const;
    // Waits until timers named `name` have fired `count` times in all, and what their firing started has
    // run up to its first wait. False at the bound (a safety net, times the machine's time factor), with
    // what was seen.
    bool waitFired(const QString& name, int count = 1);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Seen {
        explicit Seen(QObject* child) : object(child) {}
        QPointer<QObject> object;
        QString name;
        int interval = -1;
        bool ran = false;
        int fired = 0;
    };
    void refresh(Seen& seen) const;
    QString describe() const;

    QPointer<QObject> owner_;
    mutable std::vector<Seen> seen_;
};
