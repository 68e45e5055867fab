/*
 * Keeps two parallel sets of milk figures, the dairy's totals and the per-cow records, with a
 * period, sums and grouped lists for both. A load asks the service for the period's range, sets
 * the sums and groups the records into the list models; a large set of per-cow records is grouped
 * on a worker thread. Edits and deletes go to the service first; after its yes the held records
 * are changed and regrouped, and the sums asked for again. Since these coroutines overlap,
 * counters mark the newest load, sum request and grouping, so that older results are dropped. The
 * period must be changed before a load starts, because the request is built from it.
 */
#include "milk_controller.h"

#include "app_controller.h"
#include "cattle_vm.h"
#include "id_list.h"
#include "json_read.h"
#include "localization.h"
#include "milk_endpoints.h"
#include "named_timer.h"
#include "registry.h"
#include "signed_in_user.h"
#include "string_extensions.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

// Whether the calendar day of `mdate` lies within the range's days, both ends included.
bool inRange(const std::optional<QString>& mdate, const PeriodState& period) {
    // A missing date counts as outside the period, and so does a text that toDate cannot read.
    if (!mdate)
        return false;
    const std::optional<QDateTime> day = StringExtensions::toDate(*mdate);
    // Comparing dates without their times keeps the whole last day in: with a period ending on 7
    // March, a record of 7 March 23:30 still belongs to it.
    return day && day->date() >= period.start().date() && day->date() <= period.end().date();
}

// The stored list after an edit of `record`: replaced where it stays in the period, gone where it left.
template <class Record>
QList<Record> afterEdit(QList<Record> records, const Record& record, const PeriodState& period) {
    const auto old = std::find_if(records.begin(), records.end(),
                                  [&record](const Record& m) { return m.id == record.id; });
    // An id that is not in the list, or an edited record without a date, leaves the list as it
    // was: nothing is added here.
    if (old != records.end() && record.mdate) {
        if (inRange(record.mdate, period))
            *old = record;
        else
            records.erase(old);
    }
    return records;
}

template <class Record> QList<Record> withoutId(QList<Record> records, qint64 id) {
    records.removeIf([id](const Record& m) { return m.id == id; });
    return records;
}

// The same rule as for the dairy's list, but by position, since the store is searched and changed
// through indexes.
CowMilkStore afterEdit(CowMilkStore records, const BireyMilk& record, const PeriodState& period) {
    const qsizetype old = records.indexOf(record.id);
    if (old >= 0 && record.mdate) {
        if (inRange(record.mdate, period))
            records.replace(old, record);
        else
            records.removeAt(old);
    }
    return records;
}

CowMilkStore withoutId(CowMilkStore records, qint64 id) {
    // The search starts again after each removal because the positions behind the removed one may
    // have moved; the loop ends once the id is no longer found, so repeated ids go too.
    for (qsizetype i = records.indexOf(id); i >= 0; i = records.indexOf(id))
        records.removeAt(i);
    return records;
}

// The range goes out as plain days such as 2024-03-05, without a time, for the signed-in user's
// farm at the moment of the call.
MilkDataRequest requestOf(const PeriodState& period) {
    const VelbrookUser& user = SignedInUser::get();
    return {user.farmId(), user.email, QString(), period.start().date().toString(Qt::ISODate),
            period.end().date().toString(Qt::ISODate)};
}

} // namespace

MilkController::MilkController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), dairyByDay_(this), dairyByPeriod_(this), cowByDay_(this),
      cowByPeriod_(this), cowByCow_(this) {}

// Starts from the choices of an earlier controller, as given by choices(). The fields are set
// directly, without change signals, and nothing is loaded here.
MilkController::MilkController(FarmSession& session, const MilkChoices& taken, QObject* parent)
    : MilkController(session, parent) {
    milkPage_ = taken.page;
    cowListType_ = taken.cowListType;
    dairySortColumn_ = taken.dairySortColumn;
    cowSortColumn_ = taken.cowSortColumn;
    // The kept period with its range around today, so that period and range stay in step.
    dairyPeriod_.choose(taken.dairyPeriod);
    cowPeriod_.choose(taken.cowPeriod);
}

