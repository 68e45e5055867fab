#include "app_controller_network_ops.h"

#include "account_endpoints.h"
#include "app_controller.h"
#include "app_storage.h"
#include "date_extensions.h"
#include "farm_session.h"
#include "idp_client.h"
#include "localization.h"
#include "remembered_accounts.h"
#include "stored_user_settings.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAccount, "velbrook.account")

namespace {

const QString kEmail = QStringLiteral("user_email");
const QString kPass = QStringLiteral("user_pass");
const QString kLoginDay = QStringLiteral("user_login_day");
const QString kPingSlot = QStringLiteral("user_ping_minute");
const QString kGoogleAccess = QStringLiteral("user_google_access_token");
const QString kGoogleRefresh = QStringLiteral("user_google_refresh_token");
const QString kDeviceId = QStringLiteral("app_unique_device_id");

// The splash shows for one second before the screen it leads to.
constexpr int kSplashMs = 1000;

QString stored(const QString& key) {
    return AppStorage::readString(key).value_or(QString());
}

// Writes whose failure leaves only a log line (the stores report their own faults).
QCoro::Task<void> writeQuietly(QString key, QVariant value) {
    try {
        co_await AppStorage::write(key, value);
    } catch (const std::exception& e) {
        qCWarning(lcAccount).noquote() << "cannot store" << key << e.what();
    }
}

// GCC 12 cannot build braced lists inside a coroutine body.
QByteArray refreshForm(const IdpClient& client, const QString& refreshToken) {
    QList<std::pair<QString, QString>> form = client.credentials();
    form += {{QStringLiteral("refresh_token"), refreshToken},
             {QStringLiteral("grant_type"), QStringLiteral("refresh_token")}};
    return IdpClient::formBody(form);
}

// A yes/no write of the account: taken only on a JSON true; otherwise the key failureKey() gives.
template <class E>
QCoro::Task<AccountReply> accountWrite(FarmSession& session, E endpoint, typename E::Request request) {
    const FailureCapture failure;
    const std::optional<bool> answer = co_await session.call(endpoint, std::move(request), failure.handler());
    if (answer.value_or(false))
        co_return AccountReply{true, {}};
    co_return AccountReply{false, failure.key()};
}

} // namespace

AppControllerNetworkOps::AppControllerNetworkOps(AppController& app, FarmSession& session, Hooks hooks,
                                                 QObject* parent)
    : Controller(parent), app_(app), session_(session), hooks_(std::move(hooks)),
      credentialsPath_(IdpClient::assetPath()) {
    connect(&session_, &FarmSession::farmRefused, this, [this] { leaveRefusedFarm(); });
    connect(&session_, &FarmSession::sessionEnded, this, &AppControllerNetworkOps::noteSessionEnded);
    connect(&session_, &FarmSession::rightRefused, this, [this] { followRights(true); });
    // A right given is seen when a page opens, since the rail offers no entry for it until then.
    connect(&app_, &AppController::pageChanged, this, [this] { followRights(false); });
}

QString AppControllerNetworkOps::googlePasswordText() {
    return QStringLiteral(VELBROOK_GOOGLE_PASSWORD_TEXT);
}

QString AppControllerNetworkOps::languageCode() {
    return Localization::instance().translate(QStringLiteral("app_dil"));
}

