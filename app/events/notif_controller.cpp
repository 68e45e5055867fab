/*
 * Keeps the list of tasks and animal notices for one month: loads, groups and filters it, and
 * posts toggles, deletes, new tasks and the events a notice proposes. A load fills allNotifs_;
 * regroup() derives the groups from it and showRows() the rows on screen, so regroup() has to run
 * first when a group is chosen. Writes change these lists in place once the service confirms them,
 * and a load under way at that moment is started anew. A midnight timer refreshes what depends on
 * today.
 */
#include "notif_controller.h"

#include "app_controller.h"
#include "app_storage.h"
#include "cattle_vm.h"
#include "clock.h"
#include "dashboard_follow.h"
#include "date_extensions.h"
#include "event_endpoints.h"
#include "id_list.h"
#include "localization.h"
#include "notif_rules.h"
#include "registry.h"
#include "reminder_endpoints.h"
#include "signed_in_user.h"

#include <QPointer>
#include <algorithm>

namespace {

const QString kShowDoneKey = QStringLiteral("user_notif_showdone");

// ISO form, yyyy-MM-dd, so that comparing two of these texts as strings compares the days;
// addListNotif() relies on it.
QString dayText(QDate day) {
    return day.toString(Qt::ISODate);
}

// Sets `done` on the row of that id; false when the list has none.
bool markDone(QList<ListNotif>& notifs, qint64 id, int done) {
    const auto row =
        std::find_if(notifs.begin(), notifs.end(), [id](const ListNotif& n) { return n.id == id; });
    if (row == notifs.end())
        return false;
    row->done = done;
    return true;
}

// Where a reload would place the row: by start day, tasks before animals, then by id.
void insertInOrder(QList<ListNotif>& notifs, const ListNotif& notif) {
    // upper_bound needs the list already in listsBefore order, and puts the new row after those
    // that compare equal to it.
    const auto place = std::upper_bound(notifs.begin(), notifs.end(), notif, NotifRules::listsBefore);
    notifs.insert(place, notif);
}

bool removeId(QList<ListNotif>& notifs, qint64 id) {
    return notifs.removeIf([id](const ListNotif& n) { return n.id == id; }) > 0;
}

void refreshNotifSum() {
    if (CattleVM* vm = Registry::instance().find<CattleVM>())
        vm->refreshNotifSum();
}

} // namespace

NotifController::NotifController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), shownNotifs_(this), notifGrups_(this), midnight_(this) {
    midnight_.setObjectName(QStringLiteral("midnightTimer"));
    midnight_.setSingleShot(true);
    // A coarse timer of some hours may fire minutes early.
    midnight_.setTimerType(Qt::PreciseTimer);
    connect(&midnight_, &QTimer::timeout, this, &NotifController::dayTurned);
}

void NotifController::onInit() {
    const QDate now = today();
    startDate_ = QDate(now.year(), now.month(), 1);
    endDate_ = startDate_.addMonths(1).addDays(-1);
    if (const AppController* app = Registry::instance().find<AppController>())
        notifMode_ = app->notifMode();
    showDone_ = AppStorage::isInitialised() ? AppStorage::readBool(kShowDoneKey, true).value_or(true) : true;
    Q_EMIT monthChanged();
    Q_EMIT notifModeChanged();
    Q_EMIT showDoneChanged();
    armMidnight();
    getNotifList();
}

QDate NotifController::today() const {
    return Clock::now().date();
}

bool NotifController::currentMonth() const {
    const QDate now = today();
    return startDate_.year() == now.year() && startDate_.month() == now.month();
}

std::pair<QDate, QDate> NotifController::loadRange() const {
    return NotifRules::loadRange(startDate_, endDate_, today());
}

