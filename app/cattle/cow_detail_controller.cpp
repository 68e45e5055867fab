/*
 * Loads and holds what the detail pane shows of one animal. setListCow stamps the opening, clears
 * the old fields and starts getCowDetails; its reply goes to apply, which fills the lists and
 * starts the follow-up loads for calves, milking periods and the dam. Each load copies shown_
 * before it waits and compares it afterwards, so a late reply cannot reach another animal's pane.
 * The derived figures are computed from the stored details and events, which therefore have to be
 * in place first. Setters compare before they emit, so bindings are not woken by an unchanged
 * value.
 */
#include "cow_detail_controller.h"

#include "account_records.h"
#include "app_controller.h"
#include "cattle_log.h"
#include "clock.h"
#include "cow_detail_endpoints.h"
#include "cow_detail_requests.h"
#include "named_timer.h"
#include "registry.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

// Starting inputs of the ration, set at construction and again by clearAnimal, so that one
// animal's figures do not carry over to the next; setCowRasyonInfo replaces them once the details
// are in.
CowInfoRasyon initialRasyonInfo() {
    CowInfoRasyon info;
    info.kilo = 250;
    info.yas = 8;
    info.artis = 1200;
    info.rasType = RasyonType::besi;
    return info;
}

} // namespace

CowDetayCtrl::CowDetayCtrl(FarmSession& session, QObject* parent)
    : FarmController(session, parent), refTime_(Clock::now()), sectionKeys_(baseSectionKeys(), this),
      rasyonInfo_(initialRasyonInfo()) {}

CowDetayCtrl::~CowDetayCtrl() = default;

QStringList CowDetayCtrl::baseSectionKeys() {
    return {QStringLiteral("detay"), QStringLiteral("images"), QStringLiteral("events"),
            QStringLiteral("notifs")};
}

// The result is a reference, so the fallback user is static and outlives the call. Without a
// registered AppController, callers read the empty user instead of a null pointer.
const VelbrookUser& CowDetayCtrl::user() const {
    static const VelbrookUser nobody = VelbrookUser::empty();
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->user() : nobody;
}

void CowDetayCtrl::setListCow(std::optional<ListCow> cow) {
    // Whatever is still under way belongs to the animal shown until now.
    ++shown_;
    // Reset on both paths, before the new row is set, so that the flags never describe the animal
    // shown before.
    setLoaded(false, false);
    // Emptying drops only the row: without listCow_, isCurrent fails for any stamp, and the
    // per-animal fields are cleared at the next opening.
    if (!cow) {
        listCow_.reset();
        // A load under way returns at its stamp check and never reaches its own setLoading(false),
        // so the flag is lowered here.
        setLoading(false);
        Q_EMIT listCowChanged();
        return;
    }
    // One reference time per opening, which facts() hands to every figure computed for this
    // animal.
    refTime_ = Clock::now();
    listCow_ = std::move(cow);
    // Has to come before the load is started: cleared afterwards, an answer that was already
    // applied would be wiped.
    clearAnimal();
    // Asked before the pane hears of the animal: the service answers while the pane builds its cards.
    getCowDetails(); // started, not awaited
    Q_EMIT listCowChanged();
}

// Nothing of the animal shown before may stay under the new row, not even while its load runs.
void CowDetayCtrl::clearAnimal() {
    sectionKeys_.reset(baseSectionKeys());
    Q_EMIT sectionKeysChanged();
    if (isBesi_) {
        isBesi_ = false;
        Q_EMIT isBesiChanged();
    }
    rasyonInfo_ = initialRasyonInfo();
    damInfo_ = CowDamInfo();
    Q_EMIT damInfoChanged();
    cowDetay_ = CowDetay();
    Q_EMIT cowDetayChanged();
    cowImages_.clear();
    cowEvents_.clear();
    cowRasyon_.reset();
    Q_EMIT cowRasyonChanged();
    cowNotifs_.clear();
    cowCalves_.clear();
    sagmalDonem_.clear();
    kiloData_.reset();
    Q_EMIT kiloDataChanged();
    setStateData(stateData1_, std::nullopt, &CowDetayCtrl::stateData1Changed);
    setStateData(stateData2_, std::nullopt, &CowDetayCtrl::stateData2Changed);
}

