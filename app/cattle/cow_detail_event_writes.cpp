// The detail pane's writes of events and reminders, and the reloads that follow them.
#include "account_records.h"
#include "app_controller.h"
#include "cattle_log.h"
#include "cattle_vm.h"
#include "clock.h"
#include "cow_card_rules.h"
#include "cow_detail_controller.h"
#include "cow_detail_endpoints.h"
#include "cow_detail_requests.h"
#include "cowlist_controller.h"
#include "event_endpoints.h"
#include "event_requests.h"
#include "id_list.h"
#include "named_timer.h"
#include "registry.h"
#include "reminder_endpoints.h"
#include "reminder_requests.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

// DY counts whatever its value, AB only with deger 1. An event without a category matches neither,
// since an empty optional equals no value.
bool startsLactation(const CowEvent& event) {
    return event.cat == EventCat::DY || (event.cat == EventCat::AB && event.deger == 1);
}

// The categories after whose writes setKiloData has to run again.
bool isWeight(const CowEvent& event) {
    return event.cat == EventCat::KO || event.cat == EventCat::BA;
}

} // namespace

// isLatestOfCategory relies on this order, so a changed list has to pass through here before it is
// stored. On the same date the higher id leads: 12 comes before 9.
void CowDetayCtrl::sortEvents(QList<CowEvent>& events) const {
    std::stable_sort(events.begin(), events.end(), [](const CowEvent& a, const CowEvent& b) {
        if (a.date != b.date)
            return a.date > b.date;
        return a.id > b.id;
    });
}

// A new event (id below 1) is measured against the newest stored one of its category: with that on
// the 10th, one on the 11th gives true and one on the 10th false; with none stored it is true. For
// a stored event the date and deger are compared with the list's copy: an edit that leaves both
// alone gives false, as does an id the list does not hold.
bool CowDetayCtrl::isLatestEvent(const CowEvent& event) const {
    if (!event.cat || *event.cat == EventCat::DD)
        return false;
    if (event.id < 1) {
        const CowEvent* latest = nullptr;
        for (const CowEvent& stored : cowEvents()) {
            if (stored.cat == event.cat && (!latest || stored.date > latest->date))
                latest = &stored;
        }
        return !latest || latest->id == event.id || event.date > latest->date;
    }
    const auto same = std::find_if(cowEvents().begin(), cowEvents().end(),
                                   [&](const CowEvent& stored) { return stored.id == event.id; });
    if (same == cowEvents().end())
        return false;
    return same->date != event.date || same->deger != event.deger;
}

// The list keeps newest first, so the first event of the category is its latest.
bool CowDetayCtrl::isLatestOfCategory(const CowEvent& event) const {
    if (!event.cat || *event.cat == EventCat::DD)
        return false;
    for (const CowEvent& stored : cowEvents()) {
        if (stored.cat == event.cat)
            return stored.id == event.id;
    }
    return false;
}

QCoro::Task<WriteOutcome> CowDetayCtrl::addCowEvent(CowEvent event) {
    const std::optional<qint64> animal = writableId();
    // An event on its way out takes no change.
    if (!animal || (event.hid != 0 && event.hid != *animal) || eventsDeleting_.contains(event.id))
        co_return false;
    // A hid of 0 means the event names no animal yet and takes the one shown; an event naming a
    // different animal was refused above.
    event.hid = *animal;
    // Has to be judged before the list changes: once showAddedEvent has run, the event would be
    // compared with itself. The request carries the result too.
    const bool latest = isLatestEvent(event);
    const quint64 stamp = shown_;
    const AddEventRequest request{user().farmId(), user().email, event, latest};
    const Sent<qint64> sent = co_await send(Endpoints::addcowevt, request);
    if (sent.gone)
        co_return false;
    // The reply is the stored event's id; anything below 1 counts as a refusal, just like no
    // reply.
    const std::optional<qint64>& id = sent.reply;
    if (!id || *id < 1) {
        co_return refused("addcowevt", sent.failure);
    }
    writeStored();
    if (isCurrent(stamp))
        showAddedEvent(event, *id);
    // The row follows even when another animal is shown by now; that animal's pane is left alone.
    if (latest)
        co_await followLatestWrite(*animal, event.cat);
    // Nothing of the controller is touched after the wait for the row, since it may be gone by
    // then. The outcome stays true however that reload ended, because the event itself is stored.
    co_return true;
}

