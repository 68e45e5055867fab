#include "event_log_records.h"

#include "json_record.h"
#include "localization.h"

std::optional<EventCow> EventCow::fromJson(simdjson::dom::element json) {
    std::optional<EventCow> cow = readRecord<EventCow>(json);
    if (!cow)
        return std::nullopt;
    qint64 tohum = 0;
    JsonReader r(json);
    r.defaulted("tohum", tohum);
    return r.result(std::move(*cow));
}

QString ListCowEvent::catName() const {
    return cat ? EventCat::name(*cat) : QString();
}

QString ListCowEvent::title() const {
    const Localization& tr = Localization::instance();
    if (!cat)
        return {};
    if (*cat == EventCat::KO) // the translation ends with its own blank
        return tr.translate(QStringLiteral("durumKOr")) + QString::number(deger) + QStringLiteral(" Kg");
    if (*cat == EventCat::GK && deger == 1)
        return tr.translate(QStringLiteral("durumGKp"));
    if (*cat == EventCat::GK && deger == 0)
        return tr.translate(QStringLiteral("durumGKn"));
    if (*cat == EventCat::DD && !not_.isEmpty())
        return not_;
    return EventCat::title(*cat);
}

QString ListCowEvent::icon() const {
    // Unlike one animal's event, a log row without a category shows the "other" icon.
    return cat ? EventCat::eventIcon(*cat, deger) : QStringLiteral("assets/icons/drm_diger.png");
}

VELBROOK_JSON_RECORD(ListCowEvent)
