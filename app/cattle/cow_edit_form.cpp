/*
 * Holds the working copy of an animal's texts, gender and birth day, and turns it into either a
 * set of differences or a complete new animal. startEdit and startAddCalf fill the fields and set
 * the mode through shown_: a kept record means edit mode, none means a calf. The setters then
 * change single fields and signal only on a real change. Before saving, check tests the ear tag,
 * and changes or newCalf gives the result, which the caller has to send on.
 */
#include "cow_edit_form.h"

#include "cattle_log.h"
#include "clock.h"
#include "string_extensions.h"

#include <QLoggingCategory>
#include <nlohmann/json.hpp>

namespace {

// Zero-padded and without a time part: 4 March 2021 becomes "2021-03-04".
QString serviceDay(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The field's text when it differs from the record's value.
std::optional<QString> changed(const QString& field, const QString& stored) {
    return field != stored ? std::optional<QString>(field) : std::nullopt;
}

} // namespace

std::optional<QDate> CowEditForm::dayOf(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> moment = StringExtensions::toDate(*text);
    if (!moment || !moment->date().isValid())
        return std::nullopt;
    return moment->date();
}

// Assigns the members directly instead of through the setters, so the signals go out once, after
// the whole record is in place, and no binding reads a half-filled form.
void CowEditForm::startEdit(const CowDetay& cow) {
    // The baseline changes() compares against; holding it is also what makes editMode() true.
    shown_ = cow;
    name_ = cow.name;
    kupe_ = cow.kupe;
    breed_ = cow.breed;
    dam_ = cow.dam;
    sire_ = cow.sire;
    notes_ = cow.notes;
    gender_ = cow.gender;
    birth_ = dayOf(cow.birth);
    errorText_.clear();
    Q_EMIT startedChanged();
    Q_EMIT fieldsChanged();
    Q_EMIT errorTextChanged();
}

void CowEditForm::startAddCalf(const QString& dam, const QString& sire, const QString& date) {
    // Without a baseline changes() comes back empty, so in this mode only newCalf() carries the
    // input.
    shown_.reset();
    name_.clear();
    kupe_.clear();
    breed_.clear();
    notes_.clear();
    dam_ = dam;
    sire_ = sire;
    gender_ = Gender::female;
    // An empty or unreadable date falls back to today, whereas startEdit leaves the day empty.
    birth_ =
        dayOf(date.isEmpty() ? std::nullopt : std::optional<QString>(date)).value_or(Clock::now().date());
    errorText_.clear();
    Q_EMIT startedChanged();
    Q_EMIT fieldsChanged();
    Q_EMIT errorTextChanged();
}

QString CowEditForm::titleText() const {
    return editMode() ? QStringLiteral("Edit Cow") : QStringLiteral("Add Calf");
}

bool CowEditForm::check() {
    if (kupe_.isEmpty()) {
        setErrorText(QStringLiteral("Ear tag cannot be empty"));
        return false;
    }
    // Removes the message of an earlier refusal once the tag is given.
    setErrorText(QString());
    return true;
}

// An invalid pick clears the day. In edit mode that is not reported as a change; for a calf
// newCalf() fills in today.
void CowEditForm::pickBirth(const QDateTime& day) {
    setBirth(day.isValid() ? std::optional<QDate>(day.date()) : std::nullopt);
}

// A field equal to the record stays unset. A text the user emptied is set to an empty string, so
// clearing the notes counts as a change and not as an omission.
CowEdit CowEditForm::changes() const {
    CowEdit edit;
    if (!shown_)
        return edit;
    const CowDetay& cow = *shown_;
    edit.hid = cow.hid;
    edit.kupe = changed(kupe_, cow.kupe);
    edit.name = changed(name_, cow.name);
    edit.breed = changed(breed_, cow.breed);
    edit.dam = changed(dam_, cow.dam);
    edit.sire = changed(sire_, cow.sire);
    edit.notes = changed(notes_, cow.notes);
    if (gender_ != cow.gender)
        edit.gender = gender_;
    // Days are compared, not texts: a stored "2021-03-04 00:00:00" is the day the box shows, and an empty
    // box never becomes a birth.
    if (birth_ && birth_ != dayOf(cow.birth))
        edit.birth = serviceDay(*birth_);
    return edit;
}

bool CowEditForm::hasChanges() const {
    // hid is left out of the test below, because it names the record and is filled even when
    // nothing differs.
    const CowEdit edit = changes();
    return edit.kupe || edit.name || edit.breed || edit.dam || edit.sire || edit.notes || edit.gender ||
           edit.birth;
}

bool CowEditForm::listFieldChanged() const {
    const CowEdit edit = changes();
    return edit.kupe || edit.name || edit.gender || edit.birth;
}

NewCow CowEditForm::newCalf() const {
    NewCow calf;
    calf.name = name_;
    calf.kupe = kupe_;
    calf.gender = gender_;
    calf.dogum = serviceDay(birth_.value_or(Clock::now().date()));
    calf.breed = breed_;
    calf.dam = dam_;
    calf.sire = sire_;
    calf.notes = notes_;
    qCDebug(lcCattle).noquote() << "new calf:" << QString::fromStdString(calf.toJson().dump());
    return calf;
}

QVariant CowEditForm::birthValue() const {
    return birth_ ? QVariant(QDateTime(*birth_, QTime(0, 0))) : QVariant();
}

// An equal text raises no signal, which keeps a two-way binding from echoing between the form and
// its input box.
void CowEditForm::setText(QString& field, const QString& text) {
    if (field == text)
        return;
    field = text;
    Q_EMIT fieldsChanged();
}

void CowEditForm::setName(const QString& text) {
    setText(name_, text);
}
void CowEditForm::setKupe(const QString& text) {
    setText(kupe_, text);
}
void CowEditForm::setBreed(const QString& text) {
    setText(breed_, text);
}
void CowEditForm::setDam(const QString& text) {
    setText(dam_, text);
}
void CowEditForm::setSire(const QString& text) {
    setText(sire_, text);
}
void CowEditForm::setNotes(const QString& text) {
    setText(notes_, text);
}

void CowEditForm::setGender(Gender::Value gender) {
    if (gender_ == gender)
        return;
    gender_ = gender;
    Q_EMIT fieldsChanged();
}

void CowEditForm::setGenderCode(int code) {
    setGender(Gender::fromRawValue(code));
}

void CowEditForm::setBirth(std::optional<QDate> day) {
    if (birth_ == day)
        return;
    birth_ = day;
    Q_EMIT fieldsChanged();
}

void CowEditForm::setErrorText(const QString& text) {
    if (errorText_ == text)
        return;
    errorText_ = text;
    Q_EMIT errorTextChanged();
}
