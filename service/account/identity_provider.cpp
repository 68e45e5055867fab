/*
 * Acts as a small OAuth identity provider for development, with the authorization code flow and
 * PKCE. The authorize page stores a pending sign-in, the posted decision turns it into a code, and
 * the token endpoint exchanges that code for tokens, or a refresh token for a new access token.
 * The three steps share no memory: each finds the row of the one before by the hash of a random
 * value that the browser or client brings back. Only the hashes are stored, so the raw values
 * exist just in the replies. The routes hold a reference to the database, which must outlive them.
 */
#include "identity_provider.h"

#include "database.h"
#include "http_request.h"
#include "route_table.h"
#include "secure_token.h"
#include "service_log.h"
#include "time_text.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace velbrook::service {

namespace {

using Status = QHttpServerResponse::StatusCode;
using Json = nlohmann::ordered_json;

constexpr qint64 kTxnSeconds = 10 * 60;
constexpr qint64 kCodeSeconds = 5 * 60;
constexpr qint64 kAccessSeconds = 3600;

// Unlike a dump with the replace handler, this one throws on invalid UTF-8, which guarded turns
// into a 500. The no-store header keeps tokens out of caches.
QHttpServerResponse json(const Json& body, Status status = Status::Ok) {
    const std::string text = body.dump();
    QHttpServerResponse response(QByteArrayLiteral("application/json; charset=utf-8"),
                                 QByteArray(text.data(), qsizetype(text.size())), status);
    response.setHeader("Cache-Control", "no-store");
    return response;
}

QHttpServerResponse oauthError(const char* error, Status status = Status::BadRequest) {
    Json body = Json::object();
    body["error"] = error;
    return json(body, status);
}

// Not to be cached, since the sign-in page carries the raw value of a pending sign-in.
QHttpServerResponse page(const QString& html, Status status = Status::Ok) {
    QHttpServerResponse response(QByteArrayLiteral("text/html; charset=utf-8"), html.toUtf8(), status);
    response.setHeader("Cache-Control", "no-store");
    return response;
}

// Status 302 makes a browser follow with a GET even after the posted decision form. toEncoded
// keeps the escapes that withQuery put in.
QHttpServerResponse redirect(const QUrl& target) {
    QHttpServerResponse response(QByteArray(), QByteArray(), Status::Found);
    response.setHeader("Location", target.toEncoded());
    return response;
}

// An allowed redirect address: http on the loopback names, any port, the root path, nothing else.
bool allowedRedirect(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"http" &&
           (url.host() == u"127.0.0.1" || url.host() == u"localhost") && url.port() >= 1 &&
           url.port() <= 65535 && (url.path().isEmpty() || url.path() == u"/") && !url.hasQuery() &&
           !url.hasFragment() && url.userInfo().isEmpty();
}

// Both bounds are inclusive, and the length is tested first, so the pattern never runs over an
// overlong text.
bool base64url(const QString& text, int min, int max) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return text.size() >= min && text.size() <= max && pattern.match(text).hasMatch();
}

