#include "cow_milk_rows.h"

#include "controller_binding.h"
#include "milk_controller.h"
#include "number_texts.h"
#include "string_extensions.h"

#include <QLoggingCategory>
#include <algorithm>
#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcCowMilk, "velbrook.milk.cow")

namespace {

QString clockOf(MilkTime::Value time) {
    switch (time) {
    case MilkTime::morning:
        return QStringLiteral("🕗");
    case MilkTime::evening:
        return QStringLiteral("🕕");
    case MilkTime::noon:
    case MilkTime::night:
        break;
    }
    return QStringLiteral("🕛");
}

QString tagAndName(const BireyMilk& record) {
    return record.kupe + QStringLiteral(", ") + record.name;
}

} // namespace

CowMilkRows::CowMilkRows(QObject* parent) : QAbstractListModel(parent) {}

void CowMilkRows::setController(MilkController* controller) {
    if (!rebindController(this, controller_, controller, [this](MilkController* next) {
            connect(next->cowByDayModel(), &GadgetListModel::recordsChanged, this, [this] {
                if (!byCow())
                    rebuild();
            });
            connect(next->cowByCowModel(), &GadgetListModel::recordsChanged, this, [this] {
                if (byCow())
                    rebuild();
            });
            connect(next, &MilkController::cowListTypeChanged, this, &CowMilkRows::typeChanged);
            // The bands follow the sums of the range.
            connect(next, &MilkController::cowSumChanged, this, [this] {
                if (!rows_.isEmpty())
                    Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1),
                                       {TotalColorRole, MeanColorRole});
            });
        }))
        return;
    rebuild();
    Q_EMIT controllerChanged();
}

bool CowMilkRows::byCow() const {
    return controller_ && controller_->cowListType() == MilkController::CowMilkListType::cow;
}

int CowMilkRows::groupCount() const {
    if (!controller_)
        return 0;
    return int(byCow() ? controller_->cowByCow().size() : controller_->cowByDay().size());
}

int CowMilkRows::lineCount() const {
    return groupCount();
}

const QList<BireyMilk>* CowMilkRows::recordsOf(int group) const {
    if (!controller_ || group < 0 || group >= groupCount())
        return nullptr;
    return byCow() ? &controller_->cowByCow().at(group).records : &controller_->cowByDay().at(group).records;
}

QVariant CowMilkRows::lineKey(int group) const {
    return byCow() ? QVariant(controller_->cowByCow().at(group).key)
                   : QVariant(controller_->cowByDay().at(group).key);
}

const BireyMilk* CowMilkRows::recordAt(const Row& row) const {
    const QList<BireyMilk>* records = recordsOf(row.group);
    if (!records || row.kind != RecordRow)
        return nullptr;
    auto order = order_.constFind(row.group);
    if (order == order_.cend())
        order = order_.insert(row.group, CowMilkFigures::byEarTag(*records));
    return &records->at(order->at(row.record));
}

QList<CowMilkRows::Row> CowMilkRows::subRows(int group) const {
    const QList<BireyMilk>* records = recordsOf(group);
    QList<Row> rows;
    if (!records)
        return rows;
    rows.reserve(records->size());
    for (int i = 0; i < records->size(); ++i)
        rows.append(Row{RecordRow, group, i, i == 0, i == records->size() - 1});
    return rows;
}

