#pragma once

#include "event_group.h"
#include "event_log_records.h"
#include "event_log_requests.h"
#include "farm_controller.h"
#include "gadget_list_model.h"
#include "indexed_record_model.h"
#include "period_state.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>
#include <vector>

// The farm's event log of one period: the events of every animal in the range, their groups by category
// in order of first appearance, the category filter and sort column of the list, and the delete of one
// event. It belongs to the signed-in account's farm: sign-out and a farm change drop it.
class EventsController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lives in the registry")
    Q_PROPERTY(PeriodState* period READ period CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(int sortColumn READ sortColumnValue NOTIFY sortChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY sortChanged)
    // The two-letter code of the category shown, "" for all.
    Q_PROPERTY(QString categoryFilter READ categoryFilterCode NOTIFY categoryFilterChanged)
    // EventGroup rows in order of first appearance.
    Q_PROPERTY(GadgetListModel* byCategory READ byCategoryModel CONSTANT)
    // The pie's sections: one count and one badge per group, in the groups' order.
    Q_PROPERTY(QList<int> groupCounts READ groupCounts NOTIFY groupsChanged)
    Q_PROPERTY(QStringList groupBadges READ groupBadges NOTIFY groupsChanged)
    // Each group's place in the pie's palette: a category keeps its place while the same range is shown.
    Q_PROPERTY(QList<int> groupColors READ groupColors NOTIFY groupsChanged)
    // The ListCowEvent rows the list shows: filtered, then sorted.
    Q_PROPERTY(GadgetListModel* shownRows READ shownRowsModel CONSTANT)
    // A delete of some event is on its way; deletingChanged() says when isDeleting() may have changed.
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)

public:
    enum SortColumn { Cat, Cow, Date };
    Q_ENUM(SortColumn)
    explicit EventsController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;

    PeriodState* period() { return &period_; }
    bool isLoading() const { return loading_ > 0; }
    SortColumn sortColumn() const { return sortColumn_; }
    int sortColumnValue() const { return int(sortColumn_); }
    bool ascending() const { return ascending_; }
    const std::optional<EventCat::Value>& categoryFilter() const { return categoryFilter_; }
    QString categoryFilterCode() const {
        return categoryFilter_ ? EventCat::name(*categoryFilter_) : QString();
    }
    // The events of the range as records (for readers outside the list; a year is many).
    QList<ListCowEvent> eventList() const { return eventList_.toList(); }
    const EventLogRows& eventRows() const { return eventList_; }
    qsizetype eventCount() const { return eventList_.size(); }
    const QList<EventGroup>& byCategory() const { return byCategory_.items(); }
    // The rows shown, as records (for readers outside the list).
    QList<ListCowEvent> shownRows() const;
    GadgetListModel* byCategoryModel() { return &byCategory_; }
    const QList<int>& groupCounts() const { return groupCounts_; }
    const QStringList& groupBadges() const { return groupBadges_; }
    const QList<int>& groupColors() const { return groupColors_; }
    GadgetListModel* shownRowsModel() { return &shownRows_; }

    // The request of a load of the range shown: its first day from 00:00:00 to its last day at 23:59:59.
    EventListRequest listRequest() const;

    // Loads the range when forced or before the first load; a reply of an older load or another range is
    // dropped.
    QCoro::Task<void> getEventList(bool forced = false);
    // The page's load as it opens: forced, unless the newest load, still on its way, asks for the same range
    // of the same account (the one the controller starts as the page registers it), whose answer is as new.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void changeEvtPeriod(int period);
    Q_INVOKABLE void changeEvtDates(int n);
    // Removes the row only when the service says it is done (true or "success"); otherwise the row stays
    // and the service's message is reported. An event whose delete is on its way takes no second one, and
    // its row shows it.
    QCoro::Task<bool> deleteListEvent(ListCowEvent event);
    Q_INVOKABLE void deleteEvent(const ListCowEvent& event) { deleteListEvent(event); }
    bool deleting() const { return !deletingIds_.isEmpty(); }
    Q_INVOKABLE bool isDeleting(const ListCowEvent& event) const {
        return deletingIds_.contains(event.id.value_or(0));
    }
    // One event for many animals; the list reloads when its day lies in the range. The outcome: empty when
    // the service stored it, else the translation key of its refusal or of the failure.
    QCoro::Task<QString> addBulkEvents(EventCat::Value cat, QDateTime date, QString info, QString note,
                                       QList<BulkEvent> cows);
    // Reloads when the day of `date` lies within the range's days.
    void checkListNeedRefresh(const QDateTime& date);

    void setSortColumn(SortColumn column);
    // A column title tapped: the column in force flips the direction, another one takes over keeping it.
    Q_INVOKABLE void tapColumn(int column);
    // Each opening of the page lists ascending again.
    Q_INVOKABLE void resetDirection();
    void setCategoryFilter(std::optional<EventCat::Value> cat);
    // A legend row tapped: the category in force is cleared, another one is shown alone.
    Q_INVOKABLE void tapCategory(const QString& code);

Q_SIGNALS:
    void loadingChanged();
    void sortChanged();
    void categoryFilterChanged();
    void eventListChanged();
    void groupsChanged();
    void deleteFailed(const QString& message);
    void deletingChanged();

private:
    // `range` names the dates the list covers; the colours of the groups start again with another one.
    void setEventList(EventLogRows list, const QString& range);
    void regroup(bool keepColors);
    // The sort keys of every event, made once per list (the titles' and names' once per language too).
    void makeDateKeys();
    void makeTextKeys();
    // Places of the event list in the sort's order, from `rows` (places, in any order).
    std::vector<int> sorted(const std::vector<int>& rows) const;
    void showRows();
    void resort();
    void changeLoading(int delta);
    // A confirmed write makes a load still on its way stale: its answer would bring back what the write
    // changed, so the range is read again after it.
    void afterWrite();
    // Posts one write of the log. Empty once the service confirmed it, and the dashboard reloads a moment
    // later; otherwise the translation key of why not (`answeredNo` when the service said no).
    template <typename E>
    QCoro::Task<QString> logWrite(E endpoint, typename E::Request request, QString answeredNo);

    PeriodState period_;
    SortColumn sortColumn_ = Date;
    bool ascending_ = true;
    std::optional<EventCat::Value> categoryFilter_;
    EventLogRows eventList_;
    RecordListModel<EventGroup, int> byCategory_{this, [](const EventGroup& g) { return int(g.cat); }};
    // The event list's rows the filter keeps, in the sort's order.
    IndexedRecordModel<ListCowEvent, qint64, EventLogRows> shownRows_;
    // Per event: the place of its day and time, of its category title and of its ear tag in their orders
    // (-1 without a category).
    std::vector<int> dateKeys_;
    std::vector<int> catKeys_;
    std::vector<int> cowKeys_;
    QList<int> groupCounts_;
    QStringList groupBadges_;
    QList<int> groupColors_;
    // The palette place of each category in the range shown, or -1.
    std::array<int, 13> colorOf_ = [] {
        std::array<int, 13> none;
        none.fill(-1);
        return none;
    }();
    QString colorRange_;
    bool loadedOnce_ = false;
    int loading_ = 0;
    // Each load carries its number; only the reply of the newest one is shown.
    quint64 loads_ = 0;
    // The newest load's request while its answer is on its way.
    std::optional<EventListRequest> newestOnItsWay_;
    QSet<qint64> deletingIds_;
};
