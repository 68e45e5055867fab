/*
 * Keeps the grid's rows in one list and announces changes to attached views, which stay in step
 * only because every write goes through these methods. Reads pass through data(), which picks a
 * field by role and does not look at the column. Writes take whole rows, and a row number out of
 * range changes nothing in remove or replace.
 */
#include "cell_cow_rows.h"

int CellCowRows::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no child rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int CellCowRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CellCowRows::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CellCow& row = rows_[index.row()];
    switch (role) {
    case NameRole:
        return row.name;
    case KupeRole:
        return row.kupe;
    case GenderRole:
        return Gender::code(row.gender);
    case DogumRole:
        return row.dogum ? QVariant(*row.dogum) : QVariant(QDate());
    case DamRole:
        return row.dam;
    case SireRole:
        return row.sire;
    case BreedRole:
        return row.breed;
    case NotesRole:
        return row.notes;
    case KupeErrRole:
        return row.kupeErr;
    case DogumErrRole:
        return row.dogumErr;
    default:
        return {};
    }
}

QHash<int, QByteArray> CellCowRows::roleNames() const {
    return {{NameRole, "name"},       {KupeRole, "kupe"},        {GenderRole, "gender"}, {DogumRole, "dogum"},
            {DamRole, "dam"},         {SireRole, "sire"},        {BreedRole, "breed"},   {NotesRole, "notes"},
            {KupeErrRole, "kupeErr"}, {DogumErrRole, "dogumErr"}};
}

void CellCowRows::append(const CellCow& row) {
    // The new row's index is the size before the append: with 3 rows it is 3.
    const int at = int(rows_.size());
    beginInsertRows({}, at, at);
    rows_.append(row);
    endInsertRows();
}

void CellCowRows::remove(int row) {
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

void CellCowRows::replace(int row, const CellCow& value) {
    // An equal row ends here too, so setting the same value again causes no redraw.
    if (row < 0 || row >= rows_.size() || rows_[row] == value)
        return;
    rows_[row] = value;
    // Each cell offers all the row's fields, so the whole row is announced, columns 0 to 8.
    Q_EMIT dataChanged(index(row, 0), index(row, kColumns - 1));
}

void CellCowRows::reset(QList<CellCow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}