// The values are positional, so their order must follow the fields of MilkChoices. The periods are
// kept without their ranges: a range moved by changeDairyMilkDates or changeCowMilkDates is not
// carried over.
MilkChoices MilkController::choices() const {
    return {milkPage_,    dairyPeriod_.period(), cowPeriod_.period(),
            cowListType_, dairySortColumn_,      cowSortColumn_};
}

MilkDataRequest MilkController::dairyRequest() const {
    return requestOf(dairyPeriod_);
}

MilkDataRequest MilkController::cowRequest() const {
    return requestOf(cowPeriod_);
}

void MilkController::setMilkPage(int page) {
    if (page != int(MilkPage::dairy) && page != int(MilkPage::cow))
        return;
    if (milkPage_ != MilkPage(page)) {
        milkPage_ = MilkPage(page);
        Q_EMIT milkPageChanged();
    }
    // Runs even when the page did not change, but unforced: once a view has started its first
    // load, getTotalMilk and getCowMilk return at once.
    if (milkPage_ == MilkPage::dairy)
        getTotalMilk(false);
    else
        getCowMilk(false);
}

// Needs no request, as the lists by day and by cow are both filled from the same records in
// setCowMaps.
void MilkController::setCowMilkType(int type) {
    if ((type != int(CowMilkListType::day) && type != int(CowMilkListType::cow)) ||
        cowListType_ == CowMilkListType(type))
        return;
    cowListType_ = CowMilkListType(type);
    Q_EMIT cowListTypeChanged();
}

// Without `force` this loads at most once. With it a new request starts even while another is
// under way, and the newest one decides what is shown.
QCoro::Task<void> MilkController::getTotalMilk(bool force) {
    if (!force && dairyLoaded_)
        co_return;
    // Set before the request and kept whatever the outcome: a switch of views does not retry.
    dairyLoaded_ = true;
    // Request and range are taken together before the wait, since the period can be changed while
    // the reply is on its way; markLoaded must name the range that was really asked for.
    const MilkDataRequest request = dairyRequest();
    const auto range = dairyPeriod_.range();
    // Numbers this load. If a week is asked for as load 1 and then a month as load 2, a late reply
    // to load 1 finds dairyLoads_ at 2 and is dropped.
    const quint64 stamp = ++dairyLoads_;
    changeLoading(dairyLoading_, 1);
    QPointer<MilkController> self(this);
    std::optional<TotalMilkResponse> reply = co_await session().call(Endpoints::totalmilk1, request);
    // The controller may be destroyed during the wait; past this point its members may be used
    // again until the next wait.
    if (!self)
        co_return;
    if (stamp == dairyLoads_ && reply) {
        setDairySum(reply->sum.value_or(TotalPeridSum{}));
        setDairyRecords(std::move(reply->list));
        dairyPeriod_.markLoaded(range);
    }
    // Outside the condition, so that a failed or outdated load also takes back the 1 it added;
    // otherwise the loading state would stay on.
    changeLoading(dairyLoading_, -1);
}

QCoro::Task<void> MilkController::getCowMilk(bool force) {
    if (!force && cowLoaded_)
        co_return;
    cowLoaded_ = true;
    const MilkDataRequest request = cowRequest();
    const auto range = cowPeriod_.range();
    const quint64 stamp = ++cowLoads_;
    changeLoading(cowLoading_, 1);
    QPointer<MilkController> self(this);
    std::optional<BireyMilkResponse> reply = co_await session().call(Endpoints::bireymilk1, request);
    if (!self)
        co_return;
    if (stamp == cowLoads_ && reply) {
        setCowSum(reply->sum.value_or(BireyPeridSum{}));
        // Waits for the grouping, so the view counts as loading until its rows are there. A newer
        // load can start meanwhile, which is why the stamp is compared once more afterwards.
        co_await groupCowRecords(std::move(reply->list));
        if (!self)
            co_return;
        // The figures shown together: the sums and the rows of the one range.
        if (stamp == cowLoads_)
            cowPeriod_.markLoaded(range);
    }
    changeLoading(cowLoading_, -1);
}