QCoro::Task<void> NotifController::getNotifList() {
    const VelbrookUser& user = SignedInUser::get();
    // filtered() applies the mode's window in the current month only; elsewhere the whole month is
    // listed, so the mode is set to match.
    if (!currentMonth() && notifMode_ != NotifMode::month) {
        notifMode_ = NotifMode::month;
        Q_EMIT notifModeChanged();
    }
    asked_ = loadRange();
    const auto [first, last] = asked_;
    const NotifListRequest request{user.farmId(), user.email, user.yetki.hr == 1, dayText(first),
                                   dayText(last)};
    // With two loads under way, numbered 4 and 5, loads_ is 5: the reply of 4 is dropped whichever
    // comes first, and the reply of 5 is shown.
    const quint64 stamp = ++loads_;
    changeLoading(1);
    QPointer<NotifController> self(this);
    std::optional<QList<ListNotif>> reply = co_await session().call(Endpoints::notiflist, request);
    // The controller can be destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    // Counted down before the number is compared, since a superseded load raised the count too.
    changeLoading(-1);
    // Only the newest load's reply is shown.
    if (stamp != loads_)
        co_return;
    setAll(reply.value_or(QList<ListNotif>()));
}

void NotifController::previousMonth() {
    stepMonth(-1);
}

void NotifController::nextMonth() {
    stepMonth(1);
}

void NotifController::stepMonth(int months) {
    startDate_ = QDate(startDate_.year(), startDate_.month(), 1).addMonths(months);
    endDate_ = startDate_.addMonths(1).addDays(-1);
    Q_EMIT monthChanged();
    getNotifList();
}

void NotifController::selectNotifGrup(const QString& key) {
    selectGrup(key.isEmpty() ? std::nullopt : std::optional<QString>(key));
}

void NotifController::selectGrup(std::optional<QString> key) {
    // A second tap on the chosen group clears the choice.
    selectedGrup_ = key == selectedGrup_ ? std::nullopt : std::move(key);
    Q_EMIT selectedGrupChanged();
    showRows();
}

void NotifController::setNotifMode(NotifMode::Value mode) {
    if (mode != notifMode_) {
        notifMode_ = mode;
        Q_EMIT notifModeChanged();
    }
    if (currentMonth())
        showRows();
}

void NotifController::setDoneVisibility(bool show) {
    if (show == showDone_)
        return;
    showDone_ = show;
    Q_EMIT showDoneChanged();
    // The groups leave out hidden done rows too, and a chosen group's rows are read from them, so
    // they are rebuilt before the rows are.
    regroup();
    showRows();
    if (AppStorage::isInitialised())
        AppStorage::write(kShowDoneKey, show);
}

QList<ListNotif> NotifController::filtered(const QList<ListNotif>& notifs) const {
    QList<ListNotif> kept;
    const bool windowed = currentMonth();
    const auto [first, last] = NotifRules::window(notifMode_, today(), startDate_, endDate_);
    for (const ListNotif& notif : notifs) {
        if (!showDone_ && notif.done != 0)
            continue;
        if (windowed && !NotifRules::overlaps(notif, first, last))
            continue;
        kept.append(notif);
    }
    return kept;
}

void NotifController::setAll(QList<ListNotif> notifs) {
    allNotifs_ = std::move(notifs);
    regroup();
    // Group keys of the old list may not occur in the new one, so the choice is dropped before the
    // rows are rebuilt.
    selectedGrup_.reset();
    Q_EMIT selectedGrupChanged();
    showRows();
}

// Groups the rows by NotifRules::groupKey, in order of first appearance. The mode's window is left
// out here and applied by filtered() when a group is shown, so a group may hold more rows than it
// shows.
void NotifController::regroup() {
    QList<NotifGrup> groups;
    for (const ListNotif& notif : allNotifs_) {
        if (!showDone_ && notif.done != 0)
            continue;
        const QString key = NotifRules::groupKey(notif);
        auto group =
            std::find_if(groups.begin(), groups.end(), [&key](const NotifGrup& g) { return g.key == key; });
        if (group == groups.end())
            groups.append(NotifGrup{key, {notif}});
        else
            group->notifs.append(notif);
    }
    notifGrups_.setItems(std::move(groups));
}

