/*
 * Turns a choice of list, herd, order or search text into page requests, and keeps the loaded
 * rows, the filter over them and the highlight in step. startList empties the list and raises
 * generation_; getCattleList sends the request, hands the answer to applyPage and then asks for a
 * further page if a search or a scroll wants one. Herd and search are applied in memory by
 * filtered_ as long as the loaded rows suffice. lastListSelect_ names the selection last asked
 * for, and resetting it makes the next getList ask the service again.
 */
#include "cowlist_controller.h"

#include "app_controller.h"
#include "app_storage.h"
#include "cattle_log.h"
#include "cattle_vm.h"
#include "cow_list_endpoints.h"
#include "enum_text.h"
#include "localization.h"
#include "named_timer.h"
#include "registry.h"
#include "search_fold.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <utility>

namespace {

const RestApi::ErrorHandler logError = [](const CallFailure& failure) {
    qCWarning(lcCattle).noquote() << failure.describe();
};

// The number of animals the dashboard counts for a selection.
qint64 dashboardCount(ListSelect::Value list) {
    const CattleVM* vm = Registry::instance().find<CattleVM>();
    if (!vm)
        return 0;
    const Numbers& n = vm->classCounts();
    const Durums& d = vm->conditionCounts();
    switch (list) {
    case ListSelect::all:
        return n.total;
    case ListSelect::hasta:
        return d.hasta;
    case ListSelect::gebe:
        return d.gebe;
    case ListSelect::sagmal:
        return d.sagmal;
    case ListSelect::kuru:
        return d.kuru;
    case ListSelect::tohum:
        return d.tohum;
    case ListSelect::fresh:
        return d.fresh;
    case ListSelect::open:
        return d.open;
    case ListSelect::besi:
        return d.besi;
    case ListSelect::inek:
        return n.inek;
    case ListSelect::duve:
        return n.duve;
    case ListSelect::tosun:
        return n.tosun;
    case ListSelect::dana:
        return n.dana;
    case ListSelect::buzagi:
        return n.buz;
    }
    // A value without a case counts 0, which isPartial reads as a complete list, so no page after
    // the first is asked for.
    return 0;
}

qint64 idOf(const std::optional<HerdItem>& herd) {
    return herd ? herd->id : -1;
}

} // namespace

// filtered_ is built with the address of rows_ and its predicate reads rows_, so rows_ has to stay
// declared before filtered_.
CowListController::CowListController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), rows_(this),
      filtered_(
          &rows_,
          [this](int sourceRow, const ListCow& row) {
              if (selectedHerd_ && (!row.herd || row.herd->id != selectedHerd_->id))
                  return false;
              return rows_.matches(sourceRow, searchFold());
          },
          this) {
    if (AppController* app = Registry::instance().find<AppController>())
        connect(app, &AppController::userChanged, this, &CowListController::userChanged);
    // The status messages are searched in the language they are shown in.
    connect(&Localization::instance(), &Localization::languageChanged, this, [this] {
        rows_.forgetFolded();
        if (!searchText_.isEmpty())
            refilter();
    });
}

const SearchFold& CowListController::searchFold() const {
    const QLocale locale = Localization::instance().currentLocale();
    // The predicate asks for the fold once per row, so it is kept between calls. Rebuilding it
    // ends the life of the object an earlier call returned a reference to.
    if (!searchFold_ || foldedSearch_ != searchText_ || searchFold_->locale() != locale) {
        searchFold_.emplace(searchText_, locale);
        foldedSearch_ = searchText_;
    }
    return *searchFold_;
}

void CowListController::onInit() {
    getSavedOrder();
}

QCoro::Task<void> CowListController::getSavedOrder() {
    QPointer<CowListController> self(this);
    co_await QCoro::sleepFor(std::chrono::milliseconds(kSortRestoreDelayMs));
    if (!self)
        co_return;
    if (const std::optional<QString> stored = AppStorage::readString(kSortOrderKey)) {
        const CowOrder::Value order = CowOrder::fromString(*stored);
        if (order != cowOrder_) {
            // Set directly, not through changeSort, so restoring starts no list and does not write
            // the order back.
            cowOrder_ = order;
            Q_EMIT cowOrderChanged();
        }
    }
}

