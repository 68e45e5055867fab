#pragma once

#include "call_failure.h"
#include "endpoint.h"
#include "reply_converters.h"
#include "upload_fields.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

class QNetworkAccessManager;

// The one client of the farm service. Every call yields the converted `data` of the reply or nothing;
// nothing leaves as an exception and nothing is shown to the user. A JSON post or an upload that gives
// nothing tells its `onError` why (CallFailure: no usable reply, a status other than 200, or the
// service's refusal key); failureKey() turns that into the text key a screen shows. Every failure is
// logged without its body.
//
// Pass requests, paths and handlers freely as temporaries: every method copies what it needs before it
// returns its task. The RestApi itself must outlive the tasks it hands out.
class RestApi {
public:
    using ErrorHandler = CallFailureHandler;
    static constexpr std::chrono::milliseconds kTransferTimeout{30000};

    // `serviceUrl` is scheme, host and port of the farm service (a path prefix is kept); the endpoints
    // live under "/app1/". A call fails when no byte moves for `transferTimeout` (connecting included).
    explicit RestApi(QUrl serviceUrl, std::chrono::milliseconds transferTimeout = kTransferTimeout);
    ~RestApi();
    RestApi(const RestApi&) = delete;
    RestApi& operator=(const RestApi&) = delete;

    // The address this build talks to: the VELBROOK_SERVICE_URL build setting.
    static QUrl configuredServiceUrl();
    QUrl serviceUrl() const { return m_serviceUrl; }

    // Sent as "Authorization: Bearer <token>" on every call while one is held. The caller keeps the token
    // of a sign-in (AccountSession::token) in the credential storage and hands it over here.
    void setSessionToken(const QString& token);
    void clearSessionToken() { m_token.clear(); }
    bool hasSessionToken() const { return !m_token.isEmpty(); }

    // POSTs the request's JSON to "/app1/" + the endpoint's path and converts the reply's `data` by the
    // endpoint's conversion; the endpoints are the lines of the family catalogues (account_endpoints.h):
    //     co_await api.call(Endpoints::dlogin, request, onError)
    template <CatalogueEndpoint E>
    QCoro::Task<std::optional<typename E::Reply>> call(const E& endpoint, const typename E::Request& request,
                                                       ErrorHandler onError = {}) {
        return run<typename E::Reply>(jsonCall(QString::fromLatin1(endpoint.path), E::encode(request)),
                                      &E::decode, std::move(onError), onWorker<E>());
    }
    // GETs "/app1/" + path; any status but 200 gives nothing.
    template <class T> QCoro::Task<std::optional<T>> getRequest(QString path, ReplyConverter<T> convert) {
        return run<T>(getCall(std::move(path)), std::move(convert), {});
    }
    // POSTs `fields` as multipart/form-data, text fields first, then the file parts, each group in the
    // fields' order. A missing or empty "email" is filled with `accountEmail`. Failures are logged as
    // "Upload error: ...".
    template <class T>
    QCoro::Task<std::optional<T>> uploadRequest(QString path, ReplyConverter<T> convert, UploadFields fields,
                                                QString accountEmail, ErrorHandler onError = {}) {
        return run<T>(uploadCall(std::move(path), std::move(fields), std::move(accountEmail)),
                      std::move(convert), std::move(onError));
    }

    // A catalogue upload line with its form, e.g. SendImageRequest::toFields().
    template <auto Convert>
    QCoro::Task<std::optional<typename UploadEndpoint<Convert>::Reply>>
    upload(const UploadEndpoint<Convert>& endpoint, UploadFields fields, QString accountEmail,
           ErrorHandler onError = {}) {
        using E = UploadEndpoint<Convert>;
        return uploadRequest<typename E::Reply>(QString::fromLatin1(endpoint.path), &E::decode, std::move(fields),
                                                std::move(accountEmail), std::move(onError));
    }
    // A catalogue GET line with its last path segment.
    template <auto Convert>
    QCoro::Task<std::optional<typename GetEndpoint<Convert>::Reply>> get(const GetEndpoint<Convert>& endpoint,
                                                                         QString segment) {
        using E = GetEndpoint<Convert>;
        return getRequest<typename E::Reply>(QString::fromLatin1(endpoint.path) + segment, &E::decode);
    }

    // The feed catalogue in a language ("tr" or "en"; GET "feedlist/<code>"), read item by item with Item.
    template <JsonRecord Item> QCoro::Task<std::optional<QList<Item>>> feedList(const QString& languageCode) {
        return getRequest<QList<Item>>(feedListPath(languageCode), &ReplyConverters::list<Item>);
    }
    // The same in the interface language (the translation of "app_dil").
    template <JsonRecord Item> QCoro::Task<std::optional<QList<Item>>> feedList() {
        return feedList<Item>(currentLanguageCode());
    }

    // Picture addresses on the service host. The file name goes in as one percent-encoded path segment;
    // an empty name, or one with '/', '\' or "..", gives nothing.
    std::optional<QUrl> cowPhotoUrl(qint64 farmId, const QString& fileName) const;
    // A sire of the farm's own herd is an animal of the farm: its photos are in the animal folder.
    std::optional<QUrl> sirePhotoUrl(qint64 farmId, const QString& fileName, bool fromOwnHerd) const;
    std::optional<QUrl> logoUrl(const QString& fileName) const;

private:
    enum class CallKind { Json, Get, Upload };
    struct Call {
        CallKind kind = CallKind::Json;
        QString path;
        QByteArray body;
        UploadFields fields;
        QString accountEmail;
    };
    // Takes the reply's `data`; false when it has the wrong shape.
    using DataReader = std::function<bool(simdjson::dom::element)>;

    static Call jsonCall(QString path, QByteArray body);
    static Call getCall(QString path);
    static Call uploadCall(QString path, UploadFields fields, QString accountEmail);
    static QString feedListPath(const QString& languageCode);
    static QString currentLanguageCode();

    template <class E> static constexpr bool onWorker() {
        if constexpr (requires { E::decodesOnWorker; })
            return E::decodesOnWorker;
        else
            return false;
    }

    template <class T>
    QCoro::Task<std::optional<T>> run(Call call, ReplyConverter<T> convert, ErrorHandler onError,
                                      bool onWorker = false) {
        std::optional<T> result;
        DataReader read = [&result, &convert](simdjson::dom::element data) {
            result = convert(data);
            return result.has_value();
        };
        co_await exchange(std::move(call), std::move(read), std::move(onError), onWorker);
        co_return result;
    }

    // The request builder and the reply gate around one round trip; the gate runs on a worker when asked.
    QCoro::Task<bool> exchange(Call call, DataReader read, ErrorHandler onError, bool onWorker);
    QNetworkRequest prepare(const QString& path) const;
    QUrl endpointUrl(const QString& path) const;
    std::optional<QUrl> pictureUrl(const QString& folder, const QString& fileName) const;
    QNetworkAccessManager& network();

    QUrl m_serviceUrl;
    std::chrono::milliseconds m_transferTimeout;
    QByteArray m_token;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
