/*
 * Runs the entry of dairy milk: rows of typed text, marks on what cannot be accepted, running
 * totals and the save. A typed quantity goes into its row, the row works out its wholesale
 * remainder, and recalculateTotals() then adds up the rows for the income texts. saveAllEntries()
 * validates the rows, builds the records and awaits MilkController; saving_ keeps a second save
 * out meanwhile, and answerLost_ carries a lost answer over to the next attempt.
 * AddDairyMilkOpening ties one controller to one opening of the dialog through the registry.
 */
#include "add_dairy_milk_controller.h"

#include "app_storage.h"
#include "cattle_vm.h"
#include "clock.h"
#include "localization.h"
#include "milk_controller.h"
#include "milk_entry_rules.h"
#include "number_texts.h"
#include "registry.h"
#include "string_extensions.h"
#include "summary_rules.h"

using namespace MilkEntryRules;

// Wholesale is not typed but is what remains: 100 milked less 5 unused, 10 for calves and 20
// retail leaves 65. It has to run after a change to any of those four texts.
void MilkEntryRowData::computeWholesale() {
    const double left =
        quantityOrZero(milked) - (quantityOrZero(unused) + quantityOrZero(calves) + quantityOrZero(retail));
    wholesale = oneDecimal(left);
    // The mark is judged on the unrounded remainder, not on the one-decimal text.
    rowMark = leftMark(left);
}

// Every field is marked before the result is formed, so the person sees all problems of the row at
// once and not just the first.
bool MilkEntryRowData::validate() {
    // The qualifier is needed: inside the class, milkedMark names the member, which hides the
    // function.
    milkedMark = MilkEntryRules::milkedMark(milked);
    cowsMark = MilkEntryRules::cowsMark(cows);
    calvesMark = quantityMark(calves);
    unusedMark = quantityMark(unused);
    retailMark = quantityMark(retail);
    // Sets rowMark as well, so it must come before the test below.
    computeWholesale();
    return milkedMark.isEmpty() && cowsMark.isEmpty() && calvesMark.isEmpty() && unusedMark.isEmpty() &&
           retailMark.isEmpty() && rowMark.isEmpty();
}

TotalMilk MilkEntryRowData::toTotalMilk(double retailPrice, double wholesalePrice) const {
    TotalMilk m;
    // A cow text that gives no count is recorded as 0; validate() is meant to have run before
    // this.
    m.cows = cowCount(cows).value_or(0);
    m.milked = quantityOrZero(milked);
    m.unused = quantityOrZero(unused);
    m.calves = quantityOrZero(calves);
    m.rsold = quantityOrZero(retail);
    // Read back from the rounded text, so the record and its income use the one-decimal figure
    // shown in the row.
    m.wsold = quantityOrZero(wholesale);
    m.mdate = date.toString(Qt::ISODate);
    m.period = milkTime;
    m.rprice = retailPrice;
    m.wprice = wholesalePrice;
    m.rgelir = income(m.rsold, retailPrice);
    m.wgelir = income(m.wsold, wholesalePrice);
    return m;
}

int MilkEntryRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant MilkEntryRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const MilkEntryRowData& row = rows_[index.row()];
    switch (role) {
    case KeyRole:
        return row.key;
    case DateRole:
        return row.date;
    case MilkTimeRole:
        // Sent as a plain int, the form in which setMilkTime() takes it back.
        return int(row.milkTime);
    case MilkedRole:
        return row.milked;
    case CalvesRole:
        return row.calves;
    case UnusedRole:
        return row.unused;
    case RetailRole:
        return row.retail;
    case CowsRole:
        return row.cows;
    case WholesaleRole:
        return row.wholesale;
    case MilkedMarkRole:
        return row.milkedMark;
    case CowsMarkRole:
        return row.cowsMark;
    case CalvesMarkRole:
        return row.calvesMark;
    case UnusedMarkRole:
        return row.unusedMark;
    case RetailMarkRole:
        return row.retailMark;
    case RowMarkRole:
        return row.rowMark;
    }
    return {};
}

QHash<int, QByteArray> MilkEntryRows::roleNames() const {
    return {{KeyRole, "rowKey"},
            {DateRole, "date"},
            {MilkTimeRole, "milkTime"},
            {MilkedRole, "milked"},
            {CalvesRole, "calves"},
            {UnusedRole, "unused"},
            {RetailRole, "retail"},
            {CowsRole, "cows"},
            {WholesaleRole, "wholesale"},
            {MilkedMarkRole, "milkedMark"},
            {CowsMarkRole, "cowsMark"},
            {CalvesMarkRole, "calvesMark"},
            {UnusedMarkRole, "unusedMark"},
            {RetailMarkRole, "retailMark"},
            {RowMarkRole, "rowMark"}};
}