int AppControllerNetworkOps::getTimeOffsetInMinutes() {
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

QString AppControllerNetworkOps::signInDevice() const {
    const QString id = app_.deviceId();
    return id.isEmpty() ? AppController::generateAppDeviceId() : id;
}

QCoro::Task<void> AppControllerNetworkOps::splashLogin() {
    QPointer<AppControllerNetworkOps> self(this);
    const auto showLater = [this, self](AppScreen::Value screen) {
        QTimer::singleShot(kSplashMs, this, [this, screen] { app_.setScreen(screen); });
    };
    const QString email = stored(kEmail);
    const QString password = stored(kPass);
    if (email.isEmpty() || password.isEmpty()) {
        showLater(AppScreen::Login);
        co_return;
    }
    const QDateTime t = now();
    // The calendar date, not the day of the year, which repeats a year later.
    const QString today = t.date().toString(Qt::ISODate);
    const qint64 slot = DateExtensions::minutesInDay(t) / 5;
    const QString lastDay = AppStorage::read(kLoginDay).toString();
    const qint64 lastSlot = AppStorage::readInt(kPingSlot).value_or(0);

    if (lastDay != today) {
        if (co_await quickLogin(email, password)) {
            co_await writeQuietly(kPingSlot, slot);
            co_await writeQuietly(kLoginDay, today);
            co_return;
        }
    } else if (!app_.isOnline() || (lastSlot != 0 && lastSlot == slot)) {
        const std::optional<VelbrookUser> user = co_await app_.getVelbrookUserFromStorage();
        if (!self)
            co_return;
        if (user) {
            app_.setUser(*user);
            if (hooks_.reInitDashboard)
                hooks_.reInitDashboard();
            showLater(AppScreen::App);
            co_return;
        }
    } else if (co_await reloadStoredAccount(email, password)) {
        co_await writeQuietly(kPingSlot, slot);
        if (!self)
            co_return;
        if (hooks_.reInitDashboard)
            hooks_.reInitDashboard();
        showLater(AppScreen::App);
        getUserSettings();
        co_return;
    }
    if (self)
        app_.setScreen(AppScreen::Login);
}

QCoro::Task<bool> AppControllerNetworkOps::refreshedIfGoogle(QString password) {
    // An account of the identity provider counts only while its refresh token still gives an access token.
    if (password != googlePasswordText())
        co_return true;
    co_return co_await googleSilentLogin();
}

QCoro::Task<bool> AppControllerNetworkOps::reloadStoredAccount(QString email, QString password) {
    QPointer<AppControllerNetworkOps> self(this);
    if (!co_await refreshedIfGoogle(password) || !self)
        co_return false;
    co_return co_await getUser(email, password, app_.deviceId());
}

QCoro::Task<bool> AppControllerNetworkOps::quickLogin(QString email, QString password) {
    QPointer<AppControllerNetworkOps> self(this);
    if (!co_await refreshedIfGoogle(password) || !self)
        co_return false;
    std::optional<QString> gtoken;
    if (password == googlePasswordText())
        gtoken = stored(kGoogleAccess);
    const LoginRequest request{email, password, signInDevice(), languageCode(), getTimeOffsetInMinutes(),
                               gtoken};
    const std::optional<AccountSession> reply = co_await session_.call(Endpoints::dlogin, request);
    if (!self || !reply)
        co_return false;
    successfulLogin(reply->user, reply->token, password);
    co_return true;
}

void AppControllerNetworkOps::successfulLogin(const VelbrookUser& user, const QString& token,
                                              std::optional<QString> password) {
    // The token is sent from here on; keeping it in the credential storage runs on.
    session_.adopt(token);
    setSignInNotice(QString());
    app_.setUser(user);
    if (hooks_.reInitDashboard)
        hooks_.reInitDashboard();
    app_.saveVelbrookUserJson(user, std::move(password));
    getUserSettings();
    app_.setScreen(AppScreen::App);
}

QCoro::Task<bool> AppControllerNetworkOps::getUser(QString email, QString password, QString deviceId) {
    QPointer<AppControllerNetworkOps> self(this);
    std::optional<QString> gtoken;
    if (password == googlePasswordText())
        gtoken = stored(kGoogleAccess);
    // Requests are built as named values: GCC 12 destroys a braced temporary of a co_await twice.
    const GetUserRequest request{email, password, deviceId, gtoken};
    const std::optional<AccountSession> reply = co_await session_.call(Endpoints::dgetuser, request);
    if (!self || !reply)
        co_return false;
    session_.adopt(reply->token);
    app_.setUser(reply->user);
    app_.saveVelbrookUserJson(reply->user, password);
    co_return true;
}

QCoro::Task<bool> AppControllerNetworkOps::googleSilentLogin() {
    const auto failed = [](const QString& why) {
        qCWarning(lcAccount).noquote() << "✅ Silent login failed: " + why;
        return false;
    };
    const QString refreshToken = stored(kGoogleRefresh);
    if (refreshToken.isEmpty())
        co_return false;

    QString why;
    const std::optional<IdpClient> client = IdpClient::read(credentialsPath_, &why);
    if (!client)
        co_return failed(why);
    if (!IdpClient::isSafeAddress(client->tokenUri))
        co_return failed(QStringLiteral("the client credentials name no usable token address"));
    const QByteArray form = refreshForm(*client, refreshToken);

    QPointer<AppControllerNetworkOps> self(this);
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.post(client->tokenRequest(), form));
    co_await reply.get();
    if (!self)
        co_return false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    const QString accessToken = answer.value(u"access_token").toString();
    if (status == 200 && !accessToken.isEmpty()) {
        try {
            co_await AppStorage::write(kGoogleAccess, accessToken);
        } catch (const std::exception& e) {
            co_return failed(QString::fromUtf8(e.what()));
        }
        co_return true;
    }
    if (answer.value(u"error").toString() == u"invalid_grant") {
        // The provider no longer knows the refresh token: keeping it would only fail again.
        co_await writeQuietly(kGoogleRefresh, QVariant());
        co_return failed(QStringLiteral("the refresh token is no longer valid"));
    }
    co_return failed(status ? QStringLiteral("status ") + QString::number(status) : reply->errorString());
}

