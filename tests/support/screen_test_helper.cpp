/*
 * Gives screen tests their language, window and screenshot helpers, and the waits that make clicks
 * and sign-ins dependable. The layout wait alternates two steps: it polls until nothing is pending
 * around the item, then compares the places of the items before and after one drawn frame. Either
 * step failing sends it round again until one shared deadline passes. The waits run the event
 * loop, so objects may change or vanish while they last.
 */
#include "screen_test_helper.h"

#include "calls_answered.h"
#include "cattle_vm.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "test_time.h"
#include "window_shots.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>
#include <QVariant>
#include <QtDebug>
#include <QtQuickTest>
#include <memory>
#include <utility>

ScreenTestHelper::ScreenTestHelper(QString screenshotDir, QObject* parent)
    : QObject(parent), screenshotDir_(std::move(screenshotDir)) {}

QString ScreenTestHelper::screenshotDir() const {
    QDir().mkpath(screenshotDir_);
    return screenshotDir_;
}

void ScreenTestHelper::setLocale(const QString& name) {
    Localization::instance().setCurrentLocale(QLocale(name));
}

QString ScreenTestHelper::translate(const QString& key) const {
    return Localization::instance().translate(key);
}

bool ScreenTestHelper::resizeWindow(QQuickItem* item, int width, int height) const {
    return WindowShots::resize(item, width, height);
}

bool ScreenTestHelper::shot(QQuickItem* item, const QString& name) const {
    // Goes through screenshotDir() rather than the field, so that the folder is created before the
    // picture is saved.
    return WindowShots::save(item, screenshotDir(), name);
}

namespace {

// Milliseconds before scaling: a time factor of 2 makes it 40 seconds.
constexpr int kLaidOutMs = 20000;

QString describe(const QObject* object) {
    if (!object)
        return QStringLiteral("(none)");
    const QString name = object->objectName();
    const QString type = QString::fromLatin1(object->metaObject()->className());
    return name.isEmpty() ? type : name + QLatin1String(" (") + type + QLatin1Char(')');
}

bool isMovingView(const QQuickItem* item) {
    // The check by class name also covers types derived from Flickable, such as ListView, without
    // needing Qt's private headers.
    return item->inherits("QQuickFlickable") && item->property("moving").toBool();
}

// What under `item` is not yet laid out, or empty.
QString pendingBelow(const QQuickItem* item) {
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children) {
        // A hidden child is skipped with all below it, since its layout cannot shift what a press
        // hits.
        if (!child->isVisible())
            continue;
        if (QQuickTest::qIsPolishScheduled(child))
            return describe(child) + QLatin1String(" waits for its polish");
        if (isMovingView(child))
            return describe(child) + QLatin1String(" is moving");
        // Depth first: the first obstacle found ends the search, and its text travels up
        // unchanged.
        const QString below = pendingBelow(child);
        if (!below.isEmpty())
            return below;
    }
    return {};
}

// What keeps a press from landing where `item` shows, or empty.
QString pending(QObject* target, QQuickItem* item) {
    if (!item)
        return QStringLiteral("no item to wait for");
    // A popup, or an item of ours that opens as one does.
    const QVariant opened = target->property("opened");
    // An object without this property gives an invalid variant and passes, so plain items are not
    // held up here.
    if (opened.isValid() && !opened.toBool())
        return describe(target) + QLatin1String(" is not opened yet");
    const QQuickWindow* window = item->window();
    if (!window)
        return describe(item) + QLatin1String(" is in no window");
    if (!window->isExposed())
        return QStringLiteral("the window is not exposed");
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return describe(item) + QLatin1String(" is not shown with a size");
    // Starts at the item itself and climbs to the root, because an ancestor's layout or scrolling
    // moves the item too. Items below are searched afterwards.
    for (const QQuickItem* p = item; p; p = p->parentItem()) {
        if (QQuickTest::qIsPolishScheduled(p))
            return describe(p) + QLatin1String(" waits for its polish");
        if (isMovingView(p))
            return describe(p) + QLatin1String(" is moving");
    }
    return pendingBelow(item);
}

// Where `item` stands in the window and where each item under it stands in its parent: a row that a
// transition slides, or a dialog that grows in, changes it from frame to frame; a blinking cursor that
// shows and hides does not.
void collectPlaces(const QQuickItem* item, QList<QRectF>& places) {
    const QList<QQuickItem*> children = item->childItems();
    // Hidden children are listed too, unlike in pendingBelow: leaving them out would change the
    // list's length whenever a cursor blinks.
    for (const QQuickItem* child : children) {
        places.append(QRectF(child->x(), child->y(), child->width(), child->height()));
        collectPlaces(child, places);
    }
}

QList<QRectF> places(const QQuickItem* item) {
    // The first entry is in scene coordinates, so it also shows a moving ancestor or a scale: an
    // item 200 wide at scale 0.9 gives 180. The entries after it are relative to their parents, so
    // a moved row changes its own entry and not those of its children.
    QList<QRectF> all{item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))};
    collectPlaces(item, all);
    return all;
}

