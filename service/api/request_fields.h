#pragma once

#include <QString>
#include <QStringView>
#include <nlohmann/json.hpp>
#include <optional>

namespace velbrook::service::fields {

// Typed reads of request keys. A missing key or a value of another JSON type throws Refusal
// (svcerr_invalid); the optional forms accept an absent key or null.
QString text(const nlohmann::ordered_json& body, const char* key);
std::optional<QString> optionalText(const nlohmann::ordered_json& body, const char* key);
// A JSON integer (no fraction, no exponent) that fits 64 bits.
qint64 integer(const nlohmann::ordered_json& body, const char* key);
bool boolean(const nlohmann::ordered_json& body, const char* key);
const nlohmann::ordered_json& object(const nlohmann::ordered_json& body, const char* key);

// Characters as a person counts them: code points, so an emoji outside the basic plane is one, not two.
qsizetype characterCount(QStringView text);
// The first `maxChars` characters, never cutting a character in half.
QString leftCharacters(const QString& text, qsizetype maxChars);

// Trimmed text of at most `maxChars` characters, else svcerr_invalid.
QString trimmedText(const nlohmann::ordered_json& body, const char* key, qsizetype maxChars);

// A decimal id as the uploads send it ("12"): digits only, at most 18 of them.
std::optional<qint64> decimalId(const QString& text);

} // namespace velbrook::service::fields
