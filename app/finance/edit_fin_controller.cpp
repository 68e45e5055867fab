/*
 * Fills the edit form from a stored item, turns the form back into a record and sends it through
 * the finance page's controller. initValues comes first, since it sets the id that pendingItem
 * writes into the record. editFinItem then checks, builds and saves, and does nothing while a save
 * is running.
 */
#include "edit_fin_controller.h"

#include "clock.h"
#include "currency_input.h"
#include "date_extensions.h"
#include "fin_controller.h"
#include "string_extensions.h"

void EditFinController::initValues(const FinItem& item) {
    itemId_ = item.id;
    finType_ = item.typeOrGelir();
    payMethod_ = item.methodOrCash();
    // Read before the payment day, which falls back on it.
    islemDate_ = StringExtensions::toDate(item.gdateText()).value_or(Clock::now());
    payDate_ = StringExtensions::toDate(item.pdateText()).value_or(islemDate_);
    category_ = item.catText();
    storedCategory_ = category_;
    notes_ = item.notes;
    amountCents_ = CurrencyInput::toRaw(item.tutarOrZero());
    isPaid_ = item.paid == 1;
    Q_EMIT formChanged();
}

void EditFinController::setPaid(bool paid) {
    if (paid == isPaid_)
        return;
    isPaid_ = paid;
    Q_EMIT formChanged();
}

// Compares whole days: a payment due today at 18:00 counts from 00:00, which is before tonight's
// end, so the row shows already.
bool EditFinController::showPaidRow() const {
    return DateExtensions::startOfDay(paymentDay()) < DateExtensions::endOfDay(Clock::now());
}

std::variant<QString, FinItem> EditFinController::pendingItem() const {
    if (const std::optional<QString> refusal = categoryRefusal())
        return *refusal;
    if (const std::optional<QString> refusal = lengthRefusal())
        return *refusal;
    if (const std::optional<QString> refusal = amountRefusal(amountCents_))
        return *refusal;
    FinItem item;
    item.id = itemId_;
    item.type = finType_;
    item.tutar = toAmount(amountCents_);
    item.cat = category_;
    item.notes = notes_;
    item.gdate = DateExtensions::dateToDb(islemDate_);
    // For cash this is the transaction day, whatever payment day the item came with.
    item.pdate = DateExtensions::dateToDb(paymentDay());
    item.method = payMethod_;
    item.paid = isPaid_ ? 1 : 0;
    return item;
}

QCoro::Task<bool> EditFinController::editFinItem() {
    if (saving())
        co_return false;
    clearError();
    std::variant<QString, FinItem> pending = pendingItem();
    if (const QString* refusal = std::get_if<QString>(&pending)) {
        setErrorText(*refusal);
        co_return false;
    }
    // The record moves into the lambda, so pending must not be read after this.
    const Write write = [item = std::get<FinItem>(std::move(pending))](FinController& fin) {
        return fin.editFinItem(item);
    };
    const bool done = co_await runSave(write);
    co_return done;
}
