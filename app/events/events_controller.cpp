#include "events_controller.h"

#include "app_controller.h"
#include "cattle_vm.h"
#include "dashboard_follow.h"
#include "date_extensions.h"
#include "event_log_endpoints.h"
#include "localization.h"
#include "registry.h"
#include "signed_in_user.h"
#include "text_order.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// Rows from which a list is long enough for its heap to matter: a month of a large farm.
constexpr qsizetype kLongList = 5000;

} // namespace

EventsController::EventsController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), shownRows_(this) {
    // Category titles follow the language, and so does their order.
    connect(&Localization::instance(), &Localization::languageChanged, this, [this] {
        byCategory_.announceAll();
        makeTextKeys();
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
    newestOnItsWay_ = request;
    changeLoading(1);
    QPointer<EventsController> self(this);
    std::optional<EventLogRows> reply = co_await session().call(Endpoints::eventlist, request);
    if (!self)
        co_return;
    changeLoading(-1);
    if (stamp == loads_)
        newestOnItsWay_.reset();
    // A newer load was started (another range, or the same one again): its reply is the one to show.
    if (stamp != loads_ || !reply)
        co_return;
    const qsizetype replaced = eventList_.size();
    setEventList(std::move(*reply), request.start + request.end);
    period_.markLoaded(range);
    // What the texts of a long list replaced held in the heap goes back to the system.
    if (std::max(replaced, eventList_.size()) >= kLongList)
        giveBackFreedHeap();
}

void EventsController::reload() {
    const EventListRequest request = listRequest();
    const auto& onItsWay = newestOnItsWay_;
    if (onItsWay && onItsWay->sid == request.sid && onItsWay->email == request.email &&
        onItsWay->start == request.start && onItsWay->end == request.end)
        return;
    getEventList(true);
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
    const std::optional<bool> done = co_await session().call(endpoint, std::move(request), refusal.handler());
    // Also when this controller has gone meanwhile: the figures follow what the service did.
    if (done == true)
        DashboardFollow::reloadLater();
    // An answer the session dropped as late (the farm changed) tells nothing, and is no failure.
    if (done == true || (!done && !refusal.failed()))
        co_return QString();
    co_return refusal.key(answeredNo);
}

QCoro::Task<bool> EventsController::deleteListEvent(ListCowEvent event) {
    const qint64 id = event.id.value_or(0);
    if (deletingIds_.contains(id))
        co_return false;
    DelEventRequest request{SignedInUser::get().farmId(), event.hid, event.id,
                            event.cat ? std::optional<QString>(EventCat::name(*event.cat)) : std::nullopt,
                            false};
    deletingIds_.insert(id);
    Q_EMIT deletingChanged();
    QPointer<EventsController> self(this);
    const QString failure =
        co_await logWrite(Endpoints::eventdel, std::move(request), QStringLiteral("CowListVM_silfailed"));
    if (!self)
        co_return false;
    if (failure.isEmpty()) {
        afterWrite();
        for (qsizetype row = 0; row < eventList_.size(); ++row) {
            if (eventList_.id(row) != event.id)
                continue;
            EventLogRows rows = eventList_;
            rows.removeAt(row);
            setEventList(std::move(rows), colorRange_);
            break;
        }
    }
    deletingIds_.remove(id);
    Q_EMIT deletingChanged();
    if (!failure.isEmpty()) {
        Q_EMIT deleteFailed(Localization::instance().translate(failure));
        co_return false;
    }
    co_return true;
}

void EventsController::afterWrite() {
    if (newestOnItsWay_)
        getEventList(true);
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

void EventsController::setEventList(EventLogRows list, const QString& range) {
    eventList_ = std::move(list);
    makeDateKeys();
    makeTextKeys();
    const bool sameRange = range == colorRange_;
    colorRange_ = range;
    regroup(sameRange);
    showRows();
    Q_EMIT eventListChanged();
}

void EventsController::regroup(bool keepColors) {
    QList<EventGroup> groups;
    std::array<qsizetype, 13> groupOf;
    groupOf.fill(-1);
    for (qsizetype i = 0; i < eventList_.size(); ++i) {
        const std::optional<EventCat::Value> cat = eventList_.cat(i);
        // A row without a category stays listed but belongs to no group.
        if (!cat)
            continue;
        qsizetype& group = groupOf[std::size_t(*cat)];
        if (group < 0) {
            group = groups.size();
            groups.append(EventGroup{*cat, 0, eventList_.at(i).icon()});
        }
        ++groups[group].events;
    }
    byCategory_.setItems(std::move(groups));
    // A category keeps its colour while the range stays (a delete, a refresh); one new to the range takes
    // the next place after those given.
    if (!keepColors)
        colorOf_.fill(-1);
    int nextColor = 0;
    for (const int place : colorOf_)
        nextColor = std::max(nextColor, place + 1);
    QList<int> counts;
    QStringList badges;
    QList<int> colors;
    for (const EventGroup& group : byCategory_.items()) {
        counts.append(group.count());
        badges.append(group.badge());
        int& place = colorOf_[std::size_t(group.cat)];
        if (place < 0)
            place = nextColor++;
        colors.append(place);
    }
    if (counts != groupCounts_ || badges != groupBadges_ || colors != groupColors_) {
        groupCounts_ = std::move(counts);
        groupBadges_ = std::move(badges);
        groupColors_ = std::move(colors);
        Q_EMIT groupsChanged();
    }
}

namespace {

// "yyyy-MM-dd HH:mm:ss" as the number yyyyMMddHHmmss + 1, which orders such texts as their code units
// do (the empty text 0); 0 with `ok` false for any other text.
qint64 dateNumber(QStringView text, bool& ok) {
    ok = true;
    if (text.isEmpty())
        return 0;
    constexpr char pattern[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != qsizetype(sizeof(pattern) - 1)) {
        ok = false;
        return 0;
    }
    qint64 number = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (pattern[i] == 'd') {
            if (c < u'0' || c > u'9') {
                ok = false;
                return 0;
            }
            number = number * 10 + (c - u'0');
        } else if (c != char16_t(pattern[i])) {
            ok = false;
            return 0;
        }
    }
    return number + 1;
}

} // namespace

void EventsController::makeDateKeys() {
    dateKeys_.assign(std::size_t(eventList_.size()), 0);
    // Each distinct day and time is read once: a year repeats them.
    const QList<QString>& texts = eventList_.texts();
    std::vector<qint64> numberOf(std::size_t(texts.size()), -1);
    bool allNumbers = true;
    for (qsizetype i = 0; i < eventList_.size() && allNumbers; ++i) {
        const qsizetype place = eventList_.datePlace(i);
        if (place >= 0 && numberOf[std::size_t(place)] < 0)
            numberOf[std::size_t(place)] = dateNumber(texts.at(place), allNumbers);
    }
    if (allNumbers) {
        // The numbers' ranks, with 0 (no date, or an empty one) first: narrow keys sort in fewer passes.
        std::vector<qint64> distinct{0};
        for (const qint64 number : numberOf)
            if (number > 0)
                distinct.push_back(number);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        std::vector<int> rankOf(numberOf.size(), 0);
        for (std::size_t place = 0; place < numberOf.size(); ++place)
            if (numberOf[place] > 0)
                rankOf[place] = int(std::lower_bound(distinct.begin(), distinct.end(), numberOf[place]) -
                                    distinct.begin());
        for (qsizetype i = 0; i < eventList_.size(); ++i) {
            const qsizetype place = eventList_.datePlace(i);
            dateKeys_[std::size_t(i)] = place < 0 ? 0 : rankOf[std::size_t(place)];
        }
        return;
    }
    // Some other text: the places of the texts in their code units' order.
    std::vector<int> byText(dateKeys_.size());
    for (std::size_t i = 0; i < byText.size(); ++i)
        byText[i] = int(i);
    const auto text = [this](int i) { return eventList_.date(i); };
    std::sort(byText.begin(), byText.end(), [&text](int a, int b) { return text(a).compare(text(b)) < 0; });
    int rank = 0;
    for (std::size_t i = 0; i < byText.size(); ++i) {
        if (i > 0 && text(byText[i]) != text(byText[i - 1]))
            ++rank;
        dateKeys_[std::size_t(byText[i])] = rank;
    }
}

void EventsController::makeTextKeys() {
    // Category titles by their code units, as the column always sorted.
    std::array<int, 13> titleRank;
    {
        std::array<QString, 13> titles;
        std::array<int, 13> order;
        for (const EventCat::Value cat : EventCat::all())
            titles[std::size_t(cat)] = EventCat::title(cat);
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&titles](int a, int b) { return titles[std::size_t(a)] < titles[std::size_t(b)]; });
        int rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && titles[std::size_t(order[i])] != titles[std::size_t(order[i - 1])])
                ++rank;
            titleRank[std::size_t(order[i])] = rank;
        }
    }
    // Ear tags in the language's alphabet: each distinct one ranked once, known by its place in the rows'
    // texts.
    const QList<QString>& texts = eventList_.texts();
    std::vector<int> tagAt(std::size_t(texts.size()), -1);
    QList<QString> tags;
    std::vector<int> tagOf(std::size_t(eventList_.size()));
    catKeys_.resize(std::size_t(eventList_.size()));
    for (qsizetype i = 0; i < eventList_.size(); ++i) {
        const std::optional<EventCat::Value> cat = eventList_.cat(i);
        catKeys_[std::size_t(i)] = cat ? titleRank[std::size_t(*cat)] : -1;
        int& tag = tagAt[std::size_t(eventList_.kupePlace(i))];
        if (tag < 0) {
            tag = int(tags.size());
            tags.append(texts.at(eventList_.kupePlace(i)));
        }
        tagOf[std::size_t(i)] = tag;
    }
    const std::vector<int> tagRanks = TextOrder(Localization::instance().formatLocale()).ranks(tags);
    cowKeys_.resize(tagOf.size());
    for (std::size_t i = 0; i < tagOf.size(); ++i)
        cowKeys_[i] = tagRanks[std::size_t(tagOf[i])];
}

