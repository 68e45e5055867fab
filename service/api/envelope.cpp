#include "envelope.h"

#include "database.h"
#include "spooled_body.h"

#include <QFileInfo>
#include <QtGlobal>
#include <array>
#include <charconv>

namespace velbrook::service {

Reply Reply::ok(nlohmann::ordered_json data) {
    // A success always carries a value; null would read as "no answer" on the client.
    Q_ASSERT(!data.is_null());
    return {std::string(), std::move(data), nullptr, {}, nullptr};
}

Reply Reply::okSpooled(std::shared_ptr<SpooledBody> envelope) {
    Q_ASSERT(envelope);
    return {std::string(), true, nullptr, {}, std::move(envelope)};
}

Reply Reply::refuse(std::string_view errorKey) {
    Q_ASSERT(!errorKey.empty());
    return {std::string(errorKey), nullptr, nullptr, {}, nullptr};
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
    if (deferred || spooled || !encoded.isEmpty())
        return;
    encoded = envelope();
    data = nullptr;
}

SpooledList::SpooledList(const Database& db, std::string_view head)
    : m_body(std::make_shared<SpooledBody>(QFileInfo(db.file()).path())) {
    m_body->append(R"({"error":"","data":)");
    m_body->append(head);
    m_body->append("[");
}

std::string& SpooledList::next() {
    m_body->collected();
    std::string& out = m_body->collecting();
    if (!m_first)
        out += ',';
    m_first = false;
    return out;
}

Reply SpooledList::finish(std::string_view tail) {
    m_body->append("]");
    m_body->append(tail);
    m_body->append("}");
    m_body->finish();
    return Reply::okSpooled(std::move(m_body));
}

namespace json_text {

namespace {

// The bytes a JSON string cannot hold as they are: controls, the quote and the backslash.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (std::size_t c = 0; c < 0x20; ++c)
        escaped[c] = true;
    escaped[std::size_t('"')] = true;
    escaped[std::size_t('\\')] = true;
    return escaped;
}();

void appendEscaped(std::string& out, char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\b':
        out += "\\b";
        break;
    case '\f':
        out += "\\f";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    default: {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
    }
}

} // namespace

void appendString(std::string& out, std::string_view utf8) {
    out += '"';
    // The runs between the bytes to escape go in whole: most texts are one run.
    const char* run = utf8.data();
    const char* const end = run + utf8.size();
    for (const char* at = run; at != end; ++at) {
        if (!kEscaped[static_cast<unsigned char>(*at)])
            continue;
        out.append(run, std::size_t(at - run));
        appendEscaped(out, *at);
        run = at + 1;
    }
    out.append(run, std::size_t(end - run));
    out += '"';
}

void appendInteger(std::string& out, qint64 value) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void appendHundredths(std::string& out, qint64 hundredths) {
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    out += std::to_string(hundredths / 100);
    const int cents = int(hundredths % 100);
    out += '.';
    out += char('0' + cents / 10);
    if (cents % 10)
        out += char('0' + cents % 10);
}

} // namespace json_text

} // namespace velbrook::service
