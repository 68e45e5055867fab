#pragma once

#include "account_records.h"
#include "app_screen.h"
#include "clock.h"
#include "content_screen.h"
#include "controller.h"
#include "notif_mode.h"
#include "toast_pos.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QNetworkInformation>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;
class QTimer;

// The application controller: the top-level screen, the shell's page, the signed-in account, the
// online flag, the device id, the global toast and the mode the reminder page opens with.
class AppController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Read-only for views: the sign-in flows and the start-up decision move between the top-level screens.
    Q_PROPERTY(AppScreen::Value screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(ContentScreen::Value page READ page NOTIFY pageChanged)
    Q_PROPERTY(VelbrookUser user READ user NOTIFY userChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY userChanged)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage NOTIFY toastChanged)
    Q_PROPERTY(QColor toastColor READ toastColor NOTIFY toastChanged)
    Q_PROPERTY(ToastPos::Value toastPos READ toastPos NOTIFY toastChanged)
    // QML of Qt 6.4 cannot name lower-case enum values (ToastPos.top reads undefined).
    Q_PROPERTY(bool toastOnTop READ toastOnTop NOTIFY toastChanged)
    Q_PROPERTY(NotifMode::Value notifMode READ notifMode WRITE setNotifMode NOTIFY notifModeChanged)

public:
    // No default constructor: Qt 6.4 would prefer it over create() and build a second controller for QML.
    explicit AppController(QObject* parent);
    ~AppController() override;

    // QML reaches the registered controller; it never creates one of its own.
    static AppController* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    AppScreen::Value screen() const { return screen_; }
    void setScreen(AppScreen::Value screen);
    ContentScreen::Value page() const { return page_; }
    const VelbrookUser& user() const { return user_; }
    bool isSignedIn() const { return !user_.email.isEmpty(); }
    void setUser(const VelbrookUser& user);
    bool isOnline() const { return isOnline_; }
    QString deviceId() const { return deviceId_; }
    QString toastMessage() const { return toastMessage_; }
    QColor toastColor() const { return toastColor_; }
    ToastPos::Value toastPos() const { return toastPos_; }
    bool toastOnTop() const { return toastPos_ == ToastPos::top; }
    NotifMode::Value notifMode() const { return notifMode_; }
    void setNotifMode(NotifMode::Value mode);

    // The farm id of farm-scoped requests, computed from the signed-in account at each call.
    qint64 farmId() const { return user_.farmId(); }

    QCoro::Task<void> loadInitialData();
    static QString generateAppDeviceId(const QDateTime& now = Clock::now());

    // Shows the text as given for `duration` milliseconds; a newer toast replaces it with its own time.
    Q_INVOKABLE void showToast(const QString& text, int duration = 3000,
                               ToastPos::Value pos = ToastPos::bottom);
    // Refuses a page the signed-in account's rights do not allow.
    Q_INVOKABLE void changeScreen(ContentScreen::Value page);
    // Whether `rights` open `page`: the herd pages need herd reading, milk and finance their own reading
    // right; the rest is open to every member. The rail and changeScreen both ask here.
    Q_INVOKABLE static bool pageAllowed(ContentScreen::Value page, const UserYetki& rights);
    // Sets the page without the sign-in check (sign-out, joining another farm).
    void resetPage(ContentScreen::Value page);

    QCoro::Task<void> saveVelbrookUserJson(VelbrookUser user, std::optional<QString> password = {});
    QCoro::Task<std::optional<VelbrookUser>> getVelbrookUserFromStorage();

    // Connectivity: a report is the list of connection kinds ("wifi", "ethernet", "none", …).
    void applyConnectivity(const QStringList& kinds);
    static QStringList connectionKinds(QNetworkInformation::Reachability reachability);

    // The start-up decision made while the splash shows (the account operations make it).
    Q_INVOKABLE void startupSignIn();

    void onInit() override;
    void onClose() override;

Q_SIGNALS:
    void screenChanged();
    void pageChanged();
    void userChanged();
    void isOnlineChanged();
    void deviceIdChanged();
    void toastChanged();
    void notifModeChanged();

private:
    AppScreen::Value screen_ = AppScreen::Splash;
    ContentScreen::Value page_ = ContentScreen::Summary;
    VelbrookUser user_ = VelbrookUser::empty();
    bool isOnline_ = false;
    QString deviceId_;
    QString toastMessage_;
    QColor toastColor_;
    ToastPos::Value toastPos_ = ToastPos::bottom;
    NotifMode::Value notifMode_ = NotifMode::month;
    QTimer* toastTimer_;
    QMetaObject::Connection connectivity_;
};
