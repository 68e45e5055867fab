#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"
#include "window_shots.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

ServiceProcess* service = nullptr;
// The app's line to the stand-in, which can keep an answer back as a slow line delivers it late.
HeldLine* line = nullptr;
const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

} // namespace

// The events card and the event entry dialog against the real stand-in: the test signs in to an empty
// farm, writes its animals and their events beside the service, opens them in the detail controller,
// reads back what the service stored and saves screenshots of the window. The app reaches the stand-in
// through a relaying line that can keep an answer back.
class EventsTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    EventsTest() : calls_(*service), farm_(calls_, service->dataDir(), kFarm) {}

    // A fresh build has no screenshot folder yet.
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
    Q_INVOKABLE bool signIn() {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        token_ = calls_.token(kEmail, kPass);
        return !token_.isEmpty();
    }
    // A live animal of the test farm; gender 1 male.
    Q_INVOKABLE qint64 animal(const QString& kupe, int gender, int bornDaysAgo) {
        const qint64 id = farm_.animal(kupe, gender, bornDaysAgo);
        farm_.rederive();
        return id;
    }
    Q_INVOKABLE void event(qint64 animal, const QString& cat, int daysAgo, int deger = 0,
                           const QString& info = QStringLiteral("x")) {
        // An empty text from QML arrives as a null one, which the store refuses.
        farm_.event(animal, cat.toLatin1().constData(), daysAgo, deger,
                    info.isNull() ? QStringLiteral("") : info);
        farm_.rederive();
    }
    Q_INVOKABLE void deleteStoredEvents(qint64 animal) {
        farm_.db().exec(QStringLiteral("DELETE FROM events WHERE animal_id = ?"), {animal});
        farm_.rederive();
    }
    // Opens the animal in the detail controller and waits for its loads.
    Q_INVOKABLE bool open(const QString& kupe) {
        CowListController* list = Registry::instance().find<CowListController>();
        list->openList(0);
        if (!QTest::qWaitFor([list] { return !list->isLoading() && !list->cattleList().isEmpty(); }, 10000))
            return false;
        const QList<ListCow> rows = list->cattleList();
        const auto found =
            std::find_if(rows.begin(), rows.end(), [&](const ListCow& row) { return row.kupe == kupe; });
        if (found == rows.end())
            return false;
        CowDetayCtrl* ctrl = Registry::instance().find<CowDetayCtrl>();
        ctrl->setListCow(*found);
        return QTest::qWaitFor([ctrl] { return ctrl->detailsLoaded() && !ctrl->isLoading(); }, 10000);
    }
    // The cattle list's row of the animal as the list holds it now; an empty row when it holds none.
    Q_INVOKABLE ListCow listRow(qint64 animal) const {
        const CowListController* list = Registry::instance().find<CowListController>();
        for (const ListCow& row : list->cattleList()) {
            if (row.id == animal)
                return row;
        }
        return {};
    }
    // The animal's stored events, newest first: {cat, date, deger, deger2, info, note}.
    Q_INVOKABLE QVariantList stored(qint64 animal) {
        QVariantList events;
        const QList<QVariantList> rows = farm_.db().rows(
            QStringLiteral("SELECT cat, date, deger, deger2, info, note FROM events WHERE animal_id = ? "
                           "ORDER BY date DESC, id DESC"),
            {animal});
        for (const QVariantList& row : rows)
            events << QVariantMap{{QStringLiteral("cat"), row[0]},   {QStringLiteral("date"), row[1]},
                                  {QStringLiteral("deger"), row[2]}, {QStringLiteral("deger2"), row[3]},
                                  {QStringLiteral("info"), row[4]},  {QStringLiteral("note"), row[5]}};
        return events;
    }
    // The expected calving of "listcow".
    Q_INVOKABLE QString listCalving(qint64 animal) {
        const ServiceCalls::Json envelope =
            calls_.call(QStringLiteral("listcow"), {{"sid", kFarm}, {"hid", animal}}, token_);
        if (!envelope.is_object() || !envelope["data"].is_object() ||
            !envelope["data"]["calving"].is_string())
            return QStringLiteral("<none>");
        return QString::fromStdString(envelope["data"]["calving"].get<std::string>());
    }
    Q_INVOKABLE QString daysFromToday(int days) const {
        return QDate::currentDate().addDays(days).toString(Qt::ISODate);
    }
    Q_INVOKABLE bool resizeWindow(QQuickItem* item, int width, int height) const {
        return WindowShots::resize(item, width, height);
    }
    Q_INVOKABLE bool shot(QQuickItem* item, const QString& name) const {
        return WindowShots::save(item, screenshotDir(), name);
    }

private:
    ServiceCalls calls_;
    FarmFixture farm_;
    QByteArray token_;
};

int main(int argc, char** argv) {
    return runQuickTestsThroughLine(
        argc, argv, "cow_events", QUICK_TEST_SOURCE_DIR, service, line, [](ServiceProcess&) {
            qmlRegisterSingletonType<EventsTest>("EventsTest", 1, 0, "EventsTest",
                                                 [](QQmlEngine*, QJSEngine*) { return new EventsTest; });
        });
}

#include "tst_cow_events_screens.moc"
