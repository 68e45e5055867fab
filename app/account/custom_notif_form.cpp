/*
 * Keeps the entry of one custom notification rule, checks it and sends it through
 * ProfileController; a second, smaller object does the same for a rule's deletion. The table of
 * types drives the labels, icons, notes and day limits as well as the category that is sent.
 * Setters and steps change the fields and emit one common signal, and saveNow() turns the fields
 * into a rule only after entryError() finds nothing to refuse.
 */
#include "custom_notif_form.h"

#include "localization.h"
#include "profile_controller.h"
#include "registry.h"

#include <QPointer>

namespace {

struct TypeRow {
    CusNotifType::Value type;
    const char* label;
    const char* icon;
    const char* cat;
    int maxDays;
    const char* note;
};

// A row's position is the type number used throughout the form: rowOf() indexes with it, and
// edit() stores the enum's numeric value as that index. The rows must therefore stand in the order
// of the enum's values, and types() in the header must list every position.
const TypeRow kTypes[] = {
    {CusNotifType::afterBirth, "Doğumundan Sonra", "assets/icons/ic_afterBirth.png", "", 365,
     "Buzağıların doğumu sonrası ilk 365 günü içinde aşılarını planlayabilir, özel bildirimler "
     "ekleyebilirsiniz."},
    {CusNotifType::afterKG, "Kızgınlıktan Sonra", "assets/icons/ic_afterKG.png", "KG", 30,
     "Dişilerde Kızgınlık görülmesi sonrası devam eden ilk 30 gün içinde özel bildirimler ekleyebilirsiniz."},
    {CusNotifType::afterTY, "Tohumlamadan Sonra", "assets/icons/ic_afterTY.png", "TY", 300,
     "Dişilerde tohumlama yapıldıktan sonra 300 gün içinde özel bildirimler ekleyebilirsiniz"},
    {CusNotifType::afterDY, "Buzağılamadan Sonra", "assets/icons/ic_afterDY.png", "DY", 120,
     "Gebe hayvanların doğum yapmaları sonrası devam eden ilk 120 içinde özel bildirimler ekleyebilirsiniz"},
    {CusNotifType::beforeDY, "Buzağılamadan Önce", "assets/icons/ic_beforeDY.png", "TY", 90,
     "Gebe hayvanlarda, tahmini buzağılama tarihinden 90 gün önce başlayacak şekilde bildirimler "
     "ekleyebilirsiniz."},
};

// Gives null for kNoType (-1) and for numbers past the table, so callers fall back instead of
// reading outside it: maxDays(-1) is 1 and typeLabel(7) is empty.
const TypeRow* rowOf(int type) {
    return type >= 0 && type < int(std::size(kTypes)) ? &kTypes[type] : nullptr;
}

constexpr int kErrorMs = 3000;

} // namespace

CustomNotifForm::CustomNotifForm(QObject* parent) : QObject(parent), errorTimer_(this) {
    errorTimer_.setObjectName(QStringLiteral("errorTimer"));
    errorTimer_.setSingleShot(true);
    errorTimer_.setInterval(kErrorMs);
    connect(&errorTimer_, &QTimer::timeout, this, [this] {
        error_.clear();
        Q_EMIT changed();
    });
}

QString CustomNotifForm::typeLabel(int type) {
    const TypeRow* row = rowOf(type);
    return row ? QString::fromUtf8(row->label) : QString();
}

QString CustomNotifForm::typeIcon(int type) {
    const TypeRow* row = rowOf(type);
    return row ? QString::fromLatin1(row->icon) : QString();
}

QString CustomNotifForm::rangeNote(int type) {
    const TypeRow* row = rowOf(type);
    return row ? QString::fromUtf8(row->note) : QString();
}

int CustomNotifForm::maxDays(int type) {
    const TypeRow* row = rowOf(type);
    return row ? row->maxDays : 1;
}

void CustomNotifForm::setTitle(const QString& title) {
    if (title_ == title)
        return;
    title_ = title;
    Q_EMIT changed();
}

void CustomNotifForm::setText(const QString& text) {
    if (text_ == text)
        return;
    text_ = text;
    Q_EMIT changed();
}

