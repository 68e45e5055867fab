/*
 * Loads and edits the farm's members and custom notification rules through the session, and keeps
 * both lists in step with the answers. Each list has a load counter: a load remembers its number
 * and fills the list only while that number is the newest, and a change the service accepted
 * raises the counter so that an older load cannot undo it. Coroutines that touch members after a
 * wait check a QPointer first, since the controller can be deleted meanwhile. Accepted rule
 * changes also make CattleVM refresh its notification sum.
 */
#include "profile_controller.h"

#include "account_endpoints.h"
#include "cattle_vm.h"
#include "profile_log.h"
#include "registry.h"
#include "signed_in_user.h"
#include "sync_user_look.h"

#include <QPointer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcProfile, "velbrook.profile")

namespace {

BasicRequest basicRequest() {
    const VelbrookUser& user = SignedInUser::get();
    return BasicRequest{user.farmId(), user.email};
}

// The user is a member's e-mail or, from saveEntryCode(), the code itself. Rights are passed only
// for an edit.
SyncUserRequest memberRequest(const QString& user, std::optional<UserYetki> rights = std::nullopt) {
    return SyncUserRequest{SignedInUser::get().farmId(), user, rights};
}

UserYetki rightsOf(const SyncUser& member) {
    UserYetki rights;
    rights.hr = member.hr;
    rights.hw = member.hw;
    rights.hmw = member.hmw;
    rights.ras = member.ras;
    rights.mr = member.mr;
    rights.mw = member.mw;
    rights.fr = member.fr;
    rights.fw = member.fw;
    rights.set = member.set;
    return rights;
}

// What the service gives a code saved without rights: reading the herd only.
SyncUser newCodeEntry(const QString& code) {
    SyncUser entry;
    // The code stands in the e-mail field, which is the key that edits and deletes compare.
    entry.email = code;
    entry.hw = entry.hmw = entry.mr = entry.mw = entry.fr = entry.fw = entry.ras = entry.set = false;
    return entry;
}

} // namespace

ProfileController::ProfileController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), customNotifs_(this) {}

// Starts at most one load per call and keeps no timer, so repeating it is up to the caller.
void ProfileController::reloadWhilePending() {
    if (SyncUserLook::anyPending(syncUsers()))
        getSyncUserList();
}

void ProfileController::onInit() {
    getSyncUserList();
    getCustomNotifs();
}

QCoro::Task<void> ProfileController::getSyncUserList() {
    QPointer<ProfileController> self(this);
    // If load 4 is waiting when a code is saved, the save raises the counter to 5 and its reload
    // takes 6; the answer to load 4, which may lack the new code, is then dropped.
    const quint64 stamp = ++membersLoad_;
    const BasicRequest request = basicRequest();
    const std::optional<SyncUserResponse> reply = co_await session().call(Endpoints::synclist, request);
    // Only the newest load fills the list.
    if (!self || !reply || stamp != membersLoad_)
        co_return;
    syncUsers_.setItems(reply->users);
    Q_EMIT syncUsersChanged();
    if (adminEmail_ != reply->admin) {
        adminEmail_ = reply->admin;
        Q_EMIT adminEmailChanged();
    }
}

QCoro::Task<ProfileController::EntryCode> ProfileController::getEntryCode() {
    // The call reports its failure through handler(), so this object has to last across the wait;
    // as a local of the coroutine it does.
    const FailureCapture error;
    const BasicRequest request = basicRequest();
    const std::optional<QString> reply =
        co_await session().call(Endpoints::syncentrycode, request, error.handler());
    if (reply && !reply->isEmpty())
        co_return EntryCode{*reply, QString()};
    co_return EntryCode{QString(), error.key()};
}

QCoro::Task<bool> ProfileController::saveEntryCode(QString code) {
    QPointer<ProfileController> self(this);
    const FailureCapture error;
    const SyncUserRequest request = memberRequest(code);
    const std::optional<bool> reply =
        co_await session().call(Endpoints::syncsavecode, request, error.handler());
    if (error.failed())
        qCWarning(lcProfile).noquote() << "syncsavecode:" << error.failure()->describe();
    // Comparing the optional with true treats a missing reply and a false one alike.
    if (!self || reply != true)
        co_return false;
    // Listed at once with the rights the service gave it; the reload shows what it stored.
    ++membersLoad_;
    QList<SyncUser> listed = syncUsers_.items();
    listed.append(newCodeEntry(code));
    syncUsers_.setItems(std::move(listed));
    Q_EMIT syncUsersChanged();
    getSyncUserList();
    co_return true;
}

QCoro::Task<void> ProfileController::updateUserYetki(SyncUser member) {
    // A member on its way out keeps the rights it has.
    if (removing_.contains(member.email))
        co_return;
    QPointer<ProfileController> self(this);
    const SyncUserRequest request = memberRequest(member.email, rightsOf(member));
    const std::optional<bool> reply = co_await session().call(Endpoints::syncedit, request);
    if (!self || reply != true)
        co_return;
    ++membersLoad_;
    QList<SyncUser> listed = syncUsers_.items();
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const SyncUser& entry) { return entry.email == member.email; });
    // A member that a load or a delete removed from the list during the wait is not added back.
    if (found != listed.end()) {
        *found = member;
        syncUsers_.setItems(std::move(listed));
        Q_EMIT syncUsersChanged();
    }
}

