#pragma once

#include "farm_controller.h"
#include "gadget_list_model.h"
#include "milk_groups.h"
#include "milk_records.h"
#include "milk_requests.h"
#include "period_state.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

// What the person chose on the milk page; a controller built for another farm takes these over.
struct MilkChoices;

// Everything the milk page shows, for the whole dairy and for single cows: each view's period and range,
// its records in the service's order, its period sums, and the maps by day, by chart key and by animal
// that the lists and charts show. It belongs to one farm: the shell builds a new one at every sign-in
// and farm change, which takes over the person's choices and nothing of the farm's figures.
class MilkController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    Q_PROPERTY(int milkPage READ milkPageValue NOTIFY milkPageChanged)
    Q_PROPERTY(int cowListType READ cowListTypeValue NOTIFY cowListTypeChanged)
    Q_PROPERTY(PeriodState* dairyPeriod READ dairyPeriod CONSTANT)
    Q_PROPERTY(PeriodState* cowPeriod READ cowPeriod CONSTANT)
    Q_PROPERTY(int dairySortColumn READ dairySortColumnValue NOTIFY dairySortColumnChanged)
    Q_PROPERTY(int cowSortColumn READ cowSortColumnValue NOTIFY cowSortColumnChanged)
    // A load of the view's range runs (with the grouping of its answer).
    Q_PROPERTY(bool dairyLoading READ dairyLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool cowLoading READ cowLoading NOTIFY loadingChanged)
    Q_PROPERTY(GadgetListModel* dairyByDay READ dairyByDayModel CONSTANT)
    Q_PROPERTY(GadgetListModel* dairyByPeriod READ dairyByPeriodModel CONSTANT)
    Q_PROPERTY(GadgetListModel* cowByDay READ cowByDayModel CONSTANT)
    Q_PROPERTY(GadgetListModel* cowByPeriod READ cowByPeriodModel CONSTANT)
    Q_PROPERTY(GadgetListModel* cowByCow READ cowByCowModel CONSTANT)
    // The whole-dairy records whose delete is on its way.
    Q_PROPERTY(QVariantList dairyDeletingIds READ dairyDeletingIds NOTIFY dairyDeletingChanged)