std::vector<int> EventsController::sorted(const std::vector<int>& rows) const {
    struct Key {
        quint32 key; // from the smallest key on
        int row;     // its place in the event list, the service's order
    };
    // The rows in the service's order first: a stable sort by key then keeps it among equal keys.
    std::vector<char> shown(std::size_t(eventList_.size()), 0);
    for (const int row : rows)
        shown[std::size_t(row)] = 1;
    std::vector<Key> keys;
    keys.reserve(rows.size());
    qint64 least = 0;
    qint64 most = 0;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (!shown[at])
            continue;
        const qint64 key = sortColumn_ == Cat   ? catKeys_[at]
                           : sortColumn_ == Cow ? cowKeys_[at]
                                                : dateKeys_[at];
        const qint64 directed = ascending_ ? key : -key;
        least = keys.empty() ? directed : std::min(least, directed);
        most = keys.empty() ? directed : std::max(most, directed);
        keys.push_back({quint32(directed), int(at)});
    }
    // The keys are ranks of a few hundred thousand at most: a radix sort, a byte a pass, orders them in
    // two or three passes over the rows, where comparing them took most of a re-sort. Their span fits in
    // 32 bits, so the differences taken there are exact.
    const quint64 span = quint64(most - least);
    for (Key& k : keys)
        k.key -= quint32(least);
    std::vector<Key> spare(keys.size());
    std::array<std::size_t, 256> starts{};
    for (int shift = 0; shift < 32 && (span >> shift) != 0; shift += 8) {
        starts.fill(0);
        for (const Key& k : keys)
            ++starts[(k.key >> shift) & 0xFF];
        std::size_t next = 0;
        for (std::size_t& start : starts)
            next += std::exchange(start, next);
        for (const Key& k : keys)
            spare[starts[(k.key >> shift) & 0xFF]++] = k;
        keys.swap(spare);
    }
    std::vector<int> order;
    order.reserve(keys.size());
    for (const Key& k : keys)
        order.push_back(k.row);
    return order;
}

