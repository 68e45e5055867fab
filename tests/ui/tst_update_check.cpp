// The placeholder page's update check against the real stand-in: a newer version's address goes to the
// browser, none tells that the running version is current, and a failed check or an address that is not
// https is a failure, never "current".
#include "app_binding.h"
#include "app_runtime.h"
#include "scripted_server.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "update_check.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QTest>

namespace {
const QString kDownload = QStringLiteral("https://downloads.example.com/velbrook-9.0.msi");
}

// Stands in for the browser: keeps the addresses it is asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

class TstUpdateCheck : public QObject {
    Q_OBJECT

    ServiceProcess newer_;
    ServiceProcess current_;
    std::unique_ptr<StorageFixture> storage_;
    Browser browser_;

    static AppControllerNetworkOps* signedInAt(const QUrl& url) {
        AppControllerNetworkOps* ops = AppBinding::bind(url);
        return AppBinding::signInByForm(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"))
                   ? ops
                   : nullptr;
    }
    static UpdateCheck::Outcome checkWith(AppControllerNetworkOps* ops) {
        UpdateCheck check;
        check.setAccount(ops);
        QCoro::waitFor(check.run());
        return check.outcome();
    }

private slots:
    void initTestCase() {
        AppRuntime::configureApplication();
        QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
        QVERIFY(newer_.start({QStringLiteral("--latest-version"), QStringLiteral("9.0"),
                              QStringLiteral("--download-url"), kDownload}));
        QVERIFY(current_.start());
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser_, "open");
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        browser_.opened.clear();
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void aNewerVersionOpensItsAddress() {
        AppControllerNetworkOps* ops = signedInAt(newer_.baseUrl());
        QVERIFY(ops);
        QCOMPARE(checkWith(ops), UpdateCheck::None);
        QCOMPARE(browser_.opened, QList<QUrl>{QUrl(kDownload)});
    }

    void noNewerVersionSaysCurrent() {
        AppControllerNetworkOps* ops = signedInAt(current_.baseUrl());
        QVERIFY(ops);
        QCOMPARE(checkWith(ops), UpdateCheck::Current);
        QVERIFY(browser_.opened.isEmpty());
    }

    // Neither a refused nor an unanswered check may claim the running version is current.
    void aFailedCheckIsAFailure() {
        QCOMPARE(checkWith(AppBinding::bind(current_.baseUrl())), UpdateCheck::Failed); // no session: refused
        QCOMPARE(checkWith(AppBinding::bind(QUrl(QStringLiteral("http://127.0.0.1:9")))),
                 UpdateCheck::Failed);
        QCOMPARE(checkWith(nullptr), UpdateCheck::Failed);
        QVERIFY(browser_.opened.isEmpty());
    }

    // The stand-in only ever names https addresses; another service might not.
    void anAddressThatIsNotHttpsStaysClosed() {
        ScriptedServer server;
        QVERIFY(server.isListening());
        server.respond(200, "{\"error\":\"\",\"data\":\"http://downloads.example.com/velbrook.msi\"}");
        QCOMPARE(checkWith(AppBinding::bind(server.baseUrl())), UpdateCheck::Failed);
        QVERIFY(browser_.opened.isEmpty());
    }

    void whatMayOpen_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https with a host") << kDownload << true;
        QTest::newRow("plain http") << "http://downloads.example.com/v.msi" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("https without a host") << "https:///v.msi" << false;
        QTest::newRow("not an address") << "v9.0" << false;
    }
    void whatMayOpen() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QCOMPARE(UpdateCheck::mayOpen(QUrl(address, QUrl::StrictMode)), opens);
    }
};

QTEST_MAIN(TstUpdateCheck)
#include "tst_update_check.moc"
