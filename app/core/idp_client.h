#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>

// The identity provider's client registration, read from the application asset in the provider's format
// for installed applications (the member "installed" with "client_id", "client_secret", "auth_uri",
// "token_uri", and "userinfo_uri", which the provider's own file leaves out: then its well-known address is
// used). The sign-in flow and the silent token refresh both read it here.
struct IdpClient {
    QString clientId;
    QString clientSecret;
    QUrl authUri;
    QUrl tokenUri;
    QUrl userinfoUri;

    // The asset compiled into the program.
    static QString assetPath();
    // The registration in `path`; none, with the reason in `why`, when it cannot be read or names no client.
    static std::optional<IdpClient> read(const QString& path, QString* why);

    // Where tokens, codes and the browser may go: https, or plain http to this machine's loopback (the
    // stand-in's provider listens there). Anything else would carry secrets in the clear.
    static bool isSafeAddress(const QUrl& url);

    // A form body with every value percent-encoded ("+" and "&" in a secret stay what they are).
    static QByteArray formBody(const QList<std::pair<QString, QString>>& items);
    // A POST of `formBody` to the token endpoint.
    QNetworkRequest tokenRequest() const;
    // The form items that authenticate this client at the token endpoint.
    QList<std::pair<QString, QString>> credentials() const;
};