QCoro::Task<void> CowDetayCtrl::getCowDetails() {
    if (!listCow_)
        co_return;
    const quint64 stamp = shown_;
    // clearAnimal has done this for a new animal; it matters when the method is called again for
    // the animal already shown, whose old cards would otherwise stay during the load.
    setStateData(stateData1_, std::nullopt, &CowDetayCtrl::stateData1Changed);
    setStateData(stateData2_, std::nullopt, &CowDetayCtrl::stateData2Changed);
    setLoading(true);
    // Requests are built as named values: GCC 12 destroys a braced temporary of a co_await twice.
    const CowInfoRequest request{user().farmId(), listCow_->id};
    // The controller can be destroyed during the wait. `self` is tested before isCurrent, because
    // isCurrent reads members.
    QPointer<CowDetayCtrl> self(this);
    const std::optional<CowDetails> details = co_await session().call(Endpoints::cowdetails, request);
    if (!self || !isCurrent(stamp))
        co_return;
    if (details)
        apply(*details);
    // An answer sets loaded, no answer sets failed; both are false only until then. This follows
    // apply, so that whoever reacts to the signal finds the fields filled.
    setLoaded(details.has_value(), !details.has_value());
    setLoading(false);
}

// A part missing from the reply counts as empty, so nothing older survives in its list. cowDetay_
// is stored first because the calves and dam requests read its kupe, and the events before the
// figures that are computed from them.
void CowDetayCtrl::apply(const CowDetails& details) {
    cowDetay_ = details.detay.value_or(CowDetay());
    Q_EMIT cowDetayChanged();
    QList<CowImage> images;
    for (const CowImage& image : details.images.value_or(QList<CowImage>())) {
        if (image.exist)
            images.append(image);
    }
    // Favourites come first and the stable sort keeps the service's order otherwise: A, B, C with
    // only B a favourite become B, A, C.
    std::stable_sort(images.begin(), images.end(),
                     [](const CowImage& a, const CowImage& b) { return a.fav > b.fav; });
    cowImages_.setItems(std::move(images));
    cowEvents_.setItems(details.events.value_or(QList<CowEvent>()));
    cowNotifs_.setItems(details.notifs.value_or(QList<CowNotif>()));
    cowRasyon_ = details.rasyon;
    Q_EMIT cowRasyonChanged();
    // An animal in fattening shows its weights before the calves and milk.
    if (CowFigures::hasBesi(cowEvents())) {
        // The order of these two calls decides the order in which the section keys are appended.
        // With the weights first, isBesi_ is also up to date when getExtraData reads facts().
        setKiloData();
        getExtraData();
    } else {
        getExtraData();
        setKiloData();
    }
    findCowDam(); // started, not awaited
    // Runs after setKiloData, since facts() includes the isBesi_ that it settles.
    setCowRasyonInfo();
    setCowStateData();
}

void CowDetayCtrl::getExtraData() {
    if (!CowFigures::getsCalvesAndMilk(facts()))
        return;
    getCowCalves();      // started, not awaited
    getCowSagmalDonem(); // started, not awaited
    // The sections are added without waiting for the replies, so both cards are there even when a
    // list comes back empty.
    appendSection(QStringLiteral("calves"));
    appendSection(QStringLiteral("milk"));
}

// Asks by the kupe of the loaded details, not by the row's id, so it has to run after apply stored
// them. No answer leaves an empty list.
QCoro::Task<void> CowDetayCtrl::getCowCalves() {
    if (!listCow_)
        co_return;
    const quint64 stamp = shown_;
    const CowCalvesRequest request{user().farmId(), cowDetay_.kupe};
    QPointer<CowDetayCtrl> self(this);
    std::optional<QList<CowCalf>> calves = co_await session().call(Endpoints::cowcalves, request);
    if (!self || !isCurrent(stamp))
        co_return;
    cowCalves_.setItems(calves.value_or(QList<CowCalf>()));
    setLoading(false);
}

// Keyed on the row's id, so unlike the calves it needs nothing from the details. It also runs
// again after a stored event write that can change the periods.
QCoro::Task<void> CowDetayCtrl::getCowSagmalDonem() {
    if (!listCow_)
        co_return;
    const quint64 stamp = shown_;
    const CowInfoRequest request{user().farmId(), listCow_->id};
    QPointer<CowDetayCtrl> self(this);
    std::optional<QList<CowSagmalDonem>> periods = co_await session().call(Endpoints::cowsagmaldnm, request);
    if (!self || !isCurrent(stamp))
        co_return;
    sagmalDonem_.setItems(periods.value_or(QList<CowSagmalDonem>()));
}