QCoro::Task<void> AppControllerNetworkOps::getUserSettings() {
    QPointer<AppControllerNetworkOps> self(this);
    const VelbrookUser& user = app_.user();
    const BasicRequest request{user.farmId(), user.email};
    const std::optional<UserSettings> settings = co_await session_.call(Endpoints::sidsettings, request);
    if (!self || !settings)
        co_return;
    co_await storeUserSettings(*settings);
}

QCoro::Task<void> AppControllerNetworkOps::storeUserSettings(UserSettings settings) {
    co_await StoredUserSettings::write(std::move(settings));
}

QCoro::Task<void> AppControllerNetworkOps::userLogOut(bool quick) {
    if (!app_.isSignedIn())
        co_return;
    QPointer<AppControllerNetworkOps> self(this);
    // The service forgets the token too; the request carries it before it is dropped here.
    const EmptyRequest revoke;
    session_.call(Endpoints::dlogout, revoke);
    // Replies still under way belong to the account that leaves, and a page's call sent meanwhile is
    // refused for the revoked token: no ended session to tell of.
    session_.beginFarm();
    signingOut_ = true;
    try {
        co_await AppStorage::resetUserStorage();
    } catch (const std::exception& e) {
        qCWarning(lcAccount).noquote() << "the user store could not be cleared:" << e.what();
    }
    co_await session_.end();
    if (!self)
        co_return;
    signingOut_ = false;
    // Whatever was said of the session is over with it; the next account does not meet it.
    if (!endedSessionText_.isEmpty()) {
        endedSessionText_.clear();
        Q_EMIT endedSessionChanged();
    }
    app_.setUser(VelbrookUser::empty());
    if (!quick) {
        app_.setScreen(AppScreen::Login);
        app_.resetPage(ContentScreen::Summary);
    }
    if (hooks_.dropFarmControllers)
        hooks_.dropFarmControllers();
}

QCoro::Task<void> AppControllerNetworkOps::refreshUser() {
    if (!app_.isSignedIn())
        co_return;
    co_await getUser(app_.user().email, stored(kPass), stored(kDeviceId));
}

void AppControllerNetworkOps::noteSessionEnded() {
    if (!app_.isSignedIn() || signingOut_ || !endedSessionText_.isEmpty())
        return;
    endedSessionText_ = Localization::instance().translate(QStringLiteral("svcerr_session"));
    Q_EMIT endedSessionChanged();
}

void AppControllerNetworkOps::leaveEndedSession() {
    if (endedSessionText_.isEmpty())
        return;
    const QString text = endedSessionText_;
    endedSessionText_.clear();
    Q_EMIT endedSessionChanged();
    setSignInNotice(text);
    userLogOut();
}

void AppControllerNetworkOps::setSignInNotice(const QString& text) {
    if (signInNotice_ == text)
        return;
    signInNotice_ = text;
    Q_EMIT signInNoticeChanged();
}

