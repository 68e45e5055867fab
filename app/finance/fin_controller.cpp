/*
 * Loads one book of finance items for a period, groups them by category and carries out the adds,
 * edits, deletes and payments. Each list load goes through getFinList, which numbers it so that
 * only the newest reply reaches the totals, the groups and the signals. A write goes to the
 * service first; followWrite then refreshes the dashboard's sums and, where asked, reloads the
 * list. Sets of ids keep a paid or deleted item from being sent again until a later list has
 * arrived. Coroutines that use members after a wait check a QPointer first, as the controller may
 * be gone by then.
 */
#include "fin_controller.h"

#include "account_records.h"
#include "app_controller.h"
#include "cattle_vm.h"
#include "date_extensions.h"
#include "fin_rules.h"
#include "finance_endpoints.h"
#include "id_list.h"
#include "localization.h"
#include "registry.h"
#include "signed_in_user.h"

#include <QPointer>
#include <algorithm>

FinController::FinController(FarmSession& session, const FinChoices& choices, QObject* parent)
    : FarmController(session, parent), finType_(choices.finType), sortColumn_(choices.sortColumn),
      mapSort_(choices.mapSort) {
    if (choices.period != TimePeriod::month)
        period_.choose(choices.period);
    // Both signals feed one, because the shown total and its paid and open parts change with the
    // book as well as with the list.
    connect(this, &FinController::finTypeChanged, this, &FinController::finTypeOrListChanged);
    connect(this, &FinController::finListChanged, this, &FinController::finTypeOrListChanged);
    // The milk-sale titles follow the language.
    connect(&Localization::instance(), &Localization::languageChanged, this, &FinController::regroup);
}

// Asks for the category names only; the items wait for a call of getFinList.
void FinController::onInit() {
    getFinCatList();
}

FinChoices FinController::choices() const {
    return {finType_, period_.period(), sortColumn_, mapSort_};
}

// In hundredths, so that the two parts add up to the total to the cent.
double FinController::paidSum() const {
    // A shown total of 100.10 with 30.05 open is 10010 - 3005 = 7005, so 70.05; subtracting the
    // doubles themselves could leave a stray fraction.
    return double(FinRules::cents(FinRules::shownTotal(typeTotal())) - FinRules::openCents(finItems_)) /
           100.0;
}

double FinController::openSum() const {
    return double(FinRules::openCents(finItems_)) / 100.0;
}

QCoro::Task<void> FinController::getFinList() {
    const VelbrookUser& user = SignedInUser::get();
    const FinListRequest request{user.farmId(), user.email, FinType::name(finType_),
                                 DateExtensions::dateToDb(period_.start()),
                                 DateExtensions::dateToDb(period_.end())};
    // Taken before the wait, so that markLoaded gets the days that were asked for even if period_
    // has moved since.
    const auto range = period_.range();
    // If loads 4 and 5 are both out, loads_ is 5 and the reply to 4 is dropped, whichever arrives
    // first.
    const quint64 stamp = ++loads_;
    changeLoading(1);
    QPointer<FinController> self(this);
    std::optional<FinResponse> reply = co_await session().call(Endpoints::finliste, request);
    if (!self)
        co_return;
    // Comes before the number check: a dropped reply must be counted off too, or isLoading would
    // stay true.
    changeLoading(-1);
    // A newer load was started (another book or range, or after a write): its reply is the one to show.
    if (stamp != loads_)
        co_return;
    // Happens on a failed load as well; the old items and totals then stay, and the ids held for
    // settled writes wait for the next load that succeeds.
    setCategoryFilter(std::nullopt);
    if (reply) {
        setFinList(std::move(*reply));
        period_.markLoaded(range);
        releaseSettled();
    }
}

QCoro::Task<void> FinController::getFinCatList() {
    const VelbrookUser& user = SignedInUser::get();
    const BasicRequest request{user.farmId(), user.email};
    QPointer<FinController> self(this);
    const std::optional<FinCatResponse> reply = co_await session().call(Endpoints::fincatlist, request);
    // Without an answer the names already held stay.
    if (!self || !reply)
        co_return;
    incomeCats_ = reply->gelir;
    expenseCats_ = reply->gider;
    Q_EMIT catsChanged();
}

