/*
 * Keeps the catalogue sires, the herd bulls and the selected sire's inseminations and calves in
 * memory, and sends catalogue changes to the service. Requests are coroutines: each notes the farm
 * generation before it waits and drops a reply that comes after the controller is gone or the farm
 * has changed; loads for the selected sire also compare selection_. The write methods return an
 * error text, empty when there is nothing to show, and save, deleteSelected and addImageFromPicker
 * start them without waiting. shownSires_ is a copy of one of the two lists, rebuilt by
 * showSource.
 */
#include "sire_list_controller.h"

#include "app_controller.h"
#include "cattle_vm.h"
#include "clock.h"
#include "cow_detail_requests.h"
#include "date_extensions.h"
#include "id_list.h"
#include "localization.h"
#include "registry.h"
#include "sire_endpoints.h"
#include "string_extensions.h"

#include <QPointer>
#include <algorithm>
#include <memory>

namespace {

// 420 days: the age a sire's birth box starts at.
constexpr qint64 kDefaultAgeSeconds = 36'288'000;

} // namespace

SireListController::SireListController(FarmSession& session, QObject* parent)
    : FarmController(session, parent) {
    // The shown list is a copy, so a change of source or of either list has to rebuild it.
    connect(this, &SireListController::sireSourceChanged, this, &SireListController::showSource);
    connect(&catalogSires_, &GadgetListModel::recordsChanged, this, &SireListController::showSource);
    connect(&herdBulls_, &GadgetListModel::recordsChanged, this, &SireListController::showSource);
}

void SireListController::showSource() {
    shownSires_.setItems(source_ == SireSource::herd ? herdBulls_.items() : catalogSires_.items());
}

void SireListController::onInit() {
    getSireList(); // the two run side by side
    getBullList();
}

// Sets source_ directly rather than through setSireSource, so the shown list is rebuilt by hand.
// Raising selection_ makes loads still running for the old selection stale.
void SireListController::onClose() {
    source_ = SireSource::catalog;
    showSource();
    selected_.reset();
    ++selection_;
}

const VelbrookUser& SireListController::user() const {
    // Static because a reference is returned: it must outlive the call when no AppController is
    // registered.
    static const VelbrookUser nobody = VelbrookUser::empty();
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->user() : nobody;
}

// Both stamps must match: the selection counter catches a change of sire or a newer load, the
// generation a change of farm.
bool SireListController::isCurrent(quint64 selection, quint64 farm) const {
    return selection == selection_ && farm == session().generation();
}

QString SireListController::errorText(const QString& key) {
    return Localization::instance().translate(key);
}

void SireListController::report(const QString& error) const {
    if (AppController* app = Registry::instance().find<AppController>())
        app->showToast(error);
}

void SireListController::setSaving(bool saving) {
    if (saving_ != saving) {
        saving_ = saving;
        Q_EMIT savingChanged();
    }
}

void SireListController::setSireSource(int source) {
    const SireSource::Value value = SireSource::fromRawValue(source);
    if (value != source_) {
        source_ = value;
        Q_EMIT sireSourceChanged();
    }
}

QString SireListController::pickText(const SireBull& sire) {
    return sire.name.isEmpty() ? sire.eartag : sire.name + QStringLiteral(", ") + sire.eartag;
}

QString SireListController::birthText(const QString& birth) {
    const QDate day = QDate::fromString(birth, Qt::ISODate);
    return day.isValid() ? DateExtensions::toUserDate(day.startOfDay()) : QString();
}

QString SireListController::photoUrl(const SireBull& sire) const {
    const QStringList urls = photoUrls(sire);
    return urls.isEmpty() ? QString() : urls.first();
}

QStringList SireListController::photoUrls(const SireBull& sire) const {
    QStringList urls;
    for (const QString& file : sire.images) {
        const std::optional<QUrl> url =
            session().api().sirePhotoUrl(user().farmId(), file, sire.source == SireSource::herd);
        // A file without an address adds "" instead of being skipped, so the index of an address
        // stays the index of its image.
        urls.append(url ? url->toString() : QString());
    }
    return urls;
}

QString SireListController::inseminatedPhotoUrl(const TohumEvent& event) const {
    if (event.image.isEmpty())
        return {};
    const std::optional<QUrl> url = session().api().cowPhotoUrl(user().farmId(), event.image);
    return url ? url->toString() : QString();
}

QString SireListController::earTagError(const QString& earTag) {
    return earTag.trimmed().isEmpty() ? QStringLiteral("Küpe numarası boş bırakılamaz") : QString();
}

QDate SireListController::defaultBirth() {
    return Clock::now().addSecs(-kDefaultAgeSeconds).date();
}

