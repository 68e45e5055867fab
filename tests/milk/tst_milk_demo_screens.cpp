// The milk page on the demo farm, against the real stand-in: 45 milking cows and two milkings a day of
// each, enough lines for the lists to scroll and make their rows again. The app reaches the stand-in
// through a relaying line that can keep an answer back, as a slow line delivers it late.
#include "screen_test_helper.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>

class MilkDemoTest : public ScreenTestHelper {
    Q_OBJECT
public:
    MilkDemoTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}

    Q_INVOKABLE int storedCowMilk() const {
        return ServiceDb(service_->dataDir()).scalar(QStringLiteral("SELECT count(*) FROM cow_milk")).toInt();
    }
    // The stored amount of one per-cow record, in hundredths; -1 when it is gone.
    Q_INVOKABLE qint64 storedAmount(qint64 id) const {
        const QVariant milk = ServiceDb(service_->dataDir())
                                  .scalar(QStringLiteral("SELECT milk FROM cow_milk WHERE id = ?"), {id});
        return milk.isValid() ? milk.toLongLong() : -1;
    }
    // A row's value of the role named `role`, as the model gives it to its views.
    Q_INVOKABLE QVariant rowValue(QAbstractItemModel* model, int row, const QString& role) const {
        if (!model)
            return {};
        const QByteArray name = role.toUtf8();
        const QHash<int, QByteArray> roles = model->roleNames();
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
            if (it.value() == name)
                return model->data(model->index(row, 0), it.key());
        }
        return {};
    }
    // What the window draws of `item`, its children and whatever stands over it.
    Q_INVOKABLE QImage drawn(QQuickItem* item) const {
        if (!item || !item->window())
            return {};
        const QImage window = item->window()->grabWindow();
        const qreal scale = window.devicePixelRatio();
        const QRectF place = item->mapRectToScene(item->boundingRect());
        return window.copy(QRectF(place.topLeft() * scale, place.size() * scale).toAlignedRect());
    }
    // Whether two drawings are the same; when not, both are kept beside the screenshots as `name`.
    Q_INVOKABLE bool sameDrawing(const QImage& one, const QImage& other, const QString& name) const {
        if (!one.isNull() && one == other)
            return true;
        one.save(screenshotDir() + QLatin1Char('/') + name + QStringLiteral("_1.png"));
        other.save(screenshotDir() + QLatin1Char('/') + name + QStringLiteral("_2.png"));
        return false;
    }
    static inline ServiceProcess* service_ = nullptr;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    HeldLine* line = nullptr;
    return runQuickTestsThroughLine(
        argc, argv, "milk_demo_screens", QUICK_TEST_SOURCE_DIR, service, line, [](ServiceProcess& started) {
            MilkDemoTest::service_ = &started;
            signInAndWaitForFarm(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
            qmlRegisterSingletonType<MilkDemoTest>("MilkDemoTest", 1, 0, "MilkDemoTest",
                                                   [](QQmlEngine*, QJSEngine*) { return new MilkDemoTest; });
        });
}

#include "tst_milk_demo_screens.moc"
