// The finance page against the real stand-in, signed in as the owner of a farm with this month's income
// and expenses: the type boxes, the legend's filter, the row menu, the pay and delete dialogs, the entry
// and edit dialogs, the Turkish labels and the farm's currency in English, and screenshots. The app
// reaches the stand-in through a relaying line that can keep an answer back, as a slow line delivers it
// late.
#include "app_storage.h"
#include "farm_fixture.h"
#include "screen_test_helper.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QVariantMap>

namespace {

void seedFinance(ServiceProcess& service) {
    ServiceCalls calls(service);
    FarmFixture farm(calls, service.dataDir(), 4);
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    struct Row {
        const char* type;
        qint64 cents;
        const char* cat;
        const char* notes;
        int day;
        int paid;
        const char* method;
    };
    const Row rows[] = {
        {"gelir", 1250000'00, "retail_milk_sale", "", 0, 1, "cash"},
        {"gelir", 84500'50, "wholesale_milk_sale", "", 1, 1, "cash"},
        {"gelir", 42000'00, "Buzağı satışı", "İki dişi buzağı", 2, 0, "vade"},
        {"gelir", 15000'00, "Destek ödemesi", "", 3, 1, "cash"},
        {"gider", 52340'75, "Yem", "Süt yemi 4 ton", 0, 0, "vade"},
        {"gider", 4120'00, "Elektrik", "", 1, 1, "cash"},
        {"gider", 30000'00, "İşçilik", "", 2, 1, "cash"},
        {"gider", 2750'00, "Veteriner", "Aşı", 4, 1, "card"},
    };
    for (const Row& r : rows)
        farm.db().exec(
            QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, "
                           "paid, created_at) VALUES (4, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(r.type), r.cents, QString::fromUtf8(r.cat), QString::fromUtf8(r.notes),
             first.toString(Qt::ISODate), first.addDays(r.day).toString(Qt::ISODate),
             QString::fromLatin1(r.method), r.paid, farm.day(0)});
}

} // namespace

class FinTest : public ScreenTestHelper {
    Q_OBJECT
public:
    FinTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}
    Q_INVOKABLE int storedItems() const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT count(*) FROM fin_items WHERE farm_id = 4"))
            .toInt();
    }
    Q_INVOKABLE int lastItemId() const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT COALESCE(max(id), 0) FROM fin_items"))
            .toInt();
    }
    // "tutar paid pdate" of an item.
    Q_INVOKABLE QString storedItem(int id) const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT tutar || ' ' || paid || ' ' || pdate FROM fin_items WHERE id = ?"),
                    {id})
            .toString();
    }
    // An open item of the farm due on `pdate` (days from today), for the edit dialog's paid row.
    Q_INVOKABLE int addOpenItem(const QString& type, const QString& method, const QString& pdate) const {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        ServiceDb db(service_->dataDir());
        db.exec(
            QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, "
                           "paid, created_at) VALUES (4, ?, 12345, 'Yakıt', '', ?, ?, ?, 0, ?)"),
            {type, today, pdate, method, today});
        return db.scalar(QStringLiteral("SELECT max(id) FROM fin_items")).toInt();
    }
    // An item of the farm due `pdate`, as the service stores one.
    Q_INVOKABLE int addItem(const QString& type, const QString& method, int cents, const QString& cat,
                            const QString& pdate, int paid) const {
        ServiceDb db(service_->dataDir());
        db.exec(
            QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, "
                           "paid, created_at) VALUES (4, ?, ?, ?, '', ?, ?, ?, ?, ?)"),
            {type, cents, cat, pdate, pdate, method, paid, pdate});
        return db.scalar(QStringLiteral("SELECT max(id) FROM fin_items")).toInt();
    }
    // The category and notes an item is stored with.
    Q_INVOKABLE QVariantMap storedTexts(int id) const {
        ServiceDb db(service_->dataDir());
        return {{QStringLiteral("cat"),
                 db.scalar(QStringLiteral("SELECT cat FROM fin_items WHERE id = ?"), {id}).toString()},
                {QStringLiteral("notes"),
                 db.scalar(QStringLiteral("SELECT notes FROM fin_items WHERE id = ?"), {id}).toString()}};
    }
    // What a copy elsewhere leaves for the paste keys.
    Q_INVOKABLE void setClipboard(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
    // The farm's currency as the settings page stores it.
    Q_INVOKABLE void setCurrency(const QString& code) const {
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_currency"), code));
    }
    // The farm's open items.
    Q_INVOKABLE int storedOpenItems() const {
        return ServiceDb(service_->dataDir())
            .scalar(QStringLiteral("SELECT count(*) FROM fin_items WHERE farm_id = 4 AND paid = 0"))
            .toInt();
    }
    // The dialogs' tests leave the page's month as they found it.
    Q_INVOKABLE void removeItemsAfter(int id) const {
        ServiceDb(service_->dataDir()).exec(QStringLiteral("DELETE FROM fin_items WHERE id > ?"), {id});
    }
    static inline ServiceProcess* service_ = nullptr;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    HeldLine* line = nullptr;
    return runQuickTestsThroughLine(
        argc, argv, "fin_screens", QUICK_TEST_SOURCE_DIR, service, line,
        [](ServiceProcess& started) {
            FinTest::service_ = &started;
            signInAndWaitForFarm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
            qmlRegisterSingletonType<FinTest>("FinTest", 1, 0, "FinTest",
                                              [](QQmlEngine*, QJSEngine*) { return new FinTest; });
        },
        seedFinance);
}

#include "tst_fin_screens.moc"
