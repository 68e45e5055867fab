#include "request_fields.h"

#include "error_keys.h"
#include "refusal.h"

#include <limits>

namespace velbrook::service::fields {

namespace {

const nlohmann::ordered_json* find(const nlohmann::ordered_json& body, const char* key) {
    const auto it = body.find(key);
    return it == body.end() ? nullptr : &*it;
}

[[noreturn]] void invalid() {
    throw Refusal(errors::kInvalid);
}

} // namespace

QString text(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value || !value->is_string())
        invalid();
    return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<QString> optionalText(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        invalid();
    return QString::fromStdString(value->get_ref<const std::string&>());
}

qint64 integer(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value)
        invalid();
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<qint64>::max()))
            invalid();
        return qint64(number);
    }
    if (!value->is_number_integer())
        invalid();
    return value->get<qint64>();
}

bool boolean(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value || !value->is_boolean())
        invalid();
    return value->get<bool>();
}

const nlohmann::ordered_json& object(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value || !value->is_object())
        invalid();
    return *value;
}

QString trimmedText(const nlohmann::ordered_json& body, const char* key, qsizetype maxChars) {
    QString value = text(body, key).trimmed();
    if (value.size() > maxChars)
        invalid();
    return value;
}

std::optional<qint64> decimalId(const QString& text) {
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toLongLong();
}

} // namespace velbrook::service::fields