// The item a popup shows itself in: its content item's parent.
QQuickItem* itemOf(QObject* target) {
    if (auto* item = qobject_cast<QQuickItem*>(target))
        return item;
    if (!target)
        return nullptr;
    // A popup is not an item itself, so its content item is read by property name. Null when there
    // is none or it has no parent yet.
    auto* content = target->property("contentItem").value<QQuickItem*>();
    return content ? content->parentItem() : nullptr;
}

} // namespace

// Returns true only from inside the loop. A null target skips the loop, and gives the warning and
// false at once.
bool waitLaidOut(QObject* itemOrPopup) {
    const QPointer<QObject> target(itemOrPopup);
    const int boundMs = TestTime::scaled(kLaidOutMs);
    // One deadline for all rounds: each inner wait gets only the time left, so repeated movement
    // cannot stretch the total.
    const QDeadlineTimer deadline(boundMs);
    QString still = QStringLiteral("no item to wait for");
    while (target && !deadline.hasExpired()) {
        // Looked up again each round, as a popup may have got its parent item since.
        QPointer<QQuickItem> item = itemOf(target);
        // The target is tested first because the event loop may destroy it between two polls, and
        // pending() reads its properties.
        if (!QTest::qWaitFor([&] { return !target || (still = pending(target, item)).isEmpty(); },
                             int(deadline.remainingTime())) ||
            !target)
            break;
        // The next frame drawn after the layout shows whether anything is still on its way.
        const QList<QRectF> before = places(item);
        QQuickWindow* window = item->window();
        // The frame is told from the render thread, queued: calls still queued after the disconnection
        // are delivered all the same, so the flag outlives this wait.
        const auto drawn = std::make_shared<bool>(false);
        // Connected before the update is requested, so that its frame cannot be missed. The item
        // as context brings the call to its own thread and drops the connection if the item goes.
        const QMetaObject::Connection frame = QObject::connect(
            window, &QQuickWindow::frameSwapped, item, [drawn] { *drawn = true; }, Qt::QueuedConnection);
        // An idle window draws nothing by itself, so without this request the signal might not
        // come.
        window->update();
        // Also ends when the item is destroyed, since its connection goes with it and the flag
        // would stay false.
        const bool inTime = QTest::qWaitFor([&] { return *drawn || !item; }, int(deadline.remainingTime()));
        QObject::disconnect(frame);
        if (!inTime || !item) {
            still = QStringLiteral("no frame was drawn");
            // Not final yet: the loop's condition decides whether there is time and a target for
            // another round.
            continue;
        }
        // Asked again, because the frame itself may have scheduled a polish or started a movement.
        still = pending(target, item);
        // The places must match exactly: a row at y 40 before the frame and 38 after it means
        // another round. A row added or removed changes the list's length and does the same.
        if (still.isEmpty() && places(item) == before)
            return true;
        if (still.isEmpty())
            still = describe(item) + QLatin1String(" or an item under it still moves from frame to frame");
    }
    qWarning().noquote() << "waited" << boundMs / 1000 << "s for" << describe(itemOrPopup)
                         << "to be laid out:" << (target ? still : QStringLiteral("it was destroyed"));
    return false;
}

bool TestScreen::waitLaidOut(QObject* itemOrPopup) const {
    // The leading colons pick the free function; without them the method would call itself without
    // end.
    return ::waitLaidOut(itemOrPopup);
}

bool TestScreen::waitCallsAnswered() const {
    return ::waitCallsAnswered();
}

void TestScreen::registerType() {
    // The engine calls this when QML first uses the singleton, and then owns the object.
    qmlRegisterSingletonType<TestScreen>("VelbrookTest", 1, 0, "TestScreen",
                                     [](QQmlEngine*, QJSEngine*) { return new TestScreen; });
}

void signInAndWaitForFarm(const QString& email, const QString& password, qint64 sid) {
    // Runs the event loop until the sign-in task has finished, so the wait for the farm starts
    // after it.
    QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, password));
    CattleVM* vm = Registry::instance().find<CattleVM>();
    const int boundMs = TestTime::scaled(60000);
    // Both conditions must hold in the same poll: for sid 7, farm 3 fully loaded keeps waiting,
    // and so does farm 7 while still loading. With sid 0 the end of loading is enough.
    if (!QTest::qWaitFor([vm, sid] { return (sid == 0 || vm->loadedSid() == sid) && !vm->isLoading(); },
                         boundMs))
        qFatal("waited %d s after signing %s in for the dashboard to load farm %lld; it has farm %lld, %s",
               boundMs / 1000, qPrintable(email), static_cast<long long>(sid),
               static_cast<long long>(vm->loadedSid()), vm->isLoading() ? "still loading" : "not loading");
}