void MilkEntryRows::append(MilkEntryRowData row) {
    // First and last are both the size before the append, which is the new row's position. The
    // change must lie between the begin and end calls, or attached views lose track of the rows.
    beginInsertRows({}, int(rows_.size()), int(rows_.size()));
    rows_.append(std::move(row));
    endInsertRows();
    Q_EMIT countChanged();
}

// The position is not checked here; removeRow() does that before calling.
void MilkEntryRows::removeAt(int position) {
    beginRemoveRows({}, position, position);
    rows_.removeAt(position);
    endRemoveRows();
    Q_EMIT countChanged();
}

// onInit() reads and storeValues() writes under these names, so changing one leaves the value
// saved earlier unread.
const QString AddDairyMilkController::kRetailPriceKey = QStringLiteral("app_retail_price");
const QString AddDairyMilkController::kWholesalePriceKey = QStringLiteral("app_wholesale_price");
const QString AddDairyMilkController::kRetailIncomeKey = QStringLiteral("app_add_retail_income");
const QString AddDairyMilkController::kWholesaleIncomeKey = QStringLiteral("app_add_wholesale_income");

AddDairyMilkController::AddDairyMilkController(FarmSession& session, std::optional<ManyBireyMilk> prefill,
                                               QObject* parent)
    : FarmController(session, parent), prefill_(std::move(prefill)) {
    if (CattleVM* vm = Registry::instance().find<CattleVM>())
        milkingCowCount_ = vm->conditionCounts().sagmal;
}

void AddDairyMilkController::onInit() {
    // The settings are read before the first row is added, because adding it announces totals, and
    // the income texts combine those with these prices.
    retailPrice_ = AppStorage::readDouble(kRetailPriceKey, 0.0).value_or(0);
    wholesalePrice_ = AppStorage::readDouble(kWholesalePriceKey, 0.0).value_or(0);
    addRetailIncome_ = AppStorage::readBool(kRetailIncomeKey, false).value_or(false);
    addWholesaleIncome_ = AppStorage::readBool(kWholesaleIncomeKey, false).value_or(false);
    Q_EMIT incomeChanged();
    Q_EMIT pricesRead();
    if (prefill_)
        addNewRowWithValues();
    else
        addRow();
}

MilkEntryRowData AddDairyMilkController::newRow() {
    MilkEntryRowData row;
    // Keys count up and are not taken from positions, so a row keeps its key when one above it is
    // removed.
    row.key = nextKey_++;
    row.date = Clock::now().date();
    row.cows = QString::number(milkingCowCount_);
    return row;
}

void AddDairyMilkController::addRow() {
    MilkEntryRowData row = newRow();
    // Fills the wholesale text and the row mark at once, before anything is typed.
    row.computeWholesale();
    rows_.append(std::move(row));
    recalculateTotals();
    Q_EMIT rowAdded();
}

// Needs prefill_ to hold a batch, which onInit() checks. Unlike addRow(), it does not emit
// rowAdded().
void AddDairyMilkController::addNewRowWithValues() {
    MilkEntryRowData row = newRow();
    row.cows = QString::number(prefill_->sagmal);
    const std::optional<QDateTime> day = StringExtensions::toDate(prefill_->mdate);
    // A batch date that cannot be read falls back to today.
    row.date = day ? day->date() : Clock::now().date();
    row.milkTime = prefill_->period;
    // The amount goes in as text, because the row keeps what the field shows and the calculations
    // read it from there.
    row.milked = plainDecimal(prefill_->milk);
    row.computeWholesale();
    rows_.append(std::move(row));
    recalculateTotals();
}

void AddDairyMilkController::removeRow(int position) {
    // The last remaining row cannot be removed, so there is something to edit and save.
    if (rows().size() <= 1 || position < 0 || position >= rows().size())
        return;
    rows_.removeAt(position);
    recalculateTotals();
}

// The text is kept even when it earns a mark, so the person can go on typing. Only the edited
// field's own mark is renewed, which leaves untouched fields unmarked until a save validates them.
// A field number outside the cases changes no text.
void AddDairyMilkController::setField(int position, int field, const QString& text) {
    if (position < 0 || position >= rows().size())
        return;
    rows_.change(position, [field, &text](MilkEntryRowData& row) {
        switch (Field(field)) {
        case milked:
            row.milked = text;
            row.milkedMark = MilkEntryRules::milkedMark(text);
            break;
        case calves:
            row.calves = text;
            row.calvesMark = quantityMark(text);
            break;
        case unused:
            row.unused = text;
            row.unusedMark = quantityMark(text);
            break;
        case retail:
            row.retail = text;
            row.retailMark = quantityMark(text);
            break;
        case cows:
            row.cows = text;
            row.cowsMark = MilkEntryRules::cowsMark(text);
            break;
        }
        row.computeWholesale();
    });
    // Comes after the change, since the totals read the wholesale text just recomputed.
    recalculateTotals();
}

