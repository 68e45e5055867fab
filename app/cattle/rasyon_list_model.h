#pragma once

#include "ration_records.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The farm's saved rations as the pick list shows them: one row per ration, in the service's order, with
// the card's texts in the current language and the farm's currency.
class RasyonListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by RasyonCtrl")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        TypeRole,     // the RasyonType value, -1 without a type
        TypeTextRole, // "" without a type
        AnyonikRole,
        WeightTextRole, // the target weight, "–" without one
        TargetLineRole, // milk and fat of a milking ration, the daily gain of a fattening one, else ""
        ValuesLineRole, // dry matter, energy and protein
        CountRole,
        CostTextRole,
        TotalCostTextRole,
        AnimalsTextRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<SavedRasyon>& rations() const { return rations_; }
    const SavedRasyon* find(qint64 id) const;
    void replace(QList<SavedRasyon> rations);
    // Adds `delta` to the count of the first ration with the id; false when none has it.
    bool moveCount(qint64 id, int delta);
    // The texts follow a change of language or currency.
    void retranslate();

Q_SIGNALS:
    void countChanged();

private:
    QList<SavedRasyon> rations_;
};