QUrl withQuery(const QString& base, const QList<std::pair<QString, QString>>& items) {
    QUrl url(base);
    QUrlQuery query;
    // Values are escaped before they are added, so one that contains separators cannot split into
    // further fields: the state "a&b=c" goes out as "a%26b%3Dc". Keys are added as they are and
    // must need no escaping.
    for (const auto& [key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// Form fields of an x-www-form-urlencoded body ("+" is a blank there).
QUrlQuery formOf(const QByteArray& body) {
    QByteArray text = body;
    // Has to happen before the percent escapes are decoded: "a+b%2Bc" then reads as "a b+c", with
    // the escaped plus kept.
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text));
}

// A missing field and an empty one both give an empty string, so callers test for emptiness only.
QString field(const QUrlQuery& form, const char* key) {
    return form.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// Escapes the angle brackets, the ampersand and the double quote, so the text fits both between
// tags and inside the double-quoted attributes used below.
QString html(const QString& text) {
    return text.toHtmlEscaped();
}

// The client's own credentials, from the body or from HTTP Basic.
bool clientAuthenticated(const HttpRequest& request, const QUrlQuery& form, const ProviderClient& client) {
    QString id = field(form, "client_id");
    QString secret = field(form, "client_secret");
    const QByteArray header = request.value("Authorization").trimmed();
    // A usable Basic header wins over the form fields; one without a colon, or with nothing before
    // it, is ignored and the form fields stand.
    if (header.startsWith("Basic ")) {
        const QByteArray pair = QByteArray::fromBase64(header.mid(6).trimmed());
        const qsizetype colon = pair.indexOf(':');
        if (colon > 0) {
            // Split first, decode after: a colon inside the id arrives as %3A and does not disturb
            // the split, and later colons belong to the secret.
            id = QUrl::fromPercentEncoding(pair.left(colon));
            secret = QUrl::fromPercentEncoding(pair.mid(colon + 1));
        }
    }
    return id == client.id && secure::constantTimeEquals(secret.toUtf8(), client.secret.toUtf8());
}

// Builds 21 random digits. The upper bound of bounded is exclusive, so the first digit is 1 to 9
// and the number never starts with a zero. It does not fit a 64-bit integer, which is why the id
// is handled as text throughout.
QString newUserId() {
    QString id = QString::number(QRandomGenerator::system()->bounded(1, 10));
    while (id.size() < 21)
        id += QString::number(QRandomGenerator::system()->bounded(10));
    return id;
}

bool looksLikeEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return text.size() <= 254 && pattern.match(text).hasMatch();
}

// Starts a sign-in: checks the request, stores it as a pending row and shows a page with one
// button per known user and a form for a new one. Each form carries the raw value of the row,
// which is how the posted decision finds the request again.
QHttpServerResponse authorizePage(Database& db, const HttpRequest& request, const ProviderClient& client) {
    const QUrlQuery query(request.url());
    const QString clientId = query.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded);
    const QString redirectUri = query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    // The client and the address are checked before anything else, because later errors are sent
    // to that address. Until it is accepted, an error may only be shown as a page.
    if (clientId != client.id || !allowedRedirect(redirectUri))
        return page(QStringLiteral("<!doctype html><p>Unknown client or redirect address.</p>"),
                    Status::BadRequest);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString challenge = query.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded);
    // An S256 challenge is a SHA-256 hash of 32 bytes in base64url without padding, which gives 43
    // characters. Only this method is accepted, so the token step has a single way to compare. The
    // state goes back with the error so that the client can match it to its request.
    if (query.queryItemValue(QStringLiteral("response_type")) != u"code" || !base64url(challenge, 43, 128) ||
        query.queryItemValue(QStringLiteral("code_challenge_method")) != u"S256")
        return redirect(withQuery(redirectUri, {{QStringLiteral("error"), QStringLiteral("invalid_request")},
                                                {QStringLiteral("state"), state}}));
    const bool offline = query.queryItemValue(QStringLiteral("access_type")) == u"offline";
    const QByteArray txn = secure::newToken();
    // Everything the later steps need is stored here, so the form does not have to repeat it and
    // the browser cannot change it on the way.
    db.run(
        QStringLiteral("INSERT INTO idp_txn (txn_hash, client_id, redirect_uri, state, challenge, offline, "
                       "expires_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {secure::tokenHash(txn), clientId, redirectUri, state, challenge, int(offline),
         momentFromNow(kTxnSeconds)});

    QString body =
        QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Sign in</title></head>"
                       "<body><h1>Development sign-in</h1>");
    const QString hidden = QStringLiteral("<input type=\"hidden\" name=\"txn\" value=\"%1\">")
                               .arg(html(QString::fromLatin1(txn)));
    Rows users = db.run(QStringLiteral("SELECT email FROM idp_users ORDER BY email"));
    while (users.next()) {
        const QString email = users.value("email").toString();
        // Both arguments go into one arg call, which replaces the markers in a single pass; with
        // chained calls a "%2" inside the first text would be replaced as well.
        body += QStringLiteral(
                    "<form method=\"post\">%1<input type=\"hidden\" name=\"decision\" value=\"approve\">"
                    "<input type=\"hidden\" name=\"email\" value=\"%2\">"
                    "<button type=\"submit\">Continue as %2</button></form>")
                    .arg(hidden, html(email));
    }
    body += QStringLiteral(
                "<form method=\"post\">%1<p><label>E-mail <input name=\"email\"></label></p>"
                "<p><label>Name <input name=\"name\"></label></p>"
                "<p><label><input type=\"checkbox\" name=\"verified\" value=\"1\" checked> e-mail verified"
                "</label></p><button name=\"decision\" value=\"approve\">Approve</button> "
                "<button name=\"decision\" value=\"deny\">Deny</button></form></body></html>")
                .arg(hidden);
    return page(body);
}