// Fetches the sums alone, for use after an edit or delete that has already been applied to the
// list. The reply counts only if neither a newer sum request nor a load has begun since.
QCoro::Task<void> MilkController::getDairyPeriodSum() {
    const MilkDataRequest request = dairyRequest();
    const quint64 stamp = ++dairySums_;
    const quint64 load = dairyLoads_;
    QPointer<MilkController> self(this);
    const std::optional<TotalPeridSum> sum = co_await session().call(Endpoints::totalmilkperiod1, request);
    // A load started meanwhile brings its own sums, perhaps of another range.
    if (self && sum && stamp == dairySums_ && load == dairyLoads_)
        setDairySum(*sum);
}

QCoro::Task<void> MilkController::getCowPeriodSum() {
    const MilkDataRequest request = cowRequest();
    const quint64 stamp = ++cowSums_;
    const quint64 load = cowLoads_;
    QPointer<MilkController> self(this);
    const std::optional<BireyPeridSum> sum = co_await session().call(Endpoints::bireymilkperiod, request);
    if (self && sum && stamp == cowSums_ && load == cowLoads_)
        setCowSum(*sum);
}

void MilkController::reloadShown() {
    if (milkPage_ == MilkPage::dairy)
        getTotalMilk(true);
    else
        getCowMilk(true);
}

void MilkController::changeDairyMilkPeriod(int period) {
    const std::optional<TimePeriod> chosen = TimePeriodExt::fromInt(period);
    if (!chosen)
        return;
    // The period changes first: getTotalMilk builds its request from it before its first wait.
    dairyPeriod_.choose(*chosen);
    getTotalMilk(true);
}

void MilkController::changeCowMilkPeriod(int period) {
    const std::optional<TimePeriod> chosen = TimePeriodExt::fromInt(period);
    if (!chosen)
        return;
    cowPeriod_.choose(*chosen);
    getCowMilk(true);
}

void MilkController::changeDairyMilkDates(int n) {
    dairyPeriod_.step(n);
    getTotalMilk(true);
}

void MilkController::changeCowMilkDates(int n) {
    cowPeriod_.step(n);
    getCowMilk(true);
}

// Sends new dairy records and reports whether they are stored. With `afterLoss` it first asks the
// service whether it already holds them, so that a repeated attempt does not send them twice; when
// they are found, that counts as done.
QCoro::Task<MilkController::SaveOutcome> MilkController::addDairyMilkList(QList<TotalMilk> list,
                                                                          bool afterLoss) {
    QPointer<MilkController> self(this);
    const Localization& tr = Localization::instance();
    const SaveOutcome lost{std::nullopt, tr.translate(QStringLiteral("error-lost"))};
    if (afterLoss) {
        const std::optional<bool> held = co_await holdsRecords(list);
        if (!self)
            co_return SaveOutcome{};
        // Sending while the service cannot be asked could give a record whose list does not show it.
        if (!held)
            co_return lost;
        if (*held) {
            followLostAdd(false);
            followLostAdd(true);
            co_return SaveOutcome{true, std::nullopt};
        }
    }
    const AddTotalMilkListRequest request{SignedInUser::get().farmId(), list};
    const FailureCapture refusal;
    const std::optional<bool> done =
        co_await session().call(Endpoints::addtotalmilklist, request, refusal.handler());
    if (!self) {
        // The page has gone; the dashboard, which outlives it, still follows what the service stored.
        if (done == true)
            refreshDashboard();
        co_return SaveOutcome{};
    }
    // Tests for an answer, not for a yes: an answer of false also reloads the list, and the
    // outcome is then not done and has no message.
    if (done) {
        getTotalMilk(true);
        refreshDashboard();
        co_return SaveOutcome{*done, std::nullopt};
    }
    if (refusal.lost()) {
        // The service may have stored them: the list and the dashboard show what it holds.
        followLostAdd(false);
        // Asks again after the lost reply. If the records are all there the add counts as done; if
        // some are missing or the question fails too, the outcome carries the "error-lost" text.
        const std::optional<bool> held = co_await holdsRecords(list);
        if (!self || !held.value_or(false))
            co_return lost;
        followLostAdd(true);
        co_return SaveOutcome{true, std::nullopt};
    }
    // Only the service's refusal has words of its own; without a reply the dialog says so itself.
    if (refusal.failed() && refusal.failure()->kind == CallFailure::Kind::Refused) {
        // The record the service already holds for that milking shows on the list.
        if (refusal.failure()->isRefusal("svcerr_duplicate"))
            getTotalMilk(true);
        co_return SaveOutcome{false, tr.translate(refusal.key())};
    }
    co_return SaveOutcome{};
}

