// The pane's own writes on the animal shown (its herd group, the ration the pick list stored) and the
// hand-over of its dialogs.
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cow_edit_form.h"
#include "cowlist_controller.h"
#include "herd_endpoints.h"
#include "herd_requests.h"
#include "registry.h"

#include <QPointer>

QCoro::Task<WriteOutcome> CowDetayCtrl::updateCowHerd(qint64 animalId, std::optional<HerdItem> herd) {
    const std::optional<ListCow> shown = writableRow();
    // The caller names the animal it means; if the pane has moved on to another one, nothing is
    // sent.
    if (!shown || shown->id != animalId)
        co_return false;
    // Copied before the wait, since listCow_ may hold another animal, or none, when the reply
    // arrives.
    const ListCow moved = *shown;
    // Zero stands for "no herd" on both sides, so taking an animal out of its herd and moving it
    // between herds share one path. From herd 3 to none gives from = 3, to = 0, and only herd 3's
    // count drops by one.
    const qint64 from = moved.herd && moved.herd->id > 0 ? moved.herd->id : 0;
    const qint64 to = herd && herd->id > 0 ? herd->id : 0;
    // Already in that group: success without a request, and the counts stay untouched.
    if (from == to)
        co_return true;
    const EditCowHerd request{user().farmId(), animalId, to};
    const Sent<QString> sent = co_await send(Endpoints::updcowherd, request);
    // Must come before any use of a member after the wait.
    if (sent.gone)
        co_return false;
    const std::optional<QString>& answer = sent.reply;
    if (!answer) {
        co_return refused("updcowherd", sent.failure);
    }
    if (CattleVM* vm = Registry::instance().find<CattleVM>()) {
        if (from > 0)
            vm->changeHerdCount(from, -1);
        if (to > 0)
            vm->changeHerdCount(to, +1);
    }
    // The animal shown by now may be another one; the moved one's row follows all the same.
    const bool stillShown = listCow_ && listCow_->id == animalId;
    // While the animal is still shown, the pane's present row is the base, so changes it took
    // during the wait survive; otherwise the copy from before the request has to do.
    ListCow row = stillShown ? *listCow_ : moved;
    row.herd = to > 0 ? herd : std::nullopt;
    if (CowListController* list = Registry::instance().find<CowListController>())
        list->updateCowInList(row);
    if (stillShown) {
        listCow_ = std::move(row);
        Q_EMIT listCowChanged();
    }
    co_return true;
}

void CowDetayCtrl::selectRasyonForCow(const QVariant& rasyon) {
    // The exact type is required, not just a convertible one; any other value, an invalid QVariant
    // included, clears the choice.
    if (rasyon.canConvert<CowRasyon>() && rasyon.metaType() == QMetaType::fromType<CowRasyon>())
        cowRasyon_ = rasyon.value<CowRasyon>();
    else
        cowRasyon_.reset();
    Q_EMIT cowRasyonChanged();
}

int CowDetayCtrl::saveEditFromDialog(CowEditForm* form) {
    // Zero means no write was started, so no writeDone will follow for it.
    if (!form)
        return 0;
    return track(saveEditedCow(form->changes(), form->listFieldChanged()));
}

int CowDetayCtrl::addCalfFromDialog(CowEditForm* form) {
    if (!form)
        return 0;
    return track(addNewCow(form->newCalf()));
}

int CowDetayCtrl::moveToHerd(const QVariant& herd) {
    std::optional<HerdItem> group;
    // A value that is not a HerdItem leaves the group empty, which updateCowHerd() takes as
    // leaving the herd.
    if (herd.metaType() == QMetaType::fromType<HerdItem>())
        group = herd.value<HerdItem>();
    return track(updateCowHerd(cowDetay_.hid, group));
}