// Ends a pending sign-in with an approval or a denial. Marking it used, adding a new user and
// storing the code share one transaction, so a code is not kept without the mark that its sign-in
// is spent.
QHttpServerResponse authorizeDecision(Database& db, const HttpRequest& request) {
    const QUrlQuery form = formOf(request.body());
    const QString txnHash = secure::tokenHash(field(form, "txn").toUtf8());
    Database::Transaction transaction(db);
    // Unknown, used and expired sign-ins all find no row and get the same page. Expiry is a
    // comparison of stored moments, so they must sort in time order.
    Rows txn = db.run(QStringLiteral("SELECT client_id, redirect_uri, state, challenge, offline FROM idp_txn "
                                     "WHERE txn_hash = ? AND used_at IS NULL AND expires_at > ?"),
                      {txnHash, nowMoment()});
    if (!txn.next())
        return page(QStringLiteral("<!doctype html><p>This sign-in has expired.</p>"), Status::BadRequest);
    const QString clientId = txn.value("client_id").toString();
    const QString redirectUri = txn.value("redirect_uri").toString();
    const QString state = txn.value("state").toString();
    const QString challenge = txn.value("challenge").toString();
    const bool offline = txn.value("offline").toInt() == 1;
    // Marked before the decision is looked at, so that both a denial and an approval use the
    // sign-in up.
    db.run(QStringLiteral("UPDATE idp_txn SET used_at = ? WHERE txn_hash = ?"), {nowMoment(), txnHash});

    if (field(form, "decision") != u"approve") {
        // A denial is a finished outcome: without this commit the mark above would not be kept.
        transaction.commit();
        return redirect(withQuery(redirectUri, {{QStringLiteral("error"), QStringLiteral("access_denied")},
                                                {QStringLiteral("state"), state}}));
    }
    const QString email = field(form, "email").trimmed();
    if (!looksLikeEmail(email))
        return page(QStringLiteral("<!doctype html><p>That is not an e-mail address.</p>"),
                    Status::BadRequest);
    QString userId;
    Rows known = db.run(QStringLiteral("SELECT id FROM idp_users WHERE email = ?"), {email});
    // For a known user only the id is taken; the name and verified fields of the form have no
    // effect on the stored record.
    if (known.next()) {
        userId = known.value("id").toString();
    } else {
        userId = newUserId();
        const QString name = field(form, "name").trimmed().left(64);
        // The first blank divides the name: "Ada Byron King" gives the given name "Ada" and the
        // family name "Byron King". A single word becomes the given name, and the family name is
        // then a null string.
        const qsizetype blank = name.indexOf(u' ');
        db.run(QStringLiteral(
                   "INSERT INTO idp_users (id, email, verified, name, given_name, family_name, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {userId, email, int(field(form, "verified") == u"1"), name,
                blank < 0 ? name : name.left(blank), blank < 0 ? QString() : name.mid(blank + 1),
                nowMoment()});
    }
    // The code inherits the client, address, challenge and offline flag of the sign-in, because
    // the token step checks against its own row and never reads idp_txn.
    const QByteArray code = secure::newToken();
    db.run(QStringLiteral(
               "INSERT INTO idp_codes (code_hash, client_id, redirect_uri, challenge, user_id, offline, "
               "expires_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {secure::tokenHash(code), clientId, redirectUri, challenge, userId, int(offline),
            momentFromNow(kCodeSeconds)});
    // Committed before the redirect is built, so the client finds the code in the table when it
    // comes to exchange it.
    transaction.commit();
    return redirect(withQuery(redirectUri, {{QStringLiteral("code"), QString::fromLatin1(code)},
                                            {QStringLiteral("state"), state}}));
}

// Stores the hash and returns the raw token, which cannot be read back later. The code hash ties
// each token to the code it came from, and a replay of that code uses it to find the tokens to
// revoke. Call it within the caller's transaction when the token belongs with other changes.
QByteArray issueToken(Database& db, const char* kind, const QString& userId, const QString& clientId,
                      const QVariant& codeHash) {
    const QByteArray token = secure::newToken();
    // Compares the characters and not the pointers. Only an access token gets an expiry, 3600
    // seconds from now; any other kind is stored with NULL, meaning no end date.
    const bool access = std::string_view(kind) == "access";
    db.run(
        QStringLiteral("INSERT INTO idp_tokens (token_hash, kind, user_id, client_id, code_hash, issued_at, "
                       "expires_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {secure::tokenHash(token), QString::fromLatin1(kind), userId, clientId, codeHash, nowMoment(),
         access ? QVariant(momentFromNow(kAccessSeconds)) : QVariant(QMetaType::fromType<QString>())});
    return token;
}

