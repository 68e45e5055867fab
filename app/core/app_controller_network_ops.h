#pragma once

#include "account_records.h"
#include "controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <utility>

class AppController;
class FarmSession;

// What a dialog needs of an account write it waits for: whether the service took it, and otherwise the
// error key to show (the service's own key, or "error-network" when nothing usable came back).
struct AccountReply {
    bool ok = false;
    QString error;

    bool operator==(const AccountReply&) const = default;
};

// How an account becomes the signed-in one and stops being it, and the operations on the signed-in
// account: the start-up decision, the sign-ins, sign-out, reload, joining another farm, names, settings,
// deletion and the version check. Areas above the core are reached through the hooks the composition
// root gives.
class AppControllerNetworkOps : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    // The service ended the session: the shell shows this text over whatever is open until the person
    // goes on to the sign-in page (leaveEndedSession); empty otherwise.
    Q_PROPERTY(QString endedSessionText READ endedSessionText NOTIFY endedSessionChanged)
    // Why the sign-in page shows: the ended session's text until the next sign-in; empty otherwise.
    Q_PROPERTY(QString signInNotice READ signInNotice NOTIFY signInNoticeChanged)

public:
    struct Hooks {
        // Re-initialises the dashboard for the signed-in account's farm (started, not awaited).
        std::function<void()> reInitDashboard;
        // Drops every controller that holds data of the previous account or farm.
        std::function<void()> dropFarmControllers;
    };

    AppControllerNetworkOps(AppController& app, FarmSession& session, Hooks hooks, QObject* parent = nullptr);

    // The password text of accounts created through the identity provider (a build setting).
    static QString googlePasswordText();
    // The application asset with the identity provider's client credentials; tests point it elsewhere.
    void setCredentialsPath(const QString& path) { credentialsPath_ = path; }
    QString credentialsPath() const { return credentialsPath_; }
    // Now, for the start-up decision's day and slot rules; tests fix it.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // The start-up decision, made once while the splash shows.
    Q_INVOKABLE void startSplashLogin() { splashLogin(); }
    QCoro::Task<void> splashLogin();
    QCoro::Task<bool> quickLogin(QString email, QString password);
    // The steps every sign-in ends in; `password` is stored when given.
    void successfulLogin(const VelbrookUser& user, const QString& token, std::optional<QString> password);
    QCoro::Task<bool> getUser(QString email, QString password, QString deviceId);
    QCoro::Task<bool> googleSilentLogin();
    // True for an own-password account; for a provider account, whether its token could be refreshed.
    QCoro::Task<bool> refreshedIfGoogle(QString password);
    QCoro::Task<void> getUserSettings();
    static int getTimeOffsetInMinutes();
    // `quick`: the screen and page stay (the account switcher signs another account in next).
    QCoro::Task<void> userLogOut(bool quick = false);
    Q_INVOKABLE void signOut() { userLogOut(); }

    QCoro::Task<void> refreshUser();
    // The session ended: said over the open screen first, so that nothing open is lost unseen.
    void noteSessionEnded();
    QString endedSessionText() const { return endedSessionText_; }
    QString signInNotice() const { return signInNotice_; }
    // Signs out to the sign-in page, which keeps the ended session's text.
    Q_INVOKABLE void leaveEndedSession();
    // Whether the account's rights on its farm are still the ones loaded, and when not, the account
    // reloaded ("dgetuser") with the rail, the page and the dashboard following. A member's rights are
    // compared with its row of the farm's members first, which issues no session token. `refused`: a
    // call was just refused for a right, which the app says and which reloads the account also when the
    // members' list gives no answer.
    QCoro::Task<void> followRights(bool refused);
    // The service refused the open farm to the account (a member removed from it): says so and opens
    // the farm the service now gives the account, as a sign-in would.
    QCoro::Task<void> leaveRefusedFarm();
    QCoro::Task<AccountReply> joinToDairy(QString adminEmail, QString code);
    QCoro::Task<AccountReply> editUserInfo(QString farmName, QString personName);
    // Ends the membership on the farm the account works on ("syncdelete" with its own e-mail); only when
    // the service took it does the full sign-out follow.
    QCoro::Task<AccountReply> leaveDairy();
    // (success, error key), as changePassword: the service's key, or "error-network" without an answer. The
    // settings are stored here only once the service took them, since it derives reminders from its own.
    QCoro::Task<std::pair<bool, QString>> updateUserSettings(UserSettings settings);
    // The eight "user_" settings keys, each write waited for.
    static QCoro::Task<void> storeUserSettings(UserSettings settings);
    // (success, message): the message is a translation key or the service's error key. A provider
    // account sends `providerToken`, the access token of the owner check just made.
    QCoro::Task<std::pair<bool, std::optional<QString>>>
    deleteUserAccount(QString password, std::optional<QString> providerToken = {});
    // The address of a newer version, "" when the running one is current, none when the check failed.
    QCoro::Task<std::optional<QString>> checkNewVersion();
    // (success, message key); the new password is stored for the next start.
    QCoro::Task<std::pair<bool, QString>> changePassword(QString current, QString next);

    // The device id that sign-in requests carry.
    QString signInDevice() const;
    static QString languageCode();

Q_SIGNALS:
    void endedSessionChanged();
    void signInNoticeChanged();
    // A look at the account's rights (followRights) has ended, whatever it found.
    void rightsFollowed();

private:
    // The steps after the account joined another farm: the farm's settings, fresh
    // controllers, the dashboard of the farm and the dashboard page.
    QCoro::Task<void> enterAccountFarm();
    // The account's rights differ from its row in the farm's members (none: no answer).
    QCoro::Task<std::optional<bool>> rightsDiffer();
    void setSignInNotice(const QString& text);
    // A remembered entry of `email` signs in with `password` from now on.
    static QCoro::Task<void> rememberPassword(QString email, QString password);
    // The same-day reload of the start-up decision, after a provider account's token refresh.
    QCoro::Task<bool> reloadStoredAccount(QString email, QString password);
    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

    AppController& app_;
    FarmSession& session_;
    Hooks hooks_;
    QString credentialsPath_;
    std::function<QDateTime()> clock_;
    QString endedSessionText_;
    QString signInNotice_;
    // From the sign-out's first step to its last: the account is still signed in, its token already revoked.
    bool signingOut_ = false;
    bool followingRights_ = false;
    bool refusedMeanwhile_ = false;
};
