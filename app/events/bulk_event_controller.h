#pragma once

#include "bulk_cow_model.h"
#include "event_cow_select.h"
#include "event_log_records.h"
#include "event_log_requests.h"
#include "event_records.h"
#include "farm_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One opening of bulk event entry: the farm's animals with their state flags, the chosen group and
// category, the shared details, and each animal's selection and own value. It lives as long as its dialog.
class BulkEventController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lives with its dialog")
    Q_PROPERTY(BulkCowModel* rows READ rowsModel CONSTANT)
    // Animals of the chosen group, before the search.
    Q_PROPERTY(int groupCount READ groupCount NOTIFY groupChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool selectAll READ selectAll NOTIFY selectionChanged)
    Q_PROPERTY(int selectedGroup READ selectedGroupValue NOTIFY groupChanged)
    // An EventCat value, -1 for none.
    Q_PROPERTY(int selectedCat READ selectedCatValue NOTIFY categoryChanged)
    Q_PROPERTY(QVariantList eventCats READ eventCatValues NOTIFY groupChanged)
    Q_PROPERTY(QVariantList groups READ groupValues CONSTANT)
    Q_PROPERTY(int listOrder READ listOrderValue NOTIFY orderChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
    Q_PROPERTY(int treatDays READ treatDays NOTIFY treatDaysChanged)
    Q_PROPERTY(QDateTime eventDate READ eventDate NOTIFY eventDateChanged)
    Q_PROPERTY(QString info READ info WRITE setInfo NOTIFY infoChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // Runs while the message is shown; its end clears the message.
    Q_PROPERTY(QTimer* messageTimer READ messageTimer CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    enum Order { ByKupe, ByName };
    Q_ENUM(Order)
    static constexpr int kMessageMs = 3000;
    static constexpr int kMinTreatDays = 1;
    static constexpr int kMaxTreatDays = 14;

    explicit BulkEventController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;

    BulkCowModel* rowsModel() { return &rows_; }
    const QList<EventCow>& allCows() const { return allCows_; }
    // The group's animals in reply order, and those selected.
    QList<EventCow> shownCows() const;
    QList<EventCow> selectedItems() const;
    // The animals the list shows: the group's, narrowed by the search, in the list's order.
    QList<EventCow> visibleCows() const;
    int groupCount() const { return int(group_.size()); }
    int selectedCount() const;
    bool selectAll() const { return selectAll_; }
    EventCowSelect::Value selectedGroup() const { return selectedGroup_; }
    int selectedGroupValue() const { return int(selectedGroup_); }
    std::optional<EventCat::Value> selectedCat() const { return selectedCat_; }
    int selectedCatValue() const { return selectedCat_ ? int(*selectedCat_) : -1; }
    const QList<EventCat::Value>& eventCats() const { return eventCats_; }
    QVariantList eventCatValues() const;
    QVariantList groupValues() const;
    Order listOrder() const { return listOrder_; }
    int listOrderValue() const { return int(listOrder_); }
    const QString& searchText() const { return searchText_; }
    int treatDays() const { return treatDays_; }
    const QDateTime& eventDate() const { return eventDate_; }
    const QString& info() const { return info_; }
    const QString& note() const { return note_; }
    const QString& message() const { return message_; }
    QTimer* messageTimer() { return &messageTimer_; }
    bool saving() const { return saving_; }

    // The first moment the date row offers: the start of the day 500 calendar days before today, read
    // when asked.
    Q_INVOKABLE QDateTime firstDate() const;

    QCoro::Task<void> getEventCows();
    Q_INVOKABLE void changeGrupSelected(int group);
    Q_INVOKABLE void changeCategory(int cat);
    Q_INVOKABLE void changeOrder(int order);
    Q_INVOKABLE void changeSearch(const QString& text);
    Q_INVOKABLE void changeTreatDays(double days);
    Q_INVOKABLE void changeEventDate(const QDateTime& date);
    void setInfo(const QString& info);
    void setNote(const QString& note);
    Q_INVOKABLE void toggleAllSelection(bool selected);
    Q_INVOKABLE void toggleSelected(qint64 hid);
    Q_INVOKABLE void setValue(qint64 hid, int value);
    // A weight field's text: stores what it reads as (see BulkEventRules::parseWeight); a text that does
    // not read keeps the animal's value and stops the save with its message.
    Q_INVOKABLE void setWeightText(qint64 hid, const QString& text);
    // Whether the field's text stands for the value, so that a value changed elsewhere rewrites it.
    Q_INVOKABLE bool showsWeight(const QString& text, int value) const;
    // The chips of a category's control: {code, label} in order; empty for the other categories.
    Q_INVOKABLE QVariantList choicesFor(int cat) const;
    // The chip a stored value shows for DY and TY (their own code for the value, its fallback else).
    Q_INVOKABLE int shownChoice(int cat, int value) const;

    // The request the save would hand over, without its checks.
    BulkEventRequest pendingRequest() const;
    // Checks the entry and hands it to the event log; true when the service stored it. A refusal or a
    // failure keeps every entry and shows its message.
    QCoro::Task<bool> saveBulkEvent();
    Q_INVOKABLE void save() { saveBulkEvent(); }

Q_SIGNALS:
    void groupChanged();
    void categoryChanged();
    void selectionChanged();
    void orderChanged();
    void searchChanged();
    void treatDaysChanged();
    void eventDateChanged();
    void infoChanged();
    void noteChanged();
    void messageChanged();
    void savingChanged();
    void saved();

private:
    void setMessage(const QString& message);
    void setCows(QList<EventCow> cows);
    void filterCowsByGroup();
    void refold();
    void orderGroup();
    void showRows();
    void createEventCats();
    void clearCategory();
    void resetValues(const QList<qsizetype>& positions);
    // A selected animal of the group has a weight text that does not read.
    bool unreadableSelected() const;
    void setSaving(bool saving);

    QList<EventCow> allCows_;
    QHash<qint64, qsizetype> positionOf_;
    // Animals whose weight field holds a text that does not read.
    QSet<qint64> unreadableWeights_;
    // Ear tag and name of each animal folded for the search, in the language they were folded for.
    QList<QString> foldedKupe_;
    QList<QString> foldedName_;
    QList<qsizetype> group_;
    // The group in the list's order, and the folded search the shown rows were filtered by.
    QList<qsizetype> ordered_;
    std::optional<QString> shownNeedle_;
    BulkCowModel rows_;
    EventCowSelect::Value selectedGroup_ = EventCowSelect::all;
    std::optional<EventCat::Value> selectedCat_;
    // The category the animals' values were entered under; it outlives a category cleared by a group.
    std::optional<EventCat::Value> valuesCat_;
    QList<EventCat::Value> eventCats_;
    Order listOrder_ = ByKupe;
    QString searchText_;
    int treatDays_ = 7;
    QDateTime eventDate_;
    QString info_;
    QString note_;
    QString message_;
    QTimer messageTimer_;
    bool selectAll_ = false;
    bool saving_ = false;
    quint64 loads_ = 0;
};
