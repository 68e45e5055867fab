#include "sire_form.h"

void SireForm::setController(SireListController* controller) {
    if (controller_ == controller)
        return;
    disconnect(finishedLink_);
    controller_ = controller;
    if (controller_)
        finishedLink_ = connect(controller_, &SireListController::saveFinished, this, &SireForm::finished);
    Q_EMIT controllerChanged();
}

void SireForm::reset(qint64 id) {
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
    birth_ = date.isValid() && date <= lastBirth_ ? date : birth_;
    Q_EMIT formChanged();
}

SireBull SireForm::record() const {
    return SireListController::formSire(id_, name_, earTag_, breed_, notes_, birth_);
}

void SireForm::save() {
    if (saving_ || !controller_ || controller_->saving())
        return;
    earTagError_ = SireListController::earTagError(earTag_);
    saveError_.clear();
    Q_EMIT formChanged();
    if (!earTagError_.isEmpty())
        return;
    saving_ = true;
    Q_EMIT savingChanged();
    controller_->save(record());
}

void SireForm::finished(bool ok, const QString& error) {
    if (!saving_)
        return;
    saving_ = false;
    Q_EMIT savingChanged();
    if (ok) {
        Q_EMIT saved();
        return;
    }
    saveError_ = error;
    Q_EMIT formChanged();
}
