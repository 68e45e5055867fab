// The per-cow milk list and its batch entry on the milk page, against the real stand-in, signed in as
// the owner of a farm whose milking cows arrive only after the first test (the empty entry list).
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "registry.h"
#include "screen_test_helper.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>

class CowMilkTest : public ScreenTestHelper {
    Q_OBJECT
public:
    CowMilkTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}

    // Three milking cows with this month's per-cow milk, and the dashboard told of them.
    Q_INVOKABLE void addHerd() {
        ServiceCalls calls(*service_);
        FarmFixture farm(calls, service_->dataDir(), 4);
        const QDate today = QDate::currentDate();
        const QStringList tags{QStringLiteral("TR 9"), QStringLiteral("TR 10"), QStringLiteral("TR 11")};
        QList<qint64> cows;
        for (const QString& tag : tags) {
            cows << farm.animal(tag, 0, 1500);
            farm.event(cows.last(), "DY", 90, 1);
        }
        farm.db().exec(QStringLiteral("UPDATE animals SET name = 'Sarıkız' WHERE id = ?"), {cows[0]});
        for (int ago = 0; ago < qMin(today.day(), 6); ++ago) {
            for (int i = 0; i < cows.size(); ++i) {
                for (const char* period : {"m", "e"}) {
                    if (i == 2 && *period == 'e')
                        continue;
                    farm.db().exec(
                        QStringLiteral("INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk, "
                                       "birim) VALUES (4, ?, ?, ?, ?, 'lt')"),
                        {cows[i], farm.day(ago), QString::fromLatin1(period), 900 + 150 * i + 40 * ago});
                }
            }
        }
        farm.rederive();
        Registry::instance().find<CattleVM>()->reload();
    }
    Q_INVOKABLE int storedCowMilk() const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT count(*) FROM cow_milk WHERE farm_id = 4"))
            .toInt();
    }
    // The farm's per-cow litres in hundredths, as stored.
    Q_INVOKABLE qint64 storedCowMilkSum() const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT coalesce(sum(milk), 0) FROM cow_milk WHERE farm_id = 4"))
            .toLongLong();
    }
    static inline ServiceProcess* service_ = nullptr;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "cow_milk_screens", QUICK_TEST_SOURCE_DIR, service, [](ServiceProcess& s) {
            CowMilkTest::service_ = &s;
            signInAndWaitForFarm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
            qmlRegisterSingletonType<CowMilkTest>("CowMilkTest", 1, 0, "CowMilkTest",
                                                  [](QQmlEngine*, QJSEngine*) { return new CowMilkTest; });
        });
}

#include "tst_cow_milk_screens.moc"
