/*
 * Loads the feed catalogue, the saved rations and the feed stock, and assigns rations to animals.
 * Catalogue and stock follow the same path: a copy from the local store fills memory when it fits,
 * and the service is asked when that copy is missing or out of date. The rations are requested
 * after the catalogue step, whatever its result, because their feed lines take their names from
 * it. Both top-level loads share one counter behind the loading flag, and coroutines check a
 * QPointer before touching members again.
 */
#include "rasyon_controller.h"

#include "account_requests.h"
#include "app_controller.h"
#include "app_storage.h"
#include "clock.h"
#include "cow_detail_endpoints.h"
#include "localization.h"
#include "rasyon_rules.h"
#include "ration_endpoints.h"
#include "registry.h"

#include <QLoggingCategory>
#include <QPointer>
#include <memory>

Q_LOGGING_CATEGORY(lcRations, "velbrook.cattle.rations")

namespace {

QString language() {
    return Localization::instance().languageCode();
}

// A key that was never written and a stored empty text both read as empty.
QString readText(const QString& key) {
    return AppStorage::readString(key, QString()).value_or(QString());
}

} // namespace

// Before onInit a language change starts no download, since the first load will take whatever
// language is current by then.
RasyonCtrl::RasyonCtrl(FarmSession& session, QObject* parent) : FarmController(session, parent) {
    connect(&Localization::instance(), &Localization::languageChanged, this, [this] {
        rasyonList_.retranslate();
        // The feed names are the catalogue's in one language; a first download under way for the other
        // language is dropped, and this load takes over.
        if (started_ && feedLanguage_ != language())
            getFeedList();
    });
}

// Gives a reference in either case, which is why the fallback is static. Callers copy the fields
// they need into a request before suspending, as the account may change during the wait.
const VelbrookUser& RasyonCtrl::user() const {
    static const VelbrookUser nobody = VelbrookUser::empty();
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->user() : nobody;
}

void RasyonCtrl::onInit() {
    started_ = true;
    getStockList();
    getFeedList();
}

// Signals only at the edges of the count: with two overlapping loads it goes 0, 1, 2, 1, 0 and
// loadingChanged is emitted at the first and last step. Each beginLoad needs its endLoad, or the
// flag stays on.
void RasyonCtrl::beginLoad() {
    if (pending_++ == 0)
        Q_EMIT loadingChanged();
}

void RasyonCtrl::endLoad() {
    if (--pending_ == 0)
        Q_EMIT loadingChanged();
}

// The language is read once and handed on, so the whole load works for one language even if the
// user switches meanwhile.
QCoro::Task<void> RasyonCtrl::getFeedList() {
    beginLoad();
    QPointer<RasyonCtrl> self(this);
    const QDate today = Clock::now().date();
    const QString lang = language();
    // The store is consulted only when memory holds no catalogue or one in another language.
    if (feedList_.isEmpty() || feedLanguage_ != lang) {
        const std::optional<QList<YemItem>> kept =
            RasyonRules::keptCatalogue(readText(FeedListModel::storageKey()), readText(feedDayKey()),
                                       readText(feedLanguageKey()), today, lang);
        if (kept) {
            feedList_ = *kept;
            feedLanguage_ = lang;
            Q_EMIT feedListChanged();
        }
    }
    if (!feedList_.isEmpty() && feedLanguage_ == lang)
        co_await getRasyonList();
    else
        co_await refreshFeedList(today, lang);
    if (self)
        self->endLoad();
}

