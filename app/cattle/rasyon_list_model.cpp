/*
 * Turns a list of saved rations into display rows for QML: data() answers a role with the raw
 * field or with text built at the moment it is asked for. Since no text is stored, a change of
 * language or currency needs only the signal from retranslate(), not new data. Rows change in two
 * ways: replace() swaps the whole list under a model reset, and moveCount() edits one row in place
 * and signals the roles that depend on its count.
 */
#include "rasyon_list_model.h"

#include "localization.h"
#include "rasyon_rules.h"
#include "summary_rules.h"

#include <algorithm>

namespace {

const QString kNone = QStringLiteral("–");

QString number(double value, int decimals) {
    return Localization::instance().formatLocale().toString(value, 'f', decimals);
}

// A missing value becomes the dash, while a stored 0 is still written as a number.
QString optionalNumber(const std::optional<double>& value, int decimals) {
    return value ? number(*value, decimals) : kNone;
}

QString optionalInt(const std::optional<int>& value) {
    return value ? number(*value, 0) : kNone;
}

QString targetLine(const SavedRasyon& rasyon) {
    const Localization& loc = Localization::instance();
    // Both the whole target and each value in it may be absent; either way the value becomes a
    // dash, so the line keeps its shape.
    const std::optional<RasyonFor>& target = rasyon.rasfor;
    if (rasyon.type == RasyonType::sagmal)
        return loc.localizeWith(QStringLiteral("RasyonItem_sutyag"),
                                {optionalInt(target ? target->milk : std::nullopt),
                                 optionalNumber(target ? target->yag : std::nullopt, 1)});
    if (rasyon.type == RasyonType::besi)
        return loc.localizeWith(QStringLiteral("RasyonItem_caartis"),
                                {optionalInt(target ? target->caartis : std::nullopt)});
    return {};
}

QString valuesLine(const SavedRasyon& rasyon) {
    const std::optional<SavedValues>& values = rasyon.values;
    return Localization::instance().localizeWith(QStringLiteral("RasyonItem_degerler"),
                                                 {optionalNumber(values ? values->km : std::nullopt, 1),
                                                  optionalNumber(values ? values->me : std::nullopt, 1),
                                                  optionalNumber(values ? values->hp : std::nullopt, 1)});
}

QString money(double amount) {
    return RasyonRules::money(amount, SummaryRules::currency(), Localization::instance().formatLocale());
}

} // namespace

int RasyonListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rations_.size());
}

QVariant RasyonListModel::data(const QModelIndex& index, int role) const {
    // Rejects stale or foreign indexes, so at() below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SavedRasyon& rasyon = rations_.at(index.row());
    switch (role) {
    case IdRole:
        return rasyon.id;
    case Qt::DisplayRole:
    case NameRole:
        return rasyon.name;
    case TypeRole:
        return rasyon.type ? int(*rasyon.type) : -1;
    case TypeTextRole:
        return rasyon.type ? RasyonType::text(*rasyon.type) : QString();
    case AnyonikRole:
        return rasyon.anyonik;
    case WeightTextRole:
        return optionalInt(rasyon.rasfor ? rasyon.rasfor->bw : std::nullopt);
    case TargetLineRole:
        return targetLine(rasyon);
    case ValuesLineRole:
        return valuesLine(rasyon);
    case CountRole:
        return rasyon.count;
    case CostTextRole:
        return money(rasyon.cost);
    case TotalCostTextRole:
        return money(rasyon.cost * rasyon.count);
    case AnimalsTextRole:
        return Localization::instance().localizeWith(QStringLiteral("RasyonItem_hayvan"),
                                                     {number(rasyon.count, 0)});
    default:
        return {};
    }
}

QHash<int, QByteArray> RasyonListModel::roleNames() const {
    return {{IdRole, "rasyonId"},
            {NameRole, "name"},
            {TypeRole, "rasType"},
            {TypeTextRole, "typeText"},
            {AnyonikRole, "anyonik"},
            {WeightTextRole, "weightText"},
            {TargetLineRole, "targetLine"},
            {ValuesLineRole, "valuesLine"},
            {CountRole, "animalCount"},
            {CostTextRole, "costText"},
            {TotalCostTextRole, "totalCostText"},
            {AnimalsTextRole, "animalsText"}};
}

// Linear search. The pointer leads into the model's own list, so it must not be kept past
// replace(), which discards that list.
const SavedRasyon* RasyonListModel::find(qint64 id) const {
    for (const SavedRasyon& rasyon : rations_) {
        if (rasyon.id == id)
            return &rasyon;
    }
    return nullptr;
}

void RasyonListModel::replace(QList<SavedRasyon> rations) {
    // Compared before the move, while the old list is still there. countChanged goes out after the
    // reset has ended, when rowCount() already gives the new number.
    const bool sizeChanges = rations.size() != rations_.size();
    beginResetModel();
    rations_ = std::move(rations);
    endResetModel();
    if (sizeChanges)
        Q_EMIT countChanged();
}

bool RasyonListModel::moveCount(qint64 id, int delta) {
    for (qsizetype row = 0; row < rations_.size(); ++row) {
        if (rations_[row].id != id)
            continue;
        // Stops at zero: a count of 2 with a delta of -5 becomes 0, not -3. The row is still
        // signalled and true returned when the clamp leaves the count as it was.
        rations_[row].count = std::max(0, rations_[row].count + delta);
        const QModelIndex at = index(int(row));
        Q_EMIT dataChanged(at, at, {CountRole, TotalCostTextRole, AnimalsTextRole});
        return true;
    }
    return false;
}

void RasyonListModel::retranslate() {
    // With no rows, index(0) would be invalid and the last row -1. The roles left out, such as the
    // name and the plain count, carry no localized text.
    if (!rations_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rations_.size()) - 1),
                           {TypeTextRole, WeightTextRole, TargetLineRole, ValuesLineRole, CostTextRole,
                            TotalCostTextRole, AnimalsTextRole});
}