// Works on a copy and hands the whole list back. A new event takes the id the service gave; a
// changed one replaces its stored copy, and if that has left the list meanwhile it is not added
// again.
void CowDetayCtrl::showAddedEvent(CowEvent event, qint64 id) {
    QList<CowEvent> events = cowEvents();
    if (event.id < 1) {
        event.id = id;
        events.prepend(event);
    } else {
        const auto same = std::find_if(events.begin(), events.end(),
                                       [&](const CowEvent& stored) { return stored.id == event.id; });
        if (same != events.end()) {
            // An insemination's gestation went with the request; what was not sent stays as stored.
            if (event.cat != EventCat::TY || event.deger2 < 1)
                event.deger2 = same->deger2;
            *same = event;
        }
    }
    // Needed for both cases: a new event may be dated before those already listed, and an edit may
    // have moved the date.
    sortEvents(events);
    cowEvents_.setItems(std::move(events));
    if (isWeight(event))
        setKiloData();
    if (startsLactation(event)) {
        getCowSagmalDonem(); // started, not awaited
        appendSection(QStringLiteral("milk"));
    }
}

// startWrite stands last in the condition, so the id is marked only when nothing else refuses the
// write. From there each path has to call endWrite, except when the controller is gone and its
// marks with it.
QCoro::Task<WriteOutcome> CowDetayCtrl::deleteCowEvent(CowEvent event) {
    const std::optional<qint64> animal = writableId();
    if (!animal || event.hid != *animal || event.id < 1 || !startWrite(eventsDeleting_, event.id))
        co_return false;
    // Taking away the latest of its category changes the animal's state as much as adding one.
    const bool latest = isLatestOfCategory(event);
    const quint64 stamp = shown_;
    const DelEventRequest request{user().farmId(), event.hid, event.id, event.catName(), latest};
    const Sent<bool> sent = co_await send(Endpoints::delcowevt, request);
    if (sent.gone)
        co_return false;
    const std::optional<bool>& answer = sent.reply;
    // An empty optional also differs from true, so no answer and an answer of false are both
    // treated as refusals.
    if (answer != true) {
        endWrite(eventsDeleting_, event.id);
        co_return refused("delcowevt", sent.failure);
    }
    writeStored();
    // The list belongs to the opening the delete was asked from; when the stamp has moved on, the
    // list is another load's and is left alone.
    if (isCurrent(stamp)) {
        QList<CowEvent> events = cowEvents();
        events.removeIf([&](const CowEvent& stored) { return stored.id == event.id; });
        cowEvents_.setItems(std::move(events));
        if (isWeight(event))
            setKiloData();
        if (event.cat == EventCat::DY)
            getCowSagmalDonem(); // started, not awaited
    }
    // Lifted once the list has dropped the event, but before the wait for the row, after which the
    // controller may no longer exist.
    endWrite(eventsDeleting_, event.id);
    if (latest)
        co_await followLatestWrite(*animal, event.cat);
    co_return true;
}

// The service derived the new state with its answer: the row, and with it the pane's state cards, follow
// before the write ends.
QCoro::Task<void> CowDetayCtrl::followLatestWrite(qint64 animal, std::optional<EventCat::Value> cat) {
    // The timer starts before the wait below, so its delay counts from the event's answer and not
    // from the end of the row's reload. It keeps the animal's id, not the row shown, which may
    // have changed when it fires.
    if (cat == EventCat::KG || cat == EventCat::TY || cat == EventCat::KA) {
        runLater(this, QStringLiteral("notifReloadTimer"), kNotifReloadMs, Qt::PreciseTimer, [this, animal] {
            updateNotifList(animal); // started, not awaited
        });
    }
    co_await reloadRow(animal);
}

// Compares the animal's id rather than the opening's stamp, so the reply still serves when the
// same animal was closed and opened again. No answer keeps the present list.
QCoro::Task<void> CowDetayCtrl::updateNotifList(qint64 animal) {
    const CowInfoRequest request{user().farmId(), animal};
    const quint64 writes = writesStored_;
    QPointer<CowDetayCtrl> self(this);
    std::optional<QList<CowNotif>> notifs = co_await session().call(Endpoints::cownotifs, request);
    if (!self || !notifs || !listCow_ || listCow_->id != animal)
        co_return;
    // A write stored during the wait may be missing from this reply, so the list is asked for
    // again until no write falls in between: with 4 at sending and 5 at the reply it asks once
    // more, with 5 and 5 it takes the list. The count is shared, so an event's write has the same
    // effect.
    if (writes != writesStored_) {
        co_await updateNotifList(animal);
        co_return;
    }
    cowNotifs_.setItems(std::move(*notifs));
}

