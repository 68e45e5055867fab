/*
 * Turns the keys of a parsed JSON request into typed values, or throws a Refusal that ends the
 * handler's call. Each typed read looks its key up through find, checks the JSON type and then
 * applies the limit its key has in the header's tables. Text reads share limitedText, and the date
 * reads build on text, so a value of the wrong type is refused before it is parsed as a date. An
 * amount out of range is the exception: it comes back as nothing, for the caller to refuse.
 */
#include "request_fields.h"

#include "error_keys.h"
#include "refusal.h"
#include "time_text.h"

#include <cmath>
#include <limits>

namespace velbrook::service::fields {

namespace {

// The pointer leads into `body`, so it holds only while `body` lives unchanged. A body that is not
// an object has no keys and gives null.
const nlohmann::ordered_json* find(const nlohmann::ordered_json& body, const char* key) {
    const auto it = body.find(key);
    return it == body.end() ? nullptr : &*it;
}

// Callers dereference their pointer right after this check, so it must never return.
[[noreturn]] void invalid() {
    throw Refusal(errors::kInvalid);
}

// The key's text, held to its limit before it is converted: a UTF-8 text has at least as many bytes as
// characters, so a short one needs no count.
QString limitedText(const nlohmann::ordered_json& value, const char* key) {
    const std::string& bytes = value.get_ref<const std::string&>();
    QString text = QString::fromStdString(bytes);
    const qsizetype limit = textLimit(key);
    // For "eartag", limit 60, 40 two-byte letters are 80 bytes, so they are counted and pass as
    // 40; 61 ASCII letters are refused.
    if (limit > 0 && qsizetype(bytes.size()) > limit && characterCount(text) > limit)
        invalid();
    // Never null: a null QString binds as SQL NULL.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

qsizetype textLimit(std::string_view key) {
    for (const TextLimit& limit : kTextLimits) {
        if (limit.key == key)
            return limit.maxChars;
    }
    return 0;
}

qint64 amountLimit(std::string_view key) {
    for (const AmountLimit& limit : kAmountLimits) {
        if (limit.key == key)
            return limit.maxUnits;
    }
    return 0;
}

QString text(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value || !value->is_string())
        invalid();
    return limitedText(*value, key);
}

std::optional<QString> optionalText(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    // Null counts as absent, but a number or an object is still refused.
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        invalid();
    return limitedText(*value, key);
}

QString textOrEmpty(const nlohmann::ordered_json& body, const char* key) {
    return optionalText(body, key).value_or(QStringLiteral(""));
}

qint64 integer(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value)
        invalid();
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // signed maximum would wrap to a negative number.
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

std::optional<qint64> hundredths(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value || !value->is_number())
        invalid();
    const double units = value->get<double>();
    // Unlike a text without a limit, an amount whose key is not listed is never accepted: its
    // limit of 0 gives nothing.
    const qint64 limit = amountLimit(key);
    // Compared before the conversion, which is undefined past 64 bits.
    if (!std::isfinite(units) || limit <= 0 || std::fabs(units) > double(limit) + 0.005)
        return std::nullopt;
    const qint64 cents = std::llround(units * 100.0);
    // The exact check, after rounding. With "milk" at 100, 100.004 passes the coarse check and
    // rounds to 10000, which is accepted; 100.006 has already failed there. Negative amounts are
    // held to the same size.
    if (cents > limit * 100 || cents < -limit * 100)
        return std::nullopt;
    return cents;
}

const nlohmann::ordered_json& object(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value || !value->is_object())
        invalid();
    return *value;
}

qsizetype characterCount(QStringView text) {
    qsizetype count = text.size();
    // Only a complete surrogate pair counts as one; a lone half counts as a character of its own.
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
        // Taking 2 characters of "a", an emoji and "b" moves 1 unit, then 2, so the cut falls
        // after the emoji at unit 3.
        const bool pair =
            text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units);
}

// The limit applies before trimming, so surrounding spaces count towards it.
QString trimmedText(const nlohmann::ordered_json& body, const char* key) {
    const QString value = text(body, key).trimmed();
    return value.isNull() ? QStringLiteral("") : value;
}

QDate date(const nlohmann::ordered_json& body, const char* key) {
    const std::optional<DayAndTime> parsed = parseDayOrDateTime(text(body, key));
    if (!parsed)
        throw Refusal(errors::kDate);
    return parsed->day;
}

QString dateTime(const nlohmann::ordered_json& body, const char* key) {
    const std::optional<DayAndTime> parsed = parseDayOrDateTime(text(body, key));
    if (!parsed)
        throw Refusal(errors::kDate);
    return parsed->text();
}

std::optional<QDate> optionalDate(const nlohmann::ordered_json& body, const char* key) {
    const nlohmann::ordered_json* value = find(body, key);
    if (!value || value->is_null())
        return std::nullopt;
    return date(body, key);
}

std::optional<qint64> decimalId(const QString& text) {
    // Eighteen nines are below the 64-bit maximum, so the conversion cannot overflow. Leading
    // zeros are accepted: "007" gives 7.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toLongLong();
}

} // namespace velbrook::service::fields
