// The registry writes of the detail pane: edit, add a calf, delete and dispose of the animal shown.
#include "archive_endpoints.h"
#include "archive_requests.h"
#include "cattle_log.h"
#include "cattle_vm.h"
#include "clock.h"
#include "cow_detail_controller.h"
#include "cow_detail_endpoints.h"
#include "cow_detail_requests.h"
#include "cowlist_controller.h"
#include "new_cow_endpoints.h"
#include "new_cow_requests.h"
#include "registry.h"

#include <QPointer>
#include <QTimer>

QCoro::Task<WriteOutcome> CowDetayCtrl::saveEditedCow(CowEdit changes, bool listFieldChanged) {
    const std::optional<ListCow> row = writableRow();
    if (!row)
        co_return false;
    const quint64 stamp = shown_;
    // The edit is bound to the writable row here, overriding any id the form put in.
    changes.hid = row->id;
    const EditCowBinder request{user().farmId(), user().email, changes};
    const Sent<bool> sent = co_await send(Endpoints::editcow, request);
    if (sent.gone)
        co_return false;
    const std::optional<bool>& saved = sent.reply;
    if (!saved.value_or(false)) {
        co_return refused("editcow", sent.failure);
    }
    // cowDetay_ may describe another animal by now; then it stays untouched and only the row
    // reload at the end follows the edit.
    if (isCurrent(stamp)) {
        CowDetay& detay = cowDetay_;
        // An empty field means "not changed": an edit holding only a name leaves tag, breed and
        // the rest as they were.
        if (changes.kupe)
            detay.kupe = *changes.kupe;
        if (changes.name)
            detay.name = *changes.name;
        if (changes.breed)
            detay.breed = *changes.breed;
        if (changes.gender)
            detay.gender = *changes.gender;
        if (changes.birth)
            detay.birth = *changes.birth;
        if (changes.notes)
            detay.notes = *changes.notes;
        if (changes.dam)
            detay.dam = *changes.dam;
        if (changes.sire)
            detay.sire = *changes.sire;
        Q_EMIT cowDetayChanged();
        // The row is patched at once so that list and pane agree with the edit before the delayed
        // reload brings the service's figures.
        if (listFieldChanged) {
            ListCow updated = *listCow_;
            updated.kupe = detay.kupe;
            updated.name = detay.name;
            updated.gender = detay.gender;
            // Without a birth date in the details, the row keeps the one it had.
            if (detay.birth)
                updated.birth = *detay.birth;
            // The list has to read the row before the move below empties it.
            if (CowListController* list = Registry::instance().find<CowListController>())
                list->updateCowInList(updated);
            listCow_ = std::move(updated);
            Q_EMIT listCowChanged();
        }
    }
    // Tag, birth and gender change the state the service derives; its row follows with those figures.
    reloadRowLater(row->id);
    co_return true;
}

QCoro::Task<WriteOutcome> CowDetayCtrl::addNewCow(NewCow calf) {
    // The row serves only as a gate: a calf can be added only from an animal whose details are
    // loaded. Its own data is not part of the request.
    const std::optional<ListCow> row = writableRow();
    if (!row)
        co_return false;
    const quint64 stamp = shown_;
    const AddNewCowBinder request{user().farmId(), user().email, calf};
    const Sent<qint64> sent = co_await send(Endpoints::addcow, request);
    if (sent.gone)
        co_return false;
    const std::optional<qint64>& id = sent.reply;
    // A usable answer is a positive id, since the calf's new list row is built on it.
    if (!id || *id <= 0) {
        co_return refused("addcow", sent.failure);
    }
    if (CowListController* list = Registry::instance().find<CowListController>())
        list->addNewCowToList(calf.toListCow(*id, Clock::now().date()));
    // The calves section belongs to the animal shown, so it is reloaded only if that is still the
    // one the calf was added from; the cattle list gets the calf either way.
    if (isCurrent(stamp)) {
        getCowCalves(); // started, not awaited
        appendSection(QStringLiteral("calves"));
    }
    // The counts and the list's paging must include the calf.
    reloadSummaryLater(kSummaryAfterAddMs);
    co_return true;
}

// Shared end of deletion and disposal, called only after the service has confirmed. The caller's
// row is its own copy, so it stays valid when the pane's row is cleared here.
void CowDetayCtrl::afterRemoval(const ListCow& row) {
    // An animal without a herd changes no group count.
    if (row.herd) {
        if (CattleVM* vm = Registry::instance().find<CattleVM>())
            vm->changeHerdCount(row.herd->id, -1);
    }
    // Compared by id, because the pane may have switched animals, or been emptied, during the
    // wait.
    if (listCow_ && listCow_->id == row.id) {
        if (CowListController* list = Registry::instance().find<CowListController>())
            list->removeCowFromList(row); // reloads the dashboard
        else
            reloadSummaryLater(kSummaryAfterAddMs);
        // Comes last, once the list has dropped the row; it leaves the pane without an animal.
        setListCow(std::nullopt);
        return;
    }
    // Another animal is shown by now: its pane stays as it is; only the row goes (the list reloads the
    // dashboard).
    if (CowListController* list = Registry::instance().find<CowListController>())
        list->removeCowFromList(row);
    else
        reloadSummaryLater(kSummaryAfterAddMs);
}

QCoro::Task<WriteOutcome> CowDetayCtrl::deleteCow(bool withMilk) {
    const std::optional<ListCow> row = writableRow();
    if (!row)
        co_return false;
    const DeleteCowRequest request{user().farmId(), row->id, withMilk ? 1 : 0};
    const Sent<bool> sent = co_await send(Endpoints::addelete, request);
    if (sent.gone)
        co_return false;
    const std::optional<bool>& done = sent.reply;
    // An empty optional also differs from true, so this one test covers both no answer and an
    // answer of false.
    if (done != true) {
        co_return refused("addelete", sent.failure);
    }
    // Uses the row taken before the request, so the animal removed is the one deleted, whatever is
    // shown now.
    afterRemoval(*row);
    co_return true;
}

QCoro::Task<WriteOutcome> CowDetayCtrl::disposeCow(QString sebep, QString notes, QString date) {
    const std::optional<ListCow> row = writableRow();
    if (!row)
        co_return false;
    const AddToDismissRequest request{user().farmId(), row->id, sebep, notes, date};
    const Sent<bool> sent = co_await send(Endpoints::addisposed, request);
    if (sent.gone)
        co_return false;
    const std::optional<bool>& done = sent.reply;
    if (done != true) {
        co_return refused("addisposed", sent.failure);
    }
    // A disposed animal leaves the list, its herd's count and the pane just as a deleted one does.
    afterRemoval(*row);
    co_return true;
}
