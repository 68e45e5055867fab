/*
 * Serves an ordered list of keys to QML, either replaced whole by reset() or extended by one row
 * through append(), which refuses duplicates.
 */
#include "section_keys_model.h"

int SectionKeysModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(keys_.size());
}

QVariant SectionKeysModel::data(const QModelIndex& index, int role) const {
    if (role != KeyRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return keys_.at(index.row());
}

QHash<int, QByteArray> SectionKeysModel::roleNames() const {
    return {{KeyRole, "sectionKey"}};
}

void SectionKeysModel::reset(QStringList keys) {
    beginResetModel();
    keys_ = std::move(keys);
    endResetModel();
}

bool SectionKeysModel::append(const QString& key) {
    if (keys_.contains(key))
        return false;
    // The new row's index is the size before the append: with 3 keys it is row 3, announced before
    // the list grows.
    const int row = int(keys_.size());
    beginInsertRows({}, row, row);
    keys_.append(key);
    endInsertRows();
    return true;
}