void NotifController::showRows() {
    if (!selectedGrup_) {
        shownNotifs_.setItems(filtered(allNotifs_));
        return;
    }
    const QList<NotifGrup>& groups = notifGrups_.items();
    const auto group = std::find_if(groups.cbegin(), groups.cend(),
                                    [this](const NotifGrup& g) { return g.key == *selectedGrup_; });
    // A chosen group may be gone after a regrouping, for example when its rows are all done and
    // done rows are hidden; it then shows no rows, and the choice stays.
    shownNotifs_.setItems(group == groups.cend() ? QList<ListNotif>() : filtered(group->notifs));
}

// Sends the opposite state and changes the lists once the service has confirmed it; until then the
// id sits in writingIds_, which blocks a second toggle or a delete of the same row.
QCoro::Task<bool> NotifController::toogleListNotif(ListNotif notif) {
    const qint64 id = notif.id;
    // A second toggle would be sent with the same state as the first, not the one it brings.
    if (writingIds_.contains(id))
        co_return false;
    const int done = notif.done == 1 ? 0 : 1;
    const ToggleNotifRequest request{SignedInUser::get().farmId(), notif.id, done};
    const FailureCapture refusal;
    setWriting(id, true);
    QPointer<NotifController> self(this);
    const std::optional<bool> reply =
        co_await session().call(Endpoints::notiftoggle, request, refusal.handler());
    if (!self)
        co_return false;
    if (reply != true) {
        setWriting(id, false);
        reportRefusal(refusal.key(QStringLiteral("NotifList_togglefailed")));
        co_return false;
    }
    afterWrite();
    // The row keeps its place in the list and the groups until the next regrouping.
    markDone(allNotifs_, id, done);
    QList<ListNotif> shown = shownNotifs_.items();
    if (markDone(shown, id, done))
        shownNotifs_.setItems(std::move(shown));
    QList<NotifGrup> groups = notifGrups_.items();
    bool inGroup = false;
    // markDone stands first: placed after the || it would be skipped for the groups following the
    // first hit.
    for (NotifGrup& group : groups)
        inGroup = markDone(group.notifs, id, done) || inGroup;
    if (inGroup)
        notifGrups_.setItems(std::move(groups));
    setWriting(id, false);
    refreshNotifSum();
    co_return true;
}

QCoro::Task<bool> NotifController::deleteListNotif(ListNotif notif) {
    const qint64 id = notif.id;
    if (writingIds_.contains(id))
        co_return false;
    const DelNotifRequest request{SignedInUser::get().farmId(), notif.id};
    const FailureCapture refusal;
    setWriting(id, true);
    QPointer<NotifController> self(this);
    const std::optional<bool> reply =
        co_await session().call(Endpoints::notifdelete, request, refusal.handler());
    if (!self)
        co_return false;
    if (reply != true) {
        setWriting(id, false);
        reportRefusal(refusal.key(QStringLiteral("CowListVM_silfailed")));
        co_return false;
    }
    afterWrite();
    QList<ListNotif> shown = shownNotifs_.items();
    if (removeId(shown, id))
        shownNotifs_.setItems(std::move(shown));
    if (removeId(allNotifs_, id))
        regroup();
    // The mark goes once the list has let the row go.
    setWriting(id, false);
    refreshNotifSum();
    co_return true;
}

QVariantList NotifController::writingIds() const {
    return idList(writingIds_);
}

void NotifController::setWriting(qint64 id, bool writing) {
    if (writing)
        writingIds_.insert(id);
    else
        writingIds_.remove(id);
    Q_EMIT writingChanged();
}

void NotifController::afterWrite() {
    // A load already on its way may have been answered before the write and would bring the old
    // state back; a new one makes its number stale. With no load running, the caller's own change
    // of the lists is enough.
    if (loading_ > 0)
        getNotifList();
}

void NotifController::reportRefusal(const QString& key) {
    Q_EMIT writeFailed(Localization::instance().translate(key));
}