qint64 CowListController::userSid() const {
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->farmId() : 0;
}

QString CowListController::userEmail() const {
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->user().email : QString();
}

QString CowListController::photoAddress(const QString& fileName) const {
    const std::optional<QUrl> url = session().api().cowPhotoUrl(userSid(), fileName);
    return url ? url->toString() : QString();
}

QList<HerdItem> CowListController::herdMenu() const {
    QList<HerdItem> groups = herdSet_;
    const TextOrder names(Localization::instance().formatLocale());
    std::stable_sort(groups.begin(), groups.end(),
                     [&names](const HerdItem& a, const HerdItem& b) { return names.less(a.name, b.name); });
    return groups;
}

QList<ListCow> CowListController::filteredRows() const {
    QList<ListCow> result;
    result.reserve(filtered_.rowCount());
    for (int i = 0; i < filtered_.rowCount(); ++i)
        result.append(rows_.rows().at(filtered_.mapToSource(filtered_.index(i, 0)).row()));
    return result;
}

bool CowListController::matchesSearch(const ListCow& row, const QString& search, const QLocale& locale) {
    const SearchFold fold(search, locale);
    if (fold.isEmpty() || fold.matches(row.kupe) || fold.matches(row.name))
        return true;
    const std::optional<QString> message = row.durumTxt();
    return message && fold.matches(*message);
}

bool CowListController::sortsBefore(CowOrder::Value order, const ListCow& a, const ListCow& b,
                                    const TextOrder& names) {
    // Ear tags and names in the language's alphabet, dates by their code units; the caller's sort is
    // stable, so ties keep their order.
    switch (order) {
    case CowOrder::kupe:
        return names.less(a.kupe, b.kupe);
    // The descending cases swap the operands instead of negating the result: for equal tags both
    // calls give false, as a sort's comparison must.
    case CowOrder::kupeDown:
        return names.less(b.kupe, a.kupe);
    case CowOrder::isim:
        return names.less(a.name, b.name);
    case CowOrder::isimDown:
        return names.less(b.name, a.name);
    case CowOrder::dogum:
        return a.birth < b.birth;
    case CowOrder::dogumDown:
        return b.birth < a.birth;
    case CowOrder::kayit:
        return a.id < b.id;
    case CowOrder::kayitDown:
        return b.id < a.id;
    case CowOrder::calving:
        return a.calving < b.calving;
    case CowOrder::uyari:
        return a.uyari < b.uyari;
    }
    // sortBy casts any integer to an order; one without a case finds all rows equal, so a stable
    // sort leaves them as they are.
    return false;
}

void CowListController::getList(std::optional<ListSelect::Value> list, std::optional<HerdItem> herd) {
    if (isLoading_)
        return;
    if (list && *list != listSelect_) {
        listSelect_ = *list;
        Q_EMIT listSelectChanged();
    }
    if (herd && herd->id < 0)
        herd.reset();
    // An empty lastListSelect_ equals no selection, so after a reset the same list and herd are
    // asked for again. With "kuru" loaded and no herd, getList(kuru) stops here, while after
    // forgetLoadedList it goes on to startList.
    if (lastListSelect_ == listSelect_ && idOf(selectedHerd_) == idOf(herd))
        return;
    startList(herd);
}

void CowListController::reloadList() {
    if (isLoading_) {
        lastListSelect_.reset();
        return;
    }
    startList(selectedHerd_);
}

void CowListController::startList(std::optional<HerdItem> herd) {
    setSelectCow(std::nullopt);
    if (!searchText_.isEmpty()) {
        searchText_.clear();
        Q_EMIT searchTextChanged();
    }
    setSelectedHerd(herd);
    setSearchLoading(false);
    loadedIds_.clear();
    rows_.setRows({});
    setLoading(true);
    nextPageWanted_ = false;
    lastListSelect_ = listSelect_;
    page_ = 1;
    loadedHerd_ = idOf(herd);
    // Raised before the request, so that an answer still awaited for the previous list no longer
    // matches and is dropped. Page 1 must carry the new number.
    ++generation_;
    // The task is not awaited: a QCoro task starts at once and runs on when its handle is dropped.
    getCattleList(generation_, 1);
}

