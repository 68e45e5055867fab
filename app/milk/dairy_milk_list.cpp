/*
 * Holds what the user has opened and typed in a list of daily totals, apart from the records
 * themselves. One class tracks the open days and the record in edit per day; the other loads a
 * record into text boxes, recomputes the remaining wholesale when a quantity changes, and derives
 * the marks from the current state when asked. An edited copy of the loaded record is built only
 * while all marks are empty.
 */
#include "dairy_milk_list.h"

#include "milk_entry_rules.h"

using namespace MilkEntryRules;

QVariantMap DairyListState::editing() const {
    QVariantMap map;
    for (auto it = editing_.cbegin(); it != editing_.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void DairyListState::toggle(const QString& dayKey) {
    // remove() returns false for a closed day, which is then opened; the day's edit is dropped
    // either way.
    if (!expanded_.remove(dayKey))
        expanded_.insert(dayKey);
    editing_.remove(dayKey);
    Q_EMIT changed();
}

void DairyListState::startEdit(const QString& dayKey, qint64 id) {
    editing_.insert(dayKey, id);
    Q_EMIT changed();
}

void DairyListState::endEdit(const QString& dayKey) {
    if (editing_.remove(dayKey))
        Q_EMIT changed();
}

void DairyMilkEditor::setRecord(const QVariant& record) {
    if (record.canConvert<TotalMilk>())
        setRecord(record.value<TotalMilk>());
}

void DairyMilkEditor::setRecord(const TotalMilk& record) {
    record_ = record;
    cows_ = record.cows ? QString::number(*record.cows) : QString();
    milked_ = plainDecimal(record.milked);
    calves_ = plainDecimal(record.calves);
    unused_ = plainDecimal(record.unused);
    rsold_ = plainDecimal(record.rsold);
    milkTime_ = record.periodOrMorning();
    // Starts from the wholesale held in the record; it is computed from the boxes once a quantity
    // is changed.
    shownWholesale_ = record.wsold;
    Q_EMIT recordChanged();
    Q_EMIT textsChanged();
}

void DairyMilkEditor::setMilkTime(int time) {
    if (time >= MilkTime::morning && time <= MilkTime::night && time != int(milkTime_)) {
        milkTime_ = MilkTime::Value(time);
        Q_EMIT textsChanged();
    }
}

void DairyMilkEditor::setText(int box, const QString& text) {
    switch (Box(box)) {
    case cows:
        cows_ = text;
        Q_EMIT textsChanged();
        // The cow count takes no part in the wholesale, so this leaves before the recalculation.
        return;
    case milked:
        milked_ = text;
        break;
    case calves:
        calves_ = text;
        break;
    case unused:
        unused_ = text;
        break;
    case rsold:
        rsold_ = text;
        break;
    }
    calcWsold();
    Q_EMIT textsChanged();
}

void DairyMilkEditor::calcWsold() {
    // Milked 100 with calves 10, unused 5 and rsold 20 leaves 65. A negative result is kept as it
    // is, for wholesaleMark() to judge.
    shownWholesale_ = quantityOrZero(milked_) -
                      (quantityOrZero(calves_) + quantityOrZero(unused_) + quantityOrZero(rsold_));
}

QString DairyMilkEditor::cowsMark() const {
    return MilkEntryRules::cowsMark(cows_, true);
}
QString DairyMilkEditor::milkedMark() const {
    return MilkEntryRules::milkedMark(milked_);
}
QString DairyMilkEditor::calvesMark() const {
    return quantityMark(calves_);
}
QString DairyMilkEditor::unusedMark() const {
    return quantityMark(unused_);
}
QString DairyMilkEditor::rsoldMark() const {
    const QString mark = quantityMark(rsold_);
    // The box's own mark comes first; the income at the record's price is checked once the
    // quantity itself has no mark.
    return mark.isEmpty() ? incomeMark(income(quantityOrZero(rsold_), record_.rprice)) : mark;
}
QString DairyMilkEditor::wholesaleMark() const {
    const QString mark = leftMark(shownWholesale_);
    return mark.isEmpty() ? incomeMark(income(shownWholesale_, record_.wprice)) : mark;
}

bool DairyMilkEditor::canSave() const {
    return cowsMark().isEmpty() && milkedMark().isEmpty() && calvesMark().isEmpty() &&
           unusedMark().isEmpty() && rsoldMark().isEmpty() && wholesaleMark().isEmpty();
}

std::optional<TotalMilk> DairyMilkEditor::edited() const {
    if (!canSave())
        return std::nullopt;
    const std::optional<int> count = cowCount(cows_);
    // The quantities are dereferenced without a test, which rests on the canSave() check above.
    // The argument order differs from the order of the boxes.
    return record_.copyWith(count, milkTime_, *quantity(calves_), *quantity(milked_), *quantity(rsold_),
                            *quantity(unused_));
}

QVariant DairyMilkEditor::editedValue() const {
    const std::optional<TotalMilk> record = edited();
    return record ? QVariant::fromValue(*record) : QVariant();
}
