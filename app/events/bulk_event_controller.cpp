/*
 * Keeps the animals once, in allCows_, and passes positions in that list around. A reply is stored
 * and folded for the search, filtered by group, sorted, then filtered by the search text into the
 * model; a change of group, order or search enters that chain at its own step and runs it to the
 * end. Selections and values are written into allCows_, and the model is told which rows to read
 * again. Saving checks the group's selected animals against BulkEventRules and then awaits the
 * event log.
 */
#include "bulk_event_controller.h"

#include "bulk_event_rules.h"
#include "clock.h"
#include "date_extensions.h"
#include "event_log_endpoints.h"
#include "event_offers.h"
#include "events_controller.h"
#include "localization.h"
#include "registry.h"
#include "search_fold.h"
#include "signed_in_user.h"
#include "text_order.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <numeric>

// The model holds a reference to allCows_, not a copy, so allCows_ is declared before rows_ and
// outlives it; later replies are assigned into the same list.
BulkEventController::BulkEventController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), rows_(allCows_, this), eventCats_(bulkEventOffer(EventCowSelect::all)),
      eventDate_(Clock::now()) {
    messageTimer_.setSingleShot(true);
    messageTimer_.setInterval(kMessageMs);
    connect(&messageTimer_, &QTimer::timeout, this, [this] { setMessage(QString()); });
    // The search folds by the language's rules.
    connect(&Localization::instance(), &Localization::languageChanged, this, [this] {
        // The folded texts come first, since showRows matches against them. Dropping shownNeedle_
        // makes it start from the whole group, because rows found under the old folding prove
        // nothing about the new one.
        refold();
        shownNeedle_.reset();
        showRows();
    });
}

void BulkEventController::onInit() {
    getEventCows();
    createEventCats();
    Q_EMIT groupChanged();
    Q_EMIT selectionChanged();
}

QCoro::Task<void> BulkEventController::getEventCows() {
    const VelbrookUser& user = SignedInUser::get();
    const BasicRequest request{user.farmId(), user.email};
    // With two loads under way, stamped 1 and 2, loads_ is 2, so the reply to the first is dropped
    // whenever it comes.
    const quint64 stamp = ++loads_;
    QPointer<BulkEventController> self(this);
    std::optional<QList<EventCow>> reply = co_await session().call(Endpoints::eventcows, request);
    // self is tested first, as loads_ may be read only while the controller still exists. A load
    // without a reply leaves the present animals, selection and values as they are.
    if (!self || stamp != loads_ || !reply)
        co_return;
    setCows(std::move(*reply));
}

// Positions change with the list, so the index and the folded texts are rebuilt before the rows
// are filtered. If an id came twice, positionOf_ would keep the later position.
void BulkEventController::setCows(QList<EventCow> cows) {
    allCows_ = std::move(cows);
    positionOf_.clear();
    unreadableWeights_.clear();
    positionOf_.reserve(allCows_.size());
    for (qsizetype i = 0; i < allCows_.size(); ++i) {
        allCows_[i].selected = false;
        allCows_[i].evtDeger = 0;
        positionOf_.insert(allCows_[i].hid, i);
    }
    refold();
    filterCowsByGroup();
}

// Fills two lists that run parallel to allCows_, index for index, so it must follow a replacement
// of that list before showRows reads them.
void BulkEventController::refold() {
    const QLocale locale = Localization::instance().currentLocale();
    foldedKupe_.resize(allCows_.size());
    foldedName_.resize(allCows_.size());
    for (qsizetype i = 0; i < allCows_.size(); ++i) {
        foldedKupe_[i] = SearchFold::fold(allCows_[i].kupe, locale);
        foldedName_[i] = SearchFold::fold(allCows_[i].name, locale);
    }
}

// Selection flags outside the group are left alone but do not count: a female selected under all
// is missing from the male group's count and is back when all is chosen again.
void BulkEventController::filterCowsByGroup() {
    group_.clear();
    for (qsizetype i = 0; i < allCows_.size(); ++i)
        if (BulkEventRules::inGroup(allCows_[i], selectedGroup_))
            group_.append(i);
    Q_EMIT groupChanged();
    Q_EMIT selectionChanged();
    orderGroup();
}