QCoro::Task<void> CowListController::getCattleList(quint64 generation, int page) {
    pageInFlight_ = true;
    // Everything the request needs is read before the wait, so later changes of order or herd
    // cannot mix into this page. loadedHerd_ is -1 without a herd.
    const CowListRequest request{userSid(),
                                 userEmail(),
                                 Localization::instance().translate(QStringLiteral("app_dil")),
                                 ListSelect::name(listSelect_),
                                 loadedHerd_,
                                 page,
                                 CowOrder::orderKey(cowOrder_)};
    QPointer<CowListController> self(this);
    const std::optional<CowListResponse> reply =
        co_await session().call(Endpoints::cowlist1, request, logError);
    // A newer list, order, herd or farm has started: this answer belongs to a list no longer shown.
    if (!self || generation != generation_)
        co_return;
    // Only an answer of the current list gets here. A stale one leaves the flag alone, because the
    // flag then speaks for the newer list.
    pageInFlight_ = false;
    if (!reply) {
        if (page == 1) {
            // Opening the same selection again asks again.
            lastListSelect_.reset();
        } else if (page == page_) {
            // The page is asked for again when the list reaches its end the next time.
            page_ = page - 1;
        }
    } else {
        applyPage(page, reply->cowlist);
    }
    // Comes after applyPage, so whoever hears isLoadingChanged finds the first page's rows in
    // place.
    setLoading(false);
    // An empty later page: the selection holds fewer animals than the dashboard counted. A failed page
    // waits for the list's end to be reached again.
    const bool more = reply && (page == 1 || !reply->cowlist.isEmpty());
    // Taken and cleared in one step, whatever follows: after a failed or empty page a remembered
    // wish is dropped.
    const bool wanted = std::exchange(nextPageWanted_, false);
    if (!more)
        setSearchLoading(false);
    else if (!searchText_.isEmpty())
        loadRestForSearch();
    else if (wanted)
        getNextPage();
}

void CowListController::loadRestForSearch() {
    if (searchText_.isEmpty()) {
        setSearchLoading(false);
        return;
    }
    // A first page still awaited clears the search when it starts; the next keystroke asks again.
    if (isLoading_)
        return;
    // The page on the way is counted already; whether more are needed is known once it is in.
    if (pageInFlight_) {
        setSearchLoading(true);
        return;
    }
    if (!isPartial()) {
        setSearchLoading(false);
        return;
    }
    // Each page that arrives comes back here through getCattleList until isPartial is false. With
    // 150 animals in the selection, 60 and 120 are below 150, so pages 2 and 3 are asked for; 180
    // is not, and the search loading ends.
    setSearchLoading(true);
    getNextPage();
}

void CowListController::setSearchLoading(bool loading) {
    if (searchLoading_ == loading)
        return;
    searchLoading_ = loading;
    Q_EMIT searchLoadingChanged();
}

void CowListController::applyPage(int page, const QList<ListCow>& rows) {
    // The ids of the rows loaded so far, kept from page to page: gathering them for each page would
    // cost the whole list once more with every page.
    if (page == 1)
        loadedIds_.clear();
    QList<ListCow> fresh;
    for (const ListCow& row : rows) {
        if (loadedIds_.contains(row.id))
            continue;
        loadedIds_.insert(row.id);
        fresh.append(row);
    }
    if (page == 1) {
        rows_.setRows(fresh);
        if (rows.isEmpty() && listSelect_ == ListSelect::all) {
            lastListSelect_.reset();
            const CattleVM* vm = Registry::instance().find<CattleVM>();
            if (retryEmptyPage_ && vm && vm->allCowCount() > 0) {
                // One retry only: resetListCtrl alone sets the flag again, so a service that keeps
                // answering with an empty page is not asked in a loop.
                retryEmptyPage_ = false;
                const quint64 generation = generation_;
                runLater(this, QStringLiteral("emptyPageRetryTimer"), kEmptyPageRetryMs, Qt::PreciseTimer,
                         [this, generation] {
                             // A list started or reset during the wait has another generation, and
                             // a page under way makes the retry needless.
                             if (generation == generation_ && !pageInFlight_)
                                 getCattleList(generation, 1);
                         });
            }
        }
        // A list asked for one group shows only that group: the menu keeps the groups it had.
        if (loadedHerd_ < 0 && !herdSet_.isEmpty()) {
            herdSet_.clear();
            Q_EMIT herdSetChanged();
        }
    } else {
        // The list is being scrolled through: room for the whole selection, once.
        if (page == 2)
            rows_.expect(selectCount());
        rows_.append(fresh);
    }
    addToHerdSet(fresh);
}