QCoro::Task<std::optional<bool>> AppControllerNetworkOps::rightsDiffer() {
    const VelbrookUser& user = app_.user();
    const QString email = user.email;
    const BasicRequest request{user.farmId(), email};
    QPointer<AppControllerNetworkOps> self(this);
    const std::optional<SyncUserResponse> members = co_await session_.call(Endpoints::synclist, request);
    if (!self || !members || !app_.isSignedIn() || app_.user().email != email)
        co_return std::nullopt;
    const UserYetki& held = app_.user().yetki;
    for (const SyncUser& member : members->users) {
        if (member.email.compare(email, Qt::CaseInsensitive) != 0)
            continue;
        const auto differs = [](bool listed, int loaded) { return listed != (loaded == 1); };
        co_return differs(member.hr, held.hr) || differs(member.hw, held.hw) || differs(member.hmw, held.hmw) ||
            differs(member.ras, held.ras) || differs(member.mr, held.mr) || differs(member.mw, held.mw) ||
            differs(member.fr, held.fr) || differs(member.fw, held.fw) || differs(member.set, held.set);
    }
    // Not a member any more: the reload tells where the account works now.
    co_return true;
}

QCoro::Task<void> AppControllerNetworkOps::followRights(bool refused) {
    // The owner holds every right on its own farm; nothing there can change.
    if (!app_.isSignedIn() || app_.user().shareId < 1)
        co_return;
    if (refused)
        app_.showToast(Localization::instance().translate(QStringLiteral("svcerr_right")));
    // Refusals come in bursts (the dashboard and the page at once): one look answers them all. One that
    // comes while a look is under way may have been made under rights that look did not see.
    if (followingRights_) {
        refusedMeanwhile_ = refusedMeanwhile_ || refused;
        co_return;
    }
    followingRights_ = true;
    QPointer<AppControllerNetworkOps> self(this);
    const VelbrookUser before = app_.user();
    bool reload = refused;
    // A second round at most: its own calls may be refused too.
    for (int round = 0; round < 2; ++round) {
        refusedMeanwhile_ = false;
        const std::optional<bool> differ = co_await rightsDiffer();
        if (!self)
            co_return;
        if (differ.value_or(reload)) {
            co_await refreshUser();
            if (!self)
                co_return;
        }
        if (!refusedMeanwhile_ || !app_.isSignedIn())
            break;
        reload = true;
    }
    followingRights_ = false;
    const VelbrookUser& now = app_.user();
    if (app_.isSignedIn() && now.email == before.email && now.yetki != before.yetki &&
        now.farmId() == before.farmId()) {
        // The rail and the page follow the account by themselves; the figures and lists loaded under the
        // old rights do not.
        if (hooks_.reInitDashboard)
            hooks_.reInitDashboard();
    }
    Q_EMIT rightsFollowed();
}

QCoro::Task<void> AppControllerNetworkOps::leaveRefusedFarm() {
    if (!app_.isSignedIn())
        co_return;
    QPointer<AppControllerNetworkOps> self(this);
    const qint64 refused = app_.user().farmId();
    app_.showToast(Localization::instance().translate(QStringLiteral("Farm_unreachable")));
    co_await refreshUser();
    // Entering the refused farm again would only be refused again.
    if (!self || !app_.isSignedIn() || app_.user().farmId() == refused)
        co_return;
    co_await enterAccountFarm();
}

QCoro::Task<AccountReply> AppControllerNetworkOps::joinToDairy(QString adminEmail, QString code) {
    QPointer<AppControllerNetworkOps> self(this);
    const VelbrookUser& user = app_.user();
    const JoinToDairyRequest request{user.id, user.email, adminEmail, code};
    const AccountReply reply = co_await accountWrite(session_, Endpoints::syncjointo, request);
    if (!self || !reply.ok)
        co_return reply;
    co_await refreshUser();
    if (!self)
        co_return AccountReply{true, {}};
    co_await enterAccountFarm();
    co_return AccountReply{true, {}};
}

QCoro::Task<void> AppControllerNetworkOps::enterAccountFarm() {
    QPointer<AppControllerNetworkOps> self(this);
    // The new farm's settings are stored before its dashboard loads, which labels money by them.
    co_await getUserSettings();
    if (!self)
        co_return;
    // Nothing of the previous farm may stay in a controller.
    if (hooks_.dropFarmControllers)
        hooks_.dropFarmControllers();
    if (hooks_.reInitDashboard)
        hooks_.reInitDashboard();
    app_.resetPage(ContentScreen::Summary);
}

