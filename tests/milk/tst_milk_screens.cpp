// The milk page against the real stand-in, signed in as the owner of a farm with this month's milkings:
// the view loads, the period menu, the DIM colour, the list's editor, the entry dialog, and screenshots.
#include "farm_fixture.h"
#include "milk_controller.h"
#include "registry.h"
#include "screen_test_helper.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_db.h"
#include "service_quick_tests.h"

#include <QQmlEngine>

namespace {

void seedMilk(ServiceProcess& service) {
    ServiceCalls calls(service);
    const QByteArray owner = calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
    const QDate today = QDate::currentDate();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const double milked[] = {182.5, 170, 205.5, 160, 190};
    for (int day = 0; day < 5; ++day) {
        const QDate date = QDate(today.year(), today.month(), 1).addDays(day);
        if (date > today)
            break;
        for (const char* time : {"m", "e"})
            list.push_back({{"id", 0},
                            {"cows", 14},
                            {"birim", "lt"},
                            {"milked", milked[day] / 2},
                            {"unused", 2},
                            {"calves", 8},
                            {"rsold", 10},
                            {"wsold", milked[day] / 2 - 20},
                            {"mdate", date.toString(Qt::ISODate).toStdString()},
                            {"period", time},
                            {"rprice", 25},
                            {"wprice", 17.5},
                            {"rgelir", 250},
                            {"wgelir", (milked[day] / 2 - 20) * 17.5}});
    }
    const nlohmann::ordered_json reply =
        calls.call(QStringLiteral("addtotalmilklist"), {{"sid", 4}, {"list", list}}, owner);
    if (reply.value("data", nlohmann::ordered_json()) != true)
        qFatal("the milkings were not stored: %s", reply.dump().c_str());
}

} // namespace

class MilkTest : public ScreenTestHelper {
    Q_OBJECT
public:
    MilkTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {
        connect(milk(), &MilkController::dairySumChanged, this, [this] { ++dairyAnswers_; });
    }
    Q_INVOKABLE bool dairyLoaded() const { return milk()->dairyLoaded(); }
    // Dairy loads whose answer the page has taken (the sum and the days are set together): "loaded" is
    // set when a load is asked for.
    Q_INVOKABLE int dairyAnswers() const { return dairyAnswers_; }
    Q_INVOKABLE bool cowLoaded() const { return milk()->cowLoaded(); }
    // Today's milking of one time as stored, "milked cows", or "" without one.
    Q_INVOKABLE QString storedToday(const QString& period) const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT milked || ' ' || cows FROM total_milk WHERE farm_id = 4 "
                                   "AND mdate = ? AND period = ?"),
                    {QDate::currentDate().toString(Qt::ISODate), period})
            .toString();
    }
    Q_INVOKABLE void removeToday(const QString& period) const {
        ServiceDb(service_->dataDir())
            .exec(QStringLiteral("DELETE FROM total_milk WHERE farm_id = 4 AND mdate = ? AND period = ?"),
                  {QDate::currentDate().toString(Qt::ISODate), period});
    }
    static inline ServiceProcess* service_ = nullptr;

private:
    static MilkController* milk() { return Registry::instance().find<MilkController>(); }
    int dairyAnswers_ = 0;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "milk_screens", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess&) {
            signInAndWaitForFarm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
            qmlRegisterSingletonType<MilkTest>("MilkTest", 1, 0, "MilkTest",
                                               [](QQmlEngine*, QJSEngine*) { return new MilkTest; });
        },
        [](ServiceProcess& s) {
            seedMilk(s);
            MilkTest::service_ = &s;
        });
}

#include "tst_milk_screens.moc"