// The int comes from QML, so it is checked before the cast. Choosing the book already shown starts
// no load.
void FinController::selectFinType(int type) {
    if (type != FinType::gelir && type != FinType::gider)
        return;
    if (FinType::Value(type) == finType_)
        return;
    finType_ = FinType::Value(type);
    Q_EMIT finTypeChanged();
    getFinList();
}

void FinController::changeFinPeriod(int period) {
    const std::optional<TimePeriod> chosen = TimePeriodExt::fromInt(period);
    if (!chosen)
        return;
    period_.choose(*chosen);
    getFinList();
}

void FinController::changeFinDates(int n) {
    period_.step(n);
    getFinList();
}

// The check leans on the enum's order: none is the lowest column and amount the highest, so a
// column added outside them would be refused.
void FinController::setSortColumn(int column) {
    if (column < FinSortColumn::none || column > FinSortColumn::amount || column == sortColumn_)
        return;
    sortColumn_ = FinSortColumn::Value(column);
    Q_EMIT sortColumnChanged();
}

// The remainder wraps the three orders, 2 + 1 = 3 giving 0. The pie is rebuilt from the groups
// already held, without asking the service.
void FinController::nextMapSort() {
    mapSort_ = FinMapSort::Value((int(mapSort_) + 1) % 3);
    Q_EMIT mapSortChanged();
    pieGroups_.setItems(FinRules::pieOrder(byCategory_, mapSort_));
}

void FinController::tapCategory(const QString& cat) {
    setCategoryFilter(categoryFilter_ == cat ? std::nullopt : std::optional<QString>(cat));
}

// No filter and an empty category name are different values here, so items grouped under an empty
// name can be filtered too.
void FinController::setCategoryFilter(std::optional<QString> cat) {
    if (categoryFilter_ == cat)
        return;
    categoryFilter_ = std::move(cat);
    Q_EMIT categoryFilterChanged();
}

// The items are taken by value because they are used again after the waits, when a caller's list
// may be gone.
QCoro::Task<QString> FinController::addFinItems(FinType::Value type, QList<FinItem> items, bool afterLoss) {
    QPointer<FinController> self(this);
    const QString lostKey = QStringLiteral("error-lost");
    if (afterLoss) {
        // Three outcomes: no value means the service gave no answer, false that the items are not
        // there and may be sent, true that the earlier try did store them.
        const std::optional<bool> held = co_await holdsItems(type, items);
        if (!self)
            co_return lostKey;
        // Sending while the service cannot be asked could book the items twice.
        if (!held)
            co_return lostKey;
        if (*held) {
            followWrite(true);
            sayFound();
            co_return QString();
        }
    }
    const AddFinItemsRequest request{SignedInUser::get().farmId(), FinType::name(type), items};
    const FailureCapture refusal;
    const RestApi::ErrorHandler onError = refusal.handler();
    // Any value means stored; the number itself is not used.
    const std::optional<qint64> stored = co_await session().call(Endpoints::addfinitems, request, onError);
    if (!self) {
        // The page has gone; the dashboard, which outlives it, still follows what the service stored.
        if (CattleVM* vm = Registry::instance().find<CattleVM>(); stored && vm)
            vm->refreshFinSum();
        // Members are out of reach here, so a lost answer is not followed by a look on the
        // service; the caller gets the key as it is.
        co_return stored ? QString() : refusal.key();
    }
    if (!stored && refusal.lost()) {
        // The service may have stored them: the list and the sums show what it holds.
        followWrite(true);
        const std::optional<bool> held = co_await holdsItems(type, items);
        // No answer and not found end alike, since neither shows that the items were stored.
        if (!self || !held.value_or(false))
            co_return lostKey;
        sayFound();
        addToCatList(type, items);
        co_return QString();
    }
    if (!stored)
        co_return refusal.key();
    // No reload yet: checkListNeedRefresh below starts one only if a payment day falls in the
    // shown range.
    followWrite(false);
    addToCatList(type, items);
    checkListNeedRefresh(items);
    co_return QString();
}

