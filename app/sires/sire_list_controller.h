#pragma once

#include "cow_detail_records.h"
#include "event_records.h"
#include "farm_controller.h"
#include "gadget_list_model.h"
#include "sire_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class VelbrookUser;

// The farm's catalogue sires and the herd's bulls, which of the two the views show, the sire selected on
// the catalogue page with its inseminations and calves, and the catalogue's writes. Both lists load once
// per controller, when it is registered. Writes change local state only once the service took them.
class SireListController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("found or made by SireListAccess")
    Q_PROPERTY(int sireSource READ sireSource NOTIFY sireSourceChanged)
    // SireBull rows.
    Q_PROPERTY(GadgetListModel* catalogSires READ catalogSiresModel CONSTANT)
    Q_PROPERTY(GadgetListModel* herdBulls READ herdBullsModel CONSTANT)
    Q_PROPERTY(GadgetListModel* shownSires READ shownSiresModel CONSTANT)
    Q_PROPERTY(bool hasSelectedSire READ hasSelectedSire NOTIFY selectedSireChanged)
    Q_PROPERTY(SireBull selectedSire READ selectedSireOrEmpty NOTIFY selectedSireChanged)
    Q_PROPERTY(QList<TohumEvent> tohumEvents READ tohumEvents NOTIFY tohumEventsChanged)
    Q_PROPERTY(QList<CowCalf> sireCalves READ sireCalves NOTIFY sireCalvesChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // The catalogue sires whose delete is on its way.
    Q_PROPERTY(QVariantList deleting READ deleting NOTIFY deletingChanged)

public:
    static constexpr int kMaxPhotos = 3;

    explicit SireListController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    int sireSource() const { return SireSource::code(source_); }
    const QList<SireBull>& catalogSires() const { return catalogSires_.items(); }
    const QList<SireBull>& herdBulls() const { return herdBulls_.items(); }
    // The list of the chosen source.
    const QList<SireBull>& shownSires() const { return shownSires_.items(); }
    GadgetListModel* catalogSiresModel() { return &catalogSires_; }
    GadgetListModel* herdBullsModel() { return &herdBulls_; }
    GadgetListModel* shownSiresModel() { return &shownSires_; }
    const std::optional<SireBull>& selectedSire() const { return selected_; }
    bool hasSelectedSire() const { return selected_.has_value(); }
    SireBull selectedSireOrEmpty() const { return selected_.value_or(SireBull{}); }
    const QList<TohumEvent>& tohumEvents() const { return tohumEvents_; }
    const QList<CowCalf>& sireCalves() const { return sireCalves_; }
    bool saving() const { return saving_; }
    QVariantList deleting() const;
    Q_INVOKABLE bool isDeleting(qint64 sireId) const { return deleting_.contains(sireId); }

    // 0 catalogue, 1 herd.
    Q_INVOKABLE void setSireSource(int source);
    // The text a picked sire leaves in a form: the name, ", " and the ear tag, or the ear tag alone.
    Q_INVOKABLE static QString pickText(const SireBull& sire);
    // The birth date in the user's short form; "" when it is not a date.
    Q_INVOKABLE static QString birthText(const QString& birth);
    // The address of the sire's first photo (a herd bull's from the animal photos), "" for none.
    Q_INVOKABLE QString photoUrl(const SireBull& sire) const;
    // The addresses of all its photos, in the sire's order.
    Q_INVOKABLE QStringList photoUrls(const SireBull& sire) const;
    // The animal-photo address of an insemination's animal, "" for none.
    Q_INVOKABLE QString inseminatedPhotoUrl(const TohumEvent& event) const;

    // Only catalogue sires are changed here: a herd bull is an animal, and its id may be a catalogue
    // sire's as well.
    Q_INVOKABLE static bool isChangeable(const SireBull& sire) { return sire.source == SireSource::catalog; }
    Q_INVOKABLE static bool canAddPhoto(const SireBull& sire) {
        return isChangeable(sire) && sire.images.size() < kMaxPhotos;
    }

    // The sire dialog's rules. The error under an ear tag that is blank once trimmed, else "".
    Q_INVOKABLE static QString earTagError(const QString& earTag);
    // The birth shown for a new sire (and for an edited one without a birth): 420 days before now.
    Q_INVOKABLE static QDate defaultBirth();
    // The stored birth of a sire as a date, invalid when it has none or it does not read.
    Q_INVOKABLE static QDate birthDate(const SireBull& sire);
    // The record a save sends: `birth` is the picked or stored date, "" when neither.
    Q_INVOKABLE static SireBull formSire(qint64 id, const QString& name, const QString& earTag,
                                         const QString& breed, const QString& notes, const QDate& birth);

    // Shows a write's error as the global toast.
    void report(const QString& error) const;

    Q_INVOKABLE void setSelectSire(const SireBull& sire);
    // The selected sire's calves (0) or inseminations (1) loaded again, the list shown kept until the reply
    // replaces it: an event written on another page since the last load shows when the list is shown again.
    Q_INVOKABLE void refreshList(int tab);
    Q_INVOKABLE void refreshSelected();
    // Starts the save; saveFinished tells how it ended (error: the translated refusal, "" on success).
    Q_INVOKABLE void save(const SireBull& sire);
    // A sire whose delete is on its way takes no second one.
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void addImageFromPicker(const QString& path);

    // Each loads only while its list is empty.
    QCoro::Task<void> getSireList();
    QCoro::Task<void> getBullList();
    QCoro::Task<void> getTohumEvents();
    QCoro::Task<void> getSireCalves();
    // A new sire (id below 0) or an existing catalogue sire; the translated error, "" on success.
    QCoro::Task<QString> saveSire(SireBull sire);
    QCoro::Task<QString> addNewSire(SireBull sire);
    QCoro::Task<QString> editExistingSire(SireBull sire);
    // The translated error, "" once deleted, and "" without a call while that sire's delete is on its way.
    QCoro::Task<QString> deleteSireBull(SireBull sire);
    QCoro::Task<QString> addSireImage(QString imagePath);

Q_SIGNALS:
    void sireSourceChanged();
    void selectedSireChanged();
    void tohumEventsChanged();
    void sireCalvesChanged();
    void savingChanged();
    void deletingChanged();
    void saveFinished(bool ok, const QString& error);

private:
    const VelbrookUser& user() const;
    // Whether a reply stamped with `selection` and `farm` still belongs to what is shown.
    bool isCurrent(quint64 selection, quint64 farm) const;
    // What storing a sire gave: its id, or the error to show; neither when the reply no longer belongs to the
    // page (it went, or the farm changed).
    struct SireWrite {
        QString error;
        qint64 id = 0;
    };
    QCoro::Task<SireWrite> storeSire(SireBull sire);
    // Loads one list of the selected sire into `list`, dropping a reply for an older selection or farm.
    template <typename E, typename T>
    QCoro::Task<void> loadOfSelected(E endpoint, QList<T> SireListController::*list,
                                     void (SireListController::*changed)());
    void replaceInCatalogue(const SireBull& sire);
    void showSource();
    static QString errorText(const QString& key);
    void setSaving(bool saving);

    SireSource::Value source_ = SireSource::catalog;
    RecordListModel<SireBull> catalogSires_{this};
    RecordListModel<SireBull> herdBulls_{this};
    // A herd bull and a catalogue sire may share an id: the source tells them apart.
    RecordListModel<SireBull, std::pair<int, qint64>> shownSires_{
        this, [](const SireBull& sire) { return std::pair(sire.sourceCode(), sire.id); }};
    std::optional<SireBull> selected_;
    quint64 selection_ = 0; // counts selection changes, to drop replies about a sire no longer shown
    QList<TohumEvent> tohumEvents_;
    QList<CowCalf> sireCalves_;
    bool saving_ = false;
    QSet<qint64> deleting_;
};
