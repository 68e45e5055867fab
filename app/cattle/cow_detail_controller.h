#pragma once

#include "cow_detail_records.h"
#include "cow_edit_form.h"
#include "cow_list_records.h"
#include "cow_state_rules.h"
#include "event_records.h"
#include "farm_controller.h"
#include "gadget_list_model.h"
#include "milk_requests.h"
#include "new_cow_records.h"
#include "ration_records.h"
#include "reminder_records.h"
#include "section_keys_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class VelbrookUser;

// What one write of the detail pane came to, with its own error text, so that writes under way together
// never report each other's errors.
struct WriteOutcome {
    bool ok = false;
    QString error; // translated; empty when the write gave none
    WriteOutcome(bool done = false) : ok(done) {}
    operator bool() const { return ok; }
};

// The detail pane of one animal: everything the pane shows of the animal highlighted in the cattle list,
// and its loads. Opening an animal clears every per-animal field at once and stamps the opening; a reply
// that comes back after another animal was opened (or the pane was emptied) is dropped.
class CowDetayCtrl : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    Q_PROPERTY(bool hasCow READ hasCow NOTIFY listCowChanged)
    Q_PROPERTY(ListCow listCow READ listCowOrEmpty NOTIFY listCowChanged)
    Q_PROPERTY(QStringList sectionKeys READ sectionKeys NOTIFY sectionKeysChanged)
    // The same keys for the card grid.
    Q_PROPERTY(SectionKeysModel* sections READ sections CONSTANT)
    Q_PROPERTY(bool isBesi READ isBesi NOTIFY isBesiChanged)
    Q_PROPERTY(CowDetay cowDetay READ cowDetay NOTIFY cowDetayChanged)
    Q_PROPERTY(GadgetListModel* cowImages READ cowImagesModel CONSTANT)
    Q_PROPERTY(GadgetListModel* cowEvents READ cowEventsModel CONSTANT)
    Q_PROPERTY(GadgetListModel* cowNotifs READ cowNotifsModel CONSTANT)
    Q_PROPERTY(GadgetListModel* cowCalves READ cowCalvesModel CONSTANT)
    Q_PROPERTY(GadgetListModel* sagmalDonemList READ sagmalDonemModel CONSTANT)
    Q_PROPERTY(bool hasRasyon READ hasRasyon NOTIFY cowRasyonChanged)
    Q_PROPERTY(CowRasyon cowRasyon READ cowRasyonOrEmpty NOTIFY cowRasyonChanged)
    Q_PROPERTY(qint64 damHid READ damHid NOTIFY damInfoChanged)
    Q_PROPERTY(bool hasKiloData READ hasKiloData NOTIFY kiloDataChanged)
    Q_PROPERTY(QList<CowEvent> kiloEvents READ kiloEvents NOTIFY kiloDataChanged)
    Q_PROPERTY(double kiloLastGain READ kiloLastGain NOTIFY kiloDataChanged)
    Q_PROPERTY(double kiloAvgGain READ kiloAvgGain NOTIFY kiloDataChanged)
    Q_PROPERTY(bool hasStateData1 READ hasStateData1 NOTIFY stateData1Changed)
    Q_PROPERTY(CowStateData stateData1 READ stateData1OrEmpty NOTIFY stateData1Changed)
    Q_PROPERTY(bool hasStateData2 READ hasStateData2 NOTIFY stateData2Changed)
    Q_PROPERTY(CowStateData stateData2 READ stateData2OrEmpty NOTIFY stateData2Changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool detailsLoaded READ detailsLoaded NOTIFY detailsLoadedChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY detailsLoadedChanged)
    Q_PROPERTY(QString detayErrorMessage READ detayErrorMessage NOTIFY detayErrorMessageChanged)
    // The events whose delete, the reminders whose change or delete and the photos (by file) whose delete
    // or choice as favourite is on its way.
    Q_PROPERTY(QVariantList eventsDeleting READ eventsDeleting NOTIFY writingChanged)
    Q_PROPERTY(QVariantList notifsWriting READ notifsWriting NOTIFY writingChanged)
    Q_PROPERTY(QStringList imagesWriting READ imagesWriting NOTIFY writingChanged)

