/*
 * Drives an AppController without a window and checks its device id, toasts, page changes, online
 * flag and stored account. Apart from the pure format check, each test opens a StorageFixture
 * before it builds the controller, because the controller reads and writes through AppStorage.
 * Calling reopen() on the fixture plays the next start of the program, which separates values that
 * were saved from values merely held in memory. Work that the controller finishes later is awaited
 * with the QTRY macros or QCoro::waitFor.
 */
#include "app_controller.h"
#include "storage_fixture.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Starts from the empty account and changes several fields, so storedAccountRoundTrip would notice
// if one of them were lost. changeScreen uses it as an account that counts as signed in.
VelbrookUser signedInUser() {
    VelbrookUser u = VelbrookUser::empty();
    u.id = 5;
    u.email = QStringLiteral("owner@example.com");
    u.isim = QStringLiteral("Deniz Kaya");
    u.isletme = QStringLiteral("TR0600012345");
    u.logo = QStringLiteral("demo-farm.png");
    u.yetki.fr = 0;
    return u;
}
} // namespace

class TestAppController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deviceIdIsCreatedOnceAndReused() {
        StorageFixture fx;
        // A failed check leaves the function early; the guard still returns the clock to normal,
        // so the fixed time does not reach the following tests.
        const auto unpin = qScopeGuard([] { Clock::reset(); });
        Clock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5)));
        QString first;
        {
            AppController c(nullptr);
            // The id is not there as soon as the constructor returns, hence the retrying check.
            QTRY_VERIFY(!c.deviceId().isEmpty());
            first = c.deviceId();
            QVERIFY(QRegularExpression(QStringLiteral("^WIN\\d{14}$")).match(first).hasMatch());
        }
        // The first controller is already gone at this point, so the second one can get the id
        // only from the reopened store.
        fx.reopen();
        Clock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30, 6))); // a new id would differ in its seconds
        AppController again(nullptr);
        QTRY_COMPARE(again.deviceId(), first);
    }

    void emptyStoredDeviceIdIsReplaced() {
        StorageFixture fx;
        // Waits for the write to finish, so the controller meets an empty id and not an absent
        // one.
        QCoro::waitFor(AppStorage::write(QStringLiteral("app_unique_device_id"), QString()));
        AppController c(nullptr);
        QTRY_VERIFY(c.deviceId().startsWith(QLatin1String("WIN")));
        // The new id has to be stored as well as held, or the next start would create another.
        QCOMPARE(AppStorage::readString(QStringLiteral("app_unique_device_id")).value_or(""), c.deviceId());
    }

    void deviceIdFormat() {
        const QDateTime t(QDate(2025, 3, 14), QTime(9, 30, 5));
        // Date and time are joined with leading zeros: 14 March 2025, 09:30:05 becomes 20250314
        // followed by 093005, the 14 digits that the pattern in the first test asks for.
        QCOMPARE(AppController::generateAppDeviceId(t), QStringLiteral("WIN20250314093005"));
    }

    // A toast stays as long as its caller asks (3 s unless told, the dashboard's 4 s), where it asks; a
    // newer toast takes the screen for its own whole time, so the older one's time cannot cut it short.
    void toastDuration_data() {
        QTest::addColumn<int>("duration"); // -1: none given
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("default") << -1 << 3000 << false;
        QTest::newRow("dashboard") << 4000 << 4000 << true;
        QTest::newRow("short") << 600 << 600 << false;
    }
    void toastDuration() {
        QFETCH(int, duration);
        QFETCH(int, expected);
        QFETCH(bool, onTop);
        StorageFixture fx;
        AppController c(nullptr);
        // Found by its object name, so renaming the timer in the controller breaks this test.
        auto* timer = c.findChild<QTimer*>(QStringLiteral("toastTimer"));
        QVERIFY(timer);
        // The long first toast makes a leftover interval visible: if the second toast did not
        // restart the timer, the check would read 10000 and not, say, 3000.
        c.showToast(QStringLiteral("first"), 10000);
        // The -1 row has to leave the argument out altogether, since the default duration is what
        // it tests.
        if (duration < 0)
            c.showToast(QStringLiteral("kaydedildi"));
        else
            c.showToast(QStringLiteral("kaydedildi"), duration, onTop ? ToastPos::top : ToastPos::bottom);
        QCOMPARE(c.toastMessage(), QStringLiteral("kaydedildi"));
        QCOMPARE(c.toastColor(), QColor::fromRgba(0xFFE47373));
        QCOMPARE(c.toastOnTop(), onTop);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), expected);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        // Its time is over: the text goes, and nothing of the first toast comes back.
        QSignalSpy changes(&c, &AppController::toastChanged);
        // Fires the signal directly, so the test does not wait out the up to 4 seconds of the
        // toast.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(c.toastMessage(), QString());
        // The spy was created after both toasts were shown, so the one change it counts is the
        // clearing of the text.
        QCOMPARE(changes.count(), 1);
    }

    void changeScreen() {
        StorageFixture fx;
        AppController c(nullptr);
        QSignalSpy pages(&c, &AppController::pageChanged);

        // The check for the current page comes before the one for a signed-in user. Otherwise this
        // call would already lead to the sign-in screen and the screen would no longer be Splash.
        c.changeScreen(ContentScreen::Summary); // the current page: nothing at all
        QCOMPARE(pages.count(), 0);
        QCOMPARE(c.screen(), AppScreen::Splash);

        c.changeScreen(ContentScreen::Milk); // nobody signed in: the sign-in screen, page unchanged
        QCOMPARE(c.screen(), AppScreen::Login);
        QCOMPARE(c.page(), ContentScreen::Summary);
        QCOMPARE(pages.count(), 0);

        c.setUser(signedInUser());
        c.changeScreen(ContentScreen::Milk);
        QCOMPARE(c.page(), ContentScreen::Milk);
        QCOMPARE(pages.count(), 1);
    }

    // One kind other than "none" is enough to be online. An empty list counts as offline, just
    // like a list holding only "none".
    void connectivity_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("online");
        QTest::newRow("empty list") << QStringList{} << false;
        QTest::newRow("only none") << QStringList{"none"} << false;
        QTest::newRow("wifi") << QStringList{"wifi"} << true;
        QTest::newRow("none and ethernet") << QStringList{"none", "ethernet"} << true;
    }
    void connectivity() {
        QFETCH(QStringList, kinds);
        QFETCH(bool, online);
        StorageFixture fx;
        AppController c(nullptr);
        c.applyConnectivity(online ? QStringList{} : QStringList{"wifi"}); // start from the other state
        c.applyConnectivity(kinds);
        QCOMPARE(c.isOnline(), online);
    }

    // Each report of the platform ends as the online flag: only a disconnected machine is offline, and a
    // backend that cannot tell does not take the app offline.
    void reachabilityDecidesOnline_data() {
        using R = QNetworkInformation::Reachability;
        QTest::addColumn<R>("reachability");
        QTest::addColumn<bool>("online");
        QTest::newRow("disconnected") << R::Disconnected << false;
        QTest::newRow("local network only") << R::Local << true;
        QTest::newRow("site") << R::Site << true;
        QTest::newRow("online") << R::Online << true;
        QTest::newRow("unknown") << R::Unknown << true;
    }
    void reachabilityDecidesOnline() {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(bool, online);
        StorageFixture fx;
        AppController c(nullptr);
        c.applyConnectivity(online ? QStringList{"none"} : QStringList{"wifi"}); // start from the other state
        // Created after the starting state was set, so only the switch made by the reported
        // reachability is counted. Without that opposite start there would be no change to count.
        QSignalSpy changed(&c, &AppController::isOnlineChanged);
        c.applyConnectivity(AppController::connectionKinds(reachability));
        QCOMPARE(c.isOnline(), online);
        QCOMPARE(changed.count(), 1);
    }

    void storedAccountRoundTrip() {
        StorageFixture fx;
        AppController c(nullptr);
        const VelbrookUser u = signedInUser();
        QCoro::waitFor(c.saveVelbrookUserJson(u, QStringLiteral("Demo1234")));
        QCOMPARE(AppStorage::readString(QStringLiteral("user_email")).value_or(""), u.email);
        QCOMPARE(AppStorage::readString(QStringLiteral("user_pass")).value_or(""),
                 QStringLiteral("Demo1234"));

        // Without a password the stored one stays.
        QCoro::waitFor(c.saveVelbrookUserJson(u));
        QCOMPARE(AppStorage::readString(QStringLiteral("user_pass")).value_or(""),
                 QStringLiteral("Demo1234"));

        fx.reopen();
        // The same controller is asked, but after the reopen, so the account is read back from
        // what was saved.
        const std::optional<VelbrookUser> back = QCoro::waitFor(c.getVelbrookUserFromStorage());
        QVERIFY(back);
        QCOMPARE(*back, u);
        // The password never sits beside the account in the plain store.
        QVERIFY(!fx.fileBytes(AppStorage::Box::User).contains("Demo1234"));
    }

    // keyRemoved separates two outcomes that both give no account: a value of the wrong type is
    // deleted, while a text that cannot be read as an account stays in the store.
    void unreadableStoredAccount_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("keyRemoved");
        QTest::newRow("not a text") << QVariant::fromValue(qint64(5)) << true;
        QTest::newRow("not JSON") << QVariant(QStringLiteral("{id:")) << false;
        // 12.0 is a JSON real, and it is not accepted as an id even though it has no fraction.
        QTest::newRow("id as a real") << QVariant(QStringLiteral("{\"id\":12.0}")) << false;
    }
    void unreadableStoredAccount() {
        QFETCH(QVariant, stored);
        QFETCH(bool, keyRemoved);
        StorageFixture fx;
        AppController c(nullptr);
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_velbrookuser_json"), stored));
        QVERIFY(!QCoro::waitFor(c.getVelbrookUserFromStorage()));
        QCOMPARE(!AppStorage::read(QStringLiteral("user_velbrookuser_json")).isValid(), keyRemoved);
    }

    void noStoredAccountIsNone() {
        StorageFixture fx;
        AppController c(nullptr);
        QVERIFY(!QCoro::waitFor(c.getVelbrookUserFromStorage()));
    }

    void startsWithTheEmptyAccount() {
        StorageFixture fx;
        AppController c(nullptr);
        QCOMPARE(c.user(), VelbrookUser::empty());
        QVERIFY(!c.isSignedIn());
        QCOMPARE(c.screen(), AppScreen::Splash);
        QCOMPARE(c.page(), ContentScreen::Summary);
        QCOMPARE(c.notifMode(), NotifMode::month);
        // No toast has been shown yet, so there is no colour; the default one checked in
        // toastDuration appears only with a toast.
        QVERIFY(!c.toastColor().isValid());
    }
};

QTEST_GUILESS_MAIN(TestAppController)
#include "tst_app_controller.moc"