void CowListController::addToHerdSet(const QList<ListCow>& rows) {
    bool added = false;
    for (const ListCow& row : rows) {
        if (row.herd && !herdSet_.contains(*row.herd)) {
            herdSet_.append(*row.herd);
            added = true;
        }
    }
    if (added)
        Q_EMIT herdSetChanged();
}

// isPartial compares this with the rows asked for. A chosen group brings its own count; without a
// dashboard the other branch gives 0, and page 1 is taken as everything.
qint64 CowListController::selectCount() const {
    return selectedHerd_ ? selectedHerd_->count : dashboardCount(listSelect_);
}

QCoro::Task<void> CowListController::getNextPage() {
    // One page at a time, so pages arrive in order; the first page is one of them.
    if (pageInFlight_) {
        nextPageWanted_ = true;
        co_return;
    }
    if (isLoading_ || !isPartial())
        co_return;
    // Counted before the answer comes, so isPartial includes the page on its way; getCattleList
    // takes it back if the page fails. With 130 animals, page_ 2 gives 120 < 130 and page 3 is
    // asked for, but page_ 3 gives 180 and nothing more is.
    ++page_;
    co_await getCattleList(generation_, page_);
}

QCoro::Task<void> CowListController::changeSort(CowOrder::Value order) {
    if (order == cowOrder_)
        co_return;
    cowOrder_ = order;
    Q_EMIT cowOrderChanged();
    if (isPartial() || isLoading_) {
        // The service sends page 1 again in the new order; a first page still awaited in the old order is
        // dropped when it comes.
        lastListSelect_.reset();
        setLoading(false);
        startList(selectedHerd_);
    } else {
        sortList();
    }
    // Comes last, so that nothing of the controller is touched after the wait.
    co_await AppStorage::write(kSortOrderKey, enumKey(order));
}

void CowListController::sortList() {
    const CowOrder::Value order = cowOrder_;
    const TextOrder names(Localization::instance().formatLocale());
    rows_.sort(
        [order, &names](const ListCow& a, const ListCow& b) { return sortsBefore(order, a, b, names); });
}

void CowListController::openListNamed(const QString& name) {
    bool known = false;
    const int value =
        QMetaEnum::fromType<ListSelect::Value>().keyToValue(name.toLatin1().constData(), &known);
    if (known)
        getList(ListSelect::Value(value));
}

void CowListController::updateSearch(const QString& text) {
    if (text != searchText_) {
        searchText_ = text;
        Q_EMIT searchTextChanged();
        refilter();
    }
    // Has to follow refilter, as it looks for the highlighted row in the filtered list.
    clearHighlightIfHidden();
    // Runs for an unchanged text too: sending the same text again resumes a search that a failed
    // page had stopped.
    loadRestForSearch();
}

void CowListController::chooseHerd(const HerdItem& herd) {
    changeHerd(herd.id < 0 ? std::nullopt : std::optional<HerdItem>(herd));
}

void CowListController::changeHerd(std::optional<HerdItem> herd) {
    if (herd && herd->id < 0)
        herd.reset();
    if (!herd) {
        if (!selectedHerd_)
            return;
        if (loadedHerd_ >= 0) {
            // Only the group's members are loaded: the whole selection is asked for again.
            lastListSelect_.reset();
            getList(std::nullopt, std::nullopt);
            return;
        }
        setSelectedHerd(std::nullopt);
        refilter();
        return;
    }
    if (selectedHerd_ && selectedHerd_->id == herd->id)
        return;
    setSelectedCow(std::nullopt);
    // Compares with dashboardCount, not selectCount, which would give the count of a group already
    // chosen. With 130 animals and page_ 2, 120 >= 130 fails and the group comes from the service;
    // with page_ 3, 180 passes and filtering in memory is enough.
    const bool complete = loadedHerd_ < 0 && qint64(page_) * kPageSize >= dashboardCount(listSelect_);
    if (!complete) {
        // Members beyond the loaded pages would be missing: the service sends the group's first page.
        lastListSelect_.reset();
        getList(std::nullopt, herd);
        return;
    }
    setSelectedHerd(herd);
    refilter();
}

