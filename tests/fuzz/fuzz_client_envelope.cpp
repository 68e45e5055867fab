// The client's reply gate on arbitrary reply bodies: it must give a result or nothing, never crash.
#include "account_records.h"
#include "reply_converters.h"
#include "reply_gate.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReceivedReply received;
    received.status = 200;
    received.body = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));

    int errors = 0;
    const auto onError = [&errors](const CallFailure&) { ++errors; };
    std::optional<AccountSession> session;
    const bool accepted = openEnvelope(
        false, QStringLiteral("fuzz"), received,
        [&session](simdjson::dom::element e) {
            session = ReplyConverters::record<AccountSession>(e);
            return session.has_value();
        },
        onError);
    // Accepted means converted and nothing reported; anything else reports exactly once.
    if (accepted != session.has_value() || errors != (accepted ? 0 : 1))
        std::abort();

    std::optional<QList<SyncUser>> users;
    openEnvelope(
        false, QStringLiteral("fuzz"), received,
        [&users](simdjson::dom::element e) {
            users = ReplyConverters::list<SyncUser>(e);
            return users.has_value();
        },
        onError);
    return 0;
}
