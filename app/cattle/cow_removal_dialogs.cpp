// The hand-over of the delete and dispose dialogs: each starts its write and gets a ticket back.
#include "cow_detail_controller.h"
#include "disposed_controller.h"

namespace {

// After a disposal the archive is loaded again at its next showing, with the new animal in it.
QCoro::Task<WriteOutcome> renewArchiveAfter(QCoro::Task<WriteOutcome> write) {
    WriteOutcome outcome = co_await std::move(write);
    if (outcome)
        DisposedController::renewRegistered();
    co_return outcome;
}

} // namespace

int CowDetayCtrl::deleteCowFromDialog(bool withMilk) {
    return track(deleteCow(withMilk));
}

int CowDetayCtrl::disposeCowFromDialog(const QString& sebep, const QString& notes, const QString& date) {
    return track(renewArchiveAfter(disposeCow(sebep, notes, date)));
}