public:
    enum class MilkPage { dairy, cow };
    Q_ENUM(MilkPage)
    enum class CowMilkListType { day, cow };
    Q_ENUM(CowMilkListType)
    enum class DairySortColumn { date, milk, calves, unused, retail, wholeSale };
    Q_ENUM(DairySortColumn)
    enum class CowSortColumn { date, kupe, milk };
    Q_ENUM(CowSortColumn)

    static constexpr int kCowReloadDelayMs = 990;
    // From this many per-cow records on, the maps are grouped off the GUI thread.
    static constexpr qsizetype kGroupOnWorkerFrom = 20000;

    // The outcome of a saved day list: the service's answer, and the message of a refusal.
    using SaveOutcome = std::pair<std::optional<bool>, std::optional<QString>>;

    explicit MilkController(FarmSession& session, QObject* parent = nullptr);
    // A controller for the farm now signed in, with the choices of the one it replaces.
    MilkController(FarmSession& session, const MilkChoices& taken, QObject* parent = nullptr);

    MilkChoices choices() const;

    MilkPage milkPage() const { return milkPage_; }
    int milkPageValue() const { return int(milkPage_); }
    CowMilkListType cowListType() const { return cowListType_; }
    int cowListTypeValue() const { return int(cowListType_); }
    PeriodState* dairyPeriod() { return &dairyPeriod_; }
    PeriodState* cowPeriod() { return &cowPeriod_; }
    const PeriodState& dairyPeriodState() const { return dairyPeriod_; }
    const PeriodState& cowPeriodState() const { return cowPeriod_; }
    DairySortColumn dairySortColumn() const { return dairySortColumn_; }
    int dairySortColumnValue() const { return int(dairySortColumn_); }
    CowSortColumn cowSortColumn() const { return cowSortColumn_; }
    int cowSortColumnValue() const { return int(cowSortColumn_); }
    bool dairyLoaded() const { return dairyLoaded_; }
    bool cowLoaded() const { return cowLoaded_; }
    bool dairyLoading() const { return dairyLoading_ > 0; }
    bool cowLoading() const { return cowLoading_ > 0; }
    const TotalPeridSum& dairySum() const { return dairySum_; }
    const BireyPeridSum& cowSum() const { return cowSum_; }
    const QList<TotalMilk>& dairyRecords() const { return dairyRecords_; }
    // The newest per-cow records, which a write starts from.
    const CowMilkStore& cowRecords() const { return cowRecords_; }
    // The records the per-cow maps hold places of; they follow the newest records once grouped.
    const CowMilkStore& cowMapRecords() const { return cowMapRecords_; }
    const QList<DairyGroup>& dairyByDay() const { return dairyByDay_.items(); }
    const QList<DairyGroup>& dairyByPeriod() const { return dairyByPeriod_.items(); }
    const QList<CowDayGroup>& cowByDay() const { return cowByDay_.items(); }
    const QList<CowDayGroup>& cowByPeriod() const { return cowByPeriod_.items(); }
    const QList<CowGroup>& cowByCow() const { return cowByCow_.items(); }
    GadgetListModel* dairyByDayModel() { return &dairyByDay_; }
    GadgetListModel* dairyByPeriodModel() { return &dairyByPeriod_; }
    GadgetListModel* cowByDayModel() { return &cowByDay_; }
    GadgetListModel* cowByPeriodModel() { return &cowByPeriod_; }
    GadgetListModel* cowByCowModel() { return &cowByCow_; }

    // The request of a view's load: its range as days.
    MilkDataRequest dairyRequest() const;
    MilkDataRequest cowRequest() const;

    // Shows a view; the other view loads only before its first load.
    Q_INVOKABLE void setMilkPage(int page);
    Q_INVOKABLE void setCowMilkType(int type);
    // Loads the range when forced or before the first load; a reply of an older load is dropped.
    QCoro::Task<void> getTotalMilk(bool force);
    QCoro::Task<void> getCowMilk(bool force);
    QCoro::Task<void> getDairyPeriodSum();
    QCoro::Task<void> getCowPeriodSum();
    Q_INVOKABLE void reloadShown();
    Q_INVOKABLE void changeDairyMilkPeriod(int period);
    Q_INVOKABLE void changeCowMilkPeriod(int period);
    // n = 1 one period back, -1 one forward.
    Q_INVOKABLE void changeDairyMilkDates(int n);
    Q_INVOKABLE void changeCowMilkDates(int n);

    // Saves a day list; a boolean answer reloads the dairy range. A refusal gives (false, its message);
    // "Bu kayıt zaten mevcut." also reloads the range, so that the record held shows. An answer lost after
    // the request went out reloads the range and the dashboard and looks for the records on the service:
    // found, the save counts as done ("answer-found" is said); otherwise (none, the "error-lost" text).
    // `afterLoss`: an earlier try lost its answer, so the records are looked for before they are sent
    // again, and not sent while that look gets no answer either.
    QCoro::Task<SaveOutcome> addDairyMilkList(QList<TotalMilk> list, bool afterLoss = false);
    // Whether `listed` holds a record of each of `sent`'s milkings with its amount.
    static bool holdsAll(const QList<TotalMilk>& listed, const QList<TotalMilk>& sent);
    // The writes change the lists only when the service says done; otherwise `writeFailed` tells why.
    QCoro::Task<bool> editDairyMilk(TotalMilk record);
    QCoro::Task<bool> deleteDairyMilk(qint64 id);
    QCoro::Task<bool> editCowMilk(BireyMilk record);
    QCoro::Task<bool> deleteCowMilk(qint64 id);
    // A record whose delete is on its way (until its list has let it go): it takes no second delete and
    // no edit, and its row shows it.
    Q_INVOKABLE bool dairyDeleting(qint64 id) const { return dairyDeleting_.contains(id); }
    QVariantList dairyDeletingIds() const;
    Q_INVOKABLE bool cowDeleting(qint64 id) const { return cowDeleting_.contains(id); }
    // After a per-cow batch was saved: reloads the per-cow range a moment later when its day lies in it.
    Q_INVOKABLE void addToCowMilk(const ManyBireyMilk& batch);

    void createDairyChartMap();
    void createCowMilkMaps();
    void dairyApplySorting(DairySortColumn column, bool ascending);
    void cowCowApplySorting(CowSortColumn column, bool ascending);
    Q_INVOKABLE void dairyApplySorting(int column, bool ascending);
    Q_INVOKABLE void cowCowApplySorting(int column, bool ascending);

