#include "reply_gate.h"

#include "protocol_log.h"

#include <QMetaEnum>

namespace {

QString errorName(QNetworkReply::NetworkError error) {
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

} // namespace

void logCallFailure(bool upload, const QString& path, const QString& reason) {
    if (upload)
        qCDebug(lcProtocol).noquote() << "Upload error:" << reason << "(" + path + ")";
    else
        qCDebug(lcProtocol).noquote() << "farm service" << path << "gave no answer:" << reason;
}

bool openEnvelope(bool postsJson, bool upload, const QString& path, const ReceivedReply& received,
                  const std::function<bool(simdjson::dom::element)>& read,
                  const std::function<void(const QString&)>& onError) {
    const auto fail = [&](const QString& reason) {
        logCallFailure(upload, path, reason);
        return false;
    };
    // Catalogue reads stay silent; a JSON call or an upload whose caller asked for them gets the refusal.
    const auto report = [&](const QString& text) {
        if ((!postsJson && !upload) || !onError)
            return;
        try {
            onError(text);
        } catch (...) {
            qCWarning(lcProtocol).noquote() << "error handler of" << path << "threw";
        }
    };

    if (received.status == 0)
        return fail(QStringLiteral("no reply, ") + errorName(received.error));
    if (received.status < 200 || received.status > 299)
        return fail(QStringLiteral("status ") + QString::number(received.status));
    if (received.error != QNetworkReply::NoError)
        return fail(QStringLiteral("reply broken off, ") + errorName(received.error));
    if (received.status != 200) {
        report(QStringLiteral("Network Error: ") + QString::number(received.status));
        return fail(QStringLiteral("status ") + QString::number(received.status));
    }

    simdjson::dom::element root;
    simdjson::dom::object envelope;
    if (!parseJsonDocument(std::string_view(received.body.constData(), size_t(received.body.size())), root) ||
        root.get_object().get(envelope))
        return fail(QStringLiteral("reply is not a JSON object"));

    QString errorText;
    simdjson::dom::element value;
    if (!envelope.at_key("error").get(value) && !value.is_null()) {
        std::string_view text;
        if (value.get_string().get(text))
            return fail(QStringLiteral("reply error is not a text"));
        errorText = QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    simdjson::dom::element data;
    if (envelope.at_key("data").get(data) || data.is_null()) {
        if (errorText.isEmpty())
            return fail(QStringLiteral("reply without data"));
        report(errorText);
        return fail(QStringLiteral("refused, ") + errorText);
    }
    bool converted = false;
    try {
        converted = read(data);
    } catch (...) {
        converted = false;
    }
    return converted || fail(QStringLiteral("reply data of another shape"));
}
