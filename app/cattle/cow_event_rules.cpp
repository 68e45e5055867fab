/*
 * Converts between a stored event and the values of the dialog, and holds the checks made in
 * between. fromEvent unpacks deger, deger2 and the texts by category; refusal and earlyCalvingDays
 * judge the edited values; build packs them again with the help of degerOf. The two directions
 * must mirror each other: a category handled in one switch needs its match in the other, or
 * opening and saving an event would alter it.
 */
#include "cow_event_rules.h"

#include "date_extensions.h"
#include "event_days.h"
#include "string_extensions.h"

namespace CowEventRules {

namespace {

bool isWeight(std::optional<EventCat::Value> cat) {
    return cat == EventCat::KO || cat == EventCat::BA;
}

// Months after birth before the category can happen.
int monthsAfterBirth(std::optional<EventCat::Value> cat) {
    if (!cat)
        return 0;
    switch (*cat) {
    case EventCat::TY:
        return 10;
    case EventCat::KG:
        return 7;
    case EventCat::DY:
        return 17;
    case EventCat::AB:
    case EventCat::KA:
        return 16;
    case EventCat::BA:
        return 8;
    default:
        return 0;
    }
}

} // namespace

int wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // A number too large for an int fails as well and becomes 0, so as a weight it is refused.
    return ok ? value : 0;
}

std::optional<QString> refusal(const Values& values) {
    // Comes first, because the checks below depend on the category.
    if (!values.cat)
        return QStringLiteral("AddCowEvt_durumsec");
    // A weight of 5 passes and 4 does not; an empty text counts as 0 and is refused here too.
    if (isWeight(values.cat) && wholeNumber(values.info) < kMinWeight)
        return QStringLiteral("AddCowEvt_kiloerr");
    if (values.cat == EventCat::DD && values.note.isEmpty())
        return QStringLiteral("AddCowEvt_othererr");
    // Three more categories need the detail text; those not named here may leave it empty.
    if (values.info.isEmpty()) {
        if (values.cat == EventCat::HG)
            return QStringLiteral("AddCowEvt_sickerr");
        if (values.cat == EventCat::AY)
            return QStringLiteral("AddCowEvt_asierr");
        if (values.cat == EventCat::TY)
            return QStringLiteral("AddCowEvt_sireerr");
    }
    return std::nullopt;
}

std::optional<int> earlyCalvingDays(const Values& values, const QList<CowEvent>& events) {
    if (values.cat != EventCat::DY)
        return std::nullopt;
    const CowEvent* insemination = EventDays::latest(events, EventCat::TY);
    // Only the latest insemination is examined. If its id is not positive there is no result, and
    // no older one is tried.
    if (!insemination || insemination->id <= 0)
        return std::nullopt;
    const std::optional<int> days = EventDays::daysSince(insemination, values.date);
    // A calving on the day of the insemination or before it gives no result; 239 days still does,
    // 240 does not.
    if (!days || *days < 1 || *days > kEarlyCalvingDays)
        return std::nullopt;
    return days;
}

QDateTime minEventDate(const std::optional<QString>& birth, std::optional<EventCat::Value> cat,
                       const QDateTime& openedAt) {
    QDate candidate = openedAt.date().addYears(-5);
    if (birth) {
        // For TY, a birth on 2021-03-04 gives 2022-01-04. An unreadable birth keeps the five-year
        // limit.
        if (const std::optional<QDate> born = EventDays::dayOf(*birth))
            candidate = born->addMonths(monthsAfterBirth(cat));
    }
    // For a young animal the birth plus the months can lie ahead; the cap keeps the day of opening
    // selectable.
    return QDateTime(std::min(candidate, openedAt.date()), QTime(0, 0));
}

int degerOf(const Values& values) {
    if (!values.cat)
        return 0;
    // One integer means something different in each category: a flag, a number of days, a weight
    // or a code. Categories without such a value store 0.
    switch (*values.cat) {
    case EventCat::GK:
        return values.pregPositive ? 1 : 0;
    case EventCat::AB:
        return values.stillMilking ? 1 : 0;
    case EventCat::HG:
        return values.treatDays;
    case EventCat::KO:
    case EventCat::BA:
        return wholeNumber(values.info);
    case EventCat::DY:
        return DogumScore::rawValue(values.calvingScore);
    case EventCat::TY:
        return SemenType::rawValue(values.inseminationType);
    default:
        return 0;
    }
}

CowEvent build(const Values& values, qint64 id, qint64 hid) {
    CowEvent event;
    event.id = id;
    event.hid = hid;
    event.cat = values.cat;
    event.date = DateExtensions::dateTimeToDb(values.date);
    event.deger = degerOf(values);
    event.deger2 = values.cat == EventCat::TY ? values.gestDays : 0;
    // A weight is typed into the detail field but kept as the value; as a detail it would show twice.
    event.info = isWeight(values.cat) ? QString() : values.info;
    event.not_ = values.note;
    return event;
}

Values fromEvent(const CowEvent& event, int gest, const QDateTime& fallbackDate) {
    Values values;
    values.cat = event.cat;
    const std::optional<QDateTime> date = StringExtensions::toDate(event.date);
    values.date = date && date->isValid() ? *date : fallbackDate;
    values.note = event.not_;
    values.info = event.info;
    values.gestDays = gest;
    // An event without a category takes the DD path, which ends in the default branch and keeps
    // the defaults of Values.
    switch (event.cat.value_or(EventCat::DD)) {
    case EventCat::GK:
        values.pregPositive = event.deger == 1;
        break;
    case EventCat::AB:
        values.stillMilking = event.deger == 1;
        break;
    case EventCat::HG:
        // A stored 0 opens as 1 and is saved as 1 from then on.
        values.treatDays = std::clamp(event.deger, 1, 14);
        break;
    case EventCat::KO:
    case EventCat::BA:
        // Reverses build(), which leaves the detail empty for a weight: a stored 450 appears as
        // "450" and is read back as 450.
        values.info = QString::number(event.deger);
        break;
    case EventCat::DY:
        values.calvingScore = DogumScore::fromRawValue(event.deger);
        break;
    case EventCat::TY:
        values.inseminationType = SemenType::fromRawValue(event.deger);
        if (event.deger2 >= 1)
            values.gestDays = event.deger2;
        break;
    default:
        break;
    }
    return values;
}

} // namespace CowEventRules
