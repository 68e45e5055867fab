#include "cattle_vm.h"

#include "account_requests.h"
#include "app_controller.h"
#include "herd_endpoints.h"
#include "herd_log.h"
#include "named_timer.h"
#include "signed_in_user.h"
#include "summary_endpoints.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcHerd, "velbrook.herd")

namespace {

const RestApi::ErrorHandler logError = [](const CallFailure& failure) {
    qCWarning(lcHerd).noquote() << failure.describe();
};

const VelbrookUser& user() {
    return SignedInUser::get();
}

// Logs the error and hands it on.
RestApi::ErrorHandler loggedAnd(RestApi::ErrorHandler onError) {
    return [onError = std::move(onError)](const CallFailure& failure) {
        logError(failure);
        if (onError)
            onError(failure);
    };
}

} // namespace

CattleVM::CattleVM(FarmSession& session, std::function<void()> resetFarmControllers, QObject* parent)
    : FarmController(session, parent), resetFarmControllers_(std::move(resetFarmControllers)) {}

QCoro::Task<void> CattleVM::reInit() {
    reset();
    const qint64 sid = user().farmId();
    if (sid < 1)
        co_return;
    loadedSid_ = sid;
    session().setDashboardFarm(sid);
    firstLoad_ = true;
    // Calls still under way for the previous farm give nothing from here on.
    session().beginFarm();
    if (resetFarmControllers_)
        resetFarmControllers_();
    co_await getCattleSummary();
}

void CattleVM::reset() {
    loadedSid_ = 0;
    session().setDashboardFarm(0);
    // Loads and refreshes under way belong to what is reset here.
    ++farmStamp_;
    ++loadStamp_;
    classCounts_ = {};
    conditionCounts_ = {};
    notifCounts_ = {};
    herds_.clear();
    finSummary_ = {};
    milkSummary_ = {};
    allCowCount_ = deletedCount_ = disposedCount_ = sireCount_ = eventCount_ = 0;
    sagmalCache_.reset();
    setLoading(false);
    emitFiguresChanged();
}

QCoro::Task<std::optional<SummaryData>> CattleVM::getSummary() {
    const VelbrookUser& account = user();
    // Requests are built as named values: GCC 12 destroys a braced temporary of a co_await twice.
    const SummaryRequest request{loadedSid_, account.email, account.yetki};
    co_return co_await session().call(Endpoints::summary, request);
}

QCoro::Task<void> CattleVM::getCattleSummary() {
    const quint64 stamp = ++loadStamp_;
    setLoading(true);
    QPointer<CattleVM> self(this);
    const std::optional<SummaryData> data = co_await getSummary();
    // A newer load or a reset has taken over: this reply is no longer what the dashboard shows.
    if (!self || stamp != loadStamp_)
        co_return;
    setLoading(false);
    if (!data)
        co_return;
    apply(*data);
    refreshSummaryFirstInit();
}

void CattleVM::apply(const SummaryData& data) {
    // The milking cows may have changed with any reload, not only when their number did.
    sagmalCache_.reset();
    classCounts_ = data.numbers.value_or(Numbers{});
    conditionCounts_ = data.durums.value_or(Durums{});
    notifCounts_ = data.notif.value_or(NotifSum{});
    herds_ = data.herd;
    finSummary_ = data.fin.value_or(FinSum{});
    milkSummary_ = data.milk.value_or(MilkSum{});
    allCowCount_ = data.allcows;
    deletedCount_ = data.deleted;
    disposedCount_ = data.disposed;
    sireCount_ = data.sire;
    eventCount_ = data.events;
    emitFiguresChanged();
}

void CattleVM::emitFiguresChanged() {
    Q_EMIT classCountsChanged();
    Q_EMIT conditionCountsChanged();
    Q_EMIT notifCountsChanged();
    Q_EMIT herdsChanged();
    Q_EMIT finSummaryChanged();
    Q_EMIT milkSummaryChanged();
    Q_EMIT countersChanged();
}

void CattleVM::refreshSummaryFirstInit() {
    if (!firstLoad_)
        return;
    firstLoad_ = false;
    // Animals without classes right after a farm was loaded: its states may still be being worked out.
    if (allCowCount_ > 0 && classCounts_.total == 0) {
        const quint64 farm = farmStamp_;
        runLater(this, QStringLiteral("firstLoadRetryTimer"), kFirstLoadRetryMs, Qt::PreciseTimer,
                 [this, farm] {
                     if (farm == farmStamp_)
                         getCattleSummary();
                 });
    }
}

