/*
 * Holds the loaded cattle rows for QML and lets them be sorted, searched and changed in place.
 * Rows enter through setRows or append, where repeated texts are pooled, and a filter proxy then
 * decides which of them are shown. Next to the rows stand two lists tied to row positions: the
 * load order and the folded search texts. Each change that moves rows has to update both, or
 * searches and inLoadOrder would read the wrong animal.
 */
#include "cow_rows_model.h"

#include <algorithm>
#include <numeric>

// QString is implicitly shared, so assigning the pooled copy makes this row point at the same
// buffer and drop its own. The first row to bring a text supplies the pooled copy.
void SharedTexts::share(QString& text) {
    if (text.isEmpty())
        return;
    const auto known = texts_.constFind(text);
    if (known != texts_.cend())
        text = *known;
    else
        texts_.insert(text);
}

// The whole list is looked up first, so a repeated list costs one lookup. For a new list the
// single texts are pooled before it is stored, so the kept list already points at shared strings.
void SharedTexts::share(QList<QString>& texts) {
    if (texts.isEmpty())
        return;
    const auto known = lists_.constFind(texts);
    if (known != lists_.cend()) {
        texts = *known;
        return;
    }
    for (QString& text : texts)
        share(text);
    lists_.insert(texts);
}

void SharedTexts::share(ListCow& row) {
    share(row.name);
    share(row.birth);
    share(row.calving);
    if (row.herd)
        share(row.herd->name);
    if (row.durum) {
        if (row.durum->key)
            share(*row.durum->key);
        if (row.durum->vals)
            share(*row.durum->vals);
    }
}

void SharedTexts::clear() {
    texts_.clear();
    lists_.clear();
}

int CowRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

// An invalid index, one with a parent or one past the end returns an empty QVariant before rows_
// is read.
QVariant CowRowsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListCow& row = rows_.at(index.row());
    switch (role) {
    case RowRole:
        return QVariant::fromValue(row);
    case IdRole:
        return row.id;
    case Qt::DisplayRole:
    case KupeRole:
        return row.kupe;
    case NameRole:
        return row.name;
    case SnfRole:
        return row.snf;
    case UyariRole:
        return row.uyari;
    case DurumTxtRole:
        return row.durumText();
    // The icon of res1 comes before that of res2, and a code without an icon leaves no gap in the
    // list.
    case StateIconsRole: {
        QStringList icons;
        for (const int code : {row.res1, row.res2}) {
            if (const std::optional<ResIcon> icon = ListCow::getIcon(code))
                icons.append(icon->icon);
        }
        return icons;
    }
    case HerdIdRole:
        return row.herd ? row.herd->id : 0;
    case HerdNameRole:
        return row.herd ? row.herd->name : QString();
    case HerdColorRole:
        return row.herd ? row.herd->color : 0;
    case PhotoRole:
        return row.image && row.image->exist ? row.image->img : QString();
    case Res1Role:
        return row.res1;
    case Res2Role:
        return row.res2;
    default:
        return {};
    }
}

QHash<int, QByteArray> CowRowsModel::roleNames() const {
    return {{RowRole, "row"},
            {IdRole, "cowId"},
            {KupeRole, "kupe"},
            {NameRole, "name"},
            {SnfRole, "snf"},
            {UyariRole, "uyari"},
            {DurumTxtRole, "durumTxt"},
            {StateIconsRole, "stateIcons"},
            {HerdIdRole, "herdId"},
            {HerdNameRole, "herdName"},
            {HerdColorRole, "herdColor"},
            {PhotoRole, "photo"},
            {Res1Role, "res1"},
            {Res2Role, "res2"}};
}

// loadOrder_[k] is the present row of the k-th loaded animal. If A, B, C were loaded and a sort
// shows C, A, B, it holds 1, 2, 0, and reading those rows gives A, B, C again.
QList<ListCow> CowRowsModel::inLoadOrder() const {
    QList<ListCow> loaded;
    loaded.reserve(loadOrder_.size());
    for (const int row : loadOrder_)
        loaded.append(rows_.at(row));
    return loaded;
}

// The old pool is emptied before the new rows are shared, so texts that only the previous rows
// used are not kept alive. The load order starts again as 0, 1, 2 and so on.
void CowRowsModel::setRows(QList<ListCow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    texts_.clear();
    for (ListCow& row : rows_)
        texts_.share(row);
    loadOrder_.resize(rows_.size());
    std::iota(loadOrder_.begin(), loadOrder_.end(), 0);
    folded_.clear();
    endResetModel();
}