QCoro::Task<AccountReply> AppControllerNetworkOps::editUserInfo(QString farmName, QString personName) {
    QPointer<AppControllerNetworkOps> self(this);
    const VelbrookUser& user = app_.user();
    const EditUserInfoRequest request{user.farmId(), user.id, user.email, farmName, personName};
    const AccountReply reply = co_await accountWrite(session_, Endpoints::updateinfo, request);
    // The names change only when the service took them.
    if (!self || !reply.ok)
        co_return reply;
    VelbrookUser changed = app_.user();
    changed.isletme = farmName;
    changed.isim = personName;
    app_.setUser(changed);
    co_await app_.saveVelbrookUserJson(changed);
    co_return AccountReply{true, {}};
}

QCoro::Task<AccountReply> AppControllerNetworkOps::leaveDairy() {
    if (!app_.isSignedIn())
        co_return AccountReply{false, QStringLiteral("error-network")};
    QPointer<AppControllerNetworkOps> self(this);
    const VelbrookUser& user = app_.user();
    const SyncUserRequest request{user.farmId(), user.email, std::nullopt};
    const AccountReply reply = co_await accountWrite(session_, Endpoints::syncdelete, request);
    // A refused leave keeps the account where it is, signed in.
    if (!self || !reply.ok)
        co_return reply;
    co_await userLogOut();
    co_return AccountReply{true, {}};
}

QCoro::Task<std::pair<bool, QString>> AppControllerNetworkOps::updateUserSettings(UserSettings settings) {
    using Result = std::pair<bool, QString>;
    const VelbrookUser& user = app_.user();
    const FailureCapture failure;
    const UpdateSettingsRequest request{user.farmId(), user.id, user.email, settings};
    const std::optional<bool> answer =
        co_await session_.call(Endpoints::updatesettings, request, failure.handler());
    if (!answer.value_or(false))
        co_return Result{false, failure.key()};
    co_await storeUserSettings(settings);
    co_return Result{true, QString()};
}

QCoro::Task<std::pair<bool, std::optional<QString>>>
AppControllerNetworkOps::deleteUserAccount(QString password, std::optional<QString> providerToken) {
    using Result = std::pair<bool, std::optional<QString>>;
    if (!app_.isSignedIn())
        co_return Result{false, QString()};
    QPointer<AppControllerNetworkOps> self(this);
    const VelbrookUser& user = app_.user();
    // Only the owner check's fresh token proves the owner; the one kept from the sign-in does not.
    const std::optional<QString> gtoken = password == googlePasswordText() ? providerToken : std::nullopt;
    const DeleteHesapRequest request{user.farmId(), user.id, user.email, password, gtoken};
    const AccountReply reply = co_await accountWrite(session_, Endpoints::deluser, request);
    if (!self)
        co_return Result{false, QString()};
    if (!reply.ok)
        co_return Result{false, reply.error};
    userLogOut();
    co_return Result{true, std::nullopt};
}

QCoro::Task<std::optional<QString>> AppControllerNetworkOps::checkNewVersion() {
    const VelbrookUser& user = app_.user();
    const NewVersionRequest request{user.farmId(), user.email, QCoreApplication::applicationVersion()};
    co_return co_await session_.call(Endpoints::newversion, request);
}

QCoro::Task<std::pair<bool, QString>> AppControllerNetworkOps::changePassword(QString current, QString next) {
    using Result = std::pair<bool, QString>;
    if (!app_.isSignedIn())
        co_return Result{false, QStringLiteral("no user")};
    QPointer<AppControllerNetworkOps> self(this);
    const VelbrookUser& user = app_.user();
    const QString email = user.email;
    const ChangePassRequest request{user.farmId(), user.id, user.email, current, next};
    const AccountReply reply = co_await accountWrite(session_, Endpoints::changepass, request);
    if (!self || !reply.ok)
        co_return Result{false, reply.error};
    // The next start signs in with the new password, and so does the account switch.
    co_await writeQuietly(kPass, next);
    co_await rememberPassword(email, next);
    co_return Result{true, QString()};
}

QCoro::Task<void> AppControllerNetworkOps::rememberPassword(QString email, QString password) {
    QList<QuickUser> remembered = RememberedAccounts::read();
    bool changed = false;
    for (QuickUser& entry : remembered) {
        if (entry.email == email && entry.pass != password) {
            entry.pass = password;
            changed = true;
        }
    }
    if (!changed)
        co_return;
    try {
        co_await AppStorage::storeQuickLoginJson(RememberedAccounts::text(remembered));
    } catch (const std::exception& e) {
        qCWarning(lcAccount).noquote() << "the remembered accounts could not be stored:" << e.what();
    }
}
