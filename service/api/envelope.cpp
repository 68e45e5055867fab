#include "envelope.h"

#include <QtGlobal>

namespace velbrook::service {

Reply Reply::ok(nlohmann::ordered_json data) {
    // A success always carries a value; null would read as "no answer" on the client.
    Q_ASSERT(!data.is_null());
    return {std::string(), std::move(data), nullptr, {}};
}

Reply Reply::refuse(std::string_view errorKey) {
    Q_ASSERT(!errorKey.empty());
    return {std::string(errorKey), nullptr, nullptr, {}};
}

Reply Reply::after(std::function<void()> work, std::function<Reply(RequestContext&)> finish) {
    Reply reply;
    reply.deferred = std::make_shared<Deferred>(Deferred{std::move(work), std::move(finish)});
    return reply;
}

QByteArray Reply::envelope() const {
    if (!encoded.isEmpty())
        return encoded;
    // Written piece by piece: a copy of a long list into an envelope object would cost as much as the dump.
    // Stored texts are valid UTF-8; replacing rather than throwing keeps a bad byte from failing the reply.
    constexpr auto kReplace = nlohmann::ordered_json::error_handler_t::replace;
    const std::string text = "{\"error\":" + nlohmann::ordered_json(error).dump(-1, ' ', false, kReplace) +
                             ",\"data\":" + data.dump(-1, ' ', false, kReplace) + "}";
    return QByteArray(text.data(), qsizetype(text.size()));
}

void Reply::encode() {
    if (deferred)
        return;
    encoded = envelope();
    data = nullptr;
}

} // namespace velbrook::service
