/*
 * Converts the two finance enumerations between value, wire name and translated label, and
 * supplies the JSON functions of the finance records. Both fromString overloads of an enumeration
 * go through fromOptionalName, so they agree on every text and differ only in that a missing one
 * can stay missing.
 */
#include "finance_records.h"

#include "enum_text.h"
#include "json_record.h"
#include "localization.h"

namespace {

// No text is no value; a text names a value or stands for the fallback.
template <class E> std::optional<E> fromOptionalName(const std::optional<QString>& text, E fallback) {
    if (!text)
        return std::nullopt;
    // An unknown text still yields a value: for PayMethod, "card" gives card and "Card" gives
    // cash.
    return enumFromKey<E>(*text).value_or(fallback);
}

} // namespace

namespace FinType {

QString name(Value value) {
    return enumKey(value);
}

Value fromString(const QString& text) {
    // The dereference is sound because the argument always holds a text, so fromOptionalName never
    // returns nullopt here.
    return *fromOptionalName(std::optional(text), gelir);
}

std::optional<Value> fromString(const std::optional<QString>& text) {
    return fromOptionalName(text, gelir);
}

QString title(Value value) {
    return Localization::instance().translate(value == gider ? QStringLiteral("Giderler")
                                                             : QStringLiteral("Gelirler"));
}

QString text(Value value) {
    return Localization::instance().translate(value == gider ? QStringLiteral("Gider") : QStringLiteral("Gelir"));
}

} // namespace FinType

namespace PayMethod {

QString name(Value value) {
    return enumKey(value);
}

Value fromString(const QString& text) {
    return *fromOptionalName(std::optional(text), cash);
}

std::optional<Value> fromString(const std::optional<QString>& text) {
    return fromOptionalName(text, cash);
}

QString labelKey(Value value) {
    switch (value) {
    case cash:
        return QStringLiteral("FinPay_Pesin");
    case card:
        return QStringLiteral("FinPay_Card");
    case vade:
        return QStringLiteral("FinPay_Vade");
    case taksit:
        return QStringLiteral("FinPay_Taksit");
    }
    // Reached only by a number outside the enumeration; a new enumerator needs its own case above.
    return {};
}

QString text(Value value) {
    return Localization::instance().translate(labelKey(value));
}

} // namespace PayMethod

VELBROOK_JSON_RECORD(FinItem)
VELBROOK_JSON_RECORD(FinResponse)
VELBROOK_JSON_RECORD(FinCatResponse)
