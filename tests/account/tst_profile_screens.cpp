/*
 * Runs the Qt Quick tests named profile_screens against a service process and gives their QML a
 * singleton that switches accounts, reads the service's database and log, and returns the
 * addresses opened through QDesktopServices. Two callbacks go to the runner: the first stores the
 * process in a static pointer, signs the owner in and registers the singleton, the second inserts
 * a row. The pointer has to be set before QML uses the singleton, since the database and log
 * methods dereference it.
 */
#include "app_controller_network_ops.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "screen_test_helper.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrl>

// The profile screens against the real stand-in. Share addresses go to a recording handler instead of the
// system's launcher.
class ProfileTest : public ScreenTestHelper {
    Q_OBJECT
public:
    ProfileTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {
        // Qt finds the slot by this name at run time, so record has to stay a slot that takes one
        // QUrl.
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "record");
    }
    ~ProfileTest() override {
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // Another account signed in, its farm loaded.
    Q_INVOKABLE void signIn(const QString& email, const QString& password, int farm) {
        // Waits for the sign-out to finish, so that the next sign-in doesn't overlap it.
        QCoro::waitFor(Registry::instance().find<AppControllerNetworkOps>()->userLogOut(true));
        signInAndWaitForFarm(email, password, farm);
    }
    Q_INVOKABLE QStringList opened() const { return opened_; }
    // The stored rights of a member of farm 1, as "hr,hw,…".
    Q_INVOKABLE QString storedRights(const QString& email) const {
        // set is quoted because it is an SQL keyword.
        const QList<QVariantList> rows =
            ServiceDb(service_->dataDir())
                .rows(
                    QStringLiteral("SELECT m.hr, m.hw, m.hmw, m.ras, m.mr, m.mw, m.fr, m.fw, m.\"set\" FROM "
                                   "memberships m JOIN accounts a ON a.id = m.account_id WHERE a.email = ?"),
                    {email});
        // No membership gives "none", while a membership without any right gives an empty string,
        // so a test can tell them apart.
        if (rows.isEmpty())
            return QStringLiteral("none");
        // Paired with the SELECT's columns by index, so both lists need the same order: a row
        // 1,0,0,0,1,0,0,0,0 gives "hr,mr".
        const char* names[] = {"hr", "hw", "hmw", "ras", "mr", "mw", "fr", "fw", "set"};
        QStringList on;
        for (int i = 0; i < 9; ++i)
            if (rows.first().value(i).toInt() == 1)
                on << QString::fromLatin1(names[i]);
        return on.join(u',');
    }
    // How many calls of `endpoint` the stand-in has answered so far, by its log.
    Q_INVOKABLE int answeredCalls(const QString& endpoint) const {
        // The start or whitespace before the name keeps "edit" from counting "syncedit". Later log
        // lines match through \s, as their newline comes first; ^ alone matches just the start of
        // the text.
        const QRegularExpression line(
            QStringLiteral("(^|\\s)%1 [0-9-]+ \\d+ ").arg(QRegularExpression::escape(endpoint)));
        return int(QString::fromUtf8(service_->settledOutput()).count(line));
    }
    // Goes by saved_at alone, so a saved code past its expires_at still counts.
    Q_INVOKABLE int storedCodes() const {
        return ServiceDb(service_->dataDir())
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM entry_codes WHERE farm_id = 1 AND saved_at IS NOT NULL"))
            .toInt();
    }

    // A stored setting of farm 1 ("weanday", "drynotif", …), as text; "" when the farm saved none.
    Q_INVOKABLE QString farmSetting(const QString& column) const {
        // A column name can't be bound as a parameter and goes into the SQL text, so just these
        // names get through. Another name returns the same "" as a setting not saved.
        static const QStringList columns{"units",     "currency", "weannotif", "weanday",
                                         "pregnotif", "pregday",  "drynotif",  "dryday"};
        if (!columns.contains(column))
            return {};
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT %1 FROM settings WHERE farm_id = 1").arg(column))
            .toString();
    }

    // Static because the QML engine creates the object through a factory that is handed no
    // process. Not owned here.
    static inline ServiceProcess* service_ = nullptr;

public Q_SLOTS:
    // The encoded form is plain ASCII, so Latin-1 loses nothing and tests compare percent-encoded
    // text.
    void record(const QUrl& url) { opened_.append(QString::fromLatin1(url.toEncoded())); }

private:
    QStringList opened_;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "profile_screens", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess& s) {
            ProfileTest::service_ = &s;
            signInAndWaitForFarm(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"), 1);
            qmlRegisterSingletonType<ProfileTest>("ProfileTest", 1, 0, "ProfileTest",
                                                  [](QQmlEngine*, QJSEngine*) { return new ProfileTest; });
        },
        [](ServiceProcess& s) {
            // A code the owner saved that waits for an account.
            ServiceDb(s.dataDir())
                .exec(QStringLiteral(
                    "INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, saved_at, "
                    "expires_at, hr) VALUES (1, 'WAITING7XY?U', 1, strftime('%Y-%m-%d %H:%M:%f', "
                    "'now', '-1 hour'), strftime('%Y-%m-%d %H:%M:%f', 'now', '-1 hour'), "
                    "strftime('%Y-%m-%d %H:%M:%f', 'now', '+40 hours'), 1)"));
        },
        /*captureOutput=*/true);
}

#include "tst_profile_screens.moc"