void CowListController::setSelectCow(std::optional<ListCow> row) {
    const qint64 id = row ? row->id : -1;
    // The second comparison tells a row whose id is -1 from no row. The same animal given again
    // changes nothing, even with newer data in the row.
    if (id == selectedCowId() && bool(row) == bool(selectedCow_))
        return;
    setSelectedCow(row);
    Q_EMIT detailCowChanged(row);
}

void CowListController::addNewCowToList(const ListCow& row) {
    // A row already loaded is replaced; otherwise it is appended and its id recorded, so a later
    // page that brings it is skipped.
    if (!rows_.replace(row)) {
        rows_.append({row});
        loadedIds_.insert(row.id);
    }
    lastListSelect_.reset();
}

void CowListController::updateCowInList(const ListCow& row) {
    rows_.replace(row);
}

QCoro::Task<void> CowListController::removeCowFromList(std::optional<ListCow> row) {
    if (!row)
        co_return;
    // The id goes with the row; if it stayed, applyPage would skip the animal should a later page
    // bring it.
    if (rows_.remove(row->id))
        loadedIds_.remove(row->id);
    setSelectedCow(std::nullopt);
    // The dashboard outlives this controller, and so does the wait's timer; it is looked up after the wait.
    co_await startNamedTimer(QCoreApplication::instance(), QStringLiteral("dashboardReloadTimer"),
                             kDashboardReloadMs);
    if (CattleVM* vm = Registry::instance().find<CattleVM>())
        co_await vm->getCattleSummary();
}

void CowListController::resetListCtrl() {
    // Sent even without a highlight, as the pane may show an animal whose highlight
    // clearHighlightIfHidden removed.
    Q_EMIT detailCowChanged(std::nullopt);
    setSelectedCow(std::nullopt);
    setSelectedHerd(std::nullopt);
    if (listSelect_ != ListSelect::all) {
        listSelect_ = ListSelect::all;
        Q_EMIT listSelectChanged();
    }
    page_ = 1;
    loadedIds_.clear();
    rows_.setRows({});
    if (!herdSet_.isEmpty()) {
        herdSet_.clear();
        Q_EMIT herdSetChanged();
    }
    setLoading(false);
    setSearchLoading(false);
    lastListSelect_.reset();
    retryEmptyPage_ = true;
    loadedHerd_ = -1;
    ++generation_;
    // The dropped answer returns before it clears this flag, so it is cleared here; left set,
    // getNextPage would only note its wish and ask for nothing.
    pageInFlight_ = false;
    nextPageWanted_ = false;
}

void CowListController::setLoading(bool loading) {
    if (isLoading_ == loading)
        return;
    isLoading_ = loading;
    Q_EMIT isLoadingChanged();
}

// Changes the highlight alone; setSelectCow also tells the detail pane. Setting a row always
// signals, even the same one, and only none over none is silent.
void CowListController::setSelectedCow(std::optional<ListCow> row) {
    if (!row && !selectedCow_)
        return;
    selectedCow_ = std::move(row);
    Q_EMIT selectedCowChanged();
}

void CowListController::setSelectedHerd(std::optional<HerdItem> herd) {
    if (!herd && !selectedHerd_)
        return;
    selectedHerd_ = std::move(herd);
    Q_EMIT selectedHerdChanged();
}

void CowListController::refilter() {
    filtered_.refilter();
}

void CowListController::clearHighlightIfHidden() {
    if (!selectedCow_)
        return;
    const QList<ListCow>& rows = rows_.rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // mapFromSource gives an invalid index for a row the filter hides, so the highlight stays
        // only while its row is both loaded and shown.
        if (rows[i].id == selectedCow_->id && filtered_.mapFromSource(rows_.index(int(i))).isValid())
            return;
    }
    // The detail pane keeps showing the animal.
    setSelectedCow(std::nullopt);
}