void AddDairyMilkController::setDate(int position, const QDate& date) {
    // An invalid date leaves the old one in place. The totals do not depend on the date, so they
    // are not recalculated.
    if (position >= 0 && position < rows().size() && date.isValid())
        rows_.change(position, [&date](MilkEntryRowData& row) { row.date = date; });
}

void AddDairyMilkController::setMilkTime(int position, int time) {
    // The range test comes before the cast, so the row holds only a named milking time.
    if (position >= 0 && position < rows().size() && time >= MilkTime::morning && time <= MilkTime::night)
        rows_.change(position, [time](MilkEntryRowData& row) { row.milkTime = MilkTime::Value(time); });
}

void AddDairyMilkController::setAddRetailIncome(bool on) {
    // The switch decides whether the price goes into the records at the save; the totals and
    // income texts do not depend on it.
    if (addRetailIncome_ != on) {
        addRetailIncome_ = on;
        Q_EMIT incomeChanged();
    }
}

void AddDairyMilkController::setAddWholesaleIncome(bool on) {
    if (addWholesaleIncome_ != on) {
        addWholesaleIncome_ = on;
        Q_EMIT incomeChanged();
    }
}

QString AddDairyMilkController::retailPriceText() const {
    return NumberTexts::editable(retailPrice_, 2, Localization::instance().formatLocale());
}
QString AddDairyMilkController::wholesalePriceText() const {
    return NumberTexts::editable(wholesalePrice_, 2, Localization::instance().formatLocale());
}

namespace {

// A typed price that reads is the new one; any other text keeps the price in force and is marked, so
// that the field says which price the income uses.
void takePrice(const QString& text, double& price, bool& unread) {
    const std::optional<double> typed = quantity(text);
    unread = !typed;
    if (typed)
        price = *typed;
}

QString priceMark(bool unread) {
    return unread ? Localization::instance().translate(QStringLiteral("Addmilk_price_notread")) : QString();
}

} // namespace

void AddDairyMilkController::setRetailPriceText(const QString& text) {
    takePrice(text, retailPrice_, retailPriceUnread_);
    // Sent even when the text was not read, since the mark may have changed while the price did
    // not.
    Q_EMIT incomeChanged();
    Q_EMIT totalsChanged();
}

void AddDairyMilkController::setWholesalePriceText(const QString& text) {
    takePrice(text, wholesalePrice_, wholesalePriceUnread_);
    Q_EMIT incomeChanged();
    Q_EMIT totalsChanged();
}

QString AddDairyMilkController::retailPriceMark() const {
    return priceMark(retailPriceUnread_);
}

QString AddDairyMilkController::wholesalePriceMark() const {
    return priceMark(wholesalePriceUnread_);
}

QString AddDairyMilkController::currency() {
    // Written as the amounts beside it write it.
    return NumberTexts::currencyText(SummaryRules::currency());
}

QString AddDairyMilkController::retailIncomeText() const {
    // Uses the price in force, which is the last one that could be read and not necessarily the
    // text in the field.
    return SummaryRules::money(income(totalRetail_, retailPrice_), Localization::instance().localeName());
}

QString AddDairyMilkController::wholesaleIncomeText() const {
    return SummaryRules::money(income(totalWholesale_, wholesalePrice_),
                               Localization::instance().localeName());
}

// Sums all rows again instead of adjusting the old totals, so edits and removals need no
// bookkeeping: retail texts of 20 and 5.5 give 25.5.
void AddDairyMilkController::recalculateTotals() {
    double retailSum = 0;
    double wholesaleSum = 0;
    for (const MilkEntryRowData& row : rows()) {
        retailSum += quantityOrZero(row.retail);
        wholesaleSum += quantityOrZero(row.wholesale);
    }
    totalRetail_ = retailSum;
    totalWholesale_ = wholesaleSum;
    Q_EMIT totalsChanged();
}

void AddDairyMilkController::setSaveMessage(const QString& message) {
    if (saveMessage_ != message) {
        saveMessage_ = message;
        Q_EMIT saveMessageChanged();
    }
}

void AddDairyMilkController::clearError() {
    setSaveMessage({});
}

void AddDairyMilkController::storeValues() const {
    AppStorage::write(kRetailIncomeKey, addRetailIncome_);
    AppStorage::write(kWholesaleIncomeKey, addWholesaleIncome_);
    AppStorage::write(kWholesalePriceKey, wholesalePrice_);
    AppStorage::write(kRetailPriceKey, retailPrice_);
}

