/*
 * Holds the app-wide state: the screen and page shown, the account, the toast, the device id and
 * whether the network is up. changeScreen() and setUser() both consult pageAllowed(), while
 * resetPage() sets the page without it. The constructor starts loading the device id, so the local
 * stores have to be open before it runs. onInit() starts the network reports and onClose() ends
 * them.
 */
#include "app_controller.h"

#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "json_read.h"
#include "json_write.h"
#include "registry.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QTimer>

Q_LOGGING_CATEGORY(lcApp, "velbrook.app")

namespace {
const QString kDeviceIdKey = QStringLiteral("app_unique_device_id");
const QString kUserJsonKey = QStringLiteral("user_velbrookuser_json");
} // namespace

AppController::AppController(QObject* parent) : Controller(parent), toastTimer_(new QTimer(this)) {
    // One timer for the one toast: a newer toast restarts it with its own duration, so an older one's time
    // never clears it. A coarse timer may fire up to 5 % early; a toast lasts its whole duration.
    toastTimer_->setObjectName(QStringLiteral("toastTimer"));
    toastTimer_->setSingleShot(true);
    toastTimer_->setTimerType(Qt::PreciseTimer);
    connect(toastTimer_, &QTimer::timeout, this, [this] {
        toastMessage_.clear();
        Q_EMIT toastChanged();
    });
    // The coroutine runs at once up to its first suspension, so with open stores the device id is
    // already set when the constructor returns.
    loadInitialData(); // started, not awaited
}

AppController::~AppController() {
    // Covers the case that onClose() was not called; after it the handle is empty and this does
    // nothing.
    QObject::disconnect(connectivity_);
}

AppController* AppController::create(QQmlEngine*, QJSEngine*) {
    AppController* controller = Registry::instance().find<AppController>();
    Q_ASSERT_X(controller, "AppController", "registered before the QML engine loads");
    // Without this the QML engine would take ownership of the singleton and delete it, although
    // the registry hands out the same object.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void AppController::setScreen(AppScreen::Value screen) {
    if (screen_ == screen) {
        return;
    }
    screen_ = screen;
    Q_EMIT screenChanged();
}

void AppController::setUser(const VelbrookUser& user) {
    if (user_ == user) {
        return;
    }
    user_ = user;
    // Another account, or the same one reloaded with fewer rights, leaves a page it may not see.
    const bool leavePage = !pageAllowed(page_, user_.yetki);
    if (leavePage) {
        // Summary needs no right, so this fallback is open to every account.
        page_ = ContentScreen::Summary;
    }
    // User and page are both updated before either signal goes out, so a handler of userChanged
    // never meets the new account on a page it may not see.
    Q_EMIT userChanged();
    if (leavePage) {
        Q_EMIT pageChanged();
    }
}

void AppController::setNotifMode(NotifMode::Value mode) {
    if (notifMode_ == mode) {
        return;
    }
    notifMode_ = mode;
    Q_EMIT notifModeChanged();
}

