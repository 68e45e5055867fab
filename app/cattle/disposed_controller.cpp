/*
 * Keeps one year's disposed animals and the views derived from them, and sends restores and final
 * deletes to the service. The loaded list in disCows_ is the source: listToMap builds the reason
 * groups from it, and selectDisGrup then builds the shown rows from both, so after a change to the
 * list the two must run in that order. Replies arrive in coroutines that may outlive the
 * controller or their own relevance, so they check a QPointer and the load counters before
 * touching members.
 */
#include "disposed_controller.h"

#include "app_controller.h"
#include "archive_effects.h"
#include "archive_endpoints.h"
#include "clock.h"
#include "id_list.h"
#include "localization.h"
#include "registry.h"

#include <QPointer>
#include <QVariantMap>
#include <algorithm>

using ArchiveEffects::signedInUser;

// The year is read once, so the stepper's bounds stay those of the day of construction.
// selectedYear_ is initialised from thisYear_, which must therefore stay declared before it.
DisposedController::DisposedController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), thisYear_(Clock::now().date().year()), selectedYear_(thisYear_) {
    if (AppController* app = Registry::instance().find<AppController>())
        connect(app, &AppController::userChanged, this, &DisposedController::canWriteChanged);
    // The groups are named in the current language: a change names them again and shows all.
    connect(&Localization::instance(), &Localization::languageChanged, this, [this] {
        // Group names are translated texts, so a name selected in the former language would match
        // no rebuilt group; hence the selection is cleared after the rebuild.
        listToMap();
        selectDisGrup(std::nullopt);
    });
}

// The factory keeps a reference to the session, which must outlive this registration.
void DisposedController::registerIn(Registry& registry, FarmSession& session) {
    registry.lazyPut<DisposedController>([&session] { return new DisposedController(session); });
}

// The session is looked up first; without one the old controller is still removed, but nothing is
// registered in its place.
void DisposedController::renewRegistered() {
    Registry& registry = Registry::instance();
    FarmSession* session = registry.find<FarmSession>();
    registry.remove<DisposedController>();
    if (session)
        registerIn(registry, *session);
}

void DisposedController::onInit() {
    getDisposedList();
}

bool DisposedController::canWrite() const {
    return signedInUser().yetki.hw == 1;
}

QVariantList DisposedController::disGrupList() const {
    QVariantList groups;
    for (const auto& [name, cows] : disGrups_)
        groups.append(
            QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("count"), int(cows.size())}});
    return groups;
}

// Both counters are copied before the request goes out, so that the reply can be judged against
// what happened meanwhile. If load 5 is waiting when a year step starts load 6, reply 5 finds
// listLoads_ at 6 and is dropped.
QCoro::Task<void> DisposedController::getDisposedList() {
    const VelbrookUser user = signedInUser();
    const DissmissListRequest request{user.farmId(), user.email, QString::number(selectedYear_)};
    const quint64 stamp = ++listLoads_;
    const quint64 writes = writesStored_;
    QPointer<DisposedController> self(this);
    const std::optional<QList<DisposedCow>> reply = co_await session().call(Endpoints::dislist, request);
    // A reply for a year no longer chosen, or after a newer load, is dropped.
    if (!self || stamp != listLoads_)
        co_return;
    // It may still hold an animal restored or deleted since it was asked for.
    if (reply && writes != writesStored_) {
        // The new call takes a fresh stamp and a fresh write count, so asking repeats until no
        // write was stored during the load.
        getDisposedList();
        co_return;
    }
    // A failed load gives an empty list, so the animals of the year left behind do not stay under
    // the new one.
    disCows_ = reply.value_or(QList<DisposedCow>());
    listToMap();
    selectDisGrup(std::nullopt);
}

// With 2025 as this year the bounds are 2022 and 2025: a step up from 2025 gives 2026 and returns
// with no signal and no request.
void DisposedController::stepYear(int step) {
    const auto [first, last] = yearBounds(thisYear_);
    const int year = selectedYear_ + step;
    if (year < first || year > last)
        return;
    selectedYear_ = year;
    Q_EMIT selectedYearChanged();
    getDisposedList();
    // The chosen animal belongs to the year just left. Clearing it also makes getDisposedEvents
    // drop a reply still on its way.
    setSelectedDisCow(std::nullopt);
}

void DisposedController::increaseYear() {
    stepYear(1);
}

void DisposedController::decreaseYear() {
    stepYear(-1);
}

// Searches the groups linearly to keep the order of first appearance: reasons A, B, A give A with
// two animals and B with one. Reasons whose translations are equal share a group. The shown rows
// are not updated here, so callers go on to selectDisGrup.
void DisposedController::listToMap() {
    std::vector<Group> groups;
    const Localization& localization = Localization::instance();
    for (const DisposedCow& cow : disCows_) {
        const QString name = localization.translate(cow.sebep);
        auto it =
            std::find_if(groups.begin(), groups.end(), [&name](const Group& g) { return g.first == name; });
        if (it == groups.end())
            groups.emplace_back(name, QList<DisposedCow>{cow});
        else
            it->second.append(cow);
    }
    disGrups_ = std::move(groups);
    Q_EMIT disGrupsChanged();
}

