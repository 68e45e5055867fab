#include "gadget_list_model.h"

#include <QMetaProperty>

namespace {

constexpr int kRecordRole = Qt::UserRole;

} // namespace

GadgetListModel::GadgetListModel(const QMetaObject& type, QObject* parent)
    : QAbstractListModel(parent), type_(type) {}

int GadgetListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant GadgetListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant& value = values_.at(index.row());
    if (role == kRecordRole)
        return value;
    const int property = role - kRecordRole - 1;
    if (property < 0 || property >= type_.propertyCount())
        return {};
    return type_.property(property).readOnGadget(value.constData());
}

QHash<int, QByteArray> GadgetListModel::roleNames() const {
    QHash<int, QByteArray> roles{{kRecordRole, QByteArrayLiteral("record")}};
    for (int i = 0; i < type_.propertyCount(); ++i)
        roles.insert(kRecordRole + 1 + i, type_.property(i).name());
    return roles;
}

QVariant GadgetListModel::get(int row) const {
    return row >= 0 && row < count() ? values_.at(row) : QVariant();
}

void GadgetListModel::replaceValues(QVariantList values) {
    const bool sizeChanged = values.size() != values_.size();
    beginResetModel();
    values_ = std::move(values);
    endResetModel();
    if (sizeChanged)
        Q_EMIT countChanged();
}

void GadgetListModel::replaceValue(int row, QVariant value) {
    if (row < 0 || row >= values_.size())
        return;
    values_[row] = std::move(value);
    Q_EMIT dataChanged(index(row), index(row));
}
