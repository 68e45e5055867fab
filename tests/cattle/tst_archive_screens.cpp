/*
 * Runs the QML tests of the archive screens on a farm written straight into the service's
 * database. A seeding function fills the tables, and the start-up code hands the service to a
 * static pointer. A QML singleton reads and changes animal rows through that pointer, so a test
 * can compare what a screen shows with what is stored, or open an animal's details without tapping
 * its row. The pointer has to be set before QML calls any of the singleton's methods.
 */
#include "cow_detail_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "screen_test_helper.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>
#include <QTest>

namespace {

// A farm whose archive holds eight reason groups this year (three of them keys without a text), a cow, a
// young female and a bull, and two animals disposed 364 and 366 days ago; two deleted animals.
void seedArchive(ServiceProcess& service) {
    ServiceCalls calls(service);
    FarmFixture farm(calls, service.dataDir(), 4);
    const QDate today = QDate::currentDate();
    const int year = today.year();
    const auto day = [&](int back) {
        // A day that would fall in last year becomes 1 January, which keeps these animals in this
        // year's list early in January: on 3 January, 5 days back is 29 December and turns into 1
        // January.
        const QDate d = today.addDays(-back);
        return (d.year() == year ? d : QDate(year, 1, 1)).toString(Qt::ISODate);
    };
    struct Gone {
        const char* kupe;
        int gender;
        int bornDaysAgo;
        const char* reason;
        const char* disposed; // "" for this year's
        int back;
    };
    // TR09 repeats the reason of TR01, so the nine rows dated this year make eight groups. TR364
    // has that reason too, so it adds no ninth group on 31 December, when 364 days back is still
    // this year.
    const Gone gone[] = {
        {"TR01", 0, 1500, "dis_sold", "", 1},       {"TR02", 0, 700, "dis_died", "", 2},
        {"TR03", 1, 900, "dis_culled", "", 3},      {"TR04", 0, 1200, "dis_lost", "", 4},
        {"TR05", 0, 1300, "dis_other", "", 5},      {"TR06", 0, 1400, "dis_x1", "", 6},
        {"TR07", 0, 1400, "dis_x2", "", 7},         {"TR08", 0, 1400, "dis_x3", "", 8},
        {"TR09", 0, 1500, "dis_sold", "", 9},       {"TR364", 0, 1500, "dis_sold", "ago", 364},
        {"TR366", 0, 1500, "dis_sold", "ago", 366},
    };
    for (const Gone& g : gone) {
        const qint64 id =
            farm.animal(QString::fromLatin1(g.kupe), g.gender, g.bornDaysAgo, {}, QStringLiteral("disposed"));
        // Only whether the text is empty counts: "ago" takes the date as counted, past the 1
        // January limit, so TR366 always lands in an earlier year.
        const QString date = QLatin1StringView(g.disposed).isEmpty()
                                 ? day(g.back)
                                 : today.addDays(-g.back).toString(Qt::ISODate);
        farm.db().exec(
            QStringLiteral("UPDATE animals SET dis_date = ?, dis_reason = ?, name = ?, dam = 'TR00', "
                           "notes = 'Pazarda satıldı' WHERE id = ?"),
            {date, QString::fromLatin1(g.reason), QStringLiteral("Sarıkız"), id});
        // The oldest of these events, 1000 days back, still falls after the animal's birth 1500
        // days ago.
        if (QLatin1StringView(g.kupe) == QLatin1StringView("TR01")) {
            farm.event(id, "DY", 300, 1);
            farm.event(id, "DY", 650, -1);
            farm.event(id, "DY", 1000, 7);
            farm.event(id, "AY", 40, 0, QStringLiteral("Şap"));
        }
    }
    // Live animals for the removal dialogs: two cows and a heifer.
    for (const char* kupe : {"LIVE1", "LIVE2", "LIVE3"}) {
        const qint64 id = farm.animal(QString::fromLatin1(kupe), 0, 1500);
        farm.event(id, "DY", 200, 0);
        farm.db().exec(
            QStringLiteral(
                "INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk) VALUES (4, ?, ?, 'm', 1400)"),
            {id, farm.day(3)});
    }
    for (const char* kupe : {"DEL1", "DEL2"}) {
        const qint64 id = farm.animal(QString::fromLatin1(kupe), 0, 900, {}, QStringLiteral("deleted"));
        // An hour ago is still inside the time in which a deleted animal can be restored.
        farm.db().exec(
            QStringLiteral("UPDATE animals SET deleted_at = ? WHERE id = ?"),
            {QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             id});
    }
    // Comes last so that it works from all the rows and direct updates above.
    farm.rederive();
}

} // namespace

// The archives' screens against the real stand-in, signed in as the owner of the farm seeded above.
class ArchiveTest : public ScreenTestHelper {
    Q_OBJECT
public:
    ArchiveTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}
    // Asks the database, not a controller, so it tells what the service has stored even when a
    // screen is out of date.
    Q_INVOKABLE QString status(const QString& kupe) const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT status FROM animals WHERE farm_id = 4 AND kupe = ?"), {kupe})
            .toString();
    }
    Q_INVOKABLE int deletedMilk(const QString& kupe) const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT deleted_milk FROM animals WHERE farm_id = 4 AND kupe = ?"), {kupe})
            .toInt();
    }
    // Goes past the service and the controllers: lists already loaded keep the old status until
    // they ask again.
    Q_INVOKABLE void setStatus(const QString& kupe, const QString& status) const {
        ServiceDb(service_->dataDir())
            .exec(QStringLiteral("UPDATE animals SET status = ? WHERE farm_id = 4 AND kupe = ?"),
                  {status, kupe});
    }
    // Shows the live animal in the detail controller, as a tap on its list row does.
    Q_INVOKABLE bool showAnimal(const QString& kupe) const {
        // The inner join gives no row for an animal without a derived state, and the method then
        // returns false, as it does for an unknown tag.
        const QList<QVariantList> rows =
            ServiceDb(service_->dataDir())
                .rows(
                    QStringLiteral(
                        "SELECT a.id, a.kupe, s.snf FROM animals a JOIN animal_state s ON s.animal_id = a.id "
                        "WHERE a.farm_id = 4 AND a.kupe = ?"),
                    {kupe});
        CowDetayCtrl* detail = Registry::instance().find<CowDetayCtrl>();
        if (rows.size() != 1 || !detail)
            return false;
        ListCow row;
        row.id = rows[0][0].toLongLong();
        row.kupe = rows[0][1].toString();
        row.snf = rows[0][2].toInt();
        detail->setListCow(row);
        // Keeps the event loop running while the details load; false after 10 seconds without
        // them.
        return QTest::qWaitFor([detail] { return detail->detailsLoaded(); }, 10000);
    }
    // Static because the QML engine creates the object through a factory that captures nothing.
    static inline ServiceProcess* service_ = nullptr;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "archive_screens", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess&) {
            signInAndWaitForFarm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
            // The engine owns the object the factory returns, so nothing here deletes it.
            qmlRegisterSingletonType<ArchiveTest>("ArchiveTest", 1, 0, "ArchiveTest",
                                                  [](QQmlEngine*, QJSEngine*) { return new ArchiveTest; });
        },
        [](ServiceProcess& s) {
            seedArchive(s);
            ArchiveTest::service_ = &s;
        });
}

#include "tst_archive_screens.moc"
