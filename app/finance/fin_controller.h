#pragma once

#include "farm_controller.h"
#include "fin_enums.h"
#include "fin_group.h"
#include "finance_records.h"
#include "gadget_list_model.h"
#include "period_state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What a finance write says when the service answers it with false; a refusal the service names keeps
// its own key.
namespace FinRefused {
inline constexpr char kEdit[] = "FinEdit_failed";
inline constexpr char kPay[] = "FinPaid_failed";
inline constexpr char kDelete[] = "FinDelete_failed";
} // namespace FinRefused

// The person's choices on the finance page, handed to the controller built after a farm change.
struct FinChoices {
    FinType::Value finType = FinType::gelir;
    TimePeriod period = TimePeriod::month;
    FinSortColumn::Value sortColumn = FinSortColumn::none;
    FinMapSort::Value mapSort = FinMapSort::list;
};

// The farm's income and expense items of one period and one book: both books' totals, the groups by
// category, the category names the dialogs offer, and every finance write. It belongs to one farm: the
// shell builds a new one at each sign-in and farm change, which keeps only the person's choices.
class FinController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    Q_PROPERTY(int finType READ finTypeValue NOTIFY finTypeChanged)
    Q_PROPERTY(PeriodState* period READ period CONSTANT)
    Q_PROPERTY(int sortColumn READ sortColumnValue NOTIFY sortColumnChanged)
    Q_PROPERTY(int mapSort READ mapSortValue NOTIFY mapSortChanged)
    Q_PROPERTY(double incomeSum READ incomeSum NOTIFY finListChanged)
    Q_PROPERTY(double expenseSum READ expenseSum NOTIFY finListChanged)
    // The shown book's total as the service counts it.
    Q_PROPERTY(double typeTotal READ typeTotal NOTIFY finTypeOrListChanged)
    // "Ödenen" and "Borç"/"Alacak": the shown book's total less its open items, and the open items.
    Q_PROPERTY(double paidSum READ paidSum NOTIFY finTypeOrListChanged)
    Q_PROPERTY(double openSum READ openSum NOTIFY finTypeOrListChanged)
    Q_PROPERTY(bool hasCategoryFilter READ hasCategoryFilter NOTIFY categoryFilterChanged)
    Q_PROPERTY(QString categoryFilter READ categoryFilterText NOTIFY categoryFilterChanged)
    // FinGroup rows in the pie's order.
    Q_PROPERTY(GadgetListModel* pieGroups READ pieGroupsModel CONSTANT)
    Q_PROPERTY(QStringList incomeCats READ incomeCats NOTIFY catsChanged)
    Q_PROPERTY(QStringList expenseCats READ expenseCats NOTIFY catsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    // A payment of some item is under way.
    Q_PROPERTY(bool paying READ paying NOTIFY payingChanged)
    // The items whose payment is on its way or not yet shown by the list: their pay button waits.
    Q_PROPERTY(QVariantList payingIds READ payingIds NOTIFY payingChanged)
    // The items whose delete is on its way, until the list read after it has let them go.
    Q_PROPERTY(QVariantList deletingIds READ deletingIds NOTIFY deletingChanged)

public:
    explicit FinController(FarmSession& session, const FinChoices& choices = {}, QObject* parent = nullptr);

    void onInit() override;

    FinChoices choices() const;
    FinType::Value finType() const { return finType_; }
    int finTypeValue() const { return int(finType_); }
    PeriodState* period() { return &period_; }
    const PeriodState& period() const { return period_; }
    FinSortColumn::Value sortColumn() const { return sortColumn_; }
    int sortColumnValue() const { return int(sortColumn_); }
    FinMapSort::Value mapSort() const { return mapSort_; }
    int mapSortValue() const { return int(mapSort_); }
    double incomeSum() const { return incomeSum_; }
    double expenseSum() const { return expenseSum_; }
    double typeTotal() const { return finType_ == FinType::gider ? expenseSum_ : incomeSum_; }
    double paidSum() const;
    double openSum() const;
    const QList<FinItem>& finItems() const { return finItems_; }
    const QList<FinGroup>& byCategory() const { return byCategory_; }
    const QList<FinGroup>& pieGroups() const { return pieGroups_.items(); }
    GadgetListModel* pieGroupsModel() { return &pieGroups_; }
    const std::optional<QString>& categoryFilter() const { return categoryFilter_; }
    bool hasCategoryFilter() const { return categoryFilter_.has_value(); }
    QString categoryFilterText() const { return categoryFilter_.value_or(QString()); }
    const QStringList& incomeCats() const { return incomeCats_; }
    const QStringList& expenseCats() const { return expenseCats_; }
    bool isLoading() const { return loading_ > 0; }
    bool paying() const { return !payingIds_.isEmpty(); }
    // A payment of this item is under way; payingChanged() says when that may have changed.
    Q_INVOKABLE bool isPaying(qint64 id) const { return payingIds_.contains(id); }
    QVariantList payingIds() const;
    // An item whose delete is on its way takes no second delete, no payment and no edit; its row shows it
    // until the list read after the delete has let it go.
    Q_INVOKABLE bool isDeleting(qint64 id) const { return deletingIds_.contains(id); }
    QVariantList deletingIds() const;

    // The shown book over the range's days; only the newest load's reply is shown, and each finished
    // newest load clears the category filter.
    QCoro::Task<void> getFinList();
    Q_INVOKABLE void reload() { getFinList(); }
    QCoro::Task<void> getFinCatList();
    Q_INVOKABLE void selectFinType(int type);
    Q_INVOKABLE void changeFinPeriod(int period);
    Q_INVOKABLE void changeFinDates(int n);
    Q_INVOKABLE void setSortColumn(int column);
    // The pie's next order: list, desc, asc, list …
    Q_INVOKABLE void nextMapSort();
    // A legend row tapped: its category alone, or all again when it was the one shown.
    Q_INVOKABLE void tapCategory(const QString& cat);
    void setCategoryFilter(std::optional<QString> cat);

    // Writes; each is done when its reply converts (false included) and then refreshes the dashboard and
    // reloads where the list can have changed. A failed write changes nothing and reports its error.
    // Add and edit answer with the error key for their dialog: empty once the service took the item.
    // An add whose answer was lost reloads the list and the dashboard's sums and then looks for the items
    // on the service: found, it counts as done ("answer-found" is said); otherwise it answers
    // "error-lost". `afterLoss`: an earlier try of these items lost its answer, so they are looked for
    // before they are sent again, and not sent while that look gets no answer either.
    QCoro::Task<QString> addFinItems(FinType::Value type, QList<FinItem> items, bool afterLoss = false);
    QCoro::Task<QString> editFinItem(FinItem item);
    QCoro::Task<bool> deleteFinItem(FinItem item);
    QCoro::Task<bool> finItemPaid(QString pdate, FinItem item);
    Q_INVOKABLE void deleteItem(const FinItem& item) { deleteFinItem(item); }
    // The pay dialog's write: paid(id) or payFailed(id, message) follows with the item's id. A payment of
    // an item that is under way already, or that the list does not show yet, is not asked again; other
    // items' payments run beside it.
    Q_INVOKABLE void payItem(const FinItem& item, const QDateTime& day);

    void addToCatList(FinType::Value type, const QList<FinItem>& items);
    // Reloads once when a payment day of the items lies within the range's days, both ends included.
    bool checkListNeedRefresh(const QList<FinItem>& items);
    // Whether an item of this id is on the list: an edit of it reloads, wherever its payment day went.
    bool isListed(qint64 id) const;

Q_SIGNALS:
    void finTypeChanged();
    void sortColumnChanged();
    void mapSortChanged();
    void finListChanged();
    void finTypeOrListChanged();
    void categoryFilterChanged();
    void catsChanged();
    void loadingChanged();
    void payingChanged();
    void deletingChanged();
    void paid(qint64 id);
    void payFailed(qint64 id, const QString& message);
    void deleteFailed(const QString& message);

private:
    void setFinList(FinResponse reply);
    // A list read after the confirmed writes arrived: their rows show what the service did.
    void releaseSettled();
    void regroup();
    void changeLoading(int delta);
    void followWrite(bool reload);
    // Whether the service lists the items (not yet saved) over their payment days; none without an answer.
    QCoro::Task<std::optional<bool>> holdsItems(FinType::Value type, QList<FinItem> items);
    static void sayFound();
    // A failure key (failureKey()) in the current language.
    static QString message(const QString& key);

    FinType::Value finType_;
    PeriodState period_;
    FinSortColumn::Value sortColumn_;
    FinMapSort::Value mapSort_;
    double incomeSum_ = 0;
    double expenseSum_ = 0;
    QList<FinItem> finItems_;
    std::optional<QString> categoryFilter_;
    QList<FinGroup> byCategory_;
    RecordListModel<FinGroup, QString> pieGroups_{this, [](const FinGroup& g) { return g.cat; }};
    QStringList incomeCats_;
    QStringList expenseCats_;
    int loading_ = 0;
    QSet<qint64> payingIds_;
    // Payments the service confirmed, until the list read after them arrives.
    QSet<qint64> paidIds_;
    QSet<qint64> deletingIds_;
    // Deletes the service confirmed, until the list read after them arrives.
    QSet<qint64> deletedIds_;
    // Each load carries its number; only the reply of the newest one is shown.
    quint64 loads_ = 0;
};