void CattleVM::setLoading(bool loading) {
    if (isLoading_ == loading)
        return;
    isLoading_ = loading;
    Q_EMIT isLoadingChanged();
}

void CattleVM::refreshFinSum() {
    runLater(this, QStringLiteral("finRefreshTimer"), kFinRefreshDelayMs, Qt::PreciseTimer,
             [this] { sendFinSum(); });
}

void CattleVM::refreshNotifSum() {
    QTimer::singleShot(kNotifRefreshDelayMs, Qt::PreciseTimer, this, [this] { sendNotifSum(); });
}

QCoro::Task<void> CattleVM::sendFinSum() {
    // The farm is read now, after the delay: a refresh that waited across a re-initialisation asks for
    // the new farm.
    const quint64 farm = farmStamp_;
    QPointer<CattleVM> self(this);
    const BasicRequest request{loadedSid_, user().email};
    const std::optional<FinSum> sums = co_await session().call(Endpoints::summaryfin, request, logError);
    if (!self || farm != farmStamp_ || !sums)
        co_return;
    finSummary_ = *sums;
    Q_EMIT finSummaryChanged();
}

QCoro::Task<void> CattleVM::sendNotifSum() {
    const quint64 farm = farmStamp_;
    QPointer<CattleVM> self(this);
    const VelbrookUser& account = user();
    const SummaryRequest request{loadedSid_, account.email, account.yetki};
    const std::optional<NotifSum> counts =
        co_await session().call(Endpoints::summarynotif, request, logError);
    if (!self || farm != farmStamp_ || !counts)
        co_return;
    notifCounts_ = *counts;
    Q_EMIT notifCountsChanged();
}

QCoro::Task<QList<SagmalCow>> CattleVM::getDairySagmalList() {
    if (sagmalCache_) {
        // A copy: GCC 12 moves from the expression of a co_return, which would empty the cache.
        QList<SagmalCow> cached = *sagmalCache_;
        co_return cached;
    }
    const quint64 farm = farmStamp_;
    QPointer<CattleVM> self(this);
    const BasicRequest request{user().farmId(), user().email};
    const std::optional<QList<SagmalCow>> cows = co_await session().call(Endpoints::sagmallist, request);
    if (!self || farm != farmStamp_ || !cows)
        co_return QList<SagmalCow>{};
    sagmalCache_ = *cows;
    QList<SagmalCow> loaded = *cows;
    co_return loaded;
}

QCoro::Task<bool> CattleVM::addEditHerd(HerdItem group, RestApi::ErrorHandler onError) {
    QPointer<CattleVM> self(this);
    const AddHerdRequest request{user().farmId(), group};
    const RestApi::ErrorHandler report = loggedAnd(std::move(onError));
    const std::optional<qint64> id = co_await session().call(Endpoints::addherd, request, report);
    if (!self || !id || *id <= 0)
        co_return false;
    if (group.id < 1) {
        herds_.append(group.copyWith(*id));
    } else {
        const qsizetype at = herds_.indexOf(group);
        if (at < 0)
            co_return true;
        // Only name and colour were saved; the count may have moved while the group was being edited.
        herds_[at].name = group.name;
        herds_[at].color = group.color;
    }
    Q_EMIT herdsChanged();
    // A reload under way was answered from before the save: ask again, so that it does not undo it.
    if (isLoading_)
        getCattleSummary();
    co_return true;
}

QCoro::Task<bool> CattleVM::deleteHerdItem(HerdItem group, RestApi::ErrorHandler onError) {
    QPointer<CattleVM> self(this);
    const AnyHerdRequest request{user().farmId(), group.id};
    const RestApi::ErrorHandler report = loggedAnd(std::move(onError));
    const std::optional<QString> answer = co_await session().call(Endpoints::delherd, request, report);
    if (!self || !answer)
        co_return false;
    if (herds_.removeOne(group))
        Q_EMIT herdsChanged();
    // A reload under way may still list the group: ask again, so that it does not bring it back.
    if (isLoading_)
        getCattleSummary();
    co_return true;
}

std::optional<HerdItem> CattleVM::herd(qint64 id) const {
    for (const HerdItem& item : herds_) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

void CattleVM::changeHerdCount(qint64 id, int delta) {
    for (HerdItem& item : herds_) {
        if (item.id == id) {
            item.count = std::max(0, item.count + delta);
            Q_EMIT herdsChanged();
            break;
        }
    }
    // A reload under way was answered from before the move: ask again, so its counts do not undo it.
    if (isLoading_)
        getCattleSummary();
}

void CattleVM::changeSireCount(int delta) {
    sireCount_ += delta;
    Q_EMIT countersChanged();
}