void BulkEventController::orderGroup() {
    // Ear tags and names in the language's alphabet, ascending; equal keys keep the reply's order. Made
    // once per group and order, so that a keystroke only filters.
    ordered_ = group_;
    const bool byName = listOrder_ == ByName;
    const TextOrder names(Localization::instance().formatLocale());
    std::stable_sort(ordered_.begin(), ordered_.end(), [this, byName, &names](qsizetype a, qsizetype b) {
        const EventCow& x = allCows_[a];
        const EventCow& y = allCows_[b];
        return byName ? names.less(x.name, y.name) : names.less(x.kupe, y.kupe);
    });
    // The model still holds rows of the previous group or order; without this reset a narrowing
    // search would filter those instead of ordered_.
    shownNeedle_.reset();
    showRows();
}

void BulkEventController::showRows() {
    const SearchFold fold(searchText_.trimmed(), Localization::instance().currentLocale());
    const QString& needle = fold.needle();
    // A longer search finds a part of what the shorter one found: only those are looked at again.
    const bool narrows = shownNeedle_ && needle.contains(*shownNeedle_);
    // After "a", the search "ab" filters the rows already shown, while "b" after "ab" goes back to
    // ordered_. This may refer to the model's own list, so the result is built apart and handed
    // over at the end.
    const QList<qsizetype>& from = narrows ? rows_.rows() : ordered_;
    QList<qsizetype> shown;
    shown.reserve(from.size());
    for (const qsizetype i : from)
        if (fold.isEmpty() || fold.matchesFolded(foldedKupe_[i]) || fold.matchesFolded(foldedName_[i]))
            shown.append(i);
    shownNeedle_ = needle;
    rows_.setRows(std::move(shown));
}

QList<EventCow> BulkEventController::shownCows() const {
    QList<EventCow> cows;
    cows.reserve(group_.size());
    for (const qsizetype i : group_)
        cows.append(allCows_[i]);
    return cows;
}

// Goes by the group, not the shown rows: an animal selected and then hidden by the search is still
// saved.
QList<EventCow> BulkEventController::selectedItems() const {
    QList<EventCow> cows;
    for (const qsizetype i : group_)
        if (allCows_[i].selected)
            cows.append(allCows_[i]);
    return cows;
}

// A mark counts only for a selected animal of the group, so a bad text on an animal that is not
// being saved does not block the rest.
bool BulkEventController::unreadableSelected() const {
    for (const qsizetype i : group_)
        if (allCows_[i].selected && unreadableWeights_.contains(allCows_[i].hid))
            return true;
    return false;
}

QList<EventCow> BulkEventController::visibleCows() const {
    QList<EventCow> cows;
    for (const qsizetype i : rows_.rows())
        cows.append(allCows_[i]);
    return cows;
}

int BulkEventController::selectedCount() const {
    return int(
        std::count_if(group_.begin(), group_.end(), [this](qsizetype i) { return allCows_[i].selected; }));
}

QVariantList BulkEventController::eventCatValues() const {
    QVariantList values;
    for (const EventCat::Value cat : eventCats_)
        values.append(int(cat));
    return values;
}

QVariantList BulkEventController::groupValues() const {
    QVariantList values;
    for (int group = EventCowSelect::all; group <= EventCowSelect::besi; ++group)
        values.append(QVariantMap{
            {QStringLiteral("value"), group},
            {QStringLiteral("labelKey"), EventCowSelect::labelKey(EventCowSelect::Value(group))}});
    return values;
}

QDateTime BulkEventController::firstDate() const {
    return Clock::now().date().addDays(-BulkEventRules::kEarliestDaysBack).startOfDay();
}

void BulkEventController::changeGrupSelected(int group) {
    if (group < EventCowSelect::all || group > EventCowSelect::besi || group == int(selectedGroup_))
        return;
    selectedGroup_ = EventCowSelect::Value(group);
    // Comes before the filtering because clearCategory resets the values of group_, which must
    // still be the group being left.
    createEventCats();
    filterCowsByGroup();
}

