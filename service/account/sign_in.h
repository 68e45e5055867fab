#pragma once

#include "provider_check.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace velbrook::service {

class Database;
struct Reply;
struct RequestContext;

// The longest e-mail address there can be; a longer one is refused before anything is looked up.
inline constexpr qsizetype kMaxEmailChars = 254;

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
// and password, the password verified off the event loop; `then` continues the call once the check passed.
// Refuses with the sign-in key; failures count towards the per-e-mail limit.
using SignedInThen = std::function<Reply(RequestContext&, const SignedIn&)>;
Reply checkCredentials(RequestContext& context, const Credentials& credentials, SignedInThen then);

// The current password of the caller's own-password account, under the same limit as sign-ins (a stolen
// session must not guess it either); `wrongKey` answers a wrong one.
Reply checkCurrentPassword(RequestContext& context, const QString& pass, const char* wrongKey,
                           std::function<Reply(RequestContext&)> then);

// Password hashing and verifying take tens of milliseconds: they run off the event loop, and the call
// continues on it with the outcome.
Reply afterVerify(const QString& encoded, const QByteArray& password,
                  std::function<Reply(RequestContext&, bool matches)> then);
Reply afterHash(const QByteArray& password, std::function<Reply(RequestContext&, const QString& hash)> then);

// The account id of a passed check, creating the provider account (with its own empty farm) when there is
// none yet. The caller holds the transaction.
qint64 signedInAccount(Database& db, const SignedIn& signedIn, const QString& lang);

} // namespace velbrook::service
