/*
 * Runs a browser sign-in as one coroutine and ends with a verified e-mail address and its tokens,
 * or with nothing and a logged reason. authorize() makes the verifier, the state and the redirect
 * address before the browser opens and needs all three again once it comes back: the state to
 * match the redirect, the other two for the code exchange. Each later step depends on the one
 * before it: redirect, code, access token, user information. Everything a run needs lives in its
 * coroutine frame, so nothing carries over to the next call.
 */
#include "google_sign_in.h"

#include "account_records.h"
#include "idp_client.h"
#include "json_read.h"
#include "loopback_redirect.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

Q_LOGGING_CATEGORY(lcGoogle, "velbrook.account.google")

namespace GoogleSignIn {

namespace {

// Limits the user-information request; the token request brings its own limit from
// IdpClient::tokenRequest(). Without one, a silent provider would leave the coroutine suspended.
constexpr int kProviderTimeoutMs = 30000;
const QByteArray kDonePage = "<html><body>Login complete. You can close this tab.</body></html>";
const QByteArray kRefusedPage =
    "<html><body>This sign-in was not started here. You can close this tab.</body></html>";

// The buffer may start uninitialized because generate() overwrites every byte, drawing on the
// system's generator. Three bytes become four characters, so 24 bytes give 32 and 32 bytes give
// 43, all usable in a URL as they stand.
QByteArray randomBase64Url(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The listener stops at once when the flow ends; it is deleted from the event loop, because the flow may end
// inside one of its own signals (the redirect arriving).
struct CloseLater {
    void operator()(LoopbackRedirect* listener) const {
        listener->close();
        listener->deleteLater();
    }
};

// Gives every failing step the same exit: log the reason, return an empty result. The text goes to
// the log as it is, so callers must keep tokens, codes and secrets out of it.
std::optional<Outcome> failed(const QString& why) {
    qCWarning(lcGoogle).noquote() << "Error: " + why;
    return std::nullopt;
}

QUrl authorizationUrl(const IdpClient& client, const QString& redirectUri, const QByteArray& state,
                      const QByteArray& challenge) {
    // Starting from the address's own query keeps parameters that the credentials file may already
    // have put there.
    QUrl url = client.authUri;
    QUrlQuery query(url);
    // QUrlQuery expects encoded text and leaves a "+" alone, so values are encoded first: "email
    // profile" goes in as "email%20profile".
    const auto add = [&query](const char* key, const QString& value) {
        query.addQueryItem(QString::fromLatin1(key), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add("response_type", QStringLiteral("code"));
    add("client_id", client.clientId);
    add("redirect_uri", redirectUri);
    add("scope", QStringLiteral("email profile"));
    add("access_type", QStringLiteral("offline"));
    add("prompt", QStringLiteral("consent"));
    add("state", QString::fromLatin1(state));
    add("code_challenge", QString::fromLatin1(challenge));
    add("code_challenge_method", QStringLiteral("S256"));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// The provider's error code of a refused request (never a token: those are only in successful replies).
QString refusal(QNetworkReply& reply, const QJsonObject& answer) {
    // The status is 0 when no HTTP answer arrived, and then the network error text is used. A 400
    // without an "error" member gives "status 400".
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString error = answer.value(u"error").toString();
    if (!error.isEmpty())
        return error;
    return status ? QStringLiteral("status ") + QString::number(status) : reply.errorString();
}

// GCC 12 cannot build braced lists inside a coroutine body: the flow's lists are built here.
std::optional<QUrl> unsafeAddress(const IdpClient& client) {
    // The user-information address is checked as well because the access token is sent there. The
    // first address that fails is returned for the message.
    for (const QUrl& address : {client.authUri, client.tokenUri, client.userinfoUri}) {
        if (!IdpClient::isSafeAddress(address))
            return address;
    }
    return std::nullopt;
}

QByteArray exchangeForm(const IdpClient& client, const QString& code, const QString& redirectUri,
                        const QByteArray& verifier) {
    // The redirect address must equal the one in the authorization request. The verifier leaves
    // the program only here; the provider hashes it and compares the result with the challenge it
    // received earlier.
    QList<std::pair<QString, QString>> form = client.credentials();
    form += {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
             {QStringLiteral("code"), code},
             {QStringLiteral("redirect_uri"), redirectUri},
             {QStringLiteral("code_verifier"), QString::fromLatin1(verifier)}};
    return IdpClient::formBody(form);
}

} // namespace

// True means only that the desktop accepted the address, not that a page appeared, so the caller
// still has to limit its wait.
bool openInBrowser(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

QByteArray newCodeVerifier() {
    return randomBase64Url(32);
}

QByteArray codeChallenge(const QByteArray& verifier) {
    // The hash covers the verifier's base64url text, not the random bytes behind it, because that
    // text is what the exchange sends.
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

Wait waitAtMost(int timeoutMs, QObject* until) {
    Wait wait;
    wait.timeoutMs = timeoutMs;
    wait.until = until;
    // A QPointer is null both when no object was given and when the object has died; this flag
    // keeps the two cases apart.
    wait.bounded = until != nullptr;
    return wait;
}

// The parameters are taken by value so that the frame owns them across every suspension;
// references could outlive what the caller passed.
QCoro::Task<std::optional<Outcome>> authorize(QString credentialsPath, UrlOpener open, Wait wait) {
    QString why;
    const std::optional<IdpClient> client = IdpClient::read(credentialsPath, &why);
    if (!client)
        co_return failed(why);
    if (const std::optional<QUrl> bad = unsafeAddress(*client))
        co_return failed(QStringLiteral("the client credentials name an address that is neither https nor "
                                        "loopback: ") +
                         bad->toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));

    // The listener lives in this frame: it closes with the flow, also on failure.
    const std::unique_ptr<LoopbackRedirect, CloseLater> listener(new LoopbackRedirect);
    // The object to wait for was given but is already gone. Its destroyed signal will not come
    // again, so connecting to it later would not end the wait.
    if (wait.bounded && !wait.until)
        co_return failed(QStringLiteral("the sign-in was given up"));
    if (!listener->listen())
        co_return failed(QStringLiteral("the loopback listener could not be opened"));
    // Read only after listen() has succeeded, then used unchanged in both the page address and the
    // exchange.
    const QString redirectUri = listener->redirectUri();
    const QByteArray verifier = newCodeVerifier();
    const QByteArray state = randomBase64Url(24);
    const QUrl page = authorizationUrl(*client, redirectUri, state, codeChallenge(verifier));
    // An empty opener falls back to the system browser.
    if (!(open ? open(page) : openInBrowser(page)))
        co_return failed(QStringLiteral("the browser could not be opened"));

    QTimer limit;
    limit.setSingleShot(true);
    if (wait.timeoutMs > 0) {
        QObject::connect(&limit, &QTimer::timeout, listener.get(), &LoopbackRedirect::giveUp);
        limit.start(wait.timeoutMs);
    }
    if (wait.until)
        QObject::connect(wait.until.data(), &QObject::destroyed, listener.get(), &LoopbackRedirect::giveUp);
    // The flow is suspended here until the listener reports. An empty query is treated as a wait
    // that ended without a redirect.
    const QUrlQuery redirect = co_await qCoro(listener.get(), &LoopbackRedirect::redirected);
    // Stopped so that the limit covers only the browser's part and cannot fire during the provider
    // requests.
    limit.stop();
    if (redirect.isEmpty())
        co_return failed(
            QStringLiteral("the browser did not come back in time, or the sign-in was given up"));
    // A redirect that this flow did not start (another state) is refused before its code is looked at.
    if (redirect.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != QString::fromLatin1(state)) {
        // A redirect without a state reads as an empty string and also lands here. The answer goes
        // out before co_return, because leaving the frame closes the listener.
        listener->answer(400, kRefusedPage);
        co_return failed(QStringLiteral("the redirect carries another state"));
    }
    listener->answer(200, kDonePage);
    const QString code = redirect.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty()) {
        co_return failed(QStringLiteral("No auth code returned: error=") +
                         redirect.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded));
    }

    // Declared before the replies so that it is destroyed after them. The manager is their parent
    // and would otherwise delete them first, leaving the unique pointers to delete them again.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> exchange(
        network.post(client->tokenRequest(), exchangeForm(*client, code, redirectUri, verifier)));
    co_await exchange.get();
    // A body that is not a JSON object gives an empty one, so the access token is empty and the
    // check below fails.
    const QJsonObject tokens = QJsonDocument::fromJson(exchange->readAll()).object();
    Outcome outcome;
    outcome.accessToken = tokens.value(u"access_token").toString();
    outcome.refreshToken = tokens.value(u"refresh_token").toString();
    // Both tests are needed: a successful reply may still lack a token. A missing refresh token is
    // no failure.
    if (exchange->error() != QNetworkReply::NoError || outcome.accessToken.isEmpty())
        co_return failed(QStringLiteral("the code exchange was refused: ") + refusal(*exchange, tokens));

    QUrl infoUrl = client->userinfoUri;
    QUrlQuery infoQuery(infoUrl);
    infoQuery.addQueryItem(QStringLiteral("alt"), QStringLiteral("json"));
    infoUrl.setQuery(infoQuery);
    QNetworkRequest infoRequest(infoUrl);
    infoRequest.setRawHeader("Authorization", "Bearer " + outcome.accessToken.toUtf8());
    infoRequest.setTransferTimeout(kProviderTimeoutMs);
    std::unique_ptr<QNetworkReply> info(network.get(infoRequest));
    co_await info.get();
    // Kept in a variable because it is read twice, and the string view passed to parseJson()
    // points into it.
    const QByteArray body = info->readAll();
    // The untyped object serves the error text and the "verified_email" test, which compares type
    // as well as value: the string "true" does not pass.
    const QJsonObject raw = QJsonDocument::fromJson(body).object();
    if (info->error() != QNetworkReply::NoError)
        co_return failed(QStringLiteral("the user information was refused: ") + refusal(*info, raw));
    const std::optional<GmailUser> user =
        parseJson<GmailUser>(std::string_view(body.constData(), size_t(body.size())));
    if (!user || user->email.isEmpty())
        co_return failed(QStringLiteral("the user information cannot be read"));
    // Only an address the provider vouches for may name an account; a missing flag vouches for nothing.
    if (raw.value(u"verified_email") != QJsonValue(true))
        co_return failed(QStringLiteral("the provider has not verified the e-mail address"));
    outcome.email = user->email;
    co_return outcome;
}

} // namespace GoogleSignIn
