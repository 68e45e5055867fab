#pragma once

#include "call_failure.h"
#include "json_read.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <functional>

// One round trip as it came back: the HTTP status (0 without an answer), the transport error and the body.
struct ReceivedReply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
};

// Logs why a call gave nothing, never what its body held.
void logCallFailure(bool upload, const QString& path, const QString& reason);

// The reply gate: the envelope rules that every call shares. True when `read` took the reply's `data`;
// otherwise `onError`, when given, is told why.
bool openEnvelope(bool upload, const QString& path, const ReceivedReply& received,
                  const std::function<bool(simdjson::dom::element)>& read, const CallFailureHandler& onError);