// Two separate steps: false reloads the list and the dashboard, true only shows the toast that the
// records were found. Once they are found, addDairyMilkList has taken both, the reload first.
void MilkController::followLostAdd(bool found) {
    if (found) {
        if (AppController* app = Registry::instance().find<AppController>())
            app->showToast(Localization::instance().translate(QStringLiteral("answer-found")));
        return;
    }
    getTotalMilk(true);
    refreshDashboard();
}

// Asks for the days the given records span, not the shown period, since they may lie outside it.
// The page's own list is left alone. No value means that the service could not be asked, which
// differs from false, "not all there".
QCoro::Task<std::optional<bool>> MilkController::holdsRecords(QList<TotalMilk> list) {
    QString first;
    QString last;
    for (const TotalMilk& record : list) {
        const QString day = record.mdateText().left(10);
        // Days are compared as text, which gives date order because the year comes first:
        // "2024-03-09" sorts before "2024-03-10". The empty checks let the first record set both
        // ends.
        if (first.isEmpty() || day < first)
            first = day;
        if (last.isEmpty() || day > last)
            last = day;
    }
    const VelbrookUser& user = SignedInUser::get();
    const MilkDataRequest request{user.farmId(), user.email, QString(), first, last};
    const std::optional<TotalMilkResponse> reply = co_await session().call(Endpoints::totalmilk1, request);
    if (!reply)
        co_return std::nullopt;
    co_return holdsAll(reply->list, list);
}

// True when every sent record has a match in the list; an empty `sent` is therefore true, and two
// equal sent records may match the same stored one.
bool MilkController::holdsAll(const QList<TotalMilk>& listed, const QList<TotalMilk>& sent) {
    // The service keeps one record a day and milking time: one there with the amount sent is the one sent.
    const auto same = [](const TotalMilk& stored, const TotalMilk& record) {
        // Amounts are compared in whole hundredths, so that small floating-point differences do
        // not matter: 12.5 and 12.504 both give 1250 and match, while 12.51 gives 1251 and does
        // not.
        return stored.mdateText().left(10) == record.mdateText().left(10) &&
               stored.periodOrMorning() == record.periodOrMorning() &&
               qRound64(stored.milked * 100) == qRound64(record.milked * 100);
    };
    return std::all_of(sent.cbegin(), sent.cend(), [&](const TotalMilk& record) {
        return std::any_of(listed.cbegin(), listed.cend(),
                           [&](const TotalMilk& stored) { return same(stored, record); });
    });
}

void MilkController::reportFailure(const QString& key) {
    Q_EMIT writeFailed(Localization::instance().translate(key));
}

namespace {
// An edit answers the record's id, a delete a yes.
bool confirmed(const std::optional<qint64>& id) {
    // An answer with id 0 or below counts as a failure, as does no answer.
    return id && *id > 0;
}
bool confirmed(const std::optional<bool>& done) {
    return done == true;
}
} // namespace

void MilkController::refreshDashboard() {
    // Only a dashboard that has been made has figures to follow.
    if (Registry::instance().isCreated<CattleVM>())
        Registry::instance().find<CattleVM>()->getCattleSummary(); // started, not awaited
}

