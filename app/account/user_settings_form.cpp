/*
 * Holds an editable copy of the stored settings and sends it to the service. Accepted edits end in
 * markChanged, which raises the flag that both ways of saving require before they send anything.
 * saveNow reports back through the form's own state, while saveOnClose hands a copy to a free
 * coroutine that never touches the form.
 */
#include "user_settings_form.h"

#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "localization.h"
#include "registry.h"
#include "signed_in_user.h"
#include "stored_user_settings.h"

#include <QPointer>

namespace {

// The save of a page that closed: it needs nothing of the page.
QCoro::Task<void> saveAfterClose(UserSettings settings) {
    // The settings are a by-value parameter, so they live in the coroutine's frame and outlast the
    // form they came from.
    AppControllerNetworkOps* ops = Registry::instance().find<AppControllerNetworkOps>();
    if (!ops)
        co_return;
    const std::pair<bool, QString> result = co_await ops->updateUserSettings(settings);
    // The app controller is looked up only after the wait, so no pointer to it is held while the
    // call runs.
    if (!result.first)
        if (AppController* app = Registry::instance().find<AppController>())
            app->showToast(Localization::instance().translate(result.second));
}

} // namespace

UserSettingsForm::UserSettingsForm(QObject* parent) : QObject(parent) {
    const VelbrookUser& user = SignedInUser::get();
    mayEdit_ = user.admin || user.yetki.set == 1;
    load();
}

// The first entry is the fallback that load() uses, and setCurrency refuses codes missing from
// this list.
QStringList UserSettingsForm::currencies() {
    return {QStringLiteral("TRY"), QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("GBP"),
            QStringLiteral("JPY"), QStringLiteral("AUD"), QStringLiteral("CAD")};
}

QStringList UserSettingsForm::unitKeys() {
    return {QStringLiteral("birim_metric"), QStringLiteral("birim_imperial")};
}

QString UserSettingsForm::currencySymbol(const QString& code) {
    static const QHash<QString, QString> symbols{
        {QStringLiteral("USD"), QStringLiteral("$")},  {QStringLiteral("EUR"), QStringLiteral("€")},
        {QStringLiteral("GBP"), QStringLiteral("£")},  {QStringLiteral("JPY"), QStringLiteral("¥")},
        {QStringLiteral("TRY"), QStringLiteral("₺")},  {QStringLiteral("AUD"), QStringLiteral("A$")},
        {QStringLiteral("CAD"), QStringLiteral("C$")}, {QStringLiteral("CHF"), QStringLiteral("Fr")}};
    // A code without an entry stands for itself: "SEK" would be labelled "SEK (SEK)".
    return symbols.value(code, code);
}

QString UserSettingsForm::currencyLabel(const QString& code) {
    return code + QStringLiteral(" (") + currencySymbol(code) + u')';
}

int UserSettingsForm::minDays(int section) {
    // Any value other than Weaning or Pregnancy counts as DryOff, here and in maxDays, toggle and
    // step.
    return section == Weaning ? kWeanMin : section == Pregnancy ? kPregMin : kDryMin;
}

int UserSettingsForm::maxDays(int section) {
    return section == Weaning ? kWeanMax : section == Pregnancy ? kPregMax : kDryMax;
}

void UserSettingsForm::load() {
    values_ = StoredUserSettings::read();
    // A stored value outside the offered ones reads as the first of them, without a change.
    if (!currencies().contains(values_.currency))
        values_.currency = currencies().first();
    if (!unitKeys().contains(values_.units))
        values_.units = unitKeys().first();
    Q_EMIT valuesChanged();
}

void UserSettingsForm::markChanged() {
    Q_EMIT valuesChanged();
    // Only the first unsaved edit changes the state; later ones emit valuesChanged alone.
    if (!changed_) {
        changed_ = true;
        Q_EMIT stateChanged();
    }
}

void UserSettingsForm::setUnits(const QString& units) {
    if (!mayEdit_ || units == values_.units || !unitKeys().contains(units))
        return;
    values_.units = units;
    markChanged();
}

void UserSettingsForm::setCurrency(const QString& currency) {
    if (!mayEdit_ || currency == values_.currency || !currencies().contains(currency))
        return;
    values_.currency = currency;
    markChanged();
}

void UserSettingsForm::toggle(int section) {
    if (!mayEdit_)
        return;
    bool& on = section == Weaning     ? values_.weannotif
               : section == Pregnancy ? values_.pregnotif
                                      : values_.drynotif;
    on = !on;
    markChanged();
}

void UserSettingsForm::step(int section, int direction) {
    if (!mayEdit_ || (direction != 1 && direction != -1))
        return;
    int& days = section == Weaning     ? values_.weanday
                : section == Pregnancy ? values_.pregday
                                       : values_.dryday;
    // Each button checks its own bound only, so stored days outside the range move back towards it.
    if ((direction < 0 && days <= minDays(section)) || (direction > 0 && days >= maxDays(section)))
        return;
    // For weaning (40 to 240), a stored 300 refuses +1 but goes to 299 on -1; at 40, -1 does
    // nothing.
    days += direction;
    markChanged();
}

void UserSettingsForm::save() {
    saveNow();
}

QCoro::Task<bool> UserSettingsForm::saveNow() {
    if (!changed_ || saving_)
        co_return false;
    // The form can be destroyed during the wait, so after it no member is touched until this
    // pointer has been checked.
    QPointer<UserSettingsForm> self(this);
    // Raised before the wait, so a second save started meanwhile returns false at once.
    saving_ = true;
    error_.clear();
    Q_EMIT stateChanged();
    AppControllerNetworkOps* ops = Registry::instance().find<AppControllerNetworkOps>();
    const UserSettings sent = values_;
    // This result stands when no network operations object is registered, so that case ends as a
    // failed save with an error key.
    std::pair<bool, QString> result{false, QStringLiteral("error-network")};
    if (ops)
        result = co_await ops->updateUserSettings(sent);
    if (!self)
        co_return result.first;
    saving_ = false;
    // Edits remain possible during the call. If 60 days were sent and the user stepped to 61
    // meanwhile, the values differ from what was sent and the form stays changed, so the 61 can
    // still be saved.
    if (result.first && values_ == sent)
        changed_ = false;
    error_ = result.first ? QString() : result.second;
    Q_EMIT stateChanged();
    co_return result.first;
}

void UserSettingsForm::saveOnClose() const {
    // A page that closes at sign-out has nobody left to save for.
    if (changed_ && SignedInUser::get().isSignedIn())
        saveAfterClose(values_);
}
