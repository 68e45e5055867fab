#include "events_controller.h"

#include "app_controller.h"
#include "cattle_vm.h"
#include "date_extensions.h"
#include "event_log_endpoints.h"
#include "localization.h"
#include "registry.h"
#include "signed_in_user.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <array>
#include <vector>

EventsController::EventsController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), shownRows_(this) {
    // Category titles follow the language, and so does their order.
    connect(&Localization::instance(), &Localization::languageChanged, this, [this] {
        byCategory_.announceAll();
        showRows();
        shownRows_.announceAll();
    });
}

void EventsController::onInit() {
    getEventList();
}

EventListRequest EventsController::listRequest() const {
    const VelbrookUser& user = SignedInUser::get();
    const QDateTime first(period_.start().date(), QTime(0, 0, 0));
    const QDateTime last(period_.end().date(), QTime(23, 59, 59));
    return {user.farmId(), user.email, DateExtensions::dateTimeToDb(first),
            DateExtensions::dateTimeToDb(last)};
}

QCoro::Task<void> EventsController::getEventList(bool forced) {
    if (!forced && loadedOnce_)
        co_return;
    loadedOnce_ = true;
    const EventListRequest request = listRequest();
    const auto range = period_.range();
    const quint64 stamp = ++loads_;
    changeLoading(1);
    QPointer<EventsController> self(this);
    std::optional<QList<ListCowEvent>> reply = co_await session().call(Endpoints::eventlist, request);
    if (!self)
        co_return;
    changeLoading(-1);
    // A newer load was started (another range, or the same one again): its reply is the one to show.
    if (stamp != loads_ || !reply)
        co_return;
    setEventList(std::move(*reply));
    period_.markLoaded(range);
}

void EventsController::changeEvtPeriod(int period) {
    const std::optional<TimePeriod> chosen = TimePeriodExt::fromInt(period);
    if (!chosen)
        return;
    period_.choose(*chosen);
    getEventList(true);
}

void EventsController::changeEvtDates(int n) {
    period_.step(n);
    getEventList(true);
}

template <typename E>
QCoro::Task<QString> EventsController::logWrite(E endpoint, typename E::Request request, QString answeredNo) {
    const FailureCapture refusal;
    QPointer<EventsController> self(this);
    const std::optional<bool> done = co_await session().call(endpoint, std::move(request), refusal.handler());
    if (!self)
        co_return QStringLiteral("error-network");
    if (done != true)
        co_return refusal.key(answeredNo);
    QTimer::singleShot(kSummaryDelayMs, [] {
        // The dashboard outlives this controller; it is looked up when the timer fires.
        if (CattleVM* vm = Registry::instance().find<CattleVM>())
            vm->getCattleSummary();
    });
    co_return QString();
}

QCoro::Task<bool> EventsController::deleteListEvent(ListCowEvent event) {
    DelEventRequest request{SignedInUser::get().farmId(), event.hid, event.id,
                            event.cat ? std::optional<QString>(EventCat::name(*event.cat)) : std::nullopt,
                            false};
    QPointer<EventsController> self(this);
    const QString failure =
        co_await logWrite(Endpoints::eventdel, std::move(request), QStringLiteral("CowListVM_silfailed"));
    if (!self)
        co_return false;
    if (!failure.isEmpty()) {
        Q_EMIT deleteFailed(Localization::instance().translate(failure));
        co_return false;
    }
    QList<ListCowEvent> rows = eventList_;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&event](const ListCowEvent& e) { return e.id == event.id; });
    if (row != rows.end()) {
        rows.erase(row);
        setEventList(std::move(rows));
    }
    co_return true;
}

QCoro::Task<QString> EventsController::addBulkEvents(EventCat::Value cat, QDateTime date, QString info,
                                                     QString note, QList<BulkEvent> cows) {
    const VelbrookUser& user = SignedInUser::get();
    BulkEventRequest request{
        user.farmId(),   user.email,      EventCat::name(cat), DateExtensions::dateTimeToDb(date),
        std::move(info), std::move(note), std::move(cows)};
    changeLoading(1);
    QPointer<EventsController> self(this);
    const QString failure =
        co_await logWrite(Endpoints::eventaddbulk, std::move(request), QStringLiteral("EventBulk_failed"));
    if (!self)
        co_return failure;
    changeLoading(-1);
    if (failure.isEmpty())
        checkListNeedRefresh(date);
    co_return failure;
}

void EventsController::checkListNeedRefresh(const QDateTime& date) {
    const QDate day = date.date();
    if (day.isValid() && day >= period_.start().date() && day <= period_.end().date())
        getEventList(true);
}

