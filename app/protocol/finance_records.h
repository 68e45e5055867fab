#pragma once

// The finance family: income and expense items, the two books they belong to, how they are paid, the
// items of a period with the books' totals, and the category names in use.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// The book of an item; travels as the value's name.
namespace FinType {
Q_NAMESPACE
QML_ELEMENT

enum Value { gelir, gider };
Q_ENUM_NS(Value)

QString name(Value value);
// Exact, case-sensitive match of the name; any other text reads as gelir.
Value fromString(const QString& text);
std::optional<Value> fromString(const std::optional<QString>& text);
// The plural heading and the singular label; no table holds these keys, so they show as they are.
QString title(Value value);
QString text(Value value);

} // namespace FinType

template <> struct JsonEnum<FinType::Value> {
    static constexpr auto decode = static_cast<FinType::Value (*)(const QString&)>(&FinType::fromString);
    static constexpr auto encode = &FinType::name;
};

// How an item is paid; travels as the value's name.
namespace PayMethod {
Q_NAMESPACE
QML_ELEMENT

enum Value { cash, card, vade, taksit };
Q_ENUM_NS(Value)

QString name(Value value);
// Exact, case-sensitive match of the name; any other text reads as cash.
Value fromString(const QString& text);
std::optional<Value> fromString(const std::optional<QString>& text);
QString labelKey(Value value);
// The label in the current language.
QString text(Value value);

} // namespace PayMethod

template <> struct JsonEnum<PayMethod::Value> {
    static constexpr auto decode = static_cast<PayMethod::Value (*)(const QString&)>(&PayMethod::fromString);
    static constexpr auto encode = &PayMethod::name;
};

// One income or expense item.
class FinItem {
    Q_GADGET
    QML_VALUE_TYPE(finItem)

public:
    VELBROOK_PROPERTY(qint64, id) = 0; // 0 for an item not yet saved
    Q_PROPERTY(FinType::Value type READ typeOrGelir)
    std::optional<FinType::Value> type;
    Q_PROPERTY(double tutar READ tutarOrZero) // the amount
    std::optional<double> tutar;
    Q_PROPERTY(QString cat READ catText) // category name
    std::optional<QString> cat;
    VELBROOK_PROPERTY(QString, notes);
    Q_PROPERTY(QString gdate READ gdateText) // transaction date, year-month-day
    std::optional<QString> gdate;
    Q_PROPERTY(QString pdate READ pdateText) // paid on, or due on while unpaid
    std::optional<QString> pdate;
    Q_PROPERTY(PayMethod::Value method READ methodOrCash)
    std::optional<PayMethod::Value> method;
    VELBROOK_PROPERTY(int, paid) = 1; // 1 paid, 0 not yet

    FinType::Value typeOrGelir() const { return type.value_or(FinType::gelir); }
    double tutarOrZero() const { return tutar.value_or(0); }
    QString catText() const { return cat.value_or(QString()); }
    QString gdateText() const { return gdate.value_or(QString()); }
    QString pdateText() const { return pdate.value_or(QString()); }
    PayMethod::Value methodOrCash() const { return method.value_or(PayMethod::cash); }

    static std::optional<FinItem> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const FinItem&) const = default;
};
BOOST_DESCRIBE_STRUCT(FinItem, (), (id, type, tutar, cat, notes, gdate, pdate, method, paid))

// The items of one book in a period, with the totals of both books in that period.
struct FinResponse {
    QList<FinItem> list;
    double gelir = 0;
    double gider = 0;

    static std::optional<FinResponse> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const FinResponse&) const = default;
};
BOOST_DESCRIBE_STRUCT(FinResponse, (), (list, gelir, gider))

// The category names in use, per book.
struct FinCatResponse {
    QList<QString> gelir;
    QList<QString> gider;

    static std::optional<FinCatResponse> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const FinCatResponse&) const = default;
};
BOOST_DESCRIBE_STRUCT(FinCatResponse, (), (gelir, gider))
