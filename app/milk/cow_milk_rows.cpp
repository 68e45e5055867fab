/*
 * Presents the controller's milk records as one flat list: a line for each day or cow, followed by
 * its record rows while it is expanded. Rows hold positions in the controller's lists rather than
 * the records, so a change there leads to rebuild(), which matches old and new rows by key and
 * tells the views the difference. What must outlast a rebuild, the expanded lines and the edits
 * under way, is kept by day, cow key or record id instead of by row number. An edit runs from
 * startEdit() through the draft setters to saveEdit() or cancelEdit(), and the finished record
 * goes to the controller.
 */
#include "cow_milk_rows.h"

#include "clock.h"
#include "controller_binding.h"
#include "localization.h"
#include "milk_controller.h"
#include "number_texts.h"
#include "string_extensions.h"

#include <QLoggingCategory>
#include <algorithm>
#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcCowMilk, "velbrook.milk.cow")

namespace {

// Noon and night leave the switch and share the sign after it.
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

QString tagAndName(const QString& kupe, const QString& name) {
    return kupe + QStringLiteral(", ") + name;
}

} // namespace

CowMilkRows::CowMilkRows(QObject* parent) : InPlaceListModel(parent) {}

void CowMilkRows::setController(MilkController* controller) {
    if (!rebindController(this, controller_, controller, [this](MilkController* next) {
            // Each list rebuilds the rows just when its own view is on show; a change in the
            // hidden one is picked up by the rebuild that follows a switch of views.
            connect(next->cowByDayModel(), &GadgetListModel::recordsChanged, this, [this] {
                if (!byCow())
                    rebuild();
            });
            connect(next->cowByCowModel(), &GadgetListModel::recordsChanged, this, [this] {
                if (byCow())
                    rebuild();
            });
            connect(next, &MilkController::cowListTypeChanged, this, &CowMilkRows::typeChanged);
            connect(next, &MilkController::cowDeletingChanged, this, &CowMilkRows::deletingChanged);
            // The bands follow the sums of the range.
            connect(next, &MilkController::cowSumChanged, this, [this] {
                if (!rows_.isEmpty())
                    Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1),
                                       {TotalColorRole, MeanColorRole});
            });
            // Rows of a controller that is gone (a sign-out, a farm change) point nowhere.
            connect(next, &QObject::destroyed, this, &CowMilkRows::forget);
        }))
        return;
    // Replacing one controller by another goes through rebuild(), so rows whose keys occur in both
    // are carried over instead of the whole list being reset.
    if (controller_)
        rebuild();
    else
        forget();
    Q_EMIT controllerChanged();
}

bool CowMilkRows::byCow() const {
    return controller_ && controller_->cowListType() == MilkController::CowMilkListType::cow;
}

// Reads cows_, the view the rows were built for, and not byCow(), which may already name the next
// view. Until rebuild() has run, the existing rows must be read against the grouping they came
// from.
int CowMilkRows::groupCount() const {
    if (!controller_)
        return 0;
    return int(cows_ ? controller_->cowByCow().size() : controller_->cowByDay().size());
}

int CowMilkRows::lineCount() const {
    return groupCount();
}

// Null without a controller or for a group out of range, including the -1 that rebuild() gives to
// rows about to go. The pointer leads into the controller's own list, so use it at once and do not
// keep it.
const QList<qint32>* CowMilkRows::recordsOf(int group) const {
    if (!controller_ || group < 0 || group >= groupCount())
        return nullptr;
    return cows_ ? &controller_->cowByCow().at(group).records : &controller_->cowByDay().at(group).records;
}

// A cow's number or a day's text, depending on the view; an invalid variant when the group is not
// there, which callers test before they touch the expanded sets.
QVariant CowMilkRows::lineKey(int group) const {
    if (!recordsOf(group))
        return {};
    return cows_ ? QVariant(controller_->cowByCow().at(group).key)
                 : QVariant(controller_->cowByDay().at(group).key);
}

// Sorts a group by ear tag the first time it is asked for and keeps the result, so lines that stay
// closed cost no sorting. The kept order is good for one state of the controller's lists, which is
// why rebuild() clears it; the returned reference ends with it.
const QList<int>& CowMilkRows::orderOf(int group) const {
    auto order = order_.constFind(group);
    if (order == order_.cend()) {
        const QList<qint32>* records = recordsOf(group);
        order = order_.insert(
            group, records ? CowMilkFigures::byEarTag(controller_->cowMapRecords(), *records) : QList<int>());
    }
    return *order;
}