void EventsController::setSortColumn(SortColumn column) {
    if (sortColumn_ == column)
        return;
    sortColumn_ = column;
    Q_EMIT sortChanged();
    resort();
}

void EventsController::tapColumn(int column) {
    if (column < Cat || column > Date)
        return;
    if (SortColumn(column) != sortColumn_) {
        setSortColumn(SortColumn(column));
        return;
    }
    ascending_ = !ascending_;
    Q_EMIT sortChanged();
    resort();
}

void EventsController::resetDirection() {
    if (ascending_)
        return;
    ascending_ = true;
    Q_EMIT sortChanged();
    resort();
}

void EventsController::setCategoryFilter(std::optional<EventCat::Value> cat) {
    if (categoryFilter_ == cat)
        return;
    categoryFilter_ = cat;
    Q_EMIT categoryFilterChanged();
    showRows();
}

void EventsController::tapCategory(const QString& code) {
    const EventCat::Value cat = EventCat::fromString(code);
    setCategoryFilter(categoryFilter_ == cat ? std::nullopt : std::optional<EventCat::Value>(cat));
}

void EventsController::setEventList(QList<ListCowEvent> list) {
    eventList_ = std::move(list);
    regroup();
    showRows();
    Q_EMIT eventListChanged();
}

void EventsController::regroup() {
    QList<EventGroup> groups;
    std::array<qsizetype, 13> groupOf;
    groupOf.fill(-1);
    for (const ListCowEvent& event : eventList_) {
        // A row without a category stays listed but belongs to no group.
        if (!event.cat)
            continue;
        qsizetype& group = groupOf[std::size_t(*event.cat)];
        if (group < 0) {
            group = groups.size();
            groups.append(EventGroup{*event.cat, 0, event.icon()});
        }
        ++groups[group].events;
    }
    byCategory_.setItems(std::move(groups));
    QList<int> counts;
    QStringList badges;
    for (const EventGroup& group : byCategory_.items()) {
        counts.append(group.count());
        badges.append(group.badge());
    }
    if (counts != groupCounts_ || badges != groupBadges_) {
        groupCounts_ = std::move(counts);
        groupBadges_ = std::move(badges);
        Q_EMIT groupsChanged();
    }
}

std::vector<int> EventsController::sortedRows(const QList<ListCowEvent>& rows,
                                              const std::vector<int>* origin) const {
    // Category titles are looked up once per category, not once per row.
    std::array<QString, 13> titles;
    for (const EventCat::Value cat : EventCat::all())
        titles[std::size_t(cat)] = EventCat::title(cat);
    const SortColumn column = sortColumn_;
    const auto key = [&titles, column](const ListCowEvent& event) -> QStringView {
        switch (column) {
        case Cat:
            return event.cat ? QStringView(titles[std::size_t(*event.cat)]) : QStringView();
        case Cow:
            return event.kupe;
        case Date:
            break;
        }
        return event.date ? QStringView(*event.date) : QStringView();
    };
    struct Key {
        QStringView text;
        int row;
        int place; // in the service's order
    };
    std::vector<Key> keys;
    keys.reserve(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (origin || !categoryFilter_ || rows[i].cat == categoryFilter_)
            keys.push_back({key(rows[i]), int(i), origin ? (*origin)[std::size_t(i)] : int(i)});
    // Texts compare by their UTF-16 code units; equal keys keep the service's order either way.
    const bool ascending = ascending_;
    std::sort(keys.begin(), keys.end(), [ascending](const Key& a, const Key& b) {
        const int order = a.text.compare(b.text, Qt::CaseSensitive);
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        return a.place < b.place;
    });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const Key& k : keys)
        order.push_back(k.row);
    return order;
}

void EventsController::showRows() {
    std::vector<int> order = sortedRows(eventList_, nullptr);
    QList<ListCowEvent> shown;
    shown.reserve(qsizetype(order.size()));
    for (const int row : order)
        shown.append(eventList_[row]);
    shownOrigin_ = std::move(order);
    shownRows_.setItems(std::move(shown));
}

void EventsController::resort() {
    // The same rows in another order: the model moves them.
    const std::vector<int> order = sortedRows(shownRows_.items(), &shownOrigin_);
    std::vector<int> origin;
    origin.reserve(order.size());
    for (const int row : order)
        origin.push_back(shownOrigin_[std::size_t(row)]);
    shownOrigin_ = std::move(origin);
    shownRows_.reorder(order);
}

void EventsController::changeLoading(int delta) {
    const bool before = isLoading();
    loading_ = std::max(0, loading_ + delta);
    if (before != isLoading())
        Q_EMIT loadingChanged();
}
