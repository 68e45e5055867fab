// The reminder page against the real stand-in on a fixed clock, signed in as the owner of a farm whose
// calves, cows, tasks and farm rule give a month of reminders: the panes by width, the legend, the quick
// action's window across midnight, the event recorded from a reminder, the animal's photo, and screenshots.
#include "clock.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "screen_test_helper.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QDir>
#include <QImage>
#include <QQmlEngine>

namespace {

constexpr qint64 kFarm = 4;

// The page's "today": the 15th of last month, so that every moment the tests set lies in one month and in
// the stand-in's past, where it accepts events.
QDate fixedDay() {
    const QDate month = QDate::currentDate().addMonths(-1);
    return QDate(month.year(), month.month(), 15);
}

QString text(QDate day) {
    return day.toString(Qt::ISODate);
}

class Seeder {
public:
    explicit Seeder(ServiceProcess& service) : calls_(service), farm_(calls_, service.dataDir(), kFarm) {
        folder_ = service.dataDir() + QStringLiteral("/cowimages/%1").arg(kFarm);
        QDir().mkpath(folder_);
    }

    qint64 animal(const char* kupe, const char* name, int gender, QDate birth) {
        farm_.db().exec(
            QStringLiteral("INSERT INTO animals (farm_id, kupe, kupe_key, name, gender, birth, status, "
                           "created_at) VALUES (?, ?, ?, ?, ?, ?, 'live', ?)"),
            {kFarm, QString::fromLatin1(kupe), QString::fromLatin1(kupe).toCaseFolded(),
             QString::fromUtf8(name), gender, text(birth), text(birth)});
        return farm_.db().scalar(QStringLiteral("SELECT max(id) FROM animals")).toLongLong();
    }
    void event(qint64 animal, const char* cat, QDate day, int deger = 0) {
        farm_.db().exec(
            QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, deger, deger2, info, note, "
                           "created_at) VALUES (?, ?, ?, ?, ?, 0, 'B1', '', ?)"),
            {kFarm, animal, QString::fromLatin1(cat), QString(text(day) + QStringLiteral(" 09:00:00")), deger,
             text(day)});
    }
    void task(const char* title, QDate day, int done = 0) {
        farm_.db().exec(
            QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, \"end\", "
                           "done, created_at) VALUES (?, 0, 'task', ?, 'Servis 10:00', ?, ?, ?, ?)"),
            {kFarm, QString::fromUtf8(title), text(day), text(day), done, text(day)});
    }
    // A favourite photo; an unreadable one is an empty file.
    void photo(qint64 animal, const QString& file, bool readable) {
        farm_.photo(animal, file, 0, 1);
        if (readable) {
            QImage picture(640, 480, QImage::Format_RGB32);
            picture.fill(QColor(0x8D, 0x6E, 0x63));
            picture.save(folder_ + QLatin1Char('/') + file, "JPEG");
        }
    }
    void rule(const char* title, const char* text, int daysAfterBirth, QDate created) {
        farm_.db().exec(
            QStringLiteral("INSERT INTO farm_rules (farm_id, type, cat, title, text, days, created_at, "
                           "updated_at) VALUES (?, 'afterBirth', '', ?, ?, ?, ?, ?)"),
            {kFarm, QString::fromUtf8(title), QString::fromUtf8(text), daysAfterBirth, ::text(created),
             ::text(created)});
    }
    void rederive() { farm_.rederive(); }

private:
    ServiceCalls calls_;
    FarmFixture farm_;
    QString folder_;
};

// Around the fixed day D: two calves due for weaning on D and D + 2, one with a photo; a cow whose
// insemination 33 days before D asks for a pregnancy check on D + 2; a pregnant cow whose dry-off falls on
// D + 5 (its photo cannot be read); a farm rule 62 days after birth; two open tasks and a completed one.
void seedReminders(ServiceProcess& service) {
    Seeder seed(service);
    const QDate d = fixedDay();
    const qint64 pamuk = seed.animal("TR501", "Pamuk", 0, d.addDays(-60));
    seed.photo(pamuk, QStringLiteral("pamuk.jpg"), true);
    seed.animal("TR502", "Duman", 1, d.addDays(-58));
    const qint64 sarikiz = seed.animal("TR301", "Sarıkız", 0, d.addDays(-1500));
    seed.event(sarikiz, "DY", d.addDays(-400));
    seed.event(sarikiz, "TY", d.addDays(-33));
    // Without a stated gestation a cow of no breed carries 283 days; dry-off is 60 days before calving.
    const qint64 boncuk = seed.animal("TR302", "Boncuk", 0, d.addDays(-1600));
    const QDate insemination = d.addDays(5 + 60 - 283);
    seed.event(boncuk, "DY", insemination.addDays(-80));
    seed.event(boncuk, "TY", insemination);
    seed.event(boncuk, "GK", insemination.addDays(35), 1);
    seed.photo(boncuk, QStringLiteral("boncuk.jpg"), false);
    seed.rule("Buzağı aşısı", "İlk aşı zamanı", 62, d.addDays(-100));
    seed.task("Süt tankı bakımı", d);
    seed.task("Yem siparişi", d.addDays(3));
    seed.task("Aşı listesi", d.addDays(-2), 1);
    seed.rederive();
}

} // namespace

