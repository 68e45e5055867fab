// What every write of the detail pane shares: the animal it may act on, its refusal, the reloads that
// follow it, and the hand-over to a dialog.
#include "account_records.h"
#include "cattle_log.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cow_detail_endpoints.h"
#include "cow_detail_requests.h"
#include "cowlist_controller.h"
#include "localization.h"
#include "named_timer.h"
#include "registry.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

// Keyed on the row's id and checked against the loaded details, so a write after a failed load, or while
// another animal loads, cannot reach the animal shown before.
std::optional<ListCow> CowDetayCtrl::writableRow() const {
    if (!listCow_ || !detailsLoaded_ || cowDetay_.hid != listCow_->id || listCow_->id <= 0)
        return std::nullopt;
    return listCow_;
}

WriteOutcome CowDetayCtrl::refused(const char* endpoint, const std::optional<CallFailure>& failure,
                                   bool show) {
    const QString key = failureKey(failure);
    qCWarning(lcCattle).noquote() << QLatin1String(endpoint) + QLatin1String(": ") + key;
    WriteOutcome outcome;
    outcome.error = Localization::instance().translate(key);
    if (show)
        setDetayErrorMessage(outcome.error);
    return outcome;
}

int CowDetayCtrl::track(QCoro::Task<WriteOutcome> write) {
    const int ticket = ++lastTicket_;
    QPointer<CowDetayCtrl> self(this);
    [](QPointer<CowDetayCtrl> self, QCoro::Task<WriteOutcome> write, int ticket) -> QCoro::Task<void> {
        const WriteOutcome outcome = co_await std::move(write);
        if (!self)
            co_return;
        const bool ok = outcome.ok;
        QString error;
        if (!ok)
            error = outcome.error.isEmpty()
                        ? Localization::instance().translate(QStringLiteral("error-network"))
                        : outcome.error;
        // Always after track() returned: a write refused before it was sent ends at once, and a dialog
        // must hold its ticket before the end is reported.
        QMetaObject::invokeMethod(
            self.data(),
            [self, ticket, ok, error] {
                if (self)
                    Q_EMIT self->writeDone(ticket, ok, error);
            },
            Qt::QueuedConnection);
    }(self, std::move(write), ticket);
    return ticket;
}

void CowDetayCtrl::reloadRowLater(qint64 animal) {
    runLater(this, QStringLiteral("rowReloadTimer"), kRowReloadMs, Qt::PreciseTimer, [this, animal] {
        reloadRow(animal); // started, not awaited
    });
}

// The written animal's row follows in the cattle list whatever is shown by then; the pane's figures only
// while that animal is still shown.
QCoro::Task<void> CowDetayCtrl::reloadRow(qint64 animal) {
    const CowInfoRequest request{user().farmId(), animal};
    const quint64 writes = writesStored_;
    QPointer<CowDetayCtrl> self(this);
    const std::optional<ListCow> row = co_await session().call(Endpoints::listcow, request);
    if (!self)
        co_return;
    // A photo or event stored meanwhile may be missing from this row: it is asked again.
    if (row && writes != writesStored_) {
        co_await reloadRow(animal);
        co_return;
    }
    if (row && row->id == animal) {
        if (CowListController* list = Registry::instance().find<CowListController>())
            list->updateCowInList(*row);
        if (listCow_ && listCow_->id == animal) {
            // The pane's row and its state cards follow the written state, as the list's row does.
            listCow_ = *row;
            Q_EMIT listCowChanged();
            setCowRasyonInfo();
            setCowStateData();
        }
    }
    reloadSummaryLater(kSummaryAfterRowMs);
}

void CowDetayCtrl::reloadSummaryLater(int ms) {
    runLater(this, QStringLiteral("summaryReloadTimer"), ms, Qt::PreciseTimer, [] {
        // The dashboard outlives this controller; it is looked up when the timer fires.
        if (CattleVM* vm = Registry::instance().find<CattleVM>())
            vm->getCattleSummary(); // started, not awaited
    });
}
