#include "app_controller_network_ops.h"
#include "app_image_picker.h"
#include "clock.h"
#include "cow_detail_controller.h"
#include "cow_detail_endpoints.h"
#include "farm_fixture.h"
#include "farm_session.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "open_detail.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"
#include "window_shots.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

ServiceProcess* service = nullptr;
constexpr qint64 kFarm = 1;

} // namespace

// The reminder, milk and photo cards against the real stand-in's demo farm: animals of their own made
// beside the service, the owner and a member without the herd-write and per-cow milk rights.
class CardsTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
    Q_INVOKABLE void signIn(const QString& email, const QString& password) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, password));
    }
    Q_INVOKABLE void signOut() {
        QCoro::waitFor(Registry::instance().find<AppControllerNetworkOps>()->userLogOut());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A member of the demo farm that may only read the herd; its password is "Member123".
    Q_INVOKABLE QString reader() {
        const QString email = QStringLiteral("reader@example.com");
        if (!readerMade_) {
            ServiceCalls calls(*service);
            FarmFixture farm(calls, service->dataDir(), kFarm);
            readerMade_ = !farm.member(email, {QStringLiteral("hr"), QStringLiteral("mr")}).isEmpty();
        }
        return readerMade_ ? email : QString();
    }

    // A new female of the demo farm, born 4000 days ago, with a calving on each of the given days ago: a
    // lactation from each calving to the day before the next, the last one to today.
    Q_INVOKABLE qint64 newAnimal(const QString& kupe, const QList<int>& calvedDaysAgo) {
        ServiceCalls calls(*service);
        FarmFixture farm(calls, service->dataDir(), kFarm);
        const qint64 id = farm.animal(kupe, 0, 4000);
        for (int days : calvedDaysAgo)
            farm.event(id, "DY", days, 1);
        farm.rederive();
        return id;
    }
    // A reminder entered beside the service: start and end `startIn` and `endIn` days from today.
    Q_INVOKABLE qint64 addReminder(qint64 animal, const QString& title, int startIn, int endIn, int done) {
        ServiceCalls calls(*service);
        FarmFixture farm(calls, service->dataDir(), kFarm);
        farm.db().exec(
            QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, \"end\", "
                           "done, created_at) VALUES (?, ?, 'manual', ?, ?, ?, ?, ?, ?)"),
            {kFarm, animal, title, QStringLiteral("@val not"), farm.day(-startIn), farm.day(-endIn), done,
             farm.day(0)});
        return farm.db().scalar(QStringLiteral("SELECT max(id) FROM reminders")).toLongLong();
    }
    Q_INVOKABLE void clearReminders(qint64 animal) {
        ServiceCalls calls(*service);
        FarmFixture(calls, service->dataDir(), kFarm)
            .db()
            .exec(QStringLiteral("DELETE FROM reminders WHERE animal_id = ?"), {animal});
    }
    // {done, dismissed} of a stored reminder; empty when it is gone.
    Q_INVOKABLE QVariantMap storedReminder(qint64 id) {
        ServiceCalls calls(*service);
        FarmFixture farm(calls, service->dataDir(), kFarm);
        const QList<QVariantList> rows =
            farm.db().rows(QStringLiteral("SELECT done, dismissed, title FROM reminders WHERE id = ?"), {id});
        if (rows.isEmpty())
            return {};
        return {{QStringLiteral("done"), rows[0][0].toInt()},
                {QStringLiteral("dismissed"), rows[0][1].toInt()},
                {QStringLiteral("title"), rows[0][2].toString()}};
    }
    // A derived reminder of a demo animal that is open and shown: {animal, id}.
    Q_INVOKABLE QVariantMap derivedReminder() {
        ServiceCalls calls(*service);
        FarmFixture farm(calls, service->dataDir(), kFarm);
        const QList<QVariantList> rows = farm.db().rows(
            QStringLiteral(
                "SELECT r.animal_id, r.id FROM reminders r JOIN animals a ON a.id = r.animal_id "
                "WHERE r.farm_id = ? AND a.status = 'live' AND r.kind NOT IN ('task', 'manual', 'rule') "
                "AND r.dismissed = 0 AND r.done = 0 AND r.\"end\" >= ? AND r.start <= ? ORDER BY r.id LIMIT "
                "1"),
            {kFarm, farm.day(0), farm.day(-30)});
        if (rows.isEmpty())
            return {};
        return {{QStringLiteral("animal"), rows[0][0].toLongLong()},
                {QStringLiteral("id"), rows[0][1].toLongLong()}};
    }
    // The stored per-cow milk of the animal on a day and milking time in litres; -1 for none.
    Q_INVOKABLE double storedMilk(qint64 animal, const QString& day, const QString& period) {
        ServiceCalls calls(*service);
        FarmFixture farm(calls, service->dataDir(), kFarm);
        const QList<QVariantList> rows = farm.db().rows(
            QStringLiteral("SELECT milk FROM cow_milk WHERE animal_id = ? AND mdate = ? AND period = ?"),
            {animal, day, period});
        return rows.isEmpty() ? -1 : rows[0][0].toDouble() / 100.0; // kept in hundredths
    }
    Q_INVOKABLE int milkRows(qint64 animal) {
        ServiceCalls calls(*service);
        FarmFixture farm(calls, service->dataDir(), kFarm);
        return farm.db()
            .scalar(QStringLiteral("SELECT count(*) FROM cow_milk WHERE animal_id = ?"), {animal})
            .toInt();
    }
    Q_INVOKABLE QString day(int daysAgo) const {
        return QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate);
    }

    // A photo beside the service, as if another device had uploaded it.
    Q_INVOKABLE void addPhotoElsewhere(qint64 animal) {
        ServiceCalls calls(*service);
        FarmFixture farm(calls, service->dataDir(), kFarm);
        const QString file = QStringLiteral("elsewhere%1.jpg").arg(++elsewhere_);
        const QString folder = service->dataDir() + QStringLiteral("/cowimages/%1").arg(kFarm);
        QDir().mkpath(folder);
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((elsewhere_ * 67) % 360, 160, 200));
        picture.save(folder + QLatin1Char('/') + file, "JPEG");
        // The first photo of an animal is its favourite.
        const int fav = storedPhotos(animal) == 0 ? 1 : 0;
        farm.db().exec(
            QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                           "VALUES (?, 'animal', ?, ?, ?, ?, ?)"),
            {kFarm, animal, file, farm.day(0), fav, farm.day(0)});
    }
    Q_INVOKABLE int storedPhotos(qint64 animal) {
        ServiceCalls calls(*service);
        FarmFixture farm(calls, service->dataDir(), kFarm);
        return farm.db()
            .scalar(
                QStringLiteral("SELECT count(*) FROM photos WHERE owner_kind = 'animal' AND owner_id = ?"),
                {animal})
            .toInt();
    }
    // A wide picture chosen from disk, made ready for upload as the image picker does.
    Q_INVOKABLE QString pickedPicture(const QString& colour) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor(colour));
        const QString path = pictures_.filePath(colour.mid(1) + QStringLiteral(".png"));
        image.save(path, "PNG");
        return AppImagePicker::prepare(path).value_or(QString());
    }
    Q_INVOKABLE QSize pictureSize(const QString& path) const { return QImage(path).size(); }
    // The clock of the app's date rules at `hour`:10 today; a negative hour gives the real clock back.
    Q_INVOKABLE void setHour(int hour) const {
        if (hour < 0)
            Clock::reset();
        else
            Clock::setNow(QDateTime(QDate::currentDate(), QTime(hour, 10)));
    }

    // Opens the animal in the detail controller as its list row and waits for its details and reads.
    Q_INVOKABLE bool showAnimal(qint64 id) {
        auto* session = Registry::instance().find<FarmSession>();
        auto* detail = Registry::instance().find<CowDetayCtrl>();
        if (!session || !detail)
            return false;
        const CowInfoRequest request{kFarm, id};
        const std::optional<ListCow> row = QCoro::waitFor(session->call(Endpoints::listcow, request));
        if (!row)
            return false;
        return openAndSettle(*detail, *service, *row);
    }

    Q_INVOKABLE bool resizeWindow(QQuickItem* item, int width, int height) const {
        return WindowShots::resize(item, width, height);
    }
    Q_INVOKABLE bool shot(QQuickItem* item, const QString& name) const {
        return WindowShots::save(item, screenshotDir(), name);
    }

private:
    bool readerMade_ = false;
    int elsewhere_ = 0;
    QTemporaryDir pictures_;
};

int main(int argc, char** argv) {
    return runQuickTestsWithService(
        argc, argv, "cow_cards", QUICK_TEST_SOURCE_DIR, service, [](ServiceProcess&) {
            qmlRegisterSingletonType<CardsTest>("CardsTest", 1, 0, "CardsTest",
                                                [](QQmlEngine*, QJSEngine*) { return new CardsTest; });
        },
        {}, /*captureOutput=*/true);
}

#include "tst_cow_cards.moc"