class NotifTest : public ScreenTestHelper {
    Q_OBJECT
public:
    NotifTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}

    // The fixed day, "yyyy-MM-dd", `days` after it.
    Q_INVOKABLE QString day(int days) const { return text(fixedDay().addDays(days)); }
    // The app's clock at the fixed day plus `days`, at the time given; the controller is made again, as a
    // farm change does, so that it starts on that clock.
    Q_INVOKABLE void startAt(int days, int hour, int minute, int second, int msec) const {
        Clock::setNow(QDateTime(fixedDay().addDays(days), QTime(hour, minute, second, msec)));
        InitialBinding::resetFarmControllers();
    }
    // Moves the app's clock without touching the controller.
    Q_INVOKABLE void moveClock(int days, int hour, int minute, int second, int msec) const {
        Clock::setNow(QDateTime(fixedDay().addDays(days), QTime(hour, minute, second, msec)));
    }
    Q_INVOKABLE QDateTime clock() const { return Clock::now(); }

    // The last event of the animal with that ear tag: "cat|deger|date|note", or "" without one.
    Q_INVOKABLE QString lastEvent(const QString& kupe) const {
        const QList<QVariantList> rows = db().rows(
            QStringLiteral("SELECT e.cat, e.deger, e.date, e.note FROM events e JOIN animals a ON a.id = "
                           "e.animal_id WHERE a.kupe = ? ORDER BY e.id DESC LIMIT 1"),
            {kupe});
        if (rows.isEmpty())
            return {};
        QStringList parts;
        for (const QVariant& value : rows.first())
            parts << value.toString();
        return parts.join(QLatin1Char('|'));
    }
    Q_INVOKABLE int tasks(const QString& title) const {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM reminders WHERE kind = 'task' AND title = ?"),
                    {title})
            .toInt();
    }
    // `count` open tasks "<prefix> 01" … on the fixed day plus `days`, and their removal.
    Q_INVOKABLE void addTasks(const QString& prefix, int count, int days) const {
        const QString day = text(fixedDay().addDays(days));
        for (int i = 1; i <= count; ++i)
            db().exec(
                QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, "
                               "\"end\", done, created_at) VALUES (?, 0, 'task', ?, '', ?, ?, 0, ?)"),
                {kFarm, QStringLiteral("%1 %2").arg(prefix).arg(i, 2, 10, QLatin1Char('0')), day, day, day});
    }
    Q_INVOKABLE void removeTasks(const QString& prefix) const {
        db().exec(QStringLiteral("DELETE FROM reminders WHERE kind = 'task' AND title LIKE ?"),
                  {QString(prefix + QStringLiteral(" %"))});
    }
    Q_INVOKABLE void setStatus(const QString& kupe, const QString& status) const {
        db().exec(QStringLiteral("UPDATE animals SET status = ? WHERE kupe = ?"), {status, kupe});
    }

    static inline ServiceProcess* service_ = nullptr;

private:
    ServiceDb db() const { return ServiceDb(service_->dataDir()); }
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    const int result = runQuickTestsWithService(
        argc, argv, "notif_screens", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess&) {
            Clock::setNow(QDateTime(fixedDay(), QTime(10, 0)));
            signInAndWaitForFarm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
            qmlRegisterSingletonType<NotifTest>("NotifTest", 1, 0, "NotifTest",
                                                [](QQmlEngine*, QJSEngine*) { return new NotifTest; });
        },
        [](ServiceProcess& s) {
            seedReminders(s);
            NotifTest::service_ = &s;
        });
    Clock::reset();
    return result;
}

#include "tst_notif_screens.moc"