// Posts a new record and sums the answer up as a pair: a positive id with no text when stored, 0
// with a key when refused, and 0 with no text when the answer was dropped. Callers check the text
// first, then the id.
template <class E, class R>
QCoro::Task<std::pair<qint64, QString>> NotifController::postNew(E endpoint, R request) {
    const FailureCapture refusal;
    const std::optional<qint64> id = co_await session().call(endpoint, request, refusal.handler());
    if (id && *id > 0)
        co_return std::pair{*id, QString()};
    // An answer the session dropped as late (the farm changed) tells nothing, and is no failure.
    if (!id && !refusal.failed())
        co_return std::pair{qint64(0), QString()};
    co_return std::pair{qint64(0), refusal.key()};
}

QCoro::Task<QString> NotifController::addListNotif(QString title, QString text, QString date) {
    const NewNotifRequest request{SignedInUser::get().farmId(), 0, date, title, text};
    QPointer<NotifController> self(this);
    const auto [id, failure] = co_await postNew(Endpoints::addnotif, request);
    if (!failure.isEmpty())
        co_return failure;
    // Stored, but this page has gone: only the dashboard's counts still show it.
    if (!self || id <= 0) {
        if (id > 0)
            refreshNotifSum();
        co_return QString();
    }
    afterWrite();
    // Both sides are ISO texts, so string order is date order: 2024-02-29 falls within 2024-02-01
    // to 2024-02-29, and 2024-03-01 does not. A task outside the month shown is stored but not
    // listed.
    if (dayText(startDate_) <= date && dayText(endDate_) >= date) {
        ListNotif task;
        task.id = id;
        task.title = title;
        task.text = text;
        task.start = date;
        task.end = date;
        insertInOrder(allNotifs_, task);
        QList<ListNotif> shown = shownNotifs_.items();
        insertInOrder(shown, task);
        shownNotifs_.setItems(std::move(shown));
        regroup();
    }
    refreshNotifSum();
    co_return QString();
}

QCoro::Task<QString> NotifController::addCowEvent(NotifEvent proposal, CowEvent event) {
    const AddEventRequest request{SignedInUser::get().farmId(), QString(), event, false};
    QPointer<NotifController> self(this);
    const auto [id, failure] = co_await postNew(Endpoints::addcowevt, request);
    if (!failure.isEmpty())
        co_return failure;
    if (!self || id <= 0) {
        if (id > 0)
            DashboardFollow::reloadLater();
        co_return QString();
    }
    // The row is looked up after the answer, since a load may have replaced the list during the
    // wait. One that is already done is left alone, because toggling it would open it again.
    const auto row = std::find_if(allNotifs_.cbegin(), allNotifs_.cend(),
                                  [&proposal](const ListNotif& n) { return n.id == proposal.notifId; });
    if (row != allNotifs_.cend() && row->done != 1) {
        const ListNotif notif = *row;
        // The event is stored by now, so a toggle that fails does not change the outcome; a
        // refusal is reported through writeFailed.
        co_await toogleListNotif(notif);
    }
    DashboardFollow::reloadLater();
    co_return QString();
}

QColor NotifController::stateColor(const ListNotif& notif) const {
    return NotifRules::stateColor(notif, today());
}

bool NotifController::offersDone(const ListNotif& notif) const {
    return NotifRules::offersDone(notif, today());
}

QString NotifController::rowText(const ListNotif& notif) const {
    if (notif.hid < 1)
        return notif.text;
    // The first ten characters hold the day of a text such as 2024-03-05 08:00:00; for one that
    // does not parse, an empty string is filled in.
    const QDateTime date = QDateTime::fromString(notif.edate.left(10), Qt::ISODate);
    return Localization::instance().localizeWith(
        notif.text, {date.isValid() ? DateExtensions::toUserDate(date) : QString()});
}

QString NotifController::proposedEvent(const ListNotif& notif) const {
    const std::optional<EventCat::Value> cat = NotifRules::proposal(notif.title);
    return cat && notif.hid > 0 ? EventCat::name(*cat) : QString();
}