Json tokenReply(const QByteArray& access, const QByteArray& refresh) {
    Json body = Json::object();
    body["access_token"] = access.toStdString();
    body["token_type"] = "Bearer";
    body["expires_in"] = kAccessSeconds;
    body["scope"] = "email profile";
    // Left out when empty: an online sign-in has no refresh token, and after a refresh the client
    // goes on using the one it has.
    if (!refresh.isEmpty())
        body["refresh_token"] = refresh.toStdString();
    return body;
}

// Authenticates the client first, then handles one of two grants. An authorization code works once
// and yields an access token, plus a refresh token if the sign-in was offline. A refresh token
// yields just a new access token and stays valid itself.
QHttpServerResponse token(Database& db, const HttpRequest& request, const ProviderClient& client) {
    const QUrlQuery form = formOf(request.body());
    if (!clientAuthenticated(request, form, client))
        return oauthError("invalid_client", Status::Unauthorized);
    const QString grant = field(form, "grant_type");
    if (grant.isEmpty())
        return oauthError("invalid_request");
    Database::Transaction transaction(db);
    if (grant == u"authorization_code") {
        const QString code = field(form, "code");
        const QString redirectUri = field(form, "redirect_uri");
        const QString verifier = field(form, "code_verifier");
        if (code.isEmpty() || redirectUri.isEmpty() || verifier.isEmpty())
            return oauthError("invalid_request");
        const QString codeHash = secure::tokenHash(code.toUtf8());
        Rows row =
            db.run(QStringLiteral("SELECT client_id, redirect_uri, challenge, user_id, offline, expires_at, "
                                  "used_at FROM idp_codes WHERE code_hash = ?"),
                   {codeHash});
        if (!row.next())
            return oauthError("invalid_grant");
        // Comes before the other checks, so a replay withdraws the tokens whatever else the
        // request says. The condition on revoked_at keeps the time of an earlier revocation.
        if (!row.value("used_at").isNull()) {
            // A code presented twice was seen by someone else: what it gave is withdrawn.
            db.run(QStringLiteral(
                       "UPDATE idp_tokens SET revoked_at = ? WHERE code_hash = ? AND revoked_at IS NULL"),
                   {nowMoment(), codeHash});
            // Committed although the request is refused, or the revocation would not be kept.
            transaction.commit();
            return oauthError("invalid_grant");
        }
        // The client proves that it began the sign-in: the hash of its verifier, encoded as the
        // challenge was, must equal the stored challenge. The padding is omitted because the
        // challenge has none.
        const QByteArray computed =
            QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        if (row.value("client_id").toString() != client.id ||
            row.value("redirect_uri").toString() != redirectUri ||
            row.value("expires_at").toString() <= nowMoment() || !base64url(verifier, 43, 128) ||
            !secure::constantTimeEquals(computed, row.value("challenge").toString().toLatin1()))
            return oauthError("invalid_grant");
        const QString userId = row.value("user_id").toString();
        const bool offline = row.value("offline").toInt() == 1;
        // Marking the code and issuing the tokens are committed together, so a failure while
        // issuing does not use the code up.
        db.run(QStringLiteral("UPDATE idp_codes SET used_at = ? WHERE code_hash = ?"),
               {nowMoment(), codeHash});
        const QByteArray access = issueToken(db, "access", userId, client.id, codeHash);
        const QByteArray refresh =
            offline ? issueToken(db, "refresh", userId, client.id, codeHash) : QByteArray();
        transaction.commit();
        return json(tokenReply(access, refresh));
    }
    if (grant == u"refresh_token") {
        const QString refresh = field(form, "refresh_token");
        if (refresh.isEmpty())
            return oauthError("invalid_request");
        // There is no test of expires_at, since refresh tokens are stored without one; they end by
        // revocation. The kind is part of the condition, so an access token cannot be used here.
        Rows row = db.run(QStringLiteral("SELECT user_id, code_hash FROM idp_tokens WHERE token_hash = ? AND "
                                         "kind = 'refresh' AND client_id = ? AND revoked_at IS NULL"),
                          {secure::tokenHash(refresh.toUtf8()), client.id});
        if (!row.next())
            return oauthError("invalid_grant");
        // The new token takes over the code hash of the refresh token, so a replay of the original
        // code revokes it too, however many refreshes lie between.
        const QByteArray access =
            issueToken(db, "access", row.value("user_id").toString(), client.id, row.value("code_hash"));
        transaction.commit();
        return json(tokenReply(access, {}));
    }
    return oauthError("unsupported_grant_type");
}

