#pragma once

#include "farm_settings.h"
#include "rights.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace velbrook::service {

class Database;

struct NewAccount {
    QString email;
    std::optional<QString> passHash; // own-password accounts
    int login = 0;                   // 0 own password, 1 identity provider
    std::optional<QString> providerSub;
    QString isim;
    QString isletme;
    std::optional<QString> logo;
    QString lang = QStringLiteral("tr");
    QString createdAt;
};

// What a sign-in checks an account by.
struct StoredCredentials {
    qint64 id = 0;
    QString passHash;
    int login = 0;
    QString providerSub;
};

// The parts of the account record that are not the caller's: a member shows its farm's number and logo.
struct AccountProfile {
    QString isim;
    int login = 0;
    QString device;
    QString isletme;
    std::optional<QString> logo;
};

// Account rows and what comes with them: farms, settings, memberships. Writers expect the caller to hold
// the transaction.
class AccountStore {
public:
    explicit AccountStore(Database& db) : m_db(db) {}

    bool emailExists(const QString& email);
    // Creates the account with its own farm and that farm's settings; returns the new id. `id` pins it
    // (seed).
    qint64 create(const NewAccount& account, const FarmSettings& settings = {},
                  std::optional<qint64> id = {});
    // Makes `accountId` a member of `farmId` with `rights` (normalised).
    void addMembership(qint64 accountId, qint64 farmId, const Rights& rights, const QString& joinedAt,
                       const std::optional<QString>& code = std::nullopt);
    void endMembership(qint64 accountId);

    std::optional<StoredCredentials> credentialsByEmail(const QString& email);
    std::optional<StoredCredentials> credentials(qint64 accountId);
    std::optional<qint64> idByEmail(const QString& email);
    std::optional<AccountProfile> profile(qint64 accountId, qint64 farmId);
    QString farmNumber(qint64 accountId);

    void recordSignIn(qint64 accountId, const QString& device, std::optional<qint64> offsetMinutes,
                      const std::optional<QString>& lang);
    void setName(qint64 accountId, const QString& isim);
    void setFarmNumber(qint64 accountId, const QString& isletme);
    void setPassHash(qint64 accountId, const QString& hash);

    // The farm's settings; the defaults for a farm that never saved any.
    FarmSettings settings(qint64 farmId);
    void saveSettings(qint64 farmId, const FarmSettings& settings, const QString& at);

    std::optional<QString> logo(qint64 accountId);
    bool logoInUse(const QString& logo);
    // The account and, by cascade, its farm with everything scoped by it, its memberships, entry codes and
    // tokens; members of its farm return to their own farms.
    void remove(qint64 accountId);

private:
    Database& m_db;
};

} // namespace velbrook::service