// Goes from a row to its place in the store in two steps: the row's number picks an entry of the
// sorted order, and that entry picks one of the group's places. With places {40, 12, 31} and order
// {1, 0, 2}, record 0 is place 12. Gives -1 for a line row or when a step falls outside its list,
// as it can while the lists have changed and the rows have not.
qsizetype CowMilkRows::recordAt(const Row& row) const {
    const QList<qint32>* records = recordsOf(row.group);
    if (!records || row.kind != RecordRow)
        return -1;
    const QList<int>& order = orderOf(row.group);
    if (row.record < 0 || row.record >= order.size() || order.at(row.record) >= records->size())
        return -1;
    const qsizetype place = records->at(order.at(row.record));
    return place < controller_->cowMapRecords().size() ? place : -1;
}

// Needs the group's figures in dayFigures_ or cowFigures_, so rebuild() fills those first. The key
// says which line this is from one rebuild to the next.
CowMilkRows::Row CowMilkRows::lineRow(int group) const {
    Row row{cows_ ? CowLine : DayLine, group, 0, false, false, {}, 0};
    if (cows_) {
        const CowGroup& cow = controller_->cowByCow().at(group);
        row.key = RowKey{CowLine, cow.key, {}};
        const CowMilkFigures::CowFigures& figures = cowFigures_.at(group);
        // A hash of the values the line shows, so that rebuild() can tell a changed line without
        // keeping the old values. The colours are left out: they also depend on the controller's
        // sums, which announce their own changes.
        row.shown = qHashMulti(0, figures.total, figures.dayMean, cow.kupe, cow.name);
    } else {
        row.key = RowKey{DayLine, 0, controller_->cowByDay().at(group).key};
        const CowMilkFigures::DayFigures& figures = dayFigures_.at(group);
        row.shown = qHashMulti(0, figures.total, figures.cowCount, figures.cowMean);
    }
    return row;
}

QList<CowMilkRows::Row> CowMilkRows::subRows(int group) const {
    QList<Row> rows;
    const QList<qint32>* records = recordsOf(group);
    if (!records)
        return rows;
    const CowMilkStore& store = controller_->cowMapRecords();
    const qsizetype count = orderOf(group).size();
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // A single record is both first and last. The row is complete enough here for recordAt(),
        // which reads its kind, group and record number.
        Row row{RecordRow, group, i, i == 0, i == count - 1, {}, 0};
        const qsizetype record = recordAt(row);
        // Keyed by record id, so a row keeps its identity when an edit moves it within its group
        // or to another one.
        row.key = RowKey{RecordRow, store.id(record), {}};
        row.shown = qHashMulti(0, store.milkOrZero(record), int(store.periodOrMorning(record)),
                               store.dayText(record), store.kupe(record), store.name(record));
        rows.append(row);
    }
    return rows;
}

// Makes the full new row list, matches it with the old one by key, points the surviving old rows
// at the new lists and then lets the base class apply the difference step by step. Compared with a
// reset, this spares the views the rows that did not change. The order matters: view and figures
// first, then the rows made from them, and the signals last.
void CowMilkRows::rebuild() {
    if (!controller_) {
        forget();
        return;
    }
    const bool cowsBefore = cows_;
    cows_ = byCow();
    // Must come before subRows(), which would otherwise place records by the order of the former
    // lists.
    order_.clear();
    QList<CowMilkFigures::DayFigures> dayFigures;
    QList<CowMilkFigures::CowFigures> cowFigures;
    const int groups = groupCount();
    // Worked out with the grouping, off the GUI thread for a large year.
    for (int g = 0; g < groups; ++g) {
        if (cows_)
            cowFigures.append(controller_->cowByCow().at(g).figures);
        else
            dayFigures.append(controller_->cowByDay().at(g).figures);
    }
    dayFigures_ = std::move(dayFigures);
    cowFigures_ = std::move(cowFigures);
    QList<Row> rows;
    rows.reserve(groups);
    for (int g = 0; g < groups; ++g) {
        rows.append(lineRow(g));
        const bool expanded = cows_ ? expandedCows_.contains(controller_->cowByCow().at(g).key)
                                    : expandedDays_.contains(controller_->cowByDay().at(g).key);
        if (expanded)
            rows.append(subRows(g));
    }

    // Which old row each new one is; a switch of views keeps none.
    const int oldCount = int(rows_.size());
    // For each new row the number of its old one, or -1. Old rows A, B, C and new rows B, D, C
    // give {1, -1, 2}; A is then not kept and loses its group below.
    std::vector<int> oldOf(std::size_t(rows.size()), -1);
    // Record rows have the same key in both views, so matching across a switch would tie a day's
    // row to a cow's.
    if (cowsBefore == cows_) {
        QHash<RowKey, int> oldRows;
        oldRows.reserve(oldCount);
        for (int r = 0; r < oldCount; ++r)
            oldRows.insert(rows_.at(r).key, r);
        for (qsizetype r = 0; r < rows.size(); ++r)
            oldOf[std::size_t(r)] = oldRows.value(rows.at(r).key, -1);
    }
    // The old rows point into the controller's new lists before the views hear of anything, so that a
    // row they read meanwhile shows its new values or, about to go, nothing.
    std::vector<char> kept(std::size_t(oldCount), 0);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int old = oldOf[std::size_t(r)];
        if (old < 0)
            continue;
        kept[std::size_t(old)] = 1;
        // Just the position moves over here. The hash and the first and last marks keep their old
        // values, because the comparison below needs them to see what changed.
        rows_[old].group = rows.at(r).group;
        rows_[old].record = rows.at(r).record;
    }
    for (int r = 0; r < oldCount; ++r) {
        if (!kept[std::size_t(r)])
            rows_[r].group = -1;
    }

    const Steps steps = listSteps(rows_, rows, [this, &rows](int r) {
        Row& now = rows_[r];
        const Row& next = rows.at(r);
        // The first and last marks are compared apart from the hash: a record added at the end of
        // a group changes how its former last row looks though none of its values changed.
        const bool differs = now.shown != next.shown || now.first != next.first || now.last != next.last;
        now = next;
        return differs;
    });
    apply(oldOf, oldCount, steps);
    // A rebuild that ends with as many rows as before leaves the count unannounced, even if some
    // rows were replaced.
    if (oldCount != rows_.size())
        Q_EMIT countChanged();
}

