/*
 * Defines the event categories and the lists of them offered for entry, the codes of calving and
 * insemination values, and how a recorded event is read, written and shown. A category's name is
 * the root of much of this: it is the wire code and, after "durum", the translation key. CowEvent
 * builds its title and icon from the category and refines them by the event's value or note,
 * falling back to the category's own. Values with stored codes are turned back by searching all()
 * for the matching rawValue.
 */
#include "event_records.h"

#include "enum_text.h"
#include "json_record.h"
#include "localization.h"

namespace {

QString translate(const QString& key) {
    return Localization::instance().translate(key);
}

} // namespace

namespace EventCat {

QList<Value> all() {
    return {DY, HG, DW, TY, KG, AY, SK, KA, GK, AB, KO, BA, DD};
}

QString name(Value value) {
    // The enumerator's own spelling is the result, so renaming one would change the wire code and
    // the translation key.
    return enumKey(value);
}

Value fromString(const QString& text) {
    return enumFromKey<Value>(text).value_or(DD);
}

QString title(Value value) {
    return translate(QStringLiteral("durum") + name(value));
}

QString icon(Value value) {
    switch (value) {
    case DY:
        return QStringLiteral("assets/icons/drm_dogum.png");
    case HG:
        return QStringLiteral("assets/icons/drm_hasta.png");
    case DW:
        return QStringLiteral("assets/icons/drm_deworm.png");
    case TY:
        return QStringLiteral("assets/icons/drm_tohumlama.png");
    case KG:
        return QStringLiteral("assets/icons/drm_kizginlik.png");
    case AY:
        return QStringLiteral("assets/icons/drm_asi.png");
    case SK:
        return QStringLiteral("assets/icons/drm_sut_kes.png");
    case KA:
        return QStringLiteral("assets/icons/drm_kuru_inek.png");
    case GK:
        return QStringLiteral("assets/icons/drm_gebe_kontrol.png");
    case AB:
        return QStringLiteral("assets/icons/drm_dusuk.png");
    case KO:
        return QStringLiteral("assets/icons/drm_kilo_tarti.png");
    case BA:
        return QStringLiteral("assets/icons/drm_besi.png");
    case DD:
        return QStringLiteral("assets/icons/drm_diger.png");
    }
    return {};
}

QList<Value> buzEvents() {
    return {HG, SK, KO, AY, DW, DD};
}

QList<Value> besiEvents() {
    return {HG, AY, KO, DW, DD};
}

QList<Value> tosunEvents(int months) {
    // 8 months still gets the short list; from 9 months BA is added.
    if (months <= 8)
        return {HG, AY, KO, DW, DD};
    return {HG, AY, KO, DW, BA, DD};
}

QList<Value> duveEvents(int months) {
    // Up to 8 months neither BA nor TY is offered, 9 to 11 adds BA, and 12 or more adds TY as
    // well.
    if (months <= 8)
        return {HG, KG, AY, KO, DW, DD};
    if (months <= 11)
        return {HG, KG, AY, KO, DW, BA, DD};
    return {HG, KG, TY, AY, KO, DW, BA, DD};
}

QList<Value> disiEvents() {
    return {DY, HG, KG, TY, KA, AY, KO, DW, DD};
}

QList<Value> openEvents(bool ka) {
    // The flag adds only KA; the rest of the list and its order stay the same.
    if (ka)
        return {DY, HG, KG, KA, TY, AY, KO, DW, BA, DD};
    return {DY, HG, KG, TY, AY, KO, DW, BA, DD};
}

QList<Value> tohumluEvents() {
    return {HG, KG, TY, GK, AY, KO, DW, DD};
}

QList<Value> gecSagmalEvents() {
    // The list for inseminated animals with KA added.
    return {HG, KG, TY, GK, KA, AY, KO, DW, DD};
}

QList<Value> gebeEvents150gun() {
    return {DY, HG, KG, TY, AB, GK, AY, KO, DW, DD};
}

QList<Value> gebeEvents185gun() {
    // The three pregnancy lists differ only in GK and KA: the 150-day one has GK alone, this one
    // has both, and the later one has KA alone.
    return {DY, HG, KG, TY, AB, GK, KA, AY, KO, DW, DD};
}

QList<Value> gebeEventsLater() {
    return {DY, HG, KG, TY, AB, KA, AY, KO, DW, DD};
}

QList<Value> calvingSoon() {
    return {DY, KA, AB, HG, AY, KO, DD};
}

QList<Value> topluDisiEvents() {
    return {DY, HG, KG, TY, AY, KO, DW, DD};
}

QList<Value> topluGebeEvents() {
    return {HG, KG, GK, KA, AY, KO, DD};
}

QList<Value> kuruEvents() {
    return {DY, HG, AB, AY, DW, DD};
}

} // namespace EventCat