QCoro::Task<void> ProfileController::deleteSyncUser(SyncUser member) {
    if (removing_.contains(member.email))
        co_return;
    QPointer<ProfileController> self(this);
    const SyncUserRequest request = memberRequest(member.email);
    // Marked before the wait, which turns away a second delete and any rights edit for this
    // member. The mark is lifted after a refusal too, so the delete can be tried again.
    removing_.insert(member.email);
    Q_EMIT removingChanged();
    const std::optional<bool> reply = co_await session().call(Endpoints::syncdelete, request);
    if (!self)
        co_return;
    if (reply == true) {
        ++membersLoad_;
        QList<SyncUser> listed = syncUsers_.items();
        // The count is checked because a load may already have dropped the member; the list then
        // stays as it is and no change is signalled.
        if (listed.removeIf([&](const SyncUser& entry) { return entry.email == member.email; }) > 0) {
            syncUsers_.setItems(std::move(listed));
            Q_EMIT syncUsersChanged();
        }
    }
    // Lifted only after the list has lost the member; the other way round, listeners would briefly
    // see it listed and not being removed.
    removing_.remove(member.email);
    Q_EMIT removingChanged();
}

QCoro::Task<void> ProfileController::getCustomNotifs() {
    QPointer<ProfileController> self(this);
    qCDebug(lcProfile) << "custom-notif-list";
    const quint64 stamp = ++rulesLoad_;
    const BasicRequest request = basicRequest();
    const std::optional<QList<CustomNotif>> reply =
        co_await session().call(Endpoints::customnotiflist, request);
    if (!self || stamp != rulesLoad_)
        co_return;
    // No reply counts as an empty list here, while getSyncUserList() keeps the members it already
    // has.
    customNotifs_.setItems(reply.value_or(QList<CustomNotif>()));
    Q_EMIT customNotifsChanged();
}

QCoro::Task<ProfileController::RuleSave> ProfileController::saveCustomNotif(CustomNotif rule) {
    QPointer<ProfileController> self(this);
    const FailureCapture error;
    // Id 0 means a new rule. This is remembered now because rule.id is overwritten with the
    // service's id further down.
    const bool existing = rule.id != 0;
    const VelbrookUser& user = SignedInUser::get();
    const EditCusNotifRequest request{user.farmId(), user.email, rule};
    qCDebug(lcProfile).noquote() << QString::fromStdString(request.toJson().dump());
    const std::optional<qint64> reply =
        co_await session().call(Endpoints::editcustomnotif, request, error.handler());
    // The reply carries the rule's id, so zero or less is a refusal just like no reply.
    if (!reply || *reply <= 0)
        co_return RuleSave{false, error.key()};
    if (self) {
        ++rulesLoad_;
        if (!existing)
            rule.id = *reply;
        // An existing rule is replaced where it stands (and a vanished one stays away); a new one may already
        // be listed by a load answered before this reply.
        QList<CustomNotif> listed = customNotifs_.items();
        const qint64 id = rule.id;
        const auto found = std::find_if(listed.begin(), listed.end(),
                                        [id](const CustomNotif& entry) { return entry.id == id; });
        const bool listedAlready = found != listed.end();
        if (listedAlready)
            *found = rule;
        else if (!existing)
            listed.append(rule);
        // False only for an edited rule that is no longer listed: the copy is unchanged then, and
        // publishing it would signal a change that did not happen.
        if (listedAlready || !existing) {
            customNotifs_.setItems(std::move(listed));
            Q_EMIT customNotifsChanged();
        }
    }
    // Stands outside the check of self: the service has stored the rule, so the sum is refreshed
    // even if this controller is gone.
    if (CattleVM* vm = Registry::instance().find<CattleVM>())
        vm->refreshNotifSum();
    co_return RuleSave{true, std::nullopt};
}

// Answers with an empty string once the rule is deleted, which RuleDeletion takes as its cue to
// emit deleted().
QCoro::Task<QString> ProfileController::deleteCustomNotif(CustomNotif rule) {
    QPointer<ProfileController> self(this);
    const FailureCapture error;
    const VelbrookUser& user = SignedInUser::get();
    const EditCusNotifRequest request{user.farmId(), user.email, rule};
    const std::optional<bool> reply =
        co_await session().call(Endpoints::delcustomnotif, request, error.handler());
    if (reply != true)
        co_return error.key();
    if (self) {
        ++rulesLoad_;
        QList<CustomNotif> listed = customNotifs_.items();
        // Matches by id alone, so a rule whose texts or days changed in the list since the caller
        // took its copy is still found.
        if (listed.removeIf([&](const CustomNotif& entry) { return entry.id == rule.id; }) > 0) {
            customNotifs_.setItems(std::move(listed));
            Q_EMIT customNotifsChanged();
        }
    }
    if (CattleVM* vm = Registry::instance().find<CattleVM>())
        vm->refreshNotifSum();
    co_return QString();
}
