/*
 * Loads the client registration from JSON and supplies the parts of a token request. read()
 * insists only on a readable file and a client id, so a caller must put the addresses through
 * isSafeAddress() before using them. For a request, the caller extends the credentials() list,
 * encodes it with formBody() and posts it with tokenRequest().
 */
#include "idp_client.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kProviderTimeoutMs = 30000;
// The provider's own file for installed applications names no user-information address; this is its
// well-known one.
const char* const kWellKnownUserinfo = "https://www.googleapis.com/oauth2/v1/userinfo";

} // namespace

QString IdpClient::assetPath() {
    return QStringLiteral(":/auth/idp_client.json");
}

std::optional<IdpClient> IdpClient::read(const QString& path, QString* why) {
    const auto fail = [why](const char* reason) -> std::optional<IdpClient> {
        if (why)
            *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail("the client credentials cannot be read");
    // Broken JSON or a missing "installed" member gives an empty object, which the client id check
    // below then reports.
    const QJsonObject installed =
        QJsonDocument::fromJson(file.readAll()).object().value(u"installed").toObject();
    IdpClient client;
    client.clientId = installed.value(u"client_id").toString();
    client.clientSecret = installed.value(u"client_secret").toString();
    // Strict parsing turns a malformed address into an invalid one, which isSafeAddress() refuses,
    // instead of repairing it.
    client.authUri = QUrl(installed.value(u"auth_uri").toString(), QUrl::StrictMode);
    client.tokenUri = QUrl(installed.value(u"token_uri").toString(), QUrl::StrictMode);
    // The fallback applies only when the member is absent; one that is present but empty stays
    // empty and is refused later.
    client.userinfoUri = installed.contains(u"userinfo_uri")
                             ? QUrl(installed.value(u"userinfo_uri").toString(), QUrl::StrictMode)
                             : QUrl(QString::fromLatin1(kWellKnownUserinfo));
    if (client.clientId.isEmpty())
        return fail("the client credentials name no client");
    return client;
}

bool IdpClient::isSafeAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    const QString host = url.host();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

QByteArray IdpClient::formBody(const QList<std::pair<QString, QString>>& items) {
    QByteArray body;
    for (const auto& [key, value] : items) {
        if (!body.isEmpty())
            body += '&';
        // Encoding both sides keeps separators out of the data: code with the value "4/a+b"
        // becomes code=4%2Fa%2Bb.
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QNetworkRequest IdpClient::tokenRequest() const {
    QNetworkRequest request(tokenUri);
    // Must match the encoding formBody() produces.
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(kProviderTimeoutMs);
    return request;
}

QList<std::pair<QString, QString>> IdpClient::credentials() const {
    return {{QStringLiteral("client_id"), clientId}, {QStringLiteral("client_secret"), clientSecret}};
}