void CustomNotifForm::edit(const CustomNotif& rule) {
    // A non-zero id makes editing() true, and from then on chooseType() leaves the type alone.
    ruleId_ = rule.id;
    type_ = int(rule.type);
    days_ = rule.days;
    title_ = rule.title;
    text_ = rule.text;
    Q_EMIT changed();
}

void CustomNotifForm::chooseType(int type) {
    if (editing() || type == type_ || !rowOf(type))
        return;
    type_ = type;
    error_.clear();
    errorTimer_.stop();
    // With 200 days chosen for afterBirth (limit 365), switching to afterKG (limit 30) gives 30;
    // switching back keeps 30.
    days_ = std::min(days_, maxDays(type));
    Q_EMIT changed();
}

void CustomNotifForm::updateDays(int direction) {
    if (type_ == kNoType || direction == 0 || (direction > 0 ? !canPlus() : !canMinus()))
        return;
    // Only the sign of direction counts, so +5 also moves a single day.
    days_ += direction > 0 ? 1 : -1;
    Q_EMIT changed();
}

CustomNotif CustomNotifForm::rule() const {
    CustomNotif rule;
    rule.id = ruleId_;
    if (const TypeRow* row = rowOf(type_)) {
        rule.type = row->type;
        // The category comes from the row, not from the type's name: beforeDY is sent with "TY",
        // the same as afterTY.
        rule.cat = QString::fromLatin1(row->cat);
    }
    rule.title = title_;
    rule.text = text_;
    rule.days = days_;
    return rule;
}

QString CustomNotifForm::entryError() const {
    if (type_ == kNoType)
        return QStringLiteral("Henüz bildirim surumu seçmediniz!");
    // The service refuses blanks alone, so they are refused here already.
    if (title_.trimmed().isEmpty())
        return QStringLiteral("Bildirim için anlaşılır bir başlık giriniz!");
    if (text_.trimmed().isEmpty())
        return QStringLiteral("Bildirim için açıklayıcı bir metin giriniz!");
    return {};
}

void CustomNotifForm::showError(const QString& text) {
    error_ = text;
    // Starting a running timer restarts it, so a second refusal is shown for its full 3000 ms.
    errorTimer_.start();
    Q_EMIT changed();
}

void CustomNotifForm::save() {
    saveNow();
}

QCoro::Task<bool> CustomNotifForm::saveNow() {
    if (saving_)
        co_return false;
    const QString refused = entryError();
    if (!refused.isEmpty()) {
        showError(refused);
        co_return false;
    }
    ProfileController* controller = Registry::instance().find<ProfileController>();
    if (!controller)
        co_return false;
    QPointer<CustomNotifForm> self(this);
    saving_ = true;
    error_.clear();
    // A timer left over from a refused entry could fire after the reply and wipe the service's
    // error, which has no time limit.
    errorTimer_.stop();
    Q_EMIT changed();
    // Built before the wait, so typing during the save does not alter what is sent.
    const CustomNotif sent = rule();
    const ProfileController::RuleSave result = co_await controller->saveCustomNotif(sent);
    // The form is gone but the request was still answered, so the result is returned without
    // touching any member.
    if (!self)
        co_return result.ok;
    // Lowered before the signals, so a handler of saved() finds the form idle.
    saving_ = false;
    if (!result.ok)
        error_ = Localization::instance().translate(result.message.value_or(QStringLiteral("error-network")));
    Q_EMIT changed();
    if (result.ok)
        Q_EMIT saved();
    co_return result.ok;
}

void RuleDeletion::run(const CustomNotif& rule) {
    if (running_)
        return;
    // A QCoro task runs at once up to its first wait, so running_ is already set when this returns
    // and a quick second press is turned away by the check above.
    runNow(rule);
}

// The rule is taken by value because the coroutine goes on after run() has returned, when a
// reference to the caller's rule might no longer hold.
QCoro::Task<void> RuleDeletion::runNow(CustomNotif rule) {
    ProfileController* controller = Registry::instance().find<ProfileController>();
    if (!controller)
        co_return;
    QPointer<RuleDeletion> self(this);
    running_ = true;
    error_.clear();
    Q_EMIT changed();
    const QString refused = co_await controller->deleteCustomNotif(rule);
    if (!self)
        co_return;
    running_ = false;
    error_ = refused.isEmpty() ? QString() : Localization::instance().translate(refused);
    Q_EMIT changed();
    if (refused.isEmpty())
        Q_EMIT deleted();
}
