/*
 * Loads the animals of the selected group and those in no group, and carries out moves and group
 * deletes. A write goes to the service first; only once it is stored are the local lists edited
 * and the count changes passed to CattleVM, whose herdsChanged signal then refreshes the selection
 * here. Loads can overlap with each other and with writes, so each takes a stamp and notes the
 * number of stored moves at its start, then compares both after the wait.
 */
#include "herd_list_controller.h"

#include "account_records.h"
#include "app_controller.h"
#include "cattle_vm.h"
#include "herd_endpoints.h"
#include "herd_log.h"
#include "id_list.h"
#include "localization.h"
#include "registry.h"
#include "signed_in_user.h"

#include <QPointer>

namespace {

const RestApi::ErrorHandler logError = [](const CallFailure& failure) {
    qCWarning(lcHerd).noquote() << failure.describe();
};

qsizetype indexOfAnimal(const QList<HerdCow>& cows, qint64 animalId) {
    for (qsizetype i = 0; i < cows.size(); ++i) {
        if (cows[i].id == animalId)
            return i;
    }
    return -1;
}

} // namespace

HerdListController::HerdListController(FarmSession& session, CattleVM& cattleVM, QObject* parent)
    : FarmController(session, parent), vm_(cattleVM) {
    connect(&vm_, &CattleVM::herdsChanged, this, &HerdListController::followHerds);
    SignedInUser::watch(this, [this] { Q_EMIT canWriteChanged(); });
}

// CattleVM's record wins; the copy in selected_ serves only while the list has no group of that
// id.
HerdItem HerdListController::selectedHerd() const {
    if (selectedId_ == 0)
        return {};
    return vm_.herd(selectedId_).value_or(selected_);
}

QVariantList HerdListController::moving() const {
    return idList(moving_);
}

QVariantList HerdListController::deleting() const {
    return idList(deleting_);
}

bool HerdListController::canWrite() const {
    return SignedInUser::mayWriteHerd();
}

QString HerdListController::photoUrl(const QString& fileName) const {
    if (fileName.isEmpty())
        return {};
    const std::optional<QUrl> url = session().api().cowPhotoUrl(SignedInUser::get().farmId(), fileName);
    return url ? url->toString() : QString();
}

void HerdListController::followHerds() {
    if (selectedId_ == 0)
        return;
    if (const std::optional<HerdItem> current = vm_.herd(selectedId_))
        selected_ = *current;
    Q_EMIT selectedHerdChanged();
}

void HerdListController::selectHerd(const HerdItem& group) {
    // The pseudo group "all" and unsaved records are not groups of the farm.
    if (group.id < 1 || group.id == selectedId_)
        return;
    // The id must be set before the load starts, because getHerdCowList drops a reply whose group
    // is not the selected one. Clearing the members keeps the previous group's animals from
    // showing under the new selection.
    selectedId_ = group.id;
    selected_ = group;
    members_.clear();
    Q_EMIT herdMembersChanged();
    Q_EMIT selectedHerdChanged();
    getHerdCowList(group);
}

QCoro::Task<void> HerdListController::getHerdCowList(HerdItem group) {
    // Selecting group 3 and then group 5 could give the loads stamps 1 and 2; when the reply for 3
    // arrives, 1 no longer matches 2 and it is dropped.
    const quint64 stamp = ++membersStamp_;
    const quint64 moves = movesStored_;
    QPointer<HerdListController> self(this);
    const AnyHerdRequest request{SignedInUser::get().farmId(), group.id};
    const std::optional<QList<HerdCow>> cows =
        co_await session().call(Endpoints::herdcows, request, logError);
    // A reply for a group selected before, or for a load that a newer one replaced, is dropped.
    if (!self || stamp != membersStamp_ || group.id != selectedId_)
        co_return;
    if (moves != movesStored_) {
        // A move was stored while this was under way: the reply may not have it.
        getHerdCowList(group);
        co_return;
    }
    // A failed call gives no list, so the group then shows as empty.
    members_ = cows.value_or(QList<HerdCow>{});
    Q_EMIT herdMembersChanged();
}

QCoro::Task<void> HerdListController::getNoHerdCowList() {
    const quint64 stamp = ++unassignedStamp_;
    const quint64 moves = movesStored_;
    // Loads may overlap, so they are counted: the loading signal goes out only when the count
    // leaves 0 and when it returns there.
    if (unassignedLoads_++ == 0)
        Q_EMIT unassignedLoadingChanged();
    QPointer<HerdListController> self(this);
    const AnyHerdRequest request{SignedInUser::get().farmId(), 0};
    const std::optional<QList<HerdCow>> cows =
        co_await session().call(Endpoints::herdcows, request, logError);
    if (!self)
        co_return;
    const bool current = stamp == unassignedStamp_;
    if (current && moves != movesStored_) {
        // The repeat raises the load count before this run lowers it, for example from 1 to 2 and
        // back to 1, so the loading flag stays on in between.
        getNoHerdCowList();
    } else if (current) {
        unassigned_ = cows.value_or(QList<HerdCow>{});
        Q_EMIT unassignedCowsChanged();
    }
    if (--unassignedLoads_ == 0)
        Q_EMIT unassignedLoadingChanged();
}

