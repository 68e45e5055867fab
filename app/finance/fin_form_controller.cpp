/*
 * Holds the fields that the finance dialogs edit and carries a save through to its outcome. The
 * field setters emit formChanged only on a real change, so a bound control that writes its own
 * value back starts no loop. The refusal checks return a finished message or nothing and leave
 * showing it to the caller. runSave awaits the given write and ends in an error text or in
 * saved().
 */
#include "fin_form_controller.h"

#include "clock.h"
#include "currency_input.h"
#include "date_extensions.h"
#include "fin_controller.h"
#include "fin_rules.h"
#include "localization.h"
#include "localization_ext.h"
#include "number_texts.h"
#include "registry.h"
#include "summary_rules.h"

#include <QPointer>

void FinFormController::setIslemDate(const QDateTime& date) {
    // An invalid date is dropped, so a day once set can't be blanked through here. payDate_ is
    // left alone, while payFirst() follows the new day.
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

QString FinFormController::shownCategory() const {
    return FinRules::categoryText(category_);
}

void FinFormController::setShownCategory(const QString& text, const QStringList& offered) {
    // Matches only a category whose title differs from its key. A plain category matches nothing
    // here and ends up stored as its own text.
    const auto keyOf = [&text](const QString& cat) {
        return cat != text && FinRules::categoryText(cat) == text;
    };
    // The item's own key is tried before the offered ones, so it is kept even if another key reads
    // the same.
    if (!storedCategory_.isEmpty() && keyOf(storedCategory_)) {
        setCategory(storedCategory_);
        return;
    }
    for (const QString& cat : offered) {
        if (keyOf(cat)) {
            setCategory(cat);
            return;
        }
    }
    setCategory(text);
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
    if (cents <= 0)
        return Localization::instance().translate(QStringLiteral("FinAdd_tutarerr"));
    // The ceiling itself passes: 100'000'000'000 is accepted, one hundredth more is refused.
    if (cents > kMaxCents)
        return LocalizationExt::localizeWith(
            QStringLiteral("FinAdd_tutarmax"),
            {FinRules::money(toAmount(kMaxCents), Localization::instance().formatLocale().name())});
    return std::nullopt;
}

std::optional<QString> FinFormController::categoryRefusal() const {
    if (!category_.trimmed().isEmpty())
        return std::nullopt;
    return LocalizationExt::localizeWith(QStringLiteral("FinAdd_kategorierr"), {typeText()});
}

std::optional<QString> FinFormController::lengthRefusal(qsizetype notesPrefix) const {
    // Counted as the service counts: a character outside the basic plane is one.
    const auto chars = [](const QString& text) { return qsizetype(text.toUcs4().size()); };
    if (chars(category_) > kCategoryChars)
        return LocalizationExt::localizeWith(QStringLiteral("FinAdd_catlong"),
                                             {QString::number(kCategoryChars)});
    // The message names the room really left: with a prefix of 12 characters the user is told
    // 1988, not 2000.
    if (notesPrefix + chars(notes_) > kNotesChars)
        return LocalizationExt::localizeWith(QStringLiteral("FinAdd_noteslong"),
                                             {QString::number(kNotesChars - notesPrefix)});
    return std::nullopt;
}

QString FinFormController::currency() {
    return NumberTexts::currencyText(SummaryRules::currency());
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
    // The dialog may be destroyed while the write is awaited. The guard is tested before any
    // member is touched again.
    QPointer<FinFormController> self(this);
    const QString failure = co_await write(*fin);
    if (!self)
        co_return false;
    // Cleared before any result is signalled, so handlers of saved() already find the form idle.
    setSaving(false);
    // Only ever set here, so it outlasts a later attempt that fails for another reason.
    if (failure == u"error-lost")
        answerLost_ = true;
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
