// The settings sub-page's form: its defaults and corrections of stored values, its bounds and who may edit,
// and its saves against the real stand-in (kept at the next sign-in) and against a refusal, which keeps the
// page changed and the stored values as they were.
#include "app_binding.h"
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "user_settings_form.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

using Form = UserSettingsForm;

// Dropping the admin flag leaves yetki.set as the only thing that differs between the accounts
// built here, so readOnly() can tie the outcome to that one value.
VelbrookUser member(int set) {
    VelbrookUser user = AppBinding::scriptedUser();
    user.admin = false;
    user.yetki.set = set;
    return user;
}

// Blocks until the write has finished. Callers store first and construct the Form afterwards, so
// the form already finds the value when it reads storage.
void store(const QString& key, const QVariant& value) {
    QCoro::waitFor(AppStorage::write(key, value));
}

} // namespace

// There is no init(): each test builds its own surroundings, through bindAs() with a scripted
// server or, in the last test, by hand with a ServiceProcess. A new test has to do one of the two
// before it constructs a Form.
class TstUserSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    // Stays null in savedAndSignedInAgain(), which talks to a real process instead.
    std::unique_ptr<ScriptedServer> server_;

    // The order matters. The registry is emptied first, so that nothing registered still uses the
    // old storage or server. The old fixture is then released explicitly, because a plain
    // assignment would construct the new one while the old still existed. The server has to exist
    // before its base URL can be bound.
    void bindAs(const VelbrookUser& user) {
        Registry::instance().clear();
        storage_.reset();
        storage_ = std::make_unique<StorageFixture>();
        server_ = std::make_unique<ScriptedServer>();
        AppBinding::bindAs(server_->baseUrl(), user);
    }

