#pragma once

#include "idp_client.h"
#include "service_process.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

// The browser of a provider sign-in, played by a test against the stand-in's identity provider: it shows
// the provider's page, approves or denies there and follows the redirect back to the app's listener.
namespace ProviderBrowser {

inline const QString kClientId = QStringLiteral("velbrook-desktop-dev");
inline const QString kClientSecret = QStringLiteral("velbrook-dev-client-secret");

inline QByteArray form(const QList<std::pair<QString, QString>>& items) {
    return IdpClient::formBody(items);
}

inline QString queryValue(const QUrl& url, const char* key) {
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// What the person at the browser does on the provider's page, and what reaches the app's listener.
struct Play {
    QString email;
    bool verified = true;
    bool deny = false;
    QString forgedState;    // not empty: the redirect back carries this state instead
    bool stealCode = false; // the code is tried at the token endpoint without the flow's verifier first
};

// The browser: the provider's pages through the stand-in, the redirect back by plain HTTP.
class Browser {
public:
    explicit Browser(ServiceProcess& service) : service_(service) {}

    Play play;
    QUrl opened;
    int iconStatus = 0;
    int redirectStatus = 0;
    QByteArray redirectPage;
    QList<QByteArray> stolenErrors;
    QUrl redirectedTo;

    bool open(const QUrl& url) {
        opened = url;
        // The flow waits for the redirect on the event loop; the browser acts once it does.
        QTimer::singleShot(0, [this, url] { visit(url); });
        return true;
    }

private:
    void visit(const QUrl& url) {
        const ServiceProcess::HttpReply shown =
            service_.send("GET", url.path() + QLatin1Char('?') + url.query(QUrl::FullyEncoded));
        const QString txn = QRegularExpression(QStringLiteral("name=\"txn\" value=\"([^\"]+)\""))
                                .match(QString::fromUtf8(shown.body))
                                .captured(1);
        QList<std::pair<QString, QString>> choice{
            {QStringLiteral("txn"), txn},
            {QStringLiteral("decision"), play.deny ? "deny" : "approve"},
            {QStringLiteral("email"), play.email},
            {QStringLiteral("name"), QStringLiteral("Ayşe Çiftçi")}};
        if (play.verified)
            choice.append({QStringLiteral("verified"), QStringLiteral("1")});
        const ServiceProcess::HttpReply decided = service_.send(
            "POST", QStringLiteral("/idp/authorize"), form(choice), {}, "application/x-www-form-urlencoded");
        QUrl back(QString::fromUtf8(decided.location));
        QUrl icon = back;
        icon.setPath(QStringLiteral("/favicon.ico"));
        icon.setQuery(QString());
        iconStatus = fetch(icon).first;
        if (play.stealCode) {
            const QString code = queryValue(back, "code");
            for (const QString& verifier : {QString(), QString(43, u'A')}) {
                QList<std::pair<QString, QString>> exchange{
                    {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                    {QStringLiteral("code"), code},
                    {QStringLiteral("redirect_uri"), queryValue(url, "redirect_uri")},
                    {QStringLiteral("client_id"), kClientId},
                    {QStringLiteral("client_secret"), kClientSecret}};
                if (!verifier.isEmpty())
                    exchange.append({QStringLiteral("code_verifier"), verifier});
                const ServiceProcess::HttpReply refused =
                    service_.send("POST", QStringLiteral("/idp/token"), form(exchange), {},
                                  "application/x-www-form-urlencoded");
                stolenErrors.append(
                    QByteArray::number(refused.status) + ' ' +
                    QJsonDocument::fromJson(refused.body).object().value(u"error").toString().toUtf8());
            }
        }
        if (!play.forgedState.isEmpty()) {
            QUrlQuery query(back);
            query.removeAllQueryItems(QStringLiteral("state"));
            query.addQueryItem(QStringLiteral("state"), play.forgedState);
            back.setQuery(query);
        }
        redirectedTo = back;
        std::tie(redirectStatus, redirectPage) = fetch(back);
    }

public:
    // A GET on a nested event loop, so that the listener of this same thread can answer it.
    std::pair<int, QByteArray> fetch(const QUrl& url) {
        QNetworkRequest request(url);
        request.setTransferTimeout(10000);
        std::unique_ptr<QNetworkReply> reply(network_.get(request));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

    ServiceProcess& service_;
    QNetworkAccessManager network_;
};

} // namespace ProviderBrowser
