/*
 * Keeps an editable copy of one herd group and saves it through CattleVM. Edits change only the
 * copy and signal the dialog; submit sends a trimmed version and takes that over once it is
 * stored. A refusal puts the translated reason in the error text instead.
 */
#include "herd_form.h"

#include "cattle_vm.h"
#include "herd_palette.h"
#include "localization.h"
#include "signed_in_user.h"

HerdForm::HerdForm(QObject* parent) : QObject(parent) {
    SignedInUser::watch(this, [this] { Q_EMIT allowedChanged(); });
}

QString HerdForm::emptyNameError() {
    return QStringLiteral("Sürü ismini giriniz");
}

void HerdForm::setCattleVM(CattleVM* vm) {
    if (vm_ == vm)
        return;
    vm_ = vm;
    Q_EMIT cattleVMChanged();
}

QString HerdForm::title() const {
    return isNew() ? QStringLiteral("Yeni Sürü") : QStringLiteral("Edit Sürü");
}

bool HerdForm::allowed() const {
    return SignedInUser::mayWriteHerd();
}

void HerdForm::edit(const HerdItem& group) {
    record_ = group;
    setError({});
    Q_EMIT recordChanged();
}

void HerdForm::startNew() {
    edit(HerdItem{});
}

void HerdForm::setName(const QString& name) {
    if (record_.name == name)
        return;
    record_.name = name;
    setError({});
    Q_EMIT recordChanged();
}

void HerdForm::setColor(int key) {
    // A key without a colour, or the one already set, changes nothing and sends no signal.
    if (!HerdPalette::hasColor(key) || record_.color == key)
        return;
    record_.color = key;
    Q_EMIT recordChanged();
}

QCoro::Task<bool> HerdForm::submit() {
    // While a save is awaited, saving_ turns away a second submit, which could otherwise add the
    // same new group twice.
    if (saving_ || !vm_ || !allowed())
        co_return false;
    HerdItem group = record_;
    group.name = group.name.trimmed();
    if (group.name.isEmpty()) {
        setError(emptyNameError());
        co_return false;
    }
    setError({});
    setSaving(true);
    // The form may be destroyed during the wait, so no member may be touched afterwards until this
    // pointer has been checked.
    QPointer<HerdForm> self(this);
    const FailureCapture refusal;
    const bool stored = co_await vm_->addEditHerd(group, refusal.handler());
    if (!self)
        co_return stored;
    setSaving(false);
    if (!stored) {
        setError(Localization::instance().translate(refusal.key()));
        co_return false;
    }
    record_ = group;
    Q_EMIT recordChanged();
    Q_EMIT saved();
    co_return true;
}

void HerdForm::setError(const QString& text) {
    if (errorText_ == text)
        return;
    errorText_ = text;
    Q_EMIT errorTextChanged();
}

void HerdForm::setSaving(bool saving) {
    if (saving_ == saving)
        return;
    saving_ = saving;
    Q_EMIT savingChanged();
}
