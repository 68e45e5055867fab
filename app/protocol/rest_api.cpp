#include "rest_api.h"

#include "calls_under_way.h"
#include "localization.h"
#include "protocol_log.h"
#include "reply_gate.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <optional>

#ifndef VELBROOK_SERVICE_URL
#define VELBROOK_SERVICE_URL "http://127.0.0.1:8787"
#endif

namespace {

// The calls under way, by client; a client gone takes its own with it.
QList<std::pair<const RestApi*, QString>> underWay;

// Counts one call from its sending until its reply is back, or until the coroutine that waits for it is
// destroyed (its caller gone), whichever comes first.
class UnderWay {
public:
    UnderWay(const RestApi* api, QString path) : m_call(api, std::move(path)) { underWay.append(m_call); }
    ~UnderWay() { underWay.removeOne(m_call); }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;

private:
    std::pair<const RestApi*, QString> m_call;
};

QString pathPrefix(const QUrl& url) {
    QString prefix = url.path();
    while (prefix.endsWith(u'/'))
        prefix.chop(1);
    return prefix;
}

// A quoted header parameter: quotes and line breaks are percent-encoded, as browsers send file names.
QByteArray quotedParameter(const QString& text) {
    QByteArray out = text.toUtf8();
    out.replace('%', "%25").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

QString baseName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QHttpPart formPart(const QString& key, const QByteArray& body) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quotedParameter(key));
    part.setBody(body);
    return part;
}

QHttpPart filePart(const QString& key, const QString& fileName, const QByteArray& contentType,
                   const QByteArray& body) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      "form-data; name=" + quotedParameter(key) + "; filename=" + quotedParameter(fileName));
    part.setRawHeader("Content-Type", contentType);
    part.setBody(body);
    return part;
}

// Text fields first, then the file parts; nothing is built unless every part is ready.
std::unique_ptr<QHttpMultiPart> buildForm(UploadFields fields, const QString& accountEmail,
                                          QString& failure) {
    const auto email =
        std::find_if(fields.begin(), fields.end(), [](const auto& field) { return field.first == u"email"; });
    if (email == fields.end()) {
        fields.append(std::make_pair(QStringLiteral("email"), UploadValue(accountEmail)));
    } else {
        const QString* text = std::get_if<QString>(&email->second);
        if (std::holds_alternative<std::monostate>(email->second) || (text && text->isEmpty()))
            email->second = accountEmail;
    }

    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& [key, value] : fields) {
        if (const QString* text = std::get_if<QString>(&value))
            form->append(formPart(key, text->toUtf8()));
        else if (const qint64* number = std::get_if<qint64>(&value))
            form->append(formPart(key, QByteArray::number(*number)));
    }
    for (const auto& [key, value] : fields) {
        if (const UploadFile* file = std::get_if<UploadFile>(&value)) {
            const QString name = baseName(file->path);
            QFile source(file->path);
            if (!source.open(QIODevice::ReadOnly)) {
                failure = QStringLiteral("cannot read the file ") + name;
                return nullptr;
            }
            form->append(filePart(key, name, "image/jpg", source.readAll()));
        } else if (const QByteArray* bytes = std::get_if<QByteArray>(&value)) {
            form->append(filePart(key, QStringLiteral("uploaded_image.jpg"), "image/jpeg", *bytes));
        }
    }
    return form;
}

// Disconnects when it goes, with the coroutine frame whose values its slot writes to.
class ScopedConnection {
public:
    explicit ScopedConnection(QMetaObject::Connection connection) : m_connection(std::move(connection)) {}
    ~ScopedConnection() { QObject::disconnect(m_connection); }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

private:
    QMetaObject::Connection m_connection;
};

// Room held ahead for an announced length at most: a wrong header must not take the memory at once.
constexpr qint64 kMostReservedBytes = qint64(256) << 20;

// Appends what has arrived of the reply, in room held for its announced length (and the parser's
// padding), so that the body is neither copied again nor moved while it grows.
void takeArrived(QNetworkReply& reply, QByteArray& body) {
    if (body.isEmpty()) {
        const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (length > 0 && length <= kMostReservedBytes)
            body.reserve(qsizetype(length) + qsizetype(jsonPadding()));
    }
    const qint64 available = reply.bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype at = body.size();
    body.resize(at + qsizetype(available));
    const qint64 got = reply.read(body.data() + at, available);
    body.resize(at + qsizetype(std::max<qint64>(got, 0)));
}

} // namespace

int callsUnderWay() {
    return int(underWay.size());
}

QStringList callPathsUnderWay() {
    QStringList paths;
    for (const auto& call : std::as_const(underWay))
        paths << call.second;
    return paths;
}

RestApi::RestApi(QUrl serviceUrl, std::chrono::milliseconds transferTimeout)
    : m_serviceUrl(std::move(serviceUrl)), m_transferTimeout(transferTimeout) {
    holdLargeBlocksApart();
}

RestApi::~RestApi() {
    // Its replies go with its network manager without a word to the calls waiting for them.
    underWay.removeIf([this](const auto& call) { return call.first == this; });
}

QUrl RestApi::configuredServiceUrl() {
    return QUrl(QStringLiteral(VELBROOK_SERVICE_URL));
}

