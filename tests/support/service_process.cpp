/*
 * Runs the service executable as a child process and talks to it over loopback HTTP. A start reads
 * the child's standard output until the line that names its port; that port then serves every
 * call, and a port of 0 marks a service that is not ready. Output gathers over all starts, from
 * the pipe and, with capture on, from a log file. Starting and stopping block on the process
 * itself, while HTTP calls run a nested event loop in which the test's other objects go on
 * working.
 */
#include "service_process.h"

#include "test_time.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtDebug>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

// Safety nets, each times the machine's time factor: a start or a call takes well under a second when
// the machine is free.
constexpr int kStartMs = 60000;
// A stop lets answers under way finish for up to 10 s first.
constexpr int kStopMs = 20000;
// Limits both one HTTP call and the wait for the marker in the log.
constexpr int kRequestMs = 60000;
constexpr int kLogLines = 15;

} // namespace

ServiceProcess::ServiceProcess(QObject* parent)
    : QObject(parent), m_ownDir(std::make_unique<QTemporaryDir>()) {
    // The service's log is the first thing to read when a test fails.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A proxy set for the system or the application must not catch calls to the loopback address.
    m_network.setProxy(QNetworkProxy::NoProxy);
}

// Standard output is in m_output only as far as start(), stopped() or killHard() has read it; the
// log file is read afresh on each call.
QByteArray ServiceProcess::output() const {
    QByteArray all = m_output;
    if (m_logDir) {
        QFile log(m_logDir->filePath(QStringLiteral("service.log")));
        if (log.open(QIODevice::ReadOnly))
            all += log.readAll();
    }
    return all;
}

QByteArray ServiceProcess::settledOutput(bool* settled) {
    static const QByteArray marker = "ping - 405 ";
    // Without capture the log goes to the console: no call could be counted in it.
    if (!m_capture)
        qFatal("settledOutput() reads the service's log: setCaptureOutput(true) before start()");
    send("GET", QStringLiteral("/app1/ping"));
    // The log is appended to over restarts, so earlier markers stay in it. The third call, for
    // instance, waits for the third marker and is not satisfied by the first two.
    const int expected = ++m_markers;
    const int waitMs = TestTime::scaled(kRequestMs);
    // Counts from after the marker call was answered, so the time of that call is not part of the
    // wait.
    const QDeadlineTimer deadline(waitMs);
    QByteArray all = output();
    bool seen = all.count(marker) >= expected;
    while (!seen && !deadline.hasExpired()) {
        // The events of the test go on meanwhile, the app's replies among them.
        QEventLoop loop;
        // Looks at the file again every 20 ms, since nothing signals its growth.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        all = output();
        seen = all.count(marker) >= expected;
    }
    if (!seen)
        qWarning().noquote() << "waited" << waitMs / 1000 << "s for the marker call (GET /app1/ping) to reach"
                             << "the service's log; its last lines:\n" + TestTime::lastLines(all, kLogLines);
    if (settled)
        *settled = seen;
    return all;
}

ServiceProcess::~ServiceProcess() {
    // Members are destroyed after this body, so the service ends while its temporary folders still
    // exist.
    stop();
}

QString ServiceProcess::executable() {
    // The path is fixed when the tests are built.
    return QStringLiteral(VELBROOK_SERVICE_EXECUTABLE);
}

// The folder asked for wins, then the one of the last start, then the own temporary one. A named
// folder therefore sticks: later starts and runOnce() calls without a folder use it too.
QString ServiceProcess::effectiveDataDir(const QString& requested) const {
    if (!requested.isEmpty())
        return requested;
    if (!m_dataDir.isEmpty())
        return m_dataDir;
    return m_ownDir->path();
}

QString ServiceProcess::dataDir() const {
    return effectiveDataDir({});
}

