#pragma once

#include "provider_check.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace velbrook::service {

class Database;

struct Credentials {
    QString email;
    QString pass;
    std::optional<QByteArray> gtoken; // a provider access token; "" counts as none
};

// Who passed a credential check: an existing account, or a provider user without an account yet.
struct SignedIn {
    std::optional<qint64> accountId;
    std::optional<ProviderUser> newProviderUser;
};

// The sign-in check of "dlogin" and "dgetuser": provider sign-in with a verified provider token, or e-mail
// and password. Throws Refusal with the sign-in key; failures count towards the per-e-mail limit.
SignedIn checkCredentials(Database& db, const QString& providerPasswordText, const Credentials& credentials);

// The account id of a passed check, creating the provider account (with its own empty farm) when there is
// none yet. The caller holds the transaction.
qint64 signedInAccount(Database& db, const SignedIn& signedIn, const QString& lang);

} // namespace velbrook::service
