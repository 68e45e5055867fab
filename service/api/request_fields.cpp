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

qsizetype characterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

QString leftCharacters(const QString& text, qsizetype maxChars) {
    qsizetype units = 0;
    for (qsizetype chars = 0; units < text.size() && chars < maxChars; ++chars) {
        const bool pair =
            text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units);
}

QString trimmedText(const nlohmann::ordered_json& body, const char* key, qsizetype maxChars) {
    QString value = text(body, key).trimmed();
    if (characterCount(value) > maxChars)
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
