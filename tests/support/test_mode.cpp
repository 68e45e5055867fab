// Linked into every test executable and Qt Quick test runner: the standard locations point at test
// folders, so no test reads or writes a user's real configuration or data; and a test that dies by a
// signal prints where, into the CTest log.
#include <QStandardPaths>
#include <QTest>
#include <QtGlobal>
#include <array>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Which of kFatalSignals we handle: those no one else (a sanitizer's runtime) had taken at start.
std::array<bool, kFatalSignals.size()> handled{};

// Only async-signal-safe calls from here on: write(2), sigaction(2), raise(3) and glibc's backtrace.
void say(const char* text) {
    (void)!write(STDERR_FILENO, text, strlen(text));
}

const char* signalName(int signum) {
    switch (signum) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

void onFatalSignal(int signum, siginfo_t*, void*);

// Qt Test's own handler (a QTest executable while its cases run) takes these signals first, prints every
// thread's stack through gdb and then hands the signal on to the handler it found, ours, putting back
// only that one signal's old action: another signal of ours still points at Qt's handler then.
bool qtTestHasDumped(int signum) {
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (!handled[i] || kFatalSignals[i] == signum)
            continue;
        struct sigaction current {};
        if (sigaction(kFatalSignals[i], nullptr, &current) != 0)
            return false;
        if (current.sa_flags & SA_SIGINFO)
            return current.sa_sigaction != &onFatalSignal;
        return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
    }
    return false;
}

void onFatalSignal(int signum, siginfo_t*, void*) {
    if (!qtTestHasDumped(signum)) {
        say("\n=== ");
        say(signalName(signum));
        // The case that was running, when a Qt test (C++ or QML) runs one.
        if (const char* function = QTest::currentTestFunction()) {
            say(" in ");
            say(function);
        }
        say(": stack of the thread that received it ===\n");
        void* frames[128];
        backtrace_symbols_fd(frames, backtrace(frames, int(std::size(frames))), STDERR_FILENO);
        say("=== end of stack ===\n");
    }
    // SA_RESETHAND has put the default action back: the process ends by this signal, as CTest reports it.
    raise(signum);
}

void enableTestMode() {
    QStandardPaths::setTestModeEnabled(true);

    // Qt Test's stack dump runs gdb on this process: where Yama allows tracing only by an ancestor, gdb,
    // our child, may trace us only with this (a kernel without Yama refuses the call, and needs none).
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);

    // A Qt Quick test runner installs no handler of its own: a crash there said nothing but its signal.
    // A sanitizer's runtime has taken its signals already and prints its own report: those are left to it.
    // A stack of the handler's own, unless one is set, so that a stack overflow is reported too.
    static std::array<char, 64 * 1024> altStack;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t stack{};
        stack.ss_sp = altStack.data();
        stack.ss_size = altStack.size();
        sigaltstack(&stack, nullptr);
    }
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction old {};
        if (sigaction(kFatalSignals[i], nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
            old.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_sigaction = &onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        handled[i] = sigaction(kFatalSignals[i], &action, nullptr) == 0;
    }
    // glibc loads the unwinder on the first backtrace(): done here, not in a handler.
    void* frame[1];
    backtrace(frame, 1);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(enableTestMode)
