/*
 * Holds the form for a new income or expense entry and turns it into the rows to store. The
 * setters check their input and signal only when something changed. On save, the form is first
 * turned into either a refusal text or the complete list of items, one per instalment or a single
 * one, and only a complete list is handed to the write. Amounts stay in whole cents until an item
 * is built.
 */
#include "add_fin_controller.h"

#include "clock.h"
#include "currency_input.h"
#include "date_extensions.h"
#include "fin_controller.h"
#include "localization_ext.h"
#include "registry.h"

AddFinController::AddFinController() {
    islemDate_ = Clock::now();
    payDate_ = DateExtensions::addDays(islemDate_, kFirstDueDays);
}

void AddFinController::onInit() {
    if (const FinController* fin = Registry::instance().find<FinController>())
        finType_ = fin->finType();
    addInitialTaksit();
}

qint64 AddFinController::taksitToplamCents() const {
    qint64 sum = 0;
    for (const TaksitItem& item : taksit_.items())
        sum += item.cents;
    return sum;
}

QString AddFinController::taksitToplamText() const {
    // Written as the instalment fields above it write their amounts.
    return CurrencyInput::format(taksitToplamCents());
}

void AddFinController::setFinType(int type) {
    // The plain int is checked before the cast, so an unknown type leaves the form as it was and
    // sends no signal.
    if ((type != FinType::gelir && type != FinType::gider) || type == finType_)
        return;
    finType_ = FinType::Value(type);
    Q_EMIT formChanged();
}

void AddFinController::setPayMethod(int method) {
    if (method < PayMethod::cash || method > PayMethod::taksit || method == payMethod_)
        return;
    payMethod_ = PayMethod::Value(method);
    Q_EMIT formChanged();
}

void AddFinController::addInitialTaksit() {
    // The first row starts at zero cents, which pendingItems refuses, so the user has to enter an
    // amount before an instalment entry can be saved.
    taksit_.reset({TaksitItem{DateExtensions::addDays(Clock::now(), kFirstDueDays), 0}});
    Q_EMIT taksitChanged();
}

void AddFinController::addTaksit() {
    const QList<TaksitItem>& rows = taksit_.items();
    if (rows.isEmpty() || rows.size() >= kMaxTaksit)
        return;
    // Counted from the first row, so that a short month does not pull the later rows' day forward.
    const QDate first = rows.first().date.date();
    const QDate last = rows.last().date.date();
    // With a first row on 31 January 2024 and a last on 29 February, this gives 2 months, and the
    // new row falls on 31 March rather than 29 March.
    int months = (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
    QDate next = first.addMonths(months);
    while (next <= last)
        next = first.addMonths(++months);
    taksit_.append(TaksitItem{QDateTime(next, QTime(0, 0)), rows.last().cents});
    Q_EMIT taksitChanged();
}

void AddFinController::removeTaksit() {
    // One row has to stay, since addTaksit counts its dates from the first and adds nothing to an
    // empty list.
    if (taksit_.items().size() <= 1)
        return;
    taksit_.removeLast();
    Q_EMIT taksitChanged();
}

void AddFinController::updateTaksitText(int row, const QString& text) {
    updateTaksitTutar(row, CurrencyInput::toRawInt(text));
}

void AddFinController::updateTaksitTutar(int row, qint64 cents) {
    if (taksit_.setCents(row, cents))
        Q_EMIT taksitChanged();
}

void AddFinController::updateTaksitDate(int row, const QDateTime& date) {
    if (date.isValid() && taksit_.setDate(row, date))
        Q_EMIT taksitChanged();
}

QDateTime AddFinController::taksitFirst() {
    return Clock::now();
}

QDateTime AddFinController::taksitLast() {
    return DateExtensions::addDays(Clock::now(), kTaksitDays);
}

QString AddFinController::taksitPrefix(int row, int count) {
    return QStringLiteral("(%1/%2) ").arg(row).arg(count);
}

int AddFinController::notesLimit() const {
    // Reserves room for the longest prefix the form can produce, so notes typed within the limit
    // still fit when more instalments are added. A prefix such as "(12/12) " takes 8 characters.
    return isTaksit() ? kNotesChars - int(taksitPrefix(kMaxTaksit, kMaxTaksit).size()) : kNotesChars;
}

std::variant<QString, QList<FinItem>> AddFinController::pendingItems() const {
    if (const std::optional<QString> refusal = categoryRefusal())
        return *refusal;
    // The last row's prefix is the longest, so one length check covers all the rows.
    const qsizetype prefix = isTaksit() ? taksitPrefix(taksitCount(), taksitCount()).size() : 0;
    if (const std::optional<QString> refusal = lengthRefusal(prefix))
        return *refusal;
    FinItem base;
    base.id = 0;
    base.type = finType_;
    base.cat = category_;
    base.gdate = DateExtensions::dateToDb(islemDate_);
    base.method = payMethod_;
    // Only cash is paid on the spot; the other methods stay open until a payment is recorded.
    base.paid = payMethod_ == PayMethod::cash ? 1 : 0;
    QList<FinItem> items;
    if (isTaksit()) {
        const QList<TaksitItem>& rows = taksit_.items();
        const int count = int(rows.size());
        for (int i = 0; i < count; ++i) {
            const TaksitItem& row = rows[i];
            // A single bad row refuses the whole entry, and the message counts rows from 1 as the
            // prefix does.
            if (row.cents <= 0)
                return LocalizationExt::localizeWith(QStringLiteral("FinAdd_taksitnerr"),
                                                     {QString::number(i + 1)});
            if (const std::optional<QString> refusal = amountRefusal(row.cents))
                return *refusal;
            FinItem item = base;
            item.tutar = toAmount(row.cents);
            item.notes = taksitPrefix(i + 1, count) + notes_;
            item.pdate = DateExtensions::dateToDb(row.date);
            items.append(item);
        }
        return items;
    }
    if (const std::optional<QString> refusal = amountRefusal(amountCents_))
        return *refusal;
    FinItem item = base;
    item.tutar = toAmount(amountCents_);
    item.notes = notes_;
    // Unless the payment is set for later, the due date is the transaction date and payDate_ is
    // ignored.
    item.pdate = DateExtensions::dateToDb(payLater() ? payDate_ : islemDate_);
    items.append(item);
    return items;
}

QCoro::Task<bool> AddFinController::addFinItems() {
    // A second call during a running save ends here, before it can clear the error or build
    // another write.
    if (saving())
        co_return false;
    clearError();
    std::variant<QString, QList<FinItem>> pending = pendingItems();
    if (const QString* refusal = std::get_if<QString>(&pending)) {
        setErrorText(*refusal);
        co_return false;
    }
    // The write owns copies of the type, the items and the answerLost_ flag as they stand now, so
    // form edits made while the save is awaited do not reach it.
    const Write write = [type = finType_, items = std::get<QList<FinItem>>(std::move(pending)),
                         afterLoss = answerLost_](FinController& fin) {
        return fin.addFinItems(type, items, afterLoss);
    };
    const bool done = co_await runSave(write);
    co_return done;
}