QString NotifController::proposalIcon(const ListNotif& notif) const {
    const std::optional<EventCat::Value> cat = NotifRules::proposal(notif.title);
    return cat && notif.hid > 0 ? EventCat::icon(*cat) : QString();
}

bool NotifController::dateOK(const ListNotif& notif) const {
    return NotifRules::dateOK(notif, Clock::now());
}

QDateTime NotifController::now() const {
    return Clock::now();
}

void NotifController::recordProposal(const ListNotif& notif, bool positive, const QString& note,
                                     const QDateTime& at) {
    const std::optional<EventCat::Value> cat = NotifRules::proposal(notif.title);
    if (!cat)
        return;
    CowEvent event;
    event.hid = notif.hid;
    event.cat = *cat;
    event.date = (at.isValid() ? at : Clock::now()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    event.deger = *cat == EventCat::GK && positive ? 1 : 0;
    event.not_ = note;
    QPointer<NotifController> self(this);
    // The coroutine is a lambda without captures that takes copies: captures would die with the
    // lambda object at the end of this statement, while parameters live in the coroutine until it
    // finishes.
    [](QPointer<NotifController> self, NotifEvent proposal, CowEvent event) -> QCoro::Task<void> {
        const QString outcome = co_await self->addCowEvent(proposal, event);
        if (self)
            Q_EMIT self->proposalSaved(outcome);
    }(self, NotifEvent{notif.hid, notif.id, *cat, {}}, event);
}

QString NotifController::photoAddress(const QString& fileName) const {
    const std::optional<QUrl> url = session().api().cowPhotoUrl(SignedInUser::get().farmId(), fileName);
    return url ? url->toString() : QString();
}

// Checks the fields at once and returns the key of the first failure. An empty return means the
// post has been started; how it ended comes with taskSaved.
QString NotifController::saveTask(const QString& title, const QString& text, const QDateTime& date) {
    if (title.trimmed().isEmpty())
        return QStringLiteral("AddListNotif_titleerr");
    if (text.trimmed().isEmpty())
        return QStringLiteral("AddListNotif_noteserr");
    QPointer<NotifController> self(this);
    [](QPointer<NotifController> self, QString title, QString text, QString date) -> QCoro::Task<void> {
        const QString outcome = co_await self->addListNotif(title, text, date);
        if (self)
            Q_EMIT self->taskSaved(outcome);
    }(self, title, text, date.date().toString(Qt::ISODate));
    return QString();
}

void NotifController::dayTurned() {
    // The timer can end before the day does, as on a 25-hour day, where armMidnight() caps the
    // wait at 24 hours; it is then armed for the rest.
    if (today() == shownDay_) {
        armMidnight();
        return;
    }
    // The days asked for depend on today: when they change, the list is loaded again.
    const bool reload = loadRange() != asked_;
    Q_EMIT todayChanged();
    // The month shown has not moved, but whether it is the current one may have changed with the
    // day.
    Q_EMIT monthChanged();
    if (!currentMonth() && notifMode_ != NotifMode::month) {
        notifMode_ = NotifMode::month;
        Q_EMIT notifModeChanged();
    }
    showRows();
    armMidnight();
    if (reload)
        getNotifList();
}

void NotifController::armMidnight() {
    const QDateTime now = Clock::now();
    shownDay_ = now.date();
    const QDateTime next(now.date().addDays(1), QTime(0, 0));
    // The added 50 ms aim just past midnight: at 23:59:59 the wait is 1050 ms. The bounds keep it
    // positive and within an int, 24 hours being 86400000 ms.
    midnight_.start(int(std::clamp<qint64>(now.msecsTo(next) + 50, 50, 24LL * 3600 * 1000)));
}

// Loads can overlap, so they are counted; each +1 needs its -1, or afterWrite() would take a load
// to be running.
void NotifController::changeLoading(int delta) {
    loading_ += delta;
    Q_EMIT loadingChanged();
}