// No answer leaves damInfo_ as clearAnimal set it, without a signal.
QCoro::Task<void> CowDetayCtrl::findCowDam() {
    if (!listCow_)
        co_return;
    const quint64 stamp = shown_;
    const CowDamRequest request{user().farmId(), cowDetay_.kupe};
    QPointer<CowDetayCtrl> self(this);
    std::optional<CowDamInfo> dam = co_await session().call(Endpoints::detaydam, request);
    if (!self || !isCurrent(stamp) || !dam)
        co_return;
    damInfo_ = std::move(*dam);
    Q_EMIT damInfoChanged();
}

void CowDetayCtrl::setDetayErrorMessage(const QString& text) {
    qCWarning(lcCattle).noquote() << "res-error: " + text;
    detayErrorMessage_ = text;
    Q_EMIT detayErrorMessageChanged();
    // Each error starts its own timer; the first to expire clears whatever is shown then.
    runLater(this, QStringLiteral("errorTimer"), kErrorShownMs, Qt::PreciseTimer, [this] {
        detayErrorMessage_.clear();
        Q_EMIT detayErrorMessageChanged();
    });
}

// The values are matched by position, so their order here has to follow CowFacts.
CowFacts CowDetayCtrl::facts() const {
    return {listCow_, cowDetay_, cowEvents(), isBesi_, refTime_};
}

// isBesi_ is settled before showsKiloSeries is asked, because the facts it judges contain that
// flag.
void CowDetayCtrl::setKiloData() {
    const bool besi = CowFigures::hasBesi(cowEvents());
    if (besi != isBesi_) {
        isBesi_ = besi;
        Q_EMIT isBesiChanged();
    }
    if (!CowFigures::showsKiloSeries(facts()))
        return;
    kiloData_ = CowKiloData::fromEvents(cowEvents());
    Q_EMIT kiloDataChanged();
    appendSection(QStringLiteral("kilo"));
}

QString CowDetayCtrl::getWeight() const {
    return CowFigures::weightText(cowEvents(), CowRuleSettings::stored().units);
}

void CowDetayCtrl::setCowRasyonInfo() {
    rasyonInfo_ = CowFigures::rasyonInfo(facts());
}

void CowDetayCtrl::setCowStateData() {
    if (!listCow_)
        return;
    // Read once for both cards, so that the two are worked out from the same facts and settings.
    const CowFacts shown = facts();
    const CowRuleSettings settings = CowRuleSettings::stored();
    setStateData(stateData1_, CowStateRules::stateCard(shown, listCow_->res1, settings),
                 &CowDetayCtrl::stateData1Changed);
    setStateData(stateData2_, CowStateRules::stateCard(shown, listCow_->res2, settings),
                 &CowDetayCtrl::stateData2Changed);
}

// Callers need not check first: showAddedEvent asks for "milk" even when getExtraData has already
// added it, and the signal follows what append reports.
void CowDetayCtrl::appendSection(const QString& key) {
    if (sectionKeys_.append(key))
        Q_EMIT sectionKeysChanged();
}

void CowDetayCtrl::setLoading(bool loading) {
    if (loading == isLoading_)
        return;
    isLoading_ = loading;
    Q_EMIT isLoadingChanged();
}

// The two flags share one signal, so a change of either one has to emit it.
void CowDetayCtrl::setLoaded(bool loaded, bool failed) {
    if (loaded == detailsLoaded_ && failed == loadFailed_)
        return;
    detailsLoaded_ = loaded;
    loadFailed_ = failed;
    Q_EMIT detailsLoadedChanged();
}

// The signal is passed as a member pointer so that both cards share this comparison. The slot is
// assigned before the signal goes out, so a listener reads the new card.
void CowDetayCtrl::setStateData(std::optional<CowStateData>& slot, std::optional<CowStateData> card,
                                void (CowDetayCtrl::*changed)()) {
    if (slot == card)
        return;
    slot = std::move(card);
    Q_EMIT(this->*changed)();
}
