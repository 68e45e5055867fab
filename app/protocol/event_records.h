#pragma once

// The event family: what can happen to an animal (EventCat, with the category lists that the entry
// dialogs offer), one recorded event (CowEvent), the values of calving and insemination events
// (DogumScore, SemenType, stored by their codes) and an insemination with a given sire (TohumEvent).

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// The event categories in their fixed order; the order sorts every list built from them and is never
// sent. On the wire a category is its two-letter name.
namespace EventCat {
Q_NAMESPACE
QML_ELEMENT

enum Value { DY, HG, DW, TY, KG, AY, SK, KA, GK, AB, KO, BA, DD };
Q_ENUM_NS(Value)

QList<Value> all();
QString name(Value value);
// Exact, case-sensitive match of the code; anything else, the empty text included, reads as DD.
Value fromString(const QString& text);
// The translation of "durum" followed by the code.
QString title(Value value);
// The category's icon asset; a pregnancy check's event icon depends on its result (CowEvent::icon).
QString icon(Value value);
// The icon of one recorded event: a pregnancy check shows its result (1 pregnant, 0 not).
QString eventIcon(Value value, int deger);

// What the entry dialogs offer, by animal; each call gives a new list.
QList<Value> buzEvents();
QList<Value> besiEvents();
QList<Value> tosunEvents(int months);
QList<Value> duveEvents(int months);
QList<Value> disiEvents();
QList<Value> openEvents(bool ka = false);
QList<Value> tohumluEvents();
QList<Value> gecSagmalEvents();
QList<Value> gebeEvents150gun();
QList<Value> gebeEvents185gun();
QList<Value> gebeEventsLater();
QList<Value> calvingSoon();
QList<Value> topluDisiEvents();
QList<Value> topluGebeEvents();
QList<Value> kuruEvents();

} // namespace EventCat

template <> struct JsonEnum<EventCat::Value> {
    static constexpr auto decode = &EventCat::fromString;
    static constexpr auto encode = &EventCat::name;
};

// The difficulty of a calving, stored in the event's value by its code (a stillbirth is -1).
namespace DogumScore {
Q_NAMESPACE
QML_ELEMENT

enum Value { normal, guc, olu };
Q_ENUM_NS(Value)

QList<Value> all();
int rawValue(Value value);
// An unknown code reads as normal.
Value fromRawValue(qint64 code);
QString labelKey(Value value);
QString text(Value value);

} // namespace DogumScore

// Artificial insemination or natural service, stored in the event's value by its code.
namespace SemenType {
Q_NAMESPACE
QML_ELEMENT

enum Value { suni, dogal };
Q_ENUM_NS(Value)

QList<Value> all();
int rawValue(Value value);
// An unknown code reads as suni.
Value fromRawValue(qint64 code);
// The label through the lookup; the tables hold no key for it, so it shows as written.
QString text(Value value);

} // namespace SemenType

// One recorded event of one animal.
class CowEvent {
    Q_GADGET
    QML_VALUE_TYPE(cowEvent)
    Q_PROPERTY(QString cat READ catName)
    Q_PROPERTY(QString icon READ icon)
    Q_PROPERTY(QString evtTitle READ evtTitle)

public:
    VELBROOK_PROPERTY(qint64, id) = 0; // 0 for an event not yet stored
    VELBROOK_PROPERTY(qint64, hid) = 0;
    // Read from the service it is always set (DD for a missing or unknown code).
    std::optional<EventCat::Value> cat;
    VELBROOK_PROPERTY(QString, date); // "yyyy-MM-dd HH:mm:ss"
    // KO and BA: kilograms; GK: 1 pregnant, 0 not; DY: DogumScore code; TY: SemenType code.
    VELBROOK_PROPERTY(int, deger) = 0;
    VELBROOK_PROPERTY(int, deger2) = 0; // TY: the gestation length in days; read, never written
    VELBROOK_PROPERTY(QString, info);
    VELBROOK_PROPERTY(QString, not_); // the note

    QString catName() const; // "" without a category
    QString icon() const;
    QString evtTitle() const;

    static std::optional<CowEvent> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowEvent&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowEvent, (), (id, hid, cat, date, deger, deger2, info, not_))
template <>
inline constexpr auto jsonRules<CowEvent> =
    std::tuple{required(&CowEvent::id), required(&CowEvent::hid), required(&CowEvent::date)};

// An insemination with a given sire, as the sire catalogue lists them.
class TohumEvent {
    Q_GADGET
    QML_VALUE_TYPE(tohumEvent)

public:
    VELBROOK_PROPERTY(qint64, id) = 0; // the insemination event
    VELBROOK_PROPERTY(qint64, hid) = 0;
    VELBROOK_PROPERTY(QString, kupe);
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(QString, image);
    VELBROOK_PROPERTY(QString, tdate);
    VELBROOK_PROPERTY(QString, notes);

    QString toString() const;

    static std::optional<TohumEvent> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const TohumEvent&) const = default;
};
BOOST_DESCRIBE_STRUCT(TohumEvent, (), (id, hid, kupe, name, image, tdate, notes))
template <> inline constexpr auto jsonRules<TohumEvent> = allRequired;
