/*
 * Holds what is typed in one sire dialog and follows the one save it may have running. startNew or
 * edit fills the fields through reset, the setters change them, and save checks the ear tag before
 * handing record() to the controller. The controller's saveFinished comes back to finished, which
 * uses pending_ and abandoned_ to decide whether the result belongs to the open dialog.
 */
#include "sire_form.h"

void SireForm::setController(SireListController* controller) {
    if (controller_ == controller)
        return;
    disconnect(finishedLink_);
    disconnect(savingLink_);
    controller_ = controller;
    if (controller_) {
        finishedLink_ = connect(controller_, &SireListController::saveFinished, this, &SireForm::finished);
        savingLink_ =
            connect(controller_, &SireListController::savingChanged, this, &SireForm::savingChanged);
    }
    Q_EMIT controllerChanged();
    Q_EMIT savingChanged();
}

void SireForm::reset(qint64 id) {
    // Must come first: a save still running belongs to the record that is about to be overwritten.
    abandon();
    id_ = id;
    name_.clear();
    earTag_.clear();
    breed_.clear();
    notes_.clear();
    birth_ = {};
    // Read when the dialog opens, not when the form was made.
    lastBirth_ = SireListController::defaultBirth();
    earTagError_.clear();
    saveError_.clear();
}

void SireForm::startNew() {
    reset(-1);
    birth_ = lastBirth_;
    Q_EMIT formChanged();
}

void SireForm::edit(const SireBull& sire) {
    reset(sire.id);
    name_ = sire.name;
    earTag_ = sire.eartag;
    breed_ = sire.breed;
    notes_ = sire.notes;
    birth_ = SireListController::birthDate(sire);
    Q_EMIT formChanged();
}

void SireForm::setName(const QString& text) {
    name_ = text;
    Q_EMIT formChanged();
}

void SireForm::setEarTag(const QString& text) {
    earTag_ = text;
    Q_EMIT formChanged();
}

void SireForm::setBreed(const QString& text) {
    breed_ = text;
    Q_EMIT formChanged();
}

void SireForm::setNotes(const QString& text) {
    notes_ = text;
    Q_EMIT formChanged();
}

void SireForm::setBirth(const QDate& date) {
    // An invalid day, or one after lastBirth_, keeps the old birth; the signal still goes out so
    // that a bound box reads the kept date again.
    birth_ = date.isValid() && date <= lastBirth_ ? date : birth_;
    Q_EMIT formChanged();
}

SireBull SireForm::record() const {
    return SireListController::formSire(id_, name_, earTag_, breed_, notes_, birth_);
}

void SireForm::save() {
    if (saving() || !controller_)
        return;
    earTagError_ = SireListController::earTagError(earTag_);
    saveError_.clear();
    Q_EMIT formChanged();
    if (!earTagError_.isEmpty())
        return;
    // Set before the call, because the controller can emit saveFinished before save returns, as
    // when the edited id is not in its catalogue, and finished ignores results while pending_ is
    // false.
    pending_ = true;
    Q_EMIT savingChanged();
    controller_->save(record());
}

void SireForm::abandon() {
    if (!pending_)
        return;
    pending_ = false;
    abandoned_ = true;
    Q_EMIT savingChanged();
}

void SireForm::finished(bool ok, const QString& error) {
    if (abandoned_) {
        // Its dialog is gone: nothing to close, and no field to show a refusal under.
        abandoned_ = false;
        if (!ok && controller_)
            controller_->report(error);
        return;
    }
    // The result of another dialog's save on the same controller arrives here too.
    if (!pending_)
        return;
    pending_ = false;
    Q_EMIT savingChanged();
    if (ok) {
        Q_EMIT saved();
        return;
    }
    saveError_ = error;
    Q_EMIT formChanged();
}