public:
    static constexpr int kErrorShownMs = 3000;

    explicit CowDetayCtrl(FarmSession& session, QObject* parent = nullptr);
    ~CowDetayCtrl() override;

    static QStringList baseSectionKeys();

    // Shows an animal (and loads it) or, with none, empties the pane.
    void setListCow(std::optional<ListCow> cow);
    // The loading chain of the animal shown; done once "cowdetails" answered or failed.
    QCoro::Task<void> getCowDetails();
    void getExtraData();
    QCoro::Task<void> getCowCalves();
    QCoro::Task<void> getCowSagmalDonem();
    QCoro::Task<void> findCowDam();
    // The error callback of the writes: shown for three seconds.
    Q_INVOKABLE void setDetayErrorMessage(const QString& text);

    // The computations over the shown animal (the rules are in CowStateRules and CowFigures).
    void setKiloData();
    QString getWeight() const;
    void setCowRasyonInfo();
    void setCowStateData();
    CowFacts facts() const;

    const std::optional<ListCow>& listCow() const { return listCow_; }
    bool hasCow() const { return listCow_.has_value(); }
    ListCow listCowOrEmpty() const { return listCow_.value_or(ListCow()); }
    const QDateTime& refTime() const { return refTime_; }
    const QStringList& sectionKeys() const { return sectionKeys_.keys(); }
    SectionKeysModel* sections() { return &sectionKeys_; }
    bool isBesi() const { return isBesi_; }
    const CowInfoRasyon& rasyonInfo() const { return rasyonInfo_; }
    const CowDamInfo& damInfo() const { return damInfo_; }
    qint64 damHid() const { return damInfo_.hid.value_or(0); }
    const CowDetay& cowDetay() const { return cowDetay_; }
    const QList<CowImage>& cowImages() const { return cowImages_.items(); }
    const QList<CowEvent>& cowEvents() const { return cowEvents_.items(); }
    const std::optional<CowRasyon>& cowRasyon() const { return cowRasyon_; }
    bool hasRasyon() const { return cowRasyon_.has_value(); }
    CowRasyon cowRasyonOrEmpty() const { return cowRasyon_.value_or(CowRasyon()); }
    const QList<CowNotif>& cowNotifs() const { return cowNotifs_.items(); }
    const QList<CowCalf>& cowCalves() const { return cowCalves_.items(); }
    const QList<CowSagmalDonem>& sagmalDonemList() const { return sagmalDonem_.items(); }
    const std::optional<CowKiloData>& kiloData() const { return kiloData_; }
    bool hasKiloData() const { return kiloData_.has_value(); }
    QList<CowEvent> kiloEvents() const { return kiloData_ ? kiloData_->kiloEvents : QList<CowEvent>(); }
    double kiloLastGain() const { return kiloData_ ? kiloData_->lastGain : 0.0; }
    double kiloAvgGain() const { return kiloData_ ? kiloData_->avgGain : 0.0; }
    const std::optional<CowStateData>& stateData1() const { return stateData1_; }
    const std::optional<CowStateData>& stateData2() const { return stateData2_; }
    bool hasStateData1() const { return stateData1_.has_value(); }
    bool hasStateData2() const { return stateData2_.has_value(); }
    CowStateData stateData1OrEmpty() const { return stateData1_.value_or(CowStateData()); }
    CowStateData stateData2OrEmpty() const { return stateData2_.value_or(CowStateData()); }
    bool isLoading() const { return isLoading_; }
    // "cowdetails" answered for the animal shown; writes on the animal need it.
    bool detailsLoaded() const { return detailsLoaded_; }
    // "cowdetails" gave no answer for the animal shown.
    bool loadFailed() const { return loadFailed_; }
    const QString& detayErrorMessage() const { return detayErrorMessage_; }

    GadgetListModel* cowImagesModel() { return &cowImages_; }
    GadgetListModel* cowEventsModel() { return &cowEvents_; }
    GadgetListModel* cowNotifsModel() { return &cowNotifs_; }
    GadgetListModel* cowCalvesModel() { return &cowCalves_; }
    GadgetListModel* sagmalDonemModel() { return &sagmalDonem_; }

    // --- Writes on the animal shown ---
    // Each is sent only once that animal's details are loaded, keyed on its row's id, and gives true only
    // when the service stored it; otherwise nothing changes here and the translated error shows over the
    // pane. Follow-ups keep the written animal's id, so its row follows even when another animal is shown.
    // An event that changes the latest state reloads the animal's row before the write ends, its reminders
    // 600 ms after the answer, and the dashboard after the row's answer. Other writes reload the row later.
    static constexpr int kNotifReloadMs = 600;
    static constexpr int kRowReloadMs = 2100;
    static constexpr int kSummaryAfterRowMs = 1000;
    // An added calf or a removal: the counts and the list's paging must include the change.
    static constexpr int kSummaryAfterAddMs = 1200;
    QCoro::Task<WriteOutcome> addCowEvent(CowEvent event);
    QCoro::Task<WriteOutcome> deleteCowEvent(CowEvent event);
    // Whether adding or changing `event` changes the animal's latest state of its category.
    bool isLatestEvent(const CowEvent& event) const;
    QCoro::Task<WriteOutcome> addCowNotif(CowNotif notif);
    QCoro::Task<WriteOutcome> toggleCowNotif(CowNotif notif);
    QCoro::Task<WriteOutcome> deleteCowNotif(CowNotif notif);
    // Asks the dashboard for new reminder counts when the reminder's span meets the coming week.
    void refreshNotifSum(const CowNotif& notif);
    // `listFieldChanged`: the tag, name, gender or birth date changed, so the list's row follows at once.
    QCoro::Task<WriteOutcome> saveEditedCow(CowEdit changes, bool listFieldChanged);
    QCoro::Task<WriteOutcome> addNewCow(NewCow calf);
    QCoro::Task<WriteOutcome> deleteCow(bool withMilk);
    QCoro::Task<WriteOutcome> disposeCow(QString sebep, QString notes, QString date);
    QCoro::Task<WriteOutcome> addCowImage(QString imagePath);
    QCoro::Task<WriteOutcome> delCowImage(CowImage image);
    QCoro::Task<WriteOutcome> setFavImage(CowImage image);
    QCoro::Task<WriteOutcome> addCowMilk(NewCowMilk milk);
    // A dialog's hand-over: starts `write` and returns its ticket; writeDone reports the end, always
    // after the ticket was returned, with the translated error when it failed. A dialog closes on ok and
    // otherwise keeps its input.
    int track(QCoro::Task<WriteOutcome> write);
    // A record whose write is on its way, until its answer came and its list took it: it takes no second
    // write (refused at once, silently) and its row shows it.
    Q_INVOKABLE bool eventDeleting(qint64 id) const { return eventsDeleting_.contains(id); }
    Q_INVOKABLE bool notifWriting(qint64 id) const { return notifsWriting_.contains(id); }
    Q_INVOKABLE bool imageWriting(const QString& file) const { return imagesWriting_.contains(file); }
    QVariantList eventsDeleting() const;
    QVariantList notifsWriting() const;
    QStringList imagesWriting() const { return QStringList(imagesWriting_.cbegin(), imagesWriting_.cend()); }
    // --- end of the writes ---

    // The delete and dispose dialogs' writes, each giving its ticket.
    Q_INVOKABLE int deleteCowFromDialog(bool withMilk);
    Q_INVOKABLE int disposeCowFromDialog(const QString& sebep, const QString& notes, const QString& date);
    // --- The pane's herd and ration writes and its dialogs' hand-over (cow_detail_pane_writes.cpp) ---
    // Moves the animal to `herd` (none: out of its group). True once the service stored the move; only
    // then do its row, the pane and the dashboard's member counts follow.
    QCoro::Task<WriteOutcome> updateCowHerd(qint64 animalId, std::optional<HerdItem> herd);
    // Shows the ration the pick list stored (a CowRasyon), or none.
    Q_INVOKABLE void selectRasyonForCow(const QVariant& rasyon);
    // The pane's dialogs: each starts its write and returns its ticket of track().
    Q_INVOKABLE int saveEditFromDialog(CowEditForm* form);
    Q_INVOKABLE int addCalfFromDialog(CowEditForm* form);
    // A HerdItem, or null to leave the present group.
    Q_INVOKABLE int moveToHerd(const QVariant& herd);
    // --- end of the pane's writes ---

    // --- The reminder, milk and photo cards (cow_detail_cards.cpp) ---
    // The address of one of the animal's photos, "" for a name that cannot be one.
    Q_INVOKABLE QString photoAddress(const QString& fileName) const;
    // The cards' writes through the hand-over of track(): each returns its ticket.
    Q_INVOKABLE int addNotifFromDialog(const QString& title, const QString& text, const QDateTime& day);
    Q_INVOKABLE int toggleNotifFromCard(const CowNotif& notif);
    Q_INVOKABLE int deleteNotifFromCard(const CowNotif& notif);
    // `milkTime` a MilkTime value; the amount as the dialog checked it.
    Q_INVOKABLE int addMilkFromDialog(double amount, int milkTime, const QDateTime& day);
    Q_INVOKABLE int addImageFromPicker(const QString& path);
    Q_INVOKABLE int delImageFromCard(const CowImage& image);
    Q_INVOKABLE int setFavImageFromCard(const CowImage& image);
    // --- end of the cards ---
    // --- Event card hand-over (cow_detail_event_dialog.cpp) ---
    // The entry dialog's event and the row's deletion, each as a ticket of track().
    Q_INVOKABLE int addEventFromDialog(const CowEvent& event);
    Q_INVOKABLE int deleteEventFromDialog(const CowEvent& event);
    // --- end of event card hand-over ---

