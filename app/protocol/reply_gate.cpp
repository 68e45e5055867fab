/*
 * Decides whether one finished round trip produced usable data. Transport and status are judged
 * first, then the JSON envelope, and only then does the caller's reader see `data`. The first
 * check that fails ends the call, logging a reason and handing the matching CallFailure to the
 * error handler.
 */
#include "reply_gate.h"

#include "protocol_log.h"

#include <QMetaEnum>

namespace {

QString errorName(QNetworkReply::NetworkError error) {
    // valueToKey gives null for a value the enum lacks, which becomes an empty name here.
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

} // namespace

void logCallFailure(bool upload, const QString& path, const QString& reason) {
    if (upload)
        qCDebug(lcProtocol).noquote() << "Upload error:" << reason << "(" + path + ")";
    else
        qCDebug(lcProtocol).noquote() << "farm service" << path << "gave no answer:" << reason;
}

// Both callbacks run on the calling thread, which is a worker when RestApi asks for that.
bool openEnvelope(bool upload, const QString& path, const ReceivedReply& received,
                  const std::function<bool(simdjson::dom::element)>& read,
                  const CallFailureHandler& onError) {
    // Returns false so that each check can end with `return fail(...)`. The reason is for the log;
    // the handler gets only the CallFailure.
    const auto fail = [&](const QString& reason, const CallFailure& failure) {
        logCallFailure(upload, path, reason);
        if (onError) {
            // A throwing handler must not escape: the call still ends as an ordinary failure.
            try {
                onError(failure);
            } catch (...) {
                qCWarning(lcProtocol).noquote() << "error handler of" << path << "threw";
            }
        }
        return false;
    };
    const CallFailure unusable = CallFailure::noReply();
    // Without a connection the request never went out; after it, a silence or a break leaves open
    // whether the service did what was asked.
    const bool neverSent = received.error == QNetworkReply::ConnectionRefusedError ||
        received.error == QNetworkReply::HostNotFoundError ||
        received.error == QNetworkReply::NetworkSessionFailedError ||
        received.error == QNetworkReply::TemporaryNetworkFailureError ||
        received.error == QNetworkReply::UnknownProxyError || received.error == QNetworkReply::ProxyNotFoundError ||
        received.error == QNetworkReply::ProxyConnectionRefusedError ||
        received.error == QNetworkReply::SslHandshakeFailedError;

    // Status 0 means no HTTP answer. ConnectionRefusedError is reported as noReply(), but
    // RemoteHostClosedError, not in the list above, as lost().
    if (received.status == 0)
        return fail(QStringLiteral("no reply, ") + errorName(received.error),
                    neverSent ? unusable : CallFailure::lost());
    // Only a 200 carries the envelope; a 2xx other than that is as much a failure as a 4xx.
    if (received.status != 200)
        return fail(QStringLiteral("status ") + QString::number(received.status),
                    CallFailure::badStatus(received.status));
    // Must follow the status test, because Qt sets an error for HTTP failures too: a 404 would
    // otherwise be reported as lost() instead of badStatus(404).
    if (received.error != QNetworkReply::NoError)
        return fail(QStringLiteral("reply broken off, ") + errorName(received.error), CallFailure::lost());

    simdjson::dom::element root;
    simdjson::dom::object envelope;
    if (!parseJsonDocument(std::string_view(received.body.constData(), size_t(received.body.size())), root,
                           size_t(received.body.capacity())) ||
        root.get_object().get(envelope))
        return fail(QStringLiteral("reply is not a JSON object"), unusable);

    QString errorText;
    simdjson::dom::element value;
    // A missing or null "error" counts as none; a non-text one fails the call even when data is
    // present.
    if (!envelope.at_key("error").get(value) && !value.is_null()) {
        std::string_view text;
        if (value.get_string().get(text))
            return fail(QStringLiteral("reply error is not a text"), unusable);
        errorText = QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    simdjson::dom::element data;
    // Data decides: with {"error":"x","data":5} the reader gets 5 and the error text is ignored.
    // The text matters only when data is missing or null, and an empty one is no refusal.
    if (envelope.at_key("data").get(data) || data.is_null()) {
        if (errorText.isEmpty())
            return fail(QStringLiteral("reply without data"), unusable);
        return fail(QStringLiteral("refused, ") + errorText, CallFailure::refused(errorText));
    }
    bool converted = false;
    // An exception from the reader counts as data of the wrong shape.
    try {
        converted = read(data);
    } catch (...) {
        converted = false;
    }
    return converted || fail(QStringLiteral("reply data of another shape"), unusable);
}