// The rows are rebuilt and announced even when the group stays the same, because archiveWrite
// calls this with the current group after the list itself has changed.
void DisposedController::selectDisGrup(std::optional<QString> group) {
    if (selectedGrup_ != group) {
        selectedGrup_ = std::move(group);
        Q_EMIT selectedGrupChanged();
    }
    if (!selectedGrup_) {
        shownDisCows_ = disCows_;
    } else {
        const auto it = std::find_if(disGrups_.begin(), disGrups_.end(),
                                     [this](const Group& g) { return g.first == *selectedGrup_; });
        // A selected group that has lost its last animal stays selected and shows no rows.
        shownDisCows_ = it == disGrups_.end() ? QList<DisposedCow>() : it->second;
    }
    Q_EMIT shownDisCowsChanged();
}

void DisposedController::setSelectedDisCow(std::optional<DisposedCow> cow) {
    selectedDisCow_ = std::move(cow);
    Q_EMIT selectedDisCowChanged();
}

// Choosing the same animal again keeps its events and asks for nothing. For another one the events
// are emptied before the request, so the former animal's events never appear under it.
void DisposedController::selectDisCow(const DisposedCow& cow) {
    if (selectedDisCow_ && selectedDisCow_->hid == cow.hid)
        return;
    setSelectedDisCow(cow);
    disEvents_.clear();
    Q_EMIT disEventsChanged();
    getDisposedEvents();
}

QCoro::Task<void> DisposedController::getDisposedEvents() {
    if (!selectedDisCow_)
        co_return;
    const VelbrookUser user = signedInUser();
    const DisEventRequest request{user.farmId(), user.email, selectedDisCow_->hid};
    const quint64 stamp = ++eventLoads_;
    // Copied because the selection may change or be cleared while the request is out.
    const qint64 hid = selectedDisCow_->hid;
    QPointer<DisposedController> self(this);
    const std::optional<QList<CowEvent>> reply = co_await session().call(Endpoints::discowevents, request);
    // The events of an animal no longer selected are dropped.
    if (!self || stamp != eventLoads_ || !selectedDisCow_ || selectedDisCow_->hid != hid)
        co_return;
    disEvents_ = reply.value_or(QList<CowEvent>());
    Q_EMIT disEventsChanged();
}

QVariantList DisposedController::writingIds() const {
    return idList(writing_);
}

// Common path of restore and final delete. The list, groups and selection change only after the
// service confirms, so a refusal has nothing to undo.
QCoro::Task<bool> DisposedController::archiveWrite(bool back, qint64 hid, bool milk) {
    if (writing_.contains(hid))
        co_return false;
    const VelbrookUser user = signedInUser();
    // The last field is 1 only for a delete with milk set; a restore sends 0 whatever milk says.
    const DeleteCowRequest request{user.farmId(), hid, back ? 0 : (milk ? 1 : 0)};
    const FailureCapture failure;
    const RestApi::ErrorHandler onError = failure.handler();
    QPointer<DisposedController> self(this);
    // Marked before the request, so a second call for this animal meets the check at the top.
    writing_.insert(hid);
    Q_EMIT writingChanged();
    const std::optional<bool> done = back ? co_await session().call(Endpoints::disback, request, onError)
                                          : co_await session().call(Endpoints::disdelete, request, onError);
    if (!self)
        co_return false;
    // Covers both a failed call, which has no value, and an answered false.
    if (done != true) {
        writing_.remove(hid);
        Q_EMIT writingChanged();
        Q_EMIT writeFailed(ArchiveEffects::refusalText(failure.key()));
        co_return false;
    }
    // Makes a list load already under way ask again, since its reply may still hold this animal.
    ++writesStored_;
    const auto row =
        std::find_if(disCows_.begin(), disCows_.end(), [hid](const DisposedCow& c) { return c.hid == hid; });
    // The row can be missing when the year was changed while the write was out.
    if (row != disCows_.end())
        disCows_.erase(row);
    listToMap();
    selectDisGrup(selectedGrup_);
    // The animal is gone from the archive: no button may act on it again.
    if (selectedDisCow_ && selectedDisCow_->hid == hid) {
        // Outdates an event load still running for the removed animal.
        ++eventLoads_;
        setSelectedDisCow(std::nullopt);
        disEvents_.clear();
        Q_EMIT disEventsChanged();
    }
    // Released only after the row and the selection are gone, so the animal is not shown as free
    // to act on in between.
    writing_.remove(hid);
    Q_EMIT writingChanged();
    if (back)
        ArchiveEffects::animalRestored(kSummaryDelayMs);
    else
        ArchiveEffects::archiveChanged(kSummaryDelayMs);
    co_return true;
}

QCoro::Task<bool> DisposedController::deleteDisCow(qint64 hid, bool milk) {
    return archiveWrite(false, hid, milk);
}

QCoro::Task<bool> DisposedController::cowBackToDairy(qint64 hid) {
    return archiveWrite(true, hid, false);
}

QString DisposedController::photoAddress(const QString& fileName) const {
    const std::optional<QUrl> url = session().api().cowPhotoUrl(signedInUser().farmId(), fileName);
    return url ? url->toString() : QString();
}