void CowMilkRows::rebuild() {
    QList<Row> rows;
    QList<CowMilkFigures::DayFigures> dayFigures;
    QList<CowMilkFigures::CowFigures> cowFigures;
    const int groups = groupCount();
    const bool cows = byCow();
    rows.reserve(groups);
    for (int g = 0; g < groups; ++g) {
        const QList<BireyMilk>& records = *recordsOf(g);
        bool expanded = false;
        if (cows) {
            cowFigures.append(CowMilkFigures::ofCow(records));
            expanded = expandedCows_.contains(controller_->cowByCow().at(g).key);
        } else {
            dayFigures.append(CowMilkFigures::ofDay(records));
            expanded = expandedDays_.contains(controller_->cowByDay().at(g).key);
        }
        rows.append(Row{cows ? CowLine : DayLine, g, 0, false, false});
        if (expanded)
            rows.append(subRows(g));
    }
    // The same lines as before (a record's figures edited): told as changed, so the view stays where it is.
    const bool sameLines =
        !rows.isEmpty() &&
        std::equal(rows.cbegin(), rows.cend(), rows_.cbegin(), rows_.cend(), [](const Row& a, const Row& b) {
            return a.kind == b.kind && a.group == b.group && a.record == b.record && a.first == b.first &&
                   a.last == b.last;
        });
    if (sameLines) {
        order_.clear();
        dayFigures_ = std::move(dayFigures);
        cowFigures_ = std::move(cowFigures);
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    order_.clear();
    dayFigures_ = std::move(dayFigures);
    cowFigures_ = std::move(cowFigures);
    endResetModel();
    Q_EMIT countChanged();
}

void CowMilkRows::typeChanged() {
    // The other view starts collapsed.
    expandedDays_.clear();
    expandedCows_.clear();
    rebuild();
}

int CowMilkRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

bool CowMilkRows::isExpanded(int row) const {
    if (row < 0 || row >= rows_.size() || rows_[row].kind == RecordRow)
        return false;
    const QVariant key = lineKey(rows_[row].group);
    return byCow() ? expandedCows_.contains(key.toLongLong()) : expandedDays_.contains(key.toString());
}

QVariant CowMilkRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_[index.row()];
    if (role == KindRole)
        return int(row.kind);
    if (role == FirstRole)
        return row.first;
    if (role == LastRole)
        return row.last;
    if (row.kind != RecordRow) {
        const QList<BireyMilk>& records = *recordsOf(row.group);
        const BireyPeridSum& sum = controller_->cowSum();
        const bool day = row.kind == DayLine;
        switch (role) {
        case ExpandedRole:
            return isExpanded(index.row());
        case LabelRole:
            return day ? StringExtensions::locDateStr(controller_->cowByDay().at(row.group).key)
                       : tagAndName(records.first());
        case TotalRole:
            return day ? dayFigures_[row.group].total : cowFigures_[row.group].total;
        case CowCountRole:
            return day ? dayFigures_[row.group].cowCount : 0;
        case MeanRole:
            return day ? dayFigures_[row.group].cowMean : cowFigures_[row.group].dayMean;
        case TotalColorRole:
            return day ? CowMilkFigures::dayBand(dayFigures_[row.group].total, sum.perday)
                       : CowMilkFigures::cowBand(cowFigures_[row.group].total, sum.percow * sum.days);
        case MeanColorRole:
            return day ? CowMilkFigures::dayBand(dayFigures_[row.group].cowMean, sum.percow)
                       : QColor::fromRgba(0xFF9E9E9E);
        default:
            return {};
        }
    }
    const BireyMilk& record = *recordAt(row);
    const auto draft = drafts_.constFind(record.id);
    switch (role) {
    case LabelRole:
        return tagAndName(record);
    case TotalRole:
        return record.milk.value_or(0);
    case RecordRole:
        return QVariant::fromValue(record);
    case RecordIdRole:
        return record.id;
    case TimeTextRole:
        return QString(clockOf(record.periodOrMorning()) + QLatin1Char(' ') +
                       MilkTime::timeText(record.periodOrMorning()));
    case DateTextRole:
        return record.mdate ? StringExtensions::locDateStr(*record.mdate) : QString();
    case ShowDateRole:
        return byCow();
    case EditingRole:
        return draft != drafts_.cend();
    case DraftAmountRole:
        return draft != drafts_.cend() ? draft->amount : QString();
    case DraftTimeRole:
        return int(draft != drafts_.cend() ? draft->time : record.periodOrMorning());
    case DraftDateRole:
        return draft != drafts_.cend() ? StringExtensions::toDate(draft->day).value_or(QDateTime())
                                       : QDateTime();
    case InvalidRole:
        return draft != drafts_.cend() && draft->invalid;
    default:
        return {};
    }
}

QHash<int, QByteArray> CowMilkRows::roleNames() const {
    return {{KindRole, "kind"},
            {ExpandedRole, "expanded"},
            {LabelRole, "label"},
            {TotalRole, "total"},
            {CowCountRole, "cowCount"},
            {MeanRole, "mean"},
            {TotalColorRole, "totalColor"},
            {MeanColorRole, "meanColor"},
            {RecordRole, "record"},
            {RecordIdRole, "recordId"},
            {TimeTextRole, "timeText"},
            {DateTextRole, "dateText"},
            {ShowDateRole, "showDate"},
            {FirstRole, "isFirst"},
            {LastRole, "isLast"},
            {EditingRole, "editing"},
            {DraftAmountRole, "draftAmount"},
            {DraftTimeRole, "draftTime"},
            {DraftDateRole, "draftDate"},
            {InvalidRole, "invalid"}};
}

