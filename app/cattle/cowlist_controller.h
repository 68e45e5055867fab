#pragma once

#include "cow_list_records.h"
#include "cow_rows_model.h"
#include "farm_controller.h"
#include "herd_records.h"
#include "search_fold.h"
#include "text_order.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The cattle page's controller: loads the farm's live animals page by page for one list selection, filters
// them by herd group and search text, sorts them (through the service while the list is partial, in memory
// once it is complete), remembers the sort order and keeps the highlighted row.
//
// Every page request carries the list's generation and its own page number; an answer of an older list
// (another selection, order, herd or farm) is dropped, one page request runs at a time, pages are appended
// in order, and a row already loaded is never added twice.
class CowListController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QList<HerdItem> herdSet READ herdSet NOTIFY herdSetChanged)
    // The groups of herdSet by name, for the herd menu; allHerds is its last item, "no herd filter".
    Q_PROPERTY(QList<HerdItem> herdMenu READ herdMenu NOTIFY herdSetChanged)
    Q_PROPERTY(HerdItem allHerds READ allHerds CONSTANT)
    Q_PROPERTY(CowRowsModel* cowRows READ cowRows CONSTANT)
    Q_PROPERTY(CowFilterModel* filteredList READ filteredList CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // A search waits for the selection's remaining pages, which it loads so as to cover every animal.
    Q_PROPERTY(bool searchLoading READ searchLoading NOTIFY searchLoadingChanged)
    Q_PROPERTY(ListSelect::Value listSelect READ listSelect NOTIFY listSelectChanged)
    // Translation key of the list's title, so that the title follows the language.
    Q_PROPERTY(QString listTitleKey READ listTitleKey NOTIFY listSelectChanged)
    Q_PROPERTY(bool hasSelectedHerd READ hasSelectedHerd NOTIFY selectedHerdChanged)
    Q_PROPERTY(HerdItem selectedHerd READ selectedHerdOrAll NOTIFY selectedHerdChanged)
    Q_PROPERTY(CowOrder::Value cowOrder READ cowOrder NOTIFY cowOrderChanged)
    Q_PROPERTY(ListCow selectedCow READ selectedCowOrNone NOTIFY selectedCowChanged)
    Q_PROPERTY(qint64 selectedCowId READ selectedCowId NOTIFY selectedCowChanged)
    Q_PROPERTY(qint64 userSid READ userSid NOTIFY userChanged)

public:
    static constexpr int kPageSize = 60;
    static constexpr int kSortRestoreDelayMs = 100;
    static constexpr int kEmptyPageRetryMs = 1200;
    static constexpr int kDashboardReloadMs = 1200;
    static inline const QString kSortOrderKey = QStringLiteral("user_sort_order");

    explicit CowListController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;

    const QString& searchText() const { return searchText_; }
    const QList<HerdItem>& herdSet() const { return herdSet_; }
    QList<HerdItem> herdMenu() const;
    static HerdItem allHerds() { return HerdItem::all(); }
    CowRowsModel* cowRows() { return &rows_; }
    CowFilterModel* filteredList() { return &filtered_; }
    // The rows the list shows, computed anew.
    QList<ListCow> filteredRows() const;
    // Every row loaded for the selection, in the service's order, made from the model's rows: 10 000 rows
    // held twice cost megabytes.
    QList<ListCow> cattleList() const { return rows_.inLoadOrder(); }
    bool isLoading() const { return isLoading_; }
    bool searchLoading() const { return searchLoading_; }
    ListSelect::Value listSelect() const { return listSelect_; }
    QString listTitleKey() const { return ListSelect::titleKey(listSelect_); }
    const std::optional<HerdItem>& selectedHerd() const { return selectedHerd_; }
    bool hasSelectedHerd() const { return selectedHerd_.has_value(); }
    HerdItem selectedHerdOrAll() const { return selectedHerd_.value_or(HerdItem::all()); }
    CowOrder::Value cowOrder() const { return cowOrder_; }
    const std::optional<ListCow>& selectedCow() const { return selectedCow_; }
    ListCow selectedCowOrNone() const { return selectedCow_.value_or(ListCow()); }
    qint64 selectedCowId() const { return selectedCow_ ? selectedCow_->id : -1; }
    int page() const { return page_; }
    qint64 userSid() const;
    QString userEmail() const;
    // The address of an animal photo of the farm; "" for a name that cannot be one.
    Q_INVOKABLE QString photoAddress(const QString& fileName) const;

    // Opens a list: clears it and asks for its first page. Ignored while a first page is awaited, and when
    // that selection and herd are already loaded.
    void getList(std::optional<ListSelect::Value> list = std::nullopt,
                 std::optional<HerdItem> herd = std::nullopt);
    // QML passes enumeration values as integers.
    Q_INVOKABLE void openList(int list) { getList(ListSelect::Value(list)); }
    // Opens a list by its value name ("kuru"), as the dashboard's tiles and the rail name them; an unknown
    // name is ignored.
    Q_INVOKABLE void openListNamed(const QString& name);
    // Appends the next page while fewer rows were asked for than the selection holds. Asked while a page
    // is on the way, it asks again once that page is in.
    QCoro::Task<void> getNextPage();
    Q_INVOKABLE void loadNextPage() { getNextPage(); }
    // Sets the order: a partial list is asked for again, a complete one sorted here; the order is stored.
    QCoro::Task<void> changeSort(CowOrder::Value order);
    Q_INVOKABLE void sortBy(int order) { changeSort(CowOrder::Value(order)); }
    void sortList();
    // Sets the search text; a partial list then loads its remaining pages, so the search sees every animal.
    Q_INVOKABLE void updateSearch(const QString& text);
    // Sets or clears (none, or the pseudo group of id -1) the herd filter.
    void changeHerd(std::optional<HerdItem> herd);
    Q_INVOKABLE void chooseHerd(const HerdItem& herd);
    // Highlights a row; the detail pane is told when the highlighted animal changes.
    void setSelectCow(std::optional<ListCow> row);
    Q_INVOKABLE void selectCow(const ListCow& row) { setSelectCow(row); }
    void addNewCowToList(const ListCow& row);
    void updateCowInList(const ListCow& row);
    // Takes the row out and reloads the dashboard a little later, so that its counts follow.
    QCoro::Task<void> removeCowFromList(std::optional<ListCow> row);
    // Empties everything for a newly loaded farm; the search text and the order stay.
    Q_INVOKABLE void resetListCtrl();
    // Asks for the shown selection and herd again from their first page, as new animals may belong to them;
    // while a first page is awaited, the next opening asks again instead.
    Q_INVOKABLE void reloadList();
    // An animal came back from an archive: the next opening of any selection asks the service again.
    void forgetLoadedList() { lastListSelect_.reset(); }

    // The order of the local sort of `order`; ear tags and names in the alphabet of `names`, as the service
    // pages them.
    static bool sortsBefore(CowOrder::Value order, const ListCow& a, const ListCow& b,
                            const TextOrder& names);
    // Whether `row` passes the search text `search` (matched in the language of `locale`).
    static bool matchesSearch(const ListCow& row, const QString& search, const QLocale& locale);

Q_SIGNALS:
    void searchTextChanged();
    void herdSetChanged();
    void isLoadingChanged();
    void searchLoadingChanged();
    void listSelectChanged();
    void selectedHerdChanged();
    void cowOrderChanged();
    void selectedCowChanged();
    void userChanged();
    // The animal the detail pane shows from now on; none empties the pane. Sent by setSelectCow when the
    // highlighted animal changes, and by getList and resetListCtrl, which empty the pane.
    void detailCowChanged(const std::optional<ListCow>& row);

private:
    void startList(std::optional<HerdItem> herd);
    QCoro::Task<void> getCattleList(quint64 generation, int page);
    void applyPage(int page, const QList<ListCow>& rows);
    void addToHerdSet(const QList<ListCow>& rows);
    qint64 selectCount() const;
    bool isPartial() const { return qint64(page_) * kPageSize < selectCount(); }
    void setLoading(bool loading);
    // While a search is set on a partial list, asks for its next page; ends the search's loading otherwise.
    void loadRestForSearch();
    void setSearchLoading(bool loading);
    void setSelectedCow(std::optional<ListCow> row);
    void setSelectedHerd(std::optional<HerdItem> herd);
    void refilter();
    void clearHighlightIfHidden();
    QCoro::Task<void> getSavedOrder();
    // The search text folded in the current language, made anew when either changes.
    const SearchFold& searchFold() const;

    QString searchText_;
    mutable std::optional<SearchFold> searchFold_;
    mutable QString foldedSearch_;
    QList<HerdItem> herdSet_;
    CowRowsModel rows_;
    CowFilterModel filtered_;
    bool isLoading_ = false;
    bool searchLoading_ = false;
    bool retryEmptyPage_ = true;
    ListSelect::Value listSelect_ = ListSelect::all;
    std::optional<ListSelect::Value> lastListSelect_;
    std::optional<HerdItem> selectedHerd_;
    CowOrder::Value cowOrder_ = CowOrder::kayit;
    int page_ = 1;
    std::optional<ListCow> selectedCow_;
    // The ids of the loaded rows.
    QSet<qint64> loadedIds_;
    // The herd filter the loaded rows were asked with (-1: none).
    qint64 loadedHerd_ = -1;
    // Stamp of the list being loaded; each new list, order or herd request and each reset raises it.
    quint64 generation_ = 0;
    // A page of the current list is awaited.
    bool pageInFlight_ = false;
    // The next page was asked for while one was awaited.
    bool nextPageWanted_ = false;
};
