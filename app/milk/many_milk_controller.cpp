/*
 * Collects one milk amount per cow for a chosen day and milking time and sends them to the service
 * as a single batch. The cow list is loaded asynchronously on init and kept twice, as plain data
 * for the sums and as a model for the view, so a change of amount goes to both. A field state
 * turns the typed text of a box into an amount and reports changes. Saving checks the amounts,
 * takes a copy of the batch, waits for the service, and ends in either the saved signal or a
 * message.
 */
#include "many_milk_controller.h"

#include "cattle_vm.h"
#include "clock.h"
#include "cow_milk_figures.h"
#include "dialog_opening.h"
#include "farm_session.h"
#include "localization.h"
#include "milk_endpoints.h"
#include "number_texts.h"
#include "registry.h"
#include "signed_in_user.h"

#include <QLocale>
#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcManyMilk, "velbrook.milk.many")

namespace {

double oneDecimal(double value) {
    return std::round(value * 10.0) / 10.0;
}

} // namespace

ManyMilkController::ManyMilkController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), date_(Clock::now()) {}

void ManyMilkController::onInit() {
    getSagmalCowList();
}

// Amounts at or below zero count as nothing, by the same test as in sagmalsay() and batch(), so
// total, count and sent list agree on which cows take part.
double ManyMilkController::totalmilk() const {
    double total = 0;
    for (const SagmalCow& cow : cows_)
        total += cow.milk > 0 ? cow.milk : 0;
    return total;
}

int ManyMilkController::sagmalsay() const {
    int count = 0;
    for (const SagmalCow& cow : cows_)
        count += cow.milk > 0 ? 1 : 0;
    return count;
}

QCoro::Task<void> ManyMilkController::getSagmalCowList() {
    CattleVM* vm = Registry::instance().find<CattleVM>();
    if (!vm) {
        qCWarning(lcManyMilk) << "Error loading sagmal list: no herd overview";
        co_return;
    }
    // The controller can be destroyed while the list is loading. The guard is tested before a
    // member is touched, so a late answer is dropped.
    QPointer<ManyMilkController> self(this);
    QList<SagmalCow> cows = co_await vm->getDairySagmalList();
    if (!self)
        co_return;
    cows_ = std::move(cows);
    cowsModel_.setItems(cows_);
    Q_EMIT amountsChanged();
}

void ManyMilkController::updateMilk(qint64 hid, double amount) {
    for (int i = 0; i < cows_.size(); ++i) {
        SagmalCow& cow = cows_[i];
        if (cow.hid != hid)
            continue;
        // An amount equal to the held one ends here, without touching the model or emitting a
        // signal.
        if (cow.milk == amount)
            return;
        cow = cow.copyWith(amount);
        // The row keeps its box; a box made again after scrolling starts from this amount.
        cowsModel_.setItem(i, cow);
        Q_EMIT amountsChanged();
        return;
    }
}

void ManyMilkController::setMilkTime(int time) {
    // The range is tested on the int before it is stored as an enum, so a value outside morning to
    // night is ignored.
    if (time < int(MilkTime::morning) || time > int(MilkTime::night) || milkTime_ == MilkTime::Value(time))
        return;
    milkTime_ = MilkTime::Value(time);
    Q_EMIT milkTimeChanged();
}

void ManyMilkController::setDate(const QDateTime& date) {
    if (!date.isValid() || date == date_)
        return;
    date_ = date;
    Q_EMIT dateChanged();
}

void ManyMilkController::clearMessage() {
    setMessage(QString());
}

// The total is rounded to one decimal, but the listed amounts go as held: 12.34, 0 and 7.5 give
// milk 19.8, sagmal 2 and two list items.
ManyBireyMilk ManyMilkController::batch() const {
    ManyBireyMilk batch;
    batch.mdate = date_.date().toString(Qt::ISODate);
    batch.period = milkTime_;
    batch.milk = oneDecimal(totalmilk());
    batch.sagmal = sagmalsay();
    for (const SagmalCow& cow : cows_) {
        if (cow.milk > 0)
            batch.list.append(BireyCowMilk{cow.hid, cow.milk});
    }
    return batch;
}