void CowMilkRows::toggle(int row) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind == RecordRow)
        return;
    const int group = rows_[row].group;
    const QVariant key = lineKey(group);
    if (isExpanded(row)) {
        if (byCow())
            expandedCows_.remove(key.toLongLong());
        else
            expandedDays_.remove(key.toString());
        int end = row + 1;
        while (end < rows_.size() && rows_[end].kind == RecordRow)
            ++end;
        // A closed line forgets the edits of its records.
        for (int r = row + 1; r < end; ++r)
            drafts_.remove(recordAt(rows_[r])->id);
        if (end > row + 1) {
            beginRemoveRows({}, row + 1, end - 1);
            rows_.remove(row + 1, end - row - 1);
            endRemoveRows();
        }
    } else {
        if (byCow())
            expandedCows_.insert(key.toLongLong());
        else
            expandedDays_.insert(key.toString());
        const QList<Row> added = subRows(group);
        if (!added.isEmpty()) {
            beginInsertRows({}, row + 1, row + int(added.size()));
            rows_ = rows_.mid(0, row + 1) + added + rows_.mid(row + 1);
            endInsertRows();
        }
    }
    changed(row);
    Q_EMIT countChanged();
}

void CowMilkRows::changed(int row) {
    Q_EMIT dataChanged(index(row), index(row));
}

void CowMilkRows::startEdit(int row) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind != RecordRow)
        return;
    const BireyMilk& record = *recordAt(rows_[row]);
    Draft draft;
    draft.amount = record.milk ? NumberTexts::plain(*record.milk) : QString();
    draft.time = record.periodOrMorning();
    draft.day = record.mdate.value_or(QDate::currentDate().toString(Qt::ISODate));
    drafts_.insert(record.id, draft);
    changed(row);
}

void CowMilkRows::cancelEdit(int row) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind != RecordRow)
        return;
    drafts_.remove(recordAt(rows_[row])->id);
    changed(row);
}

void CowMilkRows::setDraftAmount(int row, const QString& text) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind != RecordRow)
        return;
    const auto draft = drafts_.find(recordAt(rows_[row])->id);
    if (draft == drafts_.end())
        return;
    if (draft->amount == text)
        return;
    draft->amount = text;
    draft->invalid = draft->invalid && !CowMilkFigures::amountAccepted(text);
    // A row made again by scrolling shows the draft as typed.
    Q_EMIT dataChanged(index(row), index(row), {DraftAmountRole, InvalidRole});
}

void CowMilkRows::setDraftTime(int row, int time) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind != RecordRow || time < 0 || time > MilkTime::night)
        return;
    const auto draft = drafts_.find(recordAt(rows_[row])->id);
    if (draft == drafts_.end())
        return;
    draft->time = MilkTime::Value(time);
    changed(row);
}

void CowMilkRows::setDraftDate(int row, const QDateTime& date) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind != RecordRow || !date.isValid())
        return;
    const auto draft = drafts_.find(recordAt(rows_[row])->id);
    if (draft == drafts_.end())
        return;
    draft->day = date.date().toString(Qt::ISODate);
    changed(row);
}

bool CowMilkRows::saveEdit(int row) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind != RecordRow || !controller_)
        return false;
    const BireyMilk record = *recordAt(rows_[row]);
    const auto draft = drafts_.find(record.id);
    if (draft == drafts_.end())
        return false;
    if (!CowMilkFigures::amountAccepted(draft->amount)) {
        draft->invalid = true;
        changed(row);
        return false;
    }
    const std::optional<BireyMilk> edit =
        CowMilkFigures::edited(record, draft->amount, draft->time, draft->day);
    drafts_.erase(draft);
    changed(row);
    if (edit) {
        qCDebug(lcCowMilk).noquote() << QString::fromStdString(edit->toJson().dump());
        controller_->editCowMilk(*edit);
    }
    return true;
}

void CowMilkRows::remove(int row) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind != RecordRow || !controller_)
        return;
    controller_->deleteCowMilk(recordAt(rows_[row])->id);
}
