/*
 * Runs the event dialog from opening to hand-over. openAt copies what it needs from the
 * controller's facts, derives the offered categories, start values and earliest date, and resets
 * the saving and error state. The setters keep numbers within their ranges; save then checks the
 * values, builds the event and emits handOver after a delay. isSaving_ blocks further saves until
 * writeFailed or the next openAt clears it, while message_ ties each error text to its own timer.
 */
#include "cow_event_form.h"

#include "clock.h"
#include "cow_detail_controller.h"
#include "event_offers.h"
#include "localization.h"
#include "localization_ext.h"

#include <QTimer>

CowEventForm::CowEventForm(QObject* parent) : QObject(parent) {}

void CowEventForm::open(CowDetayCtrl* ctrl, const QVariant& event) {
    std::optional<CowEvent> edited;
    // A value of another type, or an event without a positive id, opens the form for a new entry.
    if (event.canConvert<CowEvent>() && event.value<CowEvent>().id > 0)
        edited = event.value<CowEvent>();
    openAt(ctrl, edited, Clock::now());
}

void CowEventForm::openAt(CowDetayCtrl* ctrl, const std::optional<CowEvent>& event, const QDateTime& now) {
    ctrl_ = ctrl;
    // Reset first, so that a null controller leaves nothing of the animal shown before.
    offered_.clear();
    events_.clear();
    hid_ = 0;
    gest_ = 0;
    female_ = true;
    std::optional<QString> birth;
    if (ctrl) {
        const CowFacts facts = ctrl->facts();
        if (facts.row) {
            const ListCow& row = *facts.row;
            const OfferedAnimal animal{row.snf,     row.gebe,           row.res1,
                                       row.res2,    facts.detay.gender, facts.detay.birth.value_or(QString()),
                                       facts.events};
            offered_ = eventOffer(animal, now);
        }
        events_ = facts.events;
        hid_ = facts.detay.hid;
        gest_ = facts.detay.gest;
        female_ = facts.detay.gender == Gender::female;
        birth = facts.detay.birth;
    }
    edited_ = event;
    CowEventRules::Values values;
    values.date = now;
    values.gestDays = gest_;
    // Stored values replace the defaults as a whole; gest_ and now go along as fallbacks for a
    // gestation or date the event does not give.
    if (event)
        values = CowEventRules::fromEvent(*event, gest_, now);
    initial_ = values;
    values_ = values;
    // A stored date before the category's earliest day stays what it is.
    minEventDate_ = CowEventRules::minEventDate(birth, event ? event->cat : std::nullopt, now);
    // If the category allows 5 March at the earliest and the event is stored for 1 March 09:30,
    // the limit moves to 1 March 00:00.
    if (values_.date < minEventDate_)
        minEventDate_ = QDateTime(values_.date.date(), QTime(0, 0));
    isSaving_ = false;
    errorText_.clear();
    // Makes the timers of earlier errors outdated, so a late one cannot clear a message shown
    // after this opening.
    ++message_;
    Q_EMIT opened();
    Q_EMIT valuesChanged();
    Q_EMIT isSavingChanged();
    Q_EMIT errorTextChanged();
}

bool CowEventForm::save(const QString& info, const QString& note) {
    // A second press while an event is on its way is ignored without a message.
    if (isSaving_)
        return false;
    values_.info = info;
    values_.note = note;
    if (const std::optional<QString> key = CowEventRules::refusal(values_)) {
        showError(Localization::instance().translate(*key));
        return false;
    }
    setSaving(true);
    errorText_.clear();
    Q_EMIT errorTextChanged();
    // A warning only: the day count is shown, but the event is still handed over. It has to follow
    // the clearing above, which would wipe it.
    if (const std::optional<int> days = CowEventRules::earlyCalvingDays(values_, events_))
        showError(
            LocalizationExt::localizeWith(QStringLiteral("AddCowEvt_calvingerr"), {QString::number(*days)}));
    // Built now and copied into the timer's function, so input changed during the delay does not
    // reach the event.
    const CowEvent event = CowEventRules::build(values_, edited_ ? edited_->id : 0, hid_);
    // The timer is bound to this form; if the form is destroyed within the delay, the event is not
    // emitted.
    QTimer::singleShot(kHandOverMs, this, [this, event] { Q_EMIT handOver(event); });
    return true;
}

// An empty error only lifts the saving state and leaves a text on display to its own timer.
void CowEventForm::writeFailed(const QString& error) {
    setSaving(false);
    if (!error.isEmpty())
        showError(error);
}

void CowEventForm::showError(const QString& text) {
    errorText_ = text;
    Q_EMIT errorTextChanged();
    // With one text shown at 0 s as number 1 and another at 2 s as number 2, the first timer fires
    // at 3 s, finds 2 in message_ and does nothing; the second text goes at 5 s.
    const quint64 message = ++message_;
    QTimer::singleShot(kErrorShownMs, this, [this, message] {
        if (message != message_)
            return;
        errorText_.clear();
        Q_EMIT errorTextChanged();
    });
}

QString CowEventForm::dogumScoreText(int score, const QString&) {
    return DogumScore::text(DogumScore::Value(std::clamp(score, 0, 2)));
}

QString CowEventForm::semenTypeText(int type, const QString&) {
    return SemenType::text(SemenType::Value(std::clamp(type, 0, 1)));
}

QVariantList CowEventForm::eventCats() const {
    QVariantList list;
    for (EventCat::Value cat : offered_)
        list << int(cat);
    return list;
}

// Both parameters deduce T, so a caller must pass the field's exact type; setSelectedCat wraps its
// category in an optional for this reason.
template <typename T> void CowEventForm::change(T& field, T value) {
    if (field == value)
        return;
    field = value;
    Q_EMIT valuesChanged();
}

void CowEventForm::setSelectedCat(int cat) {
    // An edited event keeps its category. For a new one, a code outside the range is ignored, not
    // clamped.
    if (edited_ || cat < 0 || cat > int(EventCat::DD))
        return;
    change(values_.cat, std::optional<EventCat::Value>(EventCat::Value(cat)));
}

void CowEventForm::setEventDate(const QDateTime& date) {
    change(values_.date, date);
}

void CowEventForm::setPregPositive(bool on) {
    change(values_.pregPositive, on);
}

void CowEventForm::setStillMilking(bool on) {
    change(values_.stillMilking, on);
}

void CowEventForm::setTreatDays(int days) {
    change(values_.treatDays, std::clamp(days, 1, 14));
}

void CowEventForm::setCalvingScore(int score) {
    change(values_.calvingScore, DogumScore::Value(std::clamp(score, 0, 2)));
}

void CowEventForm::setInseminationType(int type) {
    change(values_.inseminationType, SemenType::Value(std::clamp(type, 0, 1)));
}

void CowEventForm::setGestDays(int days) {
    // With a gest_ of 280 and a span of 7, the days stay within 273 to 287.
    change(values_.gestDays, std::clamp(days, gestLow(), gestHigh()));
}

void CowEventForm::setSaving(bool saving) {
    if (isSaving_ == saving)
        return;
    isSaving_ = saving;
    Q_EMIT isSavingChanged();
}
