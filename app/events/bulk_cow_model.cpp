#include "bulk_cow_model.h"

#include <algorithm>

BulkCowModel::BulkCowModel(const QList<EventCow>& cows, QObject* parent)
    : QAbstractListModel(parent), cows_(cows) {}

int BulkCowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant BulkCowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EventCow& cow = cows_[rows_[index.row()]];
    switch (role) {
    case HidRole:
        return cow.hid;
    case KupeRole:
    case Qt::DisplayRole:
        return cow.kupe;
    case NameRole:
        return cow.name;
    case SelectedRole:
        return cow.selected;
    case ValueRole:
        return cow.evtDeger;
    }
    return {};
}

QHash<int, QByteArray> BulkCowModel::roleNames() const {
    return {{HidRole, "hid"},
            {KupeRole, "kupe"},
            {NameRole, "name"},
            {SelectedRole, "selected"},
            {ValueRole, "value"}};
}

namespace {

// How many runs of `whole` are left out of `part`, when `part` is `whole` with some entries left out
// (order kept); -1 otherwise.
qsizetype gapsOf(const QList<qsizetype>& part, const QList<qsizetype>& whole) {
    qsizetype at = 0;
    qsizetype gaps = 0;
    for (const qsizetype entry : part) {
        const qsizetype from = at;
        while (at < whole.size() && whole[at] != entry)
            ++at;
        if (at == whole.size())
            return -1;
        gaps += at > from ? 1 : 0;
        ++at;
    }
    return gaps + (at < whole.size() ? 1 : 0);
}

// Beyond this many runs a fresh start is cheaper for the view than one change per run.
constexpr qsizetype kMaxRuns = 48;

} // namespace

void BulkCowModel::setRows(QList<qsizetype> rows) {
    const bool countChanges = rows.size() != rows_.size();
    // A search that narrows or widens the rows removes or inserts them where they stand, so the view keeps
    // the rows it has made; anything else starts the list afresh.
    const qsizetype removed = rows.size() <= rows_.size() ? gapsOf(rows, rows_) : -1;
    const qsizetype added = rows.size() > rows_.size() ? gapsOf(rows_, rows) : -1;
    if (removed >= 0 && removed <= kMaxRuns)
        removeMissing(rows);
    else if (added >= 0 && added <= kMaxRuns)
        insertMissing(rows);
    else
        reset(std::move(rows));
    if (countChanges)
        Q_EMIT countChanged();
}

void BulkCowModel::reset(QList<qsizetype> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    indexRows();
    endResetModel();
}

void BulkCowModel::removeMissing(const QList<qsizetype>& kept) {
    qsizetype next = kept.size() - 1;
    // From the end, so that each removal leaves the rows before it where they are.
    for (qsizetype row = rows_.size() - 1; row >= 0;) {
        if (next >= 0 && rows_[row] == kept[next]) {
            --row;
            --next;
            continue;
        }
        qsizetype first = row;
        while (first > 0 && (next < 0 || rows_[first - 1] != kept[next]))
            --first;
        beginRemoveRows({}, int(first), int(row));
        rows_.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }
    indexRows();
}

void BulkCowModel::insertMissing(const QList<qsizetype>& rows) {
    qsizetype at = 0;
    while (at < rows.size()) {
        if (at < rows_.size() && rows_[at] == rows[at]) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < rows.size() && (at >= rows_.size() || rows[end] != rows_[at]))
            ++end;
        beginInsertRows({}, int(at), int(end - 1));
        rows_.insert(at, end - at, 0);
        std::copy(rows.begin() + at, rows.begin() + end, rows_.begin() + at);
        endInsertRows();
        at = end;
    }
    indexRows();
}

void BulkCowModel::indexRows() {
    rowOf_.fill(-1, cows_.size());
    for (int row = 0; row < rows_.size(); ++row)
        rowOf_[rows_[row]] = row;
}

void BulkCowModel::animalChanged(qsizetype position) {
    if (position < 0 || position >= rowOf_.size() || rowOf_[position] < 0)
        return;
    const QModelIndex at = index(rowOf_[position]);
    Q_EMIT dataChanged(at, at, {SelectedRole, ValueRole});
}

void BulkCowModel::allChanged() {
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1), {SelectedRole, ValueRole});
}