QDate SireListController::birthDate(const SireBull& sire) {
    const std::optional<QDateTime> date = StringExtensions::toDate(sire.birth);
    return date ? date->date() : QDate();
}

SireBull SireListController::formSire(qint64 id, const QString& name, const QString& earTag,
                                      const QString& breed, const QString& notes, const QDate& birth) {
    SireBull sire;
    sire.id = id;
    // Only the ear tag is trimmed, as in earTagError; the other texts go out as typed.
    sire.eartag = earTag.trimmed();
    sire.name = name;
    sire.breed = breed;
    sire.notes = notes;
    sire.birth = birth.isValid() ? birth.toString(Qt::ISODate) : QString();
    sire.source = SireSource::catalog;
    return sire;
}

// The sire calls name the account's own id.
QCoro::Task<void> SireListController::getSireList() {
    // An empty list counts as not loaded, so a call after a failed or empty reply asks again.
    if (!catalogSires().isEmpty())
        co_return;
    QPointer<SireListController> self(this);
    const quint64 farm = session().generation();
    const BasicRequest request{user().id, user().email};
    std::optional<QList<SireBull>> sires = co_await session().call(Endpoints::sirelist, request);
    // The pointer is tested first: session() is reached through this object, which may have been
    // deleted during the wait.
    if (!self || !sires || farm != session().generation())
        co_return;
    catalogSires_.setItems(std::move(*sires));
}

QCoro::Task<void> SireListController::getBullList() {
    if (!herdBulls().isEmpty())
        co_return;
    QPointer<SireListController> self(this);
    const quint64 farm = session().generation();
    const BasicRequest request{user().id, user().email};
    std::optional<QList<SireBull>> bulls = co_await session().call(Endpoints::bulllist, request);
    // Same order as in getSireList: the object must still exist before its session is read.
    if (!self || !bulls || farm != session().generation())
        co_return;
    herdBulls_.setItems(std::move(*bulls));
}

void SireListController::setSelectSire(const SireBull& sire) {
    // A herd bull and a catalogue sire may share an id: the source tells them apart.
    if (selected_ && selected_->id == sire.id && selected_->source == sire.source)
        return;
    selected_ = sire;
    // Raised before the two loads start, since they stamp their requests with it. The lists are
    // emptied as well, so the previous sire's rows do not stand under the new one while the
    // replies are awaited.
    ++selection_;
    tohumEvents_.clear();
    sireCalves_.clear();
    Q_EMIT selectedSireChanged();
    Q_EMIT tohumEventsChanged();
    Q_EMIT sireCalvesChanged();
    getTohumEvents(); // the two run side by side
    getSireCalves();
}

void SireListController::refreshList(int tab) {
    if (!selected_)
        return;
    // A reply of an earlier load, which may answer after this one, is dropped.
    ++selection_;
    if (tab == 1)
        getTohumEvents(); // started, not awaited
    else
        getSireCalves();
}

void SireListController::refreshSelected() {
    if (!selected_)
        return;
    // One raise serves both loads: they share the new stamp, and replies to earlier loads of
    // either list are dropped.
    ++selection_;
    getSireCalves(); // the two run side by side
    getTohumEvents();
}

// The list and its change signal come as member pointers, so inseminations and calves share one
// set of checks. For example, a load for one sire stamped 5 is dropped if another sire was picked
// meanwhile and selection_ is 6. A failed load leaves the list as it was.
template <typename E, typename T>
QCoro::Task<void> SireListController::loadOfSelected(E endpoint, QList<T> SireListController::*list,
                                                     void (SireListController::*changed)()) {
    if (!selected_)
        co_return;
    QPointer<SireListController> self(this);
    const quint64 selection = selection_;
    const quint64 farm = session().generation();
    // Takes the sire before the wait, as selected_ may be changed or reset by the time the reply
    // comes.
    const SireBullBinder request{user().id, user().email, *selected_};
    std::optional<QList<T>> loaded = co_await session().call(endpoint, request);
    if (!self || !loaded || !isCurrent(selection, farm))
        co_return;
    this->*list = std::move(*loaded);
    Q_EMIT(this->*changed)();
}

QCoro::Task<void> SireListController::getTohumEvents() {
    return loadOfSelected(Endpoints::siretohum, &SireListController::tohumEvents_,
                          &SireListController::tohumEventsChanged);
}

QCoro::Task<void> SireListController::getSireCalves() {
    return loadOfSelected(Endpoints::sirecalf, &SireListController::sireCalves_,
                          &SireListController::sireCalvesChanged);
}

