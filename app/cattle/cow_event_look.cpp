/*
 * Reads stored events for display: turns codes and date texts into values QML can use, and decides
 * whether a calving offers its calf. The QML versions of latestSire and offersCalf only unpack
 * objects and variants, then pass plain events to the functions in CowEventCard.
 */
#include "cow_event_look.h"

#include "clock.h"
#include "event_days.h"
#include "gadget_list_model.h"
#include "string_extensions.h"

namespace CowEventCard {

QString latestSire(const QList<CowEvent>& events) {
    const CowEvent* insemination = EventDays::latest(events, EventCat::TY);
    return insemination ? insemination->info : QString();
}

bool offersCalf(const CowEvent& event, const QDateTime& now) {
    if (event.cat != EventCat::DY || DogumScore::fromRawValue(event.deger) == DogumScore::olu)
        return false;
    const std::optional<int> days = EventDays::daysSince(&event, now);
    // Without a day count there is no offer. At 13 days the calf is still offered, at 14 no
    // longer.
    return days && *days < kCalfOfferDays;
}

} // namespace CowEventCard

int CowEventLook::category(const QString& code) {
    return code.isEmpty() ? -1 : int(EventCat::fromString(code));
}

QDateTime CowEventLook::moment(const QString& date) {
    return StringExtensions::toDate(date).value_or(QDateTime());
}

bool CowEventLook::isNatural(int deger) {
    return SemenType::fromRawValue(deger) == SemenType::dogal;
}

int CowEventLook::calvingScore(int deger) {
    return int(DogumScore::fromRawValue(deger));
}

QString CowEventLook::latestSire(QObject* events) {
    QList<CowEvent> list;
    // Null or an object of another type leaves the list empty, which gives an empty sire.
    if (const auto* model = qobject_cast<GadgetListModel*>(events)) {
        // Rows are copied in the model's order, which has to be newest first.
        for (int row = 0; row < model->count(); ++row)
            list << model->get(row).value<CowEvent>();
    }
    return CowEventCard::latestSire(list);
}

bool CowEventLook::offersCalf(const QVariant& event) {
    return event.canConvert<CowEvent>() && CowEventCard::offersCalf(event.value<CowEvent>(), Clock::now());
}