Q_SIGNALS:
    void listCowChanged();
    void sectionKeysChanged();
    void isBesiChanged();
    void cowDetayChanged();
    void cowRasyonChanged();
    void damInfoChanged();
    void kiloDataChanged();
    void stateData1Changed();
    void stateData2Changed();
    void isLoadingChanged();
    void detailsLoadedChanged();
    void detayErrorMessageChanged();
    void writeDone(int ticket, bool ok, const QString& error);
    void writingChanged();

private:
    const VelbrookUser& user() const;
    // Whether a load stamped `stamp` still belongs to the animal shown.
    bool isCurrent(quint64 stamp) const { return stamp == shown_ && listCow_.has_value(); }
    void clearAnimal();
    void apply(const CowDetails& details);
    void appendSection(const QString& key);
    void setLoading(bool loading);
    void setLoaded(bool loaded, bool failed);
    void setStateData(std::optional<CowStateData>& slot, std::optional<CowStateData> card,
                      void (CowDetayCtrl::*changed)());

    // --- Writes: shared parts (cow_detail_writes.cpp) ---
    // One write sent: its reply and the service's refusal key ("" when no answer came). When the controller
    // went meanwhile (`gone`), the write must touch nothing of it.
    template <class Reply> struct Sent {
        bool gone = false;
        std::optional<Reply> reply;
        std::optional<CallFailure> failure;
    };
    template <CatalogueEndpoint E>
    QCoro::Task<Sent<typename E::Reply>> send(E endpoint, typename E::Request request) {
        const FailureCapture failure;
        QPointer<CowDetayCtrl> self(this);
        std::optional<typename E::Reply> reply =
            co_await session().call(endpoint, std::move(request), failure.handler());
        co_return Sent<typename E::Reply>{!self, std::move(reply), failure.failure()};
    }
    template <auto Convert>
    QCoro::Task<Sent<typename UploadEndpoint<Convert>::Reply>> send(UploadEndpoint<Convert> endpoint,
                                                                    UploadFields fields) {
        const FailureCapture failure;
        QPointer<CowDetayCtrl> self(this);
        auto reply = co_await session().upload(endpoint, std::move(fields), failure.handler());
        co_return Sent<typename UploadEndpoint<Convert>::Reply>{!self, std::move(reply), failure.failure()};
    }
    // The row a write may act on: the animal shown, once its details are loaded and match it.
    std::optional<ListCow> writableRow() const;
    std::optional<qint64> writableId() const {
        const std::optional<ListCow> row = writableRow();
        return row ? std::optional<qint64>(row->id) : std::nullopt;
    }
    // A refused write: logged, shown on the pane when `show`, and its translated error in the outcome.
    WriteOutcome refused(const char* endpoint, const std::optional<CallFailure>& failure, bool show = true);
    void reloadRowLater(qint64 animal);
    QCoro::Task<void> reloadRow(qint64 animal);
    void reloadSummaryLater(int ms);
    // Newest first: date, then id.
    void sortEvents(QList<CowEvent>& events) const;
    bool isLatestOfCategory(const CowEvent& event) const;
    QCoro::Task<void> followLatestWrite(qint64 animal, std::optional<EventCat::Value> cat);
    // An added or changed event in the pane's list, in date order, and the figures it moves.
    void showAddedEvent(CowEvent event, qint64 id);
    QCoro::Task<void> updateNotifList(qint64 animal);
    // The row of a deleted or disposed animal leaves the list, and the pane when it still shows it.
    void afterRemoval(const ListCow& row);
    void putRowPicture(ListCow row, std::optional<ListImage> picture, bool shownStill);
    // Marks `key` as on its way in `writing`; false when it is already.
    template <typename Key> bool startWrite(QSet<Key>& writing, const Key& key) {
        if (writing.contains(key))
            return false;
        writing.insert(key);
        Q_EMIT writingChanged();
        return true;
    }
    template <typename Key> void endWrite(QSet<Key>& writing, const Key& key) {
        if (writing.remove(key))
            Q_EMIT writingChanged();
    }
    // A write of the pane's records was stored: a load of them sent before may not hold it.
    void writeStored() { ++writesStored_; }
    int lastTicket_ = 0;
    QSet<qint64> eventsDeleting_;
    QSet<qint64> notifsWriting_;
    QSet<QString> imagesWriting_;
    // Counts the stored writes of events, reminders and photos: a load that was sent before one of them
    // is asked again, so that its answer cannot bring back what the write changed.
    quint64 writesStored_ = 0;
    // --- end of the writes ---

    QDateTime refTime_;
    std::optional<ListCow> listCow_;
    SectionKeysModel sectionKeys_;
    bool isBesi_ = false;
    CowInfoRasyon rasyonInfo_;
    CowDamInfo damInfo_;
    CowDetay cowDetay_;
    // A photo is known by its file, a calf by its animal, a milking period by its start.
    RecordListModel<CowImage, QString> cowImages_{
        nullptr, [](const CowImage& i) { return i.img.value_or(QString()); }};
    RecordListModel<CowEvent> cowEvents_;
    std::optional<CowRasyon> cowRasyon_;
    RecordListModel<CowNotif> cowNotifs_;
    RecordListModel<CowCalf, qint64> cowCalves_{nullptr, [](const CowCalf& c) { return c.hid; }};
    RecordListModel<CowSagmalDonem, QString> sagmalDonem_{nullptr,
                                                          [](const CowSagmalDonem& d) { return d.bastrh; }};
    std::optional<CowKiloData> kiloData_;
    std::optional<CowStateData> stateData1_;
    std::optional<CowStateData> stateData2_;
    bool isLoading_ = false;
    bool detailsLoaded_ = false;
    bool loadFailed_ = false;
    QString detayErrorMessage_;
    // One stamp per opening of an animal (or emptying of the pane).
    quint64 shown_ = 0;
};