bool ServiceProcess::start(const QStringList& extraArgs, const QString& dataDir) {
    // One QProcess serves all starts, so a service still running has to end first; this also
    // collects the rest of its output.
    stop();
    m_dataDir = effectiveDataDir(dataDir);
    m_extraArgs = extraArgs;
    m_port = 0;
    if (m_capture) {
        // A file, not a pipe: a pipe nobody reads while a test blocks would stall the service.
        if (!m_logDir)
            m_logDir = std::make_unique<QTemporaryDir>();
        // Undoes the forwarding set in the constructor, so that error output can go to the file
        // while standard output stays readable for the port line.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // Appending keeps the logs of earlier starts, which the marker count in settledOutput()
        // relies on.
        m_process.setStandardErrorFile(m_logDir->filePath(QStringLiteral("service.log")), QIODevice::Append);
    } else {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    const int descriptorLimit = m_descriptorLimit;
    // Runs in the child between fork and exec, where only async-signal-safe calls are allowed;
    // hence plain system calls on a value captured beforehand. Linux ties the death signal to the
    // thread that forked, so the service also ends when the thread that called start() does.
    m_process.setChildProcessModifier([descriptorLimit] {
        // The service dies with the test, also when the test is killed outright (a runner's time-out):
        // no stand-in outlives the test that started it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (descriptorLimit > 0) {
            // Soft and hard limit are equal, so the service cannot raise its own limit again
            // without privileges.
            const rlimit limit{rlim_t(descriptorLimit), rlim_t(descriptorLimit)};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
    });
    // With port 0 the system picks a free one, which is why the output has to be read for it.
    m_process.start(executable(), QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                              QStringLiteral("--data"), m_dataDir} +
                                      extraArgs);
    // Shows only that the executable was launched; whether it serves is decided by the line
    // awaited below.
    if (!m_process.waitForStarted(TestTime::scaled(kStartMs))) {
        qWarning() << "service did not start:" << m_process.errorString();
        return false;
    }
    const int startMs = TestTime::scaled(m_startMs);
    const QDeadlineTimer deadline(startMs);
    while (!deadline.hasExpired()) {
        while (m_process.canReadLine()) {
            const QByteArray raw = m_process.readLine();
            // Each line is kept, also those before the port line, so that output() and the failure
            // message have them.
            m_output += raw;
            const QByteArray line = raw.trimmed();
            if (line.startsWith("listening on ")) {
                bool ok = false;
                // Takes the digits after the last colon, so colons earlier in the line do no harm:
                // an ending of ":40123" gives 40123.
                m_port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt(&ok));
                return ok && m_port != 0;
            }
        }
        // Checked after the lines were read, so the last words of a service that ended early are
        // still collected.
        if (m_process.state() != QProcess::Running)
            break;
        // Returns on new output, at the end of the process or when the time is up. It runs no
        // event loop, so the test's own events rest during a start.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    // The state tells a service that is merely slow from one that has ended, whose exit code is
    // then worth showing.
    if (m_process.state() == QProcess::Running)
        qWarning().noquote() << "service gave no \"listening on\" line in" << startMs / 1000 << "s";
    else
        qWarning().noquote() << "service ended before its \"listening on\" line:"
                             << (m_process.exitStatus() == QProcess::CrashExit ? "killed by a signal" : "exit code")
                             << m_process.exitCode();
    qWarning().noquote() << "what it wrote:\n" + TestTime::lastLines(output(), kLogLines)
                                + (m_capture ? "" : "\n(its error output is in the test's log above)");
    stop();
    return false;
}

bool ServiceProcess::restart() {
    // Both arguments refer to the members that start() sets again; it assigns them equal values,
    // so they survive.
    return start(m_extraArgs, m_dataDir);
}

bool ServiceProcess::stop() {
    // False here means that there was nothing to stop, not that a stop failed.
    if (m_process.state() == QProcess::NotRunning)
        return false;
    terminate();
    return stopped(TestTime::scaled(kStopMs));
}

void ServiceProcess::terminate() {
    // The port stays set, so send() still reaches the stopping service. A later stopped() waits
    // for the end and collects the output.
    if (m_process.state() != QProcess::NotRunning)
        m_process.terminate();
}

bool ServiceProcess::stopped(int ms) {
    // The state is asked first because waitForFinished() returns false for a process that has
    // already ended.
    bool clean = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms);
    if (!clean) {
        qWarning().noquote() << "service did not end within" << ms / 1000
                             << "s of SIGTERM; killing it. Its last lines:\n"
                                    + TestTime::lastLines(output() + m_process.readAllStandardOutput(), kLogLines);
        m_process.kill();
        // Waits for the kill to take effect, so that the process is gone on return; the result
        // stays false.
        m_process.waitForFinished(TestTime::scaled(kStopMs));
    }
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    clean = clean && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    m_output += m_process.readAllStandardOutput();
    m_port = 0;
    return clean;
}