// One save at a time: a call during a running save is dropped and gets no saveFinished of its own.
void SireListController::save(const SireBull& sire) {
    if (saving_)
        return;
    setSaving(true);
    QPointer<SireListController> self(this);
    // The lambda captures nothing and takes its values as parameters. Parameters are kept in the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    [](QPointer<SireListController> self, SireBull sire) -> QCoro::Task<void> {
        const QString error = co_await self->saveSire(std::move(sire));
        if (!self)
            co_return;
        // Cleared before the signal, so that a receiver of saveFinished already reads saving() as
        // false and may start another save.
        self->setSaving(false);
        Q_EMIT self->saveFinished(error.isEmpty(), error);
    }(self, sire);
}

QCoro::Task<QString> SireListController::saveSire(SireBull sire) {
    // Only a negative id means a new sire; 0 goes to the edit path and must be found in the
    // catalogue.
    if (sire.id < 0)
        co_return co_await addNewSire(std::move(sire));
    co_return co_await editExistingSire(std::move(sire));
}

QCoro::Task<SireListController::SireWrite> SireListController::storeSire(SireBull sire) {
    QPointer<SireListController> self(this);
    const quint64 farm = session().generation();
    const FailureCapture refusal;
    const SireBullBinder request{user().id, user().email, sire};
    const std::optional<qint64> id =
        co_await session().call(Endpoints::addeditsire, request, refusal.handler());
    // Id 0 with no error makes the callers stop before they touch the lists, and leaves them no
    // message to show.
    if (!self || farm != session().generation())
        co_return SireWrite{};
    // An answer that holds an id of 0 or less is a refusal, just like no answer at all.
    if (!id || *id <= 0)
        co_return SireWrite{errorText(refusal.key()), 0};
    co_return SireWrite{QString(), *id};
}

QCoro::Task<QString> SireListController::addNewSire(SireBull sire) {
    // A herd bull is turned away before any request is made.
    if (!isChangeable(sire))
        co_return errorText(QStringLiteral("svcerr_invalid"));
    const SireWrite written = co_await storeSire(sire);
    if (written.id <= 0)
        co_return written.error;
    QList<SireBull> sires = catalogSires_.items();
    // The record sent still has its negative id; the row added takes the one the service returned,
    // so later edits and deletes can find it.
    sires.append(sire.copyWith(written.id));
    catalogSires_.setItems(std::move(sires));
    // The sire count is kept in another model, which may not be registered; deleteSireBull takes
    // the 1 off again.
    if (CattleVM* vm = Registry::instance().find<CattleVM>())
        vm->changeSireCount(1);
    co_return QString();
}

// Works on a copy and hands the whole list back to the model. Matching by id alone is enough here,
// as the catalogue is kept apart from the herd's bulls. An unknown id changes no entry.
void SireListController::replaceInCatalogue(const SireBull& sire) {
    QList<SireBull> sires = catalogSires_.items();
    for (SireBull& entry : sires) {
        if (entry.id == sire.id)
            entry = sire;
    }
    catalogSires_.setItems(std::move(sires));
}

QCoro::Task<QString> SireListController::editExistingSire(SireBull sire) {
    const auto stored = std::find_if(catalogSires().cbegin(), catalogSires().cend(),
                                     [&sire](const SireBull& entry) { return entry.id == sire.id; });
    // The sire must be in the loaded catalogue, so an edit made before the list has arrived is
    // refused without a request.
    if (!isChangeable(sire) || stored == catalogSires().cend())
        co_return errorText(QStringLiteral("svcerr_notfound"));
    const SireWrite written = co_await storeSire(sire);
    if (written.id <= 0)
        co_return written.error;
    // The texts change; id, photos and source stay those of the stored entry.
    const auto entry = std::find_if(catalogSires().cbegin(), catalogSires().cend(),
                                    [&sire](const SireBull& e) { return e.id == sire.id; });
    // Searched again because the catalogue may have been replaced during the wait, which would
    // leave `stored` dangling. If the entry has gone, the save still counts as a success and there
    // is nothing to update.
    if (entry != catalogSires().cend()) {
        SireBull changed = *entry;
        changed.birth = sire.birth;
        changed.name = sire.name;
        changed.eartag = sire.eartag;
        changed.breed = sire.breed;
        changed.notes = sire.notes;
        replaceInCatalogue(changed);
        // The source check matters: with herd bull 7 selected, an edit of catalogue sire 7 must
        // not overwrite it. selection_ is not raised, since it is still the same sire and its
        // running loads remain valid.
        if (selected_ && selected_->id == changed.id && isChangeable(*selected_)) {
            selected_ = changed;
            Q_EMIT selectedSireChanged();
        }
    }
    co_return QString();
}

