#include "in_place_list_model.h"

#include <algorithm>

namespace {

// Beyond this many runs of new or gone rows a reset costs the views less than telling each run.
constexpr int kMaxRuns = 100;

} // namespace

bool InPlaceListModel::apply(const std::vector<int>& oldOf, int oldCount, const Steps& steps) {
    const int newCount = int(oldOf.size());
    std::vector<char> kept(std::size_t(oldCount), 0);
    int keptCount = 0;
    for (const int old : oldOf) {
        if (old >= 0) {
            kept[std::size_t(old)] = 1;
            ++keptCount;
        }
    }
    int runs = 0;
    for (int row = 0; row < oldCount; ++row)
        runs += !kept[std::size_t(row)] && (row == 0 || kept[std::size_t(row - 1)]);
    for (int row = 0; row < newCount; ++row)
        runs += oldOf[std::size_t(row)] < 0 && (row == 0 || oldOf[std::size_t(row - 1)] >= 0);
    const int gone = oldCount - keptCount;
    const int added = newCount - keptCount;
    if (oldCount > 0 && newCount > 0 &&
        (keptCount == 0 || gone + added > std::max(oldCount, newCount) || runs > kMaxRuns)) {
        beginResetModel();
        steps.reset();
        endResetModel();
        return true;
    }
    bool changed = false;
    // Gone rows, last ones first, so that the rows before keep their numbers.
    for (int row = oldCount - 1; row >= 0;) {
        if (kept[std::size_t(row)]) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !kept[std::size_t(first - 1)])
            --first;
        beginRemoveRows({}, first, row);
        steps.remove(first, row);
        endRemoveRows();
        changed = true;
        row = first - 1;
    }
    // The kept rows in their new order, by where they stand now.
    std::vector<int> now(std::size_t(oldCount), -1);
    int position = 0;
    for (int row = 0; row < oldCount; ++row)
        if (kept[std::size_t(row)])
            now[std::size_t(row)] = position++;
    std::vector<int> order;
    order.reserve(std::size_t(keptCount));
    bool moved = false;
    for (const int old : oldOf) {
        if (old < 0)
            continue;
        moved = moved || now[std::size_t(old)] != int(order.size());
        order.push_back(now[std::size_t(old)]);
    }
    if (moved) {
        reorderRows(order, [&steps, &order] { steps.reorder(order); });
        changed = true;
    }
    // New rows, first ones first: the rows before them already stand where they end.
    for (int row = 0; row < newCount;) {
        if (oldOf[std::size_t(row)] >= 0) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < newCount && oldOf[std::size_t(last + 1)] < 0)
            ++last;
        beginInsertRows({}, row, last);
        steps.insert(row, last);
        endInsertRows();
        changed = true;
        row = last + 1;
    }
    // Kept rows whose values changed, in runs.
    for (int row = 0; row < newCount;) {
        if (oldOf[std::size_t(row)] < 0 || !steps.update(row)) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < newCount && oldOf[std::size_t(last + 1)] >= 0 && steps.update(last + 1))
            ++last;
        Q_EMIT dataChanged(index(row), index(last));
        changed = true;
        row = last + 1;
    }
    return changed;
}

void InPlaceListModel::reorderRows(const std::vector<int>& order, const std::function<void()>& move) {
    // A sort to the views: they keep their position and refresh the rows they show.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> placeOf(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        placeOf[std::size_t(order[i])] = int(i);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(placeOf[std::size_t(index.row())], index.column()));
    move();
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