// The parameters are taken by value because the coroutine uses them after suspending, when a
// referenced argument might be gone.
QCoro::Task<void> RasyonCtrl::refreshFeedList(QDate today, QString lang) {
    QPointer<RasyonCtrl> self(this);
    qCDebug(lcRations).noquote() << "link:" << QString(QStringLiteral("feedlist/") + lang);
    const std::optional<QList<YemItem>> feeds = co_await session().api().get(Endpoints::feedlist, lang);
    if (!self)
        co_return;
    qCDebug(lcRations) << "yem-list:" << (feeds ? feeds->size() : -1);
    // The language changed while the download ran: the load started for the new one keeps the feeds, but
    // the rations are asked for in every case.
    if (lang != language()) {
        // This load's feeds are discarded, neither shown nor stored.
        co_await getRasyonList();
        co_return;
    }
    if (!feeds) {
        // The kept catalogue serves however old it is, so the feed lines keep their names.
        const std::optional<QList<YemItem>> kept = RasyonRules::keptCatalogueOfAnyAge(
            readText(FeedListModel::storageKey()), readText(feedLanguageKey()), lang);
        // A catalogue already in memory in this language is left alone; the stored one only fills
        // a gap.
        if (kept && (feedList_.isEmpty() || feedLanguage_ != lang)) {
            feedList_ = *kept;
            feedLanguage_ = lang;
            Q_EMIT feedListChanged();
        }
    }
    if (feeds) {
        feedList_ = *feeds;
        feedLanguage_ = lang;
        Q_EMIT feedListChanged();
        FeedListModel model;
        model.feedlist = *feeds;
        // The day and language go with the text, so a kept catalogue is never read for another day or
        // language than it was fetched for.
        co_await AppStorage::write(FeedListModel::storageKey(), model.toJsonString());
        co_await AppStorage::write(feedDayKey(), RasyonRules::dayText(today));
        co_await AppStorage::write(feedLanguageKey(), lang);
        if (!self)
            co_return;
    }
    // Reached with or without a catalogue, so a failed download does not hold back the rations.
    co_await getRasyonList();
}

// A failed request leaves the present list in place. The stamp is raised before the wait, so of
// two overlapping loads only the later one can fill the model.
QCoro::Task<void> RasyonCtrl::getRasyonList() {
    QPointer<RasyonCtrl> self(this);
    const quint64 stamp = ++listStamp_;
    const BasicRequest request{user().farmId(), user().email};
    std::optional<QList<SavedRasyon>> rations = co_await session().call(Endpoints::raslist, request);
    // A newer load has been asked for: this reply is older than what it will show.
    if (!self || !rations || stamp != listStamp_)
        co_return;
    rasyonList_.replace(std::move(*rations));
}

// Stock kept for this farm is shown at once, even from an earlier day, and is then replaced if its
// day is no longer current. Stock kept for another farm is never shown and always leads to a
// request.
QCoro::Task<void> RasyonCtrl::getStockList() {
    beginLoad();
    QPointer<RasyonCtrl> self(this);
    const QDate today = Clock::now().date();
    const QString keptText = readText(StokListModel::storageKey());
    // Compared with the account of this moment, before any waiting.
    const bool ownFarm = readText(stockFarmKey()) == QString::number(user().farmId());
    if (stokMap_.isEmpty() && !keptText.isEmpty() && ownFarm) {
        if (const std::optional<StokListModel> kept = StokListModel::fromJsonString(keptText))
            setStock(*kept);
    }
    if (!ownFarm || !RasyonRules::stockIsCurrent(readText(stockDayKey()), today))
        co_await refreshStokList(today);
    if (self)
        self->endLoad();
}

QCoro::Task<void> RasyonCtrl::refreshStokList(QDate today) {
    QPointer<RasyonCtrl> self(this);
    const BasicRequest request{user().farmId(), user().email};
    const std::optional<StokListModel> stock = co_await session().call(Endpoints::stoklist, request);
    // On failure neither memory nor store changes. The stored day stays as it was, so the next
    // load tries again.
    if (!self || !stock)
        co_return;
    setStock(*stock);
    // From here on only locals and static keys are used, so self needs no further check between
    // the writes.
    co_await AppStorage::write(StokListModel::storageKey(), stock->toJsonString());
    co_await AppStorage::write(stockDayKey(), RasyonRules::dayText(today));
    // Takes the farm from the request, not from the current user, who may have changed while the
    // reply was on its way.
    co_await AppStorage::write(stockFarmKey(), QString::number(request.sid));
}