// Drops the rows and everything worked out for them, but leaves the drafts and expanded keys,
// which do not depend on positions. With no rows there is nothing to reset and the views hear
// nothing.
void CowMilkRows::forget() {
    if (rows_.isEmpty())
        return;
    beginResetModel();
    rows_.clear();
    order_.clear();
    dayFigures_.clear();
    cowFigures_.clear();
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

// Looks the line up by its key, not by the rows below it, so toggle() can ask before it adds or
// removes any.
bool CowMilkRows::isExpanded(int row) const {
    if (row < 0 || row >= rows_.size() || rows_[row].kind == RecordRow)
        return false;
    const QVariant key = lineKey(rows_[row].group);
    if (!key.isValid())
        return false;
    return cows_ ? expandedCows_.contains(key.toLongLong()) : expandedDays_.contains(key.toString());
}

QVariant CowMilkRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_[index.row()];
    // Kind, first and last come from the row itself and are answered even when its group is gone;
    // the other roles go through the controller's lists.
    if (role == KindRole)
        return int(row.kind);
    if (role == FirstRole)
        return row.first;
    if (role == LastRole)
        return row.last;
    if (row.kind != RecordRow) {
        const QList<qint32>* lineRecords = recordsOf(row.group);
        // The group is checked against the figures as well as the records, because the
        // controller's list may already have grown while the figures still belong to the last
        // rebuild.
        if (!lineRecords || lineRecords->isEmpty() ||
            row.group >= (cows_ ? cowFigures_.size() : dayFigures_.size()))
            return {};
        const BireyPeridSum& sum = controller_->cowSum();
        const bool day = row.kind == DayLine;
        switch (role) {
        case ExpandedRole:
            return isExpanded(index.row());
        case LabelRole:
            return day ? StringExtensions::locDateStr(controller_->cowByDay().at(row.group).key)
                       : tagAndName(controller_->cowByCow().at(row.group).kupe,
                                    controller_->cowByCow().at(row.group).name);
        case TotalRole:
            return day ? dayFigures_[row.group].total : cowFigures_[row.group].total;
        case CowCountRole:
            return day ? dayFigures_[row.group].cowCount : 0;
        case MeanRole:
            return day ? dayFigures_[row.group].cowMean : cowFigures_[row.group].dayMean;
        // A day's total is held against the daily mean. A cow's is held against the mean per cow
        // times the days of the range: 20 a day over 30 days expects 600, so below 540 is red and
        // above 660 green.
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
    const qsizetype record = recordAt(row);
    if (record < 0)
        return {};
    const CowMilkStore& store = controller_->cowMapRecords();
    // Looked up once for all the draft roles; without a draft the end iterator stands for a row
    // that is not being edited.
    const auto draft = drafts_.constFind(store.id(record));
    switch (role) {
    case LabelRole:
        return tagAndName(store.kupe(record), store.name(record));
    case TotalRole:
        return store.milkOrZero(record);
    case RecordRole:
        return QVariant::fromValue(store.at(record));
    case RecordIdRole:
        return store.id(record);
    case TimeTextRole:
        return QString(clockOf(store.periodOrMorning(record)) + QLatin1Char(' ') +
                       MilkTime::timeText(store.periodOrMorning(record)));
    case ClockSignRole:
        return clockOf(store.periodOrMorning(record));
    case TimeNameRole:
        return MilkTime::timeText(store.periodOrMorning(record));
    case DateTextRole:
        // Only the rows by cow show their day.
        return cows_ && store.hasDay(record) ? StringExtensions::locDateStr(store.dayText(record))
                                             : QString();
    case ShowDateRole:
        return cows_;
    case EditingRole:
        return draft != drafts_.cend();
    case DeletingRole:
        return controller_->cowDeleting(store.id(record));
    case DraftAmountRole:
        return draft != drafts_.cend() ? draft->amount : QString();
    case DraftTimeRole:
        // Falls back to the record's own time, so a time picker has a valid value before an edit
        // starts.
        return int(draft != drafts_.cend() ? draft->time : store.periodOrMorning(record));
    case DraftDateRole:
        return draft != drafts_.cend() ? StringExtensions::toDate(draft->day).value_or(QDateTime())
                                       : QDateTime();
    case InvalidRole:
        return draft != drafts_.cend() && !draft->invalid.isEmpty();
    case InvalidTextRole:
        return draft != drafts_.cend() && !draft->invalid.isEmpty()
                   ? Localization::instance().translate(draft->invalid)
                   : QString();
    default:
        return {};
    }
}

// Delegates bind to these names, so renaming one means changing the QML that reads it.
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
            {DeletingRole, "deleting"},
            {DraftAmountRole, "draftAmount"},
            {DraftTimeRole, "draftTime"},
            {DraftDateRole, "draftDate"},
            {InvalidRole, "invalid"},
            {InvalidTextRole, "invalidText"},
            {ClockSignRole, "clockSign"},
            {TimeNameRole, "timeName"}};
}