QHttpServerResponse revoke(Database& db, const HttpRequest& request, const ProviderClient& client) {
    const QUrlQuery form = formOf(request.body());
    if (!clientAuthenticated(request, form, client))
        return oauthError("invalid_client", Status::Unauthorized);
    // An unknown, missing or already revoked token gets the same empty object as a successful
    // revocation. Either kind can be given, and only the row of that token changes.
    const QString given = field(form, "token");
    if (!given.isEmpty())
        db.run(QStringLiteral(
                   "UPDATE idp_tokens SET revoked_at = ? WHERE token_hash = ? AND revoked_at IS NULL"),
               {nowMoment(), secure::tokenHash(given.toUtf8())});
    return json(Json::object());
}

// Runs a provider handler; a fault becomes a 500 with a log line that names the area only.
template <class F> RouteTable::Handler guarded(const char* area, F handler) {
    // The area is captured as a pointer and must outlive the route, as the string literals passed
    // below do. The handler is copied into the route.
    return [area, handler](const HttpRequest& request, QStringView, CallNote& note) -> QHttpServerResponse {
        // Set before the handler runs, so the note names the area even when the handler throws.
        note.area = QString::fromLatin1(area);
        try {
            return handler(request);
        } catch (const std::exception& fault) {
            qCCritical(lcSvcHttp).noquote() << "internal fault in" << area << "-" << fault.what();
            return emptyResponse(Status::InternalServerError);
        }
    };
}

} // namespace

// Each handler captures its own copy of client, because the parameter is gone once registration
// returns, while the routes go on being called. Methods are checked here, and a refused one is
// answered with the methods that are allowed.
void registerIdentityProviderRoutes(RouteTable& routes, Database& db, ProviderClient client) {
    routes.exact(QStringLiteral("/idp/authorize"),
                 guarded("idp-authorize", [&db, client](const HttpRequest& request) -> QHttpServerResponse {
                     if (request.method() == HttpRequest::Method::Get)
                         return authorizePage(db, request, client);
                     if (request.method() == HttpRequest::Method::Post)
                         return authorizeDecision(db, request);
                     return emptyResponse(Status::MethodNotAllowed, "GET, POST");
                 }));
    routes.exact(QStringLiteral("/idp/token"),
                 guarded("idp-token", [&db, client](const HttpRequest& request) -> QHttpServerResponse {
                     if (request.method() != HttpRequest::Method::Post)
                         return emptyResponse(Status::MethodNotAllowed, "POST");
                     return token(db, request, client);
                 }));
    routes.exact(QStringLiteral("/idp/revoke"),
                 guarded("idp-revoke", [&db, client](const HttpRequest& request) -> QHttpServerResponse {
                     if (request.method() != HttpRequest::Method::Post)
                         return emptyResponse(Status::MethodNotAllowed, "POST");
                     return revoke(db, request, client);
                 }));
}

bool writeProviderClientFile(const QString& path, const ProviderClient& client, const QString& host,
                             quint16 port) {
    const std::string base = QStringLiteral("http://%1:%2").arg(host).arg(port).toStdString();
    Json installed = Json::object();
    installed["client_id"] = client.id.toStdString();
    installed["client_secret"] = client.secret.toStdString();
    installed["auth_uri"] = base + "/idp/authorize";
    installed["token_uri"] = base + "/idp/token";
    installed["userinfo_uri"] = base + "/oauth2/v1/userinfo";
    // Listed without ports; a client adds the port it listens on, which allowedRedirect then
    // requires.
    installed["redirect_uris"] = Json::array({"http://127.0.0.1", "http://localhost"});
    Json file = Json::object();
    file["installed"] = installed;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a reader never meets
    // half a file and a failure leaves the old one untouched. A failed write also makes commit
    // return false, which is why the result of write is not tested.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const std::string text = file.dump(2) + "\n";
    out.write(text.data(), qsizetype(text.size()));
    return out.commit();
}

} // namespace velbrook::service
