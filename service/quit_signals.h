#pragma once

#include <QObject>

class QSocketNotifier;

namespace velbrook::service {

// Turns SIGTERM and SIGINT into a normal event-loop exit, so the database closes cleanly.
class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;

private:
    static void onSignal(int);
    static int s_pipe[2];
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace velbrook::service