// Shared path of the edits and deletes: sends the request, picks the matching `confirmed` by the
// type of the answer, and reports a failure through writeFailed. It returns false without a report
// when the controller has gone meanwhile.
template <typename E>
QCoro::Task<bool> MilkController::recordWrite(E endpoint, typename E::Request request, QString failedKey) {
    const FailureCapture refusal;
    QPointer<MilkController> self(this);
    const auto answer = co_await session().call(endpoint, std::move(request), refusal.handler());
    if (!self)
        co_return false;
    if (!confirmed(answer)) {
        // Answered, but not with a yes: the write's own text.
        reportFailure(refusal.key(failedKey));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> MilkController::editDairyMilk(TotalMilk record) {
    const AddTotalMilkRequest request{SignedInUser::get().farmId(), record};
    QPointer<MilkController> self(this);
    // A record whose delete is still running cannot be edited; the edit ends without a request or
    // message.
    if (dairyDeleting_.contains(record.id))
        co_return false;
    if (!co_await recordWrite(Endpoints::addtotalmilk1, request, QStringLiteral("Milk_editfailed")) || !self)
        co_return false;
    // Comes before the sum request: if it starts a new load, getDairyPeriodSum then notes that
    // load's number. In the other order the sum's reply would be dropped as older than the load.
    afterDairyWrite();
    getDairyPeriodSum();
    refreshDashboard();
    setDairyRecords(afterEdit(dairyRecords_, record, dairyPeriod_));
    co_return true;
}

QCoro::Task<bool> MilkController::deleteDairyMilk(qint64 id) {
    const DeleteMilkRequest request{SignedInUser::get().farmId(), id};
    QPointer<MilkController> self(this);
    if (dairyDeleting_.contains(id))
        co_return false;
    // Marks the record while the call runs: the list can show it, and a second delete or an edit
    // of the same id is turned away.
    dairyDeleting_.insert(id);
    Q_EMIT dairyDeletingChanged();
    const bool done =
        co_await recordWrite(Endpoints::deltotalmilk, request, QStringLiteral("CowListVM_silfailed"));
    if (!self)
        co_return false;
    if (done) {
        afterDairyWrite();
        getDairyPeriodSum();
        refreshDashboard();
        setDairyRecords(withoutId(dairyRecords_, id));
    }
    // The mark goes after a failure as well, so that the delete can be tried again.
    dairyDeleting_.remove(id);
    Q_EMIT dairyDeletingChanged();
    co_return done;
}

QCoro::Task<bool> MilkController::editCowMilk(BireyMilk record) {
    const EditCowMilkRequest request{SignedInUser::get().farmId(), record};
    QPointer<MilkController> self(this);
    if (cowDeleting_.contains(record.id))
        co_return false;
    if (!co_await recordWrite(Endpoints::editcowmilk, request, QStringLiteral("Milk_editfailed")) || !self)
        co_return false;
    afterCowWrite();
    getCowPeriodSum();
    // Records of a load may still be on the worker. Changing cowRecords_ now would start from the
    // old list, and the new grouping number would make the loaded records be dropped.
    co_await cowRecordsMade();
    if (!self)
        co_return false;
    // cowRecords_ is read here, after the wait, so that the edit is applied to the newest records.
    co_await groupCowStore(afterEdit(cowRecords_, record, cowPeriod_));
    co_return true;
}

QCoro::Task<bool> MilkController::deleteCowMilk(qint64 id) {
    const DeleteMilkRequest request{SignedInUser::get().farmId(), id};
    QPointer<MilkController> self(this);
    if (cowDeleting_.contains(id))
        co_return false;
    cowDeleting_.insert(id);
    Q_EMIT cowDeletingChanged(id);
    const bool done =
        co_await recordWrite(Endpoints::delcowmilk, request, QStringLiteral("CowListVM_silfailed"));
    if (!self)
        co_return false;
    if (done) {
        afterCowWrite();
        getCowPeriodSum();
        co_await cowRecordsMade();
        if (!self)
            co_return false;
        // Its row stays marked until the regrouping (on a worker for a large year) has let it go.
        co_await groupCowStore(withoutId(cowRecords_, id));
        if (!self)
            co_return false;
    }
    cowDeleting_.remove(id);
    Q_EMIT cowDeletingChanged(id);
    co_return done;
}

// A batch without a date or with a day outside the cow period changes nothing shown. Otherwise the
// records are fetched anew after a delay instead of being added to the list here.
void MilkController::addToCowMilk(const ManyBireyMilk& batch) {
    if (!inRange(batch.mdate, cowPeriod_))
        return;
    runLater(this, QStringLiteral("cowReloadTimer"), kCowReloadDelayMs, Qt::CoarseTimer,
             [this] { getCowMilk(true); });
}

// The order matters: the day groups come from the records, and the chart is built from the day
// groups.
void MilkController::setDairyRecords(QList<TotalMilk> records) {
    dairyRecords_ = std::move(records);
    dairyByDay_.setItems(MilkGrouping::dairyByDay(dairyRecords_));
    createDairyChartMap();
}

// Takes over freshly loaded records. Unlike groupCowStore it leaves cowRecords_ alone until the
// grouping is done, and counts itself in cowRecordsMaking_ while a worker has them, so that writes
// can wait.
QCoro::Task<void> MilkController::groupCowRecords(CowMilkStore records) {
    const quint64 stamp = ++cowGroupings_;
    const auto unit = MilkGrouping::unitOf(cowPeriod_.period(), cowPeriod_.start(), cowPeriod_.end());
    MilkGrouping::CowMaps maps;
    const bool onWorker = records.size() >= kGroupOnWorkerFrom;
    if (!onWorker) {
        maps = MilkGrouping::cowMaps(std::move(records), unit);
    } else {
        // A year of a large herd takes longer than a frame to group: a worker does it.
        ++cowRecordsMaking_;
        QPointer<MilkController> self(this);
        // The worker gets the unit and the records by value and nothing of the controller, which
        // may be destroyed while it runs.
        QFuture<MilkGrouping::CowMaps> grouped = QtConcurrent::run(
            [unit](CowMilkStore sent) { return MilkGrouping::cowMaps(std::move(sent), unit); },
            std::move(records));
        maps = co_await grouped;
        if (!self)
            co_return;
        --cowRecordsMaking_;
    }
    // Another grouping begun during the wait makes this one outdated; then neither its records nor
    // its maps are used.
    if (stamp == cowGroupings_) {
        cowRecords_ = maps.records;
        setCowMaps(std::move(maps));
    }
    // Told after the count is lowered and the records are stored, since a waiting cowRecordsMade
    // checks the one and its caller then reads the other. An outdated grouping tells it too, or
    // the waiting write would hang.
    if (onWorker)
        Q_EMIT cowRecordsArrived();
}

QCoro::Task<void> MilkController::groupCowStore(CowMilkStore records) {
    // The records at once, so that a write meanwhile starts from them; the maps once grouped.
    cowRecords_ = records;
    const quint64 stamp = ++cowGroupings_;
    const auto unit = MilkGrouping::unitOf(cowPeriod_.period(), cowPeriod_.start(), cowPeriod_.end());
    MilkGrouping::CowMaps maps;
    if (records.size() < kGroupOnWorkerFrom) {
        maps = MilkGrouping::cowMaps(std::move(records), unit);
    } else {
        QPointer<MilkController> self(this);
        QFuture<MilkGrouping::CowMaps> grouped = QtConcurrent::run(
            [unit](CowMilkStore held) { return MilkGrouping::cowMaps(std::move(held), unit); },
            std::move(records));
        maps = co_await grouped;
        if (!self)
            co_return;
    }
    // Skips only the maps when outdated; the records were already set before the wait.
    if (stamp == cowGroupings_)
        setCowMaps(std::move(maps));
}

// A loop, because several groupings may be on workers at once and the signal comes for each of
// them: with two running, the first leaves the count at 1 and the wait goes on.
QCoro::Task<void> MilkController::cowRecordsMade() {
    while (cowRecordsMaking_ > 0)
        co_await qCoro(this, &MilkController::cowRecordsArrived);
}

QVariantList MilkController::dairyDeletingIds() const {
    return idList(dairyDeleting_);
}

// A load still under way may have been answered before the write and would bring back the old
// record. A newer load makes that reply outdated.
void MilkController::afterDairyWrite() {
    if (dairyLoading_ > 0)
        getTotalMilk(true);
}

void MilkController::afterCowWrite() {
    if (cowLoading_ > 0)
        getCowMilk(true);
}

// Counts overlapping loads and signals only when the count leaves or reaches 0: for two loads, 0
// to 1 is told, 1 to 2 and 2 to 1 are not, 1 to 0 is.
void MilkController::changeLoading(int& loading, int delta) {
    const bool was = loading > 0;
    loading = std::max(0, loading + delta);
    if (was != (loading > 0))
        Q_EMIT loadingChanged();
}

void MilkController::setDairySum(const TotalPeridSum& sum) {
    dairySum_ = sum;
    Q_EMIT dairySumChanged();
}

void MilkController::setCowSum(const BireyPeridSum& sum) {
    cowSum_ = sum;
    Q_EMIT cowSumChanged();
}

void MilkController::createDairyChartMap() {
    const auto unit = MilkGrouping::unitOf(dairyPeriod_.period(), dairyPeriod_.start(), dairyPeriod_.end());
    dairyByPeriod_.setItems(MilkGrouping::chartMap(dairyByDay_.items(), unit));
}

void MilkController::createCowMilkMaps() {
    // Makes a grouping still on a worker outdated, so that its later result cannot replace the
    // maps made here.
    ++cowGroupings_;
    const auto unit = MilkGrouping::unitOf(cowPeriod_.period(), cowPeriod_.start(), cowPeriod_.end());
    setCowMaps(MilkGrouping::cowMaps(cowRecords_, unit));
}

void MilkController::setCowMaps(MilkGrouping::CowMaps maps) {
    // The records first: each list told of its new groups reads them through these.
    cowMapRecords_ = std::move(maps.records);
    cowByDay_.setItems(std::move(maps.byDay));
    cowByCow_.setItems(std::move(maps.byCow));
    cowByPeriod_.setItems(std::move(maps.byPeriod));
}

void MilkController::dairyApplySorting(DairySortColumn column, bool ascending) {
    if (column != dairySortColumn_) {
        dairySortColumn_ = column;
        Q_EMIT dairySortColumnChanged();
    }
    using namespace DairyMilkSortHelper;
    // Sorts a copy of the shown day groups and hands it back to the model; the records and the
    // chart stay as they are.
    QList<DairyGroup> map = dairyByDay_.items();
    switch (column) {
    case DairySortColumn::date:
        map = sortByDate(std::move(map), ascending);
        break;
    case DairySortColumn::milk:
        map = sortByTotalMilkedMilk(std::move(map), ascending);
        break;
    case DairySortColumn::calves:
        map = sortByTotalCalvesMilk(std::move(map), ascending);
        break;
    case DairySortColumn::unused:
        map = sortByUnusedMilk(std::move(map), ascending);
        break;
    case DairySortColumn::retail:
        map = sortByTotalRetailSale(std::move(map), ascending);
        break;
    case DairySortColumn::wholeSale:
        map = sortByTotalWholesale(std::move(map), ascending);
        break;
    }
    dairyByDay_.setItems(std::move(map));
}

void MilkController::cowCowApplySorting(CowSortColumn column, bool ascending) {
    if (column != cowSortColumn_) {
        cowSortColumn_ = column;
        Q_EMIT cowSortColumnChanged();
    }
    using namespace CowMilkSortHelper;
    switch (column) {
    case CowSortColumn::date:
        cowByDay_.setItems(sortByDate(cowByDay_.items(), ascending));
        break;
    case CowSortColumn::kupe:
        cowByCow_.setItems(sortByKupe(cowByCow_.items(), ascending));
        break;
    case CowSortColumn::milk:
        // Both lists have a milk column, so the list being shown decides which is sorted; the date
        // and kupe columns belong to one list each.
        if (cowListType_ == CowMilkListType::cow)
            cowByCow_.setItems(sortByMilkedMilk(cowByCow_.items(), ascending));
        else
            cowByDay_.setItems(sortByMilkedMilk(cowByDay_.items(), ascending));
        break;
    }
}

void MilkController::dairyApplySorting(int column, bool ascending) {
    // Numbers outside the enum's first and last column are ignored. The cast picks the overload
    // taking the enum, so this does not call itself.
    if (column >= int(DairySortColumn::date) && column <= int(DairySortColumn::wholeSale))
        dairyApplySorting(DairySortColumn(column), ascending);
}

void MilkController::cowCowApplySorting(int column, bool ascending) {
    if (column >= int(CowSortColumn::date) && column <= int(CowSortColumn::milk))
        cowCowApplySorting(CowSortColumn(column), ascending);
}
