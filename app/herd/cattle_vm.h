#pragma once

#include "farm_controller.h"
#include "herd_records.h"
#include "milk_records.h"
#include "summary_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class VelbrookUser;

// The dashboard model and the one holder of herd-level state: class and state counts, reminder counts,
// herd groups, finance and milk sums, counters, and the cached milking cows. Other areas ask it to
// reload wholly (getCattleSummary) or in part (refreshFinSum, refreshNotifSum) after a change.
// Lives for the whole run; a sign-in or a change of farm re-initialises it.
class CattleVM : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    Q_PROPERTY(Numbers classCounts READ classCounts NOTIFY classCountsChanged)
    Q_PROPERTY(Durums conditionCounts READ conditionCounts NOTIFY conditionCountsChanged)
    Q_PROPERTY(NotifSum notifCounts READ notifCounts NOTIFY notifCountsChanged)
    Q_PROPERTY(QList<HerdItem> herds READ herds NOTIFY herdsChanged)
    Q_PROPERTY(FinSum finSummary READ finSummary NOTIFY finSummaryChanged)
    Q_PROPERTY(MilkSum milkSummary READ milkSummary NOTIFY milkSummaryChanged)
    Q_PROPERTY(qint64 deletedCount READ deletedCount NOTIFY countersChanged)
    Q_PROPERTY(qint64 disposedCount READ disposedCount NOTIFY countersChanged)
    Q_PROPERTY(qint64 sireCount READ sireCount NOTIFY countersChanged)
    Q_PROPERTY(qint64 eventCount READ eventCount NOTIFY countersChanged)
    Q_PROPERTY(qint64 allCowCount READ allCowCount NOTIFY countersChanged)
    // Nothing in the system counts stock items; the tile shows no number.
    Q_PROPERTY(qint64 stockCount READ stockCount CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    // `resetFarmControllers` drops what the cow-list, milk and finance controllers hold of a farm.
    CattleVM(FarmSession& session, std::function<void()> resetFarmControllers, QObject* parent = nullptr);

    // Delays of the partial refreshes and of the single retry after a first load without classes.
    static constexpr int kFinRefreshDelayMs = 1400;
    static constexpr int kNotifRefreshDelayMs = 1300;
    static constexpr int kFirstLoadRetryMs = 2000;

    const Numbers& classCounts() const { return classCounts_; }
    const Durums& conditionCounts() const { return conditionCounts_; }
    const NotifSum& notifCounts() const { return notifCounts_; }
    const QList<HerdItem>& herds() const { return herds_; }
    const FinSum& finSummary() const { return finSummary_; }
    const MilkSum& milkSummary() const { return milkSummary_; }
    qint64 deletedCount() const { return deletedCount_; }
    qint64 disposedCount() const { return disposedCount_; }
    qint64 sireCount() const { return sireCount_; }
    qint64 eventCount() const { return eventCount_; }
    qint64 allCowCount() const { return allCowCount_; }
    qint64 stockCount() const { return 0; }
    bool isLoading() const { return isLoading_; }
    // The farm the dashboard's own calls name; 0 before the first re-initialisation.
    qint64 loadedSid() const { return loadedSid_; }

    // Zeroes the dashboard and, for a signed-in account with a farm, loads that farm's figures. The other
    // farm controllers are reset at once, so nothing of the previous farm stays on screen meanwhile.
    QCoro::Task<void> reInit();
    // Every figure 0, no herd groups, no loaded farm, no cached milking cows.
    void reset();
    // Reloads every figure; a reply that an older load or another farm sent is dropped.
    QCoro::Task<void> getCattleSummary();
    Q_INVOKABLE void reload() { getCattleSummary(); }
    // Each call waits its own delay and sends its own request.
    Q_INVOKABLE void refreshFinSum();
    Q_INVOKABLE void refreshNotifSum();
    // The milking cows, asked of the service once and then reused until a reload drops the cache.
    QCoro::Task<QList<SagmalCow>> getDairySagmalList();

    // Adds a group (id below 1) or changes one's name and colour; true once the service gave the group's id.
    // `onError` is told the service's refusal or the network failure.
    QCoro::Task<bool> addEditHerd(HerdItem group, RestApi::ErrorHandler onError = {});
    // Removes the group once the service deleted it; true then.
    QCoro::Task<bool> deleteHerdItem(HerdItem group, RestApi::ErrorHandler onError = {});
    // The group of that id in `herds`, if there is one.
    std::optional<HerdItem> herd(qint64 id) const;
    // A stored move of one animal changes the member count of the group of that id by `delta`.
    void changeHerdCount(qint64 id, int delta);
    // The sire catalogue moves the sire counter by one after an add or a delete.
    void changeSireCount(int delta);

Q_SIGNALS:
    void classCountsChanged();
    void conditionCountsChanged();
    void notifCountsChanged();
    void herdsChanged();
    void finSummaryChanged();
    void milkSummaryChanged();
    void countersChanged();
    void isLoadingChanged();

private:
    QCoro::Task<std::optional<SummaryData>> getSummary();
    void apply(const SummaryData& data);
    // Every figure was replaced at once (a reset or an applied reload).
    void emitFiguresChanged();
    void refreshSummaryFirstInit();
    void setLoading(bool loading);
    QCoro::Task<void> sendFinSum();
    QCoro::Task<void> sendNotifSum();

    std::function<void()> resetFarmControllers_;
    qint64 loadedSid_ = 0;
    Numbers classCounts_;
    Durums conditionCounts_;
    NotifSum notifCounts_;
    QList<HerdItem> herds_;
    FinSum finSummary_;
    MilkSum milkSummary_;
    qint64 deletedCount_ = 0;
    qint64 disposedCount_ = 0;
    qint64 sireCount_ = 0;
    qint64 eventCount_ = 0;
    qint64 allCowCount_ = 0;
    bool isLoading_ = false;
    std::optional<QList<SagmalCow>> sagmalCache_;
    bool firstLoad_ = true;
    // Stamps of the farm shown (one per re-initialisation) and of the latest whole reload.
    quint64 farmStamp_ = 0;
    quint64 loadStamp_ = 0;
};