QCoro::Task<QString> FinController::editFinItem(FinItem item) {
    if (deletingIds_.contains(item.id))
        co_return QString::fromLatin1(FinRefused::kEdit);
    const EditFinItemRequest request{SignedInUser::get().farmId(), item};
    const FailureCapture refusal;
    const RestApi::ErrorHandler onError = refusal.handler();
    QPointer<FinController> self(this);
    const std::optional<bool> done = co_await session().call(Endpoints::finedit, request, onError);
    if (!self || !done)
        co_return refusal.key();
    // A false answer counts as answered: the follow-ups show what the service kept, and the dialog stays.
    followWrite(false);
    // The name goes to the item's own book, which need not be the one shown.
    addToCatList(item.typeOrGelir(), {item});
    // A listed item may have left the range; its old row and the totals go with the reload.
    if (isListed(item.id))
        getFinList();
    else
        checkListNeedRefresh({item});
    // The edit key stands in when the service answers false without naming a refusal of its own.
    co_return *done ? QString() : refusal.key(QString::fromLatin1(FinRefused::kEdit));
}

QCoro::Task<bool> FinController::deleteFinItem(FinItem item) {
    const qint64 id = item.id;
    if (deletingIds_.contains(id))
        co_return false;
    const DeleteFinItemRequest request{SignedInUser::get().farmId(), item};
    const FailureCapture refusal;
    const RestApi::ErrorHandler onError = refusal.handler();
    // Marked before the wait, so a second delete, a payment or an edit asked for meanwhile finds
    // the id and stops.
    deletingIds_.insert(id);
    Q_EMIT deletingChanged();
    QPointer<FinController> self(this);
    const std::optional<bool> done = co_await session().call(Endpoints::findelete, request, onError);
    if (!self)
        co_return false;
    // True only for an answer that holds true; a false answer and a missing one both go on below.
    if (done == true) {
        // The row leaves with the list read after the delete, and takes nothing until then.
        deletedIds_.insert(id);
        // The id is in deletedIds_ by now, and has to be before the reload's reply: releaseSettled
        // frees only the ids it finds there.
        followWrite(true);
        co_return true;
    }
    // The delete is not confirmed, so the row takes actions again at once.
    deletingIds_.remove(id);
    Q_EMIT deletingChanged();
    if (!done) {
        Q_EMIT deleteFailed(message(refusal.key()));
        co_return false;
    }
    // An answered false reloads the list, while the missing answer above leaves it as it was.
    followWrite(true);
    Q_EMIT deleteFailed(message(refusal.key(QString::fromLatin1(FinRefused::kDelete))));
    co_return false;
}

QCoro::Task<bool> FinController::finItemPaid(QString pdate, FinItem item) {
    const qint64 id = item.id;
    // Asked again, or shown open only until the list after its payment arrives, it would be paid twice.
    if (payingIds_.contains(id) || paidIds_.contains(id) || deletingIds_.contains(id))
        co_return false;
    // An item without a type is sent without one, not under the shown book's name.
    const FinItemPayRequest request{SignedInUser::get().farmId(),
                                    item.type ? std::optional(FinType::name(*item.type)) : std::nullopt,
                                    item.id, pdate};
    const FailureCapture refusal;
    const RestApi::ErrorHandler onError = refusal.handler();
    payingIds_.insert(id);
    Q_EMIT payingChanged();
    QPointer<FinController> self(this);
    const std::optional<bool> done = co_await session().call(Endpoints::finpaid, request, onError);
    if (!self)
        co_return false;
    payingIds_.remove(id);
    // Added before the signal: id 7 has left payingIds_ but is in paidIds_, so payingIds() still
    // lists it and its pay button does not come back between the answer and the new list.
    if (done == true)
        paidIds_.insert(id);
    Q_EMIT payingChanged();
    if (!done) {
        Q_EMIT payFailed(id, message(refusal.key()));
        co_return false;
    }
    // A false answer counts as answered: the list reloads to show what the service kept.
    followWrite(true);
    if (*done)
        Q_EMIT paid(id);
    else
        Q_EMIT payFailed(id, message(refusal.key(QString::fromLatin1(FinRefused::kPay))));
    co_return *done;
}

void FinController::payItem(const FinItem& item, const QDateTime& day) {
    finItemPaid(DateExtensions::dateToDb(day), item);
}

// Wider than isPaying, which knows only the payments still under way.
QVariantList FinController::payingIds() const {
    return idList(payingIds_ + paidIds_);
}

QVariantList FinController::deletingIds() const {
    return idList(deletingIds_);
}

