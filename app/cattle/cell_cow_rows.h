#pragma once

#include "new_cow_records.h"

#include <QAbstractTableModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The batch grid's rows as a table: one row per animal, one column per grid column. Every cell of a row
// offers the row's fields by role; the grid's delegate picks by its column.
class CellCowRows : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by AddCattleController")
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        KupeRole,
        GenderRole,
        DogumRole, // a QDate, invalid without one
        DamRole,
        SireRole,
        BreedRole,
        NotesRole,
        KupeErrRole,
        DogumErrRole,
    };
    static constexpr int kColumns = 9;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<CellCow>& rows() const { return rows_; }
    void append(const CellCow& row);
    void remove(int row);
    void replace(int row, const CellCow& value);
    void reset(QList<CellCow> rows);

private:
    QList<CellCow> rows_;
};
