/*
 * Fetches an entry code and saves it on request, both through ProfileController. reset() raises
 * stamp_, each request carries the value it started with, and a reply is applied only while the
 * two still match.
 */
#include "entry_code_flow.h"

#include "profile_controller.h"
#include "registry.h"

#include <QPointer>

void EntryCodeFlow::reset() {
    ++stamp_;
    code_.clear();
    error_.clear();
    saved_ = false;
    saving_ = false;
    Q_EMIT changed();
}

void EntryCodeFlow::fetch() {
    reset();
    runFetch(stamp_);
}

void EntryCodeFlow::save() {
    if (code_.isEmpty() || saved_ || saving_)
        return;
    // Set before the request starts, so a second press during the wait sends nothing.
    saving_ = true;
    Q_EMIT changed();
    runSave(stamp_, code_);
}

QCoro::Task<void> EntryCodeFlow::runFetch(quint64 stamp) {
    QPointer<EntryCodeFlow> self(this);
    ProfileController* controller = Registry::instance().find<ProfileController>();
    if (!controller)
        co_return;
    const ProfileController::EntryCode answer = co_await controller->getEntryCode();
    if (!self || stamp != stamp_)
        co_return;
    code_ = answer.code;
    error_ = answer.error;
    Q_EMIT changed();
}

QCoro::Task<void> EntryCodeFlow::runSave(quint64 stamp, QString code) {
    QPointer<EntryCodeFlow> self(this);
    ProfileController* controller = Registry::instance().find<ProfileController>();
    bool ok = false;
    if (controller)
        ok = co_await controller->saveEntryCode(code);
    if (!self || stamp != stamp_)
        co_return;
    // After a refusal, or without a controller, saved_ stays false and code_ is kept, so save()
    // can run again.
    saving_ = false;
    saved_ = ok;
    Q_EMIT changed();
}