QString AppController::generateAppDeviceId(const QDateTime& now) {
    // "WIN" and fourteen digits, down to the second, 17 characters in all.
    return QStringLiteral("WIN") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QCoro::Task<void> AppController::loadInitialData() {
    if (!AppStorage::isInitialised()) {
        qCWarning(lcApp) << "the device id cannot be read: the local stores are not open";
        co_return;
    }
    // A missing id and an empty one are treated alike: both lead to a new id.
    const QString stored = AppStorage::readString(kDeviceIdKey).value_or(QString());
    if (!stored.isEmpty()) {
        deviceId_ = stored;
        Q_EMIT deviceIdChanged();
        co_return;
    }
    deviceId_ = generateAppDeviceId();
    // Announced before it is written, so a failed write still leaves an id for this run; the next
    // start then generates another.
    Q_EMIT deviceIdChanged();
    try {
        co_await AppStorage::write(kDeviceIdKey, deviceId_);
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "Error storing the device id:" << e.what();
    }
}

void AppController::showToast(const QString& text, int duration, ToastPos::Value pos) {
    toastColor_ = QColor::fromRgba(0xFFE47373);
    toastPos_ = pos;
    toastMessage_ = text;
    // Signalled without comparing, so the same text shown twice counts as a new toast.
    Q_EMIT toastChanged();
    // A negative duration becomes 0, which clears the toast as soon as the event loop runs the
    // timer.
    toastTimer_->start(std::max(0, duration));
}

void AppController::changeScreen(ContentScreen::Value page) {
    if (page == page_) {
        return;
    }
    // While signed out the request only leads to the login screen; the asked page is not
    // remembered.
    if (!isSignedIn()) {
        setScreen(AppScreen::Login);
        return;
    }
    if (!pageAllowed(page, user_.yetki)) {
        qCInfo(lcApp) << "page" << page << "refused: the account lacks its right";
        return;
    }
    page_ = page;
    Q_EMIT pageChanged();
}

bool AppController::pageAllowed(ContentScreen::Value page, const UserYetki& rights) {
    // Without a default label the compiler can warn when a new page is not listed here. The return
    // after the switch refuses values outside the enum.
    switch (page) {
    case ContentScreen::CattleList:
    case ContentScreen::Events:
    case ContentScreen::Notifs:
    case ContentScreen::Disposed:
    case ContentScreen::SireList:
    case ContentScreen::HerdList:
        // A right counts only when it is exactly 1; any other number refuses the page.
        return rights.hr == 1;
    case ContentScreen::Milk:
        return rights.mr == 1;
    case ContentScreen::Finance:
        return rights.fr == 1;
    case ContentScreen::Summary:
    case ContentScreen::Ration:
    case ContentScreen::Settings:
    case ContentScreen::Profile:
    case ContentScreen::Tarla:
    case ContentScreen::Araclar:
    case ContentScreen::Notlar:
    case ContentScreen::Raporlar:
        return true;
    }
    return false;
}

// Skips the sign-in and rights checks of changeScreen(), so choosing a page the account may see is
// up to the caller.
void AppController::resetPage(ContentScreen::Value page) {
    if (page == page_) {
        return;
    }
    page_ = page;
    Q_EMIT pageChanged();
}

// The arguments are taken by value because the coroutine can outlive the caller's expression, and
// references could dangle across the awaits. The writes run in turn; the first that throws skips
// the rest and is logged here, so the caller does not learn of it.
QCoro::Task<void> AppController::saveVelbrookUserJson(VelbrookUser user, std::optional<QString> password) {
    try {
        co_await AppStorage::write(kUserJsonKey, QString::fromUtf8(jsonDump(user.toJson())));
        co_await AppStorage::write(QStringLiteral("user_email"), user.email);
        // Without a password the stored one is left as it was.
        if (password) {
            co_await AppStorage::write(QStringLiteral("user_pass"), *password);
        }
        qCInfo(lcApp) << "VelbrookUser saved successfully";
    } catch (const std::exception& e) {
        qCWarning(lcApp).noquote() << "Error saving VelbrookUser:" << e.what();
    }
}

QCoro::Task<std::optional<VelbrookUser>> AppController::getVelbrookUserFromStorage() {
    try {
        const QVariant stored = AppStorage::read(kUserJsonKey);
        // Nothing stored is an ordinary case and is not logged.
        if (!stored.isValid()) {
            co_return std::nullopt;
        }
        if (stored.metaType().id() != QMetaType::QString) {
            qCWarning(lcApp).noquote()
                << "Stored VelbrookUser data is not a valid string:" << stored.metaType().name();
            // A value of the wrong type is deleted, so the next read finds nothing. Text that does
            // not parse, further down, is only logged and stays stored.
            co_await AppStorage::delete_(kUserJsonKey);
            co_return std::nullopt;
        }
        // The parser gets a view into these bytes, so they need a name that outlives the call.
        const QByteArray text = stored.toString().toUtf8();
        std::optional<VelbrookUser> user =
            parseJson<VelbrookUser>(std::string_view(text.constData(), text.size()));
        if (!user) {
            qCWarning(lcApp) << "Error reading VelbrookUser from storage: not a valid account";
        }
        co_return user;
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "Error reading VelbrookUser from storage:" << e.what();
        co_return std::nullopt;
    }
}

QStringList AppController::connectionKinds(QNetworkInformation::Reachability reachability) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Disconnected:
        return {QStringLiteral("none")};
    // Reachability does not tell the medium, so any connection is reported as "ethernet", Wi-Fi
    // included. Local and Site count as well, which means online here does not promise internet
    // access.
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        return {QStringLiteral("ethernet")};
    case QNetworkInformation::Reachability::Unknown:
    default:
        // A backend that cannot tell is not taken as offline.
        return {QStringLiteral("other")};
    }
}

// One kind other than "none" is enough to be online; an empty list means offline.
void AppController::applyConnectivity(const QStringList& kinds) {
    bool online = false;
    for (const QString& kind : kinds) {
        if (kind != QLatin1String("none")) {
            online = true;
        }
    }
    if (online == isOnline_) {
        return;
    }
    isOnline_ = online;
    Q_EMIT isOnlineChanged();
}

void AppController::onInit() {
    // instance() is null until a backend is loaded, so it is asked again after the attempt.
    if (!QNetworkInformation::instance()) {
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info) {
        // Without a backend there are no reports; the app is taken to be online.
        applyConnectivity({QStringLiteral("other")});
        return;
    }
    // Connected before the current state is read, so that a change in between is not missed.
    connectivity_ =
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability r) { applyConnectivity(connectionKinds(r)); });
    applyConnectivity(connectionKinds(info->reachability()));
}

void AppController::onClose() {
    QObject::disconnect(connectivity_);
    connectivity_ = {};
}

void AppController::startupSignIn() {
    if (auto* ops = Registry::instance().find<AppControllerNetworkOps>()) {
        ops->splashLogin(); // started, not awaited
        return;
    }
    // Without the network operations the splash screen gives way to the login after one second.
    // The check inside leaves alone a screen that was set in the meantime, and passing this as
    // context drops the call if the controller is gone by then.
    QTimer::singleShot(1000, this, [this] {
        if (screen_ == AppScreen::Splash) {
            setScreen(AppScreen::Login);
        }
    });
}
