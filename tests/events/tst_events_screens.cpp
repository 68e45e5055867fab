// The event log's page against the real stand-in, signed in as the owner of a farm with this month's
// events: sorting, the legend's filter, the delete through the row menu and dialog, and screenshots.
#include "farm_fixture.h"
#include "screen_test_helper.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>
#include <QStringList>
#include <memory>

namespace {

void seedEvents(ServiceProcess& service) {
    ServiceCalls calls(service);
    FarmFixture farm(calls, service.dataDir(), 4);
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const qint64 sarikiz = farm.animal(QStringLiteral("TR100"), 0, 1500);
    const qint64 boncuk = farm.animal(QStringLiteral("TR200"), 0, 1400);
    const qint64 tosun = farm.animal(QStringLiteral("TR300"), 1, 500);
    // A full national ear tag, the widest the log shows.
    const qint64 karabas = farm.animal(QStringLiteral("TR0100001234"), 0, 1300);
    struct Row {
        qint64 animal;
        const char* cat;
        int day;
        const char* time;
        int deger;
        const char* info;
        const char* note;
    };
    const Row rows[] = {
        {sarikiz, "KO", 0, "00:00:00", 412, "", ""},
        {boncuk, "HG", 1, "08:15:00", 0, "Klinik mastitis, sol arka", "Sol arka meme"},
        {tosun, "KO", 2, "09:30:00", 385, "", ""},
        {boncuk, "DY", 3, "23:30:00", 2, "", "Gece doğum"},
        {sarikiz, "AY", 4, "10:00:00", 0, "Şap", ""},
        {sarikiz, "GK", 5, "11:00:00", 1, "", ""},
        {karabas, "GK", 6, "12:00:00", 1, "", "İkinci kontrol"},
    };
    for (const Row& r : rows) {
        farm.db().exec(
            QStringLiteral(
                "INSERT INTO events (farm_id, animal_id, cat, date, deger, info, note, created_at) "
                "VALUES (4, ?, ?, ?, ?, ?, ?, ?)"),
            {r.animal, QString::fromLatin1(r.cat),
             QString(first.addDays(r.day).toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(r.time)),
             r.deger, QString::fromUtf8(r.info), QString::fromUtf8(r.note), farm.day(0)});
    }
    farm.db().exec(QStringLiteral("UPDATE animals SET name = 'Sarıkız' WHERE id = ?"), {sarikiz});
    farm.db().exec(QStringLiteral("UPDATE animals SET name = '' WHERE id = ?"), {tosun});
    farm.rederive();
}

} // namespace

class EventsTest : public ScreenTestHelper {
    Q_OBJECT
public:
    EventsTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}
    Q_INVOKABLE int storedEvents() const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT count(*) FROM events WHERE farm_id = 4"))
            .toInt();
    }
    // The stored events with this note: "ear tag|info|value", by ear tag.
    Q_INVOKABLE QStringList storedWithNote(const QString& note) const {
        QStringList stored;
        for (const QVariantList& row :
             ServiceDb(service_->dataDir())
                 .rows(QStringLiteral("SELECT a.kupe || '|' || e.info || '|' || e.deger FROM events e "
                                      "JOIN animals a ON a.id = e.animal_id "
                                      "WHERE e.farm_id = 4 AND e.note = ? ORDER BY a.kupe"),
                       {note}))
            stored.append(row.value(0).toString());
        return stored;
    }
    // Takes away the events a test recorded with this note, as if they had never been stored.
    Q_INVOKABLE void forgetNote(const QString& note) const {
        const ServiceDb db(service_->dataDir());
        db.exec(QStringLiteral("DELETE FROM events WHERE farm_id = 4 AND note = ?"), {note});
        db.exec(QStringLiteral("DELETE FROM farm_state WHERE farm_id = 4"));
    }
    // Takes the database's write lock, as a long write of another user would: the service's writes wait
    // and then answer that the farm is busy, until releaseWrites().
    Q_INVOKABLE bool holdWrites() {
        writer_ = std::make_unique<ServiceDb>(service_->dataDir());
        return writer_->isOpen() && writer_->exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    Q_INVOKABLE void releaseWrites() {
        if (writer_)
            writer_->exec(QStringLiteral("ROLLBACK"));
        writer_.reset();
    }
    static inline ServiceProcess* service_ = nullptr;

private:
    std::unique_ptr<ServiceDb> writer_;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "events_screens", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess&) {
            signInAndWaitForFarm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
            qmlRegisterSingletonType<EventsTest>("EventsTest", 1, 0, "EventsTest",
                                                 [](QQmlEngine*, QJSEngine*) { return new EventsTest; });
        },
        [](ServiceProcess& s) {
            seedEvents(s);
            EventsTest::service_ = &s;
        });
}

#include "tst_events_screens.moc"