Q_SIGNALS:
    void milkPageChanged();
    void cowListTypeChanged();
    void dairySortColumnChanged();
    void cowSortColumnChanged();
    void dairySumChanged();
    void cowSumChanged();
    void loadingChanged();
    void writeFailed(const QString& message);
    void dairyDeletingChanged();
    void cowDeletingChanged(qint64 id);
    // A load's records are held (or dropped for a newer load's) after a worker made them.
    void cowRecordsArrived();

private:
    void setDairyRecords(QList<TotalMilk> records);
    // Holds a load's records and sets their maps; the newest grouping wins.
    QCoro::Task<void> groupCowRecords(CowMilkStore records);
    // The same for records already held, after an edit or a delete.
    QCoro::Task<void> groupCowStore(CowMilkStore records);
    // Until no load's records are still being made: an edit starts from the newest records.
    QCoro::Task<void> cowRecordsMade();
    void setCowMaps(MilkGrouping::CowMaps maps);
    void setDairySum(const TotalPeridSum& sum);
    void setCowSum(const BireyPeridSum& sum);
    void changeLoading(int& loading, int delta);
    // A confirmed write makes the reads sent before it stale: one still on its way would bring back
    // what the write changed, so the range is read again after it.
    void afterDairyWrite();
    void afterCowWrite();
    // The message of a write the service did not confirm.
    void reportFailure(const QString& key);
    // Posts one record's edit or delete: true once the service confirmed it and this controller still
    // stands, so the caller may update its list; otherwise the failure has been reported, in the
    // service's words or else in `failedKey`'s.
    template <typename E>
    QCoro::Task<bool> recordWrite(E endpoint, typename E::Request request, QString failedKey);
    // The dashboard's milk and income figures follow a change of the whole dairy's records.
    static void refreshDashboard();
    // After a lost answer: the range and the dashboard reload; `found` says the records were there.
    void followLostAdd(bool found);
    QCoro::Task<std::optional<bool>> holdsRecords(QList<TotalMilk> list);

    MilkPage milkPage_ = MilkPage::dairy;
    CowMilkListType cowListType_ = CowMilkListType::day;
    PeriodState dairyPeriod_;
    PeriodState cowPeriod_;
    DairySortColumn dairySortColumn_ = DairySortColumn::date;
    CowSortColumn cowSortColumn_ = CowSortColumn::date;
    bool dairyLoaded_ = false;
    bool cowLoaded_ = false;
    TotalPeridSum dairySum_;
    BireyPeridSum cowSum_;
    QList<TotalMilk> dairyRecords_;
    CowMilkStore cowRecords_;
    CowMilkStore cowMapRecords_;
    RecordListModel<DairyGroup> dairyByDay_;
    RecordListModel<DairyGroup> dairyByPeriod_;
    RecordListModel<CowDayGroup> cowByDay_;
    RecordListModel<CowDayGroup> cowByPeriod_;
    RecordListModel<CowGroup> cowByCow_;
    // Each load and sum request carries its number; only the newest one's reply is kept.
    quint64 dairyLoads_ = 0;
    quint64 cowLoads_ = 0;
    quint64 dairySums_ = 0;
    quint64 cowSums_ = 0;
    quint64 cowGroupings_ = 0;
    int cowRecordsMaking_ = 0; // loads whose records a worker makes
    int dairyLoading_ = 0;
    int cowLoading_ = 0;
    QSet<qint64> dairyDeleting_;
    QSet<qint64> cowDeleting_;
};

struct MilkChoices {
    MilkController::MilkPage page = MilkController::MilkPage::dairy;
    TimePeriod dairyPeriod = TimePeriod::month;
    TimePeriod cowPeriod = TimePeriod::month;
    MilkController::CowMilkListType cowListType = MilkController::CowMilkListType::day;
    MilkController::DairySortColumn dairySortColumn = MilkController::DairySortColumn::date;
    MilkController::CowSortColumn cowSortColumn = MilkController::CowSortColumn::date;
};