QCoro::Task<WriteOutcome> CowDetayCtrl::addCowNotif(CowNotif notif) {
    const std::optional<qint64> animal = writableId();
    if (!animal)
        co_return false;
    const quint64 stamp = shown_;
    NewNotifRequest request{user().farmId(), *animal, notif.start, notif.title, notif.text};
    const Sent<qint64> sent = co_await send(Endpoints::addnotif, request);
    if (sent.gone)
        co_return false;
    const std::optional<qint64>& id = sent.reply;
    if (!id || *id < 1) {
        co_return refused("addnotif", sent.failure);
    }
    // Set before the record enters the list, because toggling and deleting find a reminder by its
    // id.
    notif.id = *id;
    writeStored();
    // Outside the stamp check, since the dashboard's counts change whichever animal the pane shows
    // by now.
    refreshNotifSum(notif);
    if (isCurrent(stamp)) {
        QList<CowNotif> notifs = cowNotifs();
        notifs.prepend(notif);
        cowNotifs_.setItems(std::move(notifs));
    }
    co_return true;
}

// Shares notifsWriting_ with deleteCowNotif, so one reminder cannot be toggled and deleted at the
// same time.
QCoro::Task<WriteOutcome> CowDetayCtrl::toggleCowNotif(CowNotif notif) {
    if (!writableRow() || !startWrite(notifsWriting_, notif.id))
        co_return false;
    const quint64 stamp = shown_;
    const ToggleNotifRequest request = ToggleNotifRequest::flip(user().farmId(), notif.id, notif.done);
    const Sent<bool> sent = co_await send(Endpoints::notiftoggle, request);
    if (sent.gone)
        co_return false;
    const std::optional<bool>& answer = sent.reply;
    if (answer != true) {
        endWrite(notifsWriting_, notif.id);
        co_return refused("notiftoggle", sent.failure);
    }
    // Takes the state that was sent instead of flipping again, so the dashboard check and the list
    // below work with what the service stored.
    notif.done = request.done;
    writeStored();
    refreshNotifSum(notif);
    if (isCurrent(stamp)) {
        // By id: a reload may have reordered the list since the toggle was asked for.
        QList<CowNotif> notifs = cowNotifs();
        for (CowNotif& shown : notifs) {
            if (shown.id == notif.id)
                shown.done = request.done;
        }
        cowNotifs_.setItems(std::move(notifs));
    }
    endWrite(notifsWriting_, notif.id);
    co_return true;
}

QCoro::Task<WriteOutcome> CowDetayCtrl::deleteCowNotif(CowNotif notif) {
    if (!writableRow() || !startWrite(notifsWriting_, notif.id))
        co_return false;
    const quint64 stamp = shown_;
    const DelNotifRequest request{user().farmId(), notif.id};
    const Sent<bool> sent = co_await send(Endpoints::notifdelete, request);
    if (sent.gone)
        co_return false;
    const std::optional<bool>& answer = sent.reply;
    if (answer != true) {
        // Unmarked before the error is reported, so the reminder accepts another try.
        endWrite(notifsWriting_, notif.id);
        co_return refused("notifdelete", sent.failure);
    }
    writeStored();
    refreshNotifSum(notif);
    if (isCurrent(stamp)) {
        QList<CowNotif> notifs = cowNotifs();
        // Matched by id, so it does nothing when a reload has already taken the reminder out of
        // the list.
        notifs.removeIf([&](const CowNotif& shown) { return shown.id == notif.id; });
        cowNotifs_.setItems(std::move(notifs));
    }
    endWrite(notifsWriting_, notif.id);
    co_return true;
}

QVariantList CowDetayCtrl::eventsDeleting() const {
    return idList(eventsDeleting_);
}

QVariantList CowDetayCtrl::notifsWriting() const {
    return idList(notifsWriting_);
}

// Today is read from the clock and not from refTime_, which is as old as the opening of the
// animal. When no dashboard is registered, nothing is asked.
void CowDetayCtrl::refreshNotifSum(const CowNotif& notif) {
    if (!CowCardRules::movesDashboardCounts(notif, Clock::now().date()))
        return;
    if (CattleVM* dashboard = Registry::instance().find<CattleVM>())
        dashboard->refreshNotifSum();
}