QCoro::Task<bool> HerdListController::addtoHerd(HerdCow cow) {
    if (selectedId_ == 0)
        co_return false;
    co_return co_await move(cow, selectedId_);
}

QCoro::Task<bool> HerdListController::removeFromHerd(HerdCow cow) {
    co_return co_await move(cow, 0);
}

// Moves in both directions pass through here, with group 0 meaning none. An animal whose move is
// under way, or that is already in the target group, sends no request.
QCoro::Task<bool> HerdListController::move(HerdCow cow, qint64 groupId) {
    if (!canWrite() || moving_.contains(cow.id))
        co_return false;
    // Where the animal is now, as this page shows it.
    if (indexOfAnimal(members_, cow.id) >= 0)
        cow.herd = selectedId_;
    else if (indexOfAnimal(unassigned_, cow.id) >= 0)
        cow.herd = 0;
    if (cow.herd == groupId)
        co_return false;
    // Marked before the wait, so a second click on the same animal is turned away until the answer
    // is in.
    moving_.insert(cow.id);
    Q_EMIT movingChanged();
    QPointer<HerdListController> self(this);
    const bool stored = co_await updateCowHerd(cow.id, groupId);
    if (!self)
        co_return false;
    moving_.remove(cow.id);
    Q_EMIT movingChanged();
    if (stored)
        applyMove(cow, groupId);
    co_return stored;
}

// Moving a free animal into selected group 5 takes it out of unassigned_, appends it to members_
// and adds 1 to group 5. Moving it out again reverses this: it leaves members_, joins unassigned_
// and group 5 loses 1.
void HerdListController::applyMove(HerdCow cow, qint64 groupId) {
    // Makes loads already under way ask again, since their replies may predate this move.
    ++movesStored_;
    const qint64 from = cow.herd > 0 ? cow.herd : 0;
    cow.herd = groupId;
    bool membersChanged = false;
    if (const qsizetype at = indexOfAnimal(members_, cow.id); at >= 0) {
        members_.removeAt(at);
        membersChanged = true;
    }
    // The test for 0 matters because selectedId_ is also 0 when nothing is selected.
    if (groupId != 0 && groupId == selectedId_) {
        members_.append(cow);
        membersChanged = true;
    }
    if (const qsizetype at = indexOfAnimal(unassigned_, cow.id); at >= 0)
        unassigned_.removeAt(at);
    if (groupId == 0)
        unassigned_.append(cow);
    if (membersChanged)
        Q_EMIT herdMembersChanged();
    Q_EMIT unassignedCowsChanged();
    // Each change notifies the herd list, and through it the selection.
    if (from > 0)
        vm_.changeHerdCount(from, -1);
    if (groupId > 0)
        vm_.changeHerdCount(groupId, +1);
}

QCoro::Task<bool> HerdListController::updateCowHerd(qint64 animalId, qint64 groupId) {
    QPointer<HerdListController> self(this);
    const EditCowHerd request{SignedInUser::get().farmId(), animalId, groupId};
    // The controller may be gone when the failure arrives: logging needs no member, but report
    // runs only after the check.
    const RestApi::ErrorHandler onError = [this, self](const CallFailure& failure) {
        logError(failure);
        if (self)
            report(failureKey(failure));
    };
    const std::optional<QString> answer = co_await session().call(Endpoints::updcowherd, request, onError);
    // An answer with any text counts as stored; only a missing one means failure.
    co_return answer.has_value();
}

void HerdListController::deleteSelected() {
    if (selectedId_ != 0)
        deleteHerdItem(selectedHerd());
}

QCoro::Task<bool> HerdListController::deleteHerdItem(HerdItem group) {
    if (!canWrite() || deleting_.contains(group.id))
        co_return false;
    QPointer<HerdListController> self(this);
    const RestApi::ErrorHandler onError = [this, self](const CallFailure& failure) {
        if (self)
            report(failureKey(failure));
    };
    deleting_.insert(group.id);
    Q_EMIT deletingChanged();
    const bool deleted = co_await vm_.deleteHerdItem(group, onError);
    if (!self)
        co_return false;
    deleting_.remove(group.id);
    Q_EMIT deletingChanged();
    if (!deleted)
        co_return false;
    // Another group may have been selected during the wait; its selection and members must then
    // stay.
    if (group.id == selectedId_) {
        selectedId_ = 0;
        selected_ = {};
        members_.clear();
        Q_EMIT herdMembersChanged();
        Q_EMIT selectedHerdChanged();
    }
    // Its animals are in no group now.
    ++movesStored_;
    getNoHerdCowList();
    co_return true;
}

void HerdListController::report(const QString& error) const {
    if (AppController* app = Registry::instance().find<AppController>())
        app->showToast(Localization::instance().translate(error));
}
