/*
 * Turns the stored JSON text into a list of accounts and back, and lets a toggle add or remove the
 * signed-in one. The list functions work on copies; flip() reads the stored text, builds the new
 * list and writes it back, with busy_ keeping a second flip out until the write has ended.
 */
#include "remembered_accounts.h"

#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "json_read.h"
#include "registry.h"

#include <QLoggingCategory>
#include <QPointer>
#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcAccount)

namespace RememberedAccounts {

QList<QuickUser> parse(const QString& json) {
    if (json.isEmpty())
        return {};
    // Named because the string_view below points into it and must not outlive it.
    const QByteArray bytes = json.toUtf8();
    return parseJsonList<QuickUser>(std::string_view(bytes.constData(), size_t(bytes.size())))
        .value_or(QList<QuickUser>{});
}

QString text(const QList<QuickUser>& accounts) {
    if (accounts.isEmpty())
        return {};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QuickUser& account : accounts)
        list.push_back(account.toJson());
    return QString::fromStdString(list.dump());
}

QList<QuickUser> read() {
    return parse(AppStorage::instance()->quickLoginJson());
}

bool contains(const QList<QuickUser>& accounts, const QString& email) {
    return std::any_of(accounts.cbegin(), accounts.cend(),
                       [&email](const QuickUser& account) { return account.email == email; });
}

QList<QuickUser> without(QList<QuickUser> accounts, const QString& email) {
    accounts.removeIf([&email](const QuickUser& account) { return account.email == email; });
    return accounts;
}

QList<QuickUser> with(QList<QuickUser> accounts, QuickUser entry) {
    // Removing first keeps one entry per e-mail: a, b with a new a becomes b, a. E-mails are
    // compared exactly, so case counts.
    accounts = without(std::move(accounts), entry.email);
    accounts.append(std::move(entry));
    return accounts;
}

QuickUser entryFor(const VelbrookUser& user) {
    QuickUser entry;
    entry.id = user.id;
    entry.email = user.email;
    entry.pass = AppStorage::readString(QStringLiteral("user_pass")).value_or(QString());
    // loginWithGoogle() signs in with this text as the password, so finding it stored marks a
    // Google account; a missing token reads as empty.
    if (entry.pass == AppControllerNetworkOps::googlePasswordText())
        entry.gtoken =
            AppStorage::readString(QStringLiteral("user_google_refresh_token")).value_or(QString());
    entry.dairy = user.isletme;
    entry.logo = user.logo;
    return entry;
}

} // namespace RememberedAccounts

QuickLoginToggle::QuickLoginToggle(QObject* parent) : QObject(parent) {
    if (const AppController* app = Registry::instance().find<AppController>())
        user_ = app->user();
    // The stored list is read only for a signed-in user; without an AppController, user_ stays as
    // constructed.
    checked_ = user_.isSignedIn() && RememberedAccounts::contains(RememberedAccounts::read(), user_.email);
}

void QuickLoginToggle::setChecked(bool checked) {
    if (checked_ != checked) {
        checked_ = checked;
        Q_EMIT checkedChanged();
    }
}

void QuickLoginToggle::setBusy(bool busy) {
    if (busy_ != busy) {
        busy_ = busy;
        Q_EMIT busyChanged();
    }
}

QCoro::Task<void> QuickLoginToggle::flip() {
    // One write at a time: a second click while one runs would build its list from the old text.
    if (busy_ || !user_.isSignedIn())
        co_return;
    QPointer<QuickLoginToggle> self(this);
    // Kept because checked_ flips before the write and a failure must restore it.
    const bool was = checked_;
    setChecked(!was);
    setBusy(true);
    try {
        // Read now, not when the box was made, so entries changed since then are kept.
        const QList<QuickUser> before = RememberedAccounts::read();
        const QList<QuickUser> after =
            was ? RememberedAccounts::without(before, user_.email)
                : RememberedAccounts::with(before, RememberedAccounts::entryFor(user_));
        co_await AppStorage::storeQuickLoginJson(RememberedAccounts::text(after));
    } catch (const std::exception& e) {
        qCWarning(lcAccount).noquote() << "the remembered accounts could not be stored:" << e.what();
        if (self)
            setChecked(was);
    }
    // Reached after success and failure alike, so the toggle does not stay busy; self is null if
    // it was destroyed during the write.
    if (self)
        setBusy(false);
}
