// The rule dialog's rules: the type's days, the day buttons, the entry checks, and saves against the
// real stand-in, a refusal of which stays in the dialog translated.
#include "app_binding.h"
#include "custom_notif_form.h"
#include "localization.h"
#include "profile_access.h"
#include "profile_controller.h"
#include "registry.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "timer_watch.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests pass these as ints and cast them to CusNotifType::Value, so the numbers have to match
// that enum: afterBirth is 0, beforeDY is 4.
enum Type { afterBirth, afterKG, afterTY, afterDY, beforeDY };

} // namespace

// Drives CustomNotifForm directly, without the dialog. A new rule begins with chooseType, an
// existing one with edit; just the last test starts a service and signs in.
class TstRuleForm : public QObject {
    Q_OBJECT

private slots:
    // A type change lowers the days to its maximum, never raises them.
    void typeChange() {
        CustomNotifForm form;
        QCOMPARE(form.type(), CustomNotifForm::kNoType);
        QCOMPARE(form.days(), 1);
        // Without a type both buttons are off, although days already has its lowest value.
        QVERIFY(!form.canPlus() && !form.canMinus());
        form.chooseType(afterBirth);
        // 299 single steps from 1 end at 300, well above the next type's maximum of 30.
        for (int i = 0; i < 299; ++i)
            form.updateDays(1);
        QCOMPARE(form.days(), 300);
        form.chooseType(afterKG);
        QCOMPARE(form.days(), 30);
        // Days stays at 30: the 300 cut by the change before doesn't come back.
        form.chooseType(afterTY);
        QCOMPARE(form.days(), 30);
        QCOMPARE(form.rule().cat, QStringLiteral("TY"));
        // beforeDY shares the category TY with afterTY, so cat can't tell the two apart and the
        // type is compared as well.
        form.chooseType(beforeDY);
        QCOMPARE(form.rule().cat, QStringLiteral("TY"));
        QCOMPARE(form.rule().type, CusNotifType::beforeDY);
    }

    // Each press is one day, up to the type's maximum and down to 1.
    void eachPressIsOneDay_data() {
        // The length of days is the number of presses. From 28 upwards the third press finds 30
        // and changes nothing, which gives 29, 30, 30; from 4 downwards the fourth finds 1.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("days");
        QTest::newRow("up") << int(afterKG) << 1 << 1 << QList<int>{2, 3, 4};
        QTest::newRow("near the maximum") << int(afterKG) << 28 << 1 << QList<int>{29, 30, 30};
        QTest::newRow("down to 1") << int(afterKG) << 4 << -1 << QList<int>{3, 2, 1, 1};
        QTest::newRow("a long range") << int(afterTY) << 1 << 1 << QList<int>{2, 3};
    }
    void eachPressIsOneDay() {
        QFETCH(int, type);
        QFETCH(int, start);
        QFETCH(int, direction);
        QFETCH(QList<int>, days);
        CustomNotifForm form;
        CustomNotif rule;
        rule.id = 3;
        rule.type = CusNotifType::Value(type);
        rule.days = start;
        // Loads type and days together, so a row can start at 28 without 27 presses first.
        form.edit(rule);
        QList<int> seen;
        for (int i = 0; i < days.size(); ++i) {
            form.updateDays(direction);
            // Every step is kept, so a wrong jump in the middle fails even when the last value is
            // right.
            seen << form.days();
        }
        QCOMPARE(seen, days);
    }

    // An edited rule beyond its type's maximum keeps its days; only minus works.
    void daysBeyondTheMaximum() {
        CustomNotifForm form;
        CustomNotif rule;
        rule.id = 3;
        rule.type = CusNotifType::afterKG;
        rule.days = 45;
        // edit keeps the 45 although afterKG ends at 30; chooseType would have cut it.
        form.edit(rule);
        QVERIFY(!form.canPlus() && form.canMinus());
        // A plus press beyond the maximum leaves the days alone and doesn't pull them down to 30
        // either.
        form.updateDays(1);
        QCOMPARE(form.days(), 45);
        form.chooseType(afterTY); // the type of an edited rule stays
        QCOMPARE(form.type(), int(afterKG));
    }

