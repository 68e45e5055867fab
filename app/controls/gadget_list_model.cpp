/*
 * Serves gadget records to views by reading each role through the type's meta-object, while a
 * derived class holds the records and hands them out by row. New lists and reorders run through
 * the base class, which tells the rows first; recordsChanged follows, so its listeners find the
 * rows already settled.
 */
#include "gadget_list_model.h"

#include <QMetaProperty>

namespace {

constexpr int kRecordRole = Qt::UserRole;

} // namespace

GadgetListModel::GadgetListModel(const QMetaObject& type, QObject* parent)
    : InPlaceListModel(parent), type_(type) {}

void GadgetListModel::applyList(const std::vector<int>& oldOf, int oldCount, const Steps& steps) {
    const bool changed = apply(oldOf, oldCount, steps);
    // The steps have changed the rows by now, so count() gives the new size.
    if (oldCount != count())
        Q_EMIT countChanged();
    if (changed)
        Q_EMIT recordsChanged();
}

int GadgetListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant GadgetListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == kRecordRole)
        return valueAt(index.row());
    // Property i has the role kRecordRole + 1 + i, as in roleNames(); built-in roles such as
    // Qt::DisplayRole come out negative and read as nothing.
    const int property = role - kRecordRole - 1;
    const void* record = recordAt(index.row());
    // A row about to go reads as nothing.
    if (property < 0 || property >= type_.propertyCount() || !record)
        return {};
    return type_.property(property).readOnGadget(record);
}

QHash<int, QByteArray> GadgetListModel::roleNames() const {
    QHash<int, QByteArray> roles{{kRecordRole, QByteArrayLiteral("record")}};
    for (int i = 0; i < type_.propertyCount(); ++i)
        roles.insert(kRecordRole + 1 + i, type_.property(i).name());
    return roles;
}

QVariant GadgetListModel::get(int row) const {
    return row >= 0 && row < count() ? valueAt(row) : QVariant();
}

void GadgetListModel::announceAll() {
    if (count() == 0)
        return;
    // Without a role list, dataChanged covers every role.
    Q_EMIT dataChanged(index(0), index(count() - 1));
    Q_EMIT recordsChanged();
}

void GadgetListModel::reorderTo(const std::vector<int>& order, const std::function<void()>& move) {
    // An order of another length can't place each row once and is ignored.
    if (order.size() != std::size_t(count()))
        return;
    bool same = true;
    for (std::size_t i = 0; i < order.size() && same; ++i)
        same = order[i] == int(i);
    if (same)
        return;
    reorderRows(order, move);
    Q_EMIT recordsChanged();
}

void GadgetListModel::announceRow(int row) {
    Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT recordsChanged();
}