// Gives true only when MilkController confirms the records. A false leaves the typed rows in
// place, for another try.
QCoro::Task<bool> AddDairyMilkController::saveAllEntries() {
    if (saving_)
        co_return false;
    for (int i = 0; i < rows().size(); ++i) {
        bool passed = true;
        // validate() writes the marks into the row, so it runs inside change(). The loop stops at
        // the first row that fails, and later rows keep the marks they had.
        rows_.change(i, [&passed](MilkEntryRowData& row) { passed = row.validate(); });
        if (!passed) {
            setSaveMessage(kRowsFailed);
            co_return false;
        }
    }
    setSaveMessage({});
    // With the switch off the record still carries its litres but a price of 0. The price typed in
    // the field is not altered.
    const double rprice = addRetailIncome_ && retailPrice_ > 0 ? retailPrice_ : 0;
    const double wprice = addWholesaleIncome_ && wholesalePrice_ > 0 ? wholesalePrice_ : 0;
    QList<TotalMilk> list;
    for (const MilkEntryRowData& row : rows()) {
        // Retail is tested first and wholesale only if retail passes. Either one stops the save
        // before anything is sent, including the rows already converted.
        list.append(row.toTotalMilk(rprice, wprice));
        // Each sale becomes one finance item, which has a ceiling of its own.
        QString past = incomeMark(list.last().rgelir);
        if (past.isEmpty())
            past = incomeMark(list.last().wgelir);
        if (!past.isEmpty()) {
            setSaveMessage(past);
            co_return false;
        }
    }
    MilkController* milk = Registry::instance().find<MilkController>();
    if (!milk)
        co_return false;
    // Raised before the wait, during which the event loop runs and another tap could arrive.
    // Nothing is awaited between the test at the top and this line, so no second save can slip in.
    saving_ = true;
    Q_EMIT savingChanged();
    QPointer<AddDairyMilkController> self(this);
    const MilkController::SaveOutcome outcome = co_await milk->addDairyMilkList(std::move(list), answerLost_);
    // The dialog may have been closed during the wait; after that no member may be touched.
    if (!self)
        co_return false;
    saving_ = false;
    Q_EMIT savingChanged();
    // The prices and switches are remembered whatever the outcome, so a refused save does not lose
    // them.
    storeValues();
    // The verdict is optional: true is success, false a refusal, and no value means it is unknown.
    // Comparing with true matters, because testing the optional itself would take a stored false
    // for success.
    if (outcome.first == true) {
        Q_EMIT closeApproved();
        co_return true;
    }
    // No verdict but words: the answer was lost, and the next save looks for these records first.
    if (!outcome.first && outcome.second)
        answerLost_ = true;
    if (outcome.second)
        setSaveMessage(*outcome.second);
    co_return false;
}

void AddDairyMilkController::save() {
    // The task runs on after its handle is dropped; the outcome reaches the page through the
    // signals and the save message.
    saveAllEntries();
}

AddDairyMilkOpening::AddDairyMilkOpening(QObject* parent) : QObject(parent) {}

AddDairyMilkOpening::~AddDairyMilkOpening() {
    // A later opening may have put its own controller in the registry, and that one must survive
    // the end of this dialog. The controller is therefore removed only while it is still the one
    // made here.
    if (controller_ && Registry::instance().find<AddDairyMilkController>() == controller_)
        Registry::instance().remove<AddDairyMilkController>();
}

std::optional<ManyBireyMilk> AddDairyMilkOpening::batchOf(const QVariant& value) {
    // A saved batch arrives as the value itself; toMap() of a value type is empty.
    if (value.metaType() == QMetaType::fromType<ManyBireyMilk>())
        return value.value<ManyBireyMilk>();
    const QVariantMap map = value.toMap();
    // An unset value ends here, and the dialog then starts with an ordinary new row.
    if (map.isEmpty())
        return std::nullopt;
    ManyBireyMilk batch;
    batch.mdate = map.value(QStringLiteral("mdate")).toString();
    const int period = map.value(QStringLiteral("period")).toInt();
    // The number is checked before the cast; one outside the milking times becomes morning.
    batch.period = period >= MilkTime::morning && period <= MilkTime::night ? MilkTime::Value(period)
                                                                            : MilkTime::morning;
    batch.milk = map.value(QStringLiteral("milk")).toDouble();
    batch.sagmal = map.value(QStringLiteral("sagmal")).toInt();
    return batch;
}

// The work waits for this call because the properties given in QML, such as the prefill, are set
// only after construction.
void AddDairyMilkOpening::componentComplete() {
    Registry& registry = Registry::instance();
    // A dialog left open elsewhere gives way: every opening starts afresh.
    registry.remove<AddDairyMilkController>();
    // Without a session no controller is made, yet the signal below is still sent.
    if (FarmSession* session = registry.find<FarmSession>())
        controller_ = registry.put(new AddDairyMilkController(*session, batchOf(prefill_)));
    Q_EMIT controllerChanged();
}
