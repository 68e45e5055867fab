#include "app_runtime.h"
#include "scripted_server.h"
#include "service_db.h"
#include "service_process.h"
#include "test_time.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr char kRunApp[] = "--run-app";
constexpr char kEmail[] = "bench@example.com";
constexpr char kPassword[] = "Bench1234";

// The item of that name in a window's scene, once it is shown.
QQuickItem* shown(QQuickItem* under, const QString& name) {
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == name)
            return child->isVisible() && child->width() > 0 && child->height() > 0 ? child : nullptr;
        if (QQuickItem* found = shown(child, name))
            return found;
    }
    return nullptr;
}

// A farmer at the app's own run, in a child process of the test: signs in through the window, then does
// what the test writes on standard input, a line each: "open <rail entry>" presses that entry of the
// navigation rail, "close" closes the window as its close button does.
class Farmer : public QObject {
public:
    Farmer() {
        connect(&input_, &QSocketNotifier::activated, this, &Farmer::read);
        // The next step is looked for as the window comes up; nothing here waits for it.
        look_.setInterval(20);
        connect(&look_, &QTimer::timeout, this, &Farmer::look);
        look_.start();
    }

private:
    static QQuickWindow* window() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isExposed())
                return quick;
        return nullptr;
    }
    void look() {
        QQuickWindow* window = Farmer::window();
        if (!window)
            return;
        if (!signedIn_) {
            QQuickItem* email = shown(window->contentItem(), QStringLiteral("emailField"));
            QQuickItem* password = shown(window->contentItem(), QStringLiteral("passwordField"));
            if (!email || !password)
                return;
            type(window, email, QString::fromLatin1(kEmail));
            type(window, password, QString::fromLatin1(kPassword));
            QTest::keyClick(window, Qt::Key_Return);
            signedIn_ = true;
        }
        if (steps_.isEmpty())
            return;
        if (steps_.first() == "close") {
            steps_.clear();
            window->close();
            return;
        }
        QQuickItem* entry = shown(window->contentItem(), QString::fromUtf8(steps_.first()));
        if (!entry)
            return;
        steps_.removeFirst();
        const QPoint centre = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint();
        QTest::mouseMove(window, centre);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    }
    static void type(QQuickWindow* window, QQuickItem* field, const QString& text) {
        field->property("input").value<QQuickItem*>()->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    void read() {
        char bytes[256];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) {
            input_.setEnabled(false);
            return;
        }
        pending_ += QByteArray(bytes, got);
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
            const QByteArray line = pending_.left(end).trimmed();
            steps_.append(line.startsWith("open ") ? line.mid(5) : line);
        }
        look();
    }

    QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
    QTimer look_;
    bool signedIn_ = false;
    QByteArray pending_;
    QList<QByteArray> steps_;
};

int runApp(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QApplication app(argc, argv);
    Farmer farmer;
    return AppRuntime::run(QUrl(QString::fromLocal8Bit(argv[2])));
}

} // namespace

// The app's own run, as the composition root does it: closed while the cattle page's photos and the event
// log's large month are still on their way, the process ends cleanly with exit code 0.
class TestAppExit : public QObject {
    Q_OBJECT

    ServiceProcess service_;