// Emits no signal for the new offer or for selectAll_; its callers follow it with groupChanged and
// selectionChanged.
void BulkEventController::createEventCats() {
    selectAll_ = false;
    eventCats_ = bulkEventOffer(selectedGroup_);
    if (selectedCat_ && !eventCats_.contains(*selectedCat_))
        clearCategory();
}

void BulkEventController::clearCategory() {
    // Test results belong to the group they were given in: its animals lose them.
    if (selectedCat_ == EventCat::GK)
        resetValues(group_);
    // valuesCat_ stays, so values can be picked up again: 450 entered under KO is still there if
    // KO or BA is chosen next.
    selectedCat_.reset();
    Q_EMIT categoryChanged();
}

void BulkEventController::changeCategory(int cat) {
    if (cat < 0 || cat > EventCat::DD || !eventCats_.contains(EventCat::Value(cat)))
        return;
    const EventCat::Value chosen = EventCat::Value(cat);
    if (selectedCat_ == chosen)
        return;
    // A value means something under its own category only (a weight under both weighings).
    if (!BulkEventRules::sameValueKind(valuesCat_, chosen)) {
        // All animals, not just the group: values entered while another group was chosen would
        // otherwise reappear under a category they were not meant for.
        QList<qsizetype> every(allCows_.size());
        std::iota(every.begin(), every.end(), qsizetype(0));
        resetValues(every);
    }
    valuesCat_ = chosen;
    selectedCat_ = chosen;
    Q_EMIT categoryChanged();
}

void BulkEventController::resetValues(const QList<qsizetype>& positions) {
    for (const qsizetype i : positions) {
        allCows_[i].evtDeger = 0;
        // The mark goes with the value, or a text from the former category would still count as
        // unreadable at the save.
        unreadableWeights_.remove(allCows_[i].hid);
    }
    rows_.allChanged();
}

void BulkEventController::changeOrder(int order) {
    if ((order != ByKupe && order != ByName) || order == int(listOrder_))
        return;
    listOrder_ = Order(order);
    Q_EMIT orderChanged();
    orderGroup();
}

void BulkEventController::changeSearch(const QString& text) {
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchChanged();
    showRows();
}

void BulkEventController::changeTreatDays(double days) {
    // Rounds first and then limits: 7.6 becomes 8, 0.2 becomes 1 and 20 becomes 14.
    const int rounded = std::clamp(int(std::lround(days)), kMinTreatDays, kMaxTreatDays);
    if (rounded == treatDays_)
        return;
    treatDays_ = rounded;
    Q_EMIT treatDaysChanged();
}

void BulkEventController::changeEventDate(const QDateTime& date) {
    if (!date.isValid() || date == eventDate_)
        return;
    eventDate_ = date;
    Q_EMIT eventDateChanged();
}

void BulkEventController::setInfo(const QString& info) {
    if (info == info_)
        return;
    info_ = info;
    Q_EMIT infoChanged();
}

void BulkEventController::setNote(const QString& note) {
    if (note == note_)
        return;
    note_ = note;
    Q_EMIT noteChanged();
}

// Reaches the whole group, including animals the search hides at the moment.
void BulkEventController::toggleAllSelection(bool selected) {
    for (const qsizetype i : group_)
        allCows_[i].selected = selected;
    selectAll_ = selected;
    rows_.allChanged();
    Q_EMIT selectionChanged();
}

void BulkEventController::toggleSelected(qint64 hid) {
    const auto at = positionOf_.constFind(hid);
    if (at == positionOf_.constEnd())
        return;
    allCows_[*at].selected = !allCows_[*at].selected;
    rows_.animalChanged(*at);
    Q_EMIT selectionChanged();
}

void BulkEventController::setValue(qint64 hid, int value) {
    const auto at = positionOf_.constFind(hid);
    if (at == positionOf_.constEnd())
        return;
    // Cleared before the equality check: after an unreadable text the value may still be 450, and
    // typing 450 again changes nothing but must lift the mark.
    unreadableWeights_.remove(hid);
    if (allCows_[*at].evtDeger == value)
        return;
    allCows_[*at].evtDeger = value;
    rows_.animalChanged(*at);
}