QList<ListCowEvent> EventsController::shownRows() const {
    QList<ListCowEvent> rows;
    rows.reserve(shownRows_.count());
    for (int row = 0; row < shownRows_.count(); ++row)
        rows.append(shownRows_.at(row));
    return rows;
}

void EventsController::showRows() {
    std::vector<int> kept;
    kept.reserve(std::size_t(eventList_.size()));
    for (qsizetype i = 0; i < eventList_.size(); ++i)
        if (!categoryFilter_ || eventList_.cat(i) == categoryFilter_)
            kept.push_back(int(i));
    shownRows_.setRows(eventList_, sorted(kept));
}

void EventsController::resort() {
    // The same rows in another order: one layout change of the index.
    const std::vector<int>& shown = shownRows_.rows();
    std::vector<int> placeOf(std::size_t(eventList_.size()), -1);
    for (std::size_t i = 0; i < shown.size(); ++i)
        placeOf[std::size_t(shown[i])] = int(i);
    std::vector<int> order = sorted(shown);
    for (int& row : order)
        row = placeOf[std::size_t(row)];
    shownRows_.reorder(order);
}

void EventsController::changeLoading(int delta) {
    const bool before = isLoading();
    loading_ = std::max(0, loading_ + delta);
    if (before != isLoading())
        Q_EMIT loadingChanged();
}
