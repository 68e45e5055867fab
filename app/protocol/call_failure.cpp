/*
 * Turns a CallFailure into text for two readers, the log and the screen. A failure made by
 * badStatus(503) is described as "status 503", while failureKey() gives "error-network" for it.
 */
#include "call_failure.h"

QString CallFailure::describe() const {
    switch (kind) {
    case Kind::Refused:
        return key;
    case Kind::Status:
        return QStringLiteral("status ") + QString::number(status);
    case Kind::Lost:
        return QStringLiteral("answer lost");
    case Kind::NoReply:
        break;
    }
    return QStringLiteral("no usable reply");
}

QString failureKey(const std::optional<CallFailure>& failure, const QString& answeredNo) {
    if (failure && failure->kind == CallFailure::Kind::Refused && !failure->key.isEmpty())
        return failure->key;
    if (failure && failure->kind == CallFailure::Kind::Lost)
        return QStringLiteral("error-lost");
    // Reached with a failure too, when it is a bad status, no reply or a refusal with an empty
    // key; answeredNo is then ignored.
    if (!failure && !answeredNo.isEmpty())
        return answeredNo;
    return QStringLiteral("error-network");
}
