#include "fin_form_controller.h"

#include "clock.h"
#include "currency_input.h"
#include "date_extensions.h"
#include "fin_controller.h"
#include "localization.h"
#include "localization_ext.h"
#include "registry.h"

#include <QPointer>

void FinFormController::setIslemDate(const QDateTime& date) {
    if (!date.isValid() || date == islemDate_)
        return;
    islemDate_ = date;
    Q_EMIT formChanged();
}

void FinFormController::setPayDate(const QDateTime& date) {
    if (!date.isValid() || date == payDate_)
        return;
    payDate_ = date;
    Q_EMIT formChanged();
}

void FinFormController::setCategory(const QString& category) {
    if (category == category_)
        return;
    category_ = category;
    Q_EMIT formChanged();
}

void FinFormController::setNotes(const QString& notes) {
    if (notes == notes_)
        return;
    notes_ = notes;
    Q_EMIT formChanged();
}

void FinFormController::setAmountText(const QString& text) {
    setAmountCents(CurrencyInput::toRawInt(text));
}

void FinFormController::setAmountCents(qint64 cents) {
    if (cents == amountCents_)
        return;
    amountCents_ = cents;
    Q_EMIT formChanged();
}

QDateTime FinFormController::islemFirst() {
    return QDateTime(QDate(2020, 1, 1), QTime(0, 0));
}

QDateTime FinFormController::islemLast() {
    return DateExtensions::endOfDay(Clock::now());
}

QDateTime FinFormController::payFirst() const {
    return DateExtensions::startOfDay(islemDate_);
}

QDateTime FinFormController::payLast() {
    return Clock::now().addDays(390);
}

std::optional<QString> FinFormController::amountRefusal(qint64 cents) {
    if (cents <= 0 || cents > kMaxCents)
        return Localization::instance().translate(QStringLiteral("FinAdd_tutarerr"));
    return std::nullopt;
}

std::optional<QString> FinFormController::categoryRefusal() const {
    if (!category_.trimmed().isEmpty())
        return std::nullopt;
    return LocalizationExt::localizeWith(QStringLiteral("FinAdd_kategorierr"), {typeText()});
}

void FinFormController::setErrorText(const QString& text) {
    if (text == errorText_)
        return;
    errorText_ = text;
    Q_EMIT errorTextChanged();
}

QCoro::Task<bool> FinFormController::runSave(Write write) {
    FinController* fin = Registry::instance().find<FinController>();
    if (!fin) {
        setErrorText(Localization::instance().translate(QStringLiteral("error-network")));
        co_return false;
    }
    setSaving(true);
    QPointer<FinFormController> self(this);
    const QString failure = co_await write(*fin);
    if (!self)
        co_return false;
    setSaving(false);
    if (!failure.isEmpty()) {
        setErrorText(Localization::instance().translate(failure));
        co_return false;
    }
    Q_EMIT saved();
    co_return true;
}

void FinFormController::setSaving(bool saving) {
    if (saving == saving_)
        return;
    saving_ = saving;
    Q_EMIT savingChanged();
}