    // Runs the event loop until `done` holds, the app has ended or the safety net runs out.
    static bool waitUntil(const QProcess& app, const std::function<bool()>& done) {
        const auto settled = [&] { return done() || app.state() == QProcess::NotRunning; };
        (void)QTest::qWaitFor(settled, TestTime::scaled(60000));
        return done();
    }
    static int requestsUnder(const ScriptedServer& relay, const QByteArray& prefix) {
        int count = 0;
        for (const ScriptedServer::Request& request : relay.requests())
            count += request.path.startsWith(prefix) ? 1 : 0;
        return count;
    }
    static QString lines(const ScriptedServer& relay) {
        QStringList paths;
        for (const ScriptedServer::Request& request : relay.requests())
            paths << QString::fromUtf8(request.path);
        return paths.join(u' ');
    }

private slots:
    void initTestCase() {
        // A large herd, each animal with a favourite photo: every row of the cattle list asks for one, and
        // the event log's month is a large answer (about 0.9 MB).
        service_.setStartTimeout(120000);
        QVERIFY(service_.start({QStringLiteral("--seed"), QStringLiteral("bench:6000")}));
        ServiceDb db(service_.dataDir());
        const qint64 farm = db.scalar(QStringLiteral("SELECT id FROM accounts WHERE email = ?"),
                                      {QString::fromLatin1(kEmail)})
                                .toLongLong();
        QVERIFY(farm > 0);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, "
                                       "created_at) SELECT farm_id, 'animal', id, 'exit-' || id || '.jpg', "
                                       "'2026-01-01', 1, '2026-01-01T00:00:00Z' FROM animals "
                                       "WHERE farm_id = ? AND status = 'live'"),
                        {farm}));
        const QDir folder(service_.dataDir() + QStringLiteral("/cowimages/") + QString::number(farm));
        QVERIFY(QDir().mkpath(folder.path()));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QList<QVariantList> files =
            db.rows(QStringLiteral("SELECT file FROM photos WHERE farm_id = ?"), {farm});
        QVERIFY(files.size() >= 6000);
        for (const QVariantList& file : files)
            QVERIFY(picture.save(folder.filePath(file.value(0).toString()), "JPEG"));
    }

    void closedWhileLoadingExitsCleanly_data() {
        QTest::addColumn<bool>("answered");
        for (int round = 1; round <= 3; ++round) {
            // The month's answer and every photo held back by the line: all still on their way.
            QTest::addRow("all on the way, round %d", round) << false;
            // Released just before the close: the app is reading the month and storing the photos.
            QTest::addRow("just answered, round %d", round) << true;
        }
    }
    void closedWhileLoadingExitsCleanly() {
        QFETCH(bool, answered);
        ScriptedServer relay;
        relay.relayTo(service_.baseUrl());
        relay.loseAnswersTo("eventlist", ScriptedServer::Reply::Kind::Held);
        relay.loseAnswersUnder("/cowimages/", ScriptedServer::Reply::Kind::Held);

        // Its stores and, under its temporary folder, its photo cache are its own: no photo is there yet.
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), dir.path());
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setWorkingDirectory(dir.path());
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kRunApp), relay.baseUrl().toString()});
        QVERIFY(app.waitForStarted());
        const auto cleanUp = qScopeGuard([&] {
            if (app.state() != QProcess::NotRunning) {
                app.kill();
                app.waitForFinished();
            }
        });

        // The cattle page's rows ask for their photos, six at a time on one host, the others wait in the
        // client; the event log asks for the month's events, a large answer read on a worker.
        app.write("open railCattle\n");
        QVERIFY2(waitUntil(app, [&] { return relay.heldCount() >= 6; }), qPrintable(lines(relay)));
        app.write("open railEvents\n");
        QVERIFY2(waitUntil(app, [&] { return relay.heldTo("eventlist") > 0; }), qPrintable(lines(relay)));
        if (answered) {
            // Each photo answered frees a connection for one of those waiting: they show the answers in.
            const int asked = requestsUnder(relay, "/cowimages/");
            relay.releaseHeld();
            QVERIFY2(waitUntil(app, [&] { return requestsUnder(relay, "/cowimages/") > asked; }),
                     qPrintable(lines(relay)));
        }
        app.write("close\n");
        // The line keeps serving while the app shuts down.
        QVERIFY2(waitUntil(app, [&] { return app.state() == QProcess::NotRunning; }),
                 "the app did not end after its window closed");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], kRunApp) == 0)
        return runApp(argc, argv);
    QApplication app(argc, argv);
    TestAppExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_exit.moc"