void RestApi::setSessionToken(const QString& token) {
    // A header value: anything but visible ASCII would break or extend the header.
    const bool printable = std::all_of(token.cbegin(), token.cend(),
                                       [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
    if (!printable) {
        qCWarning(lcProtocol) << "session token refused: not a header value";
        m_token.clear();
        return;
    }
    m_token = token.toLatin1();
}

RestApi::Call RestApi::jsonCall(QString path, QByteArray body) {
    Call call;
    call.kind = CallKind::Json;
    call.path = std::move(path);
    call.body = std::move(body);
    return call;
}

RestApi::Call RestApi::getCall(QString path) {
    Call call;
    call.kind = CallKind::Get;
    call.path = std::move(path);
    return call;
}

RestApi::Call RestApi::uploadCall(QString path, UploadFields fields, QString accountEmail) {
    Call call;
    call.kind = CallKind::Upload;
    call.path = std::move(path);
    call.fields = std::move(fields);
    call.accountEmail = std::move(accountEmail);
    return call;
}

QString RestApi::feedListPath(const QString& languageCode) {
    return QStringLiteral("feedlist/") + QString::fromLatin1(QUrl::toPercentEncoding(languageCode));
}

QString RestApi::currentLanguageCode() {
    return Localization::instance().languageCode();
}

QNetworkAccessManager& RestApi::network() {
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        // A redirected call is a failed call, not a second request somewhere else.
        m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *m_network;
}

QUrl RestApi::endpointUrl(const QString& path) const {
    QUrl url = m_serviceUrl;
    url.setPath(pathPrefix(m_serviceUrl) + QStringLiteral("/app1/") + path);
    return url;
}

QNetworkRequest RestApi::prepare(const QString& path) const {
    QNetworkRequest request(endpointUrl(path));
    request.setTransferTimeout(int(m_transferTimeout.count()));
    if (!m_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_token);
    return request;
}

QCoro::Task<bool> RestApi::exchange(Call call, DataReader read, ErrorHandler onError, bool onWorker) {
    QNetworkRequest request = prepare(call.path);
    const bool upload = call.kind == CallKind::Upload;
    QNetworkReply* sent = nullptr;
    if (call.kind == CallKind::Json) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        sent = network().post(request, call.body);
    } else if (call.kind == CallKind::Get) {
        sent = network().get(request);
    } else {
        QString failure;
        std::unique_ptr<QHttpMultiPart> form = buildForm(std::move(call.fields), call.accountEmail, failure);
        if (!form) {
            logCallFailure(true, call.path, failure);
            if (onError)
                onError(CallFailure::noReply());
            co_return false;
        }
        sent = network().post(request, form.get());
        form.release()->setParent(sent);
    }

    QPointer<QNetworkReply> reply(sent);
    ReceivedReply received;
    // A large answer is taken as it arrives: copied out at once at its end, it held this thread for
    // tens of milliseconds.
    const ScopedConnection arriving(onWorker ? QObject::connect(sent, &QIODevice::readyRead, sent,
                                                                [sent, &received] { takeArrived(*sent, received.body); })
                                             : QMetaObject::Connection());
    std::optional<UnderWay> counted(std::in_place, this, call.path);
    co_await sent;
    counted.reset();
    if (!reply) {
        logCallFailure(upload, call.path, QStringLiteral("the client was shut down"));
        if (onError)
            onError(CallFailure::noReply());
        co_return false;
    }
    received.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    received.error = reply->error();
    if (reply->isOpen() && onWorker)
        takeArrived(*reply, received.body);
    else if (reply->isOpen())
        received.body = reply->readAll();
    reply->deleteLater();
    if (!onWorker)
        co_return openEnvelope(upload, call.path, received, read, onError);
    // Converting a year of a large herd takes far longer than a frame, so a worker does it; it only reads
    // the bytes into records, and the failure reaches `onError` back on this thread. It takes the bytes
    // along and frees them there, as soon as they are parsed.
    std::optional<CallFailure> failed;
    const QString path = call.path;
    QFuture<bool> opened = QtConcurrent::run([upload, path, taken = std::move(received), &read, &failed]() mutable {
        bool ok = false;
        {
            // A year's list repeats its ear tags, names and days thousands of times: each is made once.
            const JsonTextSharing sharing;
            ok = openEnvelope(upload, path, taken, read, [&failed](const CallFailure& failure) { failed = failure; });
        }
        taken.body = QByteArray();
        // The worker's parser would keep the size of the largest reply it ever read.
        releaseJsonParser();
        giveBackFreedHeap();
        return ok;
    });
    const bool ok = co_await opened;
    if (failed && onError)
        onError(*failed);
    co_return ok;
}

std::optional<QUrl> RestApi::pictureUrl(const QString& folder, const QString& fileName) const {
    if (fileName.isEmpty() || fileName == u"." || fileName.contains(u'/') || fileName.contains(u'\\') ||
        fileName.contains(QStringLiteral(".."))) {
        qCDebug(lcProtocol) << "picture name refused";
        return std::nullopt;
    }
    QUrl url = m_serviceUrl;
    url.setQuery(QString());
    url.setFragment(QString());
    url.setPath(pathPrefix(m_serviceUrl) + folder + QString::fromLatin1(QUrl::toPercentEncoding(fileName)),
                QUrl::TolerantMode);
    return url;
}

std::optional<QUrl> RestApi::cowPhotoUrl(qint64 farmId, const QString& fileName) const {
    return pictureUrl(QStringLiteral("/cowimages/") + QString::number(farmId) + u'/', fileName);
}

std::optional<QUrl> RestApi::sirePhotoUrl(qint64 farmId, const QString& fileName, bool fromOwnHerd) const {
    if (fromOwnHerd)
        return cowPhotoUrl(farmId, fileName);
    return pictureUrl(QStringLiteral("/sireimages/") + QString::number(farmId) + u'/', fileName);
}

std::optional<QUrl> RestApi::logoUrl(const QString& fileName) const {
    return pictureUrl(QStringLiteral("/logos/"), fileName);
}
