#pragma once

#include "event_log_records.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The rows of the bulk entry list: a view of the controller's animals in the shown order. Selection and
// value stay in the animals, found by id, so a row made again shows what its animal holds.
class BulkCowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the bulk entry controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { HidRole = Qt::UserRole + 1, KupeRole, NameRole, SelectedRole, ValueRole };

    BulkCowModel(const QList<EventCow>& cows, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(rows_.size()); }
    // Positions in the animals' list, in the order shown.
    const QList<qsizetype>& rows() const { return rows_; }
    void setRows(QList<qsizetype> rows);
    // The animal at `position` in the animals' list changed its selection or value.
    void animalChanged(qsizetype position);
    // Every shown animal may have changed its selection or value.
    void allChanged();

Q_SIGNALS:
    void countChanged();

private:
    void reset(QList<qsizetype> rows);
    void removeMissing(const QList<qsizetype>& kept);
    void insertMissing(const QList<qsizetype>& rows);
    void indexRows();

    const QList<EventCow>& cows_;
    QList<qsizetype> rows_;
    // The row of each animal's position, -1 when it is not shown.
    QList<int> rowOf_;
};
