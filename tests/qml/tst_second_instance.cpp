/*
 * Takes the lock file in a temporary folder, then starts the built application there as a separate
 * process and expects it to report the running instance on standard error and exit with code 0
 * within 20 seconds.
 */
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A second instance in the same folder leaves cleanly and touches none of the stores.
class TestSecondInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceLeavesCleanly() {
        QTemporaryDir dir;
        // The lock has to be held until the process has ended, because QLockFile gives it up in
        // its destructor.
        QLockFile held(dir.filePath(QStringLiteral("velbrook.lock")));
        QVERIFY(held.tryLock(0));

        QProcess app;
        app.setWorkingDirectory(dir.path());
        app.start(QStringLiteral(VELBROOK_APP_EXE), {});
        QVERIFY(app.waitForStarted());
        QVERIFY2(app.waitForFinished(20000), "the second instance did not leave");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(app.readAllStandardError().contains("already running"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("app_storage.json"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("user_storage.json"))));
    }
};

QTEST_GUILESS_MAIN(TestSecondInstance)
#include "tst_second_instance.moc"
