#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace velbrook::service::fields {

// The longest text a key may carry, in characters, whichever endpoint sends it. Every text read below
// is held to it: longer is refused (svcerr_invalid), never cut. A key not listed is bounded by the body
// limit only (codes, names from fixed sets, passwords, provider tokens).
struct TextLimit {
    std::string_view key;
    qsizetype maxChars;
};
inline constexpr TextLimit kTextLimits[] = {
    {"kupe", 60},   {"eartag", 60}, {"cat", 60},     {"name", 64},    {"isim", 64},   {"isletme", 64},
    {"breed", 40},  {"dam", 100},   {"sire", 100},   {"info", 200},   {"einfo", 200}, {"title", 120},
    {"text", 2000}, {"not", 2000},  {"notes", 2000}, {"device", 200}, {"email", 254}, {"user", 254},
    {"birim", 8},
};
// The limit of `key`; 0 when it has none of its own.
qsizetype textLimit(std::string_view key);

// The largest amount a key may carry, in whole units (litres, the farm's currency), whichever endpoint
// sends it: a cow's milking, a whole-dairy record's litres, its prices and the incomes it books, a finance
// item. No dairy reaches them, and they keep every sum of stored hundredths far inside 64 bits.
struct AmountLimit {
    std::string_view key;
    qint64 maxUnits;
};
inline constexpr qint64 kMaxDairyLitres = 1'000'000;
inline constexpr qint64 kMaxMoney = 1'000'000'000;
inline constexpr AmountLimit kAmountLimits[] = {
    {"milk", 100},
    {"milked", kMaxDairyLitres}, {"unused", kMaxDairyLitres}, {"calves", kMaxDairyLitres},
    {"rsold", kMaxDairyLitres},  {"wsold", kMaxDairyLitres},
    {"rprice", kMaxMoney},       {"wprice", kMaxMoney},       {"rgelir", kMaxMoney},
    {"wgelir", kMaxMoney},       {"tutar", kMaxMoney},
};
// The limit of `key` in whole units; 0 when it has none.
qint64 amountLimit(std::string_view key);

// Typed reads of request keys. A missing key or a value of another JSON type throws Refusal
// (svcerr_invalid); the optional forms accept an absent key or null. Texts longer than their key's limit
// are refused.
QString text(const nlohmann::ordered_json& body, const char* key);
std::optional<QString> optionalText(const nlohmann::ordered_json& body, const char* key);
// An optional text whose absence means "": never null, so it can go into a NOT NULL column.
QString textOrEmpty(const nlohmann::ordered_json& body, const char* key);
// A JSON integer (no fraction, no exponent) that fits 64 bits.
qint64 integer(const nlohmann::ordered_json& body, const char* key);
bool boolean(const nlohmann::ordered_json& body, const char* key);
// A JSON number as whole hundredths, halves away from zero; a missing key or another type is
// svcerr_invalid. Nothing when it is larger (either way) than its key's limit: the endpoint refuses it
// with its own key.
std::optional<qint64> hundredths(const nlohmann::ordered_json& body, const char* key);
const nlohmann::ordered_json& object(const nlohmann::ordered_json& body, const char* key);

// Characters as a person counts them: code points, so an emoji outside the basic plane is one, not two.
qsizetype characterCount(QStringView text);
// The first `maxChars` characters, never cutting a character in half.
QString leftCharacters(const QString& text, qsizetype maxChars);

// The text of `key`, trimmed.
QString trimmedText(const nlohmann::ordered_json& body, const char* key);

// Dates as every endpoint takes them: "yyyy-MM-dd", or a date-time "yyyy-MM-dd HH:mm:ss" whose day is
// used. A text of another shape or not a real calendar date is svcerr_date; a value that is not a text is
// svcerr_invalid.
QDate date(const nlohmann::ordered_json& body, const char* key);
// A date-time as stored ("yyyy-MM-dd HH:mm:ss"); a date counts as its midnight. Errors as date().
QString dateTime(const nlohmann::ordered_json& body, const char* key);
// An absent or null key is nothing; any other value as date().
std::optional<QDate> optionalDate(const nlohmann::ordered_json& body, const char* key);

// A decimal id as the uploads send it ("12"): digits only, at most 18 of them.
std::optional<qint64> decimalId(const QString& text);

} // namespace velbrook::service::fields
