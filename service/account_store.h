#pragma once

#include "farm_settings.h"
#include "rights.h"

#include <QString>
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

// Account rows and what comes with them. Callers hold the transaction.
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

private:
    Database& m_db;
};

} // namespace velbrook::service
