/*
 * Exposes the instalments to QML as a flat list with a date and an amount role. Each change is
 * announced as narrowly as possible, so views keep the delegates of untouched rows; only reset()
 * makes them start over.
 */
#include "taksit_rows.h"

int TaksitRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant TaksitRows::data(const QModelIndex& index, int role) const {
    // Rejects foreign and out-of-range indexes, so the row can be used unchecked below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaksitItem& item = items_[index.row()];
    switch (role) {
    case DateRole:
        return item.date;
    case AmountRole:
        return double(item.cents) / 100.0;
    default:
        return {};
    }
}

QHash<int, QByteArray> TaksitRows::roleNames() const {
    return {{DateRole, "date"}, {AmountRole, "amount"}};
}

void TaksitRows::reset(QList<TaksitItem> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

void TaksitRows::append(const TaksitItem& item) {
    const int row = int(items_.size());
    // First and last are both the old size: with 3 rows, the new one is row 3.
    beginInsertRows(QModelIndex(), row, row);
    items_.append(item);
    endInsertRows();
}

void TaksitRows::removeLast() {
    if (items_.isEmpty())
        return;
    const int row = int(items_.size()) - 1;
    beginRemoveRows(QModelIndex(), row, row);
    items_.removeLast();
    endRemoveRows();
}

bool TaksitRows::setDate(int row, const QDateTime& date) {
    // An equal value emits nothing, so a field writing back what it was given doesn't echo.
    if (row < 0 || row >= items_.size() || items_[row].date == date)
        return false;
    items_[row].date = date;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {DateRole});
    return true;
}

bool TaksitRows::setCents(int row, qint64 cents) {
    if (row < 0 || row >= items_.size() || items_[row].cents == cents)
        return false;
    items_[row].cents = cents;
    const QModelIndex changed = index(row);
    // Naming the role leaves bindings on the date alone.
    Q_EMIT dataChanged(changed, changed, {AmountRole});
    return true;
}