// Runs only for the newest load that succeeded. A confirmed payment or delete starts a newer load
// at once, so a reply asked for before it fails the number check and cannot free its id too early.
void FinController::releaseSettled() {
    if (!paidIds_.isEmpty()) {
        paidIds_.clear();
        Q_EMIT payingChanged();
    }
    if (!deletedIds_.isEmpty()) {
        // Deletes still waiting for their answer stay held: {4, 7} less a confirmed {4} leaves
        // {7}.
        deletingIds_ -= deletedIds_;
        deletedIds_.clear();
        Q_EMIT deletingChanged();
    }
}

// Only the first item's category is looked at, so the items of one call are expected to share it.
// Names that differ in case count as different.
void FinController::addToCatList(FinType::Value type, const QList<FinItem>& items) {
    if (items.isEmpty())
        return;
    const QString cat = items.first().catText();
    if (cat.isEmpty())
        return;
    QStringList& cats = type == FinType::gider ? expenseCats_ : incomeCats_;
    if (cats.contains(cat, Qt::CaseSensitive))
        return;
    cats.append(cat);
    Q_EMIT catsChanged();
}

// Compares days without times, on the first ten characters of the payment day. For a range from
// the 1st to the 31st, an item due on the 31st reloads and one due the next day does not. Items
// without a readable payment day are passed over, and the book is not compared. One match is
// enough, as a single reload covers all the items.
bool FinController::checkListNeedRefresh(const QList<FinItem>& items) {
    const QDate first = period_.start().date();
    const QDate last = period_.end().date();
    for (const FinItem& item : items) {
        const QDate due = QDate::fromString(item.pdateText().left(10), Qt::ISODate);
        if (due.isValid() && due >= first && due <= last) {
            getFinList();
            return true;
        }
    }
    return false;
}

bool FinController::isListed(qint64 id) const {
    return std::any_of(finItems_.begin(), finItems_.end(), [id](const FinItem& i) { return i.id == id; });
}

void FinController::setFinList(FinResponse reply) {
    finItems_ = std::move(reply.list);
    incomeSum_ = reply.gelir;
    expenseSum_ = reply.gider;
    // The groups are rebuilt before the signal, so that whoever hears it finds groups, items and
    // sums of the same reply.
    regroup();
    Q_EMIT finListChanged();
}

void FinController::regroup() {
    byCategory_ = FinRules::groups(finItems_);
    pieGroups_.setItems(FinRules::pieOrder(byCategory_, mapSort_));
}

// Loads can overlap, so they are counted: going from 0 to 1 or back to 0 is signalled, from 1 to 2
// is not.
void FinController::changeLoading(int delta) {
    const bool before = isLoading();
    loading_ = std::max(0, loading_ + delta);
    if (before != isLoading())
        Q_EMIT loadingChanged();
}

void FinController::sayFound() {
    // The dialog closes as after a save; the page's toast says why nothing was sent.
    if (AppController* app = Registry::instance().find<AppController>())
        app->showToast(message(QStringLiteral("answer-found")));
}

// Asks for the shortest span of days that covers the items and searches the reply for them. The
// reply is not shown and takes no load number, so it cannot push aside a list load. No member is
// used after the wait, which is why there is no QPointer here.
QCoro::Task<std::optional<bool>> FinController::holdsItems(FinType::Value type, QList<FinItem> items) {
    QString first;
    QString last;
    for (const FinItem& item : items) {
        // An item without a payment day counts on its transaction day. Cut to ten characters, year
        // first, the days sort as text in calendar order.
        const QString day = (item.pdate ? item.pdateText() : item.gdateText()).left(10);
        if (first.isEmpty() || day < first)
            first = day;
        if (last.isEmpty() || day > last)
            last = day;
    }
    const VelbrookUser& user = SignedInUser::get();
    const FinListRequest request{user.farmId(), user.email, FinType::name(type), first, last};
    const std::optional<FinResponse> reply = co_await session().call(Endpoints::finliste, request);
    if (!reply)
        co_return std::nullopt;
    co_return FinRules::holdsAll(reply->list, items);
}

void FinController::followWrite(bool reload) {
    // The dashboard outlives this controller; it waits before it asks.
    if (CattleVM* vm = Registry::instance().find<CattleVM>())
        vm->refreshFinSum();
    if (reload)
        getFinList();
}

QString FinController::message(const QString& key) {
    return Localization::instance().translate(key);
}
