// The pane's own writes on the animal shown: its herd group, and the ration the pick list stored.
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "herd_endpoints.h"
#include "herd_requests.h"
#include "localization.h"
#include "registry.h"

#include <QPointer>

QCoro::Task<bool> CowDetayCtrl::updateCowHerd(qint64 animalId, std::optional<HerdItem> herd) {
    if (!listCow_ || listCow_->id != animalId || !detailsLoaded_)
        co_return false;
    const ListCow moved = *listCow_;
    const qint64 from = listCow_->herd && listCow_->herd->id > 0 ? listCow_->herd->id : 0;
    const qint64 to = herd && herd->id > 0 ? herd->id : 0;
    if (from == to)
        co_return true;
    const EditCowHerd request{user().farmId(), animalId, to};
    QString refusal;
    const RestApi::ErrorHandler onError = [&refusal](const QString& error) { refusal = error; };
    QPointer<CowDetayCtrl> self(this);
    const std::optional<QString> answer = co_await session().call(Endpoints::updcowherd, request, onError);
    if (!self)
        co_return false;
    if (!answer) {
        setDetayErrorMessage(
            Localization::instance().translate(refusal.isEmpty() ? QStringLiteral("error-network") : refusal));
        co_return false;
    }
    if (CattleVM* vm = Registry::instance().find<CattleVM>()) {
        if (from > 0)
            vm->changeHerdCount(from, -1);
        if (to > 0)
            vm->changeHerdCount(to, +1);
    }
    // The animal shown by now may be another one; the moved one's row follows all the same.
    const bool stillShown = listCow_ && listCow_->id == animalId;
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
    if (rasyon.canConvert<CowRasyon>() && rasyon.metaType() == QMetaType::fromType<CowRasyon>())
        cowRasyon_ = rasyon.value<CowRasyon>();
    else
        cowRasyon_.reset();
    Q_EMIT cowRasyonChanged();
}
