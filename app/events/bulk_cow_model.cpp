#include "bulk_cow_model.h"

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

void BulkCowModel::setRows(QList<qsizetype> rows) {
    const bool countChanges = rows.size() != rows_.size();
    beginResetModel();
    rows_ = std::move(rows);
    rowOf_.clear();
    rowOf_.reserve(rows_.size());
    for (int row = 0; row < rows_.size(); ++row)
        rowOf_.insert(rows_[row], row);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void BulkCowModel::animalChanged(qsizetype position) {
    const auto row = rowOf_.constFind(position);
    if (row == rowOf_.constEnd())
        return;
    const QModelIndex at = index(*row);
    Q_EMIT dataChanged(at, at, {SelectedRole, ValueRole});
}

void BulkCowModel::allChanged() {
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1), {SelectedRole, ValueRole});
}