    void entryErrors_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // Title and text are filled here, so the missing type is the one cause left for the error.
        QTest::newRow("no type") << -1 << "T"
                                 << "X"
                                 << "Henüz bildirim surumu seçmediniz!";
        QTest::newRow("no title") << int(afterKG) << ""
                                  << "X"
                                  << "Bildirim için anlaşılır bir başlık giriniz!";
        // Spaces alone count as no title, and in the next row a line break among spaces counts as
        // no text.
        QTest::newRow("blank title") << int(afterKG) << "   "
                                     << "X"
                                     << "Bildirim için anlaşılır bir başlık giriniz!";
        QTest::newRow("blank text") << int(afterKG) << "T"
                                    << " \n "
                                    << "Bildirim için açıklayıcı bir metin giriniz!";
        QTest::newRow("fine") << int(afterKG) << "T"
                              << "X"
                              << "";
    }
    void entryErrors() {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, error);
        CustomNotifForm form;
        // The "no type" row passes -1, which has to leave the form without a type.
        form.chooseType(type);
        form.setTitle(title);
        form.setText(text);
        QCOMPARE(form.entryError(), error);
    }

    // A refused entry shows for 3 seconds; a type change clears it.
    void entryErrorGoes() {
        CustomNotifForm form;
        // Set up before the first save, so it is in place when the error timer starts.
        TimerWatch timers(&form);
        // No service runs in this test: the false result comes from the form's own entry check.
        QVERIFY(!QCoro::waitFor(form.saveNow()));
        QCOMPARE(form.error(), QStringLiteral("Henüz bildirim surumu seçmediniz!"));
        QCOMPARE(timers.intervals(QStringLiteral("errorTimer")), QList<int>{3000});
        QVERIFY(timers.waitFired(QStringLiteral("errorTimer")));
        QCOMPARE(form.error(), QString());
        // The title alone doesn't help, as the type is still missing. The second refusal is there
        // for chooseType to clear without waiting for the timer.
        form.setTitle(QStringLiteral("T"));
        QVERIFY(!QCoro::waitFor(form.saveNow()));
        form.chooseType(afterKG);
        QCOMPARE(form.error(), QString());
    }

    // On the stand-in: a new rule saves and the dialog may close; a member without the settings right gets
    // the translated refusal, which stays.
    void savesOnTheStandIn() {
        // Declared first and so destroyed last, after the storage and the forms that were used
        // with it.
        ServiceProcess service;
        QVERIFY(service.start());
        StorageFixture storage;
        QVERIFY(AppBinding::signInAndLoad(service.baseUrl(), QStringLiteral("newcomer@example.com"),
                                          QStringLiteral("Newcomer1")));
        ProfileAccess access;
        ProfileController* ctl = access.controller();
        QVERIFY(ctl);
        CustomNotifForm form;
        QSignalSpy saved(&form, &CustomNotifForm::saved);
        form.chooseType(afterDY);
        form.setTitle(QStringLiteral("Doğum sonrası"));
        form.setText(QStringLiteral("Kontrol"));
        QVERIFY(QCoro::waitFor(form.saveNow()));
        QCOMPARE(saved.count(), 1);
        // Relies on the newcomer's account starting without rules.
        QCOMPARE(ctl->customNotifs().size(), 1);
        // afterDY belongs to the category DY, unlike beforeDY, which has TY.
        QCOMPARE(ctl->customNotifs().first().cat, QStringLiteral("DY"));

        // The same service goes on with another account, and the controller is fetched anew for
        // it; ctl isn't used after this.
        QVERIFY(AppBinding::signInAndLoad(service.baseUrl(), QStringLiteral("staff@example.com"),
                                          QStringLiteral("Staff1234")));
        ProfileAccess staffAccess;
        QVERIFY(staffAccess.controller());
        CustomNotifForm refused;
        const TimerWatch timers(&refused);
        // Type, title and text are complete, so the entry check passes and the refusal has to come
        // from the service.
        refused.chooseType(afterKG);
        refused.setTitle(QStringLiteral("T"));
        refused.setText(QStringLiteral("X"));
        QVERIFY(!QCoro::waitFor(refused.saveNow()));
        QCOMPARE(refused.error(), Localization::instance().translate(QStringLiteral("svcerr_right")));
        // If the key had no translation and came back as it is, the comparison above would still
        // pass; this rules that out.
        QVERIFY(refused.error() != QStringLiteral("svcerr_right"));
        // It stays: the entry error's timer was not started.
        QCOMPARE(timers.ran(), QStringList());
        // Runs while the storage and the service still exist, as both are destroyed when the
        // function returns.
        Registry::instance().clear();
    }
};

// Provides the application object that the timers and waitFor's event loop need.
QTEST_MAIN(TstRuleForm)
#include "tst_rule_form.moc"