// An unreadable text leaves the stored value in place, so the mark is the sign that field and
// value differ. A blank text reads as 0 and is stored like any figure.
void BulkEventController::setWeightText(qint64 hid, const QString& text) {
    const std::optional<int> weight = BulkEventRules::parseWeight(text);
    if (weight)
        setValue(hid, *weight);
    else if (positionOf_.contains(hid))
        unreadableWeights_.insert(hid);
}

bool BulkEventController::showsWeight(const QString& text, int value) const {
    return BulkEventRules::parseWeight(text) == value;
}

QVariantList BulkEventController::choicesFor(int cat) const {
    QVariantList choices;
    const auto add = [&choices](int code, const QString& label) {
        choices.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("label"), label}});
    };
    if (cat == EventCat::DY) {
        for (const DogumScore::Value score : DogumScore::all())
            add(DogumScore::rawValue(score), DogumScore::text(score));
    } else if (cat == EventCat::TY) {
        for (const SemenType::Value type : SemenType::all())
            add(SemenType::rawValue(type), SemenType::text(type));
    } else if (cat == EventCat::GK) {
        // 0 is also what resetValues leaves, so an animal nobody touched stands for this first
        // choice.
        add(0, QStringLiteral("Negatif"));
        add(1, QStringLiteral("Pozitif"));
    }
    return choices;
}

int BulkEventController::shownChoice(int cat, int value) const {
    if (cat == EventCat::DY)
        return DogumScore::rawValue(DogumScore::fromRawValue(value));
    if (cat == EventCat::TY)
        return SemenType::rawValue(SemenType::fromRawValue(value));
    return value == 1 ? 1 : 0;
}

BulkEventRequest BulkEventController::pendingRequest() const {
    const VelbrookUser& user = SignedInUser::get();
    BulkEventRequest request;
    request.sid = user.farmId();
    request.email = user.email;
    request.edate = DateExtensions::dateTimeToDb(eventDate_);
    request.not_ = note_.trimmed();
    if (!selectedCat_)
        return request;
    const EventCat::Value cat = *selectedCat_;
    request.cat = EventCat::name(cat);
    // Info typed under another category stays in info_ but is left out here.
    if (BulkEventRules::sendsInfo(cat))
        request.einfo = info_.trimmed();
    for (const qsizetype i : group_)
        if (allCows_[i].selected)
            request.cows.append(
                BulkEvent{allCows_[i].hid, BulkEventRules::degerOf(cat, allCows_[i], treatDays_)});
    return request;
}

QCoro::Task<bool> BulkEventController::saveBulkEvent() {
    // A second call while the first awaits the log would hand over the same events twice.
    if (saving_)
        co_return false;
    const std::optional<QString> refusal =
        BulkEventRules::saveRefusal({selectedCat_, selectedItems(), info_, unreadableSelected()});
    if (refusal) {
        setMessage(Localization::instance().translate(*refusal));
        co_return false;
    }
    EventsController* log = Registry::instance().find<EventsController>();
    if (!log) {
        setMessage(Localization::instance().translate(QStringLiteral("error-network")));
        co_return false;
    }
    // Info, note and animals are copied before the wait, so edits made meanwhile do not change
    // what is handed over.
    BulkEventRequest request = pendingRequest();
    setSaving(true);
    QPointer<BulkEventController> self(this);
    const QString failure = co_await log->addBulkEvents(*selectedCat_, eventDate_, std::move(request.einfo),
                                                        std::move(request.not_), std::move(request.cows));
    // The dialog may close during the wait and take the controller with it; the outcome is then
    // false and no member is touched.
    if (!self)
        co_return false;
    // Released before the result is looked at, so that after a failure the user can save again.
    setSaving(false);
    if (!failure.isEmpty()) {
        setMessage(Localization::instance().translate(failure));
        co_return false;
    }
    Q_EMIT saved();
    co_return true;
}

// The timer restarts before the comparison, so the same refusal raised again after 2 seconds stays
// until 5 seconds instead of vanishing at 3.
void BulkEventController::setMessage(const QString& message) {
    if (!message.isEmpty())
        messageTimer_.start();
    if (message == message_)
        return;
    message_ = message;
    Q_EMIT messageChanged();
}

void BulkEventController::setSaving(bool saving) {
    if (saving_ == saving)
        return;
    saving_ = saving;
    Q_EMIT savingChanged();
}
