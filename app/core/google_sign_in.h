#pragma once

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The browser sign-in at the identity provider, as an installed application does it: the provider's page
// in the system browser, the redirect back to a listener on 127.0.0.1, PKCE (S256) and a checked `state`,
// the code exchanged for tokens, and the account read from the user-information endpoint with the token
// in the Authorization header. Only a verified e-mail address comes out of it.
Q_DECLARE_LOGGING_CATEGORY(lcGoogle)

namespace GoogleSignIn {

// Opens the provider's page; false when it could not be opened. Tests play the browser through it.
using UrlOpener = std::function<bool(const QUrl&)>;
bool openInBrowser(const QUrl& url);

struct Outcome {
    QString email;
    QString accessToken;
    QString refreshToken; // empty when the provider gave none
};

// How long the flow waits for the browser to come back: at most `timeoutMs` (0: no limit), and only while
// `until` (when given) lives; the listener closes when the wait ends.
struct Wait {
    int timeoutMs = 0;
    QPointer<QObject> until;
    bool bounded = false; // `until` was given
};
Wait waitAtMost(int timeoutMs, QObject* until = nullptr);

// Runs the flow with the client registration in `credentialsPath`. A failure is printed as "Error: " and
// the reason (never a token or the account) and gives none.
QCoro::Task<std::optional<Outcome>> authorize(QString credentialsPath, UrlOpener open, Wait wait = {});

// A PKCE code verifier: 32 random bytes, base64url without padding (43 characters).
QByteArray newCodeVerifier();
// Its S256 challenge.
QByteArray codeChallenge(const QByteArray& verifier);

} // namespace GoogleSignIn