// Opens or closes one line without a rebuild. Rows further down keep their group, since it numbers
// a place in the controller's list and not a row.
void CowMilkRows::toggle(int row) {
    if (row < 0 || row >= rows_.size() || rows_[row].kind == RecordRow)
        return;
    const int group = rows_[row].group;
    const QVariant key = lineKey(group);
    if (!key.isValid())
        return;
    if (isExpanded(row)) {
        if (cows_)
            expandedCows_.remove(key.toLongLong());
        else
            expandedDays_.remove(key.toString());
        // The line's records are the run of record rows right after it. For a line at row 4 with
        // three records, end becomes 8 and rows 5 to 7 go.
        int end = row + 1;
        while (end < rows_.size() && rows_[end].kind == RecordRow)
            ++end;
        // A closed line forgets the edits of its records.
        for (int r = row + 1; r < end; ++r)
            drafts_.remove(rows_[r].key.number);
        if (end > row + 1) {
            beginRemoveRows({}, row + 1, end - 1);
            rows_.remove(row + 1, end - row - 1);
            endRemoveRows();
        }
    } else {
        if (cows_)
            expandedCows_.insert(key.toLongLong());
        else
            expandedDays_.insert(key.toString());
        const QList<Row> added = subRows(group);
        if (!added.isEmpty()) {
            beginInsertRows({}, row + 1, row + int(added.size()));
            // In place: a day of thousands of records copied with the lines around it takes longer than
            // making its shown rows.
            rows_.insert(row + 1, added.size(), Row{});
            std::copy(added.cbegin(), added.cend(), rows_.begin() + row + 1);
            endInsertRows();
        }
    }
    // The line itself has not moved, as rows came or went below it, but its expanded state has
    // changed.
    changed(row);
    Q_EMIT countChanged();
}

// Names no roles, which tells the views to read them all again.
void CowMilkRows::changed(int row) {
    Q_EMIT dataChanged(index(row), index(row));
}

// The controller reports a record id, while rows are known by number, so the rows are searched. A
// record under a closed line has no row and is passed over.
void CowMilkRows::deletingChanged(qint64 id) {
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_[row].kind == RecordRow && rows_[row].key.number == id)
            Q_EMIT dataChanged(index(row), index(row), {DeletingRole});
    }
}

// The common check of the edit methods: -1 for a line, a row out of range or a record that is no
// longer there. As recordsOf() fails without a controller, a place of 0 or more also means that
// controller_ is set.
qsizetype CowMilkRows::recordOfRow(int row) const {
    if (row < 0 || row >= rows_.size() || rows_[row].kind != RecordRow)
        return -1;
    return recordAt(rows_[row]);
}