void SireListController::deleteSelected() {
    if (!selected_)
        return;
    QPointer<SireListController> self(this);
    // The sire is passed by value, so the delete keeps its target even if the selection changes
    // while it runs.
    [](QPointer<SireListController> self, SireBull sire) -> QCoro::Task<void> {
        const QString error = co_await self->deleteSireBull(std::move(sire));
        if (self && !error.isEmpty())
            self->report(error);
    }(self, *selected_);
}

QVariantList SireListController::deleting() const {
    return idList(deleting_);
}

QCoro::Task<QString> SireListController::deleteSireBull(SireBull sire) {
    if (!isChangeable(sire))
        co_return errorText(QStringLiteral("svcerr_notfound"));
    // Silently: the first delete tells how it ended.
    if (deleting_.contains(sire.id))
        co_return QString();
    QPointer<SireListController> self(this);
    const quint64 farm = session().generation();
    const FailureCapture refusal;
    const DelSireBinder request{user().farmId(), user().email, sire.id};
    // Marked before the wait, so a second delete of the same sire meets the check above.
    deleting_.insert(sire.id);
    Q_EMIT deletingChanged();
    const std::optional<qint64> done =
        co_await session().call(Endpoints::delsire, request, refusal.handler());
    if (!self)
        co_return QString();
    // Unmarked before the farm and the reply are judged, so a refused delete can be tried again
    // and a farm change leaves no id behind.
    deleting_.remove(sire.id);
    Q_EMIT deletingChanged();
    if (farm != session().generation())
        co_return QString();
    // Up to here the lists and the selection are untouched, so a refused delete leaves the sire in
    // place.
    if (!done || *done <= 0)
        co_return errorText(refusal.key());
    // Another sire may have been picked during the wait, or a herd bull with the same id; either
    // selection is kept. Otherwise the selection and its two lists go together, and the raised
    // counter drops loads still running for the deleted sire.
    if (selected_ && selected_->id == sire.id && isChangeable(*selected_)) {
        selected_.reset();
        ++selection_;
        tohumEvents_.clear();
        sireCalves_.clear();
        Q_EMIT selectedSireChanged();
        Q_EMIT tohumEventsChanged();
        Q_EMIT sireCalvesChanged();
    }
    QList<SireBull> sires = catalogSires_.items();
    // Done whether or not the sire was still selected.
    sires.removeIf([&sire](const SireBull& entry) { return entry.id == sire.id; });
    catalogSires_.setItems(std::move(sires));
    if (CattleVM* vm = Registry::instance().find<CattleVM>())
        vm->changeSireCount(-1);
    co_return QString();
}

void SireListController::addImageFromPicker(const QString& path) {
    QPointer<SireListController> self(this);
    [](QPointer<SireListController> self, QString path) -> QCoro::Task<void> {
        const QString error = co_await self->addSireImage(std::move(path));
        if (self && !error.isEmpty())
            self->report(error);
    }(self, path);
}

QCoro::Task<QString> SireListController::addSireImage(QString imagePath) {
    // With nothing selected, a herd bull, or a sire that already has kMaxPhotos photos, this ends
    // without a request or a message: at 3 photos, 3 < 3 is false.
    if (!selected_ || !canAddPhoto(*selected_))
        co_return QString();
    // The id is kept because the selection may move during the upload; the photo still belongs to
    // the sire it was started for.
    const qint64 sire = selected_->id;
    QPointer<SireListController> self(this);
    const quint64 farm = session().generation();
    const FailureCapture refusal;
    const UploadFields fields =
        SendImageRequest::forSire(user().farmId(), sire, std::move(imagePath)).toFields();
    const std::optional<QList<QString>> names =
        co_await session().upload(Endpoints::addsireimg, fields, refusal.handler());
    if (!self || farm != session().generation())
        co_return QString();
    if (!names)
        co_return errorText(refusal.key());
    const auto entry = std::find_if(catalogSires().cbegin(), catalogSires().cend(),
                                    [sire](const SireBull& e) { return e.id == sire; });
    if (entry != catalogSires().cend()) {
        SireBull changed = *entry;
        // The reply replaces the whole list of names; nothing is appended to the old one.
        changed.images = *names;
        replaceInCatalogue(changed);
    }
    // selected_ is its own copy of the record, so updating the catalogue does not reach it. It is
    // changed only while it is still the same catalogue sire.
    if (selected_ && selected_->id == sire && isChangeable(*selected_)) {
        selected_->images = *names;
        Q_EMIT selectedSireChanged();
    }
    co_return QString();
}
