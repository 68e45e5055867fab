/*
 * Fetches the farm's deleted animals and restores one on request. Each load takes a stamp from
 * loads_, and only the answer of the newest one fills deletedCows_ and ends busy_. undoDeletedCow
 * keeps the hids under way in restoring_ and takes a restored animal out of the list without
 * loading it again. DeletedScope opens the controller when created and closes it when destroyed.
 */
#include "deleted_controller.h"

#include "app_controller.h"
#include "archive_effects.h"
#include "archive_endpoints.h"
#include "dialog_opening.h"
#include "id_list.h"
#include "localization.h"
#include "registry.h"

#include <algorithm>

using ArchiveEffects::signedInUser;

DeletedController::DeletedController(FarmSession& session, QObject* parent)
    : FarmController(session, parent) {
    if (AppController* app = Registry::instance().find<AppController>())
        connect(app, &AppController::userChanged, this, &DeletedController::canRestoreChanged);
}

void DeletedController::onInit() {
    getDeletedList();
}

bool DeletedController::canRestore() const {
    return signedInUser().yetki.hw == 1;
}

void DeletedController::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<void> DeletedController::getDeletedList() {
    const VelbrookUser user = signedInUser();
    const BasicRequest request{user.farmId(), user.email};
    const quint64 stamp = ++loads_;
    setBusy(true);
    QPointer<DeletedController> self(this);
    const std::optional<QList<DeletedCow>> reply = co_await session().call(Endpoints::dellist, request);
    if (!self || stamp != loads_)
        co_return;
    // A failed load gives an empty list, not the previous one.
    deletedCows_ = reply.value_or(QList<DeletedCow>());
    setBusy(false);
    Q_EMIT deletedCowsChanged();
}

QVariantList DeletedController::restoring() const {
    return idList(restoring_);
}

QCoro::Task<bool> DeletedController::undoDeletedCow(qint64 hid) {
    if (restoring_.contains(hid))
        co_return false;
    const VelbrookUser user = signedInUser();
    const UndoCowDelRequest request{user.farmId(), hid};
    const FailureCapture failure;
    const RestApi::ErrorHandler onError = failure.handler();
    QPointer<DeletedController> self(this);
    restoring_.insert(hid);
    Q_EMIT restoringChanged();
    const std::optional<bool> done = co_await session().call(Endpoints::undodelcow, request, onError);
    if (!self)
        co_return false;
    if (done == true) {
        // Looked up after the wait, since a load may have replaced the list meanwhile; a hid no
        // longer in it is no error.
        const auto row = std::find_if(deletedCows_.begin(), deletedCows_.end(),
                                      [hid](const DeletedCow& cow) { return cow.hid == hid; });
        if (row != deletedCows_.end()) {
            deletedCows_.erase(row);
            Q_EMIT deletedCowsChanged();
        }
    }
    // Taken out on success and failure alike, so that a refused animal can be tried again.
    restoring_.remove(hid);
    Q_EMIT restoringChanged();
    // An answer of false and no answer at all both count as refused.
    if (done != true) {
        Q_EMIT writeFailed(ArchiveEffects::refusalText(failure.key()));
        co_return false;
    }
    ArchiveEffects::animalRestored(kSummaryDelayMs);
    co_return true;
}

DeletedScope::DeletedScope(QObject* parent)
    : QObject(parent), controller_(DialogOpening::open<DeletedController>()) {}

DeletedScope::~DeletedScope() {
    DialogOpening::close(controller_);
}