// Clearing first drops items the new stock no longer lists. If an id occurs twice, the later
// amount wins.
void RasyonCtrl::setStock(const StokListModel& stock) {
    stokMap_.clear();
    for (const StokItem& item : stock.stoklist)
        stokMap_.insert(item.id, item.stok);
    Q_EMIT stokMapChanged();
}

// The updating flag is counted like the loads, so it stays on until the last of several
// overlapping assignments has been answered. If the controller goes away during the wait, the
// outcome is not stored and has no error text.
QCoro::Task<RasyonCtrl::Outcome> RasyonCtrl::updateCowRasyon(qint64 animal, qint64 present, qint64 chosen) {
    QPointer<RasyonCtrl> self(this);
    if (updating_++ == 0)
        Q_EMIT updatingChanged();
    const UpdateCowRasyonRequest request{user().farmId(), animal, chosen};
    const FailureCapture failure;
    const std::optional<QString> answer =
        co_await session().call(Endpoints::updcowras, request, failure.handler());
    Outcome outcome;
    if (!self)
        co_return outcome;
    if (--updating_ == 0)
        Q_EMIT updatingChanged();
    if (!answer) {
        const QString key = failure.key();
        qCWarning(lcRations).noquote() << "updcowras:" << key;
        outcome.error = Localization::instance().translate(key);
        co_return outcome;
    }
    // An id of 0 means no ration and has no count to move. Going from ration 4 to 9 takes one
    // animal off 4 and adds one to 9; going from 0 to 9 only adds.
    if (present > 0)
        rasyonList_.moveCount(present, -1);
    if (chosen > 0)
        rasyonList_.moveCount(chosen, +1);
    outcome.stored = true;
    co_return outcome;
}

// The lambda captures nothing and takes everything as parameters: the lambda object dies at the
// end of this statement, while parameters are copied into the coroutine and survive its
// suspension.
void RasyonCtrl::assign(qint64 animal, qint64 present, qint64 chosen) {
    [](QPointer<RasyonCtrl> self, qint64 animal, qint64 present, qint64 chosen) -> QCoro::Task<void> {
        const Outcome outcome = co_await self->updateCowRasyon(animal, present, chosen);
        if (self)
            Q_EMIT self->assignFinished(animal, outcome.stored,
                                        outcome.stored ? self->cowRasyonOf(chosen) : QVariant(),
                                        outcome.error);
    }(QPointer<RasyonCtrl>(this), animal, present, chosen);
}

// The type arrives from the view as a plain int, so its range is checked before the cast to the
// enum. An unknown ration or a type out of range gives degil.
int RasyonCtrl::verdict(qint64 rationId, int kilo, int rasType) const {
    const SavedRasyon* rasyon = rasyonList_.find(rationId);
    if (!rasyon || rasType < RasyonType::sagmal || rasType > RasyonType::besi)
        return RasyonSelectable::degil;
    return RasyonRules::verdict(*rasyon, kilo, RasyonType::Value(rasType));
}

QVariantList RasyonCtrl::feedLines(qint64 rationId) const {
    QVariantList lines;
    const SavedRasyon* rasyon = rasyonList_.find(rationId);
    if (!rasyon)
        return lines;
    const QLocale locale = Localization::instance().formatLocale();
    // Depends on the catalogue in memory: until feedList_ is filled, no line can be named. The
    // amount text is worked out from the line's quantity together with the ration's count.
    for (const RasYem& line : RasYem::linesOf(*rasyon, feedList_))
        lines.append(QVariantMap{
            {QStringLiteral("id"), line.id},
            {QStringLiteral("name"), line.yem.name},
            {QStringLiteral("amount"), RasyonRules::feedAmountText(line.mik, rasyon->count, locale)}});
    return lines;
}

QVariant RasyonCtrl::cowRasyonOf(qint64 rationId) const {
    const SavedRasyon* rasyon = rasyonList_.find(rationId);
    if (!rasyon)
        return {};
    CowRasyon shown;
    shown.id = rasyon->id;
    shown.name = rasyon->name;
    shown.cost = rasyon->cost;
    // A ration saved without a type is shown as sagmal.
    shown.type = rasyon->type.value_or(RasyonType::sagmal);
    return QVariant::fromValue(shown);
}