// New rows go to the end whatever sort is in force; with 50 rows held, 20 more become rows 50 to
// 69. The folded texts need no change, as they cover only a leading part of the rows.
void CowRowsModel::append(const QList<ListCow>& rows) {
    if (rows.isEmpty())
        return;
    const int first = int(rows_.size());
    beginInsertRows({}, first, int(first + rows.size() - 1));
    rows_.append(rows);
    for (qsizetype i = first; i < rows_.size(); ++i)
        texts_.share(rows_[i]);
    for (int i = 0; i < rows.size(); ++i)
        loadOrder_.append(first + i);
    endInsertRows();
}

void CowRowsModel::expect(qsizetype total) {
    if (total <= rows_.capacity())
        return;
    rows_.reserve(total);
    loadOrder_.reserve(total);
}

// The row keeps its place even if the new values would sort elsewhere, so the load order stays
// valid. Its folded texts are remade only if a search has already reached it; otherwise matches
// makes them later.
bool CowRowsModel::replace(const ListCow& row) {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == row.id) {
            rows_[i] = row;
            texts_.share(rows_[i]);
            if (i < folded_.size())
                folded_[i] = fold(row);
            const QModelIndex changed = index(int(i));
            Q_EMIT dataChanged(changed, changed);
            return true;
        }
    }
    return false;
}

bool CowRowsModel::remove(qint64 id) {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == id) {
            beginRemoveRows({}, int(i), int(i));
            rows_.removeAt(i);
            // The removed row's entry goes first, then higher row numbers close the gap. With 1,
            // 2, 0 and row 1 removed, 2, 0 is left and becomes 1, 0.
            loadOrder_.removeOne(int(i));
            for (int& row : loadOrder_) {
                if (row > i)
                    --row;
            }
            if (i < folded_.size())
                folded_.removeAt(i);
            endRemoveRows();
            return true;
        }
    }
    return false;
}

void CowRowsModel::sort(const std::function<bool(const ListCow&, const ListCow&)>& less) {
    // Each row keeps its persistent indexes: the rows move, they are not replaced.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // order[i] is the old row that moves to place i, and newRowOf is its inverse: order 2, 0, 1
    // gives newRowOf 1, 2, 0. The rows are copied in the first direction, while persistent indexes
    // and the load order are translated in the second.
    QList<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(rows_[a], rows_[b]); });
    QList<ListCow> sorted;
    sorted.reserve(rows_.size());
    QList<int> newRowOf(rows_.size());
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(rows_[order[i]]);
        newRowOf[order[i]] = i;
    }
    // Read after layoutAboutToBeChanged, because views and proxies may create persistent indexes
    // while handling that signal.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newRowOf[old.row()], old.column()));
    rows_ = std::move(sorted);
    for (int& row : loadOrder_)
        row = newRowOf[row];
    // Only a complete set of folded texts can be moved along. A partial one covers the first old
    // rows, which the sort may scatter, so it is dropped and rebuilt on demand.
    if (folded_.size() == rows_.size()) {
        QList<Folded> moved(folded_.size());
        for (int i = 0; i < order.size(); ++i)
            moved[i] = std::move(folded_[order[i]]);
        folded_ = std::move(moved);
    } else {
        folded_.clear();
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

CowRowsModel::Folded CowRowsModel::fold(const ListCow& row) const {
    Folded folded{
        SearchFold::fold(row.kupe, foldLocale_), SearchFold::fold(row.name, foldLocale_), {}, false};
    if (const std::optional<QString> message = row.durumTxt()) {
        folded.message = SearchFold::fold(*message, foldLocale_);
        folded.hasMessage = true;
    }
    return folded;
}

// Folded texts are made lazily and without gaps: if 3 rows are folded and row 5 is asked for, rows
// 3, 4 and 5 are added. A search in another locale discards them all first, since case folding
// depends on the language.
bool CowRowsModel::matches(int row, const SearchFold& search) const {
    if (search.isEmpty())
        return true;
    if (row < 0 || row >= rows_.size())
        return false;
    if (search.locale() != foldLocale_) {
        folded_.clear();
        foldLocale_ = search.locale();
    }
    folded_.reserve(rows_.size());
    while (folded_.size() <= row)
        folded_.append(fold(rows_.at(folded_.size())));
    const Folded& texts = folded_.at(row);
    return search.matchesFolded(texts.kupe) || search.matchesFolded(texts.name) ||
           (texts.hasMessage && search.matchesFolded(texts.message));
}

// Both members are set before the source is attached, because filterAcceptsRow reads them.
CowFilterModel::CowFilterModel(CowRowsModel* source, Accepts accepts, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source), accepts_(std::move(accepts)) {
    setSourceModel(source);
}

bool CowFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid() || sourceRow < 0 || sourceRow >= source_->rows().size())
        return false;
    return accepts_(sourceRow, source_->rows().at(sourceRow));
}