namespace DogumScore {

QList<Value> all() {
    return {normal, guc, olu};
}

// The stored code is not the enumerator's number: olu is 2 in the enum but -1 in the event, so a
// plain cast would store the wrong value.
int rawValue(Value value) {
    switch (value) {
    case normal:
        return 0;
    case guc:
        return 1;
    case olu:
        return -1;
    }
    return 0;
}

Value fromRawValue(qint64 code) {
    // A search through all() keeps this the inverse of rawValue: -1 gives olu, while 7 matches
    // nothing and gives normal. A value missing from all() could not be read back.
    for (Value value : all()) {
        if (rawValue(value) == code)
            return value;
    }
    return normal;
}

QString labelKey(Value value) {
    switch (value) {
    case normal:
        return QStringLiteral("DogumScore_normal");
    case guc:
        // The label key says "zor" although the enumerator is guc, so it cannot be built from the
        // name.
        return QStringLiteral("DogumScore_zor");
    case olu:
        return QStringLiteral("DogumScore_olu");
    }
    return {};
}

QString text(Value value) {
    return translate(labelKey(value));
}

} // namespace DogumScore

namespace SemenType {

QList<Value> all() {
    return {suni, dogal};
}

int rawValue(Value value) {
    return value == dogal ? 1 : 0;
}

Value fromRawValue(qint64 code) {
    for (Value value : all()) {
        if (rawValue(value) == code)
            return value;
    }
    return suni;
}

QString text(Value value) {
    return translate(value == dogal ? QStringLiteral("Doğal") : QStringLiteral("Suni"));
}

} // namespace SemenType

QString CowEvent::catName() const {
    return cat ? EventCat::name(*cat) : QString();
}

QString EventCat::eventIcon(Value value, int deger) {
    // Only 1 and 0 have result icons; a check with any other value shows the plain GK icon.
    if (value == GK && deger == 1)
        return QStringLiteral("assets/icons/drm_gebe_true.png");
    if (value == GK && deger == 0)
        return QStringLiteral("assets/icons/drm_gebe_false.png");
    return icon(value);
}

QString CowEvent::icon() const {
    // Without a category there is no icon at all, whereas a log row falls back to the "other" one.
    return cat ? EventCat::eventIcon(*cat, deger) : QString();
}

QString CowEvent::evtTitle() const {
    if (!cat)
        return {};
    switch (*cat) {
    case EventCat::KO:
        return translate(QStringLiteral("durumKOr")) + u' ' + QString::number(deger) + QStringLiteral(" Kg");
    case EventCat::BA:
        return translate(QStringLiteral("durumBA")) + u' ' + QString::number(deger) + QStringLiteral(" Kg");
    case EventCat::GK:
        if (deger == 1)
            return translate(QStringLiteral("durumGKp"));
        if (deger == 0)
            return translate(QStringLiteral("durumGKn"));
        // A check without a known result leaves the switch and gets the category title, as does a
        // DD event with an empty note.
        break;
    case EventCat::DD:
        if (!not_.isEmpty())
            return not_;
        break;
    default:
        break;
    }
    return EventCat::title(*cat);
}

std::optional<CowEvent> CowEvent::fromJson(simdjson::dom::element json) {
    // Fails when id, hid or date is missing, as jsonRules requires them; the category is the
    // lenient field.
    std::optional<CowEvent> event = readRecord<CowEvent>(json);
    // A missing or null category reads as other, as an unknown code does.
    if (event)
        event->cat = event->cat.value_or(EventCat::DD);
    return event;
}

nlohmann::ordered_json CowEvent::toJson() const {
    // The field has to stay in the described list for reading, so it is written with the rest and
    // then removed.
    nlohmann::ordered_json j = writeRecord(*this);
    j.erase("deger2"); // read, never written
    return j;
}

QString TohumEvent::toString() const {
    return QStringLiteral("TohumEvent(id: %1, hid: %2, kupe: %3, name: %4, image: %5, tdate: %6, notes: %7)")
        .arg(QString::number(id), QString::number(hid), kupe, name, image, tdate, notes);
}

VELBROOK_JSON_RECORD(TohumEvent)