// Takes the batch by value, so it belongs to the coroutine, and uses no member after the wait. An
// answer of false and no answer at all both end as a failure with a translated text.
QCoro::Task<ManyMilkController::SaveOutcome> ManyMilkController::saveManyMilkData(ManyBireyMilk batch) {
    const ManyMilkRequest request{SignedInUser::get().farmId(), std::move(batch)};
    const FailureCapture refusal;
    const std::optional<bool> done =
        co_await session().call(Endpoints::addmanymilk, request, refusal.handler());
    if (done == true)
        co_return SaveOutcome{true, {}};
    const QString key = refusal.key(QStringLiteral("Manymilk_savefailed"));
    co_return SaveOutcome{false, Localization::instance().translate(key)};
}

void ManyMilkController::save() {
    saveCowMilk();
}

QCoro::Task<void> ManyMilkController::saveCowMilk() {
    // A save asked for while one is running is dropped; the flag is set before the wait below, so
    // the second call sees it.
    if (saving_)
        co_return;
    if (sagmalsay() == 0) {
        setMessage(QStringLiteral("Süt miktar değerleri 0.0"));
        co_return;
    }
    // The service refuses the whole batch for one amount past the ceiling without saying whose it is.
    for (const SagmalCow& cow : cows_) {
        // An amount equal to the ceiling passes. The first cow above it stops the save, and its
        // kupe leads the message.
        if (cow.milk > CowMilkFigures::kMaxCowLitres) {
            setMessage(cow.kupe + QStringLiteral(": ") +
                       Localization::instance().translate(QStringLiteral("AddCowMilk_miktarerr")));
            co_return;
        }
    }
    // Copied before the wait, so saved() carries what was sent even if amounts are edited
    // meanwhile.
    const ManyBireyMilk saving = batch();
    setSaving(true);
    QPointer<ManyMilkController> self(this);
    const SaveOutcome outcome = co_await saveManyMilkData(saving);
    if (!self)
        co_return;
    setSaving(false);
    if (outcome.done)
        Q_EMIT saved(saving);
    else
        setMessage(outcome.message);
}

void ManyMilkController::setMessage(const QString& message) {
    if (message_ == message)
        return;
    message_ = message;
    Q_EMIT messageChanged();
}

void ManyMilkController::setSaving(bool saving) {
    if (saving_ == saving)
        return;
    saving_ = saving;
    Q_EMIT savingChanged();
}

// Ties the controller's opening to this object's life: opened here, closed in the destructor.
ManyMilkOpening::ManyMilkOpening(QObject* parent)
    : QObject(parent), controller_(DialogOpening::open<ManyMilkController>()) {}

ManyMilkOpening::~ManyMilkOpening() {
    DialogOpening::close(controller_);
}

void ManyMilkFieldState::setAmount(double amount) {
    if (amount_ == amount)
        return;
    amount_ = amount;
    Q_EMIT amountChanged();
}

QString ManyMilkFieldState::textFor(double amount) {
    return amount > 0 ? NumberTexts::editable(amount, 1, Localization::instance().formatLocale()) : QString();
}

namespace {

// The number a box's text reads as; none for an empty text or no number.
std::optional<double> numberOf(const QString& text, bool* empty) {
    *empty = text.trimmed().isEmpty();
    return CowMilkFigures::amountOf(text);
}

} // namespace

void ManyMilkFieldState::edit(const QString& text) {
    bool empty = false;
    const std::optional<double> value = numberOf(text, &empty);
    if (empty) {
        setInvalid(false);
        report(0);
    } else if (value) {
        setInvalid(false);
        report(*value);
    } else {
        // Text that does not read marks the box but reports nothing, so the last amount read stays
        // in force.
        setInvalid(true);
    }
}

QString ManyMilkFieldState::commit(const QString& text) {
    bool empty = false;
    const std::optional<double> value = numberOf(text, &empty);
    if (empty) {
        setInvalid(false);
        report(0);
        return QString();
    }
    // Text that does not read is handed back as typed, and the invalid mark is left as it was.
    if (!value)
        return text;
    setInvalid(false);
    report(*value);
    return NumberTexts::editable(*value, 1, Localization::instance().formatLocale());
}

void ManyMilkFieldState::report(double amount) {
    if (amount_ == amount)
        return;
    // The amount is stored before it is reported, so a handler that passes the same value back to
    // setAmount() changes nothing. A direct setAmount() does not emit reported().
    setAmount(amount);
    Q_EMIT reported(amount);
}

void ManyMilkFieldState::setInvalid(bool invalid) {
    if (invalid_ == invalid)
        return;
    invalid_ = invalid;
    Q_EMIT invalidChanged();
}