private slots:
    // Qt Test runs this after a failed test too, so nothing registered outlives the server and
    // storage it was bound to.
    void cleanup() {
        Registry::instance().clear();
        server_.reset();
        storage_.reset();
    }

    void defaults() {
        bindAs(AppBinding::scriptedUser());
        const Form form;
        QCOMPARE(form.units(), QStringLiteral("birim_metric"));
        QCOMPARE(form.currency(), QStringLiteral("TRY"));
        QCOMPARE(Form::currencyLabel(form.currency()), QStringLiteral("TRY (₺)"));
        QCOMPARE(Form::currencyLabel(QStringLiteral("AUD")), QStringLiteral("AUD (A$)"));
        QVERIFY(form.weanNotif() && form.pregNotif() && form.dryNotif());
        // With nothing stored the order is weaning 60, pregnancy 35, dry-off 60.
        QCOMPARE(QList<int>({form.weanDays(), form.pregDays(), form.dryDays()}), QList<int>({60, 35, 60}));
        QVERIFY(form.mayEdit());
        QVERIFY(!form.isChanged());
    }

    // Values outside the offered ones read as the first of them, without a change.
    void storedValuesOutsideTheLists() {
        bindAs(AppBinding::scriptedUser());
        store(QStringLiteral("user_currency"), QStringLiteral("CHF"));
        store(QStringLiteral("user_units"), QStringLiteral("olcu_birimleri"));
        const Form form;
        QCOMPARE(form.currency(), QStringLiteral("TRY"));
        QCOMPARE(form.units(), QStringLiteral("birim_metric"));
        QVERIFY(!form.isChanged());
    }

    // Each button checks its own bound; stored days outside the range are shown as they are.
    void days_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("afterMinus");
        QTest::addColumn<int>("afterPlus");
        // The rows pin both ends of each range: weaning 40 to 240, pregnancy 24 to 160, dry-off 15
        // to 110. At an end, the button pointing outwards leaves the value alone and the other
        // still moves it by one.
        QTest::newRow("weaning at 40") << int(Form::Weaning) << "user_weaning_days" << 40 << 40 << 41;
        QTest::newRow("weaning at 240") << int(Form::Weaning) << "user_weaning_days" << 240 << 239 << 240;
        QTest::newRow("pregnancy at 24") << int(Form::Pregnancy) << "user_preg_days" << 24 << 24 << 25;
        QTest::newRow("pregnancy at 160") << int(Form::Pregnancy) << "user_preg_days" << 160 << 159 << 160;
        QTest::newRow("dry-off at 15") << int(Form::DryOff) << "user_drycow_days" << 15 << 15 << 16;
        QTest::newRow("dry-off at 110") << int(Form::DryOff) << "user_drycow_days" << 110 << 109 << 110;
        // 300 lies above the maximum of 240. Minus looks only at the lower bound and gives 299,
        // while plus looks at the upper one and leaves 300; the value is not pulled back into the
        // range.
        QTest::newRow("weaning above its range")
            << int(Form::Weaning) << "user_weaning_days" << 300 << 299 << 300;
        // The mirror case: 5 is under the minimum of 15, so minus leaves it, and plus gives 6
        // rather than jumping to 15.
        QTest::newRow("dry-off below its range") << int(Form::DryOff) << "user_drycow_days" << 5 << 5 << 6;
    }
    void days() {
        QFETCH(int, section);
        QFETCH(QString, key);
        QFETCH(int, stored);
        QFETCH(int, afterMinus);
        QFETCH(int, afterPlus);
        bindAs(AppBinding::scriptedUser());
        store(key, stored);
        const auto days = [section](const Form& f) {
            return section == Form::Weaning     ? f.weanDays()
                   : section == Form::Pregnancy ? f.pregDays()
                                                : f.dryDays();
        };
        // Each direction gets a form of its own. Nothing is saved in between, so the second one
        // starts from the stored value again and not from afterMinus.
        Form minus;
        QCOMPARE(days(minus), stored);
        minus.step(section, -1);
        QCOMPARE(days(minus), afterMinus);
        // A press stopped at a bound must not mark the page: 40 stays 40 and is unchanged, 240
        // becomes 239 and is changed.
        QCOMPARE(minus.isChanged(), afterMinus != stored);
        Form plus;
        plus.step(section, 1);
        QCOMPARE(days(plus), afterPlus);
        QCOMPARE(plus.isChanged(), afterPlus != stored);
    }

    // A switch flipped twice is back but the page stays changed; a current value chosen again changes
    // nothing.
    void changes() {
        bindAs(AppBinding::scriptedUser());
        Form form;
        // Both values equal the defaults the form starts with, so these calls select what is
        // already selected.
        form.setCurrency(QStringLiteral("TRY"));
        form.setUnits(QStringLiteral("birim_metric"));
        QVERIFY(!form.isChanged());
        form.toggle(Form::DryOff);
        form.toggle(Form::DryOff);
        QVERIFY(form.dryNotif());
        QVERIFY(form.isChanged());
    }

    // Without the manager flag or the settings right nothing can change.
    void readOnly_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("mayEdit");
        QTest::newRow("member without the right") << 0 << false;
        QTest::newRow("member with the right") << 1 << true;
    }
    void readOnly() {
        QFETCH(int, set);
        QFETCH(bool, mayEdit);
        bindAs(member(set));
        Form form;
        QCOMPARE(form.mayEdit(), mayEdit);
        // All four ways to edit are tried without asking mayEdit() first, because the form itself
        // has to ignore them for a member without the right.
        form.toggle(Form::Weaning);
        form.step(Form::Weaning, 1);
        form.setCurrency(QStringLiteral("EUR"));
        form.setUnits(QStringLiteral("birim_imperial"));
        // One accepted edit is enough to set the flag, so for the permitted member this does not
        // show that all four took effect; the currency is compared separately below.
        QCOMPARE(form.isChanged(), mayEdit);
        QCOMPARE(form.currency(), mayEdit ? QStringLiteral("EUR") : QStringLiteral("TRY"));
    }

    // A refused save keeps the page changed with the refusal's key and the stored values as they were; an
    // accepted one stores them and leaves the page unchanged.
    void refusedSave() {
        bindAs(AppBinding::scriptedUser());
        // Stored explicitly although it equals the default, so that the check after the refusal
        // has a stored number to compare with.
        store(QStringLiteral("user_weaning_days"), 60);
        Form form;
        form.step(Form::Weaning, 1);
        // Replies are queued before the save and used in order: this one answers the save, the
        // next one the look at the member list.
        server_->respond(200, R"({"error":"svcerr_right","data":null})");
        // A refused right makes the app look at the member's rights; they are unchanged here.
        const QByteArray members = R"({"admin":"owner@example.com","users":[{"email":"ayse@example.com"}]})";
        server_->respond(200, ScriptedServer::envelope(members));
        const qsizetype before = server_->requests().size();
        QVERIFY(!QCoro::waitFor(form.saveNow()));
        // Two requests are expected, the save and the "synclist" call. The second may arrive after
        // saveNow() has returned, hence the wait.
        QVERIFY(server_->waitForRequests(int(before) + 2));
        QCOMPARE(server_->bodiesTo("synclist").size(), 1);
        // The client must have taken both replies before another is queued; otherwise the next
        // scripted reply could answer the wrong request.
        QVERIFY(server_->waitForTaken());
        QVERIFY(form.isChanged());
        QCOMPARE(form.error(), QStringLiteral("svcerr_right"));
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_weaning_days")), std::optional<qint64>(60));
        // An empty 204 carries no envelope, so it counts as a failed save and its key replaces the
        // one from the refusal.
        server_->respond(204, QByteArray());
        QVERIFY(!QCoro::waitFor(form.saveNow()));
        QCOMPARE(form.error(), QStringLiteral("error-network"));

        server_->respond(200, ScriptedServer::envelope("true"));
        QVERIFY(QCoro::waitFor(form.saveNow()));
        QVERIFY(!form.isChanged());
        QCOMPARE(form.error(), QString());
        // 61 is the stored 60 plus the single step made before the first attempt: the edit
        // survived two failed saves without being entered again.
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_weaning_days")), std::optional<qint64>(61));
        // The earlier attempts were sent to the same call, so the last body is the one that was
        // accepted.
        const QJsonObject sent = server_->bodiesTo("updatesettings").last();
        QCOMPARE(sent["settings"].toObject()["weanday"].toInt(), 61);
        QCOMPARE(sent["uid"].toInt(), 5);
    }

    // Saved on the real stand-in, the values come back from "sidsettings" at the next sign-in.
    void savedAndSignedInAgain() {
        Registry::instance().clear();
        storage_.reset();
        storage_ = std::make_unique<StorageFixture>();
        ServiceProcess service;
        QVERIFY(service.start());
        QVERIFY(AppBinding::signInAndLoad(service.baseUrl(), QStringLiteral("newcomer@example.com"),
                                          QStringLiteral("Newcomer1")));
        // The settings arrive some time after sign-in. A form built before that would start from
        // the defaults.
        QTRY_VERIFY(AppStorage::readString(QStringLiteral("user_currency")).has_value());
        {
            Form form;
            form.setCurrency(QStringLiteral("EUR"));
            form.toggle(Form::DryOff);
            form.step(Form::Pregnancy, 1);
            QVERIFY(QCoro::waitFor(form.saveNow()));
        }
        // The same pointer is used after both sign-outs below, so this object has to stay
        // registered across them.
        AppControllerNetworkOps* ops = Registry::instance().find<AppControllerNetworkOps>();
        QCoro::waitFor(ops->userLogOut(true));
        // Signing out removes the stored settings, so the values compared next can only have come
        // from the service.
        QVERIFY(!AppStorage::readString(QStringLiteral("user_currency")).has_value());
        QVERIFY(
            AppBinding::signInByForm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1")));
        QTRY_COMPARE(AppStorage::readString(QStringLiteral("user_currency")), std::optional<QString>("EUR"));
        QTRY_COMPARE(AppStorage::readBool(QStringLiteral("user_drycow_notif")), std::optional<bool>(false));
        // 36 is the default 35 plus the one step saved above.
        QTRY_COMPARE(AppStorage::readInt(QStringLiteral("user_preg_days")), std::optional<qint64>(36));

        // staff@example.com has no settings right: the service refuses and nothing is stored.
        QCoro::waitFor(ops->userLogOut(true));
        QVERIFY(AppBinding::signInByForm(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234")));
        // Waiting for 35 makes sure this account's own settings are in before the refused update
        // is tried.
        QTRY_COMPARE(AppStorage::readInt(QStringLiteral("user_preg_days")), std::optional<qint64>(35));
        UserSettings settings;
        settings.units = QStringLiteral("birim_imperial");
        settings.currency = QStringLiteral("USD");
        // Called on the operations object directly, since the form would ignore the edits of this
        // member and the service's own refusal would go untested.
        const std::pair<bool, QString> refused = QCoro::waitFor(ops->updateUserSettings(settings));
        QCOMPARE(refused, std::make_pair(false, QStringLiteral("svcerr_right")));
        QCOMPARE(AppStorage::readString(QStringLiteral("user_currency")), std::optional<QString>("TRY"));
        QVERIFY(!Form().mayEdit());
    }
};

QTEST_MAIN(TstUserSettings)
#include "tst_user_settings.moc"
