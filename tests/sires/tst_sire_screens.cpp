/*
 * Runs the sire screens' QML tests against a live service process whose database is filled
 * beforehand with awkward rows. The seed callback writes those rows and hands the process to
 * SireTest; the other callback signs the owner in and registers SireTest as a QML singleton. From
 * QML, a test then compares what the app shows with what the database holds. The service pointer
 * is static and shared, so it must be set before QML calls a method that opens the database.
 */
#include "cattle_vm.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "screen_test_helper.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>

namespace {

// On the demo farm: "Efe" with a birth that does not read, "Cesur" with three photos, a sire no animal
// names, and forty more, so that the catalogue scrolls.
void seedSires(ServiceProcess& service) {
    const ServiceDb db(service.dataDir());
    db.exec(QStringLiteral("UPDATE sires SET birth = '31.02.20xx' WHERE farm_id = 1 AND name = 'Efe'"));
    // The sire's id is looked up by name within the insert, so nothing is added if no "Cesur"
    // exists. Each photo gets its own second: i = 2 gives cesur-2.jpg at 10:00:02, which keeps
    // their order by created_at definite.
    for (int i = 1; i <= 3; ++i)
        db.exec(
            QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                           "SELECT 1, 'sire', id, ?, '2026-01-01', 0, ? FROM sires WHERE farm_id = 1 AND "
                           "name = 'Cesur'"),
            {QStringLiteral("cesur-%1.jpg").arg(i), QStringLiteral("2026-01-01 10:00:0%1").arg(i)});
    db.exec(QStringLiteral(
        "INSERT INTO sires (farm_id, eartag, eartag_key, name, birth, breed, notes, created_at) "
        "VALUES (1, 'BOS-1', 'bos-1', 'Yalnız', '2021-03-04', 'Angus', 'Sakin, iri yapılı', "
        "'2026-01-01 10:00:00')"));
    for (int i = 1; i <= 40; ++i) {
        // Padding to two digits keeps text order equal to number order: 7 gives SRA-07, which
        // sorts before SRA-10. Its eartag_key is the case-folded form, sra-07.
        const QString tag = QStringLiteral("SRA-%1").arg(i, 2, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO sires (farm_id, eartag, eartag_key, name, birth, breed, notes, "
                               "created_at) VALUES (1, ?, ?, ?, '2021-03-04', 'Angus', '', "
                               "'2026-01-01 10:00:00')"),
                {tag, tag.toCaseFolded(), QStringLiteral("Sıra %1").arg(i, 2, 10, QLatin1Char('0'))});
    }
}

} // namespace

// The sire screens against the real stand-in, signed in as the demo farm's owner.
class SireTest : public ScreenTestHelper {
    Q_OBJECT
public:
    SireTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}
    // Counts the stored rows, independent of what the app has loaded; dashboardSires gives the
    // app's own figure.
    Q_INVOKABLE int sireCount() const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT COUNT(*) FROM sires WHERE farm_id = 1"))
            .toInt();
    }
    Q_INVOKABLE int dashboardSires() const { return int(Registry::instance().find<CattleVM>()->sireCount()); }
    // An insemination of a live cow of the farm with the sire's text, as another page stores it.
    Q_INVOKABLE void inseminate(const QString& sireText, const QString& day) const {
        const ServiceDb db(service_->dataDir());
        // The lowest id makes repeated calls pick the same cow while she stays live. At least one
        // animal must match, since min() over no rows is NULL and would turn into id 0.
        const qint64 cow = db.scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = 1 AND "
                                                    "status = 'live' AND gender = 0"))
                               .toLongLong();
        // The event refers to the sire only through the text in info, not by an id. A day of
        // 2026-01-05 is stored as 2026-01-05 09:00:00 in date, but unchanged in created_at.
        db.exec(
            QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, deger, deger2, info, note, "
                           "created_at) VALUES (1, ?, 'TY', ?, 0, 0, ?, '', ?)"),
            {cow, QString(day + QStringLiteral(" 09:00:00")), sireText, day});
    }
    // Returns the raw column text, so a birth that is no valid date comes back as it was stored.
    Q_INVOKABLE QString storedBirth(const QString& name) const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT birth FROM sires WHERE farm_id = 1 AND name = ?"), {name})
            .toString();
    }
    // Not owned. It is static because the QML engine's factory builds SireTest without arguments.
    static inline ServiceProcess* service_ = nullptr;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "sire_screens", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess&) {
            signInAndWaitForFarm(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"), 1);
            // The QML engine owns the object the factory returns and deletes it.
            qmlRegisterSingletonType<SireTest>("SireTest", 1, 0, "SireTest",
                                               [](QQmlEngine*, QJSEngine*) { return new SireTest; });
        },
        [](ServiceProcess& s) {
            seedSires(s);
            SireTest::service_ = &s;
        });
}

#include "tst_sire_screens.moc"
