/*
 * Turns the stored quick-login JSON into rows for the account switcher and moves the session from
 * one remembered account to another. reload() parses the text again whenever the storage reports a
 * change, so the rows are replaced as a whole and not edited here. choose() hands a copy of a row
 * to the coroutine switchTo(), which signs the old account out, signs the new one in and reports
 * through finished(). busy_ is raised before the first network call and lowered after the last,
 * and choose() ignores taps in between.
 */
#include "quick_accounts.h"

#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "remembered_accounts.h"
#include "summary_rules.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcHerd)

QuickAccounts::QuickAccounts(QObject* parent) : QAbstractListModel(parent) {
    connect(AppStorage::instance(), &AppStorage::quickLoginJsonChanged, this, &QuickAccounts::reload);
    // Which row is current depends on the signed-in user, not on the stored text, so a user change
    // refreshes that one role on the existing rows without a reset.
    if (AppController* app = Registry::instance().find<AppController>())
        connect(app, &AppController::userChanged, this, [this] {
            if (!accounts_.isEmpty())
                Q_EMIT dataChanged(index(0), index(int(accounts_.size()) - 1), {CurrentRole});
        });
    reload();
}

void QuickAccounts::reload() {
    const QString json = AppStorage::instance()->quickLoginJson();
    // The old count has to be read before the parse replaces the rows.
    const int before = count();
    beginResetModel();
    accounts_ = RememberedAccounts::parse(json);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
    if (remembered_ != !json.isEmpty()) {
        remembered_ = !json.isEmpty();
        Q_EMIT rememberedChanged();
    }
}

int QuickAccounts::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant QuickAccounts::data(const QModelIndex& index, int role) const {
    // Rejects a row outside the list, so at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QuickUser& account = accounts_.at(index.row());
    switch (role) {
    case EmailRole:
        return account.email;
    case DairyRole:
        return account.dairy;
    case LogoUrlRole:
        return SummaryRules::logoAddress(account.logo.value_or(QString()));
    case CurrentRole: {
        const AppController* app = Registry::instance().find<AppController>();
        return app && app->isSignedIn() && app->user().email == account.email;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> QuickAccounts::roleNames() const {
    return {{EmailRole, "email"}, {DairyRole, "dairy"}, {LogoUrlRole, "logoUrl"}, {CurrentRole, "current"}};
}

void QuickAccounts::choose(int row) {
    if (busy_ || row < 0 || row >= count())
        return;
    switchTo(accounts_.at(row));
}

// The account is taken by value: the coroutine frame keeps its own copy, while a reload() during
// one of the waits may replace the list it came from.
QCoro::Task<void> QuickAccounts::switchTo(QuickUser account) {
    AppController* app = Registry::instance().find<AppController>();
    AppControllerNetworkOps* ops = Registry::instance().find<AppControllerNetworkOps>();
    if (!app || !ops || (app->isSignedIn() && app->user().email == account.email)) {
        Q_EMIT finished(false);
        co_return;
    }
    QPointer<QuickAccounts> self(this);
    QPointer<AppController> appGuard(app);
    busy_ = true;
    Q_EMIT busyChanged();
    co_await ops->userLogOut(/*quick=*/true);
    // Such an account has a fixed marker text in place of a password and may carry a refresh
    // token, which is written before quickLogin() starts. A failed write is logged and the sign-in
    // is still tried.
    if (account.pass == AppControllerNetworkOps::googlePasswordText()) {
        // Named values: GCC 12 destroys temporaries of a co_await expression twice.
        const QString key = QStringLiteral("user_google_refresh_token");
        const QString token = account.gtoken.value_or(QString());
        try {
            co_await AppStorage::write(key, token);
        } catch (const std::exception& e) {
            qCWarning(lcHerd).noquote() << "the remembered account's token could not be stored:" << e.what();
        }
    }
    const bool signedIn = co_await ops->quickLogin(account.email, account.pass);
    // The previous account is already signed out: without a new one the sign-in page is the only way on.
    if (!signedIn && appGuard) {
        appGuard->setScreen(AppScreen::Login);
        appGuard->resetPage(ContentScreen::Summary);
        if (LoginController* login = Registry::instance().find<LoginController>())
            login->setLoginError(
                Localization::instance().translate(QStringLiteral("QuickLogin_switchfailed")));
    }
    // Members may be touched only if the model still exists. The fallback to the sign-in page
    // above uses locals and the registry, so it works even when the switcher has gone.
    if (!self)
        co_return;
    busy_ = false;
    Q_EMIT busyChanged();
    Q_EMIT finished(signedIn);
}