void CowMilkRows::startEdit(int row) {
    const qsizetype place = recordOfRow(row);
    if (place < 0 || controller_->cowDeleting(controller_->cowMapRecords().id(place)))
        return;
    const BireyMilk record = controller_->cowMapRecords().at(place);
    Draft draft;
    // A record without an amount starts with an empty text, which amountRefusal() accepts, so its
    // time or day can be changed alone.
    draft.amount = record.milk ? NumberTexts::plain(*record.milk) : QString();
    draft.time = record.periodOrMorning();
    // An undated record starts with today, and saving it then gives it that day.
    draft.day = record.mdate.value_or(Clock::now().date().toString(Qt::ISODate));
    // Starting again on a row already being edited replaces its draft with the record's values.
    drafts_.insert(record.id, draft);
    changed(row);
}

void CowMilkRows::cancelEdit(int row) {
    const qsizetype place = recordOfRow(row);
    if (place < 0)
        return;
    drafts_.remove(controller_->cowMapRecords().id(place));
    changed(row);
}

// The pointer leads into drafts_ and must not be kept past an insert or removal there.
CowMilkRows::Draft* CowMilkRows::draftOf(int row) {
    const qsizetype place = recordOfRow(row);
    if (place < 0)
        return nullptr;
    const auto draft = drafts_.find(controller_->cowMapRecords().id(place));
    return draft == drafts_.end() ? nullptr : &*draft;
}

void CowMilkRows::setDraftAmount(int row, const QString& text) {
    Draft* draft = draftOf(row);
    // Text equal to the draft's stops here, so a field that writes back what it was just given
    // causes no further signal.
    if (!draft || draft->amount == text)
        return;
    draft->amount = text;
    // A mark goes as soon as the amount can be sent; a new one waits for the save.
    if (!draft->invalid.isEmpty() && CowMilkFigures::amountRefusal(text).isEmpty())
        draft->invalid.clear();
    // A row made again by scrolling shows the draft as typed.
    Q_EMIT dataChanged(index(row), index(row), {DraftAmountRole, InvalidRole, InvalidTextRole});
}

void CowMilkRows::setDraftTime(int row, int time) {
    Draft* draft = draftOf(row);
    // Checked before the cast, as QML passes a plain int; night counts as the highest value.
    if (!draft || time < 0 || time > MilkTime::night)
        return;
    draft->time = MilkTime::Value(time);
    changed(row);
}

void CowMilkRows::setDraftDate(int row, const QDateTime& date) {
    Draft* draft = draftOf(row);
    if (!draft || !date.isValid())
        return;
    // Stored as the ISO day alone, the form a record's day is compared with; the time of day is
    // dropped.
    draft->day = date.date().toString(Qt::ISODate);
    changed(row);
}

// True means that the editor may close, also when nothing differed and nothing was sent. False
// leaves the draft in place, marked if its amount was refused.
bool CowMilkRows::saveEdit(int row) {
    const qsizetype place = recordOfRow(row);
    if (place < 0 || !controller_)
        return false;
    const BireyMilk record = controller_->cowMapRecords().at(place);
    const auto draft = drafts_.find(record.id);
    if (draft == drafts_.end())
        return false;
    const QString refusal = CowMilkFigures::amountRefusal(draft->amount);
    if (!refusal.isEmpty()) {
        // Holds the translation key; data() turns it into text each time it is read.
        draft->invalid = refusal;
        changed(row);
        return false;
    }
    // Worked out before the draft is erased, since it reads the draft. With a record of 12.5, a
    // draft of "12.5" and the same time and day it is empty, and the editor just closes.
    const std::optional<BireyMilk> edit =
        CowMilkFigures::edited(record, draft->amount, draft->time, draft->day);
    // Erased before the record is sent, so the row has left its editing state whatever the
    // controller does with its lists during the call.
    drafts_.erase(draft);
    changed(row);
    if (edit) {
        qCDebug(lcCowMilk).noquote() << QString::fromStdString(edit->toJson().dump());
        controller_->editCowMilk(*edit);
    }
    return true;
}

// Takes no row out itself; the row goes when a rebuild no longer finds the record.
void CowMilkRows::remove(int row) {
    const qsizetype place = recordOfRow(row);
    if (place < 0 || !controller_)
        return;
    // The controller takes no second delete of a record on its way.
    controller_->deleteCowMilk(controller_->cowMapRecords().id(place));
}
