/*
 * Carries a signal into the event loop: the handler writes a byte to one end of a socket pair, and
 * a notifier on the other end calls quit().
 */
#include "quit_signals.h"

#include "service_log.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace velbrook::service {

// Static because a signal handler receives no object, so only one instance may live at a time. -1
// means no pair is open.
int QuitOnSignals::s_pipe[2] = {-1, -1};

void QuitOnSignals::onSignal(int) {
    // Only async-signal-safe work here: wake the event loop.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
}

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe) != 0) {
        qCWarning(lcSvcMain) << "no clean shutdown on signals: socketpair failed";
        return;
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(s_pipe[0], &byte, 1);
        qCInfo(lcSvcMain) << "stopping";
        QCoreApplication::quit();
    });
    // Installed last, so the handler finds an open descriptor.
    struct sigaction action {};
    action.sa_handler = &QuitOnSignals::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
    if (s_pipe[0] < 0)
        return;
    // Default handling returns before the descriptors close, so no later signal writes to a closed
    // one.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

} // namespace velbrook::service