void ServiceProcess::killHard() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    // Without this wait the process could still count as running when the caller starts it again.
    m_process.waitForFinished(TestTime::scaled(kStopMs));
    m_output += m_process.readAllStandardOutput();
    m_port = 0;
}

bool ServiceProcess::isRunning() const {
    // The process runs for a while before it listens; only the port shows that start() saw its
    // line.
    return m_process.state() == QProcess::Running && m_port != 0;
}

// Of use only while isRunning(); ask again after a restart, as the port may differ.
QUrl ServiceProcess::baseUrl() const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

// Blocks the caller but not the event loop: timers and slots of the test may run before this
// returns.
ServiceProcess::HttpReply ServiceProcess::send(const QByteArray& method, const QString& path,
                                               const QByteArray& body, const QByteArray& token,
                                               const QByteArray& contentType) {
    QUrl url = baseUrl();
    const qsizetype question = path.indexOf(u'?');
    // setPath() takes decoded text, so a percent sign in the path gets escaped itself, while the
    // query below must come already encoded. "/a?b=1" splits into "/a" and "b=1".
    url.setPath(question < 0 ? path : path.left(question));
    if (question >= 0)
        url.setQuery(path.mid(question + 1), QUrl::StrictMode);
    QNetworkRequest request(url);
    // A service that stops answering ends the call with status 0 instead of blocking the test for
    // good.
    request.setTransferTimeout(TestTime::scaled(kRequestMs));
    // Leaves redirects to the test, which sees the 3xx status and the Location header itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);

    QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that had already finished would never quit the loop.
    if (!reply->isFinished())
        loop.exec();

    HttpReply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.location = reply->rawHeader("Location");
    // Error statuses such as 404 are ordinary results and give no warning; only a missing answer
    // does.
    if (result.status == 0)
        qWarning().noquote() << "no HTTP answer from the service to" << method << path << "("
                             << reply->errorString() << "); the service is"
                             << (m_process.state() == QProcess::Running ? "running" : "not running")
                             << "and wrote last:\n" + TestTime::lastLines(output(), kLogLines);
    // Deleted from the event loop, after the reply's own signal handling is over.
    reply->deleteLater();
    return result;
}

QByteArray ServiceProcess::post(const QString& endpoint, const QByteArray& json, const QByteArray& token,
                                int* status) {
    // The endpoint may carry a query, since send() splits the path at the question mark.
    const HttpReply reply = send("POST", QStringLiteral("/app1/") + endpoint, json, token);
    if (status)
        *status = reply.status;
    return reply.body;
}

ServiceProcess::RunResult ServiceProcess::runOnce(const QStringList& args, const QByteArray& input,
                                                  const QString& dataDir) {
    // A process of its own, so a service started by start() and its collected output are left
    // alone.
    QProcess process;
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(executable(), QStringList{QStringLiteral("--data"), effectiveDataDir(dataDir)} + args);
    RunResult result;
    if (!process.waitForStarted(TestTime::scaled(kStartMs))) {
        qWarning() << "service did not start:" << process.errorString();
        return result;
    }
    process.write(input);
    // Gives the program its end of input; one that reads standard input to the end would otherwise
    // wait until the time-out.
    process.closeWriteChannel();
    if (!process.waitForFinished(TestTime::scaled(kStartMs))) {
        qWarning().noquote() << "service run with" << args.join(u' ') << "did not end in"
                             << TestTime::scaled(kStartMs) / 1000 << "s; it wrote last:\n"
                                    + TestTime::lastLines(process.readAllStandardOutput() + process.readAllStandardError(), kLogLines);
        process.kill();
        process.waitForFinished(TestTime::scaled(kStopMs));
        // The exit code stays -1, and out and err stay empty: what was written went into the
        // warning.
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // After a crash the exit code stays -1, though out and err are filled.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}
