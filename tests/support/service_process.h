#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// Runs the real farm service executable for a test: on a free loopback port, over a data folder that the
// test owns (by default a temporary one that lives as long as this object).
class ServiceProcess : public QObject {
    Q_OBJECT
public:
    struct HttpReply {
        int status = 0; // 0: no HTTP answer (connection refused, time-out)
        QByteArray body;
        QByteArray contentType;
        QByteArray location; // of a redirect, which is not followed
    };
    struct RunResult {
        int exitCode = -1; // -1: did not finish normally
        QByteArray out;
        QByteArray err;
    };

    explicit ServiceProcess(QObject* parent = nullptr);
    ~ServiceProcess() override;

    static QString executable();

    // Starts the service with `--port 0 --data <dir>` plus `extraArgs` and waits for its "listening on" line.
    // An empty `dataDir` uses this object's own temporary folder.
    bool start(const QStringList& extraArgs = {}, const QString& dataDir = {});
    // Stops and starts again with the same data folder and arguments (the port may change).
    bool restart();
    // SIGTERM; true when the service ended by itself, with exit code 0, within the stop time.
    bool stop();
    // SIGTERM without waiting for the end, for a test that goes on talking to the stopping service.
    void terminate();
    // Waits at most `ms` for the end; true when the service ended by itself with exit code 0.
    bool stopped(int ms);
    // Ends the process with SIGKILL, as a crash would: nothing of it runs any more.
    void killHard();
    bool isRunning() const;
    qint64 processId() const { return m_process.processId(); }
    // The descriptor limit (RLIMIT_NOFILE) of the next start; 0 keeps the test's own.
    void setDescriptorLimit(int limit) { m_descriptorLimit = limit; }
    // How long start() waits for the "listening on" line on a free machine (times the machine's time
    // factor); a large seeded farm takes longer than a test's.
    void setStartTimeout(int milliseconds) { m_startMs = milliseconds; }

    QUrl baseUrl() const;
    quint16 port() const { return m_port; }
    QString dataDir() const;

    // Blocking HTTP to the running service; `token` goes out as "Authorization: Bearer <token>", and an
    // empty `contentType` sends no Content-Type header.
    HttpReply send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                   const QByteArray& token = {}, const QByteArray& contentType = "application/json");
    // POST /app1/<endpoint>; returns the raw reply body and, when asked, the status.
    QByteArray post(const QString& endpoint, const QByteArray& json, const QByteArray& token = {},
                    int* status = nullptr);

    // With capture on (set before start()), the service's error output goes to a file of this object instead
    // of the test's console, and output() returns it: for tests that show no secret reaches the console.
    void setCaptureOutput(bool capture) { m_capture = capture; }
    // What the service wrote on standard output, and with capture on its error output, over every start.
    QByteArray output() const;
    // output() once every call answered so far is in it. The log is written in batches, in the order the
    // answers went out, so this sends a marker call (a GET of "ping", which the app never sends) and waits
    // until the log shows it; false in `settled` when it did not within a minute (times the time factor).
    QByteArray settledOutput(bool* settled = nullptr);

    // Runs the executable once to completion with `--data <dir>` plus `args`, feeding `input` on stdin.
    RunResult runOnce(const QStringList& args, const QByteArray& input = {}, const QString& dataDir = {});

private:
    QString effectiveDataDir(const QString& requested) const;

    std::unique_ptr<QTemporaryDir> m_ownDir;
    QString m_dataDir;
    QStringList m_extraArgs;
    QProcess m_process;
    quint16 m_port = 0;
    QNetworkAccessManager m_network;
    QByteArray m_output;
    bool m_capture = false;
    int m_descriptorLimit = 0;
    int m_startMs = 60000;
    std::unique_ptr<QTemporaryDir> m_logDir;
    int m_markers = 0;
};
